#pragma once

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
/** UI context data with the product's style sheet in the default palette. */
std::unique_ptr<UiContextData> createProductStylesContext();

/** The module line (1040 × 48) over a document with four modules in the rack, Filter selected. */
std::unique_ptr<juce::Component> createModuleLineTree (const UicCarrier& carrier);
} // namespace wr::snapshot
