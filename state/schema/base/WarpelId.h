#pragma once

#include "state/model/EnumLimit.h"

#include <cstdint>

namespace wr
{
// The identity of a module. The root state builds its module states in this order; None stands for a
// missing owner wherever a module is not known.
enum class WarpelId : int32_t
{
    Time = 0,
    Crush,
    Filter,
    Pan,
    Reverb,
    Volume,
    Delay,
    Width,
    Noise,
    Drive,
    Dynamics,
    Liquid,
    Oscilloscope,
    Shift,
    None
};

constexpr int kNumWarpelIds = 14;

/** The module with the lowest id: what a default names where it must name some module. */
constexpr WarpelId firstWarpelId = WarpelId::Time;

/** A module as the product names it in a load's warnings ("Time", "Compressor"); null for a number that
    names no module. */
inline const char* productNameOf (int id) noexcept
{
    static const char* const names[kNumWarpelIds] = {
        "Time",  "Crush", "Filter", "Pan",        "Reverb", "Volume",       "Delay",
        "Width", "Noise", "Drive",  "Compressor", "Liquid", "Oscilloscope", "Shift"};
    return id >= 0 && id < kNumWarpelIds ? names[id] : nullptr;
}

/** The module ids have fourteen values (None is no module). */
template <> struct EnumLimit<WarpelId>
{
    static constexpr int value = kNumWarpelIds;
};

// A section of a module: the module and the section's local index within a band.
struct SectionId
{
    WarpelId warpelId = firstWarpelId;
    int32_t localSectionIndex = 0;

    bool operator== (const SectionId& other) const
    {
        return warpelId == other.warpelId && localSectionIndex == other.localSectionIndex;
    }

    bool operator!= (const SectionId& other) const { return !(*this == other); }
};
} // namespace wr
