#pragma once

#include <juce_graphics/juce_graphics.h>

namespace wr
{
/** The static transfer curves of the Drive module's styles 0 ... 10 ("Soft Clip" ... "Saw Fold") as the
    module panel's display draws them: output over input for a drive amount, after the grip's shaping of small
    inputs, normalised so that the loudest output of the style fits the display. Message thread; no state. */
namespace DriveTransferCurves
{
    /** The style settings, each in 0 ... 1 (push only for styles 5 ... 10). */
    struct Settings
    {
        float grip = 0.0f, push = 0.0f, accent = 0.0f;
    };

    constexpr int numStyles = 11;

    /** The style's drive gain at drive amount `d`. */
    float gain (int style, float d, const Settings& settings) noexcept;
    /** The output normalisation at drive amount `d` (1 at drive 0 for every style but "Saw Fold"). */
    float normalisation (int style, float d, const Settings& settings) noexcept;
    /** The curve's output for input `x` (-1 ... 1 across the display) at drive amount `d`, before the
        normalisation. */
    float value (int style, float x, float d, const Settings& settings) noexcept;

    /** Where the display's columns lie: e pixels per input unit, centre column cx. */
    struct Frame
    {
        int e = 0, centreX = 0, centreY = 0;
        float halfHeight = 0.0f;
        /** The input a column stands for. */
        float inputAt (int column, const juce::Rectangle<int>& bounds) const noexcept;
    };
    Frame frameOf (const juce::Rectangle<int>& bounds) noexcept;

    /** Strokes the curve for `d` over the input range x0 ... x1 (nothing for a range under a pixel). */
    void stroke (juce::Graphics& g, int style, const juce::Rectangle<int>& bounds, juce::Colour colour,
                 float x0, float x1, float width, float d, const Settings& settings);
    /** Fills the region between the curves for `dLow` and `dHigh` over the input range x0 ... x1. */
    void fill (juce::Graphics& g, int style, const juce::Rectangle<int>& bounds, juce::Colour colour,
               float x0, float x1, float dLow, float dHigh, const Settings& settings);
} // namespace DriveTransferCurves
} // namespace wr
