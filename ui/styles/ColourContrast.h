#pragma once

#include <juce_graphics/juce_graphics.h>

namespace wr
{
/** The contrast ratio of two opaque colours by their relative luminance (sRGB): 1 for equal colours, 21 for
    black on white. What readability rules for text are written in. */
double contrastRatio (juce::Colour a, juce::Colour b);

/** `colour` faded towards `back` until its contrast against `back` is `ratio` (the colour itself when it has
    no more than that already). */
juce::Colour fadedToContrast (juce::Colour colour, juce::Colour back, double ratio);
} // namespace wr
