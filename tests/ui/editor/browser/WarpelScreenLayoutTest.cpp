/*
 * Pins down the browser's geometry in plain numbers, without building a screen: the cells the
 * layout hands out, the row of quick-preset buttons and the partial placement by TopLeftHeight.
 * The module order and the tool flag come from the registry, so a change there shows up here just
 * as a change of the layout does.
 */
#include "plugin/registry/WarpelRegistry.h"
#include "ui/editor/browser/TopLeftHeight.h"
#include "ui/editor/browser/WarpelScreenLayout.h"

#include <gtest/gtest.h>

#include <climits>

namespace wr
{
namespace
{
    TEST (WarpelScreenLayout, ModulesFillTheGridAndToolsTheirColumnInConfigurationOrder)
    {
        // Cells repeat at their size plus 10: 199 + 10 = 209 across and 143 + 10 = 153 down, so
        // the fifth module is back at x 14 with y 53 + 153 = 206.
        const std::pair<WarpelId, juce::Rectangle<int>> expected[] = {
            {WarpelId::Time, {14, 53, 199, 143}},      {WarpelId::Drive, {223, 53, 199, 143}},
            {WarpelId::Noise, {432, 53, 199, 143}},    {WarpelId::Filter, {641, 53, 199, 143}},
            {WarpelId::Liquid, {14, 206, 199, 143}},   {WarpelId::Crush, {223, 206, 199, 143}},
            {WarpelId::Volume, {432, 206, 199, 143}},  {WarpelId::Pan, {641, 206, 199, 143}},
            {WarpelId::Reverb, {14, 359, 199, 143}},   {WarpelId::Width, {223, 359, 199, 143}},
            {WarpelId::Dynamics, {883, 53, 143, 143}}, {WarpelId::Oscilloscope, {883, 206, 143, 143}},
        };
        const WarpelScreenLayout layout;
        int warpels = 0, tools = 0, row = 0;
        for (auto id : getDefaultWarpelOrder())
        {
            // Modules and tools are counted apart, so a tool uses up no cell of the grid.
            const auto bounds =
                getWarpelConfig (id).isTool ? layout.toolBox (tools++) : layout.warpelBox (warpels++);
            EXPECT_EQ (expected[row].first, id);
            EXPECT_EQ (bounds, expected[row].second) << static_cast<int> (id);
            ++row;
        }
        EXPECT_EQ (row, 12);
        // As tall as three rows with their gaps: 3 * 143 + 2 * 10 = 449.
        EXPECT_EQ (layout.separator(), juce::Rectangle<int> (859, 53, 5, 449));
    }

    TEST (WarpelScreenLayout, QuickPresetButtonsRunFromX7SixApartAboveTheBottom)
    {
        juce::Component first, second;
        first.setBounds (100, 100, 52, 10);
        second.setBounds (0, 0, 71, 10);
        layoutQuickPresetItems ({&first, &second}, 143);
        EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (7, 110, 52, 26));
        EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (7 + 52 + 6, 110, 71, 26));
    }

    TEST (TopLeftHeight, KeepsTheWidthAndEveryUnsetField)
    {
        // INT_MIN marks a field as unset; the second call starts from what the first left, so y is
        // still 20.
        juce::Component c;
        c.setBounds (5, 6, 70, 8);
        TopLeftHeight (INT_MIN, 20, INT_MIN).place (c);
        EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (5, 20, 70, 8));
        TopLeftHeight (1, INT_MIN, 30).place (c);
        EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (1, 20, 70, 30));
        EXPECT_EQ (TopLeftHeight (18, 16, 20).toBounds (90).getWidth(), 90);
        EXPECT_EQ (TopLeftHeight (18, 16, 20).getHeight(), 20);
    }
} // namespace
} // namespace wr
