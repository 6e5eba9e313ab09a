/*
 * Pins the values, text forms and addresses of the shared constants. Two accessors declared here
 * and defined in another translation unit hand back addresses from that unit, which the first test
 * compares with the addresses seen here. The other tests check ordering, text layout and numbers,
 * using bitsOf where a float must match to the last bit.
 */
#include <gtest/gtest.h>

#include "resources/constants/SharedConstants.h"
#include "resources/constants/FrequencyScale.h"

#include <cstring>

namespace wr
{
namespace OtherUnit
{
    const float* addressOfLog2e();
    const juce::String& bandName (int band);
} // namespace OtherUnit

namespace
{
    // Copies the float's bytes with memcpy, because reading them through a cast pointer would
    // break the aliasing rules.
    std::uint32_t bitsOf (float f)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &f, sizeof bits);
        return bits;
    }
} // namespace

TEST (SharedConstants, EveryUnitSeesTheSameConstants)
{
    // The addresses are compared, not the values: a separate copy per unit would hold an equal
    // value and still fail.
    EXPECT_EQ (OtherUnit::addressOfLog2e(), &SharedConstants::log2e);

    for (int band = 0; band < 3; ++band)
        EXPECT_EQ (&OtherUnit::bandName (band), &SharedConstants::bandNames[static_cast<size_t> (band)]);
}

TEST (SharedConstants, NoteAndBandNamesIndexFromTheBottom)
{
    EXPECT_EQ (SharedConstants::noteNames.front(), "C");
    EXPECT_EQ (SharedConstants::noteNames[1], "C#");
    EXPECT_EQ (SharedConstants::noteNames[9], "A");
    EXPECT_EQ (SharedConstants::noteNames.back(), "B");
    EXPECT_EQ (SharedConstants::bandNames[0], "Low");
    EXPECT_EQ (SharedConstants::bandNames[1], "Mid");
    EXPECT_EQ (SharedConstants::bandNames[2], "High");
    EXPECT_EQ (SharedConstants::defaultFavouriteWaveFileNames.front(), "Wave1.json");
    EXPECT_EQ (SharedConstants::defaultFavouriteWaveFileNames.back(), "Wave9.json");
}

TEST (SharedConstants, IdentifiersKeepTheirForm)
{
    for (auto* id : {&SharedConstants::libraryIdentifier, &SharedConstants::crashLogIdentifier})
    {
        EXPECT_EQ (id->length(), 32);
        EXPECT_TRUE (id->containsOnly ("0123456789abcdef")) << *id;
    }

    EXPECT_EQ (SharedConstants::preferencesIdentifier, "com.quorvane.warpelrack3");
    EXPECT_EQ (SharedConstants::encoderAlphabet.size(), 64u);
    // Cutting off the first 62 of 64 characters leaves the last two, whose order matters as well.
    EXPECT_EQ (SharedConstants::encoderAlphabet.substr (62), "-_");
}

TEST (SharedConstants, NumbersHaveTheirExactValues)
{
    EXPECT_EQ (bitsOf (SharedConstants::log2e), 0x3FB8AA3Bu);
    EXPECT_EQ (bitsOf (SharedConstants::silenceThreshold), 0x35800000u);
    EXPECT_EQ (bitsOf (SharedConstants::sqrt2), 0x3FB504F3u);
    EXPECT_EQ (wr::FrequencyScale::lowestHzFloat, 20.6017227f);
    // Note 16 lies 53 semitones below note 69 at 440 Hz, so the result is about 20.60 Hz.
    EXPECT_NEAR (wr::FrequencyScale::lowestHz, 440.0 * std::pow (2.0, (16.0 - 69.0) / 12.0), 1.0e-12);
    // Half of ten times ln 2 is 5 ln 2, and its exponential is 32, the same as 2 to the power 5.
    EXPECT_NEAR (std::exp (0.5 * wr::FrequencyScale::tenLn2), std::pow (2.0, 5.0), 1.0e-12);
    EXPECT_EQ (SharedConstants::defaultJustification, 36);
    EXPECT_EQ (SharedConstants::accentColour, 0xFFEC7811u);
    EXPECT_EQ (SharedConstants::wavePanelPadding1, (std::array<int, 4>{16, 12, 11, 13}));
    EXPECT_EQ (SharedConstants::modulePanelPadding2, (std::array<int, 4>{10, 0, 10, 10}));
}
} // namespace wr
