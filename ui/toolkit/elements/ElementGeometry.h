#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <utility>

namespace wr
{
/** Converts a pixel extent computed in float to whole pixels toward zero, as the drawing elements do. A level
    far outside its range, an infinity or a NaN never reaches the conversion: NaN counts as 0 and the result
   is limited to ±2^24, far beyond any screen yet safe to add to a coordinate. */
int truncatePixels (float extent) noexcept;

/** The geometry functions of the level meter: from the control's normalised value t, the level v and the
    content area to the main part and the part above the threshold. */
struct MeterGeometry
{
    using Function = std::function<std::pair<juce::Rectangle<int>, juce::Rectangle<int>> (
        float, float, juce::Rectangle<int>)>;

    /** Level from the bottom: (x, y + h − L, w, L), L = trunc(h (v − low) / (high − low)). */
    static Function vertical (float low, float high);
    /** Level hanging from the top: (x, y, w, D), D = trunc(h (high − v) / (high − low)). */
    static Function verticalFromTop (float low, float high);
    /** Level from the middle of the area up or down to the level edge. */
    static Function verticalBipolar (float low, float high);
    /** Level from the bottom up to the threshold t, the rest above it as the second part. */
    static Function verticalWithAbove (float low, float high);
};

/** Where the handles of a two-handle range slider lie, in the control's coordinates. */
struct RangeSliderGeometry
{
    struct Input
    {
        int width = 0;
        /** "HANDLE_SIZE". */
        int handleSize = 0;
        /** "MINIMUM_MIDDLE_SIZE": pixels kept between the handles at the smallest range. */
        int minimumMiddle = 0;
        /** "MINIMUM_DISTANCE": the smallest normalised range. */
        float minimumDistance = 0.0f;
        float borderLeft = 0.0f;
        float borderRight = 0.0f;
        float low = 0.0f;
        float high = 1.0f;
    };

    /** The smallest range, limited to [0, 0.99] so that the positions never divide by zero. */
    float minimumDistance = 0.0f;
    int usableWidth = 0;
    float lowClamped = 0.0f;
    float highClamped = 1.0f;
    /** Centre of the low handle. */
    int lowCentre = 0;
    /** Right edge of the low handle and left edge of the high handle. */
    int lowRight = 0;
    int highLeft = 0;
    /** Each handle's drawn width: the handle size rounded down to even. */
    int handleWidth = 0;

    static RangeSliderGeometry compute (const Input& input) noexcept;
};

/** The outline of the "Smooth" control's picture at value v in a W × H element with handle radius r. */
juce::Path makeSmoothingCurve (float v, float width, float height, float radius);

/** Where a wave button's preview lies: `baseBorder` kept free on every side, then the "BORDERS" insets. */
struct WaveOutlineGeometry
{
    float xOrigin = 0.0f;
    float usableWidth = 0.0f;
    float halfHeight = 0.0f;
    float centreY = 0.0f;

    static WaveOutlineGeometry compute (int width, int height, float baseBorder, float top, float left,
                                        float bottom, float right) noexcept;

    /** The outline through `count` samples between −1 and 1 (sample i at x origin + i / count × usable
     * width). */
    juce::Path makePath (const float* samples, int count) const;
};

/** The position of a picture of size w × h inside a W × H element less its insets (top, left, bottom, right),
    aligned by the justification's centred, right and bottom flags (left and top otherwise). */
juce::Point<int> alignPicture (int width, int height, float top, float left, float bottom, float right,
                               juce::Justification justification, int pictureWidth,
                               int pictureHeight) noexcept;
} // namespace wr
