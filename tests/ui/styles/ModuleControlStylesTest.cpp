/*
 * Checks the style lists for module controls: sliders, option labels, menus, selectors and band
 * sliders. Most expected values are taken from the palette or its transforms, so the tests fix
 * which palette role each state uses rather than the colour itself. Readers in the unnamed
 * namespace fetch one attribute with a fallback that a correct style would not give. Many tests
 * repeat their checks for active and inactive controls, or for both places a control can sit, as
 * those flags choose between colour sets. The styles are built afresh inside each test.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    // These names serve the later namespace blocks too, since an unnamed namespace stays visible
    // through the whole source file.
    const auto& labelKeys = LabelElement::COLOURS;
    const auto& svgKeys = SvgElement::COLOURS;

    // A missing colour reads as opaque red, 0xffff0000, and so stands out in a failure message.
    juce::uint32 labelArgb (const AttributeList& list, const ColourKey& key)
    {
        return list.get (key, juce::Colours::red).getARGB();
    }

    // A missing key gives an empty list, which differs from an expected value with at least one
    // entry.
    SvgColours svg (const AttributeList& list, const ConfigurableAttribute<AttributeType::SvgColours>& key)
    {
        return list.get (key, {});
    }

    // Returns the raw JUCE flags, with 0 when the list has no justification.
    int justification (const AttributeList& list)
    {
        return list.get (LabelElement::JUSTIFICATION, juce::Justification (0)).getFlags();
    }

    // The stored font may be empty, so -1 stands for both no entry and no font.
    float fontHeight (const AttributeList& list)
    {
        const auto font = list.get (LabelElement::FONT, std::nullopt);
        return font ? font->getHeight() : -1.0f;
    }
} // namespace

TEST (ModuleControlStyles, DimSetsGiveLabelAndIconTheSameColourAndHoldTheOnColour)
{
    for (auto mode : {"default", "highContrast"})
    {
        SCOPED_TRACE (mode);
        const ProductStyles styles (makePalette (mode));
        const auto& c = styles.getColours();
        const auto labels = styles.controlLabelColours();
        const auto icons = styles.controlSvgColours();
        const auto labelStates = labelKeys.keys();
        const auto svgStates = svgKeys.keys();
        // Matched by position with the arrays from keys(), so the order here must follow theirs.
        // Positions 3 to 5 hold the same colour, which is how the on colour stays put under hover
        // and press.
        const juce::Colour expected[]{c.dimText,       c.dimTextOver,   c.dimTextDown,    c.dimTextOnOver,
                                      c.dimTextOnOver, c.dimTextOnOver, c.dimTextDisabled};
        for (std::size_t state = 0; state < 7; ++state)
        {
            EXPECT_EQ (labels.get (*labelStates[state], {}), expected[state]) << state;
            EXPECT_EQ (svg (icons, *svgStates[state]), (SvgColours{{0, expected[state]}})) << state;
        }
        // One entry per state and nothing else: the colour sets carry no font or justification.
        EXPECT_EQ (labels.size(), 7u);
        EXPECT_EQ (icons.size(), 7u);
    }
}

TEST (ModuleControlStyles, AccentCaptionsShowTheAccentWhenPressedAndIgnoreOn)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    // A half-transparent accent shows that the colour goes through with its alpha intact.
    const juce::Colour accent (0x80123456u);
    const auto list = styles.accentLabelColours (accent);
    EXPECT_EQ (labelArgb (list, labelKeys.DOWN), 0x80123456u);
    EXPECT_EQ (labelArgb (list, labelKeys.ON_DOWN), 0x80123456u);
    EXPECT_EQ (list.get (labelKeys.NORMAL, {}), c.captionText);
    EXPECT_EQ (list.get (labelKeys.OVER, {}), c.captionTextOver);
    // ON repeats the NORMAL colour and ON_OVER the OVER colour, so switching on leaves the caption
    // unchanged.
    EXPECT_EQ (list.get (labelKeys.ON, {}), c.captionText);
    EXPECT_EQ (list.get (labelKeys.ON_OVER, {}), c.captionTextOver);
    EXPECT_EQ (list.get (labelKeys.DISABLED, {}), c.captionText);
}

TEST (ModuleControlStyles, SliderPartsFollowTheBandColourAndDimWhenInactive)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    struct Case
    {
        // Plain ints, because some rows use values outside the named modules and bands. The casts
        // below turn them into the enum types.
        int id, band;
        juce::uint32 colour;
    };
    // Time band 0; no module band 0 (text) and band 1 (accent); a foreign id and band take the mended
    // colours.
    for (auto k : {Case{0, 0, 0xff4ea322u}, Case{14, 0, c.text.getARGB()}, Case{14, 1, 0xffec7811u},
                   Case{15, 0, c.text.getARGB()}, Case{-1, 2, 0xffec7811u}, Case{14, 3, 0xffec7811u}})
    {
        SCOPED_TRACE (juce::String (k.id) + "/" + juce::String (k.band));
        const auto id = static_cast<WarpelId> (k.id);
        const auto band = static_cast<Defs::Band> (k.band);
        const auto bar = styles.sliderBarStyle (id, band, true);
        EXPECT_EQ (bar.get (BarElement::COLOURS.NORMAL, {}).getARGB(), k.colour);
        // The radius is the special value halfOfSmallerSide rather than a length, and the bar is
        // also told to adapt its corners.
        EXPECT_EQ (bar.get (BarElement::CORNERS, {}).radius, Corners::halfOfSmallerSide);
        EXPECT_TRUE (bar.get (BarElement::ADAPT_CORNERS, false));
        // An inactive bar drops the band colour, so the result is the same for each row of the
        // table.
        EXPECT_EQ (styles.sliderBarStyle (id, band, false).get (BarElement::COLOURS.NORMAL, {}),
                   c.dimTextOnOver);
        // A pressed caption shows the band colour as it is, while the value and the icon below
        // pass it through a transform for their on states.
        EXPECT_EQ (labelArgb (styles.sliderCaptionStyle (id, band, true), labelKeys.DOWN), k.colour);
        EXPECT_EQ (styles.sliderValueStyle (id, band, true).get (labelKeys.ON, {}),
                   c.onNormalTransform (juce::Colour (k.colour)));
        EXPECT_EQ (svg (styles.iconSliderFrontStyle (id, band, true), svgKeys.ON_DOWN),
                   (SvgColours{{0, c.onDownTransform (juce::Colour (k.colour))}}));
    }
    for (bool active : {false, true})
    {
        const auto value = styles.sliderValueStyle (WarpelId::Time, Defs::Band::Low, active);
        const auto caption = styles.sliderCaptionStyle (WarpelId::Time, Defs::Band::Low, active);
        // Heights are compared with makeFont itself, so a change to the font table does not break
        // this test, but the choice of another font size does.
        EXPECT_EQ (fontHeight (value), makeFont (4)->getHeight());
        EXPECT_EQ (fontHeight (caption), makeFont (1)->getHeight());
        // The font and seven state colours make eight, so an extra attribute such as a
        // justification would show up here.
        EXPECT_EQ (value.size(), 8u);
        EXPECT_EQ (caption.size(), 8u);
    }
    // An inactive value uses the shared dim label colours in each of the seven states, and the
    // module and band no longer matter.
    const auto dim = styles.controlLabelColours();
    for (auto* key : labelKeys.keys())
        EXPECT_EQ (styles.sliderValueStyle (WarpelId::Time, Defs::Band::Low, false).get (*key, {}),
                   dim.get (*key, {}));
}

TEST (ModuleControlStyles, SlotBackgroundsAndBoxes)
{
    for (auto mode : {"default", "highContrast"})
    {
        SCOPED_TRACE (mode);
        const ProductStyles styles (makePalette (mode));
        const auto& c = styles.getColours();
        struct Case
        {
            bool onDisplayBack, active;
            juce::Colour slot;
        };
        // An active slot is black wherever it sits. Only an inactive one depends on the place:
        // darkBack on the display background and darkButtonOver elsewhere.
        for (auto k : {Case{true, true, c.black}, Case{false, true, c.black}, Case{true, false, c.darkBack},
                       Case{false, false, c.darkButtonOver}})
        {
            const auto slot = styles.sliderSlotStyle (k.onDisplayBack, k.active);
            EXPECT_EQ (slot.size(), 2u) << "one colour for every state";
            EXPECT_EQ (slot.get (BackgroundElement::NORMAL, {}), k.slot);
            EXPECT_EQ (slot.get (BackgroundElement::CORNERS, {}),
                       (Corners{Corners::halfOfSmallerSide, true, true, true, true}));
        }
        for (bool onDisplayBack : {true, false})
        {
            const auto back = styles.controlBackStyle (onDisplayBack);
            EXPECT_EQ (back.get (BackgroundElement::NORMAL, {}), onDisplayBack ? c.displayBack : c.panelBack);
            EXPECT_EQ (back.get (BackgroundElement::DOWN, {}),
                       onDisplayBack ? c.displayBackDown : c.panelBackDown);
            EXPECT_EQ (back.get (BackgroundElement::DISABLED, {}),
                       onDisplayBack ? c.displayBackDisabled : c.panelBackDisabled);
            // Compares the list with itself: switching a control on must not change its background
            // in any of the three pointer states.
            EXPECT_EQ (back.get (BackgroundElement::ON, {}), back.get (BackgroundElement::NORMAL, {}));
            EXPECT_EQ (back.get (BackgroundElement::ON_OVER, {}), back.get (BackgroundElement::OVER, {}));
            EXPECT_EQ (back.get (BackgroundElement::ON_DOWN, {}), back.get (BackgroundElement::DOWN, {}));
            // The panel box takes the resting colour of the control background, so a control at
            // rest blends into the panel around it.
            EXPECT_EQ (styles.panelBoxStyle (onDisplayBack).get (Box::BACK, {}),
                       back.get (BackgroundElement::NORMAL, {}));
        }
        const auto spectrum = styles.spectrumBoxStyle();
        EXPECT_EQ (spectrum.get (Box::BACK, {}), c.background);
        EXPECT_EQ (spectrum.get (Box::CORNERS, {}), (Corners{3.0f, true, true, true, true}));
    }
}

TEST (ModuleControlStyles, InactiveHandleDimsOnlyItsMark)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    const auto active = styles.sliderHandleStyle (true);
    const auto inactive = styles.sliderHandleStyle (false);
    // Positions 3 to 5 repeat 0 to 2, so the mark of an inactive handle ignores the on state. This
    // differs from the dim label and icon sets, which hold a single on colour.
    const juce::Colour marks[]{c.dimText,     c.dimTextOver, c.dimTextDown,    c.dimText,
                               c.dimTextOver, c.dimTextDown, c.dimTextDisabled};
    const auto states = svgKeys.keys();
    for (std::size_t state = 0; state < 7; ++state)
        EXPECT_EQ (svg (inactive, *states[state]),
                   (SvgColours{{1, marks[state]}, {0, c.outlineBlack}, {2, c.text}}))
            << state;
    // The active handle ignores the on state as well: ON_DOWN gives the ordinary pressed text
    // colour.
    EXPECT_EQ (svg (active, svgKeys.ON_DOWN),
               (SvgColours{{1, c.textDown}, {0, c.outlineBlack}, {2, c.text}}));
    EXPECT_EQ (svg (active, svgKeys.DISABLED),
               (SvgColours{{1, c.textDisabled}, {0, c.outlineBlack}, {2, c.text}}));
}

TEST (ModuleControlStyles, SectionIconAndSelectorKinds)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    const auto bandColour = styles.getWarpelBandColour (WarpelId::Time, Defs::Band::Mid);
    const auto icon = styles.sectionSliderIconStyle (WarpelId::Time, Defs::Band::Mid);
    // ASSERT stops the test here on a wrong count, because the lines below index into the list and
    // would read past its end.
    ASSERT_EQ (icon.size(), 2u);
    // The first kind has no separate pressed look, as DOWN and OVER share the hover colour. In the
    // second kind DOWN is made from the band colour.
    EXPECT_EQ (svg (icon[0], svgKeys.DOWN), (SvgColours{{0, c.dimTextOver}}));
    EXPECT_EQ (svg (icon[0], svgKeys.OVER), (SvgColours{{0, c.dimTextOver}}));
    EXPECT_EQ (svg (icon[1], svgKeys.DOWN), (SvgColours{{0, c.onDownTransform (bandColour)}}));
    EXPECT_FALSE (icon[1].contains (svgKeys.ON.getIdentifier()));

    const auto selector = styles.sectionSelectorStyle (WarpelId::Time, Defs::Band::Mid);
    ASSERT_EQ (selector.size(), 2u);
    const auto fade = c.selectorFadeTransform (bandColour);
    // [0] picks the first pair in the list and .second its colour, so this is a position and not a
    // lookup of entry index 0.
    EXPECT_EQ (svg (selector[0], svgKeys.NORMAL)[0].second.getAlpha(), 0);
    // The two kinds part ways only at rest, where the second already shows the faded band colour.
    // Hover and on, checked in the loop, are the same for both.
    EXPECT_EQ (svg (selector[1], svgKeys.NORMAL), (SvgColours{{1, fade}, {0, c.selectorBack}}));
    for (const auto& kind : selector)
    {
        EXPECT_EQ (svg (kind, svgKeys.OVER), (SvgColours{{1, fade}, {0, c.selectorBack}}));
        EXPECT_EQ (svg (kind, svgKeys.ON),
                   (SvgColours{{1, c.selectorOnTransform (bandColour)}, {0, c.selectorBack}}));
        EXPECT_EQ (kind.size(), 4u);
    }
}

TEST (ModuleControlStyles, MasterSliderValueIsTheSliderValueInItsOwnFont)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    for (bool active : {true, false})
    {
        SCOPED_TRACE (active);
        const auto value = styles.sliderValueStyle (WarpelId::Time, Defs::Band::Low, active);
        const auto master = styles.masterSliderValueStyle (WarpelId::Time, Defs::Band::Low, active);
        EXPECT_EQ (fontHeight (master), makeFont (7)->getHeight());
        EXPECT_EQ (justification (master), juce::Justification::topLeft);
        // The on states and the disabled state come straight from the plain slider value, so a
        // change there reaches the master slider too.
        for (auto* key : {&labelKeys.ON, &labelKeys.ON_OVER, &labelKeys.ON_DOWN, &labelKeys.DISABLED})
            EXPECT_EQ (master.get (*key, {}), value.get (*key, {}));
        // The off states are the master's own. When inactive they use the secondary text colours,
        // where the plain slider value would use the dim ones.
        EXPECT_EQ (master.get (labelKeys.NORMAL, {}), active ? c.text : c.secondaryText);
        EXPECT_EQ (master.get (labelKeys.OVER, {}), active ? c.textOver : c.secondaryTextOver);
        EXPECT_EQ (master.get (labelKeys.DOWN, {}), active ? c.textDown : c.secondaryTextDown);
    }
}
} // namespace wr::test

namespace wr::test
{
TEST (ModuleOptionStyles, ValuesSliderAndOptionLabels)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    const auto time = styles.getWarpelBandColour (WarpelId::Time, Defs::Band::Low);
    for (bool active : {true, false})
    {
        SCOPED_TRACE (active);
        const auto label = styles.valuesSliderLabelStyle (active);
        // Hover, press and all on states share the hover colour, which leaves NORMAL as the only
        // one of these six states that looks different.
        for (auto* key :
             {&labelKeys.OVER, &labelKeys.DOWN, &labelKeys.ON, &labelKeys.ON_OVER, &labelKeys.ON_DOWN})
            EXPECT_EQ (label.get (*key, {}), active ? c.textOver : c.dimTextOver);
        EXPECT_EQ (label.get (labelKeys.NORMAL, {}), active ? c.text : c.dimText);
        EXPECT_EQ (label.get (LabelElement::BORDERS, {}), juce::BorderSize<float> (2.0f, 4.0f, 2.0f, 4.0f));
        const auto mark = styles.valuesSliderMarkStyle (WarpelId::Time, Defs::Band::Low, active);
        EXPECT_EQ (mark.size(), 2u) << "hover falls back to NORMAL, the on states to ON";
        // Only an active mark takes the module's band colour; an inactive one gets the general dim
        // on colour.
        EXPECT_EQ (svg (mark, svgKeys.ON), (SvgColours{{0, active ? time : c.dimTextOnOver}}));
        // Two icons: the same look for every module and band.
        EXPECT_EQ (
            svg (styles.iconOptionNeutralFrontStyle (WarpelId::Time, Defs::Band::Low, active), svgKeys.ON),
            svg (styles.iconOptionNeutralFrontStyle (WarpelId::Liquid, Defs::Band::High, active),
                 svgKeys.ON));
    }
    const auto option = styles.optionLabelStyle (WarpelId::Time, Defs::Band::Low, true);
    EXPECT_EQ (option.get (labelKeys.NORMAL, {}), c.captionText);
    EXPECT_EQ (option.get (labelKeys.OVER, {}), c.captionTextOver);
    // The band colour reaches the option label only through its on state, after the transform. The
    // off states keep the neutral caption colours.
    EXPECT_EQ (option.get (labelKeys.ON, {}), c.onNormalTransform (time));
    EXPECT_EQ (justification (option), juce::Justification::centred);
    EXPECT_EQ (styles.optionLabelStyle (WarpelId::Time, Defs::Band::Low, false).get (labelKeys.ON, {}),
               c.dimTextOnOver);
    const auto gradient = styles.gradientSliderStyle (WarpelId::Time, Defs::Band::Low);
    // The A colour carries the band colour and the B colour the neutral dim one, so only one side
    // depends on the module.
    EXPECT_EQ (gradient.get (GradientElement::A_COLOURS.NORMAL, {}), time);
    EXPECT_EQ (gradient.get (GradientElement::B_COLOURS.NORMAL, {}), c.dimTextOnOver);
}

TEST (ModuleOptionStyles, MenuValueKindsAndArrows)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    for (bool active : {true, false})
    {
        const auto kinds = styles.menuValueStyle (active);
        // The style returns two lists, one per kind of value. The count is asserted before either
        // is indexed.
        ASSERT_EQ (kinds.size(), 2u);
        // The first kind uses the pressed colour for ON and has no entry for ON_OVER, so the
        // hovered on state is left to the fallback.
        EXPECT_EQ (kinds[0].get (labelKeys.ON, {}), active ? c.textDown : c.dimTextDown);
        EXPECT_FALSE (kinds[0].contains (labelKeys.ON_OVER.getIdentifier()));
        // The warning kind looks the same whether the control is active or not, as this check sits
        // inside the loop over both.
        EXPECT_EQ (kinds[1].get (labelKeys.NORMAL, {}), c.warningText);
        EXPECT_EQ (kinds[1].size(), 3u) << "warning text in every state";
        EXPECT_EQ (justification (kinds[1]), juce::Justification::bottomLeft);
    }
    const auto arrows = styles.menuArrowStyle (true);
    // An active arrow disappears in the on states, whereas the inactive one, checked last, stays
    // visible there in the dim on colour.
    for (auto* key : {&svgKeys.ON, &svgKeys.ON_OVER, &svgKeys.ON_DOWN})
        EXPECT_EQ (svg (arrows, *key)[0].second.getAlpha(), 0);
    EXPECT_EQ (svg (arrows, svgKeys.DISABLED), (SvgColours{{0, c.dimText}}));
    EXPECT_EQ (svg (styles.menuArrowStyle (false), svgKeys.ON), (SvgColours{{0, c.dimTextOnOver}}));
}

TEST (BandSliderStyles, RangeBackShowsOnlyUnderThePointerAndValuesSitAtTheirEnds)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    using R = RangeSliderBackElement;
    for (bool onDisplayBack : {true, false})
    {
        const auto range = styles.bandSliderRangeBackStyle (onDisplayBack);
        // The fallback must be opaque here. A default colour is transparent, so with {} a missing
        // entry would pass the alpha 0 check.
        EXPECT_EQ (range.get (R::COLOURS.NORMAL, juce::Colours::red).getAlpha(), 0);
        EXPECT_EQ (range.get (R::COLOURS.DISABLED, juce::Colours::red).getAlpha(), 0);
        EXPECT_EQ (range.get (R::COLOURS.OVER, {}), onDisplayBack ? c.displayBackOver : c.panelBackOver);
        EXPECT_EQ (range.get (R::COLOURS.DOWN, {}), onDisplayBack ? c.displayBackDown : c.panelBackDown);
        // The offsets have opposite signs, and the fallback of 0 matches neither.
        EXPECT_EQ (range.get (R::LOW_OFFSET, 0), 1);
        EXPECT_EQ (range.get (R::HIGH_OFFSET, 0), -1);
        const auto back = styles.bandSliderBackStyle (onDisplayBack);
        // The background behind the slider has no hover or pressed colour of its own, which leaves
        // that feedback to the range back above it.
        EXPECT_FALSE (back.contains (BackgroundElement::OVER.getIdentifier()));
        EXPECT_FALSE (back.contains (BackgroundElement::DOWN.getIdentifier()));
        EXPECT_EQ (back.get (BackgroundElement::ON, {}), onDisplayBack ? c.displayBack : c.panelBack);
    }
    const auto bar = styles.bandSliderRangeStyle (WarpelId::None, Defs::Band::Mid);
    // With no module, the Mid band gives the accent, the same choice that the slider bar makes for
    // bands above 0.
    EXPECT_EQ (bar.get (RangeSliderElement::RANGE_COLOURS.DOWN, {}).getARGB(), 0xffec7811u);
    EXPECT_EQ (bar.get (RangeSliderElement::RANGE_COLOURS.DISABLED, {}), c.dimText);
    EXPECT_EQ (bar.get (RangeSliderElement::HANDLE_COLOURS.NORMAL, {}), c.text);
    // JUCE justification flags are bits: left 1, right 2 and bottom 16. So 17 is bottom left for
    // the first value and 18 is bottom right for the second.
    EXPECT_EQ (justification (styles.bandSliderValueStyle (true, WarpelId::Time, Defs::Band::Low)), 17);
    EXPECT_EQ (justification (styles.bandSliderValueStyle (false, WarpelId::Time, Defs::Band::Low)), 18);
    EXPECT_EQ (svg (styles.bandSliderHandleStyle(), svgKeys.DISABLED),
               svg (styles.sliderHandleStyle (true), svgKeys.DISABLED));
}
} // namespace wr::test

namespace wr::test
{
TEST (BandSliderStyles, ControlSizesOfTheModuleAndEnvelopeBandSliders)
{
    const ProductStyles styles (makePalette ("default"));
    using K = RangeSliderControlKeys;
    // Holds the list by value, so the list returned by the style function lives as long as the
    // row.
    struct Case
    {
        AttributeList list;
        int handle;
        float side;
    };
    for (const auto& k :
         {Case{styles.bandSliderControlStyle(), 6, 8.0f}, Case{styles.envBandSliderControlStyle(), 8, 10.0f}})
    {
        // Five entries, and each of them is read below, so an added attribute needs a check here
        // as well.
        EXPECT_EQ (k.list.size(), 5u);
        EXPECT_EQ (k.list.get (K::MINIMUM_DISTANCE, 0.0f), 0.05f);
        EXPECT_EQ (k.list.get (K::MINIMUM_MIDDLE_SIZE, 0), 10);
        EXPECT_EQ (k.list.get (K::HANDLE_SIZE, 0), k.handle);
        // The expected indent is 0, so the fallback is -1 to tell a stored zero from a missing
        // entry.
        EXPECT_EQ (k.list.get (K::HANDLE_INDENT, -1), 0);
        // In both rows the side border is the handle size plus 2: 6 gives 8 and 8 gives 10. Top
        // and bottom have no border.
        EXPECT_EQ (k.list.get (K::BORDERS, {}), juce::BorderSize<float> (0.0f, k.side, 0.0f, k.side));
    }
}

TEST (ModuleOptionStyles, FilterTypeMenuIconsTurnBlackWhenHighlighted)
{
    const ProductStyles styles (makePalette ("highContrast"));
    const auto menu = styles.filterTypeMenuStyle();
    EXPECT_EQ (menu.get (MenuBuilderKeys::ICON_NORMAL, {}), (SvgColours{{0, styles.getColours().text}}));
    // The hover colour is a fixed opaque black, while the normal icon follows the text colour of
    // the palette in use.
    EXPECT_EQ (menu.get (MenuBuilderKeys::ICON_HOVER, {}), (SvgColours{{0, juce::Colour (0xff000000u)}}));
    // Only the right side has a border, of 10.
    EXPECT_EQ (menu.get (MenuBuilderKeys::BORDERS, {}), juce::BorderSize<float> (0.0f, 0.0f, 0.0f, 10.0f));
}
} // namespace wr::test
