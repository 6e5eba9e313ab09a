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

/** The module browser (1040 × 517) over the same document, the further quick presets of Time and Volume
    named as the product's. */
std::unique_ptr<juce::Component> createModuleBrowserTree (const UicCarrier& carrier);

/** The notification display (244 × 30) showing the latency notification, and one with its info icon. */
std::unique_ptr<juce::Component> createNotificationTree (const UicCarrier& carrier);
} // namespace wr::snapshot
