/*
 * Builds the controls of a module's panel for one module and one band: sliders, range sliders,
 * menus, options, toggles and a few boxes and views. The usual path is to wrap a state in a value
 * adapter, create the control with a layout function, add its named parts ("BACK", "SLOT", "BAR",
 * "VALUE", "HANDLE" and so on), hand it to a parent component and apply the styles for the module,
 * band and active flag. Layout functions and style helpers meet the parts through those names, so
 * a part's name must match in the layout, the builder and the styling. Styling skips parts that a
 * control lacks, which lets one styling method serve several kinds of control. The builders that
 * attach a control return a plain pointer to it while the parent owns it; the few that return a
 * unique_ptr leave attaching to the caller.
 */
#include "ui/panels/factory/WarpelControlFactory.h"

#include "ui/toolkit/views/VectorScopeView.h"
#include "ui/visualisers/ParameterDot.h"

#include "plugin/context/ProductBaseContext.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/plugin/SectionBandId.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/RangeSliderControl.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "texts/Texts.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "plugin/registry/ValueFormatters.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/style/StyleValueHelpers.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/elements/SvgElement.h"

#include <cmath>

namespace wr
{
namespace
{
    using Rect = juce::Rectangle<int>;

    // A control that is null or has no adapter counts as 0, and values outside 0 to 1 are clamped,
    // so the layouts below can multiply a travel distance by the result without a handle leaving
    // its track.
    float normalisedValueOf (const CompositeControl* control)
    {
        auto* adapter = control != nullptr ? control->getValueAdapter() : nullptr;
        return adapter != nullptr ? juce::jlimit (0.0f, 1.0f, adapter->getNormalisedValue()) : 0.0f;
    }

    // Tells a complete layout from a partial one, such as the pass after a value change. Without a
    // control the answer is false, so a layout then skips its fixed parts and does just the handle
    // step.
    bool isFullPass (const LambdaControlLayout& layout)
    {
        return layout.getControl() != nullptr && layout.getControl()->isFullLayout();
    }

    /** An embedded picture by file name, in the colour space its file name chooses. */
    SvgSource picture (const char* fileName)
    {
        // The result goes into an SvgStates table or serves as the fallback picture of an icon
        // option, so callers work with file names and sources alike.
        return embeddedSvgSource (fileName);
    }

    // Gives every control state the same picture; differences between normal, hovered and pressed
    // then have to come from the style applied to the element, not from the drawing.
    SvgStates handlePicture (const char* fileName)
    {
        SvgStates states;
        states.fill (picture (fileName));
        return states;
    }

    // The arguments keep the order of juce::BorderSize: top, left, bottom, right. A shorter
    // spelling for the insets in addBarPart, where swapping two of them would move the bar's start
    // to another edge.
    juce::BorderSize<float> borders (float top, float left, float bottom, float right)
    {
        return juce::BorderSize<float> (top, left, bottom, right);
    }

    // Adds a style on top of what the part already has, so attributes set before, such as corners
    // or justification, are not discarded by a replacement. A missing part is skipped silently,
    // which means that a misspelt part name shows up as an unstyled part and not as an error.
    void mergeInto (CompositeControl& control, const ElementId& part, const StyleWrapper& style)
    {
        if (auto* element = control.findElement (part))
            element->addStyle (style);
    }

    // Unlike mergeInto this sets the part's style instead of adding to it, for parts whose look is
    // exchanged as a whole. Missing parts are skipped here too.
    void replaceIn (CompositeControl& control, const ElementId& part, const StyleWrapper& style)
    {
        if (auto* element = control.findElement (part))
            element->setStyle (style);
    }

    /** The option-label style of a module and band (the sheet has a plain one of the same name). */
    constexpr auto moduleOptionLabelStyle =
        static_cast<AttributeList (ProductStyles::*) (WarpelId, Defs::Band, bool) const> (
            &ProductStyles::optionLabelStyle);

    // The counterpart of handlePicture for a picture handed in as a binary resource instead of a
    // file name; addIconSlider uses it for its icon.
    SvgStates uniformStates (const BinaryObject& resource)
    {
        SvgStates states;
        makeUniformSvgStates (states, resource);
        return states;
    }
} // namespace

// The module id and band are fixed for the factory's life and go into the styles of what it
// builds, so another band needs another factory. Controls built without a parent argument of their
// own are added to `parent`. `menuStepButtons` applies to the menus of this factory and decides
// both their layout and their parts.
WarpelControlFactory::WarpelControlFactory (const UicCarrier& carrier, int warpelId, int band,
                                            juce::Component& parent, bool menuStepButtons)
    : UicCarrier (carrier), m_warpelId (warpelId), m_band (band), m_parent (parent),
      m_menuStepButtons (menuStepButtons)
{
}

WarpelControlFactory::~WarpelControlFactory() = default;

//==============================================================================
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createVerticalSliderLayout (bool compact)
{
    // Compact takes one pixel off the handle and the track alike: 9 and 5 pixels become 8 and 4.
    // addBarPart and addHandlePart make the same distinction for the bar's insets and the handle
    // picture, so these sizes have to change together.
    const int c = compact ? 1 : 0;
    // `slot` lives in the mutable lambda, so the track found in a full pass is still known in a
    // later partial pass, which moves just the handle. It starts empty, so a full pass has to come
    // first for the handle to land on the track.
    return std::make_unique<LambdaControlLayout> (
        [c, slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto bounds = layout.getControlBounds();
            const int w = bounds.getWidth(), h = bounds.getHeight();
            const int handle = 9 - c, slotWidth = 5 - c;
            if (isFullPass (layout))
            {
                // The track leaves 20 pixels above for the caption and 22 below for the value, and
                // is centred across the width. With w = 60 and h = 122 it is 5 wide and 80 high at
                // x = 27. At h = 42 or less its height is 0, never negative.
                slot = {(w - slotWidth) / 2, bounds.getY() + 20, slotWidth, h > 42 ? h - 42 : 0};
                layout.setPartBounds ("BACK", bounds);
                layout.setPartBounds ("SLOT", slot);
                layout.setPartBounds ("BAR", slot);
                layout.setPartBounds ("CAPTION", {0, 5, w, 13});
                layout.setPartBounds ("VALUE", {0, h - 20, w, 16});
                // An optional extra picture: it is placed at its own size, 10 pixels from the left
                // and centred in the height, when a preferred size for it is available.
                if (auto front = layout.getPartPreferredSize ("FRONT3"))
                    layout.setPartBounds ("FRONT3", {10, (h - front->y) / 2, front->x, front->y});
            }
            // Runs in both kinds of pass. The value is turned round because y grows downwards: 1
            // puts the handle at the top of the track and 0 at the bottom.
            const float v = normalisedValueOf (layout.getControl());
            // The handle's own height is taken off the travel so that it stays inside the track.
            // With a track of 80, a handle of 9 and v = 0.5 the travel is 71 * 0.5 = 35.5, cut to
            // 35.
            const auto travel =
                static_cast<int> (static_cast<float> (slot.getHeight() - handle) * (1.0f - v));
            // The part is 6 pixels larger than the handle, 3 on every side, and its offsets make
            // up for that. In the example above the track starts at x = 27, y = 20, so the part is
            // 15 x 15 at x = 22, y = 52, centred across the 5 pixel track.
            layout.setPartBounds ("HANDLE",
                                  {slot.getX() - 5, slot.getY() + travel - 3, handle + 6, handle + 6});
        });
}

// With `twoSided` the left and right halves each get a caption and a value, as
// addHorizontalGradientSlider needs; otherwise one caption and one value share the width. As in
// the vertical layout, the captured `slot` carries the track from a full pass to the passes that
// move just the handle.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createHorizontalSliderLayout (bool twoSided)
{
    return std::make_unique<LambdaControlLayout> (
        [twoSided, slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto b = layout.getControlBounds();
            const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
            if (isFullPass (layout))
            {
                // The track is 7 pixels in from both sides and 4 high, in the middle of the
                // height. A width of 14 or less gives an empty track instead of a negative one.
                slot = {x + 7, (h - 4) / 2, w > 14 ? w - 14 : 0, 4};
                layout.setPartBounds ("BACK", b);
                // A plain slider has "BAR" and the gradient slider has "FRONT" on the same track.
                // Both names are placed here, so one layout serves both kinds.
                for (auto* name : {"SLOT", "FRONT", "BAR"})
                    layout.setPartBounds (name, slot);
                // The value line shrinks on low controls: at h = 20 it is 11 high, and from h = 25
                // on it keeps its 16 pixels. Its lower edge stays 4 pixels above the bottom in
                // either case.
                const int vh = juce::jmin (16, h - 9);
                if (!twoSided)
                {
                    layout.setPartBounds ("CAPTION", {x + 7, y + 5, w - 14, 13});
                    layout.setPartBounds ("VALUE", {x + 7, y + h - 4 - vh, w - 14, vh});
                }
                else
                {
                    // The right half takes what integer division leaves over, so the two halves
                    // cover the width exactly: w = 115 gives 50 on the left and 51 on the right.
                    // "VALUE", the text of the slider's own adapter, stands on the right here, and
                    // "VALUE1" on the left.
                    const int half = (w - 14) / 2;
                    layout.setPartBounds ("CAPTION", {x + 7, y + 5, half, 13});
                    layout.setPartBounds ("CAPTION1", {x + 7 + half, y + 5, w - 14 - half, 13});
                    layout.setPartBounds ("VALUE1", {x + 7, y + h - 4 - vh, half, vh});
                    layout.setPartBounds ("VALUE", {x + 7 + half, y + h - 4 - vh, w - 14 - half, vh});
                }
            }
            const float v = normalisedValueOf (layout.getControl());
            // The travel is the track less the 8 pixel handle. With w = 114 the track is 100 wide,
            // and v = 0.5 gives an offset of 46, so the 14 pixel part starts at 7 + 46 - 3 = 50
            // and its centre, 57, is the centre of the track.
            const auto offset = static_cast<int> (std::ceil (static_cast<float> (slot.getWidth() - 8) * v));
            layout.setPartBounds ("HANDLE", {slot.getX() + offset - 3, slot.getY() - 5, 14, 14});
        });
}

// The track starts lower than in the plain vertical slider, because caption and value both stand
// above it, and the handle is a wide marker that lies across the track and reaches out to its
// right.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createVerticalTriggerSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            if (isFullPass (layout))
            {
                // 40 pixels stay free above the track and 5 below. At h = 145 it is 100 high; at
                // 45 or less the height becomes 0.
                slot = {(w - 5) / 2, b.getY() + 40, 5, h - 40 > 5 ? h - 45 : 0};
                layout.setPartBounds ("BACK", b);
                layout.setPartBounds ("SLOT", slot);
                layout.setPartBounds ("BAR", slot);
                layout.setPartBounds ("CAPTION", {0, 5, w, 13});
                layout.setPartBounds ("VALUE", {0, 17, w, 16});
            }
            const float v = normalisedValueOf (layout.getControl());
            // The marker points at a single pixel row, so the travel is the track height less 1,
            // and the part starts 6 pixels above that row to centre its 13 pixels on it. With a
            // track of 100 from y = 40, a value of 1 puts the part at y = 34 and 0 puts it at y =
            // 133.
            const auto travel = static_cast<int> (static_cast<float> (slot.getHeight() - 1) * (1.0f - v));
            layout.setPartBounds ("HANDLE", {slot.getX() - 4, slot.getY() + travel - 6, 37, 13});
        });
}

// Has no handle: the value shows through the thin bar at the right edge. Nothing here depends on
// the value, so the layout keeps no track and does not ask which kind of pass is running.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createIconSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            // The icon keeps its natural size in the top left corner and the value text starts 3
            // pixels after it. At a width of 80 with a 20 pixel icon and an origin of 0, the text
            // runs from 23 to 68 and stays clear of the bar at 74. Without a known icon size the
            // icon takes no room.
            const auto icon = layout.getPartPreferredSizeOr ("FRONT", {});
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("SLOT", {w - 6, 3, 3, h - 6});
            layout.setPartBounds ("BAR", {w - 6, 3, 3, h - 6});
            layout.setPartBounds ("FRONT", {0, 0, icon.x, icon.y});
            layout.setPartBounds ("VALUE",
                                  {icon.x + 3, b.getY(), juce::jmax (0, b.getX() + w - icon.x - 15), h});
        });
}

// The level is a 3 pixel bar 4 pixels from the right edge, and the caption's width ends 3 pixels
// before it: at w = 120 the caption runs from 5 to 110 and the bar from 113 to 116.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createMasterSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("SLOT", {w - 7, 3, 3, h - 6});
            layout.setPartBounds ("BAR", {w - 7, 3, 3, h - 6});
            // The caption's part is as high as its font, above the value's.
            layout.setPartBounds ("CAPTION", {5, 0, w - 15, 15});
            // The value is drawn from its top-left corner; its part reaches down to the control's bottom so
            // that the digits of the header's font are not cut off below 12 px.
            layout.setPartBounds ("VALUE", {5, 15, 54, juce::jmax (0, h - 15)});
        });
}

// `stepButtons` has to agree with the parts that addMenu adds; there both come from the same
// factory flag. The value text is placed from the bottom up, ending 7 pixels above the lower edge
// when the control is higher than 12 pixels.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createMenuLayout (bool stepButtons)
{
    return std::make_unique<LambdaControlLayout> (
        [stepButtons] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("CAPTION", {x + 7, y + 5, w - 14, 13});
            // On a low menu the value line gives way first: h = 40 leaves g = 28 and a 16 pixel
            // line, h = 20 leaves g = 8 and an 8 pixel line, and below 12 the line is empty
            // instead of negative.
            const int g = juce::jmax (h - 12, 0), vh = juce::jmin (16, g);
            layout.setPartBounds ("VALUE", {x + 7, y + 5 + g - vh, w - 14, vh});
            if (!stepButtons)
                return;
            // The arrows are packed from the right edge inwards, the right one first, so it is the
            // left one that loses width when room runs out. Without a known size a button takes no
            // width.
            const auto right = layout.getPartPreferredSizeOr ("RIGHT", {});
            const auto left = layout.getPartPreferredSizeOr ("LEFT", {});
            // 3 pixels stay free at the right. With w = 100 and two 14 pixel buttons r is 97, the
            // right button starts at 83 and the left one at 69, directly beside it. With w = 20
            // the right one still gets 14 and the left one the remaining 3.
            const int r = juce::jmax (w, 3) - 3;
            const int rightWidth = juce::jmin (r, right.x);
            layout.setPartBounds ("RIGHT", {x + r - rightWidth, y + 3, rightWidth, juce::jmax (right.y, 0)});
            const int rest = r - rightWidth;
            const int leftWidth = juce::jmin (rest, left.x);
            layout.setPartBounds ("LEFT", {x + rest - leftWidth, y + 3, leftWidth, juce::jmax (left.y, 0)});
        });
}

// The caption has a fixed strip at the top and the picture gets what is left below 18 pixels, so a
// control no higher than that shows no picture.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createIconOptionLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("CAPTION", {b.getX(), 5, b.getWidth(), 16});
            layout.setPartBounds (
                "FRONT", {b.getX(), b.getY() + 18, b.getWidth(), juce::jmax (b.getHeight() - 18, 0)});
        });
}

// Places one selector per value along the track. The selectors are the control's positional parts,
// added by index in addHorizontalValuesSlider, while the track and caption are found by name.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createHorizontalValuesSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            // The places depend on the control's bounds and on the text widths but not on the
            // chosen value, so a partial pass has nothing to move.
            if (!isFullPass (layout))
                return;
            const auto b = layout.getControlBounds();
            const int n = static_cast<int> (layout.getControl()->getPositionalParts().size());
            // Without selectors there is no first or last one to measure; the index n - 1 below
            // would be -1.
            if (n == 0)
                return;
            const auto first = layout.getPartPreferredSizeOr (0, {});
            const auto last = layout.getPartPreferredSizeOr (n - 1, {});
            // The track is drawn in by half the width of the first and last texts, so that those
            // texts, centred on their marks, keep roughly within the control.
            const Rect slot{b.getX() + first.x / 2, 22,
                            juce::jmax (0, b.getWidth() - first.x / 2 - last.x / 2), 3};
            layout.setPartBounds ("BACK", b);
            for (auto* name : {"SLOT", "FRONT", "BAR"})
                layout.setPartBounds (name, slot);
            layout.setPartBounds ("CAPTION", {b.getX() + 7, b.getY() + 5, b.getWidth() - 14, 13});

            float position = static_cast<float> (slot.getX());
            // The marks are 7 pixels wide and are spread so that the last one ends where the track
            // ends. With n = 3 and a track of 107 the step is (107 - 21) / 2 + 7 = 50: the marks
            // start at 0, 50 and 100, and the last covers 100 to 107. A single mark has no step,
            // which also avoids a division by zero.
            const float step =
                n > 1 ? static_cast<float> (slot.getWidth() - 7 * n) / static_cast<float> (n - 1) + 7.0f
                      : 0.0f;
            // The position is summed as a float and cut to an integer for placing, so the
            // fractions of the step are not lost from one mark to the next.
            for (int i = 0; i < n; ++i, position += step)
            {
                // The + 4 pairs with the selector's own layout, which starts its mark at (width -
                // 8) / 2. For a text 30 wide at position 50 the selector starts at 39 and its mark
                // at 39 + 11 = 50, exactly the position.
                const int width = layout.getPartPreferredSizeOr (i, {}).x;
                layout.setPartBounds (
                    i, {static_cast<int> (position) - width / 2 + 4, b.getY(), width, b.getHeight()});
            }
        });
}

// Besides the layout it hands over a second function that reports the text's size as the preferred
// size; the values slider's layout relies on such sizes to space the selectors. The mark covers y
// = 20 to 27, which centres it on the 3 pixel track at y = 22.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createValuesSliderSelectorLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const auto text = layout.getPartPreferredSizeOr ("VALUE", {});
            layout.setPartBounds (
                "VALUE", {(b.getWidth() - text.x) / 2, b.getY() + b.getHeight() - 20, text.x, text.y});
            layout.setPartBounds ("HANDLE", {(b.getWidth() - 8) / 2, 20, 7, 7});
        },
        [] (const LambdaControlLayout& layout) { return layout.getPartPreferredSize ("VALUE"); });
}

// Made of fixed pixel places for a small control without a handle; the level is read from the bar
// at the right edge, so a value change moves no part.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createEnvSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("SLOT", {b.getWidth() - 7, 3, 3, b.getHeight() - 6});
            layout.setPartBounds ("BAR", {b.getWidth() - 7, 3, 3, b.getHeight() - 6});
            layout.setPartBounds ("CAPTION", {5, 4, 40, 11});
            layout.setPartBounds ("VALUE", {5, 16, 54, 12});
        });
}

// For sliders that show a level meter inside the track, with the handle beside it. `twoMeters`
// splits the track into a left and a right meter and has to match whether a "RIGHT" part is added.
std::unique_ptr<LambdaControlLayout> WarpelControlFactory::createLargeEnvSliderLayout (bool twoMeters)
{
    return std::make_unique<LambdaControlLayout> (
        [twoMeters, slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            if (isFullPass (layout))
            {
                layout.setPartBounds ("BACK", b);
                // The track is 14 wide around the middle, 9 from the top, with 42 pixels below it
                // for caption and value. At h = 151 it is 100 high and the centre line lies at 9 +
                // 50 = 59.
                slot = {w / 2 - 7, 9, 14, h - 51};
                layout.setPartBounds ("SLOT", slot);
                layout.setPartBounds ("CAPTION", {0, b.getY() + h - 34, w, 13});
                layout.setPartBounds ("VALUE", {0, b.getY() + h - 21, w, 14});
                layout.setPartBounds ("CENTER",
                                      {slot.getX(), slot.getY() + slot.getHeight() / 2, slot.getWidth(), 1});
                if (twoMeters)
                {
                    const int sw = slot.getWidth();
                    // Splits the track into left meter, 1 pixel gap and right meter. For 14 pixels
                    // the left gets 14 - 6 - 1 = 7, the gap 1 and the right 6, so an uneven pixel
                    // goes to the left. The gap is taken from what remains, so it cannot exceed
                    // it.
                    const int left = juce::jmin (sw, sw - (sw - 1) / 2 - 1);
                    const int remaining = sw - left;
                    const int gap = remaining > 0 ? juce::jmin (1, remaining) : remaining;
                    layout.setPartBounds ("LEFT", {slot.getX(), slot.getY(), left, slot.getHeight()});
                    layout.setPartBounds (
                        "RIGHT", {slot.getX() + left + gap, slot.getY(), sw - left - gap, slot.getHeight()});
                }
                else
                {
                    layout.setPartBounds ("LEFT", slot);
                }
            }
            const float v = normalisedValueOf (layout.getControl());
            // The handle stands outside the track, so the travel is the full track height with no
            // handle size taken off. With a track of 100 from y = 9 and v = 0.5 the part starts at
            // 9 + 50 - 4 = 55, and its 9 pixels are centred on the centre line's row at 59.
            const auto travel = static_cast<int> (static_cast<float> (slot.getHeight()) * (1.0f - v));
            layout.setPartBounds ("HANDLE", {slot.getX() + 15, slot.getY() + travel - 4, 8, 9});
        });
}

// The returned function blends two colours along the track so that the colour `a` sits at the
// handle and the far side fades towards `b` the further the value is from the middle.
GradientElement::GradientFunction WarpelControlFactory::createSliderGradient()
{
    return [] (float v, const juce::Rectangle<float>& area, ControlState, juce::Colour a, juce::Colour b)
    {
        const float x = area.getX(), y = area.getY(), w = area.getWidth();
        // The same travel as the handle's: the width less its 8 pixels. With w = 108 and v = 0.25
        // the blend turns 25 pixels from the left.
        const float p = x + (w - 8.0f) * v;
        if (v < 0.5f)
        {
            // Below the middle the blend runs from the handle to the right end. At v = 0 the right
            // end is pure `b`; at v = 0.25 the fade is 0.5 and its cube 0.125, so the end is one
            // eighth `a`. Towards 0.5 the whole track becomes `a`, where the other branch takes
            // over without a jump.
            const float fade = 2.0f * v;
            return juce::ColourGradient (a, p, y, b.interpolatedWith (a, fade * fade * fade), x + w, y,
                                         false);
        }
        // The mirror image for the upper half: the blend runs from the left end to the handle. At
        // v = 0.5 the fade is 1 and the left end is `a`, and at v = 1 it is 0 and the left end is
        // pure `b`.
        const float fade = 2.0f - 2.0f * v;
        return juce::ColourGradient (b.interpolatedWith (a, fade * fade * fade), x, y, a, p, y, false);
    };
}

//==============================================================================
namespace
{
    /** The common end of every slider: parameter dot, drag in either direction, tip, attached at `bounds`. */
    void finishSlider (const WarpelControlFactory& factory, std::unique_ptr<MoveControl> slider,
                       const juce::String& tip, juce::Component& parent, juce::Rectangle<int> bounds)
    {
        // The dot is attached while the slider is still held here, as the last line hands
        // ownership to the parent. Callers take their plain pointer before calling and go on using
        // that one, since their unique_ptr is empty afterwards.
        factory.addParameterDot (slider.get(), nullptr, TopLeft (2, 2));
        slider->setDragDirection (MouseMovable::automatic);
        slider->setTip (tip);
        addOwned (parent, std::move (slider), Bounds (bounds));
    }

    /** "BAR" as a thin vertical level indicator, without the room a handle would take at its ends. */
    void addLevelBar (const UicCarrier& carrier, CompositeControl& control, bool bipolar,
                      const StyleWrapper& style)
    {
        auto* bar = &control.addElement (
            "BAR", std::make_unique<BarElement> (&carrier, BarElement::vertical (bipolar), style));
        WarpelControlFactory::setOnEveryKind (*bar, BarElement::HANDLE_HEIGHT, 0);
        WarpelControlFactory::setOnEveryKind (*bar, BarElement::HANDLE_WIDTH, 0);
    }

    // Moves the formatter into the adapter that ties a control to its float state, so callers pass
    // a formatter they no longer need. The state is taken by reference and stays the caller's.
    std::unique_ptr<ValueAdapter> floatAdapter (GestureFloatState& state,
                                                WarpelControlFactory::Formatter formatter)
    {
        return std::make_unique<ValueAdapter> (state, std::move (formatter));
    }
} // namespace

// The shared build of the plain vertical and horizontal sliders. The parts are added with empty or
// basic styles, and applySliderStyles puts the coloured ones on at the end, finding the parts by
// name; it therefore has to come after the parts.
MoveControl* WarpelControlFactory::createStandardSlider (bool vertical, juce::Rectangle<int> bounds,
                                                         const Corners& corners, bool compact,
                                                         GestureFloatState& state, bool bipolar,
                                                         Formatter formatter, const juce::String& caption,
                                                         const juce::String& tip, bool active) const
{
    // The horizontal layout takes no compact flag: its track is 4 pixels and its handle 8 in both
    // cases, and `compact` there affects just the styles.
    auto layout = vertical ? createVerticalSliderLayout (compact) : createHorizontalSliderLayout (false);
    auto sliderOwned =
        std::make_unique<MoveControl> (this, floatAdapter (state, std::move (formatter)), std::move (layout));
    // Taken before ownership moves on in finishSlider; it remains valid after that because the
    // parent then owns the slider.
    auto* slider = sliderOwned.get();
    addBackPart (*slider, corners, compact);
    addBackgroundPart (*slider);
    addBarPart (*slider, bipolar, compact, vertical);
    addValuePart (*slider, vertical);
    addLabelPart (*slider, caption, vertical);
    addHandlePart (*slider, compact, vertical, false);
    finishSlider (*this, std::move (sliderOwned), tip, m_parent, bounds);
    applySliderStyles (*slider, compact, active);
    return slider;
}

// Takes the plain slider's parts but a wide marker as handle and a bar adjusted to it. It has no
// `active` argument: the styles are applied as not compact and active.
MoveControl* WarpelControlFactory::addVerticalTriggerSlider (juce::Rectangle<int> bounds,
                                                             const Corners& corners, GestureFloatState& state,
                                                             Formatter formatter, const juce::String& caption,
                                                             const juce::String& tip) const
{
    auto sliderOwned = std::make_unique<MoveControl> (this, floatAdapter (state, std::move (formatter)),
                                                      createVerticalTriggerSliderLayout());
    auto* slider = sliderOwned.get();
    addBackPart (*slider, corners, false);
    addBackgroundPart (*slider);
    addBarPart (*slider, false, false, true);
    // addBarPart prepares the bar for an ordinary round handle. The marker points at one pixel
    // row, so the bar is told a handle height of 1, which fits the track height less 1 that the
    // trigger layout uses as travel.
    if (auto* bar = slider->findElement ("BAR"))
    {
        setOnEveryKind (*bar, BarElement::HANDLE_HEIGHT, 1);
        setOnEveryKind (*bar, BarElement::HANDLE_WIDTH, 0);
    }
    addValuePart (*slider, true);
    addLabelPart (*slider, caption, true);
    slider->addElement ("HANDLE",
                        std::make_unique<SvgElement> (this, handlePicture ("slider_handle_7_trigger.8a.svg"),
                                                      StyleWrapper()));
    // addHandlePart would set these two, but the marker is added directly. Without a relayout on
    // value changes the marker would stay where the last layout put it; a mere state change such
    // as hovering moves nothing, so it needs none.
    slider->setRelayoutOnValueChange (true);
    slider->setRelayoutOnStateChange (false);
    finishSlider (*this, std::move (sliderOwned), tip, m_parent, bounds);
    applySliderStyles (*slider, false, true);
    return slider;
}

// Chooses the vertical variant of createStandardSlider, where captions and values are centred and
// a slider that is not compact has the larger handle.
MoveControl* WarpelControlFactory::createVerticalSlider (juce::Rectangle<int> bounds, const Corners& corners,
                                                         bool compact, GestureFloatState& state, bool bipolar,
                                                         Formatter formatter, const juce::String& caption,
                                                         const juce::String& tip, bool active) const
{
    return createStandardSlider (true, bounds, corners, compact, state, bipolar, std::move (formatter),
                                 caption, tip, active);
}

// Chooses the horizontal variant of createStandardSlider, with the caption at the top left, the
// value at the bottom right and the smaller handle whether compact or not.
MoveControl* WarpelControlFactory::createHorizontalSlider (juce::Rectangle<int> bounds,
                                                           const Corners& corners, bool compact,
                                                           GestureFloatState& state, bool bipolar,
                                                           Formatter formatter, const juce::String& caption,
                                                           const juce::String& tip, bool active) const
{
    return createStandardSlider (false, bounds, corners, compact, state, bipolar, std::move (formatter),
                                 caption, tip, active);
}

// A single value read from two sides, such as a balance between two things: one state and one
// handle, but a caption and a formatted text for either end. The track shows a gradient in place
// of the bar.
MoveControl* WarpelControlFactory::addHorizontalGradientSlider (
    juce::Rectangle<int> bounds, const Corners& corners, bool compact, GestureFloatState& state,
    Formatter leftFormatter, const juce::String& leftCaption, Formatter rightFormatter,
    const juce::String& rightCaption, const juce::String& tip, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // The slider's own adapter gets the right formatter, because the two-sided layout puts "VALUE"
    // on the right. The left formatter goes to a separate label further down.
    auto sliderOwned = std::make_unique<MoveControl> (this, floatAdapter (state, std::move (rightFormatter)),
                                                      createHorizontalSliderLayout (true));
    auto* slider = sliderOwned.get();
    addBackPart (*slider, corners, compact);
    addBackgroundPart (*slider);
    auto* gradient = &slider->addElement (
        "FRONT", std::make_unique<GradientElement> (
                     this, createSliderGradient(),
                     StyleWrapper (&ProductStyles::gradientSliderStyle, std::make_tuple (module, band))));
    // The corners are set on the element for each attribute kind, beside the module's gradient
    // style that it is created with.
    setOnEveryKind (*gradient, GradientElement::CORNERS, Corners{1.5f, true, true, true, true});
    addValuePart (*slider, false);
    addLabelPart (*slider, leftCaption, false);
    addHandlePart (*slider, compact, false, false);

    // This label carries its own formatter instead of showing the adapter's text, so both texts
    // come from the same float value. The layout places it in the lower left, under the left
    // caption.
    auto* leftValue = &slider->addElement (
        "VALUE1", std::make_unique<LabelElement> (this, LabelText::fromFloat (std::move (leftFormatter)),
                                                  StyleWrapper()));
    setOnEveryKind (*leftValue, LabelElement::JUSTIFICATION, juce::Justification (17));
    auto* rightCaptionLabel = &slider->addElement (
        "CAPTION1", std::make_unique<LabelElement> (this, LabelText (rightCaption), StyleWrapper()));
    setOnEveryKind (*rightCaptionLabel, LabelElement::JUSTIFICATION, juce::Justification (10));

    finishSlider (*this, std::move (sliderOwned), tip, m_parent, bounds);
    // "VALUE1" and "CAPTION1" get the same styles as their partners here. There is no "BAR" on
    // this slider, so the style for it is passed over.
    applySliderStyles (*slider, compact, active);
    return slider;
}

// A small slider that shows a picture where others have a caption, and a thin level bar without a
// handle. It does its own finishing instead of calling finishSlider, so it sets no drag direction,
// and its styles are the active ones.
MoveControl* WarpelControlFactory::addIconSlider (juce::Rectangle<int> bounds, const Corners& corners,
                                                  GestureFloatState& state, const BinaryObject& icon,
                                                  Formatter formatter, const juce::String& tip) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto sliderOwned = std::make_unique<MoveControl> (this, floatAdapter (state, std::move (formatter)),
                                                      createIconSliderLayout());
    auto* slider = sliderOwned.get();
    addBackPart (*slider, corners, false);
    addBackgroundPart (*slider);
    addLevelBar (*this, *slider, false, StyleWrapper());
    slider->addElement ("VALUE", std::make_unique<LabelElement> (this, LabelText(), StyleWrapper()));
    slider->addElement ("FRONT", std::make_unique<SvgElement> (this, uniformStates (icon), StyleWrapper()));

    addParameterDot (slider, nullptr, TopLeft (2, 2));
    slider->setTip (tip);
    addOwned (m_parent, std::move (sliderOwned), Bounds (bounds));

    // The slot uses the not compact, active look. The empty styles given to the parts above are
    // filled in from here, by part name, once the slider has its place in the parent.
    mergeInto (*slider, "SLOT",
               StyleWrapper (&ProductStyles::sliderSlotStyle, std::make_tuple (false, true)));
    mergeInto (*slider, "BAR",
               StyleWrapper (&ProductStyles::sliderBarStyle, std::make_tuple (module, band, true)));
    mergeInto (*slider, "VALUE",
               StyleWrapper (&ProductStyles::sliderValueStyle, std::make_tuple (module, band, true)));
    mergeInto (*slider, "FRONT",
               StyleWrapper (&ProductStyles::iconSliderFrontStyle, std::make_tuple (module, band, true)));
    return slider;
}

// Fills `parent`, not the factory's own parent. The size is read at this moment, so `parent` must
// have its final size before the call.
MoveControl* WarpelControlFactory::addMasterSlider (juce::Component& parent, GestureFloatState& state,
                                                    bool bipolar, Formatter formatter,
                                                    const juce::String& caption, const juce::String& tip,
                                                    bool active) const
{
    auto sliderOwned = std::make_unique<MoveControl> (this, floatAdapter (state, std::move (formatter)),
                                                      createMasterSliderLayout());
    auto* slider = sliderOwned.get();
    slider->addElement ("BACK", std::make_unique<BackgroundElement> (this, StyleWrapper()));
    addBackgroundPart (*slider);
    addLevelBar (*this, *slider, bipolar, StyleWrapper());
    slider->addElement ("VALUE", std::make_unique<LabelElement> (this, LabelText(), StyleWrapper()));
    addLabelPart (*slider, caption, false);

    addParameterDot (slider, nullptr, TopLeft (2, 2));
    slider->setTip (tip);
    addOwned (parent, std::move (sliderOwned), Bounds (0, 0, parent.getWidth(), parent.getHeight()));
    styleMasterSlider (*slider, active);
    return slider;
}

// Puts on the styles that depend on `active`, and the back's, which does not. It works on an
// existing control by part name and does not build anything, so it needs the parts that
// addMasterSlider adds.
void WarpelControlFactory::styleMasterSlider (CompositeControl& control, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    mergeInto (control, "BACK", StyleWrapper (&ProductStyles::masterSliderBackStyle));
    mergeInto (control, "SLOT",
               StyleWrapper (&ProductStyles::masterSliderSlotStyle, std::make_tuple (active)));
    mergeInto (control, "BAR",
               StyleWrapper (&ProductStyles::envSliderBarStyle, std::make_tuple (module, band, active)));
    mergeInto (
        control, "CAPTION",
        StyleWrapper (&ProductStyles::masterSliderCaptionStyle, std::make_tuple (module, band, active)));
    mergeInto (control, "VALUE",
               StyleWrapper (&ProductStyles::masterSliderValueStyle, std::make_tuple (module, band, active)));
}

//==============================================================================
namespace
{
    /** The values slider: hovering lights the selector under the mouse, a click (not a drag, not the
        host-parameter gesture) selects the value whose selector holds the mouse. */
    class ValuesSlider : public MoveControl
    {
    public:
        using MoveControl::MoveControl;

        // The base class handles the movement first; the selector under the mouse is then found
        // again, because moving from one selector to the next need not change the slider's own
        // state.
        void mouseMove (const juce::MouseEvent& e) override
        {
            MoveControl::mouseMove (e);
            updateHover (e.getPosition());
        }

        void mouseUp (const juce::MouseEvent& e) override
        {
            // The base class's handling can run callbacks, and one of these may delete the slider.
            // The safe pointer turns null in that case, and it is tested first so that no member
            // is touched afterwards.
            juce::Component::SafePointer<ValuesSlider> self (this);
            MoveControl::mouseUp (e);
            if (self == nullptr || e.mouseWasDraggedSinceMouseDown() || isParameterGesture (e.mods))
                return;
            // The event may come from another component than the slider, so its position is
            // converted into the slider's coordinates, the ones that the selectors' bounds are in.
            const auto at = getLocalPoint (e.eventComponent, e.getPosition());
            const auto& selectors = getPositionalParts();
            // The place in the positional parts is used as the value index, so the selectors must
            // be added in value order without gaps. The first one that holds the mouse wins, and
            // the loop ends right after the value is set.
            for (size_t i = 0; i < selectors.size(); ++i)
                if (selectors[i] != nullptr && selectors[i]->getBounds().contains (at))
                {
                    getValueAdapter()->setIndex (static_cast<int> (i));
                    break;
                }
        }

        // Entering, leaving or pressing changes the state without a mouse movement, so the
        // selectors are brought up to date here too, from the mouse's current position.
        void stateIndexChanged() override
        {
            MoveControl::stateIndexChanged();
            updateHover (getMouseXYRelative());
        }

    private:
        // Gives each selector its state from the slider's mouse state, since the selectors
        // themselves let the mouse through. In mouse state 2 all of them get 2; in mouse state 1
        // just the one under `at` gets 1 and the others 0.
        void updateHover (juce::Point<int> at)
        {
            const int mouse = getMouseState();
            for (auto* selector : getPositionalParts())
            {
                if (selector == nullptr)
                    continue;
                const int own = mouse == 2 ? 2 : (mouse == 1 && selector->getBounds().contains (at) ? 1 : 0);
                // The chosen selector is shifted into the ON group of states by adding
                // ControlState::ON, so hovering over it gives ON + 1 and leaves the choice
                // visible.
                const int state = own + (selector->isToggled() ? static_cast<int> (ControlState::ON) : 0);
                selector->setStateIndex (state, selector->getStateIndex());
            }
        }
    };
} // namespace

// A slider over a limited integer state with one labelled mark per text. Dragging, the wheel and
// clicking a label lead to the same state through the slider's adapter.
MoveControl* WarpelControlFactory::addHorizontalValuesSlider (
    juce::Rectangle<int> bounds, const Corners& corners, bool compact, LimitedIntState& state,
    const juce::StringArray& texts, const juce::String& caption, const juce::String& tip, bool active) const
{
    auto sliderOwned =
        std::make_unique<ValuesSlider> (this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()),
                                        createHorizontalValuesSliderLayout());
    auto* slider = sliderOwned.get();
    // The number of values comes from the state, while the number of selectors comes from `texts`.
    // The texts should therefore match the state's values one to one: a click sets the index of
    // the text, and the styling below goes up to this count.
    const int count = slider->getValueAdapter()->getCount();
    addBackPart (*slider, corners, compact);
    addBackgroundPart (*slider);
    addValuePart (*slider, false);
    addLabelPart (*slider, caption, false);
    addHandlePart (*slider, compact, false, false);
    for (int i = 0; i < texts.size(); ++i)
    {
        // The selectors get no adapter of their own, just their index; the value belongs to the
        // slider that holds them.
        auto selectorOwned =
            std::make_unique<SetControl> (this, nullptr, createValuesSliderSelectorLayout(), i);
        auto* selector = selectorOwned.get();
        selector->addElement ("VALUE",
                              std::make_unique<LabelElement> (this, LabelText (texts[i]), StyleWrapper()));
        selector->addElement ("HANDLE", std::make_unique<SvgElement> (
                                            this, handlePicture ("icon_ball_7px.1a.svg"), StyleWrapper()));
        // Without this the selectors would catch the mouse themselves, and the slider would get
        // neither the movements for its hover nor the clicks and drags that start on a label.
        selector->setInterceptsMouseClicks (false, false);
        slider->addElement (i, std::move (selectorOwned));
    }

    // One snap position per value, evenly spaced from 0 to 1: five values give 0, 0.25, 0.5, 0.75
    // and 1. With one value or none there is a single position at 0, which avoids dividing by
    // zero.
    juce::Array<float> snaps;
    for (int i = 0; i < juce::jmax (count, 1); ++i)
        snaps.add (count > 1 ? static_cast<float> (i) / static_cast<float> (count - 1) : 0.0f);
    slider->setWheelEnabled (true);
    slider->setSnapMode (true);
    slider->setSnapValues (snaps);

    slider->setDragDirection (MouseMovable::automatic);
    slider->setTip (tip);
    addParameterDot (slider, nullptr, TopLeft (2, 2));
    styleValuesSlider (*slider, compact, active);
    addOwned (m_parent, std::move (sliderOwned), Bounds (bounds));
    return slider;
}

// Applies the common slider styles and then those of the selectors. The selectors are parts with
// parts of their own, so they have to be reached by index first and styled one by one.
void WarpelControlFactory::styleValuesSlider (CompositeControl& control, bool compact, bool active) const
{
    applySliderStyles (control, compact, active);
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    const int count = control.getValueAdapter() != nullptr ? control.getValueAdapter()->getCount() : 0;
    // An index without a selector, or with a part that is not a composite control, is skipped by
    // the cast. A control without an adapter counts as having no values, so it gets just the
    // common styles.
    for (int i = 0; i < count; ++i)
        if (auto* selector = dynamic_cast<CompositeControl*> (control.findElement (i)))
        {
            replaceIn (*selector, "VALUE",
                       StyleWrapper (&ProductStyles::valuesSliderLabelStyle, std::make_tuple (active)));
            replaceIn (
                *selector, "HANDLE",
                StyleWrapper (&ProductStyles::valuesSliderMarkStyle, std::make_tuple (module, band, active)));
        }
}

namespace
{
    using Part = RangeSliderControl::MouseReactivePart;

    // A handle part's layout sees the part, not the slider. The way to the slider goes through the
    // parent control, and the result is null when there is no control or the parent is of another
    // kind.
    RangeSliderControl* rangeOf (const LambdaControlLayout& layout)
    {
        auto* part = layout.getControl();
        return part != nullptr ? dynamic_cast<RangeSliderControl*> (part->getParentControl()) : nullptr;
    }

    // The position comes from the range slider, which knows both bounds. It can be used in the
    // part's own coordinates because the layouts of both range sliders give the low and the high
    // part the slider's full bounds. Without a range slider it is 0.
    int handleCentre (const LambdaControlLayout& layout, Part part)
    {
        auto* range = rangeOf (layout);
        return range == nullptr
                   ? 0
                   : (part == Part::Low ? range->getLowHandlePosition() : range->getHighHandlePosition());
    }

    /** A handle part of the band slider: caption and value in the part's bounds, the handle on its bound. */
    std::unique_ptr<LambdaControlLayout> bandPartLayout (Part part)
    {
        return std::make_unique<LambdaControlLayout> (
            [part] (LambdaControlLayout& layout)
            {
                const auto b = layout.getControlBounds();
                const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
                if (isFullPass (layout))
                {
                    const int vh = juce::jmin (16, h - 9);
                    layout.setPartBounds ("CAPTION", {x + 7, y + 5, w - 14, 13});
                    layout.setPartBounds ("VALUE", {x + 7, y + h - 4 - vh, w - 14, vh});
                }
                // Placed in partial passes as well, since it follows the value. The part is 14
                // pixels square around the handle's position and the middle of the height: with a
                // position of 60 and h = 40 it starts at x = 53, y = 13.
                layout.setPartBounds ("HANDLE", {handleCentre (layout, part) - 7, y + h / 2 - 7, 14, 14});
            });
    }

    /** A handle part of the envelope band: its value at a fixed place, the handle on its bound. */
    std::unique_ptr<LambdaControlLayout> envBandPartLayout (Part part)
    {
        return std::make_unique<LambdaControlLayout> (
            [part] (LambdaControlLayout& layout)
            {
                if (isFullPass (layout))
                    layout.setPartBounds ("VALUE", {part == Part::Low ? 9 : 42, 12, 50, 12});
                // The track of the envelope band lies at y = 5 and is 3 high, so a 13 pixel part
                // from y = 0 has its centre on the track's centre. The value texts stay where the
                // full pass put them while the handles move.
                layout.setPartBounds ("HANDLE", {handleCentre (layout, part) - 7, 0, 13, 13});
            });
    }
} // namespace

// One slider over two states, low and high. The range slider holds the backs, the track and the
// coloured range; the low and high parts each hold their own caption, value and handle and are
// styled on creation, so no styling call follows at the end.
RangeSliderControl* WarpelControlFactory::addHorizontalBandSlider (
    juce::Rectangle<int> bounds, const Corners& corners, bool compact, const juce::String& caption,
    GestureFloatState& low, Formatter lowFormatter, const juce::String& lowCaption, GestureFloatState& high,
    Formatter highFormatter, const juce::String& highCaption, const juce::String& tip, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // Made once and used for the slider's own caption and for those of both bounds, so the three
    // look alike.
    const StyleWrapper captionStyle (&ProductStyles::sliderCaptionStyle,
                                     std::make_tuple (module, band, active));
    auto layout = std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& l)
        {
            const auto b = l.getControlBounds();
            const Rect slot{b.getX() + 7, (b.getHeight() - 4) / 2, b.getWidth() > 14 ? b.getWidth() - 14 : 0,
                            4};
            l.setPartBounds ("BACK", b);
            l.setPartBounds ("BACK1", b);
            l.setPartBounds ("SLOT", slot);
            // The coloured range gets the control's whole width and not just the inset track, but
            // the track's height and y.
            l.setPartBounds ("FRONT", {0, slot.getY(), juce::jmax (b.getWidth(), 0), slot.getHeight()});
            l.setPartBounds ("CAPTION", {b.getX() + 7, b.getY() + 5, b.getWidth() - 14, 13});
            // Both parts cover the whole slider, so they lie over each other and share its
            // coordinates. That is what lets handleCentre use the slider's positions unchanged.
            l.setPartBounds ("LEFT", b);
            l.setPartBounds ("RIGHT", b);
        });
    auto sliderOwned = std::make_unique<RangeSliderControl> (
        this, floatAdapter (low, std::move (lowFormatter)), floatAdapter (high, std::move (highFormatter)),
        std::move (layout));
    auto* slider = sliderOwned.get();
    slider->setStyle (StyleWrapper (&ProductStyles::bandSliderControlStyle));

    auto* back = &slider->addElement (
        "BACK", std::make_unique<BackgroundElement> (
                    this, StyleWrapper (&ProductStyles::bandSliderBackStyle, std::make_tuple (compact))));
    setOnEveryKind (*back, BackgroundElement::CORNERS, corners);
    auto* rangeBack = &slider->addElement (
        "BACK1",
        std::make_unique<RangeSliderBackElement> (
            this, StyleWrapper (&ProductStyles::bandSliderRangeBackStyle, std::make_tuple (compact))));
    setOnEveryKind (*rangeBack, RangeSliderBackElement::CORNERS, corners);
    addBackgroundPart (*slider);
    // An empty caption adds no label at all; the layout places "CAPTION" either way.
    if (caption.isNotEmpty())
    {
        addLabelPart (*slider, caption, false);
        mergeInto (*slider, "CAPTION", captionStyle);
    }
    mergeInto (*slider, "SLOT",
               StyleWrapper (&ProductStyles::sliderSlotStyle, std::make_tuple (compact, active)));
    slider->addElement ("FRONT", std::make_unique<RangeSliderElement> (
                                     this, StyleWrapper (&ProductStyles::bandSliderRangeStyle,
                                                         std::make_tuple (module, band))));

    // Builds the two bounds in one loop, since they differ in name, side, caption and
    // justification. `left` also goes into the value's style, so that the two texts can be told
    // apart in it.
    for (auto [id, part, partCaption, left] : {std::tuple{"LEFT", Part::Low, lowCaption, true},
                                               std::tuple{"RIGHT", Part::High, highCaption, false}})
    {
        auto* control = slider->createPartControl (id, part, false, true, bandPartLayout (part));
        if (partCaption.isNotEmpty())
        {
            auto* label = &control->addElement (
                "CAPTION", std::make_unique<LabelElement> (this, LabelText (partCaption), captionStyle));
            // 9 is left and top in juce::Justification, 10 is right and top: each caption stands
            // at its own end of the shared bounds.
            setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (left ? 9 : 10));
        }
        // Needed for the handle: a new value has to run the part's layout again, which asks the
        // range slider for the bound's position.
        control->setRelayoutOnValueChange (true);
        control->addElement (
            "VALUE", std::make_unique<LabelElement> (this, LabelText(),
                                                     StyleWrapper (&ProductStyles::bandSliderValueStyle,
                                                                   std::make_tuple (left, module, band))));
        control->addElement (
            "HANDLE", std::make_unique<SvgElement> (this, handlePicture ("slider_handle_8.8a.svg"),
                                                    StyleWrapper (&ProductStyles::bandSliderHandleStyle)));
    }
    slider->setTip (tip);
    addOwned (m_parent, std::move (sliderOwned), Bounds (bounds));
    return slider;
}

// The range slider for the frequency band, with fixed places for its texts. `withHandles` leaves
// out just the handle pictures; both bounds and their values are there in either case. The parent
// must have its size before the call.
RangeSliderControl* WarpelControlFactory::addEnvBandSlider (juce::Component& parent, GestureFloatState& first,
                                                            GestureFloatState& second, bool offAtEnds,
                                                            bool withHandles) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // With `offAtEnds` the low bound uses a text of its own for the bottom of its range and the
    // high bound one for the top; otherwise both show plain frequencies.
    Formatter lowText =
        offAtEnds ? ValueFormatters::formatFrequencyOffAtBottom : ValueFormatters::formatNormalisedFrequency;
    Formatter highText =
        offAtEnds ? ValueFormatters::formatFrequencyOffAtTop : ValueFormatters::formatNormalisedFrequency;
    auto layout = std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& l)
        {
            const auto b = l.getControlBounds();
            l.setPartBounds ("SLOT", {10, 5, b.getWidth() - 20, 3});
            l.setPartBounds ("BACK", b);
            l.setPartBounds ("FRONT", {0, 5, b.getWidth(), 3});
            l.setPartBounds ("LEFT", b);
            l.setPartBounds ("RIGHT", b);
        });
    // The order matters here: `second` feeds the low bound and `first` the high one, the reverse
    // of the parameter order. Swapping the arguments of a call therefore swaps the two ends.
    auto sliderOwned =
        std::make_unique<RangeSliderControl> (this, floatAdapter (second, std::move (lowText)),
                                              floatAdapter (first, std::move (highText)), std::move (layout));
    auto* slider = sliderOwned.get();
    slider->setStyle (StyleWrapper (&ProductStyles::envBandSliderControlStyle));
    slider->addElement ("BACK", std::make_unique<RangeSliderBackElement> (
                                    this, StyleWrapper (&ProductStyles::envBandSliderRangeBackStyle)));
    slider->addElement ("SLOT", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envBandSliderSlotStyle)));
    slider->addElement ("FRONT", std::make_unique<RangeSliderElement> (
                                     this, StyleWrapper (&ProductStyles::envBandSliderRangeStyle,
                                                         std::make_tuple (module, band))));
    for (auto [id, part, left] :
         {std::tuple{"LEFT", Part::Low, true}, std::tuple{"RIGHT", Part::High, false}})
    {
        auto* control = slider->createPartControl (id, part, false, true, envBandPartLayout (part));
        control->setRelayoutOnValueChange (true);
        control->addElement (
            "VALUE", std::make_unique<LabelElement> (this, LabelText(),
                                                     StyleWrapper (&ProductStyles::envBandSliderValueStyle,
                                                                   std::make_tuple (left, module, band))));
        if (withHandles)
            control->addElement ("HANDLE", std::make_unique<SvgElement> (
                                               this, handlePicture ("slider_handle_7.8a.svg"),
                                               StyleWrapper (&ProductStyles::envBandSliderHandleStyle)));
    }
    slider->setTip (Texts::get().envelopeFollowerBandSlider.text);
    // Docked to the parent's bottom, 24 high with 1 pixel free below: a parent 100 high gives y =
    // 75 to 99. A parent lower than 25 pixels puts the slider at its top.
    addOwned (parent, std::move (sliderOwned),
              Bounds (0, juce::jmax (parent.getHeight() - 25, 0), parent.getWidth(), 24));
    return slider;
}

// Fills `parent`, whose size has to be set by then. It is styled part by part during the build, so
// `active` is settled at creation here and no separate styling method is called.
MoveControl* WarpelControlFactory::addEnvSlider (juce::Component& parent, GestureFloatState& state,
                                                 bool bipolar, Formatter formatter,
                                                 const juce::String& caption, const juce::String& tip,
                                                 bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto sliderOwned = std::make_unique<MoveControl> (this, floatAdapter (state, std::move (formatter)),
                                                      createEnvSliderLayout());
    auto* slider = sliderOwned.get();
    slider->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envControlBackStyle)));
    addBackgroundPart (*slider);
    // The track comes from the shared helper with an empty style, which is exchanged at once for
    // the envelope look.
    replaceIn (*slider, "SLOT", StyleWrapper (&ProductStyles::envSliderSlotStyle, std::make_tuple (active)));
    addLevelBar (*this, *slider, bipolar,
                 StyleWrapper (&ProductStyles::envSliderBarStyle, std::make_tuple (module, band, active)));
    slider->addElement (
        "VALUE", std::make_unique<LabelElement> (this, LabelText(),
                                                 StyleWrapper (&ProductStyles::envSliderValueStyle,
                                                               std::make_tuple (module, band, active))));
    addLabelPart (*slider, caption, false);
    addParameterDot (slider, nullptr, TopLeft (2, 2));
    mergeInto (*slider, "CAPTION",
               StyleWrapper (&ProductStyles::sliderCaptionStyle, std::make_tuple (module, band, active)));
    slider->setTip (tip);
    addOwned (parent, std::move (sliderOwned), Bounds (0, 0, parent.getWidth(), parent.getHeight()));
    return slider;
}

// Returns the slider without a parent, a place or a tip, so the caller has to see to these.
// `right` may be null: the slider then has one meter over the whole track, and otherwise two side
// by side.
std::unique_ptr<MoveControl> WarpelControlFactory::createLargeEnvSlider (
    const juce::String& caption, std::unique_ptr<ValueAdapter> adapter, MeterElement::Geometry geometry,
    AtomicPeakValue& left, AtomicPeakValue* right, const StyleWrapper& leftStyle,
    const StyleWrapper& rightStyle, bool withCenter, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    // The layout's split and the "RIGHT" meter further down depend on the same test of `right`, so
    // they cannot disagree.
    auto slider = std::make_unique<MoveControl> (this, std::move (adapter),
                                                 createLargeEnvSliderLayout (right != nullptr));
    slider->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envLargeSliderBackStyle)));
    slider->addElement ("SLOT", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envLargeSliderSlotStyle)));
    // The meters read the follower's levels only through the peak values' reading side.
    slider->addElement (
        "LEFT", std::make_unique<MeterElement> (this, MeterElement::atomicPeak (left), geometry, leftStyle));
    if (right != nullptr)
        slider->addElement ("RIGHT", std::make_unique<MeterElement> (this, MeterElement::atomicPeak (*right),
                                                                     geometry, rightStyle));
    // The centre line is optional, while the layout gives "CENTER" its place in any case.
    if (withCenter)
        slider->addElement ("CENTER", std::make_unique<BackgroundElement> (
                                          this, StyleWrapper (&ProductStyles::envLargeSliderCenterStyle)));
    auto* label = &slider->addElement (
        "CAPTION", std::make_unique<LabelElement> (this, LabelText (caption),
                                                   StyleWrapper (&ProductStyles::sliderCaptionStyle,
                                                                 std::make_tuple (module, band, active))));
    setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (12));
    slider->addElement ("HANDLE",
                        std::make_unique<SvgElement> (this, handlePicture ("icon_slider_handle.1a.svg"),
                                                      StyleWrapper (&ProductStyles::envLargeSliderHandleStyle,
                                                                    std::make_tuple (active))));
    slider->addElement (
        "VALUE", std::make_unique<LabelElement> (this, LabelText(),
                                                 StyleWrapper (&ProductStyles::envLargeSliderValueStyle,
                                                               std::make_tuple (module, band, active))));
    addParameterDot (slider.get(), nullptr, TopLeft (2, 2));
    // Lets the handle follow the value; the meters, the track and the texts keep the places from
    // the last full pass.
    slider->setRelayoutOnValueChange (true);
    // Refers to the handle by its part name, so it comes after "HANDLE" was added above.
    MousePositioning::viaHandle (slider.get(), "HANDLE", juce::BorderSize<int> (0), {});
    return slider;
}

//==============================================================================
SelectControl* WarpelControlFactory::addMenu (juce::Rectangle<int> bounds, const Corners& corners,
                                              bool compact, LimitedIntState& state,
                                              const juce::String& caption, const juce::String& tip,
                                              bool active) const
{
    // The layout is told about the step buttons by the same flag that adds them below. If the two
    // differed, the buttons would either get no place or be laid out without being there.
    auto menuOwned = std::make_unique<SelectControl> (
        this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()),
        createMenuLayout (m_menuStepButtons));
    auto* menu = menuOwned.get();
    addBackPart (*menu, corners, compact);
    addLabelPart (*menu, caption, false);
    auto* value =
        &menu->addElement ("VALUE", std::make_unique<LabelElement> (this, LabelText(), StyleWrapper()));
    value->resetAttributes();
    if (m_menuStepButtons)
    {
        menu->addElement ("LEFT", createMenuStepButton (true, compact));
        menu->addElement ("RIGHT", createMenuStepButton (false, compact));
    }
    menu->setTip (tip);
    menu->resetAttributes();
    addOwned (m_parent, std::move (menuOwned), Bounds (bounds));
    // The menu belongs to the parent by now, so this uses the plain pointer taken before the move.
    addParameterDot (menu, nullptr, TopLeft (2, 2));
    setMenuStyle (*menu, active);
    return menu;
}

// Builds an arrow button without an adapter: it holds no value of its own and is not toggleable,
// so it cannot stay pressed. `previous` chooses its index and its picture.
std::unique_ptr<FlipControl> WarpelControlFactory::createMenuStepButton (bool previous, bool compact) const
{
    auto buttonOwned = std::make_unique<FlipControl> (this, nullptr, nullptr, previous ? 1 : 0, false);
    auto* button = buttonOwned.get();
    addBackPart (*button, Corners{3.0f, true, true, true, true}, compact);
    if (auto* back = button->findElement ("BACK"))
    {
        // An empty colour is fully transparent, so in the normal and disabled states the arrow
        // shows without a back, while the other states keep the back from the style.
        setOnEveryKind (*back, BackgroundElement::NORMAL, juce::Colour());
        setOnEveryKind (*back, BackgroundElement::DISABLED, juce::Colour());
    }
    button->addElement (
        "FRONT",
        std::make_unique<SvgElement> (
            this, handlePicture (previous ? "icon_menu_value_prev.1a.svg" : "icon_menu_value_next.1a.svg"),
            StyleWrapper()));
    button->setToggleable (false);
    button->updateControlState();
    return buttonOwned;
}

// Applies the value, caption and arrow styles for `active` and sets the look-and-feel that draws
// the popup.
void WarpelControlFactory::setMenuStyle (CompositeControl& control, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    mergeInto (control, "VALUE", StyleWrapper (&ProductStyles::menuValueStyle, std::make_tuple (active)));
    mergeInto (control, "CAPTION",
               StyleWrapper (&ProductStyles::sliderCaptionStyle, std::make_tuple (module, band, active)));
    // The arrows are controls inside the menu, so their picture is styled one level further down.
    // A menu without step buttons has neither part, the cast gives null and the loop does nothing.
    for (auto* side : {"LEFT", "RIGHT"})
        if (auto* button = dynamic_cast<CompositeControl*> (control.findElement (side)))
            mergeInto (*button, "FRONT",
                       StyleWrapper (&ProductStyles::menuArrowStyle, std::make_tuple (active)));
    // The module look-and-feels, re-coloured for the displayed module and band, come with the product's UI
    // factory; until then every menu's popup is drawn by the editor's own.
    if (auto* context = getUiContext())
        control.setLookAndFeel (context->getLookAndFeel());
}

// An on/off button that shows just a text over the whole control. Font and justification are set
// directly on the label, and styleOptionLabel adds the colours for the module, band and `active`.
FlipControl* WarpelControlFactory::addBoolOption (juce::Rectangle<int> bounds, const Corners& corners,
                                                  bool compact, LimitedIntState& state, bool largeFont,
                                                  const juce::String& text, const juce::String& tip,
                                                  bool active) const
{
    auto optionOwned = std::make_unique<FlipControl> (
        this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()), nullptr, 0, true);
    auto* option = optionOwned.get();
    addBackPart (*option, corners, compact);
    auto* label = &option->addElement (
        "LABEL", std::make_unique<LabelElement> (this, LabelText (text), StyleWrapper()));
    setOnEveryKind (*label, LabelElement::FONT, makeFont (largeFont ? 4 : 1));
    // 36 is the sum of the horizontal and vertical centring flags of juce::Justification, so the
    // text stands in the middle of the button.
    setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (36));
    addParameterDot (option, nullptr, TopLeft (2, 2));
    styleOptionLabel (*option, active);
    option->setTip (tip);
    addOwned (m_parent, std::move (optionOwned), Bounds (bounds));
    return option;
}

// Looks for "LABEL", the name that addBoolOption uses for its text; a control whose text part has
// another name is just repainted.
void WarpelControlFactory::styleOptionLabel (CompositeControl& control, bool active) const
{
    mergeInto (
        control, "LABEL",
        StyleWrapper (moduleOptionLabelStyle, std::make_tuple (static_cast<WarpelId> (m_warpelId),
                                                               static_cast<Defs::Band> (m_band), active)));
    control.repaint();
}

FlipControl* WarpelControlFactory::addIconBoolOption (juce::Rectangle<int> bounds, const Corners& corners,
                                                      bool compact, const BinaryObject* offPicture,
                                                      const BinaryObject* onPicture, LimitedIntState& state,
                                                      const juce::String& caption, const juce::String& tip,
                                                      bool active) const
{
    // A missing off picture is replaced by the power icon, and a missing on picture by the off
    // picture, so both states have something to draw.
    auto pictureOf = [] (const BinaryObject* resource, const char* fallback)
    { return resource != nullptr ? makeSvgSource (*resource) : picture (fallback); };
    const auto off = pictureOf (offPicture, "icon_warpel_power.1a.svg");
    const auto on = onPicture != nullptr ? makeSvgSource (*onPicture) : off;
    // Compares the pointers as they were passed. Off missing and on given counts as two pictures;
    // the same resource passed twice, or no on picture, counts as one, and the style must then
    // show the state by colour.
    const bool twoPictures = onPicture != nullptr && onPicture != offPicture;

    auto optionOwned =
        std::make_unique<FlipControl> (this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()),
                                       createIconOptionLayout(), 0, true);

    auto* option = optionOwned.get();
    addBackPart (*option, corners, compact);
    addLabelPart (*option, caption, compact);
    SvgStates states;
    // The off picture fills the whole table first and the three ON states are overwritten after
    // that, so a state that is not named in the loop keeps the off picture. The loop's `state`
    // hides the parameter, which has already gone into the adapter.
    states.fill (off);
    for (auto state : {ControlState::ON, ControlState::ON_OVER, ControlState::ON_DOWN})
        states[static_cast<size_t> (state)] = on;
    option->addElement ("FRONT", std::make_unique<SvgElement> (this, states, StyleWrapper()));
    addParameterDot (option, nullptr, TopLeft (2, 2));
    styleIconBoolOption (*option, twoPictures, active);
    option->setTip (tip);
    addOwned (m_parent, std::move (optionOwned), Bounds (bounds));
    return option;
}

void WarpelControlFactory::styleIconBoolOption (CompositeControl& control, bool twoPictures,
                                                bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    mergeInto (control, "CAPTION",
               StyleWrapper (&ProductStyles::sliderCaptionStyle, std::make_tuple (module, band, active)));
    // The front's style is exchanged as a whole. Two pictures already show the state by their
    // drawing and get the neutral style; a single picture gets the one that is meant to tell on
    // from off.
    replaceIn (control, "FRONT",
               twoPictures ? StyleWrapper (&ProductStyles::iconOptionNeutralFrontStyle,
                                           std::make_tuple (module, band, active))
                           : StyleWrapper (&ProductStyles::iconOptionFrontStyle,
                                           std::make_tuple (module, band, active)));
}

SetControl* WarpelControlFactory::addSetOption (juce::Component& parent, const Placement& placement,
                                                ValueAdapter* adapter, int index, const juce::String& text,
                                                const juce::String& tip, bool active) const
{
    // A set option works on its parent control's adapter (a row of them is one group of radio buttons).
    jassert (adapter == nullptr || dynamic_cast<ControlElement*> (&parent) == nullptr ||
             dynamic_cast<ControlElement*> (&parent)->getValueAdapter() == adapter);
    // A set option has looks of its own: a back that shows no colour while chosen, and a text with room
    // around it, so that options placed one after another at their default sizes never run together.
    auto* option = addSetButton (parent, placement, nullptr, index, text, tip,
                                 StyleWrapper (&ProductStyles::setOptionBackStyle),
                                 StyleWrapper (&ProductStyles::setOptionLabelStyle,
                                               std::make_tuple (static_cast<WarpelId> (m_warpelId),
                                                                static_cast<Defs::Band> (m_band), active)));
    // The button was created with a null adapter, so this link is how it reaches the value it
    // sets. A parent that is a plain component gets the button without such a link.
    if (auto* control = dynamic_cast<ControlElement*> (&parent))
        option->setParentControl (control);
    return option;
}

// In contrast to addSetOption the button has an adapter of its own, so it also works on a plain
// component, as in addEnvOptionRow. Several buttons over the same state form a group, each setting
// its own `index`.
SetControl* WarpelControlFactory::addTextSetButton (juce::Component& parent, const Placement& placement,
                                                    std::unique_ptr<ValueAdapter> adapter, int index,
                                                    const juce::String& text, const juce::String& tip,
                                                    bool active) const
{
    return addSetButton (
        parent, placement, std::move (adapter), index, text, tip,
        StyleWrapper (&ProductStyles::setStateColours),
        StyleWrapper (moduleOptionLabelStyle, std::make_tuple (static_cast<WarpelId> (m_warpelId),
                                                               static_cast<Defs::Band> (m_band), active)));
}

// The common build of both kinds of set button; they differ in adapter and styles. The text part
// is called "FRONT", so styleOptionLabel, which looks for "LABEL", does not reach it.
SetControl* WarpelControlFactory::addSetButton (juce::Component& parent, const Placement& placement,
                                                std::unique_ptr<ValueAdapter> adapter, int index,
                                                const juce::String& text, const juce::String& tip,
                                                const StyleWrapper& backStyle,
                                                const StyleWrapper& textStyle) const
{
    auto optionOwned = std::make_unique<SetControl> (this, std::move (adapter), nullptr, index);
    auto* option = optionOwned.get();
    option->addElement ("BACK", std::make_unique<BackgroundElement> (this, backStyle));
    option->addElement ("FRONT", std::make_unique<LabelElement> (this, LabelText (text), textStyle));
    option->setTip (tip);
    addOwned (parent, std::move (optionOwned), placement);
    return option;
}

// Puts a caption and a row of radio buttons on `page`, spread over its width. The page must have
// its final width before the call, as the spacing is computed once.
void WarpelControlFactory::addEnvOptionRow (juce::Component& page, LimitedIntState& state,
                                            const juce::String& tip, const juce::String& caption,
                                            const juce::StringArray& texts, const std::vector<int>& values,
                                            bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto* label =
        &addOwned (page,
                   std::make_unique<LabelElement> (this, LabelText (caption),
                                                   StyleWrapper (&ProductStyles::sliderCaptionStyle,
                                                                 std::make_tuple (module, band, active))),
                   Bounds (5, 4, 54, 12));
    setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (9));

    std::vector<SetControl*> buttons;
    int buttonsWidth = 0;
    for (int i = 0; i < texts.size(); ++i)
    {
        // A text without an entry in `values` stands for its own position, so an empty `values`
        // gives 0, 1, 2 and so on.
        const int value = i < static_cast<int> (values.size()) ? values[static_cast<size_t> (i)] : i;
        // The place is provisional: the buttons are first created at the left edge to learn their
        // widths, and the loop below moves them. Each gets an adapter of its own on the shared
        // state.
        auto* button = addTextSetButton (page, TopLeft (0, 15),
                                         std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()),
                                         value, texts[i], tip, active);
        buttons.push_back (button);
        buttonsWidth += button->getWidth();
    }
    if (buttons.empty())
        return;
    // The gap between buttons spreads the free width; a single button has no gap to spread it over.
    const int count = static_cast<int> (buttons.size());
    // One pixel stays free at either side. On a page 200 wide with buttons of 40, 50 and 60 the
    // gap is (200 - 2 - 150) / 2 = 24, and the buttons start at 1, 65 and 139. If the buttons are
    // wider than the page the gap turns negative and they overlap instead of running off the right
    // edge.
    const float gap =
        count > 1 ? static_cast<float> (page.getWidth() - 2 - buttonsWidth) / static_cast<float> (count - 1)
                  : 0.0f;
    float x = 1.0f;
    for (auto* button : buttons)
    {
        button->setTopLeftPosition (static_cast<int> (x), 15);
        x += gap + static_cast<float> (button->getWidth());
    }
    // The positions are cut to whole pixels, which can leave the last button a pixel short, so it
    // is pinned to end 1 pixel before the right edge. A single button stays at the left.
    if (count > 1)
        buttons.back()->setTopLeftPosition (page.getWidth() - 1 - buttons.back()->getWidth(), 15);
}

// Returns the toggle without a parent, so the caller places it. Its adapter comes from outside,
// and its styles are the active ones.
std::unique_ptr<FlipControl> WarpelControlFactory::createIconToggle (std::unique_ptr<ValueAdapter> adapter,
                                                                     const juce::String& iconFile,
                                                                     const juce::String& tip) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto toggle = std::make_unique<FlipControl> (this, std::move (adapter), nullptr, 0, true);
    toggle->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envToggleBackStyle,
                                                        std::make_tuple (module, band, true))));
    toggle->addElement ("FRONT",
                        std::make_unique<SvgElement> (this, handlePicture (iconFile.toRawUTF8()),
                                                      StyleWrapper (&ProductStyles::envToggleSvgStyle,
                                                                    std::make_tuple (module, band, true))));
    addParameterDot (toggle.get(), nullptr, TopLeft (2, 2));
    toggle->setTip (tip);
    return toggle;
}

// The toggle becomes a child of the slider itself and sits at its top right, placed by the
// slider's current width; the slider therefore has to have its bounds already.
FlipControl* WarpelControlFactory::addAutoToggle (CompositeControl& slider, LimitedIntState& state,
                                                  const juce::String& tip, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto toggleOwned = std::make_unique<FlipControl> (
        this, std::make_unique<ValueAdapter> (state, ValueAdapter::IntText()), nullptr, 0, true);
    auto* toggle = toggleOwned.get();
    toggle->addElement ("BACK", std::make_unique<BackgroundElement> (
                                    this, StyleWrapper (&ProductStyles::envToggleBackStyle,
                                                        std::make_tuple (module, band, active))));
    toggle->addElement ("FRONT",
                        std::make_unique<SvgElement> (this, handlePicture ("icon_auto.1a.svg"),
                                                      StyleWrapper (&ProductStyles::envToggleSvgStyle,
                                                                    std::make_tuple (module, band, active))));
    toggle->setTip (tip);
    addOwned (slider, std::move (toggleOwned), TopRight (slider.getWidth() - 10, 3));
    return toggle;
}

//==============================================================================
void WarpelControlFactory::addBackPart (CompositeControl& control, const Corners& corners, bool compact) const
{
    auto* back = &control.addElement (
        "BACK", std::make_unique<BackgroundElement> (
                    this, StyleWrapper (&ProductStyles::controlBackStyle, std::make_tuple (compact))));
    setOnEveryKind (*back, BackgroundElement::CORNERS, corners);
}

// Adds the track with an empty style; its look comes later, from applySliderStyles or from a style
// that the builder puts on "SLOT" itself.
void WarpelControlFactory::addBackgroundPart (CompositeControl& control) const
{
    control.addElement ("SLOT", std::make_unique<BackgroundElement> (this, StyleWrapper()));
}

// The bar has to end under the middle of the handle and not at the track's ends, so its insets are
// half a handle: 4.5 for the 9 pixel handle of a vertical slider that is not compact, 4 for the 8
// pixel one.
void WarpelControlFactory::addBarPart (CompositeControl& control, bool bipolar, bool compact,
                                       bool vertical) const
{
    auto* bar = &control.addElement (
        "BAR", std::make_unique<BarElement> (
                   this, vertical ? BarElement::vertical (bipolar) : BarElement::horizontal (bipolar),
                   StyleWrapper()));
    const float inset = vertical && !compact ? 4.5f : 4.0f;
    setOnEveryKind (*bar, BarElement::IN_BORDERS,
                    vertical ? borders (inset, 0, inset, 0) : borders (0, inset, 0, inset));
    // A one-sided bar gets a further inset at the end it grows from, the bottom or the left. A
    // bipolar bar grows from the middle, so it has no such end and gets none.
    setOnEveryKind (*bar, BarElement::IN_ADD_BORDERS,
                    bipolar ? borders (0, 0, 0, 0)
                            : (vertical ? borders (0, 0, inset, 0) : borders (0, inset, 0, 0)));
    // The radius is half the track's thickness, 2.5 for 5 pixels and 2 for 4, which makes the ends
    // round.
    setOnEveryKind (*bar, BarElement::CORNERS,
                    Corners{vertical && !compact ? 2.5f : 2.0f, true, true, true, true});
}

void WarpelControlFactory::addValuePart (CompositeControl& control, bool vertical) const
{
    auto* value =
        &control.addElement ("VALUE", std::make_unique<LabelElement> (this, LabelText(), StyleWrapper()));
    // The numbers are sums of juce::Justification flags: 20 is centred and at the bottom, 18 is
    // right and at the bottom.
    setOnEveryKind (*value, LabelElement::JUSTIFICATION, juce::Justification (vertical ? 20 : 18));
}

void WarpelControlFactory::addLabelPart (CompositeControl& control, const juce::String& caption,
                                         bool vertical) const
{
    auto* label = &control.addElement (
        "CAPTION", std::make_unique<LabelElement> (this, LabelText (caption), StyleWrapper()));
    // Here 12 is centred and at the top, and 9 is left and at the top, so caption and value keep
    // to opposite edges when a low control brings them close together.
    setOnEveryKind (*label, LabelElement::JUSTIFICATION, juce::Justification (vertical ? 12 : 9));
}

void WarpelControlFactory::addHandlePart (CompositeControl& control, bool compact, bool vertical,
                                          bool large) const
{
    // The larger picture belongs to the 5 pixel track of a vertical slider that is not compact,
    // unless `large` asks for it anyway. The layouts assume the same sizes when they compute the
    // travel.
    const bool larger = large || (vertical && !compact);
    control.addElement (
        "HANDLE", std::make_unique<SvgElement> (
                      this, handlePicture (larger ? "slider_handle_9.8a.svg" : "slider_handle_8.8a.svg"),
                      StyleWrapper()));
    // The handle moves with the value, so a value change has to run the layout again; hovering or
    // pressing changes just the look and needs no layout.
    control.setRelayoutOnValueChange (true);
    control.setRelayoutOnStateChange (false);
}

// Adds the module's styles to whatever slider parts the control has. The names cover the one-sided
// and the two-sided slider, and absent ones are passed over, so the gradient, trigger and values
// sliders use it as well.
void WarpelControlFactory::applySliderStyles (CompositeControl& control, bool compact, bool active) const
{
    const auto module = static_cast<WarpelId> (m_warpelId);
    const auto band = static_cast<Defs::Band> (m_band);
    auto merge = [&control] (const char* name, const StyleWrapper& style)
    {
        if (auto* part = control.findElement (name))
            part->addStyle (style);
    };
    merge ("SLOT", StyleWrapper (&ProductStyles::sliderSlotStyle, std::make_tuple (compact, active)));
    merge ("BAR", StyleWrapper (&ProductStyles::sliderBarStyle, std::make_tuple (module, band, active)));
    for (auto* name : {"VALUE", "VALUE1"})
        merge (name, StyleWrapper (&ProductStyles::sliderValueStyle, std::make_tuple (module, band, active)));
    for (auto* name : {"CAPTION", "CAPTION1"})
        merge (name,
               StyleWrapper (&ProductStyles::sliderCaptionStyle, std::make_tuple (module, band, active)));
    merge ("HANDLE", StyleWrapper (&ProductStyles::sliderHandleStyle, std::make_tuple (active)));
}

SvgBox* WarpelControlFactory::addParameterDot (juce::Component* control, const StateModel* state,
                                               const Placement& placement) const
{
    // The qualified name is needed: inside this method the plain name would find the member and
    // not the free function. The call adds the factory's module and band.
    return wr::addParameterDot (*this, control, state, placement, m_warpelId, m_band);
}

// An empty box on the factory's parent. The corners are set after the style so that the caller's
// choice for this place in the panel is applied to the finished box.
Box* WarpelControlFactory::addPanelBox (juce::Rectangle<int> bounds, const Corners& corners, bool flag) const
{
    auto boxOwned =
        std::make_unique<Box> (*this, StyleWrapper (&ProductStyles::panelBoxStyle, std::make_tuple (flag)));
    auto* box = boxOwned.get();
    setOnEveryKind (*box, Box::CORNERS, corners);
    addOwned (m_parent, std::move (boxOwned),
              Bounds (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight()));
    return box;
}

juce::String WarpelControlFactory::getSectionBandDisplayName (const SectionBandId& section)
{
    const auto& config = getWarpelConfig (section.warpelId);
    // This is a copy, so the text appended below does not change the module's configuration.
    auto name = config.listName;
    // The section's name is added just when the module has more than one section, as it would tell
    // nothing otherwise. The band's suffix follows in both cases.
    if (config.sections.size() > 1)
        name << " " << getSectionConfig (SectionId{section.warpelId, section.localSectionIndex}).name;
    return name + SectionBandId::getBandSuffix (section.band);
}

VectorScopeView* WarpelControlFactory::addVectorScope (AttachLayout& layout, VectorScopeGrid& grid) const
{
    const int height = layout.defaultHeight;
    constexpr int margin = VectorScopeView::innerMargin;
    // Keeps the area inside the margin twice as wide as it is high. With a margin of 4, for
    // example, a height of 100 gives a width of 192, and 184 x 92 remain inside. A height below
    // the margin falls back on the layout's default width.
    const int width = height >= margin ? 2 * height - 2 * margin : layout.defaultWidth;
    // Set before the next place is asked for, so that the layout takes it into account there. The
    // y is then put back to the layout's start, so the view begins at the top of the strip.
    layout.gap = true;
    const auto bounds = layout.rightOf (width, height).withY (layout.startY);
    return &addOwned (
        m_parent,
        std::make_unique<VectorScopeView> (this, grid,
                                           StyleWrapper (&ProductStyles::vectorScopeStyle,
                                                         std::make_tuple (static_cast<WarpelId> (m_warpelId),
                                                                          static_cast<Defs::Band> (m_band)))),
        Bounds (bounds));
}
} // namespace wr
