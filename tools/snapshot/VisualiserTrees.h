#pragma once

#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
constexpr int kVisualisersWidth = 720;
constexpr int kVisualisersHeight = 330;

/** The displays with hand-filled feeds: the spectrum panel with its band-split editor (crossovers at 0.3 and
    0.6, Mid selected, a 1 kHz line), an oscilloscope over a sine, a trace with its threshold, the vector
   scope, the filter response and the drive curves. */
std::unique_ptr<juce::Component> createVisualisersTree (const UicCarrier& carrier);
} // namespace wr::snapshot
