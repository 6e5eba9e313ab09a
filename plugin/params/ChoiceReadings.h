#pragma once

#include "plugin/registry/WarpelParameterCreator.h"

namespace wr
{
struct WarpelSectionConfig;

/** How a choice's item reads, as the control of it in a panel shows it: a menu's, an option row's or a
    stepped slider's item text, a switch's lit state, or what the picture a switch shows for the item
    stands for. The panel takes its texts from here, and a load's report names an item it set with the same
    text. */
namespace ChoiceReadings
{
    /** A switch, by whether it is lit: "On" or "Off". */
    juce::String onOff (float item);

    /** An LFO's length by its number, as the length menu names it ("1/4", "1.5 Bars", "1/8T"); blank for
        no length. Its panel shows it only while the LFO runs in beats. */
    juce::String lfoLength (float item);
    /** An LFO's length as its panel shows it by the LFO's timing mode beside it: named in beats, else blank.
     */
    juce::String lfoLengthInBeats (float item, const SettingsBeside& lfo);

    /** An LFO's timing mode as the length menu names the free modes ("Hertz / ms", "Pitch"); blank in
        beats, where the menu shows the length instead. */
    juce::String lfoTimingMode (float item);

    /** The Liquid module's polarity, as its switch's pictures show it: "Plus" (a plus sign) or "Minus"; blank
        for no polarity. */
    juce::String liquidMode (float item);

    /** The delay's centre time, as its menu names it ("1/8d"). */
    juce::String delayTime (float item);

    /** The phaser's stage counts, as its stage slider names its items, and one of them by its number (blank
        for none). */
    const juce::StringArray& phaserStageNames();
    juce::String phaserStages (float item);

    /** The follower's depth factors, as its depth row names them ("2x", "4x", "8x"), and how an item of them
        reads: null for a compressor's, which has no depth row, and for factors no reading knows. */
    juce::StringArray followerDepthNames (const WarpelSectionConfig& section);
    ParameterUnit followerDepth (const WarpelSectionConfig& section);
} // namespace ChoiceReadings
} // namespace wr
