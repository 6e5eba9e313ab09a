#pragma once

#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/style/Attributes.h"

namespace wr
{
/** The grid of a module panel's controls strip: columns a gap apart, sliders of the strip's full height, and
    two rows of 46 pixels a gap apart. */
struct ModuleStrip
{
    explicit ModuleStrip (const AttachLayout& layout)
        : gap (layout.horizontalGap), height (layout.defaultHeight),
          lowerRowY (rowHeight + layout.verticalGap)
    {
    }

    static constexpr int rowHeight = 46;

    int gap;
    int height;
    int lowerRowY;

    /** Rounded corners: all four, the left two (a control joined to one on its right) or the right two. */
    static constexpr Corners all{3.0f, true, true, true, true};
    static constexpr Corners left{3.0f, true, false, false, true};
    static constexpr Corners right{3.0f, false, true, true, false};
};
} // namespace wr
