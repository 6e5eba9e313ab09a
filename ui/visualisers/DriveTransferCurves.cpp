/*
 * Computes the drive styles' transfer curves and draws them as lines or filled areas. An input
 * passes through gripShaped, is scaled by the style's gain and bent by the style's shape in value;
 * normalisation then scales the output according to the drive. For drawing, frameOf and columnsOf
 * turn an input range into pixel columns, and pointAt evaluates the curve once per column. Nothing
 * is stored between calls.
 */
#include "ui/visualisers/DriveTransferCurves.h"

#include "dsp/drive/DriveCurves.h"

#include <algorithm>
#include <cmath>

namespace wr::DriveTransferCurves
{
namespace
{
    // Zero counts as positive and negative zero as negative; the result is never 0.
    float signOf (float v) noexcept
    {
        return std::signbit (v) ? -1.0f : 1.0f;
    }

    float square (float v) noexcept
    {
        return v * v;
    }

    float pow4 (float v) noexcept
    {
        return square (square (v));
    }

    float pow8 (float v) noexcept
    {
        return square (pow4 (v));
    }

    float saturate (float v) noexcept
    {
        // A rational approximation of tanh. At 3 it gives 3 * 36 / 108 = 1, so the clamped ends
        // join without a step.
        const float c = std::clamp (v, -3.0f, 3.0f);
        return std::clamp (c * (27.0f + c * c) / (27.0f + 9.0f * c * c), -1.0f, 1.0f);
    }

    float triangle (float v) noexcept
    {
        // Odd in v: 0.25 gives 0.5, 0.5 gives 1, 1 gives 0 again, and -0.25 gives -0.5.
        return signOf (v) * (1.0f - std::abs (2.0f * (v - std::floor (v)) - 1.0f));
    }

    float sineFold (float v) noexcept
    {
        // The sine takes over at 1 with the same value and slope, so the join does not show; the
        // output then swings between 0 and 2.
        return std::abs (v) <= 1.0f ? v : signOf (v) + std::sin (v - signOf (v));
    }

    /** The style's factor k of the accent. */
    float accentFactor (int style, const Settings& s) noexcept
    {
        switch (style)
        {
        case 3:
            return 0.4f;
        case 4:
            return 1.0f;
        case 7:
            return (1.0f - 0.1f * s.push) * 0.43f;
        case 10:
            return 0.25f;
        default:
            return 0.5f;
        }
    }

    float accentScale (int style, const Settings& s) noexcept
    {
        // The sum is 2, 1 and 0.5 for an accent of 0, 0.5 and 1, so each half turn of the accent
        // doubles the result.
        const float a = std::min (0.5f, 1.0f - s.accent) + std::max (0.5f, 1.5f - 2.0f * s.accent);
        return 0.23f / (a * accentFactor (style, s));
    }

    /** The input after the grip's flattening of small values. */
    float gripShaped (float x, float d, const Settings& s) noexcept
    {
        const float gc = std::min (1.0f, 0.5f * s.grip * (1.0f + d));
        float shaped = x;
        // Skipped for a grip of 0, which would divide by zero. With grip 1 and d = 0, gc is 0.5:
        // an input of 0.1 shrinks to about 0.013, while 1 is capped at itself by the min.
        if (gc > 1e-12f)
            shaped = signOf (x) * std::min (std::abs (x), gc * (1.0f + gc) *
                                                              std::pow (std::abs (x) / gc, 3.0f * gc + 1.0f));
        return shaped * (1.0f + 0.25f * gc);
    }
} // namespace

// Each numbered style starts from a gain of 1 at d = 0. At d = 1, style 0 reaches 256 and style 3
// reaches 7.
float gain (int style, float d, const Settings& s) noexcept
{
    switch (style)
    {
    case 0:
    case 2:
        return pow8 (d + 1.0f);
    case 1:
        return std::exp2 (8.0f * d);
    case 3:
        return 6.0f * d * d + 1.0f;
    case 4:
        return 4.0f * d * d + 1.0f;
    case 5:
    case 6:
        return pow4 (d + 1.0f);
    case 7:
        return (0.995f * d * d * d + 0.005f) / 0.005f;
    case 8:
        return pow4 (1.7987878f * d + 1.0f);
    case 9:
        return pow4 (1.5f * d + 1.0f);
    case 10:
        return 21.627417f * d * d + 1.0f;
    default:
        juce::ignoreUnused (s);
        return 1.0f;
    }
}

float normalisation (int style, float d, const Settings& s) noexcept
{
    const float t0 = accentScale (style, s);
    if (style == 10)
    {
        // Style 10 replaces d by a value that runs from 0.3 * push at d = 0 to 1 at d = 1, so push
        // lowers the curve even without drive. The constant below is the one in gain and has to
        // stay equal to it.
        const float r2 = d + (0.3f * s.push - d) * pow8 (d - 1.0f);
        return 1.0f / (std::log (1.0f + t0 * 21.627417f * r2 * r2) / t0 + 1.0f);
    }
    const float t = t0 * (gain (style, d, s) - 1.0f);
    const float l = std::log1p (t);
    // This amounts to 0.2 * log + 0.8 * atan, which grows slowly for large gains. At d = 0 the
    // gain is 1, t is 0 and the result is 1.
    return 1.0f / ((l + 0.8f * (std::atan (t) - l)) / t0 + 1.0f);
}

float value (int style, float x, float d, const Settings& s) noexcept
{
    const float u = gripShaped (x, d, s);
    const float g = gain (style, d, s);
    switch (style)
    {
    case 0:
    {
        const float v = u * g;
        // Both halves have slope 1 at zero once the positive side is multiplied by 1.5 below. The
        // positive side approaches 1.5, the negative side -1.
        const float q = v >= 0.0f ? 0.6666666865348816f * v : v - v * v + v * v * v - pow4 (v) + pow4 (v) * v;
        const float r = q / (1.0f + std::abs (q));
        return r >= 0.0f ? 1.5f * r : r;
    }
    case 1:
    {
        const float v = u * g, knee = 0.12f * d + 0.85f;
        if (std::abs (v) < knee)
            return v;
        // At the knee the divisor equals 1 - knee, so the result is the knee itself and the curve
        // is continuous; beyond it the output approaches 1.
        return signOf (v) * (1.0f - square (1.0f - knee) / (2.0f * (1.0f - knee) + std::abs (v) - 1.0f));
    }
    case 2:
        return std::clamp (u * g, -1.0f, 1.0f);
    case 3:
        return signOf (u) * std::pow (std::abs (u), 1.0f / g);
    case 4:
        // The steep clamp acts as a sign that still passes through 0, adding a jump of d * d
        // around zero.
        return saturate (std::clamp (10000.0f * u, -1.0f, 1.0f) * d * d + u);
    case 5:
        return DriveCurves::driveCurveSoftRectify (u, g, -0.5f * s.push);
    case 6:
        // Subtracting the value at rest keeps 0 at 0, as the next styles also do. Push 0 gives a
        // straight line for g * u within 1; push 1 gives its absolute value, up to 2.
        return 2.0f * (std::min (1.0f, std::abs (0.5f * g * u + 0.5f - 0.5f * s.push)) -
                       std::min (1.0f, std::abs (0.5f - 0.5f * s.push)));
    case 7:
        // The second argument is gain's cubic for style 7 without the division by 0.005; the two
        // have to change together.
        return DriveCurves::driveCurveSkewFold (u, 0.995f * d * d * d + 0.005f, 0.1f * s.push);
    case 8:
    {
        const float o = 5.712389f * s.push;
        return 0.5f * (sineFold (2.0f * g * u + o) - sineFold (o));
    }
    case 9:
        return triangle (0.5f * g * u + s.push) - triangle (s.push);
    case 10:
    {
        // The offset stays below 1, so it truncates to 0 and an input of 0 gives 0; an offset of 1
        // would give -1.
        const float o = 0.99f * (1.0f - square (1.0f - s.push));
        const float e = g * u + o;
        return e - std::trunc (e) - o;
    }
    default:
        return u;
    }
}

Frame frameOf (const juce::Rectangle<int>& b) noexcept
{
    return {(b.getWidth() - 10) / 2, b.getX() + b.getWidth() / 2 + 1, b.getY() + b.getHeight() / 2 + 1,
            0.5f * static_cast<float> (b.getHeight() - 10)};
}

float Frame::inputAt (int column, const juce::Rectangle<int>& b) const noexcept
{
    return static_cast<float> (column - b.getX() - b.getWidth() / 2) * 2.0f /
           static_cast<float> (b.getWidth() - 10);
}

namespace
{
    /** The columns of an input range: none (false) when the range is under a pixel. */
    bool columnsOf (const Frame& f, float x0, float x1, int& first, int& end) noexcept
    {
        // Written as a negation so that a NaN range also draws nothing. Displays up to 11 pixels
        // wide stop here too, before inputAt can divide by a width of 10 less 10.
        if (!(std::abs (x1 - x0) * static_cast<float> (f.e) >= 1.0f))
            return false;
        first =
            static_cast<int> (std::round (x0 * static_cast<float> (f.e) + static_cast<float> (f.centreX)));
        // The end column is exclusive. At width 110 from x 0, the range -1 to 1 gives columns 6 to
        // 105.
        end = static_cast<int> (std::round (x1 * static_cast<float> (f.e) + static_cast<float> (f.centreX)));
        return true;
    }

    juce::Point<float> pointAt (int style, int column, float d, const Settings& s, const Frame& f,
                                const juce::Rectangle<int>& b, float n)
    {
        const float y =
            static_cast<float> (f.centreY) - f.halfHeight * n * value (style, f.inputAt (column, b), d, s);
        // A wild value stays a short way off the display.
        return {static_cast<float> (column),
                std::clamp (std::isfinite (y) ? y : static_cast<float> (f.centreY),
                            static_cast<float> (b.getY() - b.getHeight()),
                            static_cast<float> (b.getBottom() + b.getHeight()))};
    }
} // namespace

void stroke (juce::Graphics& g, int style, const juce::Rectangle<int>& b, juce::Colour colour, float x0,
             float x1, float width, float d, const Settings& s)
{
    const auto f = frameOf (b);
    int first = 0, end = 0;
    if (!columnsOf (f, x0, x1, first, end))
        return;
    juce::Path path;
    // Depends on the drive but not on the input, so one value serves the whole curve.
    const float n = normalisation (style, d, s);
    for (int column = first; column < end; ++column)
    {
        const auto p = pointAt (style, column, d, s, f, b, n);
        if (column == first)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    g.setColour (colour);
    g.strokePath (path,
                  juce::PathStrokeType (width, juce::PathStrokeType::beveled, juce::PathStrokeType::butt));
}

void fill (juce::Graphics& g, int style, const juce::Rectangle<int>& b, juce::Colour colour, float x0,
           float x1, float dLow, float dHigh, const Settings& s)
{
    const auto f = frameOf (b);
    int first = 0, end = 0;
    if (!columnsOf (f, x0, x1, first, end))
        return;
    juce::Path path;
    const float nLow = normalisation (style, dLow, s), nHigh = normalisation (style, dHigh, s);
    for (int column = first; column < end; ++column)
    {
        const auto p = pointAt (style, column, dLow, s, f, b, nLow);
        if (column == first)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    // Going back along the high-drive curve turns the two curves into one closed outline.
    for (int column = end - 1; column >= first; --column)
        path.lineTo (pointAt (style, column, dHigh, s, f, b, nHigh));
    // A range given in reverse yields no columns and leaves the path empty.
    if (!path.isEmpty())
        path.closeSubPath();
    g.setColour (colour);
    g.fillPath (path);
}
} // namespace wr::DriveTransferCurves
