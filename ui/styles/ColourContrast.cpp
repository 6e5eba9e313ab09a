/*
 * Measures contrast from linearised sRGB channels, ignoring alpha, and bisects on that measure to
 * find how far a colour may fade into its back.
 */
#include "ui/styles/ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    double luminance (juce::Colour c)
    {
        auto channel = [] (juce::uint8 v)
        {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) +
               0.0722 * channel (c.getBlue());
    }
} // namespace

double contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto la = luminance (a), lb = luminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

juce::Colour fadedToContrast (juce::Colour colour, juce::Colour back, double ratio)
{
    if (contrastRatio (colour, back) <= ratio)
        return colour;
    // The contrast grows with the share of the colour: the least share that still reaches the ratio.
    float low = 0.0f, high = 1.0f;
    // `high` starts at the full colour and only moves to shares that reach the ratio, so the
    // result never falls below it; 16 halvings narrow the gap to 1/65536.
    for (int step = 0; step < 16; ++step)
    {
        const auto middle = 0.5f * (low + high);
        (contrastRatio (back.interpolatedWith (colour, middle), back) >= ratio ? high : low) = middle;
    }
    return back.interpolatedWith (colour, high);
}
} // namespace wr
