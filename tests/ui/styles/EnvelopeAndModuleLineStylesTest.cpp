/*
 * Checks the attribute lists that ProductStyles builds for the envelope controls and for the
 * module buttons and add buttons. The tests take a list for a module, a band and sometimes an
 * active flag, then compare its entries with literals, palette entries or the result of a palette
 * transform. Two small readers turn an entry into an ARGB number and return a marker value when it
 * is absent, so a missing key cannot pass as a transparent colour. Several tables of cases include
 * ids without a module of their own, which must fall back to the no-module colours.
 */
#include "ui/styles/ColourContrast.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/MeterElement.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    const auto& labelKeys = LabelElement::COLOURS;
    const auto& svgKeys = SvgElement::COLOURS;

    // Reads an icon entry that should hold exactly one colour, at index 0. An absent key gives an
    // empty set, and that, a second colour or another index all lead to the marker 0x12345678,
    // which no test here expects.
    juce::uint32 svgArgb (const AttributeList& list,
                          const ConfigurableAttribute<AttributeType::SvgColours>& key)
    {
        const auto colours = list.get (key, {});
        return colours.size() == 1 && colours[0].first == 0 ? colours[0].second.getARGB() : 0x12345678u;
    }

    // The marker as fallback matters for entries that are expected to be 0: a default-constructed
    // colour is also 0, so with `{}` a missing key would look like a transparent one.
    juce::uint32 colourArgb (const AttributeList& list, const ColourKey& key)
    {
        return list.get (key, juce::Colour (0x12345678u)).getARGB();
    }
} // namespace

TEST (EnvelopeStyles, LevelMetersShowTheSecondBandColourAndTwoThirdsBelow)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    struct Case
    {
        int id, band;
        juce::uint32 above, normal;
    };
    // Drive's second colours; no module (and a foreign id) take the no-module band colour.
    const auto text = c.text.getARGB();
    // Two thirds of each channel in whole numbers, with alpha kept. Multiplying first keeps the
    // precision: 0xbf is 191, and 191 * 2 / 3 gives 127 (0x7f), whereas 191 / 3 * 2 would give
    // 126. The product is computed as int, so it does not overflow a byte before the division. The
    // literals in the cases below follow the same rule, such as 0xec to 0x9d.
    const auto textTwoThirds =
        juce::Colour ((juce::uint8) (c.text.getRed() * 2 / 3), (juce::uint8) (c.text.getGreen() * 2 / 3),
                      (juce::uint8) (c.text.getBlue() * 2 / 3), c.text.getAlpha())
            .getARGB();
    // The last case passes band 3, beyond the bands 0 to 2 of the other rows, and expects the same
    // pair as band 2.
    for (auto k : {Case{9, 0, 0xff009999u, 0xff006666u}, Case{9, 1, 0xff00bfbfu, 0xff007f7fu},
                   Case{9, 2, 0xff7cd1cdu, 0xff528b88u}, Case{14, 0, text, textTwoThirds},
                   Case{14, 1, 0xffec7811u, 0xff9d500bu}, Case{15, 2, 0xffec7811u, 0xff9d500bu},
                   Case{9, 3, 0xff7cd1cdu, 0xff528b88u}})
    {
        SCOPED_TRACE (juce::String (k.id) + "/" + juce::String (k.band));
        const auto meter = styles.envLevelMeterStyle (static_cast<WarpelId> (k.id),
                                                      static_cast<Defs::Band> (k.band), true, true);
        EXPECT_EQ (colourArgb (meter, MeterElement::ABOVE_COLOURS.NORMAL), k.above);
        EXPECT_EQ (colourArgb (meter, MeterElement::COLOURS.NORMAL), k.normal);
        // The three entries are the two colours above and the corners, so the meter sets no colour
        // for any other state.
        EXPECT_EQ (meter.size(), 3u);
    }
    // With both flags false the band colour gives way to a grey of the palette, and the four
    // corner flags are the exact opposite of those expected with both flags true.
    const auto inactive = styles.envLevelMeterStyle (WarpelId::Drive, Defs::Band::Low, false, false);
    EXPECT_EQ (inactive.get (MeterElement::ABOVE_COLOURS.NORMAL, {}), c.dimTextOnOver);
    EXPECT_EQ (inactive.get (MeterElement::CORNERS, {}), (Corners{1.5f, false, true, true, false}));
    EXPECT_EQ (styles.envLevelMeterStyle (WarpelId::Drive, Defs::Band::Low, true, true)
                   .get (MeterElement::CORNERS, {}),
               (Corners{1.5f, true, false, false, true}));
    // Both parts share one colour here, without the darkening to two thirds. It is Drive's first
    // colour for the middle band, as in `driveBands` further down, and not the second colour
    // 0xff00bfbf that the level meter uses.
    const auto bipolar = styles.envBipolarMeterStyle (WarpelId::Drive, Defs::Band::Mid, true);
    EXPECT_EQ (colourArgb (bipolar, MeterElement::ABOVE_COLOURS.NORMAL), 0xffff4040u);
    EXPECT_EQ (colourArgb (bipolar, MeterElement::COLOURS.NORMAL), 0xffff4040u);
}

TEST (EnvelopeStyles, TogglesBandSliderAndValueLabels)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    // The no-module colour of the middle and high bands. The low band uses `text` instead, which
    // is why the expectations below change with the band.
    const auto accent = juce::Colour (0xffec7811u);
    const auto on = styles.envToggleBackStyle (WarpelId::None, Defs::Band::Mid, true);
    // An active toggle that is on has the band colour as its back and a near-black icon. An
    // inactive one falls back to the marker greys, with a dark icon, even though it is on.
    EXPECT_EQ (on.get (BackgroundElement::ON_DOWN, {}), c.onDownTransform (accent));
    EXPECT_EQ (on.get (BackgroundElement::DISABLED, {}), c.darkButtonDisabled);
    EXPECT_EQ (svgArgb (styles.envToggleSvgStyle (WarpelId::None, Defs::Band::Mid, true), svgKeys.ON_DOWN),
               c.nearBlackDown.getARGB());
    EXPECT_EQ (styles.envToggleBackStyle (WarpelId::None, Defs::Band::Mid, false)
                   .get (BackgroundElement::ON_DOWN, {}),
               c.markerBackDown);
    EXPECT_EQ (svgArgb (styles.envToggleSvgStyle (WarpelId::None, Defs::Band::Mid, false), svgKeys.ON_DOWN),
               c.darkButtonDown.getARGB());
    EXPECT_EQ (svgArgb (styles.envPowerSvgStyle (WarpelId::None, Defs::Band::Low), svgKeys.ON),
               c.onNormalTransform (c.text).getARGB());

    const auto expand = styles.envExpandButtonBackStyle();
    EXPECT_EQ (expand.get (BackgroundElement::ON_DOWN, {}), c.moduleButtonBackDrag);
    EXPECT_FALSE (expand.contains (BackgroundElement::DISABLED.getIdentifier()));

    const auto range = styles.envBandSliderRangeStyle (WarpelId::None, Defs::Band::Low);
    EXPECT_EQ (range.get (RangeSliderElement::RANGE_COLOURS.NORMAL, {}), c.text);
    EXPECT_EQ (range.get (RangeSliderElement::HANDLE_CORNERS, {}), (Corners{1.5f, true, true, true, true}));
    // The size guards the entries that are not read one by one here.
    EXPECT_EQ (range.size(), 9u);
    for (bool left : {true, false})
    {
        const auto value = styles.envBandSliderValueStyle (left, WarpelId::None, Defs::Band::High);
        // In JUCE's flags 9 is top plus left (8 + 1) and 10 is top plus right (8 + 2), so the two
        // values sit at opposite ends. The fallback has no flags set and can match neither.
        EXPECT_EQ (value.get (LabelElement::JUSTIFICATION, juce::Justification (0)).getFlags(),
                   left ? 9 : 10);
        EXPECT_EQ (value.get (labelKeys.DISABLED, {}), c.secondaryText);
        EXPECT_EQ (value.get (labelKeys.ON, {}), c.onNormalTransform (accent));
    }
    for (bool active : {true, false})
    {
        // The general slider value style serves as the reference. The two envelope variants may
        // change placement and font, but the loop below holds them to its colour in every label
        // state, whether active or not.
        const auto plain = styles.sliderValueStyle (WarpelId::Drive, Defs::Band::Low, active);
        const auto large = styles.envLargeSliderValueStyle (WarpelId::Drive, Defs::Band::Low, active);
        const auto small = styles.envSliderValueStyle (WarpelId::Drive, Defs::Band::Low, active);
        EXPECT_EQ (large.get (LabelElement::JUSTIFICATION, juce::Justification (0)).getFlags(),
                   juce::Justification::centredTop);
        EXPECT_EQ (small.get (LabelElement::JUSTIFICATION, juce::Justification (0)).getFlags(),
                   juce::Justification::topLeft);
        EXPECT_EQ (large.get (LabelElement::FONT, std::nullopt)->getHeight(), 13.2f);
        for (auto* key : labelKeys.keys())
        {
            EXPECT_EQ (large.get (*key, {}), plain.get (*key, {}));
            EXPECT_EQ (small.get (*key, {}), plain.get (*key, {}));
        }
    }
}

TEST (ModuleLineStyles, ModuleButtonKindsInTheModuleColours)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    // The id is a plain int so that a case can use 99, which belongs to no module.
    struct Case
    {
        int id;
        juce::uint32 normal, on;
    };
    // Drive and Dynamics; no module (and a foreign id) take the no-module colours: text at rest, the accent
    // when on.
    for (auto k : {Case{9, 0xffb53030u, 0xffff4040u},
                   Case{static_cast<int> (WarpelId::Dynamics), 0xffb25510u, 0xffec7811u},
                   Case{14, c.text.getARGB(), 0xffec7811u}, Case{99, c.text.getARGB(), 0xffec7811u}})
    {
        SCOPED_TRACE (k.id);
        const auto id = static_cast<WarpelId> (k.id);
        // The icon shown while a button is being moved must have the same colours as the normal
        // one, so both go through the same checks.
        for (const auto& icon : {styles.warpelButtonIconStyle (id), styles.warpelButtonMoveIconStyle (id)})
        {
            // Stops the test before `icon[0]` and `icon[1]` are read from a list that is too
            // short.
            ASSERT_EQ (icon.size(), 2u);
            // The first list is the same for all modules, and the second carries the module
            // colours. For Drive at rest that means `tileIcon` in one and 0xffb53030 in the other.
            EXPECT_EQ (svgArgb (icon[0], svgKeys.NORMAL), c.tileIcon.getARGB());
            EXPECT_EQ (svgArgb (icon[0], svgKeys.ON), c.text.getARGB());
            EXPECT_EQ (svgArgb (icon[1], svgKeys.NORMAL), k.normal);
            EXPECT_EQ (svgArgb (icon[1], svgKeys.ON), k.on);
        }
        const auto label = styles.warpelButtonLabelStyle (id);
        ASSERT_EQ (label.size(), 2u);
        EXPECT_EQ (colourArgb (label[1], labelKeys.NORMAL), k.normal);
        // Pressing a button that is on leaves its label in the colour it has when on.
        EXPECT_EQ (colourArgb (label[1], labelKeys.ON_DOWN), k.on);
        EXPECT_FALSE (label[1].contains (labelKeys.DISABLED.getIdentifier()));
        EXPECT_EQ (colourArgb (label[0], labelKeys.OVER), c.text.getARGB());
    }
    const auto back = styles.warpelButtonStyle();
    ASSERT_EQ (back.size(), 2u);
    EXPECT_EQ (back[0].get (WarpelButtonKeys::BACK_ON_DRAG, {}),
               back[1].get (WarpelButtonKeys::BACK_ON_DRAG, {}));
    EXPECT_EQ (back[0].get (WarpelButtonKeys::BACK_ON_OVER, {}), c.moduleButtonBackOver);
    const auto tool = styles.warpelButtonToolBackStyle();
    // Fully transparent at rest, so the back appears only on hover. The reader's marker makes sure
    // that the entry is really present.
    EXPECT_EQ (colourArgb (tool, BackgroundElement::NORMAL), 0u);
    EXPECT_EQ (tool.get (BackgroundElement::OVER, {}), c.panelBack);
    const juce::uint32 driveBands[]{0xffba3131u, 0xffff4040u, 0xffff6666u};
    for (int band = 0; band < 3; ++band)
        EXPECT_EQ (
            colourArgb (styles.driveTransferCurveStyle (WarpelId::Drive, static_cast<Defs::Band> (band)),
                        DriveTransferCurveDisplayKeys::CURVE_CURRENT_LEVEL),
            driveBands[band]);
}

TEST (ModuleLineStyles, AddButtonsOfToolsAndModules)
{
    for (auto mode : {"default", "highContrast"})
    {
        SCOPED_TRACE (mode);
        const ProductStyles styles (makePalette (mode));
        const auto& c = styles.getColours();
        struct Case
        {
            bool isTool;
            float height, left;
            int justification;
        };
        // A tool gets the smaller font without a left border, centred at the top (12 is 8 + 4). A
        // module gets the larger font, 20 from the left edge and aligned to the top left.
        // BorderSize takes its values as top, left, bottom, right.
        for (auto k : {Case{true, 21.0f, 0.0f, 12}, Case{false, 31.0f, 20.0f, 9}})
        {
            const auto label = styles.warpelAddButtonLabelStyle (WarpelId::Time, k.isTool);
            EXPECT_EQ (label.get (LabelElement::FONT, std::nullopt)->getHeight(), k.height);
            EXPECT_EQ (label.get (LabelElement::BORDERS, {}),
                       juce::BorderSize<float> (13.0f, k.left, 0.0f, 0.0f));
            EXPECT_EQ (label.get (LabelElement::JUSTIFICATION, juce::Justification (0)).getFlags(),
                       k.justification);
            // In the rack: weaker than the module colour, opaque, and still read against the tile (3:1).
            const auto on = label.get (labelKeys.ON, {});
            // A contrast ratio describes two solid colours. If `on` were translucent, what reaches
            // the screen would depend on what lies beneath it, and the two checks below would say
            // little.
            EXPECT_TRUE (on.isOpaque());
            EXPECT_NE (on, styles.getWarpelColour (WarpelId::Time));
            EXPECT_GE (contrastRatio (on, c.tileBackOnOver), 3.0);
            // Together with the lower limit this keeps the colour in a window: at least 3:1
            // against the tile, but below the contrast of the full module colour.
            EXPECT_LT (contrastRatio (on, c.tileBackOnOver),
                       contrastRatio (styles.getWarpelColour (WarpelId::Time), c.tileBackOnOver));
        }
        EXPECT_EQ (colourArgb (styles.warpelAddButtonLabelStyle (WarpelId::None, false), labelKeys.NORMAL),
                   0xffec7811u);
        const auto icon = styles.warpelAddButtonIconStyle (WarpelId::Time);
        // Alpha 0 hides the icon on hover, while the plus sign takes the highlight colour. The
        // comparison covers all four channels, so transparent black would fail.
        EXPECT_EQ (svgArgb (icon, svgKeys.OVER), 0x00ffffffu);
        EXPECT_EQ (svgArgb (styles.warpelAddButtonPlusSvgStyle(), svgKeys.OVER), c.highlightText.getARGB());
        EXPECT_EQ (colourArgb (styles.warpelAddButtonCaptionStyle(), labelKeys.ON), 0x00ffffffu);
        // The close button keeps its greys in both schemes.
        const auto close = styles.warpelScreenCloseBackStyle();
        // Literals, because palette entries with these values change with the scheme: `markerBack`
        // is 0xff38383b by default but 0xff444447 in high contrast.
        EXPECT_EQ (colourArgb (close, BackgroundElement::NORMAL), 0xff38383bu);
        EXPECT_EQ (colourArgb (close, BackgroundElement::DOWN), 0xff616165u);
        EXPECT_EQ (svgArgb (styles.warpelScreenCloseSvgStyle(), svgKeys.NORMAL), 0xb2ffffffu);
        // This button follows the palette, unlike the close button, so its expected colours come
        // from `c` and differ between the two runs.
        EXPECT_EQ (styles.warpelRackPresetButtonBackStyle().get (BackgroundElement::NORMAL, {}),
                   c.addButtonBack);
        EXPECT_EQ (styles.warpelRackPresetButtonBackStyle().get (BackgroundElement::OVER, {}),
                   c.toggleBackOver);
    }
}
} // namespace wr::test
