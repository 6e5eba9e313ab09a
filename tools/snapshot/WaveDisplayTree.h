#pragma once

#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::snapshot
{
/** The display layers of a module's wave area (1040 × 305) as the wave panel stacks them: value labels, two
    background waves, the grid (one bar, triplets), the edited wave with its running light, time labels, the
    zero-breakpoint dots and the one-shot end marker. */
std::unique_ptr<juce::Component> createWaveDisplayTree (const UicCarrier& carrier);

/** The Time module's two wave layers (420 × 150): the hatched time line at scale 0.5 and the offset strip
    with its pointer a quarter period behind. */
std::unique_ptr<juce::Component> createWaveTimeTree (const UicCarrier& carrier);
} // namespace wr::snapshot
