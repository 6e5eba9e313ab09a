#pragma once

#include "state/model/EnumState.h"

#include <cstdint>

namespace wr
{
namespace Defs
{
    // Where the processor stands in suspending its modules while nothing can be heard and nobody watches.
    enum class AutoSuspendLevel : int32_t
    {
        Running = 0,  // normal processing
        Pending = 1,  // suspension is due but held back; a second counter of processed samples runs
        Suspended = 2 // the modules are not processed
    };

    constexpr int kNumAutoSuspendLevels = 3;
} // namespace Defs

template <> struct EnumLimit<Defs::AutoSuspendLevel>
{
    static constexpr int value = Defs::kNumAutoSuspendLevels;
};
} // namespace wr
