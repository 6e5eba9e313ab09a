#include "plugin/registry/ValueFormatters.h"

#include <gtest/gtest.h>

namespace wr
{
using namespace ValueFormatters;

TEST (ValueFormatters, SignificantDigits)
{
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

TEST (ValueFormatters, UnitsAndSpecialValues)
{
    const struct
    {
        juce::String (*format) (float);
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
    for (const auto& row : rows)
        EXPECT_EQ (row.format (row.value), row.text) << row.value;

    // One shared text: the label, the formatter's result and the flat waves' names.
    EXPECT_EQ (formatGainDb (0.0f).getCharPointer().getAddress(),
               minusInfinity().getCharPointer().getAddress());
}
} // namespace wr
