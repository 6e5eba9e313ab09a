#pragma once

#include "ui/toolkit/layout/ControlLayouts.h"

namespace wr
{
/** The grid of a module panel's controls strip: columns a gap apart, sliders of the strip's full height (a
    section's slider, the mix slider, and a slider joined to a section's), and two rows a gap apart. Each
   panel places its controls on it from the left, a control's place following from its neighbour's. */
struct WarpelStrip
{
    explicit WarpelStrip (const AttachLayout& layout)
        : gap (layout.horizontalGap), height (layout.defaultHeight),
          lowerRowY (rowHeight + layout.verticalGap)
    {
    }

    /** A section's slider, and the band's mix slider at the strip's right edge. */
    static constexpr int sliderWidth = 77;
    /** A slider joined to the right of a section's slider. */
    static constexpr int joinedSliderWidth = 58;
    static constexpr int rowHeight = 46;

    int gap;
    int height;
    int lowerRowY;
};
} // namespace wr
