#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace wr
{
/** The value formatters: plain functions from a normalised value (0 to 1, unless stated otherwise) to the
    short text a control, a section or a scale mark shows for it. Module configurations store them for their
    sections and use them in their factory-wave names; the panels hand them to their sliders. Stateless, so
    any thread may call them. Special values are tested for exact equality before any mapping.

    A value that is not a number or infinite, or whose mapping is, prints "-": it never reaches a logarithm
    of the number printer or a conversion to an integer. */
namespace ValueFormatters
{
    /** The text of a value that cannot be printed (not a number, infinite, or out of the integer range). */
    const juce::String& unprintable();

    /** `digits` significant digits in fixed notation, cut to digits + 1 characters (one more for a minus
        sign), trailing "." removed; 0 prints "0.0" followed by digits - 2 zeros. */
    juce::String formatWithSignificantDigits (int digits, float v);

    /** v >= 1000: 3 digits of v / 1000 and "k"; 1 <= v < 1000: 3 digits; otherwise 4 digits. */
    juce::String formatWithKiloSuffix (float v);

    /** Seconds: 3 digits and "s" from one second up (or down from minus one), else milliseconds with 3
     * digits. */
    juce::String formatTime (float seconds);

    /** Seconds: "0.0ms" at 0, 3 digits and "s" from one second up, else milliseconds (4 digits below 0.1 ms).
     */
    juce::String formatSeconds (float seconds);

    /** The frequency a normalised value stands for (see wr::FrequencyScale), in float. */
    float normalisedFrequency (float x);

    // Percentages and plain numbers.
    juce::String formatPercent (float x);           ///< trunc (100 x) "%"
    juce::String formatPercentOrOff (float x);      ///< "Off" at 0, else as formatPercent
    juce::String formatPercent200 (float x);        ///< trunc (200 x) "%"
    juce::String formatPercent400 (float x);        ///< trunc (400 x) "%"
    juce::String formatPercent800 (float x);        ///< trunc (800 x) "%"
    juce::String formatInversePercent (float x);    ///< trunc ((1 - x) 100) "%"
    juce::String formatInversePercent200 (float x); ///< trunc ((1 - x) 200) "%"
    juce::String formatInversePercent400 (float x); ///< trunc ((1 - x) 400) "%"
    juce::String formatInversePercent800 (float x); ///< trunc ((1 - x) 800) "%"
    juce::String formatSignedPercent (float x);     ///< trunc (200 x - 100) "%"
    juce::String formatSignedPercentFine (float x); ///< "0%" at 0.5, else 2 digits of 200 x - 100 and "%"
    juce::String formatSignedPercent200 (float x);  ///< trunc (400 x - 200) "%"
    juce::String formatSignedPercent400 (float x);  ///< trunc (800 x - 400) "%"
    juce::String formatSignedPercent800 (float x);  ///< trunc (1600 x - 800) "%"
    juce::String formatSignedInteger (float x);     ///< trunc (200 x - 100), no unit
    juce::String formatThreeDigits (float x);       ///< 3 digits of x
    juce::String formatBipolar (float x);           ///< "0.00" at 0.5, else 3 digits of 2 x - 1
    juce::String formatSizePercent (float x);       ///< trunc (100 * 2^(2 x - 1)) "%" (exactly 100 at 0.5)
    juce::String formatDryWet (float x);            ///< dry and wet percentages joined by ":"
    juce::String formatWidth (float x);             ///< trunc (200 x) "%"; "Mono" at 0

    // Crush.
    juce::String formatBitDepth (float x);      ///< the bit depth; "Max" at 1
    juce::String formatBitDepthValue (float x); ///< the bit depth, also at 1
    juce::String formatResampleRate (float x);  ///< the resample rate in hertz; "44.1kHz" at 1

    // Frequencies.
    juce::String formatNormalisedFrequency (float x);  ///< the normalised frequency with kilo suffix and "Hz"
    juce::String formatFrequencyOffAtTop (float x);    ///< "Off" at 1
    juce::String formatFrequencyOffAtBottom (float x); ///< "Off" at 0
    juce::String formatFrequencyBlankAtTop (float x);  ///< empty at 1
    juce::String formatFrequencyBlankAtBottom (float x); ///< empty at 0

    // Times.
    juce::String formatHoldTime (float x);         ///< 0.5 x^2 seconds
    juce::String formatAttackTime (float x);       ///< the follower's attack time
    juce::String formatReleaseTime (float x);      ///< the follower's release time
    juce::String formatMeterAttackTime (float x);  ///< the meter's attack time (as the follower's)
    juce::String formatMeterReleaseTime (float x); ///< the meter's release time
    juce::String formatShortDelayTime (float x);   ///< 0.1 x^2 seconds
    juce::String formatHaasTime (float x);         ///< the Haas delay
    juce::String formatDecayTime (float x);        ///< the reverb decay
    juce::String formatPreDelay (float x);         ///< a time up to 0.5, then "1/16", "1/8", "1/8 D", "1/4"
    juce::String formatTimeOffset (float x);       ///< -4 ms .. +4 ms

    // Levels and gains.
    juce::String formatRatio (float x);            ///< the compression ratio "r : 1"
    juce::String formatCompressorRatio (float x);  ///< the follower's ratio 1 / (1 - 0.99 x) " : 1"
    juce::String formatThreshold (float x);        ///< 60 x - 60 dB
    juce::String formatAmplitudeDb (float x);      ///< 6 log2 |x| dB; "-Inf dB" at 0
    juce::String formatGainDb (float x);           ///< -6 log2 (1 / x) dB; "-Inf" at 0
    juce::String formatGain12Db (float x);         ///< 12 (2 x - 1) dB
    juce::String formatGain24Db (float x);         ///< 24 (2 x - 1) dB
    juce::String formatDriveInputGain (float x);   ///< -12 .. +36 dB
    juce::String formatDriveOutputGain (float x);  ///< -36 .. +12 dB
    juce::String formatOscilloscopeGain (float x); ///< 48 x - 12 dB

    // Sides, multipliers and pitches.
    juce::String formatMultiplier (float x);     ///< "x" and 3 digits of 2 x
    juce::String formatSideMultiplier (float x); ///< "x" 2 |2 x - 1| and the side; "off" at 0.5
    juce::String formatSidePercent (float x);    ///< 100 |2 x - 1| "%" and the side; "off" at 0.5
    juce::String formatPanShare (float x);       ///< the pan share of the pan/Haas balance
    juce::String formatHaasShare (float x);      ///< the Haas share of the pan/Haas balance
    juce::String formatPanPosition (float x);    ///< "L" at 1, "C" at 0.5, "R" at 0, else distance and side
    juce::String formatPitchSemitones (float x); ///< 24 (2 x - 1) semitones with two decimals and "st"
    juce::String formatOctaves (float x); ///< (2 x - 1) 3 rounded octaves: "-3 Octaves" .. "+3 Octaves"

    // The LFO's free rate.
    juce::String formatLfoRate (float x);   ///< 0.02 * 2^(18 x) Hz
    juce::String formatLfoPeriod (float x); ///< the period of 0.02 * 2^(18 (1 - x)) Hz
    /** The LFO's speed as its panel reads it with the LFO's timing and trigger modes (`LfoTimingMode`,
        `LfoTriggerMode`): in hertz mode its rate, or for a one-shot trigger the period of its wave (the
        period slider's value, 1 - speed); empty in the other modes, whose panel shows no speed (a tempo's
        length, a note's pitch). */
    juce::String formatLfoSpeed (float speed, int timingMode, int triggerMode);

    /** The shared "-Inf" text. */
    const juce::String& minusInfinity();

    /** The envelope-follower meter labels its scale by a range factor (1, 2, 4 or 8) with one of three
     * tables. */
    struct MeterFormatter
    {
        int range;
        juce::String (*format) (float);
    };
    using MeterFormatterTable = std::array<MeterFormatter, 4>;

    const MeterFormatterTable& inverseMeterFormatters();
    const MeterFormatterTable& signedMeterFormatters();
    const MeterFormatterTable& plainMeterFormatters();

    /** The formatter of `table` for `range`; the first entry's when the range is not in the table. */
    juce::String (*meterFormatterFor (const MeterFormatterTable& table, int range)) (float);

    // The module panels' own readings.
    juce::String formatAccentFactor (float x); ///< min (0.5, x) + max (0.5, 2 x - 0.5), two decimals, "x"
    juce::String formatStereoOffset (float x); ///< 60 y |y| with y = 2 x - 1 (-60 .. 60), 3 digits, no unit
    juce::String formatNoiseTrim (float x);    ///< 60 x - 48 dB, 3 digits
} // namespace ValueFormatters
} // namespace wr
