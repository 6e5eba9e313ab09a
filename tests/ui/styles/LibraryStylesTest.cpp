/*
 * Pins the looks of the preset browser, its pack filter, its tags and the chooser as literal
 * colours, fonts, borders and corners. Small readers in the unnamed namespace turn an attribute
 * list into plain values, and the tests compare those with the expected numbers. Another group of
 * helpers compares two whole lists, which lets one test show that a table of styles does not
 * depend on the colour scheme. Each test builds its own ProductStyles from a named palette, so the
 * tests share no changing state and can run in any order.
 */
#include "StyleListReaders.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/FrameAndLibraryStyleKeys.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/PngBackgroundElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/elements/SvgElement.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    using Library = AttributeList (ProductStyles::*)() const;

    // Short names for the two sets of state keys, bound by reference so the tests use the
    // elements' own key objects.
    const auto& label = LabelElement::COLOURS;
    const auto& icon = SvgElement::COLOURS;

    juce::uint32 labelColour (const AttributeList& list, const ColourKey& key)
    {
        return argb (list, key);
    }

    // The fallback of -1 on all sides matches no border expected below, so a list without borders
    // fails instead of passing as zero.
    juce::BorderSize<float> bordersOf (const AttributeList& list)
    {
        return list.get (LabelElement::BORDERS, juce::BorderSize<float> (-1.0f));
    }

    juce::Font fontOf (const AttributeList& list)
    {
        // The font attribute is itself optional, so a missing entry and a stored empty one both
        // end up as the font of height 1. A height check then fails with a readable number instead
        // of dereferencing an empty optional.
        return list.get (LabelElement::FONT, std::optional<juce::Font>()).value_or (juce::Font (1.0f));
    }

    // Builds the colours of an icon with a single entry, at index 0.
    SvgColours one (juce::uint32 colour)
    {
        return {{0, juce::Colour (colour)}};
    }

    // Sets the fields by name, so the four flags read clockwise from the top left whatever order
    // Corners declares them in.
    Corners rounded (float radius, bool topLeft, bool topRight, bool bottomRight, bool bottomLeft)
    {
        Corners c;
        c.radius = radius;
        c.topLeft = topLeft;
        c.topRight = topRight;
        c.bottomRight = bottomRight;
        c.bottomLeft = bottomLeft;
        return c;
    }

    // getIf gives a null pointer when the value holds another type, so both pointers are tested
    // before they are dereferenced. Two values that both lack type N count as different, not as
    // equal.
    template <AttributeType N> bool sameIf (const AttributeValue& a, const AttributeValue& b)
    {
        const auto *x = a.getIf<N>(), *y = b.getIf<N>();
        return x != nullptr && y != nullptr && *x == *y;
    }

    bool sameValue (const AttributeValue& a, const AttributeValue& b)
    {
        // Once the types are known to match, the switch needs to look at only one of the two
        // values.
        if (a.getType() != b.getType())
            return false;
        switch (a.getType())
        {
        case AttributeType::Colour:
            return sameIf<AttributeType::Colour> (a, b);
        case AttributeType::SvgColours:
            return sameIf<AttributeType::SvgColours> (a, b);
        case AttributeType::Font:
            return sameIf<AttributeType::Font> (a, b);
        case AttributeType::Float:
            return sameIf<AttributeType::Float> (a, b);
        case AttributeType::Borders:
            return sameIf<AttributeType::Borders> (a, b);
        case AttributeType::Corners:
            return sameIf<AttributeType::Corners> (a, b);
        case AttributeType::Justification:
            return sameIf<AttributeType::Justification> (a, b);
        // A type without a case above counts as unequal even when both values are the same. A
        // style that starts to use a new attribute type therefore fails the comparison until a
        // case is added here, rather than passing unchecked.
        default:
            return false;
        }
    }

    /** Whether two lists hold the same keys with the same values, compared through each key's kind. */
    bool sameList (const AttributeList& a, const AttributeList& b)
    {
        // The size check makes the one-way loop below enough: with equal sizes and every key of a
        // found in b, b has no room for a key of its own. Without it, {x} and {x, y} would compare
        // equal in one direction.
        if (a.size() != b.size())
            return false;
        for (const auto& [id, value] : a)
        {
            const auto* other = b.findValue (id);
            if (other == nullptr || !sameValue (value, *other))
                return false;
        }
        return true;
    }
} // namespace

TEST (LibraryStyles, BrowserFrameLabelsKeepTheirFontsPlacesAndColours)
{
    const ProductStyles styles (makePalette ("default"));

    const auto count = styles.browserCountLabelStyle();
    EXPECT_EQ (labelColour (count, label.NORMAL), 0xfff2f2f2u);
    EXPECT_FLOAT_EQ (fontOf (count).getHeight(), 13.2f);
    EXPECT_TRUE (fontOf (count).isBold());
    EXPECT_EQ (justification (count), juce::Justification::bottomLeft);
    // BorderSize takes top, left, bottom, right, so the count sits 13 in from the left and 3 up
    // from the bottom, in line with its bottomLeft justification.
    EXPECT_EQ (bordersOf (count), juce::BorderSize<float> (0.0f, 13.0f, 3.0f, 0.0f));

    const auto heading = styles.browserHeadingLabelStyle();
    EXPECT_FLOAT_EQ (fontOf (heading).getHeight(), 28.4f);
    EXPECT_TRUE (fontOf (heading).isBold());
    EXPECT_EQ (labelColour (heading, label.NORMAL), 0xfff2f2f2u);
    EXPECT_EQ (justification (heading), juce::Justification::bottomLeft);

    const auto title = styles.browserTitleLabelStyle();
    EXPECT_FLOAT_EQ (fontOf (title).getHeight(), 21.0f);
    EXPECT_TRUE (fontOf (title).isBold());
    EXPECT_EQ (labelColour (title, label.NORMAL), 0xffbababeu);

    const auto status = styles.syncStatusLabelStyle();
    EXPECT_FLOAT_EQ (fontOf (status).getHeight(), 11.0f);
    EXPECT_EQ (labelColour (status, label.NORMAL), 0xff898989u);
    EXPECT_EQ (justification (status), juce::Justification::bottomLeft);

    const auto sync = styles.syncButtonLabelStyle();
    // The states differ only in the alpha of white: 0xb2 is about 70%, 0x47 about 28%, and ON is
    // opaque.
    EXPECT_EQ (labelColour (sync, label.DOWN), 0xb2ffffffu);
    EXPECT_EQ (labelColour (sync, label.ON), 0xffffffffu);
    EXPECT_EQ (labelColour (sync, label.DISABLED), 0x47ffffffu);
    // Only the right side has a border, which moves the centred text 2.5 to the left of the
    // middle.
    EXPECT_EQ (bordersOf (sync), juce::BorderSize<float> (0.0f, 0.0f, 0.0f, 5.0f));
    EXPECT_EQ (justification (sync), juce::Justification::centred);
}

TEST (LibraryStyles, ButtonsAndIconsOfTheBrowser)
{
    const ProductStyles styles (makePalette ("default"));

    const auto favourites = styles.favouriteFilterSvgStyle();
    // The favourites icon has two coloured parts, so each expected value needs an entry for index
    // 0 and one for index 1.
    const auto pair = [] (juce::uint32 a, juce::uint32 b) {
        return SvgColours{{0, juce::Colour (a)}, {1, juce::Colour (b)}};
    };
    // At rest the red part shows at 40% (0x66 is 102 of 255) and the second part is fully
    // transparent. Hovering brings the second part up to about 30%, and ON makes both opaque.
    EXPECT_EQ (svg (favourites, icon.NORMAL), pair (0x66ff4040u, 0x00ffffffu));
    EXPECT_EQ (svg (favourites, icon.OVER), pair (0x80ff4040u, 0x4cffffffu));
    EXPECT_EQ (svg (favourites, icon.ON), pair (0xffff4040u, 0xffffffffu));
    // Disabled drops the red: both parts become the same white at about 5%.
    EXPECT_EQ (svg (favourites, icon.DISABLED), pair (0x0dffffffu, 0x0dffffffu));

    const auto closeBack = styles.browserCloseBackStyle();
    EXPECT_EQ (corners (closeBack), rounded (3.0f, true, true, true, true));
    EXPECT_EQ (argb (closeBack, BackgroundElement::NORMAL), 0xff38383bu);
    EXPECT_EQ (argb (closeBack, BackgroundElement::DOWN), 0xff616165u);
    // The on states and the disabled state have no visible background, so only the off states
    // paint the button.
    for (const auto* key : {&BackgroundElement::ON, &BackgroundElement::ON_OVER, &BackgroundElement::ON_DOWN,
                            &BackgroundElement::DISABLED})
        EXPECT_EQ (argb (closeBack, *key), 0x00000000u);
    const auto closeIcon = styles.browserCloseSvgStyle();
    EXPECT_EQ (svg (closeIcon, icon.NORMAL), one (0xb2ffffffu));
    EXPECT_EQ (svg (closeIcon, icon.OVER), one (0xffffffffu));
    EXPECT_EQ (svg (closeIcon, icon.DISABLED), one (0x0dffffffu));

    const auto search = styles.searchControlStyle();
    EXPECT_EQ (search.get (Box::CORNERS, {}), rounded (3.0f, true, true, true, true));
    EXPECT_EQ (argb (search, PresetSearchControlKeys::FRAME), 0xff46464au);
    // Exact comparison works here because 1.0 has an exact float form, and the 0.0 fallback makes
    // a missing thickness fail.
    EXPECT_EQ (search.get (PresetSearchControlKeys::FRAME_THICKNESS, 0.0f), 1.0f);
    EXPECT_EQ (argb (search, Box::BACK), 0xff000000u);

    const auto hint = styles.presetTableHintLabelStyle();
    EXPECT_EQ (labelColour (hint, label.NORMAL), 0xff787878u);
    EXPECT_EQ (justification (hint), juce::Justification::centredBottom);

    const auto lineLabel = styles.presetLineLabelStyle();
    // The expected grey is computed by JUCE, so its rounding of 0.7 brightness to a byte is not
    // copied into the test as a number.
    EXPECT_EQ (labelColour (lineLabel, label.NORMAL), juce::Colours::white.withBrightness (0.7f).getARGB());
    EXPECT_EQ (labelColour (lineLabel, label.ON), 0xffffffffu);
    EXPECT_EQ (lineLabel.size(), 4u) << "the other states follow the fallback chain";
    const auto lineBack = styles.presetLineBackStyle();
    // The line is transparent at rest and gets a thin white veil otherwise: about 7% on hover, 13%
    // when pressed and 10% when chosen.
    EXPECT_EQ (argb (lineBack, BackgroundElement::NORMAL), 0x00000000u);
    EXPECT_EQ (argb (lineBack, BackgroundElement::OVER), 0x12ffffffu);
    EXPECT_EQ (argb (lineBack, BackgroundElement::DOWN), 0x21ffffffu);
    EXPECT_EQ (argb (lineBack, BackgroundElement::ON), 0x1affffffu);
    EXPECT_EQ (svg (styles.presetLineFavouriteSvgStyle(), icon.NORMAL), one (0xff3f3f43u));
    EXPECT_EQ (svg (styles.presetLineFavouriteSvgStyle(), icon.ON_DOWN), one (0xffff8686u));
    // The menu icon stores a single entry, which the next check shows to be NORMAL. The other
    // states have no colour of their own in this list.
    EXPECT_EQ (styles.presetLineMenuSvgStyle().size(), 1u);
    EXPECT_EQ (svg (styles.presetLineMenuSvgStyle(), icon.NORMAL), one (0xb2ffffffu));
}

TEST (LibraryStyles, PackFilterTilesAndButtons)
{
    const ProductStyles styles (makePalette ("default"));

    const auto frame = styles.packTileFrameStyle();
    // The unchosen frame is set to transparent on purpose of the look, so a tile shows an outline
    // only in a state with a visible colour.
    EXPECT_EQ (argb (frame, FrameElement::COLOURS.NORMAL), 0x00000000u);
    EXPECT_EQ (argb (frame, FrameElement::COLOURS.ON), 0xffec7811u) << "the accent marks the chosen tile";
    EXPECT_EQ (frame.get (FrameElement::CORNERS, {}), rounded (3.0f, true, true, true, true));
    // The style must leave the thickness out, since an entry here would take the place of the
    // element's own value. get() could not show this, as it answers with the fallback for a
    // missing key.
    EXPECT_FALSE (frame.contains (FrameElement::THICKNESS.getIdentifier())) << "the element's own thickness";

    const auto category = styles.categoryTileLabelStyle();
    EXPECT_FLOAT_EQ (fontOf (category).getHeight(), 13.2f);
    EXPECT_TRUE (fontOf (category).isBold());
    // The text starts 27 down and 12 in from the tile's top left corner, which only works together
    // with the topLeft justification checked next.
    EXPECT_EQ (bordersOf (category), juce::BorderSize<float> (27.0f, 12.0f, 0.0f, 0.0f));
    EXPECT_EQ (justification (category), juce::Justification::topLeft);
    EXPECT_EQ (labelColour (category, label.NORMAL), 0xb2ffffffu);
    EXPECT_EQ (labelColour (category, label.ON), 0xffffffffu);

    const auto pack = styles.packButtonLabelStyle();
    EXPECT_FALSE (fontOf (pack).isBold());
    // Equal borders of 9 at left and right.
    EXPECT_EQ (bordersOf (pack), juce::BorderSize<float> (0.0f, 9.0f, 0.0f, 9.0f));
    const auto back = styles.packButtonBackStyle();
    EXPECT_EQ (argb (back, BackgroundElement::NORMAL), 0xff38383cu);
    EXPECT_EQ (argb (back, BackgroundElement::ON_OVER), 0xff1f1f23u);
    EXPECT_FALSE (back.contains (BackgroundElement::DISABLED.getIdentifier()));

    const auto caption = styles.packGroupCaptionStyle();
    EXPECT_EQ (labelColour (caption, label.NORMAL), 0xccffffffu);
    EXPECT_EQ (justification (caption), juce::Justification::centredLeft);
    // The arrow is read from SvgBox with one palette for the whole icon, not from the per-state
    // colours of SvgElement.
    EXPECT_EQ (styles.packFilterArrowStyle().get (SvgBox::PALETTE, {}), one (0xff0f0f12u));
    // Full opacity is checked against a fallback of 0, so the entry has to be present.
    EXPECT_EQ (styles.packTilePictureStyle().get (PngBackgroundElement::OPACITY, 0.0f), 1.0f);
}

TEST (LibraryStyles, TagsAndTheChooserBack)
{
    // Holds the two colours that change with the scheme. The tag colours further down are written
    // as plain numbers because both schemes must give the same ones.
    struct Scheme
    {
        const char* mode;
        juce::uint32 chooserBack, filterLabel;
    };
    for (const auto& s :
         {Scheme{"default", 0xff28282cu, 0xfff2f2f2u}, Scheme{"highContrast", 0xff27272bu, 0xffffffffu}})
    {
        // Adds the palette name to each failure in this pass, as both passes run the same lines.
        SCOPED_TRACE (s.mode);
        const ProductStyles styles (makePalette (s.mode));
        // The chooser backs differ by just one step per channel, 0x28282c against 0x27272b, so the
        // check needs exact values.
        EXPECT_EQ (argb (styles.presetChooserBackStyle(), Box::BACK), s.chooserBack);
        const auto caption = styles.tagFilterLabelStyle();
        EXPECT_EQ (labelColour (caption, label.NORMAL), s.filterLabel);
        EXPECT_TRUE (fontOf (caption).isBold());
        EXPECT_FLOAT_EQ (fontOf (caption).getHeight(), 11.0f);
        EXPECT_EQ (justification (caption), juce::Justification::centred);

        const auto tags = styles.warpelTagsStyle();
        EXPECT_EQ (argb (tags, WarpelTagsKeys::INACTIVE), 0x12ffffffu);
        const auto filter = styles.selectableWarpelTagsStyle();
        EXPECT_EQ (argb (filter, SelectableWarpelTagsKeys::DENIED_BACK), 0xff000000u);
        EXPECT_EQ (argb (filter, SelectableWarpelTagsKeys::DENIED_ON), 0xffffffffu);
        EXPECT_EQ (argb (filter, SelectableWarpelTagsKeys::RING_OVER), 0x66ffffffu);
        EXPECT_EQ (argb (filter, SelectableWarpelTagsKeys::RING_ON), 0xffffffffu);
        EXPECT_EQ (filter.get (SelectableWarpelTagsKeys::OVER, 0.0f), 0.7f);
    }
}

// Calls each listed style on both palettes and compares the full lists. A style whose colours
// follow the palette, such as presetChooserBackStyle, does not belong in this table.
TEST (LibraryStyles, TheLibrarysOwnLooksAreTheSameInBothSchemes)
{
    const ProductStyles plain (makePalette ("default")), contrast (makePalette ("highContrast"));
    // A row pairs a name for failure messages with a pointer to a const member that takes no
    // arguments. Styles that need a module, a band or an active flag do not fit this type.
    const std::pair<const char*, Library> fixed[] = {
        {"syncStatusLabel", &ProductStyles::syncStatusLabelStyle},
        {"syncProgressBar", &ProductStyles::syncProgressBarStyle},
        {"syncButtonLabel", &ProductStyles::syncButtonLabelStyle},
        {"browserTitleLabel", &ProductStyles::browserTitleLabelStyle},
        {"favouriteFilterSvg", &ProductStyles::favouriteFilterSvgStyle},
        {"browserCloseBack", &ProductStyles::browserCloseBackStyle},
        {"browserCloseSvg", &ProductStyles::browserCloseSvgStyle},
        {"browserHeadingLabel", &ProductStyles::browserHeadingLabelStyle},
        {"browserCountLabel", &ProductStyles::browserCountLabelStyle},
        {"searchControl", &ProductStyles::searchControlStyle},
        {"presetTable", &ProductStyles::presetTableStyle},
        {"presetTableHintLabel", &ProductStyles::presetTableHintLabelStyle},
        {"presetLineFavouriteSvg", &ProductStyles::presetLineFavouriteSvgStyle},
        {"presetLineMenuSvg", &ProductStyles::presetLineMenuSvgStyle},
        {"presetLineLabel", &ProductStyles::presetLineLabelStyle},
        {"presetLineBack", &ProductStyles::presetLineBackStyle},
        {"categoryTileLabel", &ProductStyles::categoryTileLabelStyle},
        {"packTileFrame", &ProductStyles::packTileFrameStyle},
        {"packButtonLabel", &ProductStyles::packButtonLabelStyle},
        {"packTilePicture", &ProductStyles::packTilePictureStyle},
        {"packButtonBack", &ProductStyles::packButtonBackStyle},
        {"packGroupCaption", &ProductStyles::packGroupCaptionStyle},
        {"packFilterArrow", &ProductStyles::packFilterArrowStyle},
        {"warpelTags", &ProductStyles::warpelTagsStyle},
        {"selectableWarpelTags", &ProductStyles::selectableWarpelTagsStyle},
    };
    for (const auto& [name, style] : fixed)
    {
        const auto a = (plain.*style)(), b = (contrast.*style)();
        // Two empty lists would compare equal, so this check keeps a style that returns nothing
        // from passing as unchanged.
        EXPECT_FALSE (a.isEmpty()) << name;
        EXPECT_TRUE (sameList (a, b)) << name;
    }
}

TEST (LibraryStyles, TheChoosersEndsRoundOnlyTheirOuterCorners)
{
    const ProductStyles styles (makePalette ("default"));
    // The end cap rounds its two right corners and the like button its two left ones, so each
    // keeps square corners on the other side.
    EXPECT_EQ (styles.presetChooserEndCapCornersStyle().get (Box::CORNERS, {}),
               rounded (3.0f, false, true, true, false));
    EXPECT_EQ (corners (styles.presetChooserLikeCornersStyle()), rounded (3.0f, true, false, false, true));
}
} // namespace wr::test
