#include "plugin/registry/ValueFormatters.h"
#include "resources/constants/FrequencyScale.h"

#include <cmath>
#include <cstdio>

namespace wr
{
namespace ValueFormatters
{
namespace
{
    juce::String fixed (double value, int decimals)
    {
        char buffer[64];
        std::snprintf (buffer, sizeof (buffer), "%.*f", decimals, value);
        return juce::String (buffer);
    }

    juce::String truncatedPercent (float scaled)
    {
        return juce::String (static_cast<int> (scaled)) + "%";
    }
} // namespace

juce::String formatWithSignificantDigits (int digits, float v)
{
    if (v == 0.0f)
        return "0.0" + juce::String::repeatedString ("0", juce::jmax (0, digits - 2));

    const auto p = digits - static_cast<int> (std::ceil (std::log10 (std::abs (v))));
    const double s = std::pow (10.0, static_cast<double> (p));
    const double r = std::round (static_cast<double> (v) * s);
    auto text = fixed (r / s, juce::jmax (p, 0));

    const int keep = digits + (v < 0.0f ? 2 : 1);
    if (text.length() > keep)
        text = text.substring (0, keep);
    while (text.endsWithChar ('.'))
        text = text.dropLastCharacters (1);
    return text;
}

juce::String formatWithKiloSuffix (float v)
{
    if (v >= 1000.0f)
        return formatWithSignificantDigits (3, v / 1000.0f) + "k";
    if (v >= 1.0f)
        return formatWithSignificantDigits (3, v);
    return formatWithSignificantDigits (4, v);
}

float normalisedFrequency (float x)
{
    return wr::FrequencyScale::toHzFromFloatPower (x);
}

juce::String formatPercent (float x)
{
    return truncatedPercent (100.0f * x);
}

juce::String formatSignedPercent (float x)
{
    return truncatedPercent (200.0f * x - 100.0f);
}

juce::String formatBitDepth (float x)
{
    if (x == 1.0f)
        return "Max";
    const float x32 = std::pow (x, 32.0f);
    const float bits = std::log2 (2.0f + 65534.0f * (0.99957275390625f * x32 + 0.00042724609375f * x));
    return formatWithSignificantDigits (3, bits);
}

juce::String formatResampleRate (float x)
{
    if (x == 1.0f)
        return "44.1kHz";
    const float rate =
        std::max (1e-12f, std::exp (5.2406768798828125f * x + 5.458648681640625f) - 225.9600067138672f);
    return formatWithKiloSuffix (rate) + "Hz";
}

juce::String formatNormalisedFrequency (float x)
{
    return formatWithKiloSuffix (normalisedFrequency (x)) + "Hz";
}

const juce::String& minusInfinity()
{
    static const juce::String text ("-Inf");
    return text;
}

juce::String formatGainDb (float x)
{
    if (x == 0.0f)
        return minusInfinity();
    return formatWithSignificantDigits (3, -6.0f * std::log2 (1.0f / x)) + "dB";
}

juce::String formatWidth (float x)
{
    if (x == 0.0f)
        return "Mono";
    return truncatedPercent (200.0f * x);
}

juce::String formatPanPosition (float x)
{
    const float p = 1.0f - x;
    if (p == 0.0f)
        return "L";
    if (p == 0.5f)
        return "C";
    if (p == 1.0f)
        return "R";

    float v = 200.0f * p - 100.0f;
    juce::String side ("R");
    if (p < 0.5f)
    {
        side = "L";
        v = -v;
    }
    const auto number = v < 10.0f ? formatWithSignificantDigits (2, v) : juce::String (static_cast<int> (v));
    return number + side;
}

juce::String formatPitchSemitones (float x)
{
    const float s = 24.0f * (2.0f * x - 1.0f);
    // Fixed notation with exactly two decimals, a minus sign whenever s is negative.
    auto digits = fixed (std::abs (static_cast<double> (s)), 2);
    juce::String sign = s > 0.5f ? "+" : (s < 0.0f ? "-" : "");
    return sign + digits + "st";
}
} // namespace ValueFormatters
} // namespace wr
