#pragma once

#include "state/schema/modules/ModuleStateEnums.h"

#include <cstdint>

namespace wr
{
/** The filter engine's type: 0 is no filtering, every other value is the stored band type plus 1
    (1 to 20 the Filter module's types, 21 to 28 the phasers, 29 and 30 the combs). */
enum class FilterWrapperType : std::int32_t
{
    Bypass = 0
};

namespace FilterTypes
{
    /** The engine type of a stored band type. */
    inline FilterWrapperType withBypass (FilterWrapperTypeWithoutByPass type) noexcept
    {
        return static_cast<FilterWrapperType> (static_cast<std::int32_t> (type) + 1);
    }

    /** The "Warm" types (stored values 2, 4, 7, 9, 11, 13, 15, 17). */
    constexpr bool isWarm (std::int32_t withoutBypass) noexcept
    {
        const auto bit = static_cast<std::uint32_t> (withoutBypass - 2);
        return bit < 16u && ((0xAAA5u >> bit) & 1u) != 0;
    }

    /** The "Warm" types without the two notches: the ones that ring on without input. */
    constexpr bool isSelfOscillating (std::int32_t withoutBypass) noexcept
    {
        return isWarm (withoutBypass) && withoutBypass != 15 && withoutBypass != 17;
    }
} // namespace FilterTypes
} // namespace wr
