#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The value formatters that module configurations store for their sections and use in their factory-wave
    names: plain functions from a normalised value (0 to 1) to the short text shown for it. Stateless, so
    any thread may call them. Special values are tested for exact equality before any mapping. */
namespace ValueFormatters
{
/** `digits` significant digits in fixed notation, cut to digits + 1 characters (one more for a minus
    sign), trailing "." removed; 0 prints "0.0" followed by digits - 2 zeros. */
juce::String formatWithSignificantDigits (int digits, float v);

/** v >= 1000: 3 digits of v / 1000 and "k"; 1 <= v < 1000: 3 digits; otherwise 4 digits. */
juce::String formatWithKiloSuffix (float v);

/** The frequency a normalised value stands for (see wr::FrequencyScale), in float. */
float normalisedFrequency (float x);

/** trunc (100 x) "%". */
juce::String formatPercent (float x);

/** trunc (200 x - 100) "%". */
juce::String formatSignedPercent (float x);

/** The Crush bit depth; "Max" at 1. */
juce::String formatBitDepth (float x);

/** The Crush resample rate in hertz; "44.1kHz" at 1. */
juce::String formatResampleRate (float x);

/** The normalised frequency with kilo suffix and "Hz". */
juce::String formatNormalisedFrequency (float x);

/** -6 log2 (1 / x) in decibels; "-Inf" at 0. */
juce::String formatGainDb (float x);

/** trunc (200 x) "%"; "Mono" at 0. */
juce::String formatWidth (float x);

/** The pan position: "L" at 1, "C" at 0.5, "R" at 0, else the distance from the centre and the side. */
juce::String formatPanPosition (float x);

/** 24 (2 x - 1) semitones with two decimals, "+" above 0.5, and "st". */
juce::String formatPitchSemitones (float x);

/** The shared "-Inf" text. */
const juce::String& minusInfinity();
} // namespace ValueFormatters
} // namespace wr
