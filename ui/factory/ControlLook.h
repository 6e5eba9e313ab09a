#pragma once

#include "ui/toolkit/style/Attributes.h"

namespace wr
{
/** The corners of the module panels' controls: all rounded by 3 pixels, or only those on the outside of a
    block that several controls form together. */
struct ControlCorners
{
    static constexpr float radius = 3.0f;

    static constexpr Corners all{radius, true, true, true, true};
    /** The left two: a control joined to one on its right. */
    static constexpr Corners left{radius, true, false, false, true};
    /** The right two: a control joined to one on its left. */
    static constexpr Corners right{radius, false, true, true, false};
    /** The top two: a control joined to one below it. */
    static constexpr Corners top{radius, true, true, false, false};
    /** The bottom two: a control joined to one above it. */
    static constexpr Corners bottom{radius, false, false, true, true};
    static constexpr Corners topRight{radius, false, true, false, false};
    static constexpr Corners bottomRight{radius, false, false, true, false};
    /** None: a control inside a block. */
    static constexpr Corners none{radius, false, false, false, false};
};

/** How one of the module panels' controls looks: its corners, whether it is the smaller variant drawn on the
    display's background (`compact`), and whether it is drawn in the module's colours (`active`). Made from
    its corners it is the regular, module-coloured variant:

        factory.addMenu (bounds, ControlLook (ControlCorners::left).withCompact().withActive (shown), ...)
*/
struct ControlLook
{
    constexpr ControlLook (const Corners& rounded = ControlCorners::all) noexcept : corners (rounded) {}

    constexpr ControlLook withCompact (bool isCompact = true) const noexcept
    {
        auto look = *this;
        look.compact = isCompact;
        return look;
    }

    constexpr ControlLook withActive (bool isActive) const noexcept
    {
        auto look = *this;
        look.active = isActive;
        return look;
    }

    Corners corners;
    bool compact = false;
    bool active = true;
};
} // namespace wr
