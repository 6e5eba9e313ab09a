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

/** Which on states a state list gives: all three, or ON alone (ON_OVER and ON_DOWN left out, so that they
   fall back to ON and a chosen control shows no hover or press colour). */
enum class OnStates
{
    all,
    onAlone
};

/** `LabelElement` colours for the seven control states, in state order. */
AttributeList labelStateColours (const std::array<juce::Colour, 7>& colours, OnStates on = OnStates::all);

/** `SvgElement` colours (each at colour index 0) for the seven control states, in state order. */
AttributeList svgStateColours (const std::array<juce::Colour, 7>& colours);
} // namespace wr
