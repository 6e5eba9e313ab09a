#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace wr::test
{
/** Relative luminance of an opaque colour, as the web's accessibility guidelines define it (sRGB). */
inline double relativeLuminance (juce::Colour c)
{
    auto channel = [] (juce::uint8 v)
    {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

/** The contrast ratio of two opaque colours: 1 for equal ones, 21 for black on white. */
inline double contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance (a), lb = relativeLuminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

/** The strongest contrast of any pixel of `area` in `image` against `background`: the solid core of a text
    or a line drawn there (0 when the area holds no pixel). */
inline double strongestContrastIn (const juce::Image& image, juce::Rectangle<int> area,
                                   juce::Colour background)
{
    double best = 0.0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = std::max (best, contrastRatio (image.getPixelAt (x, y), background));
    return best;
}

/** The number of pixels of `area` that differ from `background` by a contrast of more than `ratio`. */
inline int pixelsStandingOut (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background,
                              double ratio = 1.5)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += contrastRatio (image.getPixelAt (x, y), background) > ratio ? 1 : 0;
    return count;
}
} // namespace wr::test
