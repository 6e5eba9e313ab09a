#pragma once

#include "ui/toolkit/elements/ElementSupport.h"
#include "ui/toolkit/style/StyleKeyOwner.h"

namespace wr
{
/* The style keys of the ring elements, which are built later. Their classes keep an own record only (no
   merged record); the keys are registered so that the catalogue of style classes is complete. */

struct RingElementKeys : StyleKeyOwner<RingElementKeys>
{
    static constexpr const char* styleClassName = "RingElement";

    inline static const FloatKey WIDTH{getStyleClassId(), "WIDTH", false};
    inline static const StateColourKeys COLOURS{getStyleClassId(), {}, false};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
};

struct FlatRingElementKeys : StyleKeyOwner<FlatRingElementKeys>
{
    static constexpr const char* styleClassName = "FlatRingElement";

    inline static const ColourKey BACK{getStyleClassId(), "BACK", false};
    inline static const ColourKey BACK_OVER{getStyleClassId(), "BACK_OVER", false};
};
} // namespace wr
