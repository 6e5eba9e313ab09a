/*
 * Each tick and each paint reduce the published ranges to one cutoff and one resonance, and the
 * curve is computed from these two numbers and the filter type. The tick only compares a digest of
 * what would be drawn and asks for a repaint; no curve is kept between paints. Painting shapes the
 * resonance, evaluates the response once per pixel column on the imaginary axis and maps its
 * magnitude to a height. The response functions are static and rely on the clamping in
 * takeRanges() for their input range.
 */
#include "ui/visualisers/FilterTransferFunctionDisplay.h"

#include "resources/constants/FrequencyScale.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/visualisers/DisplayValues.h"

#include <cmath>

namespace wr
{
namespace
{
    using Complex = std::complex<float>;
    constexpr float lowestFrequency = FrequencyScale::lowestHzFloat;
    constexpr float rate = 44100.0f;

    bool isNotch (int type) noexcept
    {
        return type >= 14 && type <= 17;
    }
} // namespace

FilterTransferFunctionDisplay::FilterTransferFunctionDisplay (
    const UicCarrier* carrier, const StateValue<FilterWrapperTypeWithoutByPass>& type,
    std::array<DisplayRangeCell, 4>& ranges, float cornerSize, bool roundTopLeft, bool roundTopRight,
    bool roundBottomRight, bool roundBottomLeft)
    : ConfigurableElement (carrier), TimerSlave (carrier), m_filterType (type), m_ranges (ranges),
      m_cornerSize (cornerSize), m_roundTopLeft (roundTopLeft), m_roundTopRight (roundTopRight),
      m_roundBottomRight (roundBottomRight), m_roundBottomLeft (roundBottomLeft)
{
    setInterceptsMouseClicks (false, false);
}

const StyleClass& FilterTransferFunctionDisplay::getStyleClass() const
{
    return mergedStyleClass<FilterTransferFunctionDisplayKeys> (Configurable::getStyleClassId());
}

float FilterTransferFunctionDisplay::shapeResonance (int type, float resonance) noexcept
{
    return isNotch (type) ? 1.0f - std::sqrt (1.0f - resonance) : std::cbrt (resonance);
}

Complex FilterTransferFunctionDisplay::response (int type, Complex s, float wc, float shaped) noexcept
{
    // The damping falls as the resonance rises, and the floor keeps d1 from vanishing at the
    // cutoff when shaped is 1. With shaped at 0.5, z1 is 0.5 and z2 is 0.75, so in the four-pole
    // types the second section resonates less than the first.
    const float z1 = std::max (1e-6f, 1.0f - shaped), z2 = std::max (1e-6f, 1.0f - shaped / 2.0f);
    const Complex w (wc, 0.0f);
    const auto d1 = s * s + 2.0f * z1 * wc * s + w * w;
    const auto d2 = s * s + 2.0f * z2 * wc * s + w * w;
    constexpr float twoThirds = 0.6666666865348816f;
    switch (type)
    {
    case 0:
    {
        // With shaped at 0, d1 equals (s + w) squared, so b equals a and a plain one-pole low-pass
        // remains. Resonance enters only through the difference, of which two thirds are added.
        const auto a = w / (s + w), b = w * (s + w) / d1;
        return a + twoThirds * (b - a);
    }
    case 3:
    case 4:
        return (w * w / d1) * (w * w / d2);
    case 5:
    {
        const auto a = s / (s + w), b = s * (s + w) / d1;
        return a + twoThirds * (b - a);
    }
    case 6:
    case 7:
        return s * s / d1;
    case 8:
    case 9:
        return (s * s / d1) * (s * s / d2);
    case 10:
    case 11:
        return w * s / d1;
    case 12:
    case 13:
        return (w * s / d1) * (w * s / d2);
    case 14:
    case 15:
    case 16:
    case 17:
    {
        // The numerator vanishes at the cutoff whatever the resonance; k sets the width of the
        // dip, a larger k making it wider. Types 16 and 17 apply the same notch twice.
        const float k = std::min (0.9999989867210388f, shaped);
        const auto notch = (s * s + w * w) / (s * s + 2.0f * k * wc * s + w * w);
        return type >= 16 ? notch * notch : notch;
    }
    case 18:
        // The band-pass added to the unchanged signal makes a peak. At the cutoff it is 1 / (2 *
        // z1), so shaped 0.5 gives a magnitude of 1 + 1 = 2.
        return 1.0f + w * s / d1;
    case 19:
        return 1.0f + 2.0f * (w * s / d1) * (w * s / d2);
    default:
        return w * w / d1;
    }
}

float FilterTransferFunctionDisplay::yOf (Complex g, float height) noexcept
{
    const float magnitude = std::hypot (g.real(), g.imag());
    // A magnitude that is not a number counts as 0, and the floor keeps the logarithm finite. Each
    // doubling is taken as 6 dB, a tenth of the height: magnitude 2 lies at about 0.4 * height,
    // magnitude 1 at about half.
    const float level =
        DisplayValues::approxLog2 (std::max (std::isnan (magnitude) ? 0.0f : magnitude, 1e-12f));
    return DisplayValues::keepNear (height / 2.0f - (6.0f * level / 60.0f) * height, height);
}

void FilterTransferFunctionDisplay::takeRanges()
{
    for (std::size_t k = 0; k < m_ranges.size(); ++k)
        m_ranges[k].take (m_lastRanges[k]);
    // The centres of what the audio side saw; values from outside 0 ... 1 (or not numbers) are kept inside.
    const auto centre = [] (float negatedMinimum, float maximum)
    { return std::clamp (DisplayValues::finiteOrZero ((maximum - negatedMinimum) / 2.0f), 0.0f, 1.0f); };
    // The minimum arrives negated, so subtracting it adds the two ends: a range of 0.2 ... 0.6
    // arrives as -0.2 and 0.6 and gives 0.4.
    m_cutoff = centre (m_lastRanges[0], m_lastRanges[1]);
    m_resonance = centre (m_lastRanges[2], m_lastRanges[3]);
}

void FilterTransferFunctionDisplay::timerCallback()
{
    takeRanges();
    DisplayDigest digest;
    digest.add (static_cast<int> (m_filterType.m_value)).add (m_cutoff).add (m_resonance);
    digest.add (getWidth()).add (getHeight());
    for (const auto* key :
         {&FilterTransferFunctionDisplayKeys::BACK, &FilterTransferFunctionDisplayKeys::AREA,
          &FilterTransferFunctionDisplayKeys::OUTLINE})
        digest.add (getAttribute (*key, juce::Colour()));
    if (digest.changedFrom (m_shownDigest))
        repaint();
}

void FilterTransferFunctionDisplay::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    takeRanges();
    const int type = static_cast<int> (m_filterType.m_value);
    const float shaped = shapeResonance (type, m_resonance);
    // The cutoff covers ten octaves, so 0.5 stands for 32 times the lowest frequency. The response
    // depends only on the ratio of s to wc, so both are divided by the same rate and no factor of
    // two pi is needed.
    const float wc = std::exp2 (10.0f * m_cutoff) * lowestFrequency / rate;
    const auto yAt = [&] (float normalisedFrequency)
    { return yOf (response (type, Complex (0.0f, normalisedFrequency), wc, shaped), h); };

    juce::Path outline;
    const float corner = m_cornerSize == halfOfSmallerSide ? std::min (w, h) * 0.5f : m_cornerSize;
    // JUCE takes the bottom left corner before the bottom right one, the reverse of the
    // constructor's order.
    outline.addRoundedRectangle (0.0f, 0.0f, w, h, corner, corner, m_roundTopLeft, m_roundTopRight,
                                 m_roundBottomLeft, m_roundBottomRight);
    g.setColour (getAttribute (FilterTransferFunctionDisplayKeys::BACK, juce::Colour()));
    g.fillPath (outline);

    juce::Path curve;
    curve.preallocateSpace (3 * (getWidth() + 6));
    // The path starts and ends two pixels outside the display, so the clip hides the stroke's
    // vertical sides and only the response line shows.
    curve.startNewSubPath (-2.0f, h + 2.0f);
    curve.lineTo (-2.0f, yAt (0.001f));
    for (int i = 0; i < getWidth(); ++i)
    {
        // Equal column steps multiply the frequency by equal factors, from 20 Hz at the left
        // towards 22 kHz at the right; the middle column stands for about 663 Hz.
        const float f = std::exp (static_cast<float> (i) / w * 7.00306510925293f + 2.995732307434082f);
        curve.lineTo (static_cast<float> (i), yAt (f / rate));
    }
    curve.lineTo (w + 2.0f, yAt (0.4988662004470825f));
    curve.lineTo (w + 2.0f, h + 2.0f);

    g.reduceClipRegion (outline);
    g.setColour (getAttribute (FilterTransferFunctionDisplayKeys::AREA, juce::Colour()));
    g.fillPath (curve);
    g.setColour (getAttribute (FilterTransferFunctionDisplayKeys::OUTLINE, juce::Colour()));
    g.strokePath (curve,
                  juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace wr
