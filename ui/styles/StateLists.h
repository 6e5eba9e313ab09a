#pragma once

#include "ui/toolkit/elements/ElementSupport.h"
#include "ui/toolkit/style/Attributes.h"

#include <array>

namespace wr
{
/** `BackgroundElement` colours for the seven control states, in state order (NORMAL, OVER, DOWN, ON, ON_OVER,
    ON_DOWN, DISABLED). */
AttributeList backgroundStateColours (const std::array<juce::Colour, 7>& colours);

/** The colours of any element's seven state keys, in state order. */
AttributeList stateColours (const StateColourKeys& keys, const std::array<juce::Colour, 7>& colours);

/** `LabelElement` colours for the seven control states, in state order. */
AttributeList labelStateColours (const std::array<juce::Colour, 7>& colours);

/** `SvgElement` colours (each at colour index 0) for the seven control states, in state order. */
AttributeList svgStateColours (const std::array<juce::Colour, 7>& colours);
} // namespace wr
