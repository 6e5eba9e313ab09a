#pragma once

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
/** The size of the product style sheet's page. */
constexpr int kProductStylesPageWidth = 1000, kProductStylesPageHeight = 766;

/** Both palettes' swatches (default above, high contrast below, each colour with its name) and a row of
    elements drawn through the product style sheet: button, value, caption, bar and notification; below it the
    wave button bar's parts, the band-split value box and selector and the smoothing slider. */
std::unique_ptr<juce::Component> createProductStylesPage (const UicCarrier& carrier);

/** UI context data over the product style sheet in the default scheme. */
std::unique_ptr<UiContextData> createProductStylesPageContext();
} // namespace wr::snapshot
