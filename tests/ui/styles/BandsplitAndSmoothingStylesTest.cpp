/*
 * Checks the attribute lists that ProductStyles builds for the band-split and smoothing controls.
 * Each test wraps a palette in ProductStyles, asks it for the list of one part after another and
 * compares the entries with palette colours or with fixed literals. Where one list should be a
 * near copy of another, `differingKeys` names the entries that differ, so a test can demand
 * exactly one. Several list sizes are checked next to the entries, which catches a key that was
 * added without a matching check. Two of the three tests run in both the default and the
 * high-contrast scheme.
 */
#include "StyleListReaders.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/CompositeControl.h"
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

    // Compares two values by trying the listed types in turn. A match needs both sides to hold the
    // same type with equal contents, so an Int 1 and a Float 1.0 count as different. A type that
    // is not in N never matches, not even against an equal value, so a new attribute type has to
    // be added to the call in `differingKeys`.
    template <AttributeType... N> bool sameValue (const AttributeValue& a, const AttributeValue& b)
    {
        auto same = [&] (auto* x, auto* y) { return x != nullptr && y != nullptr && *x == *y; };
        return (same (a.template getIf<N>(), b.template getIf<N>()) || ...);
    }

    /** The keys of `list` that `other` lacks or holds with another value. */
    juce::StringArray differingKeys (const AttributeList& list, const AttributeList& other)
    {
        using T = AttributeType;
        juce::StringArray keys;
        for (const auto& [id, value] : list)
        {
            // The lookup runs one way: a key that only `other` holds is not reported. A caller
            // that needs the same set of keys on both sides compares the sizes as well.
            auto* theirs = other.findValue (id);
            if (theirs == nullptr || !sameValue<T::Bool, T::Int, T::Float, T::Colour, T::SvgColours, T::Font,
                                                T::Justification, T::Borders, T::Corners> (value, *theirs))
                keys.add (id.toString());
        }
        return keys;
    }
} // namespace

TEST (BandsplitStyles, BandsDifferOnlyInTheirColourAndTheSpectrumIsFixed)
{
    for (auto mode : {"default", "highContrast"})
    {
        SCOPED_TRACE (mode);
        const ProductStyles styles (makePalette (mode));
        const auto& c = styles.getColours();
        const auto spectrum = styles.bandsplitSpectrumStyle();
        // Literals rather than entries of `c`, because the palette moves between the schemes
        // (`text` goes from 0xffafafb2 to 0xfff3f3f7) and these two colours must not.
        EXPECT_EQ (argb (spectrum, SpectrumViewKeys::COLOUR), 0xff232323u);
        EXPECT_EQ (argb (spectrum, SpectrumViewKeys::STROKE), 0xffaaaaaau);

        // No module: `text` in band 0, the accent in the others, each at alpha 0x0d on the slope.
        const juce::uint32 noModuleSlopes[]{c.text.withAlpha ((juce::uint8)0x0d).getARGB(), 0x0dec7811u,
                                            0x0dec7811u};
        // In the default scheme band 0 comes to 0x0dafafb2; the literals for the other bands are
        // the accent 0xec7811 under the same alpha.
        for (int band = 0; band < Defs::kNumBands; ++band)
            EXPECT_EQ (argb (styles.bandsplitSlopeStyle (WarpelId::None, static_cast<Defs::Band> (band)),
                             BandsplitSlopeKeys::SLOPE),
                       noModuleSlopes[band]);
        EXPECT_EQ (
            argb (styles.bandsplitSlopeStyle (WarpelId::Time, Defs::Band::Low), BandsplitSlopeKeys::SLOPE),
            0x0d4ea322u);

        using K = BandsplitBandKeys;
        const auto low = styles.bandsplitBandStyle (WarpelId::Drive, Defs::Band::Low);
        // All seven keys are read in this test: six just below, and UNDERLINE_ACTIVE in the loop
        // over the bands.
        EXPECT_EQ (low.size(), 7u);
        EXPECT_EQ (low.get (K::INDENT, 0), 8);
        EXPECT_EQ (low.get (K::FONT, std::nullopt), makeFont (1));
        EXPECT_EQ (low.get (K::TEXT, {}), c.captionText);
        EXPECT_EQ (low.get (K::TEXT_ACTIVE, {}), c.tabTextActive);
        EXPECT_EQ (low.get (K::HOVER, {}), c.bandHover);
        EXPECT_EQ (low.get (K::UNDERLINE, {}), c.black);
        for (int band = 0; band < Defs::kNumBands; ++band)
        {
            const auto forBand = static_cast<Defs::Band> (band);
            const auto list = styles.bandsplitBandStyle (WarpelId::Drive, forBand);
            EXPECT_EQ (list.get (K::UNDERLINE_ACTIVE, {}),
                       styles.getWarpelBandColour (WarpelId::Drive, forBand));
            // `low` is the reference, so band 0 must report nothing. The other bands must report
            // UNDERLINE_ACTIVE and no other key, which also proves that their colours differ from
            // band 0's: equal colours would give an empty result and fail.
            const auto differing = differingKeys (list, low);
            EXPECT_TRUE (band == 0
                             ? differing.isEmpty()
                             : differing == juce::StringArray{K::UNDERLINE_ACTIVE.getIdentifier().toString()})
                << band << ": " << differing.joinIntoString (", ");
        }
    }
}

TEST (BandsplitStyles, HandleValueBoxesAndSlopeSelector)
{
    const ProductStyles styles (makePalette ("default"));
    const auto& c = styles.getColours();
    const auto handle = styles.bandsplitHandleStyle();
    EXPECT_EQ (handle.get (ReactiveControl::OUTLINE, {}), c.text);
    EXPECT_EQ (handle.get (ReactiveControl::OUTLINE_DOWN, {}), c.textDown);
    EXPECT_EQ (handle.get (ReactiveControl::FILL_OVER, {}), c.fillOver);

    // Only colour index 1 of the handle icon is set, in every state the list gives.
    const auto icon = styles.bandsplitHandleSvgStyle();
    // An empty list would run through the loop below without a single check, so the size comes
    // first.
    EXPECT_EQ (icon.size(), 3u);
    for (const auto& [id, value] : icon)
    {
        auto* colours = value.getIf<AttributeType::SvgColours>();
        ASSERT_NE (colours, nullptr);
        ASSERT_EQ (colours->size(), 1u);
        EXPECT_EQ ((*colours)[0].first, 1) << id.toString();
    }
    EXPECT_EQ (icon.get (svgKeys.OVER, {}), (SvgColours{{1, c.textOver}}));

    const auto valueBack = styles.bandsplitValueBoxBackStyle();
    EXPECT_EQ (valueBack.get (B::NORMAL, {}), c.background);
    EXPECT_EQ (valueBack.get (B::CORNERS, {}), (Corners{3.0f, true, true, true, true}));
    const auto value = styles.bandsplitValueBoxLabelStyle();
    EXPECT_EQ (value.size(), 3u);
    EXPECT_EQ (justification (value), 36);

    const auto menu = styles.bandsplitMenuBackStyle();
    // Listed in the order of `stateColours()`, with which this array must stay in step. Entries 3
    // to 5 repeat entries 0 to 2, and only the last has a colour of its own.
    const juce::Colour expected[]{c.buttonBack,     c.toggleBackOver, c.toggleBackDown,    c.buttonBack,
                                  c.toggleBackOver, c.toggleBackDown, c.toggleBackDisabled};
    const auto states = BackgroundElement::stateColours();
    for (std::size_t state = 0; state < 7; ++state)
        EXPECT_EQ (menu.get (*states[state], {}), expected[state]) << state;
    const auto menuLabel = styles.bandsplitMenuLabelStyle();
    EXPECT_EQ (menuLabel.get (labelKeys.ON, {}), c.textDown);
    // `contains` is needed for absent keys, since `get` would return its fallback and hide the
    // difference.
    EXPECT_FALSE (menuLabel.contains (labelKeys.ON_OVER.getIdentifier()));
    EXPECT_FALSE (menuLabel.contains (labelKeys.DISABLED.getIdentifier()));
    EXPECT_EQ (menuLabel.get (LabelElement::FONT, std::nullopt), makeFont (7));
    EXPECT_EQ (justification (menuLabel), 33);
    EXPECT_EQ (styles.bandsplitMenuArrowSvgStyle().size(), styles.svgStates().size());
}

TEST (SmoothingStyles, ValueLabelIsTheLfoValueInASmallerFontAndTheCurveKeepsItsColours)
{
    for (auto mode : {"default", "highContrast"})
    {
        SCOPED_TRACE (mode);
        const ProductStyles styles (makePalette (mode));
        const auto& c = styles.getColours();
        const auto value = styles.smoothingValueLabelStyle();
        const auto lfo = styles.lfoValueLabelStyle();
        EXPECT_EQ (value.size(), lfo.size());
        // Equal sizes and a single differing key, FONT, which both lists turn out to hold below,
        // together mean that the two lists have the same keys.
        EXPECT_TRUE (
            (differingKeys (value, lfo) == juce::StringArray{LabelElement::FONT.getIdentifier().toString()}));
        EXPECT_EQ (value.get (LabelElement::FONT, std::nullopt), makeFont (7));
        EXPECT_EQ (lfo.get (LabelElement::FONT, std::nullopt), makeFont (4));
        EXPECT_EQ (justification (value), 33);

        const auto back = styles.smoothingSliderBackStyle();
        EXPECT_EQ (back.get (B::ON_OVER, {}), c.darkButtonOver);
        EXPECT_EQ (back.get (B::CORNERS, {}), (Corners{3.0f, true, true, true, true}));

        // Raw ids, cast to WarpelId, so that the same expectations run for several modules.
        for (int id : {0, 12, 14})
        {
            const auto module = static_cast<WarpelId> (id);
            const auto bandColour = styles.getWarpelBandColour (module, Defs::Band::Mid);
            const auto graph = styles.smoothingGraphStyle (module, Defs::Band::Mid);
            using E = SmoothingCurveElement;
            // The four entries are the ones read below. That leaves no room for an over or down
            // colour, which is how the curve keeps its colours in every state.
            EXPECT_EQ (graph.size(), 4u);
            EXPECT_EQ (graph.get (E::COLOURS.NORMAL, {}), bandColour);
            EXPECT_EQ (argb (graph, E::HANDLE_COLOURS.NORMAL), 0xffffffffu);
            EXPECT_EQ (graph.get (E::HANDLE_RADIUS, 0.0f), 3.0f);
            EXPECT_EQ (graph.get (E::THICKNESS, 0.0f), 1.5f);

            const auto caption = styles.smoothingCaptionStyle (module, Defs::Band::Mid);
            // The band colour shows while the caption is pressed, and the plain caption colour
            // when it is on.
            EXPECT_EQ (caption.get (labelKeys.DOWN, {}), c.captionTransform (bandColour));
            EXPECT_EQ (caption.get (labelKeys.ON, {}), c.captionText);
            EXPECT_EQ (caption.get (LabelElement::FONT, std::nullopt), makeFont (1));
            EXPECT_EQ (justification (caption), 9);
        }
    }
}
} // namespace wr::test
