#pragma once

#include "ui/toolkit/style/StyleKeyOwner.h"

namespace wr
{
/* The style keys of the ring elements, which are built later. Their classes keep an own record only (no merged
   record); the keys are registered so that the catalogue of style classes is complete. */

struct RingElementKeys : StyleKeyOwner<RingElementKeys>
{
    static constexpr const char* styleClassName = "RingElement";

    inline static const FloatKey WIDTH{ getStyleClassId(), "WIDTH", false };
    inline static const ColourKey NORMAL{ getStyleClassId(), "NORMAL", false };
    inline static const ColourKey OVER{ getStyleClassId(), "OVER", true };
    inline static const ColourKey DOWN{ getStyleClassId(), "DOWN", true };
    inline static const ColourKey ON{ getStyleClassId(), "ON", true };
    inline static const ColourKey ON_OVER{ getStyleClassId(), "ON_OVER", true };
    inline static const ColourKey ON_DOWN{ getStyleClassId(), "ON_DOWN", true };
    inline static const ColourKey DISABLED{ getStyleClassId(), "DISABLED", true };
    inline static const BordersKey BORDERS{ getStyleClassId(), "BORDERS", true };
};

struct FlatRingElementKeys : StyleKeyOwner<FlatRingElementKeys>
{
    static constexpr const char* styleClassName = "FlatRingElement";

    inline static const ColourKey BACK{ getStyleClassId(), "BACK", false };
    inline static const ColourKey BACK_OVER{ getStyleClassId(), "BACK_OVER", false };
};
} // namespace wr
