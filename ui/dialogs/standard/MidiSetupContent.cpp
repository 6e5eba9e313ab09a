/*
 * Builds the entries of the two MIDI menus and the text naming what uses MIDI, without touching a
 * component. The order of the entries matters: headers take no state value, so an item's place
 * among the items is the value it stands for.
 */
#include "ui/dialogs/standard/MidiSetupContent.h"

#include "plugin/notifications/ProductNotifications.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"

namespace wr::MidiSetupContent
{
std::vector<Entry> deviceMenu (const juce::StringArray& deviceNames)
{
    std::vector<Entry> entries{{"DIRECT FROM DAW", true}, {"Direct From DAW"}, {"MIDI DEVICES", true}};
    // Unfilled slots keep their places: with three names, slot index 3 becomes "4 - Inactive". A
    // seventeenth name would be left out.
    for (int slot = 0; slot < deviceSlots; ++slot)
        if (slot < deviceNames.size())
            entries.push_back ({deviceNames[slot]});
        else
            entries.push_back ({juce::String (slot + 1) + " - Inactive", false, false});
    return entries;
}

std::vector<Entry> channelMenu()
{
    std::vector<Entry> entries{{"ALL CHANNELS", true}, {"All Channels"}, {"ONE CHANNEL ONLY", true}};
    // Counts from 1 because "All Channels" is item 0, so "Channel 5" is item 5.
    for (int channel = 1; channel <= channels; ++channel)
        entries.push_back ({"Channel " + juce::String (channel)});
    return entries;
}

juce::String usageArgument (const PluginState& document)
{
    auto names = getWarpelNames (collectMidiTriggeredModules (document));
    if (document.fireWavesViaMidi.m_value)
        names.add ("MIDI Wave Switching");
    return names.isEmpty() ? juce::String (" ") : names.joinIntoString (", ");
}

int usageHeightDelta (int usageHeight, int firstLineHeight, int secondLineHeight)
{
    return (firstLineHeight > 0 ? usageHeight - firstLineHeight : 0) - firstLineHeight - secondLineHeight;
}
} // namespace wr::MidiSetupContent
