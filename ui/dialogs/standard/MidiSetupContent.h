#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace wr
{
class PluginState;

/** What the MIDI setup dialog shows, apart from its components. */
namespace MidiSetupContent
{
    /** Device slots the device menu offers. */
    constexpr int deviceSlots = 16;
    constexpr int channels = 16;

    /** One line of a MIDI setup menu: a section header or an item (items count 0, 1, 2 … as state values). */
    struct Entry
    {
        juce::String text;
        bool header = false;
        bool enabled = true;
    };

    /** "Direct From DAW", then the first sixteen device names, the slots without a device greyed as
        "<slot> - Inactive", each group under its header. */
    std::vector<Entry> deviceMenu (const juce::StringArray& deviceNames);

    /** "All Channels", then "Channel 1" to "Channel 16", each group under its header. */
    std::vector<Entry> channelMenu();

    /** The modules that MIDI triggers, by name in id order, and "MIDI Wave Switching" when waves are fired by
       MIDI, joined with ", "; a single blank when nothing uses MIDI. */
    juce::String usageArgument (const PluginState& document);

    /** How much the dialog grows (shrinks when negative) to fit a usage text of the given height, from the
       heights of its first and second laid-out lines (-1 when a line does not exist): the room of two lines
       is already there. */
    int usageHeightDelta (int usageHeight, int firstLineHeight, int secondLineHeight);
} // namespace MidiSetupContent
} // namespace wr
