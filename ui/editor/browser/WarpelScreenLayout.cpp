/*
 * Turns a running index into grid cells, row by row, and strings preset buttons along a box's
 * foot.
 */
#include "ui/editor/browser/WarpelScreenLayout.h"

#include "ui/editor/browser/TopLeftHeight.h"

namespace wr
{
juce::Rectangle<int> WarpelScreenLayout::warpelBox (int index) const
{
    // Index 5 is column 1, row 1: x 14 + 209 = 223, y 53 + 153 = 206.
    return {gridLeft + (index % columns) * (boxWidth + gap), gridTop + (index / columns) * (boxHeight + gap),
            boxWidth, boxHeight};
}

juce::Rectangle<int> WarpelScreenLayout::toolBox (int index) const
{
    return {toolsLeft + (index % toolColumns) * (toolWidth + gap),
            gridTop + (index / toolColumns) * (toolHeight + gap), toolWidth, toolHeight};
}

juce::Rectangle<int> WarpelScreenLayout::separator() const
{
    return {toolsLeft - 24, gridTop, 5, 3 * boxHeight + 2 * gap};
}

void layoutQuickPresetItems (const std::vector<juce::Component*>& items, int boxHeight)
{
    int x = 7;
    for (auto* item : items)
    {
        TopLeftHeight (x, boxHeight - 33, 26).place (*item);
        // Buttons 60 wide start at x 7, 73 and 139.
        x = item->getRight() + 6;
    }
}
} // namespace wr
