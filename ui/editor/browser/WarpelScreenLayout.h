#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace wr
{
/** Where the module browser puts its boxes: the modules in a grid of four columns from the top left, the
    tools in a column of their own at the right, a bar between them. Boxes keep their places whatever is in
    the rack: the grid follows the configuration order. */
struct WarpelScreenLayout
{
    int gridLeft = 14, gridTop = 53;
    int columns = 4;
    int toolColumns = 1;
    int boxWidth = 199, boxHeight = 143;
    int toolWidth = 143, toolHeight = 143;
    int gap = 10;
    int toolsLeft = 883;

    /** The `index`-th module box (0 first). */
    juce::Rectangle<int> warpelBox (int index) const;
    /** The `index`-th tool box. */
    juce::Rectangle<int> toolBox (int index) const;
    /** The bar between the grid and the tools, three box rows high. */
    juce::Rectangle<int> separator() const;
};

/** Lays a box's quick-preset buttons out in a row from x 7, 6 apart, 33 pixels above the box's bottom and
    26 high, each keeping its width. */
void layoutQuickPresetItems (const std::vector<juce::Component*>& items, int boxHeight);
} // namespace wr
