/*
 * Each formatter maps its input to a physical quantity and passes it to a few shared printers that
 * round or truncate, choose a range and add the unit. Failure travels as text: a printer that
 * meets a value it cannot show returns "-", and the unit helpers recognise that text and leave it
 * bare. A mapping that carries NaN and infinity through to the printer needs no test of its own;
 * one that could hide them behind min, max, exp or a reciprocal tests its input first. Exact
 * equality picks out special positions, so a value just beside one gets the ordinary text.
 */
#include "plugin/registry/ValueFormatters.h"
#include "resources/constants/FrequencyScale.h"
#include "state/schema/lfo/LfoEnums.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace wr
{
namespace ValueFormatters
{
    namespace
    {
        bool isUnprintable (const juce::String& text)
        {
            return text == unprintable();
        }

        /** Fixed notation with `decimals` decimals, correctly rounded (the C library's printf). */
        juce::String fixed (double value, int decimals)
        {
            // Large enough for the longest finite double, 309 digits before the point, plus the
            // decimals asked for here; snprintf would cut longer text rather than write past the
            // end.
            char buffer[400];
            std::snprintf (buffer, sizeof (buffer), "%.*f", decimals, value);
            return juce::String (buffer);
        }

        /** The number text followed by the unit; an unprintable number stays the plain "-". */
        juce::String withUnit (const juce::String& number, const char* unit)
        {
            return isUnprintable (number) ? number : number + unit;
        }

        /** The value converted toward zero, in decimal; values an int cannot hold print "-". */
        juce::String truncated (double value, const char* unit = "")
        {
            // This is 2^31, one above the largest int. The lower bound lies one further out
            // because conversion drops the fraction: -2147483648.5 still becomes -2147483648,
            // which fits. The finite test and both bounds must come before the cast, which is
            // undefined for values outside int.
            constexpr double limit = 2147483648.0;
            if (!std::isfinite (value) || value >= limit || value <= -limit - 1.0)
                return unprintable();
            return juce::String (static_cast<int> (value)) + unit;
        }

        // Fractions are dropped, not rounded: 57.9 prints "57%" and -0.8 prints "0%" without a
        // minus sign.
        juce::String truncatedPercent (double scaled)
        {
            return truncated (scaled, "%");
        }

        /** For mappings that would turn an infinite or NaN input into a printable number (through min, max,
            exp or a reciprocal): such inputs print "-" before the mapping. */
        bool unprintableInput (float x)
        {
            return !std::isfinite (x);
        }

        juce::String d2 (float v)
        {
            return formatWithSignificantDigits (2, v);
        }
        juce::String d3 (float v)
        {
            return formatWithSignificantDigits (3, v);
        }
        juce::String d4 (float v)
        {
            return formatWithSignificantDigits (4, v);
        }

        juce::String decibels (float v)
        {
            return withUnit (d3 (v), "dB");
        }

        // The kilo suffix and the unit join up: 1500 gives "1.50k" and then "1.50kHz".
        juce::String hertz (float f)
        {
            return withUnit (formatWithKiloSuffix (f), "Hz");
        }

        /** The number of a side-dependent text followed by " R" or " L"; "off" in the middle. */
        juce::String sided (float x, const juce::String& number)
        {
            if (isUnprintable (number))
                return number;
            // Anything not above 0.5 counts as left, so callers test for the exact middle first.
            return number + (x > 0.5f ? " R" : " L");
        }
    } // namespace

    const juce::String& unprintable()
    {
        static const juce::String text ("-");
        return text;
    }

    const juce::String& minusInfinity()
    {
        static const juce::String text ("-Inf");
        return text;
    }

    juce::String formatWithSignificantDigits (int digits, float v)
    {
        if (!std::isfinite (v))
            return unprintable();
        // Zero has no logarithm, so it must leave before the next step. Three digits give "0.00";
        // negative zero takes this path too and shows no minus sign.
        if (v == 0.0f)
            return "0.0" + juce::String::repeatedString ("0", juce::jmax (0, digits - 2));

        // p is the number of decimals that leaves the wanted digits. For 12.345 and three digits,
        // log10 is about 1.09, rounded up to 2, so p is 1: the value is scaled to 123.45, rounded
        // to 123 and printed as "12.3". From four digits before the point on, p is negative and
        // rounding falls on tens or higher, so 1234 becomes 1230.
        const auto p = digits - static_cast<int> (std::ceil (std::log10 (std::abs (v))));
        const double s = std::pow (10.0, static_cast<double> (p));
        const double r = std::round (static_cast<double> (v) * s);
        auto text = fixed (r / s, juce::jmax (p, 0));

        // The limit counts the decimal point, and for negative values the sign. A leading zero and
        // zeros after the point use up places as well, and the cut does not round again: 0.0123 at
        // three digits ends as "0.01".
        const int keep = digits + (v < 0.0f ? 2 : 1);
        if (text.length() > keep)
            text = text.substring (0, keep);
        // The cut can end right on the point: 99.96 at three digits rounds to "100.0", is cut to
        // "100." and ends as "100".
        while (text.endsWithChar ('.'))
            text = text.dropLastCharacters (1);
        return text;
    }

    // The range is chosen before rounding, so 999.9 stays in the middle branch and prints "1000".
    // NaN fails both comparisons and infinity passes the first; either way the digit printer
    // returns "-", which takes no suffix.
    juce::String formatWithKiloSuffix (float v)
    {
        if (v >= 1000.0f)
            return withUnit (d3 (v / 1000.0f), "k");
        if (v >= 1.0f)
            return d3 (v);
        return d4 (v);
    }

    // Both signs are handled because formatTimeOffset passes negative times. Zero prints "0.00ms"
    // here, unlike in formatSeconds.
    juce::String formatTime (float seconds)
    {
        if (seconds >= 1.0f || seconds <= -1.0f)
            return withUnit (d3 (seconds), "s");
        return withUnit (d3 (1000.0f * seconds), "ms");
    }

    juce::String formatSeconds (float seconds)
    {
        if (seconds == 0.0f)
            return "0.0ms";
        if (seconds >= 1.0f)
            return withUnit (d3 (seconds), "s");
        // The fourth digit keeps very short times readable: 0.00005678 s is 0.05678 ms and prints
        // "0.056ms", where three digits would leave "0.05ms".
        const auto digits = static_cast<double> (seconds) < 0.0001 ? 4 : 3;
        return withUnit (formatWithSignificantDigits (digits, 1000.0f * seconds), "ms");
    }

    float normalisedFrequency (float x)
    {
        return wr::FrequencyScale::toHzFromFloatPower (x);
    }

    //==============================================================================
    juce::String formatPercent (float x)
    {
        return truncatedPercent (100.0f * x);
    }
    juce::String formatPercentOrOff (float x)
    {
        return x == 0.0f ? juce::String ("Off") : formatPercent (x);
    }
    juce::String formatPercent200 (float x)
    {
        return truncatedPercent (200.0f * x);
    }
    juce::String formatPercent400 (float x)
    {
        return truncatedPercent (400.0f * x);
    }
    juce::String formatPercent800 (float x)
    {
        return truncatedPercent (800.0f * x);
    }
    juce::String formatInversePercent (float x)
    {
        return truncatedPercent ((1.0f - x) * 100.0f);
    }
    juce::String formatInversePercent200 (float x)
    {
        return truncatedPercent ((1.0f - x) * 200.0f);
    }
    juce::String formatInversePercent400 (float x)
    {
        return truncatedPercent ((1.0f - x) * 400.0f);
    }
    juce::String formatInversePercent800 (float x)
    {
        return truncatedPercent ((1.0f - x) * 800.0f);
    }
    juce::String formatSignedPercent (float x)
    {
        return truncatedPercent (200.0f * x - 100.0f);
    }
    juce::String formatSignedPercent200 (float x)
    {
        return truncatedPercent (400.0f * x - 200.0f);
    }
    juce::String formatSignedPercent400 (float x)
    {
        return truncatedPercent (800.0f * x - 400.0f);
    }
    juce::String formatSignedPercent800 (float x)
    {
        return truncatedPercent (1600.0f * x - 800.0f);
    }
    juce::String formatSignedInteger (float x)
    {
        return truncated (200.0f * x - 100.0f);
    }
    juce::String formatThreeDigits (float x)
    {
        return d3 (x);
    }

    juce::String formatSignedPercentFine (float x)
    {
        // The printer would give "0.0%" for the centre. Beside it the small steps stay visible:
        // 0.496 prints "-0.8%", where formatSignedPercent shows "0%".
        if (x == 0.5f)
            return "0%";
        return withUnit (d2 (200.0f * x - 100.0f), "%");
    }

    juce::String formatBipolar (float x)
    {
        if (x == 0.5f)
            return "0.00";
        return d3 (2.0f * x - 1.0f);
    }

    juce::String formatSizePercent (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        if (x == 0.5f)
            return "100%";
        // Exponential around the centre: 0 gives 50%, 0.5 gives 100% and 1 gives 200%. Minus
        // infinity would come out as "0%", hence the input test.
        return truncatedPercent (100.0f * std::exp2 (2.0f * x - 1.0f));
    }

    juce::String formatDryWet (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        // One side stays at 100 while the other fades: 0.25 gives "100:50", 0.75 gives "50:100"
        // and the middle "100:100". Without the input test an infinite value would print one real
        // number beside a "-".
        const auto dry = x <= 0.5f ? juce::String (100) : truncated (100.0f * (2.0f - 2.0f * x));
        const auto wet = x >= 0.5f ? juce::String (100) : truncated (200.0f * x);
        return dry + ":" + wet;
    }

    juce::String formatWidth (float x)
    {
        if (x == 0.0f)
            return "Mono";
        return truncatedPercent (200.0f * x);
    }

    //==============================================================================
    juce::String formatBitDepthValue (float x)
    {
        const float x32 = std::pow (x, 32.0f);
        // The two weights add up to 1, so the argument runs from 2 to 65536 and the result from 1
        // to 16 bits. The 32nd power matters only near the top; at 0.5 the linear term alone
        // brings the argument to about 16, which is 4 bits.
        const float bits = std::log2 (2.0f + 65534.0f * (0.99957275390625f * x32 + 0.00042724609375f * x));
        return d3 (bits);
    }

    juce::String formatBitDepth (float x)
    {
        if (x == 1.0f)
            return "Max";
        return formatBitDepthValue (x);
    }

    juce::String formatResampleRate (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        if (x == 1.0f)
            return "44.1kHz";
        // Runs from about 8.8 Hz at 0 to about 44.1 kHz at 1. The lower bound keeps the rate
        // positive for inputs below 0, where the subtraction could go under zero.
        const float rate =
            std::max (1e-12f, std::exp (5.2406768798828125f * x + 5.458648681640625f) - 225.9600067138672f);
        return hertz (rate);
    }

    //==============================================================================
    juce::String formatNormalisedFrequency (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        return hertz (normalisedFrequency (x));
    }

    juce::String formatFrequencyOffAtTop (float x)
    {
        return x == 1.0f ? juce::String ("Off") : formatNormalisedFrequency (x);
    }

    juce::String formatFrequencyOffAtBottom (float x)
    {
        return x == 0.0f ? juce::String ("Off") : formatNormalisedFrequency (x);
    }

    juce::String formatFrequencyBlankAtTop (float x)
    {
        return x == 1.0f ? juce::String() : formatNormalisedFrequency (x);
    }

    juce::String formatFrequencyBlankAtBottom (float x)
    {
        return x == 0.0f ? juce::String() : formatNormalisedFrequency (x);
    }

    //==============================================================================
    juce::String formatHoldTime (float x)
    {
        return formatSeconds (0.5f * x * x);
    }
    juce::String formatAttackTime (float x)
    {
        // The small constant keeps the time above zero: about 0.01 ms at 0, rising with the cube
        // to 200 ms at 1.
        return formatSeconds (0.19999000430107117f * x * x * x + 0.00001f);
    }
    juce::String formatMeterAttackTime (float x)
    {
        return formatAttackTime (x);
    }
    juce::String formatShortDelayTime (float x)
    {
        return formatTime (0.1f * x * x);
    }
    juce::String formatDecayTime (float x)
    {
        return formatTime (1.7999999523162842f * x + 0.2f);
    }
    juce::String formatTimeOffset (float x)
    {
        // Symmetric around 0.5, where the two terms cancel to zero.
        return formatTime (0.008f * x - 0.004f);
    }

    juce::String formatReleaseTime (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        // The exponential is shifted down by 0.1 s, which gives about 0.01 s at 0 and 10 s at 1.
        // Minus infinity would otherwise print as -100 ms.
        return formatSeconds (std::exp (4.519810676574707f * x - 2.207274913787842f) - 0.1f);
    }

    juce::String formatMeterReleaseTime (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        // The same shape as formatReleaseTime over a shorter span, from about 0.05 s to 2 s.
        return formatSeconds (std::exp (2.639057159423828f * x - 1.8971199989318848f) - 0.1f);
    }

    juce::String formatHaasTime (float x)
    {
        // The sum is in milliseconds. The second term lifts the curve only below 0.5: at 0.25 it
        // adds 0.25 to the cubic 0.625, at 0.5 it is gone and 5 ms remain, and 1 gives 40 ms. NaN
        // gets lost in the max, but the cubic term still carries it to the printer.
        return formatTime ((40.0f * x * x * x + std::max (0.0f, (1.0f - 2.0f * x) * 2.0f * x)) / 1000.0f);
    }

    juce::String formatPreDelay (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        // The lower half is a free time, quadratic up to 150 ms at 0.5. The upper half is split
        // into four note lengths, each 0.125 wide with its upper bound included; above 1 the text
        // is empty.
        if (x <= 0.5f)
        {
            const float twice = 2.0f * x;
            return formatTime (0.15f * twice * twice);
        }
        if (x <= 0.625f)
            return "1/16";
        if (x <= 0.75f)
            return "1/8";
        if (x <= 0.875f)
            return "1/8 D";
        if (x <= 1.0f)
            return "1/4";
        return {};
    }

    //==============================================================================
    juce::String formatRatio (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        // The denominator works out as x but never less than about 0.01, so the ratio is 1 / x up
        // to about 100: 0.25 gives "4.00 : 1". A smaller x means a higher ratio, the reverse of
        // formatCompressorRatio.
        return withUnit (d3 (1.0f / (1.0f - std::min (0.99f, 1.0f - x))), " : 1");
    }

    juce::String formatCompressorRatio (float x)
    {
        if (!std::isfinite (x))
            return formatWithSignificantDigits (3, x);
        // The factor 0.99 keeps the denominator above zero, so the ratio runs from 1 at 0 to about
        // 100 at 1. Clamping would make an infinite input printable, so the finite test comes
        // first.
        const float ratio = 1.0f / (1.0f - 0.99f * juce::jlimit (0.0f, 1.0f, x));
        return formatWithSignificantDigits (3, ratio) + " : 1";
    }

    juce::String formatThreshold (float x)
    {
        return decibels (60.0f * x - 60.0f);
    }
    juce::String formatGain12Db (float x)
    {
        return decibels (12.0f * (2.0f * x - 1.0f));
    }
    juce::String formatGain24Db (float x)
    {
        return decibels (24.0f * (2.0f * x - 1.0f));
    }
    juce::String formatOscilloscopeGain (float x)
    {
        return decibels (48.0f * x - 12.0f);
    }

    juce::String formatAmplitudeDb (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        if (x == 0.0f)
            return "-Inf dB";
        // Each doubling counts as 6 dB, and the sign of x is ignored. The lower bound ends the
        // scale near -239 dB, and std::max would return it for NaN too, which is why the input is
        // tested first.
        return decibels (6.0f * std::log2 (std::max (1e-12f, std::abs (x))));
    }

    juce::String formatGainDb (float x)
    {
        if (x == 0.0f)
            return minusInfinity();
        // For positive x this equals 6 log2 (x), so 0.5 gives -6 dB. Negative and infinite inputs
        // end as NaN or infinity, so the printer shows "-" without a test here.
        return decibels (-6.0f * std::log2 (1.0f / x));
    }

    juce::String formatDriveInputGain (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        const float d = 2.0f * (x - 0.5f);
        // Two slopes meet at 0 dB in the middle: only the min term acts below it and only the max
        // term above, so 0.75 gives 18 dB. NaN would leave both terms at 0 and read as 0 dB
        // without the input test.
        return withUnit (d2 (12.0f * std::min (0.0f, d) + 36.0f * std::max (0.0f, d)), "dB");
    }

    juce::String formatDriveOutputGain (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        const float d = 2.0f * (x - 0.5f);
        // The slopes of formatDriveInputGain swapped, so 0.75 gives 6 dB here and 0.25 gives -18
        // dB.
        return withUnit (d2 (36.0f * std::min (0.0f, d) + 12.0f * std::max (0.0f, d)), "dB");
    }

    //==============================================================================
    juce::String formatMultiplier (float x)
    {
        const auto number = d3 (2.0f * x);
        return isUnprintable (number) ? number : "x" + number;
    }

    juce::String formatSideMultiplier (float x)
    {
        if (x == 0.5f)
            return "off";
        const auto number = d3 (2.0f * std::abs (2.0f * x - 1.0f));
        // The number is checked before "x" goes in front, as sided recognises only a bare "-".
        // 0.75 gives "x1.00 R" and 0.25 "x1.00 L".
        return sided (x, isUnprintable (number) ? number : "x" + number);
    }

    juce::String formatSidePercent (float x)
    {
        if (x == 0.5f)
            return "off";
        return sided (x, withUnit (d4 (100.0f * std::abs (2.0f * x - 1.0f)), "%"));
    }

    juce::String formatPanShare (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        // Full up to the middle, then falling to 0 at 1, while formatHaasShare rises to full at
        // the middle and stays there: 0.75 reads 50% here and 100% there.
        return truncatedPercent (100.0f * std::min (1.0f, 2.0f - 2.0f * x));
    }

    juce::String formatHaasShare (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        return truncatedPercent (100.0f * std::min (1.0f, 2.0f * x));
    }

    juce::String formatPanPosition (float x)
    {
        // The control runs against the reading: x = 0.25 gives p = 0.75 and "50R".
        const float p = 1.0f - x;
        if (p == 0.0f)
            return "L";
        if (p == 0.5f)
            return "C";
        if (p == 1.0f)
            return "R";
        if (!std::isfinite (p))
            return unprintable();

        float v = 200.0f * p - 100.0f;
        juce::String side ("R");
        if (p < 0.5f)
        {
            side = "L";
            v = -v;
        }
        // Distances below 10 get two digits, larger ones are truncated to whole numbers. The raw
        // pointer belongs to `side`, which lives until the call is done.
        return withUnit (v < 10.0f ? d2 (v) : truncated (v), side.toRawUTF8());
    }

    juce::String formatPitchSemitones (float x)
    {
        const float s = 24.0f * (2.0f * x - 1.0f);
        if (!std::isfinite (s))
            return unprintable();
        // Fixed notation with exactly two decimals, a minus sign whenever s is negative.
        auto digits = fixed (std::abs (static_cast<double> (s)), 2);
        juce::String sign = s > 0.5f ? "+" : (s < 0.0f ? "-" : "");
        return sign + digits + "st";
    }

    juce::String formatOctaves (float x)
    {
        // Rounds to one of seven whole steps between -3 and 3: 0.6 maps to 0.6 octaves and becomes
        // 1.
        const float octaves = std::round ((2.0f * x - 1.0f) * 3.0f);
        const auto number = truncated (octaves);
        // NaN and infinity leave here, before the text is read back as an integer.
        if (isUnprintable (number))
            return number;
        const int n = number.getIntValue();
        if (n <= -2)
            return "-" + juce::String (-n) + " Octaves";
        if (n == -1)
            return "-1 Octave";
        if (n == 1)
            return "+1 Octave";
        return "+" + number + " Octaves";
    }

    //==============================================================================
    juce::String formatLfoRate (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        // Eighteen doublings up from 0.02 Hz: 0.5 gives 10.24 Hz, printed "10.2Hz", and 1 about
        // 5.24 kHz.
        return hertz (std::exp2 (18.0f * x) * 0.02f);
    }

    juce::String formatLfoPeriod (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        return formatTime (1.0f / (std::exp2 (18.0f * (1.0f - x)) * 0.02f));
    }

    juce::String formatLfoSpeed (float speed, int timingMode, int triggerMode)
    {
        if (timingMode != static_cast<int> (LfoTimingMode::Hz))
            return {};
        // formatLfoPeriod subtracts its argument from 1 again, so for speeds from 0 to 1 this is
        // the period of the very rate formatLfoRate would show: speed 0.5 is 10.24 Hz, or
        // "97.7ms".
        if (triggerMode == static_cast<int> (LfoTriggerMode::OneShot))
            return formatLfoPeriod (juce::jlimit (0.0f, 1.0f, 1.0f - speed));
        return formatLfoRate (speed);
    }

    //==============================================================================
    const MeterFormatterTable& inverseMeterFormatters()
    {
        static const MeterFormatterTable table{{{1, formatInversePercent},
                                                {2, formatInversePercent200},
                                                {4, formatInversePercent400},
                                                {8, formatInversePercent800}}};
        return table;
    }

    const MeterFormatterTable& signedMeterFormatters()
    {
        // Only range 1 uses the formatter with two significant digits; the wider ranges truncate
        // to whole percents.
        static const MeterFormatterTable table{{{1, formatSignedPercentFine},
                                                {2, formatSignedPercent200},
                                                {4, formatSignedPercent400},
                                                {8, formatSignedPercent800}}};
        return table;
    }

    const MeterFormatterTable& plainMeterFormatters()
    {
        static const MeterFormatterTable table{
            {{1, formatPercent}, {2, formatPercent200}, {4, formatPercent400}, {8, formatPercent800}}};
        return table;
    }

    // The declaration reads as a function of table and range that returns a pointer to a function
    // from float to juce::String.
    juce::String (*meterFormatterFor (const MeterFormatterTable& table, int range)) (float)
    {
        for (const auto& entry : table)
            if (entry.range == range)
                return entry.format;
        return table.front().format;
    }

    //==============================================================================
    // Drive.
    juce::String formatAccentFactor (float x)
    {
        if (unprintableInput (x))
            return unprintable();
        // Slope 1 up to the middle and slope 2 above it: 0 gives "0.50x", 0.5 "1.00x" and 1
        // "2.00x". The input test is needed because `fixed` has none and NaN would come out of min
        // and max as "1.00x".
        return fixed (std::min (0.5f, x) + std::max (0.5f, 2.0f * x - 0.5f), 2) + "x";
    }

    //==============================================================================
    // The module panels' own readings.

    juce::String formatStereoOffset (float x)
    {
        // Quadratic around the centre: fine steps near no offset, the full 60 at the ends.
        const float y = 2.0f * x - 1.0f;
        // Multiplying by the absolute value squares y but keeps its sign: 0.75 gives 15 and 0.25
        // gives -15.
        return d3 (60.0f * y * std::abs (y));
    }

    juce::String formatNoiseTrim (float x)
    {
        return decibels (60.0f * x - 48.0f);
    }
} // namespace ValueFormatters
} // namespace wr
