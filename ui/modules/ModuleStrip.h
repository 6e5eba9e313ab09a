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
};
} // namespace wr
