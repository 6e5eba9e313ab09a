/*
 * Checks how a module id and a band become a colour, and how the wave editor's styles use that
 * colour. The first test fixes the mapping itself, including ids and bands outside the table, in
 * both palettes. The others build on it: one follows a single band colour through the selection,
 * the control and the edited wave, and one checks the alpha of the waves drawn behind.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    // A missing key gives 0x12345678, which is no colour expected here, so it fails against a
    // literal and is never dereferenced as null.
    juce::uint32 colourOf (const AttributeList& list, const ColourKey& key)
    {
        auto* value = list.find (key);
        return value == nullptr ? 0x12345678u : value->getARGB();
    }

    constexpr auto band0 = Defs::Band::Low, band1 = Defs::Band::Mid, band2 = Defs::Band::High;
} // namespace

TEST (WarpelColours, ModulesTakeTheirBandColoursAndAnythingElseTheNoModuleColour)
{
    // Both sheets exist side by side so that each row is checked against the two schemes in one
    // pass.
    const ProductStyles standard (makePalette ("default"));
    const ProductStyles highContrast (makePalette ("highContrast"));
    struct Case
    {
        // Kept as ints and cast in the loop, so that rows can go beyond the enums, down to the
        // smallest int.
        int id, band;
        juce::uint32 standard, highContrast;
    };
    const Case cases[] = {
        {0, 0, 0xff4ea322u, 0xff4ea322u},  // Time: the scheme does not touch module colours
        {9, 1, 0xffff4040u, 0xffff4040u},  // Drive, band 1
        {14, 0, 0xffafafb2u, 0xfff3f3f7u}, // no module: the text colour of the scheme
        {14, 1, 0xffec7811u, 0xffec7811u},
        {14, 2, 0xffec7811u, 0xffec7811u},
        // Ids and bands from documents or the control factory outside the table:
        {15, 0, 0xffafafb2u, 0xfff3f3f7u},
        {-1, 2, 0xffec7811u, 0xffec7811u},
        {14, 3, 0xffec7811u, 0xffec7811u},  // band clamped to 2
        {14, -1, 0xffafafb2u, 0xfff3f3f7u}, // band clamped to 0
        {9, 3, 0xffff6666u, 0xffff6666u},   // Drive, band clamped to 2
        {std::numeric_limits<int>::min(), 1, 0xffec7811u, 0xffec7811u},
    };
    for (const auto& c : cases)
    {
        const auto id = static_cast<WarpelId> (c.id);
        const auto band = static_cast<Defs::Band> (c.band);
        EXPECT_EQ (standard.getWarpelBandColour (id, band).getARGB(), c.standard) << c.id << "/" << c.band;
        EXPECT_EQ (highContrast.getWarpelBandColour (id, band).getARGB(), c.highContrast)
            << c.id << "/" << c.band;
    }
}

TEST (WaveEditorStyles, TimeBandZeroColoursTheSelectionControlAndWave)
{
    const ProductStyles styles (makePalette ("default"));
    const auto selection = styles.waveSelectionStyle (WarpelId::Time, band0);
    // The outline and fill are the band colour 4ea322 at two alphas: 0xb2 is about 70 % and 0x1f
    // about 12 %.
    EXPECT_EQ (colourOf (selection, WaveSelectionKeys::OUTLINE), 0xb24ea322u);
    EXPECT_EQ (colourOf (selection, WaveSelectionKeys::FILL), 0x1f4ea322u);
    EXPECT_EQ (colourOf (styles.waveControlStyle (WarpelId::Time, band0), WaveControlKeys::WAVE),
               0xff4ea322u);
    const auto edited = styles.editedWaveStyle (WarpelId::Time, band0);
    EXPECT_EQ (colourOf (edited, WaveCurveKeys::WAVE), 0xff4ea322u);
    // The wave without phase is drawn in the same colour as the normal one, and the same holds for
    // the bypassed pair.
    EXPECT_EQ (colourOf (edited, WaveCurveKeys::WAVE_NO_PHASE), colourOf (edited, WaveCurveKeys::WAVE));
    EXPECT_EQ (colourOf (edited, WaveCurveKeys::WAVE_NO_PHASE_BYPASSED),
               colourOf (edited, WaveCurveKeys::WAVE_BYPASSED));
}

// The further a wave is from the edited one, the fainter it is: 0x73 is about 45 % alpha for
// another band, 0x40 about 25 % for another section and 0x26 about 15 % for another module.
TEST (WaveEditorStyles, BackgroundTiersKeepTheirAlphaInEveryShadeButThePeak)
{
    const ProductStyles styles (makePalette ("default"));
    struct Tier
    {
        AttributeList (ProductStyles::*style) (WarpelId, Defs::Band) const;
        juce::uint8 alpha;
    };
    // Three tiers, three ids and three bands give 27 lists, with None included so that the
    // no-module colours keep the alpha too.
    for (auto tier :
         {Tier{&ProductStyles::otherBandWaveStyle, 0x73}, Tier{&ProductStyles::otherSectionWaveStyle, 0x40},
          Tier{&ProductStyles::otherModuleWaveStyle, 0x26}})
        for (auto id : {WarpelId::Time, WarpelId::Drive, WarpelId::None})
            for (auto band : {band0, band1, band2})
            {
                const auto list = (styles.*tier.style) (id, band);
                EXPECT_EQ (list.size(), 9u);
                for (const auto& [key, value] : list)
                {
                    // Every entry of these lists must be a colour. The fatal check stops the test
                    // before a null pointer is read.
                    auto* colour = value.getIf<AttributeType::Colour>();
                    ASSERT_NE (colour, nullptr) << key.toString();
                    // The peak of the running light is the one exception: it stays opaque in every
                    // tier and, as checked below, white for every module.
                    const juce::uint8 expected =
                        key == WaveCurveKeys::WAVE_RUNNING_LIGHT_PEAK.getIdentifier() ? 0xff : tier.alpha;
                    EXPECT_EQ (colour->getAlpha(), expected) << key.toString();
                }
                EXPECT_EQ (colourOf (list, WaveCurveKeys::WAVE_RUNNING_LIGHT_PEAK), 0xffffffffu);
            }
}
} // namespace wr::test
