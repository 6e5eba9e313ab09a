/*
 * Builds the attribute lists for the preset library: the sync area, the browser's frame, the
 * preset list and search field, the pack filter, and the product's own module tags and filter.
 * Most methods combine fixed colours with shared fonts in a StyleListBuilder and return the list
 * by value. The accent colour marks sync progress and the selected pack tile. The palette is read
 * directly only by presetChooserBackStyle and tagFilterLabelStyle, so those two follow the colour
 * scheme. The module filter's reset button borrows the general reset button's lists.
 */
#include "ui/styles/ProductStyles.h"

#include "ui/styles/StateLists.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/FrameAndLibraryStyleKeys.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/PngBackgroundElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"
#include "ui/styles/StyleEntryBuilders.h"

namespace wr
{
namespace
{
    // The library's own looks: fixed colours rather than palette entries, so that the preset library looks
    // the same in both colour schemes.
    const auto& labelColours = LabelElement::COLOURS;
    // Bound during static initialisation, as are the label keys above; code that runs in another
    // file's static initialiser must not call these styles.
    const auto& svgColours = SvgElement::COLOURS;
    const juce::Colour white (0xffffffffu);
    const juce::Colour black (0xff000000u);
    const juce::Colour clear (0x00000000u);
    // Alpha 0x0d is 13 of 255, about 5 %: the disabled look of the icons here.
    const juce::Colour faintWhite (0x0dffffffu);
    // Alpha 0xb2 is 178 of 255, about 70 %. Being translucent, it takes on some of the ground,
    // unlike an opaque grey.
    const juce::Colour dimWhite (0xb2ffffffu);

    Corners allRounded (float radius)
    {
        // Only the radius is set; the four corner flags keep their defaults, and the preset
        // chooser styles below switch off one side of the result.
        Corners corners;
        corners.radius = radius;
        return corners;
    }

    juce::Justification justified (int flags)
    {
        return juce::Justification (flags);
    }

    // The order is JUCE's top, left, bottom, right, not the clockwise order known from CSS; mixing
    // them up swaps the bottom and right margins.
    juce::BorderSize<float> borders (float top, float left, float bottom, float right)
    {
        return {top, left, bottom, right};
    }

    /** One colour at index 0 per listed state; states left out fall back along the toolkit's chain. */
    AttributeList
    svgColourStates (std::initializer_list<std::pair<const SvgColoursKey*, juce::Colour>> states)
    {
        // The keys come as pointers because an initializer_list cannot hold references, and they
        // are dereferenced unchecked, so none may be null. An empty argument gives an empty list.
        // An icon with a second colour index needs its own SvgColours, as in
        // favouriteFilterSvgStyle.
        AttributeList list;
        for (const auto& [key, colour] : states)
            list.set (*key, SvgColours{{0, colour}});
        return list;
    }
} // namespace

// The sync area of the library view.

AttributeList ProductStyles::syncStatusLabelStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (1))
        .set (labelColours.NORMAL, juce::Colour (0xff898989u))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::bottomLeft))
        .build();
}

AttributeList ProductStyles::syncProgressBarStyle() const
{
    // Uses the product accent, so the bar changes with it, unlike the fixed greys around it.
    return StyleListBuilder().set (ProgressBarKeys::COLOUR, m_accentColour).build();
}

AttributeList ProductStyles::syncButtonLabelStyle() const
{
    // The seven colours go by position: three off states, three on states, then disabled. Hovering
    // or pressing does not change the label while off, as all three entries are dimWhite; on makes
    // it fully white, and disabled drops to 0x47, about 28 %.
    return StyleListBuilder (stateColours (labelColours, {dimWhite, dimWhite, dimWhite, white, white, white,
                                                          juce::Colour (0x47ffffffu)}))
        .set (LabelElement::BORDERS, borders (0.0f, 0.0f, 0.0f, 5.0f))
        .set (LabelElement::FONT, font (2))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::centred))
        .build();
}

// The preset browser's frame: title, favourites filter, close button, heading and count.

AttributeList ProductStyles::browserTitleLabelStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (9, true))
        .set (labelColours.NORMAL, juce::Colour (0xffbababeu))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::bottomLeft))
        .build();
}

AttributeList ProductStyles::favouriteFilterSvgStyle() const
{
    // Index 0 is the heart, index 1 its inner mark: a faint red heart while off, opaque red with white on.
    const auto pair = [] (juce::uint32 heart, juce::uint32 mark) {
        // Both indices are filled for every state, so neither part of the icon is left to a
        // fallback.
        return SvgColours{{0, juce::Colour (heart)}, {1, juce::Colour (mark)}};
    };
    AttributeList list;
    // Over rest, hover and press the mark's alpha climbs 0x00, 0x4c, 0x99, or 0, 30 and 60 %, so
    // that hovering already hints at the opaque mark of the on state.
    list.set (svgColours.NORMAL, pair (0x66ff4040u, 0x00ffffffu));
    list.set (svgColours.OVER, pair (0x80ff4040u, 0x4cffffffu));
    list.set (svgColours.DOWN, pair (0xffff8686u, 0x99ffffffu));
    list.set (svgColours.ON, pair (0xffff4040u, 0xffffffffu));
    list.set (svgColours.ON_OVER, pair (0xffff6666u, 0xffffffffu));
    list.set (svgColours.ON_DOWN, pair (0xffff8686u, 0xffffffffu));
    // Disabled drops the red: both parts become white at about 5 %, so the icon no longer reads as
    // on or off.
    list.set (svgColours.DISABLED, pair (0x0dffffffu, 0x0dffffffu));
    return list;
}

AttributeList ProductStyles::browserCloseBackStyle() const
{
    // Only the three off states have a fill; the four clear entries leave on and disabled without
    // a back, so a disabled button shows just its faint icon.
    return StyleListBuilder (
               backgroundStateColours ({juce::Colour (0xff38383bu), juce::Colour (0xff555559u),
                                        juce::Colour (0xff616165u), clear, clear, clear, clear}))
        .set (BackgroundElement::CORNERS, allRounded (3.0f))
        .build();
}

AttributeList ProductStyles::browserCloseSvgStyle() const
{
    // Hovered, pressed and on are all full white; the feedback between hover and press comes from
    // browserCloseBackStyle alone.
    return svgStateColours ({dimWhite, white, white, white, white, white, faintWhite});
}

AttributeList ProductStyles::browserHeadingLabelStyle() const
{
    // The font is built directly because its height of 28.4 is given here and not by an index to
    // `font`. The explicit std::optional hands the builder an optional font, not a bare
    // juce::Font.
    return StyleListBuilder()
        .set (LabelElement::FONT, std::optional<juce::Font> (juce::Font ("Verdana", 28.4f, juce::Font::bold)))
        .set (labelColours.NORMAL, juce::Colour (0xfff2f2f2u))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::bottomLeft))
        .build();
}

AttributeList ProductStyles::browserCountLabelStyle() const
{
    // Shares colour and bottom-left alignment with the heading. The left border of 13 keeps a gap
    // in front of the count, and the bottom border of 3 raises its smaller text.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (7, true))
        .set (labelColours.NORMAL, juce::Colour (0xfff2f2f2u))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::bottomLeft))
        .set (LabelElement::BORDERS, borders (0.0f, 13.0f, 3.0f, 0.0f))
        .build();
}

// The preset list and the search field.

AttributeList ProductStyles::searchControlStyle() const
{
    // The black ground goes with the white text of searchEditorStyle; a light colour here would
    // make that text unreadable.
    return StyleListBuilder()
        .set (Box::CORNERS, allRounded (3.0f))
        .set (PresetSearchControlKeys::FRAME, juce::Colour (0xff46464au))
        .set (PresetSearchControlKeys::FRAME_THICKNESS, 1.0f)
        .set (Box::BACK, black)
        .build();
}

AttributeList ProductStyles::presetTableStyle() const
{
    return StyleListBuilder().set (PresetTableViewKeys::THUMB, juce::Colour (0xff555555u)).build();
}

AttributeList ProductStyles::presetTableHintLabelStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (1))
        .set (labelColours.NORMAL, juce::Colour (0xff787878u))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::centredBottom))
        .build();
}

AttributeList ProductStyles::presetLineFavouriteSvgStyle() const
{
    // The order of the entries matters. The last four equal the heart colours that
    // favouriteFilterSvgStyle sets for on, on hovered, on pressed and disabled, so the hearts in
    // the list and in the filter match while on; change both together.
    return svgStateColours ({juce::Colour (0xff3f3f43u), juce::Colour (0xff616165u),
                             juce::Colour (0xffafafb2u), juce::Colour (0xffff4040u),
                             juce::Colour (0xffff6666u), juce::Colour (0xffff8686u), faintWhite});
}

AttributeList ProductStyles::presetLineMenuSvgStyle() const
{
    // Only the resting colour is given, so the menu icon gets no hover or press colour of its own.
    return svgColourStates ({{&svgColours.NORMAL, dimWhite}});
}

AttributeList ProductStyles::presetLineLabelStyle() const
{
    // withBrightness sets an absolute value, so the resting text is an opaque grey of about 178.
    // It looks like dimWhite on black but, unlike it, does not lighten with the line's hover fill.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (2))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::centredLeft))
        .set (labelColours.NORMAL, white.withBrightness (0.7f))
        .set (labelColours.ON, white)
        .build();
}

AttributeList ProductStyles::presetLineBackStyle() const
{
    // The chosen line's 0x1a (26) lies between hover at 0x12 (18) and press at 0x21 (33), so the
    // three can be told apart. All are translucent white that lightens the ground beneath.
    return StyleListBuilder()
        .set (BackgroundElement::CORNERS, allRounded (3.0f))
        .set (BackgroundElement::NORMAL, clear)
        .set (BackgroundElement::OVER, juce::Colour (0x12ffffffu))
        .set (BackgroundElement::DOWN, juce::Colour (0x21ffffffu))
        .set (BackgroundElement::ON, juce::Colour (0x1affffffu))
        .build();
}

// The pack filter: category tiles, group tiles with their captions, pack buttons and the selection arrow.

AttributeList ProductStyles::categoryTileLabelStyle() const
{
    // With top-left alignment the borders act as a start position: the text begins 12 from the
    // left and 27 from the top of the tile.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (7, true))
        .set (LabelElement::BORDERS, borders (27.0f, 12.0f, 0.0f, 0.0f))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::topLeft))
        .set (labelColours.NORMAL, dimWhite)
        .set (labelColours.OVER, white)
        .set (labelColours.ON, white)
        .build();
}

AttributeList ProductStyles::packTileFrameStyle() const
{
    // The frame is invisible until the tile is on, then takes the accent. Its radius equals that
    // of packTilePictureStyle, so the line follows the picture's rounded corners; change both
    // together.
    return StyleListBuilder()
        .set (FrameElement::CORNERS, allRounded (3.0f))
        .set (FrameElement::COLOURS.NORMAL, clear)
        .set (FrameElement::COLOURS.ON, m_accentColour)
        .build();
}

AttributeList ProductStyles::packButtonLabelStyle() const
{
    // Equal side borders keep long names off the rounded edges without moving the centre of the
    // text.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (7))
        .set (LabelElement::BORDERS, borders (0.0f, 9.0f, 0.0f, 9.0f))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::centred))
        .set (labelColours.NORMAL, dimWhite)
        .set (labelColours.OVER, white)
        .set (labelColours.ON, white)
        .build();
}

AttributeList ProductStyles::packTilePictureStyle() const
{
    return StyleListBuilder()
        .set (PngBackgroundElement::CORNERS, allRounded (3.0f))
        .set (PngBackgroundElement::OPACITY, 1.0f)
        .build();
}

AttributeList ProductStyles::packButtonBackStyle() const
{
    // One colour serves all three on states, so a chosen pack button does not react to hovering or
    // pressing. It is darker than the resting colour (0x1f against 0x38), which makes the choice
    // look sunken.
    const juce::Colour chosen (0xff1f1f23u);
    return StyleListBuilder()
        .set (BackgroundElement::CORNERS, allRounded (3.0f))
        .set (BackgroundElement::NORMAL, juce::Colour (0xff38383cu))
        .set (BackgroundElement::OVER, juce::Colour (0xff555559u))
        .set (BackgroundElement::DOWN, juce::Colour (0xff616165u))
        .set (BackgroundElement::ON, chosen)
        .set (BackgroundElement::ON_OVER, chosen)
        .set (BackgroundElement::ON_DOWN, chosen)
        .build();
}

AttributeList ProductStyles::packGroupCaptionStyle() const
{
    // 0xcc is 204 of 255: white at 80 %, a little stronger than the resting text of the tiles and
    // buttons.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (7, true))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::centredLeft))
        .set (labelColours.NORMAL, juce::Colour (0xccffffffu))
        .build();
}

AttributeList ProductStyles::packFilterArrowStyle() const
{
    // A single entry needs no builder; the colour is opaque, so nothing behind the arrow shows
    // through.
    return AttributeList{makeSvgColourAttribute (SvgBox::PALETTE, juce::Colour (0xff0f0f12u))};
}

// The product's additions: the box behind the preset chooser, the module tags and the module filter.

AttributeList ProductStyles::presetChooserBackStyle() const
{
    // Takes its colour from the palette, so this box changes in high contrast while the fixed
    // library colours do not.
    return StyleListBuilder().set (Box::BACK, m_colours->listBack).build();
}

AttributeList ProductStyles::presetChooserEndCapCornersStyle() const
{
    // `corners` is a local copy, so clearing its left flags affects no other style. Only the right
    // side stays rounded, and the straight left edge can meet the part beside it.
    auto corners = allRounded (3.0f);
    corners.topLeft = corners.bottomLeft = false;
    return StyleListBuilder().set (Box::CORNERS, corners).build();
}

AttributeList ProductStyles::presetChooserLikeCornersStyle() const
{
    // The mirror image of the end cap: rounded on the left, straight on the right. The entry goes
    // under BackgroundElement's key, not Box's, as the two lists serve different kinds of element.
    auto corners = allRounded (3.0f);
    corners.topRight = corners.bottomRight = false;
    return StyleListBuilder().set (BackgroundElement::CORNERS, corners).build();
}

AttributeList ProductStyles::tagFilterLabelStyle() const
{
    // The text colour is a palette entry, so it moves with the colour scheme.
    return StyleListBuilder()
        .set (labelColours.NORMAL, m_colours->brightText)
        .set (LabelElement::FONT, font (1, true))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::centred))
        .build();
}

AttributeList ProductStyles::warpelTagsStyle() const
{
    // An inactive tag is white at about 7 % (0x12 of 255), whatever its module; an active one has
    // the full alpha of 1.
    return StyleListBuilder()
        .set (WarpelTagsKeys::INACTIVE, juce::Colour (0x12ffffffu))
        .set (WarpelTagsKeys::ACTIVE_ALPHA, 1.0f)
        .build();
}

AttributeList ProductStyles::selectableWarpelTagsStyle() const
{
    // The first six entries are plain factors, not colours. Hover and press share 0.7, and the on
    // states are all 1.0, so a selected tag does not change through them when hovered. The ring
    // makes the same distinction by alpha: 0x66, or 40 %, on hover and opaque when on.
    return StyleListBuilder()
        .set (SelectableWarpelTagsKeys::NORMAL, 0.5f)
        .set (SelectableWarpelTagsKeys::OVER, 0.7f)
        .set (SelectableWarpelTagsKeys::DOWN, 0.7f)
        .set (SelectableWarpelTagsKeys::ON, 1.0f)
        .set (SelectableWarpelTagsKeys::ON_OVER, 1.0f)
        .set (SelectableWarpelTagsKeys::ON_DOWN, 1.0f)
        .set (SelectableWarpelTagsKeys::DENIED_BACK, black)
        .set (SelectableWarpelTagsKeys::DENIED_ON, white)
        .set (SelectableWarpelTagsKeys::DENIED_ON_OVER, white)
        .set (SelectableWarpelTagsKeys::DENIED_ON_DOWN, white)
        .set (SelectableWarpelTagsKeys::RING_OVER, juce::Colour (0x66ffffffu))
        .set (SelectableWarpelTagsKeys::RING_ON, white)
        .build();
}

AttributeList ProductStyles::warpelFilterResetBackStyle() const
{
    // Forwards to the general reset button, so both buttons stay alike; restyling that one changes
    // the filter's reset too.
    return resetButtonBackStyle();
}

AttributeList ProductStyles::warpelFilterResetIconStyle() const
{
    // Forwarded for the same reason as the back, which keeps icon and back a matching pair.
    return resetButtonSvgStyle();
}
} // namespace wr
