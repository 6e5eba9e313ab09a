/*
 * Checks the styles of the wave buttons, their note badges, the save and delete icons, the MIDI
 * setup button and the set options. Most expectations are taken from the sheet's own palette or
 * band colours, so they hold for whichever palette was built, and literals are used where a fixed
 * colour or alpha matters. Styles that come as a set of two hold two looks of one control, and
 * their size is asserted before they are indexed.
 */
#include "StyleListReaders.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    using B = BackgroundElement;
    const auto& labelKeys = LabelElement::COLOURS;
    const auto& svgKeys = SvgElement::COLOURS;
} // namespace

TEST (WaveButtonStyles, ButtonsLookHoveredWithSquareBottomWhileTheDropDownIsOpen)
{
    for (auto mode : {"default", "highContrast"})
    {
        SCOPED_TRACE (mode);
        const ProductStyles styles (makePalette (mode));
        const auto& c = styles.getColours();
        const auto back = styles.waveButtonBackStyle();
        ASSERT_EQ (back.size(), 2u);
        // Builds the entries expected of the closed button: the shared state colours plus corners.
        // Only the ids are compared with it, and equal size together with every id being found
        // means the two have the same keys.
        auto closed = styles.setStateColours();
        closed.set (B::CORNERS, Corners{3.0f, true, true, true, true});
        EXPECT_EQ (back[0].size(), closed.size());
        for (const auto& [id, value] : closed)
            EXPECT_TRUE (back[0].contains (id)) << id.toString();
        EXPECT_EQ (corners (back[0]), (Corners{3.0f, true, true, true, true}));
        // Set index 1 is the button with its drop-down open: the last two corner flags are the
        // bottom ones and turn square.
        EXPECT_EQ (corners (back[1]), (Corners{3.0f, true, true, false, false}));
        // The resting colour is the hover colour, and so is ON, so the open button looks hovered
        // wherever the pointer is.
        EXPECT_EQ (back[1].get (B::NORMAL, {}), c.darkButtonOver);
        EXPECT_EQ (back[1].get (B::ON, {}), c.darkButtonOver);
        EXPECT_EQ (back[1].get (B::ON_DOWN, {}), c.darkButtonDown);
        EXPECT_EQ (back[1].get (B::DISABLED, {}), c.darkButtonDisabled);

        // Samples Time (0), Drive (9) and no module (14), each with the lowest and the highest
        // band.
        for (int id : {0, 9, 14})
            for (int band : {0, 2})
            {
                const auto module = static_cast<WarpelId> (id);
                const auto forBand = static_cast<Defs::Band> (band);
                const auto bandColour = styles.getWarpelBandColour (module, forBand);
                const auto wave = styles.waveButtonWaveStyle (module, forBand);
                ASSERT_EQ (wave.size(), 2u);
                const auto& keys = WaveElement::COLOURS;
                for (const auto& kind : wave)
                {
                    // Nine entries: borders, thickness and seven more, among them the state
                    // colours read below.
                    EXPECT_EQ (kind.size(), 9u);
                    EXPECT_EQ (kind.get (WaveElement::BORDERS, {}),
                               juce::BorderSize<float> (3.5f, 3.0f, 3.5f, 3.0f));
                    EXPECT_EQ (kind.get (WaveElement::THICKNESS, 0.0f), 1.3f);
                    EXPECT_EQ (kind.get (keys.DISABLED, {}), c.textDisabled);
                }
                EXPECT_EQ (wave[0].get (keys.NORMAL, {}), c.text);
                // The band colour is not used raw; it passes through the transform for the state.
                // The open button uses the hover transform for ON, which is why its ON and ON_OVER
                // agree further down.
                EXPECT_EQ (wave[0].get (keys.ON, {}), c.onNormalTransform (bandColour));
                EXPECT_EQ (wave[1].get (keys.NORMAL, {}), c.textOver);
                EXPECT_EQ (wave[1].get (keys.ON, {}), c.onOverTransform (bandColour));
                EXPECT_EQ (wave[1].get (keys.ON, {}), wave[1].get (keys.ON_OVER, {}));
                EXPECT_EQ (wave[0].get (keys.ON_DOWN, {}), c.onDownTransform (bandColour));
            }
    }
}

// The badge follows the band colour for a real module only; any id outside the modules gives the
// plain text colour, whatever the band.
TEST (WaveButtonStyles, NoteBadgeColourIgnoresTheBandForWavesWithoutAModule)
{
    const ProductStyles styles (makePalette ("highContrast"));
    const auto& c = styles.getColours();
    struct Case
    {
        // Plain ints, so that rows can hold values outside both enums, such as id -1 or band 3.
        int id, band;
        juce::Colour badge;
    };
    // A wave saved without a module (id 14, band 1) shows `text`, where the band colour would be the accent;
    // foreign ids and bands behave alike.
    const Case cases[]{{14, 1, c.text},
                       {14, 0, c.text},
                       {15, 2, c.text},
                       {-1, 1, c.text},
                       {0, 0, juce::Colour (0xff4ea322u)},
                       {0, 3, styles.getWarpelBandColour (WarpelId::Time, Defs::Band::High)}};
    // Shows that the first row can tell the two rules apart: the band colour for no module in band
    // 1 is the accent, so a badge that simply used it would not match the text colour.
    EXPECT_EQ (styles.getWarpelBandColour (WarpelId::None, static_cast<Defs::Band> (1)).getARGB(),
               0xffec7811u);
    // Reference lists for one ordinary wave; the sizes for every row are compared with these.
    const auto plain = styles.waveNoteBadgeBackStyle (WarpelId::Time, Defs::Band::Low);
    const auto blackText = styles.waveNoteBadgeLabel1Style (WarpelId::Time, Defs::Band::Low);
    for (const auto& k : cases)
    {
        const auto module = static_cast<WarpelId> (k.id);
        const auto band = static_cast<Defs::Band> (k.band);
        SCOPED_TRACE (juce::String (k.id) + "/" + juce::String (k.band));
        // The same colour must come back from the direct query, the badge background and the
        // label, so the three cannot drift apart.
        EXPECT_EQ (styles.getWaveBadgeColour (module, band), k.badge);
        const auto back1 = styles.waveNoteBadgeBack1Style (module, band);
        EXPECT_EQ (back1.get (B::NORMAL, {}), k.badge);
        EXPECT_EQ (corners (back1), (Corners{3.0f, true, true, true, true}));
        const auto label = styles.waveNoteBadgeLabelStyle (module, band);
        EXPECT_EQ (label.get (labelKeys.NORMAL, {}), k.badge);
        EXPECT_EQ (label.get (LabelElement::FONT, std::nullopt), makeFont (1));
        EXPECT_EQ (justification (label), 36);
        // The other two parts are the same for every wave.
        const auto back = styles.waveNoteBadgeBackStyle (module, band);
        // Black at about 70 % alpha, with no trace of the module or band.
        EXPECT_EQ (argb (back, B::NORMAL), 0xb2000000u);
        EXPECT_EQ (back.size(), plain.size());
        const auto label1 = styles.waveNoteBadgeLabel1Style (module, band);
        EXPECT_EQ (argb (label1, labelKeys.NORMAL), 0xff000000u);
        EXPECT_EQ (label1.size(), blackText.size());
    }
}

TEST (WaveButtonStyles, SlotAndDropDownIconsVanishInTheOnStatesAndDeleteTurnsRed)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    // Fully transparent white: the icon keeps a colour entry but draws nothing visible.
    const SvgColours invisible{{0, juce::Colour (0x00ffffffu)}};
    for (const auto& icon : {styles.waveSlotSaveSvgStyle(), styles.waveDropDownSaveSvgStyle(),
                             styles.waveDropDownDeleteSvgStyle()})
    {
        for (auto* key : {&svgKeys.ON, &svgKeys.ON_OVER, &svgKeys.ON_DOWN})
        {
            // Fatal size check before the first pair is read. Only its alpha matters, so the RGB
            // of a hidden icon is left open.
            const auto colours = svg (icon, *key);
            ASSERT_EQ (colours.size(), 1u);
            EXPECT_EQ (colours[0].second.getAlpha(), 0) << key->getIdentifier().toString();
        }
        EXPECT_EQ (svg (icon, svgKeys.OVER), (SvgColours{{0, c.textOver}}));
        EXPECT_EQ (svg (icon, svgKeys.DOWN), (SvgColours{{0, c.textDown}}));
    }
    // The slot's save icon is hidden at rest too and appears on hover, whereas the one in the
    // drop-down is visible from the start.
    EXPECT_EQ (svg (styles.waveSlotSaveSvgStyle(), svgKeys.NORMAL), invisible);
    EXPECT_EQ (svg (styles.waveDropDownSaveSvgStyle(), svgKeys.NORMAL), (SvgColours{{0, c.text}}));

    const auto save = styles.waveDropDownSaveBackStyle();
    const auto remove = styles.waveDropDownDeleteBackStyle();
    // Each button rounds a different bottom corner and keeps the other three square, so the pair
    // follows the rounded lower edge between them.
    EXPECT_EQ (corners (save), (Corners{3.0f, false, false, false, true}));
    EXPECT_EQ (corners (remove), (Corners{3.0f, false, false, true, false}));
    EXPECT_EQ (save.get (B::OVER, {}), c.darkButtonOver);
    // Delete switches to the alert colours on hover and press, where save uses the ordinary dark
    // button colour.
    EXPECT_EQ (remove.get (B::OVER, {}), c.alertOver);
    EXPECT_EQ (remove.get (B::DOWN, {}), c.alertDown);
    EXPECT_EQ (remove.get (B::NORMAL, {}), c.background);
    EXPECT_EQ (argb (styles.waveButtonsBoxStyle(), Box::BACK), c.sectionBack.getARGB());
}

TEST (WaveButtonStyles, MidiSetupIconIsFaintUntilWavesAreFiredByMidi)
{
    const ProductStyles styles (makePalette ("default"));
    EXPECT_EQ (argb (styles.midiSetupButtonBackStyle(), B::NORMAL), 0x00000000u);
    const auto icon = styles.midiSetupButtonSvgStyle();
    ASSERT_EQ (icon.size(), 2u);
    EXPECT_EQ (icon[0].size(), 3u);
    // Alpha 0x40 is 64 of 255, about a quarter. The faint look at index 0 has three entries, and
    // pressing it changes the RGB but not the alpha.
    EXPECT_EQ (svg (icon[0], svgKeys.NORMAL), (SvgColours{{0, juce::Colour (0x40afafb2u)}}));
    EXPECT_EQ (svg (icon[0], svgKeys.DOWN), (SvgColours{{0, juce::Colour (0x40ffffffu)}}));
    // At index 1 the icon is opaque red when on and takes the shared icon colour at rest.
    EXPECT_EQ (svg (icon[1], svgKeys.ON), (SvgColours{{0, juce::Colour (0xffff0000u)}}));
    EXPECT_EQ (svg (icon[1], svgKeys.NORMAL), svg (styles.svgStates(), svgKeys.NORMAL));
}

TEST (WaveButtonStyles, ChosenSetOptionsShowNoHoverOrPress)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    const auto back = styles.setOptionBackStyle();
    EXPECT_EQ (argb (back, B::NORMAL), 0x00000000u);
    // A chosen option has the same transparent background as one at rest; hover and press colours
    // exist only for options that are not chosen.
    EXPECT_EQ (argb (back, B::ON), 0x00000000u);
    EXPECT_EQ (back.get (B::OVER, {}), c.darkButtonOver);
    EXPECT_EQ (back.get (B::DOWN, {}), c.darkButtonDown);
    EXPECT_EQ (back.get (B::DISABLED, {}), c.darkButtonDisabled);
    // Tested with contains, because get would return its fallback and could not tell a missing
    // entry from an equal colour.
    EXPECT_FALSE (back.contains (B::ON_OVER.getIdentifier()));
    EXPECT_FALSE (back.contains (B::ON_DOWN.getIdentifier()));
    EXPECT_EQ (corners (back), (Corners{3.0f, true, true, true, true}));

    const auto time = styles.getWarpelBandColour (WarpelId::Time, Defs::Band::Low);
    struct Case
    {
        AttributeList label;
        int fontIndex;
        bool active;
    };
    // The normal and the small label differ in font, index 7 against 1, and each is tried active
    // and inactive.
    const Case cases[]{{styles.setOptionLabelStyle (WarpelId::Time, Defs::Band::Low, true), 7, true},
                       {styles.setOptionLabelStyle (WarpelId::Time, Defs::Band::Low, false), 7, false},
                       {styles.smallSetOptionLabelStyle (WarpelId::Time, Defs::Band::Low, true), 1, true},
                       {styles.smallSetOptionLabelStyle (WarpelId::Time, Defs::Band::Low, false), 1, false}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.fontIndex) + (k.active ? " active" : " inactive"));
        EXPECT_EQ (k.label.get (LabelElement::FONT, std::nullopt), makeFont (k.fontIndex));
        EXPECT_EQ (k.label.get (LabelElement::BORDERS, {}), juce::BorderSize<float> (2.0f, 4.0f, 2.0f, 4.0f));
        EXPECT_EQ (justification (k.label), 9);
        EXPECT_FALSE (k.label.contains (labelKeys.ON_OVER.getIdentifier()));
        EXPECT_FALSE (k.label.contains (labelKeys.ON_DOWN.getIdentifier()));
        // Font, borders and justification leave five entries for the state colours, with ON_OVER
        // and ON_DOWN missing.
        EXPECT_EQ (k.label.size(), 8u);
        const auto dim = styles.controlLabelColours();
        // Only an active label takes the band colour, through the transform for ON; an inactive
        // one keeps the ON colour of the shared control labels.
        EXPECT_EQ (k.label.get (labelKeys.ON, {}),
                   k.active ? c.onNormalTransform (time) : dim.get (labelKeys.ON, {}));
        EXPECT_EQ (k.label.get (labelKeys.NORMAL, {}), k.active ? c.text : c.dimText);
    }
}
} // namespace wr::test
