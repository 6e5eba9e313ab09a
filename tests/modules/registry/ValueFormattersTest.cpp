/*
 * Compares the text of each value formatter, character by character, with tables of expected
 * strings. Most rows pair a formatter with an input and its text, and a loop calls the formatter
 * through a pointer. The remaining tests feed in values that have no printable form and check
 * which formatter a meter table yields for a given range. Some of these texts also serve as names
 * of factory waves, so a change in rounding or units reaches beyond the display.
 */
#include "plugin/registry/ValueFormatters.h"

#include <gtest/gtest.h>

#include <limits>

namespace wr
{
using namespace ValueFormatters;

TEST (ValueFormatters, SignificantDigits)
{
    // The leading zero counts as a digit, so 0.5 with three digits is "0.50" and 0.012345 is
    // "0.01". Rounding can add a place before the point: 9.996 becomes "10.0", not "10.00". Large
    // values are rounded to the digits asked for and filled with zeros, as in 1234.5 to "1230".
    const struct
    {
        int digits;
        float value;
        const char* text;
    } rows[]{
        {3, 1.0f, "1.00"},      {3, 0.5f, "0.50"},   {3, 3.14159f, "3.14"}, {3, 9.996f, "10.0"},
        {3, 10.0f, "10.0"},     {3, 100.0f, "100"},  {3, 123.456f, "123"},  {3, 1234.5f, "1230"},
        {3, 0.012345f, "0.01"}, {3, -1.5f, "-1.50"}, {3, -0.25f, "-0.25"},  {3, 0.0f, "0.00"},
        {2, 2.0f, "2.0"},       {2, 50.0f, "50"},    {2, 0.0f, "0.0"},      {4, 0.02f, "0.020"},
    };
    for (const auto& row : rows)
        EXPECT_EQ (formatWithSignificantDigits (row.digits, row.value), row.text) << row.value;
}

// Covers the points where a text changes its form: ends of the range, the middle, and the limits
// between units.
TEST (ValueFormatters, UnitsAndSpecialValues)
{
    // The unit is chosen before rounding: 999.9 is below 1000, so it prints as "1000" without the
    // suffix, while 1000 gives "1.00k". Percentages are cut off instead of rounded: 0.999 gives
    // "99%", and a width of 0.2549 gives 50.98, shown as "50%".
    const struct
    {
        // A plain function pointer, so a formatter fits the table only if it takes a single float
        // and returns a String.
        juce::String (*format) (float);
        // Mostly a normalised position, not the value shown. For the pan position, 0.515625 lies
        // 0.015625 above the middle; times 200 that is 3.125, printed with two digits as "3.1L".
        // Below the middle the side is R.
        float value;
        const char* text;
    } rows[]{
        {formatWithKiloSuffix, 999.9f, "1000"},
        {formatWithKiloSuffix, 1000.0f, "1.00k"},
        {formatWithKiloSuffix, 44100.0f, "44.1k"},
        {formatWithKiloSuffix, 0.02f, "0.020"},
        {formatNormalisedFrequency, 0.0f, "20.6Hz"},
        {formatNormalisedFrequency, 0.5f, "659Hz"},
        {formatNormalisedFrequency, 1.0f, "21.1kHz"},
        {formatBitDepth, 0.0f, "1.00"},
        {formatBitDepth, 0.5f, "4.00"},
        {formatBitDepth, 1.0f, "Max"},
        {formatResampleRate, 0.0f, "8.82Hz"},
        {formatResampleRate, 1.0f, "44.1kHz"},
        {formatPercent, 0.999f, "99%"},
        {formatPercent, 1.0f, "100%"},
        {formatSignedPercent, 0.0f, "-100%"},
        {formatGainDb, 0.0f, "-Inf"},
        {formatGainDb, 0.5f, "-6.00dB"},
        {formatWidth, 0.0f, "Mono"},
        {formatWidth, 0.5f, "100%"},
        {formatWidth, 0.2549f, "50%"},
        {formatPanPosition, 0.0f, "R"},
        {formatPanPosition, 0.25f, "50R"},
        {formatPanPosition, 0.49f, "2.0R"},
        {formatPanPosition, 0.5f, "C"},
        {formatPanPosition, 0.75f, "50L"},
        {formatPanPosition, 0.515625f, "3.1L"},
        {formatPanPosition, 1.0f, "L"},
        {formatPitchSemitones, 0.5f, "0.00st"},
        {formatPitchSemitones, 1.0f, "+24.00st"},
        {formatPitchSemitones, 0.0f, "-24.00st"},
        {formatPitchSemitones, 0.5f + 0.4f / 48.0f, "0.40st"},
    };
    // The input is printed on failure, but not the formatter; several rows share an input, so the
    // expected text tells them apart.
    for (const auto& row : rows)
        EXPECT_EQ (row.format (row.value), row.text) << row.value;

    // One shared text: the label, the formatter's result and the flat waves' names.
    EXPECT_EQ (formatGainDb (0.0f).getCharPointer().getAddress(),
               minusInfinity().getCharPointer().getAddress());
}
// Mainly pins the mapping from input to printed value, with the ends and the middle of a range
// where those are telling.
TEST (ValueFormatters, TimesAndTheRestOfTheTable)
{
    // Seconds turn into milliseconds below 1 in magnitude, and this too is decided before
    // rounding: 0.9999 shows "1000ms" and -0.5 shows "-500ms". The pre-delay changes from times to
    // note lengths above the middle, from "150ms" at 0.5 to "1/16" at 0.6, and is blank at 1.5.
    const struct
    {
        juce::String (*format) (float);
        // The octave text maps the input to (value - 0.5) * 6, so 2/3 gives +1 and 1/3 gives -1;
        // only these two use the singular, and zero reads "+0 Octaves". The LFO period is the
        // reciprocal of the rate: the slowest rate, 0.020 Hz, lasts 1 / 0.02 = 50 seconds and sits
        // at the opposite end of the range.
        float value;
        // Mind the sides: formatSideMultiplier and formatSidePercent put L below the middle and R
        // above it, the reverse of formatPanPosition. In the dry/wet text the first number stays
        // at 100 up to the middle while the second rises, and only then falls: 0.25 gives
        // "100:50", 0.75 gives "50:100".
        const char* text;
    } rows[]{
        {formatTime, 1.0f, "1.00s"},
        {formatTime, 0.9999f, "1000ms"},
        {formatTime, -0.5f, "-500ms"},
        {formatTime, 0.2f, "200ms"},
        {formatTime, 0.0f, "0.00ms"},
        {formatSeconds, 0.0f, "0.0ms"},
        {formatSeconds, 0.00001f, "0.010ms"},
        {formatSeconds, 2.0f, "2.00s"},
        {formatHoldTime, 1.0f, "500ms"},
        {formatAttackTime, 0.0f, "0.010ms"},
        {formatMeterAttackTime, 0.0f, "0.010ms"},
        {formatShortDelayTime, 1.0f, "100ms"},
        {formatHaasTime, 0.5f, "5.00ms"},
        {formatDecayTime, 1.0f, "2.00s"},
        {formatTimeOffset, 0.5f, "0.00ms"},
        {formatTimeOffset, 1.0f, "4.00ms"},
        {formatPreDelay, 0.5f, "150ms"},
        {formatPreDelay, 0.6f, "1/16"},
        {formatPreDelay, 0.7f, "1/8"},
        {formatPreDelay, 0.8f, "1/8 D"},
        {formatPreDelay, 0.9f, "1/4"},
        {formatPreDelay, 1.5f, ""},
        {formatOctaves, 0.5f, "+0 Octaves"},
        {formatOctaves, 0.0f, "-3 Octaves"},
        {formatOctaves, 1.0f, "+3 Octaves"},
        {formatOctaves, 2.0f / 3.0f, "+1 Octave"},
        {formatOctaves, 1.0f / 3.0f, "-1 Octave"},
        {formatOctaves, 5.0f / 6.0f, "+2 Octaves"},
        {formatDryWet, 0.0f, "100:0"},
        {formatDryWet, 0.25f, "100:50"},
        {formatDryWet, 0.5f, "100:100"},
        {formatDryWet, 0.75f, "50:100"},
        {formatDryWet, 1.0f, "0:100"},
        {formatAmplitudeDb, 0.0f, "-Inf dB"},
        {formatAmplitudeDb, 0.5f, "-6.00dB"},
        {formatBitDepthValue, 1.0f, "16.0"},
        {formatSizePercent, 0.5f, "100%"},
        {formatSizePercent, 1.0f, "200%"},
        {formatSizePercent, 0.0f, "50%"},
        {formatSignedPercentFine, 0.5f, "0%"},
        {formatSignedPercentFine, 1.0f, "100%"},
        {formatSignedPercent200, 0.0f, "-200%"},
        {formatSignedPercent800, 1.0f, "800%"},
        {formatInversePercent, 0.25f, "75%"},
        {formatInversePercent400, 0.25f, "300%"},
        {formatPercent200, 0.5f, "100%"},
        {formatPercent800, 0.5f, "400%"},
        {formatPercentOrOff, 0.0f, "Off"},
        {formatPercentOrOff, 0.5f, "50%"},
        {formatSignedInteger, 0.75f, "50"},
        {formatThreeDigits, 0.5f, "0.50"},
        {formatBipolar, 0.5f, "0.00"},
        {formatBipolar, 0.0f, "-1.00"},
        {formatMultiplier, 0.5f, "x1.00"},
        {formatSideMultiplier, 0.5f, "off"},
        {formatSideMultiplier, 1.0f, "x2.00 R"},
        {formatSideMultiplier, 0.0f, "x2.00 L"},
        {formatSidePercent, 0.5f, "off"},
        {formatSidePercent, 1.0f, "100.0% R"},
        {formatSidePercent, 0.25f, "50.00% L"},
        {formatPanShare, 0.25f, "100%"},
        {formatPanShare, 0.75f, "50%"},
        {formatHaasShare, 0.25f, "50%"},
        {formatRatio, 1.0f, "1.00 : 1"},
        {formatRatio, 0.5f, "2.00 : 1"},
        {formatThreshold, 1.0f, "0.00dB"},
        {formatThreshold, 0.0f, "-60.0dB"},
        {formatGain12Db, 0.0f, "-12.0dB"},
        {formatGain24Db, 1.0f, "24.0dB"},
        {formatDriveInputGain, 1.0f, "36dB"},
        {formatDriveInputGain, 0.0f, "-12dB"},
        {formatDriveOutputGain, 0.0f, "-36dB"},
        {formatDriveOutputGain, 1.0f, "12dB"},
        {formatOscilloscopeGain, 0.25f, "0.00dB"},
        {formatFrequencyOffAtTop, 1.0f, "Off"},
        {formatFrequencyOffAtTop, 0.0f, "20.6Hz"},
        {formatFrequencyOffAtBottom, 0.0f, "Off"},
        {formatFrequencyBlankAtTop, 1.0f, ""},
        {formatFrequencyBlankAtBottom, 0.0f, ""},
        {formatFrequencyBlankAtBottom, 1.0f, "21.1kHz"},
        {formatLfoRate, 0.0f, "0.020Hz"},
        {formatLfoPeriod, 1.0f, "50.0s"},
        {formatLfoPeriod, 0.0f, "0.19ms"},
    };
    for (const auto& row : rows)
        EXPECT_EQ (row.format (row.value), row.text) << row.value;
}

// The list is kept by hand, so a new formatter is covered only once it has been added here.
TEST (ValueFormatters, ValuesThatCannotBePrintedShowADash)
{
    // Not a number and the infinities never reach the logarithm of the number printer or an integer
    // conversion, whatever the mapping in front of them does with them (min, max, exp, reciprocals).
    juce::String (*const all[]) (float){
        formatWithKiloSuffix,
        formatTime,
        formatSeconds,
        formatPercent,
        formatPercentOrOff,
        formatPercent200,
        formatPercent400,
        formatPercent800,
        formatInversePercent,
        formatInversePercent200,
        formatInversePercent400,
        formatInversePercent800,
        formatSignedPercent,
        formatSignedPercentFine,
        formatSignedPercent200,
        formatSignedPercent400,
        formatSignedPercent800,
        formatSignedInteger,
        formatThreeDigits,
        formatBipolar,
        formatSizePercent,
        formatDryWet,
        formatWidth,
        formatBitDepth,
        formatBitDepthValue,
        formatResampleRate,
        formatNormalisedFrequency,
        formatFrequencyOffAtTop,
        formatFrequencyOffAtBottom,
        formatFrequencyBlankAtTop,
        formatFrequencyBlankAtBottom,
        formatHoldTime,
        formatAttackTime,
        formatReleaseTime,
        formatMeterAttackTime,
        formatMeterReleaseTime,
        formatShortDelayTime,
        formatHaasTime,
        formatDecayTime,
        formatPreDelay,
        formatTimeOffset,
        formatRatio,
        formatThreshold,
        formatAmplitudeDb,
        formatGainDb,
        formatGain12Db,
        formatGain24Db,
        formatDriveInputGain,
        formatDriveOutputGain,
        formatOscilloscopeGain,
        formatMultiplier,
        formatSideMultiplier,
        formatSidePercent,
        formatPanShare,
        formatHaasShare,
        formatPanPosition,
        formatPitchSemitones,
        formatOctaves,
        formatLfoRate,
        formatLfoPeriod,
    };
    // Both infinities are needed, since a mapping can treat them differently: a clamp at one end
    // may swallow one of them and let the other through.
    const float values[]{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    // The failure message gives the position in the list, counted from 0: formatter 1 is
    // formatTime.
    for (size_t i = 0; i < std::size (all); ++i)
        for (const auto value : values)
            EXPECT_EQ (all[i](value), "-") << "formatter " << i << " of " << value;

    // The number printer is also called directly, as the formatters above reach it only through
    // their own mappings.
    for (const auto digits : {2, 3, 4})
        EXPECT_EQ (formatWithSignificantDigits (digits, std::numeric_limits<float>::quiet_NaN()), "-");
    // Beyond the range of an int, a truncated percentage is no number either.
    EXPECT_EQ (formatPercent (1e30f), "-");
    // The negative counterpart: the input is finite, but its mapped value lies far below the
    // smallest int.
    EXPECT_EQ (formatSignedInteger (-1e30f), "-");
}

// Each table lists four formatters, for the ranges 1, 2, 4 and 8, where the range scales the
// percentage: 0.5 reads "100%" at range 2 and "400%" at range 8.
TEST (ValueFormatters, MeterTablesByRange)
{
    const struct
    {
        // Held by reference, so the rows test the very tables the functions return.
        const MeterFormatterTable& table;
        // The formatters are compared as function addresses, not by their texts, so two that print
        // alike still count as different.
        juce::String (*expected[4]) (float);
    } tables[]{
        {inverseMeterFormatters(),
         {formatInversePercent, formatInversePercent200, formatInversePercent400, formatInversePercent800}},
        {signedMeterFormatters(),
         {formatSignedPercentFine, formatSignedPercent200, formatSignedPercent400, formatSignedPercent800}},
        {plainMeterFormatters(), {formatPercent, formatPercent200, formatPercent400, formatPercent800}},
    };
    const int ranges[]{1, 2, 4, 8};
    for (const auto& t : tables)
        for (int i = 0; i < 4; ++i)
        {
            // Fixes the order inside the table as well as its content; slot 2 has to be range 4.
            EXPECT_EQ (t.table[(size_t)i].range, ranges[i]);
            EXPECT_EQ (meterFormatterFor (t.table, ranges[i]), t.expected[i]);
        }
    // A range the table does not list falls back to the plain percentage, the entry for range 1,
    // not to the nearest range.
    EXPECT_EQ (meterFormatterFor (plainMeterFormatters(), 3), formatPercent);
}
} // namespace wr
