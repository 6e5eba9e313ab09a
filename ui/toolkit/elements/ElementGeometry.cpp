/*
 * Computes pixel positions and outlines for meters, range sliders, curves, waves and pictures from
 * plain numbers, without touching a component. The meter factories check their range once and
 * return functions that hold it by value. A range that cannot be divided by gives an empty
 * function, which has to be tested before a call because calling an empty std::function throws.
 * Meter and slider extents go through one guarded float-to-int conversion, so extreme levels still
 * give defined integers.
 */
#include "ui/toolkit/elements/ElementGeometry.h"

#include <cmath>

namespace wr
{
int truncatePixels (float extent) noexcept
{
    // A float holds every whole number up to this size exactly, so the limit itself converts
    // without rounding.
    constexpr float limit = 16777216.0f;
    // NaN has to leave first: the comparisons in jlimit are false for it, so it would reach the
    // cast, where the result is undefined.
    if (std::isnan (extent))
        return 0;
    return (int)juce::jlimit (-limit, limit, extent);
}

namespace
{
    /** A range the meter can divide by; any other range gives no geometry function, so the meter draws
     * nothing. */
    bool isUsableRange (float low, float high) noexcept
    {
        // The difference is tested on its own because two finite limits can overflow it, such as
        // -3e38 and 3e38. A reversed range (high below low) passes.
        return std::isfinite (low) && std::isfinite (high) && std::isfinite (high - low) && high != low;
    }

    int levelHeight (int h, float v, float low, float high) noexcept
    {
        // With h = 200, a range of -60 to 0 and v = -15 this gives 200 * 45 / 60 = 150 pixels.
        return truncatePixels (((float)h * (v - low)) / (high - low));
    }
} // namespace

MeterGeometry::Function MeterGeometry::vertical (float low, float high)
{
    if (!isUsableRange (low, high))
        return {};
    return [low, high] (float, float v, juce::Rectangle<int> area)
    {
        const auto level = levelHeight (area.getHeight(), v, low, high);
        // The top is found by subtracting the whole-pixel height from the bottom, so the bar
        // stands on the area's lower edge whatever the truncation took off.
        return std::make_pair (juce::Rectangle<int> (area.getX(), area.getY() + area.getHeight() - level,
                                                     area.getWidth(), level),
                               juce::Rectangle<int>());
    };
}

MeterGeometry::Function MeterGeometry::verticalFromTop (float low, float high)
{
    if (!isUsableRange (low, high))
        return {};
    return [low, high] (float, float v, juce::Rectangle<int> area)
    {
        // With h = 200, a range of -60 to 0 and v = -15 the depth is 200 * 15 / 60 = 50, the part
        // that `vertical` leaves free.
        const auto depth = truncatePixels (((float)area.getHeight() * (high - v)) / (high - low));
        return std::make_pair (juce::Rectangle<int> (area.getX(), area.getY(), area.getWidth(), depth),
                               juce::Rectangle<int>());
    };
}

MeterGeometry::Function MeterGeometry::verticalBipolar (float low, float high)
{
    if (!isUsableRange (low, high))
        return {};
    return [low, high] (float, float v, juce::Rectangle<int> area)
    {
        const auto level = levelHeight (area.getHeight(), v, low, high);
        const auto edge = area.getY() + area.getHeight() - level;
        const auto centre = area.getY() + area.getHeight() / 2;
        // The smaller y is the top on either side of the centre. With y = 0, h = 100 and a range
        // of -1 to 1, v = 0.5 puts the edge at 25 and fills 25 to 50; v = -0.5 puts it at 75 and
        // fills 50 to 75.
        return std::make_pair (juce::Rectangle<int> (area.getX(), juce::jmin (centre, edge), area.getWidth(),
                                                     std::abs (centre - edge)),
                               juce::Rectangle<int>());
    };
}

MeterGeometry::Function MeterGeometry::verticalWithAbove (float low, float high)
{
    if (!isUsableRange (low, high))
        return {};
    return [low, high] (float t, float v, juce::Rectangle<int> area)
    {
        const auto h = area.getHeight();
        const auto scale = (float)h / (high - low);
        const auto level = truncatePixels ((v - low) * scale);
        // The range cancels out, leaving t * h. Rounding up gives a split pixel to the main part:
        // h = 101 and t = 0.5 make 50.5, so the threshold is 51.
        const auto threshold = truncatePixels (std::ceil (scale * (t * (high - low))));
        const auto x = area.getX(), y = area.getY(), w = area.getWidth();
        if (level < threshold)
        {
            const auto main = juce::jmin (level, h);
            return std::make_pair (juce::Rectangle<int> (x, y + h - main, w, main), juce::Rectangle<int>());
        }
        const auto main = juce::jmin (threshold, h);
        // The second part gets at most what the main part leaves of the height. With h = 100 and a
        // threshold of 50, a level of 75 gives 50 + 25, and a level of 200 gives 50 + 50 instead
        // of running out of the area.
        const auto above = juce::jmin (level - threshold, h - main);
        return std::make_pair (juce::Rectangle<int> (x, y + h - main, w, main),
                               juce::Rectangle<int> (x, y + h - main - above, w, above));
    };
}

RangeSliderGeometry RangeSliderGeometry::compute (const Input& in) noexcept
{
    RangeSliderGeometry g;
    // A minimum distance of 1 (or more) would leave no room for the range and divide by zero below.
    g.minimumDistance =
        std::isnan (in.minimumDistance) ? 0.0f : juce::jlimit (0.0f, 0.99f, in.minimumDistance);
    const auto d = g.minimumDistance;
    const auto hs = in.handleSize;
    const auto cl = truncatePixels (in.borderLeft);
    g.usableWidth = in.width - 2 * hs - in.minimumMiddle - truncatePixels (in.borderLeft + in.borderRight);
    // The low value is limited first, to leave room for the distance above it, and the high value
    // then gives way. With d = 0.25, low = 0.9 and high = 0.8 become 0.75 and 1.
    g.lowClamped = std::isnan (in.low) ? 0.0f : juce::jlimit (0.0f, 1.0f - d, in.low);
    g.highClamped = std::isnan (in.high) ? 1.0f : juce::jmin (1.0f, juce::jmax (g.lowClamped + d, in.high));
    const auto usable = (float)g.usableWidth;
    // Dividing by 1 - d spreads the low value's reach of 0 to 1 - d over the whole usable width.
    // With width 200, handles of 20, a middle of 10, no borders and d = 0.25, the usable width is
    // 150; low = 0.5 puts the centre at 10 + 100 = 110. For high = 0.75 the high handle starts at
    // 20 + 10 + 100 = 130, exactly the middle of 10 beyond the low handle's right edge at 120.
    g.lowCentre = hs / 2 + cl + truncatePixels (usable * g.lowClamped / (1.0f - d));
    const auto highOffset = truncatePixels ((usable * (g.highClamped - d)) / (1.0f - d));
    g.lowRight = g.lowCentre + hs / 2;
    g.highLeft = hs + in.minimumMiddle + cl + highOffset;
    g.handleWidth = 2 * (hs / 2);
    return g;
}

juce::Path makeSmoothingCurve (float v, float width, float height, float radius)
{
    const auto o = radius, w = width - 2.0f * radius, h = height - 2.0f * radius;
    juce::Path path;
    path.startNewSubPath (o, o);
    path.lineTo (o, o + (1.0f - v) * h);
    // For v = 0 all points of the curve fall on the corner (o, o + h); for v = 1 both straight
    // parts shrink to nothing and the curve spans the whole inner area.
    path.cubicTo (o + 0.1f * v * w, o + (1.0f - 0.25f * v) * h, o + 0.25f * v * w, o + (1.0f - 0.1f * v) * h,
                  o + v * w, o + h);
    path.lineTo (o + w, o + h);
    return path;
}

WaveOutlineGeometry WaveOutlineGeometry::compute (int width, int height, float baseBorder, float top,
                                                  float left, float bottom, float right) noexcept
{
    WaveOutlineGeometry g;
    g.usableWidth = juce::jmax ((float)width - 2.0f * baseBorder, 0.0f) - (left + right);
    g.halfHeight = (juce::jmax ((float)height - 2.0f * baseBorder, 0.0f) - (top + bottom)) / 2.0f;
    // Unequal insets shift the centre line. With height 44, a base border of 2, top 6 and bottom
    // 2, the half height is (40 - 8) / 2 = 16 and the centre lies at 2 + 6 + 16 = 24.
    g.centreY = baseBorder + top + g.halfHeight;
    g.xOrigin = baseBorder + left;
    return g;
}

juce::Path WaveOutlineGeometry::makePath (const float* samples, int count) const
{
    juce::Path path;
    if (samples == nullptr || count <= 0)
        return path;
    // A start or line point takes three floats in a juce::Path, a marker and two coordinates:
    // `count` lines and one start.
    path.preallocateSpace (3 * count + 3);
    path.startNewSubPath (xOrigin, centreY - samples[0] * halfHeight);
    // Four samples over a usable width of 100 lie at 0, 25, 50 and 75 from the origin. Positive
    // samples are subtracted because y grows downwards.
    for (int i = 0; i < count; ++i)
        path.lineTo (xOrigin + (float)i / (float)count * usableWidth, centreY - samples[i] * halfHeight);
    return path;
}

juce::Point<int> alignPicture (int width, int height, float top, float left, float bottom, float right,
                               juce::Justification justification, int pictureWidth,
                               int pictureHeight) noexcept
{
    auto x = juce::roundToInt (left);
    auto y = juce::roundToInt (top);
    const auto innerWidth = juce::roundToInt ((float)width - (left + right));
    const auto innerHeight = juce::roundToInt ((float)height - (top + bottom));
    // The centred flag wins over the right flag. With left = 5, an inner width of 100 and a
    // picture of 40, x is 5 + 30 = 35.
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x += (innerWidth - pictureWidth) / 2;
    else if (justification.testFlags (juce::Justification::right))
        x += innerWidth - pictureWidth;
    if (justification.testFlags (juce::Justification::verticallyCentred))
        y += (innerHeight - pictureHeight) / 2;
    else if (justification.testFlags (juce::Justification::bottom))
        y += innerHeight - pictureHeight;
    return {x, y};
}
} // namespace wr
