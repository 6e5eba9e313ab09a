/*
 * Checks, without opening a dialog, the functions that give the MIDI setup its content: the
 * entries of the device and channel menus, the text naming what MIDI drives, and the height the
 * dialog gains or loses for that text. The menus are compared as flat lists in which an item's
 * position is its state value; the usage text is read from a plugin state that is changed step by
 * step.
 */
#include "ui/dialogs/standard/MidiSetupContent.h"

#include "state/document/PluginState.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    template <class Node, class Value> void set (Node& node, const Value& value)
    {
        node.getSimpleModifier()->setValue (value, node.getDefaultContext());
    }

    /** The items (headers left out) as "text" or "text (greyed)". */
    juce::StringArray itemsOf (const std::vector<MidiSetupContent::Entry>& entries)
    {
        juce::StringArray items;
        for (const auto& entry : entries)
            if (!entry.header)
                items.add (entry.text + (entry.enabled ? "" : " (greyed)"));
        return items;
    }
} // namespace

TEST (MidiSetupMenus, ThreeDevicesThenTheInactiveSlotsGreyedAndAtMostSixteenNames)
{
    auto items = itemsOf (MidiSetupContent::deviceMenu ({"Keys", "Pads", "Drums"}));
    // One entry for the DAW and 16 slots make 17, with three devices as with twenty.
    ASSERT_EQ (items.size(), 17);
    EXPECT_EQ (items[0], "Direct From DAW"); // state value 0
    EXPECT_EQ (items[3], "Drums");           // device slot 3
    EXPECT_EQ (items[4], "4 - Inactive (greyed)");
    EXPECT_EQ (items[16], "16 - Inactive (greyed)");

    juce::StringArray many;
    for (int i = 1; i <= 20; ++i)
        many.add ("Device " + juce::String (i));
    items = itemsOf (MidiSetupContent::deviceMenu (many));
    ASSERT_EQ (items.size(), 17);
    // Devices 17 to 20 have no slot and are left out.
    EXPECT_EQ (items[16], "Device 16");

    const auto channels = MidiSetupContent::channelMenu();
    EXPECT_EQ (channels.front().text, "ALL CHANNELS");
    items = itemsOf (channels);
    ASSERT_EQ (items.size(), 17);
    EXPECT_EQ (items[0], "All Channels");
    EXPECT_EQ (items[16], "Channel 16");
}

TEST (MidiSetupUsage, NamesTheTriggeredModulesAndWaveSwitchingOrABlank)
{
    PluginState document;
    EXPECT_EQ (MidiSetupContent::usageArgument (document), " ");
    set (document.fireWavesViaMidi, true);
    EXPECT_EQ (MidiSetupContent::usageArgument (document), "MIDI Wave Switching");

    auto* time = document.getModuleState (WarpelId::Time);
    set (time->VISIBLE, true);
    set (time->on, true);
    set (time->split.lowFrequencyParameter, 0.3f);
    set (time->getBand (0)->getSection (0)->lfo.timingMode, LfoTimingMode::Note);
    // The module is named first, although wave switching was turned on before it.
    EXPECT_EQ (MidiSetupContent::usageArgument (document), "Time, MIDI Wave Switching");
}

TEST (MidiSetupUsage, TheDialogFitsTheUsageTextBeyondTwoLines)
{
    constexpr int line = 15;
    struct Case
    {
        int lines, delta;
    };
    // The expected values equal height - 2 * line - third argument: 4 lines give 60 - 30 - 15 =
    // 15, and a single line, with -1 as the third, gives 15 - 30 + 1 = -14.
    for (auto c : {Case{3, 0}, Case{4, line}, Case{5, 2 * line}, Case{2, -line}, Case{1, -line + 1}})
        EXPECT_EQ (MidiSetupContent::usageHeightDelta (c.lines * line, line, c.lines > 1 ? line : -1),
                   c.delta)
            << c.lines;
}
} // namespace wr::test
