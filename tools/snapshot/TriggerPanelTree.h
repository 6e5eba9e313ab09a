#pragma once

#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
/** The audio trigger's set-up panel over a fresh document, its graphs fed by hand: drum-like hits with two
    triggers, the second caught by the close-up. */
std::unique_ptr<juce::Component> createTriggerPanelTree (const UicCarrier& carrier);
} // namespace wr::snapshot
