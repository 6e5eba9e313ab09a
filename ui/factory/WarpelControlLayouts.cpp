/*
 * Builds layout objects that place a control's named parts, each driven by a lambda that runs on a
 * layout pass, plus one gradient function. Where a handle follows the value, the full pass
 * computes the slot, places the fixed parts and keeps the slot in the lambda's mutable capture;
 * each pass then places the handle from that slot and the normalised value. A full pass therefore
 * has to come before the first value change. Layouts without a moving handle need no memory
 * between passes. No state is shared between layouts, since each call builds a new lambda.
 */
#include "ui/factory/FactoryParts.h"

#include "ui/factory/WarpelControlLayouts.h"

#include <cmath>

namespace wr
{
using namespace factoryparts;

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createVerticalSliderLayout (bool compact)
{
    // Compact takes one pixel off both the slot and the handle, giving 4 and 8 instead of 5 and 9.
    const int c = compact ? 1 : 0;
    return std::make_unique<LambdaControlLayout> (
        [c, slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto bounds = layout.getControlBounds();
            const int w = bounds.getWidth(), h = bounds.getHeight();
            const int handle = 9 - c, slotWidth = 5 - c;
            if (isFullPass (layout))
            {
                // The slot ends two pixels above the value part, which starts at h - 20. With h =
                // 142 it is 100 high; the clamp keeps a low control from getting a negative
                // height.
                slot = {(w - slotWidth) / 2, bounds.getY() + 20, slotWidth, h > 42 ? h - 42 : 0};
                layout.setPartBounds ("BACK", bounds);
                layout.setPartBounds ("SLOT", slot);
                layout.setPartBounds ("BAR", slot);
                layout.setPartBounds ("CAPTION", {0, 5, w, 13});
                layout.setPartBounds ("VALUE", {0, h - 20, w, 16});
                // FRONT3 is placed only if it reports a preferred size. It is then centred by
                // height at a fixed x of 10.
                if (auto front = layout.getPartPreferredSize ("FRONT3"))
                    layout.setPartBounds ("FRONT3", {10, (h - front->y) / 2, front->x, front->y});
            }
            const float v = normalisedValueOf (layout.getControl());
            // The value grows upward while y grows downward, hence 1 - v. The handle's own height
            // comes off the travel so that it stays within the slot: with a slot of 100 and a
            // handle of 9, v = 1 gives 0 and v = 0 gives 91.
            const auto travel =
                static_cast<int> (static_cast<float> (slot.getHeight() - handle) * (1.0f - v));
            // The part is six pixels larger than the handle size used for the travel and starts
            // three pixels higher, so it overhangs the slot by three at both ends: a slot from y
            // 20 to 120 gets a part from 17 at the top and down to 123 at the bottom. The x offset
            // of 5 centres it in both sizes, as 5 + 5 + 5 = 15 and 5 + 4 + 5 = 14.
            layout.setPartBounds ("HANDLE",
                                  {slot.getX() - 5, slot.getY() + travel - 3, handle + 6, handle + 6});
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createHorizontalSliderLayout (bool twoSided)
{
    return std::make_unique<LambdaControlLayout> (
        [twoSided, slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto b = layout.getControlBounds();
            const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
            if (isFullPass (layout))
            {
                slot = {x + 7, (h - 4) / 2, w > 14 ? w - 14 : 0, 4};
                layout.setPartBounds ("BACK", b);
                for (auto* name : {"SLOT", "FRONT", "BAR"})
                    layout.setPartBounds (name, slot);
                // Below a height of 25 the value shrinks, so that its bottom stays at y + h - 4
                // and its top does not rise above y + 5. A height of 30 gives 16 pixels from y +
                // 10, a height of 20 gives 11 pixels from y + 5.
                const int vh = juce::jmin (16, h - 9);
                if (!twoSided)
                {
                    layout.setPartBounds ("CAPTION", {x + 7, y + 5, w - 14, 13});
                    layout.setPartBounds ("VALUE", {x + 7, y + h - 4 - vh, w - 14, vh});
                }
                else
                {
                    // The right half takes whatever the division leaves, so an odd width loses no
                    // pixel: w = 101 leaves 87, split into 43 and 44.
                    const int half = (w - 14) / 2;
                    layout.setPartBounds ("CAPTION", {x + 7, y + 5, half, 13});
                    layout.setPartBounds ("CAPTION1", {x + 7 + half, y + 5, w - 14 - half, 13});
                    // The numbers cross over: VALUE1 is on the left with CAPTION, and VALUE is on
                    // the right with CAPTION1.
                    layout.setPartBounds ("VALUE1", {x + 7, y + h - 4 - vh, half, vh});
                    layout.setPartBounds ("VALUE", {x + 7 + half, y + h - 4 - vh, w - 14 - half, vh});
                }
            }
            const float v = normalisedValueOf (layout.getControl());
            // Eight pixels come off the travel for the handle, so a slot of 100 gives offsets from
            // 0 to 92. Rounding up moves the handle off the left end even for a small value: 92 *
            // 0.01 = 0.92 becomes 1.
            const auto offset = static_cast<int> (std::ceil (static_cast<float> (slot.getWidth() - 8) * v));
            layout.setPartBounds ("HANDLE", {slot.getX() + offset - 3, slot.getY() - 5, 14, 14});
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createVerticalTriggerSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            if (isFullPass (layout))
            {
                // Caption and value both lie on top here, the value ending at 33, so the slot
                // starts at 40 and stops five pixels above the bottom.
                slot = {(w - 5) / 2, b.getY() + 40, 5, h - 40 > 5 ? h - 45 : 0};
                layout.setPartBounds ("BACK", b);
                layout.setPartBounds ("SLOT", slot);
                layout.setPartBounds ("BAR", slot);
                layout.setPartBounds ("CAPTION", {0, 5, w, 13});
                layout.setPartBounds ("VALUE", {0, 17, w, 16});
            }
            const float v = normalisedValueOf (layout.getControl());
            // The handle marks a row of the slot instead of staying inside it, so just one pixel
            // comes off. With a slot of 100 the travel runs from 0 to 99, and the 13-pixel part,
            // started six rows higher, has its middle row on the slot's first row at v = 1 and on
            // its last at v = 0.
            const auto travel = static_cast<int> (static_cast<float> (slot.getHeight() - 1) * (1.0f - v));
            layout.setPartBounds ("HANDLE", {slot.getX() - 4, slot.getY() + travel - 6, 37, 13});
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createIconSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            const auto icon = layout.getPartPreferredSizeOr ("FRONT", {});
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("SLOT", {w - 6, 3, 3, h - 6});
            layout.setPartBounds ("BAR", {w - 6, 3, 3, h - 6});
            layout.setPartBounds ("FRONT", {0, 0, icon.x, icon.y});
            // The value ends 12 pixels before the right edge, six short of the bar. With w = 100
            // and an icon 20 wide it runs from 23 to 88, and the bar starts at 94.
            layout.setPartBounds ("VALUE",
                                  {icon.x + 3, b.getY(), juce::jmax (0, b.getX() + w - icon.x - 15), h});
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createMasterSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            layout.setPartBounds ("BACK", b);
            // The bar starts at w - 7 and the caption ends at w - 10, which keeps three pixels
            // between them at any width.
            layout.setPartBounds ("SLOT", {w - 7, 3, 3, h - 6});
            layout.setPartBounds ("BAR", {w - 7, 3, 3, h - 6});
            // The caption's part is as high as its font, above the value's.
            layout.setPartBounds ("CAPTION", {5, 0, w - 15, 15});
            // The value is drawn from its top-left corner; its part reaches down to the control's bottom so
            // that the digits of the header's font are not cut off below 12 px.
            layout.setPartBounds ("VALUE", {5, 15, 54, juce::jmax (0, h - 15)});
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createMenuLayout (bool stepButtons)
{
    return std::make_unique<LambdaControlLayout> (
        [stepButtons] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const int x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("FOCUS", b);
            layout.setPartBounds ("CAPTION", {x + 7, y + 5, w - 14, 13});
            // The value's bottom is at y + h - 7. At h = 40 it runs from y + 17 to y + 33; at h =
            // 20 just 8 pixels remain and it starts at y + 5, level with the caption.
            const int g = juce::jmax (h - 12, 0), vh = juce::jmin (16, g);
            layout.setPartBounds ("VALUE", {x + 7, y + 5 + g - vh, w - 14, vh});
            if (!stepButtons)
                return;
            const auto right = layout.getPartPreferredSizeOr ("RIGHT", {});
            const auto left = layout.getPartPreferredSizeOr ("LEFT", {});
            const int r = juce::jmax (w, 3) - 3;
            // The buttons are packed from three pixels inside the right edge, and RIGHT takes its
            // width first. With w = 30 and two pictures 16 wide, 27 pixels are available: RIGHT
            // gets 16 at x + 11, and LEFT is cut to the remaining 11 at x.
            const int rightWidth = juce::jmin (r, right.x);
            layout.setPartBounds ("RIGHT", {x + r - rightWidth, y + 3, rightWidth, juce::jmax (right.y, 0)});
            const int rest = r - rightWidth;
            const int leftWidth = juce::jmin (rest, left.x);
            layout.setPartBounds ("LEFT", {x + rest - leftWidth, y + 3, leftWidth, juce::jmax (left.y, 0)});
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createIconOptionLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            layout.setPartBounds ("BACK", b);
            layout.setPartBounds ("CAPTION", {b.getX(), 5, b.getWidth(), 16});
            // The picture's part begins three rows before the caption's part ends at 21, and takes
            // all the height that is left.
            layout.setPartBounds (
                "FRONT", {b.getX(), b.getY() + 18, b.getWidth(), juce::jmax (b.getHeight() - 18, 0)});
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createHorizontalValuesSliderLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            if (!isFullPass (layout))
                return;
            const auto b = layout.getControlBounds();
            const int n = static_cast<int> (layout.getControl()->getPositionalParts().size());
            // Has to come before the sizes are read, since n - 1 would be -1 here. Nothing is
            // placed then, not even BACK.
            if (n == 0)
                return;
            const auto first = layout.getPartPreferredSizeOr (0, {});
            const auto last = layout.getPartPreferredSizeOr (n - 1, {});
            const Rect slot{b.getX() + first.x / 2, 22,
                            juce::jmax (0, b.getWidth() - first.x / 2 - last.x / 2), 3};
            layout.setPartBounds ("BACK", b);
            for (auto* name : {"SLOT", "FRONT", "BAR"})
                layout.setPartBounds (name, slot);
            layout.setPartBounds ("CAPTION", {b.getX() + 7, b.getY() + 5, b.getWidth() - 14, 13});

            float position = static_cast<float> (slot.getX());
            // Distance between the left edges of two balls, each 7 wide. A slot of 107 with three
            // selectors gives (107 - 21) / 2 + 7 = 50, so the balls start at 0, 50 and 100 and the
            // last ends flush with the slot. A single selector gets 0, which also avoids a
            // division by zero.
            const float step =
                n > 1 ? static_cast<float> (slot.getWidth() - 7 * n) / static_cast<float> (n - 1) + 7.0f
                      : 0.0f;
            // The position stays a float and is truncated only for placing, so lost fractions do
            // not add up along the row.
            for (int i = 0; i < n; ++i, position += step)
            {
                const int width = layout.getPartPreferredSizeOr (i, {}).x;
                // Tied to the ball's x in createValuesSliderSelectorLayout: a selector 40 wide
                // starts at position - 16 and has its ball at (40 - 8) / 2 = 16, which puts the
                // ball exactly at position. A change to one formula needs the same change in the
                // other.
                layout.setPartBounds (
                    i, {static_cast<int> (position) - width / 2 + 4, b.getY(), width, b.getHeight()});
            }
        });
}

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createValuesSliderSelectorLayout()
{
    return std::make_unique<LambdaControlLayout> (
        [] (LambdaControlLayout& layout)
        {
            const auto b = layout.getControlBounds();
            const auto text = layout.getPartPreferredSizeOr ("VALUE", {});
            layout.setPartBounds (
                "VALUE", {(b.getWidth() - text.x) / 2, b.getY() + b.getHeight() - 20, text.x, text.y});
            // The ball covers rows 20 to 26 and the values slider's slot rows 22 to 24, so it
            // sticks out by two on both sides.
            layout.setPartBounds ("HANDLE", {(b.getWidth() - 8) / 2, 20, 7, 7});
        },
        [] (const LambdaControlLayout& layout) { return layout.getPartPreferredSize ("VALUE"); });
}

// The value does not enter into any of these bounds, so there is no need to tell a full pass from
// a value change.
std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createEnvSliderLayout()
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

std::unique_ptr<LambdaControlLayout> WarpelControlLayouts::createLargeEnvSliderLayout (bool twoMeters)
{
    return std::make_unique<LambdaControlLayout> (
        [twoMeters, slot = Rect()] (LambdaControlLayout& layout) mutable
        {
            const auto b = layout.getControlBounds();
            const int w = b.getWidth(), h = b.getHeight();
            if (isFullPass (layout))
            {
                layout.setPartBounds ("BACK", b);
                // The slot ends at h - 42, eight pixels above the caption.
                slot = {w / 2 - 7, 9, 14, h - 51};
                layout.setPartBounds ("SLOT", slot);
                layout.setPartBounds ("CAPTION", {0, b.getY() + h - 34, w, 13});
                layout.setPartBounds ("VALUE", {0, b.getY() + h - 21, w, 14});
                layout.setPartBounds ("CENTER",
                                      {slot.getX(), slot.getY() + slot.getHeight() / 2, slot.getWidth(), 1});
                if (twoMeters)
                {
                    const int sw = slot.getWidth();
                    // With 14 pixels, (14 - 1) / 2 = 6 is set aside for RIGHT and one for the gap,
                    // which leaves 7 for LEFT; RIGHT then starts at offset 8.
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
            // Nothing comes off the travel, as the middle row of the 9-pixel handle marks the
            // value. With h = 151 the slot is 100 high and v = 0.5 gives 50, which puts that row
            // at y 59, on the CENTER line.
            const auto travel = static_cast<int> (static_cast<float> (slot.getHeight()) * (1.0f - v));
            layout.setPartBounds ("HANDLE", {slot.getX() + 15, slot.getY() + travel - 4, 8, 9});
        });
}

GradientElement::GradientFunction WarpelControlLayouts::createSliderGradient()
{
    return [] (float v, const juce::Rectangle<float>& area, ControlState, juce::Colour a, juce::Colour b)
    {
        const float x = area.getX(), y = area.getY(), w = area.getWidth();
        // Uses the same 8 pixels that createHorizontalSliderLayout takes off its travel, so over
        // the same slot the gradient starts where the handle is.
        const float p = x + (w - 8.0f) * v;
        if (v < 0.5f)
        {
            // Cubing holds the second colour back only near the middle: v = 0.25 gives 0.5 cubed =
            // 0.125, so the far end is still seven eighths b. JUCE continues the end colours past
            // the two points, so everything left of p is plain a.
            const float fade = 2.0f * v;
            return juce::ColourGradient (a, p, y, b.interpolatedWith (a, fade * fade * fade), x + w, y,
                                         false);
        }
        // The mirrored case, with the far end on the left. At exactly 0.5 the fade is 1 and both
        // ends are a, so the two branches meet without a jump.
        const float fade = 2.0f - 2.0f * v;
        return juce::ColourGradient (b.interpolatedWith (a, fade * fade * fade), x, y, a, p, y, false);
    };
}
} // namespace wr
