#pragma once

#include "plugin/registry/WarpelParameterCreator.h"
#include "state/schema/base/WarpelId.h"

namespace wr
{
class PluginState;
class StateModel;
struct WarpelConfig;
struct WarpelSectionConfig;

/** How a module's values read, as its description names them: the one source of the reading a panel's
    control shows for a value and a load's report gives for it. The module's host parameters are laid out
    with these, and a panel asks for the reading of each value it shows, whether or not the module has a
    block of host parameters. None for a value of no reading of its own; a choice's item reads by
    `ChoiceReadings`. A reading may follow the settings beside the value (a follower's amount by its mode and
    depth). */
namespace ValueReadings
{
    /** The plug-in's master mix, as the editor's master slider reads it: in whole percent ("50%" at 0.5). */
    juce::String masterMix (float x);

    /** A band's mix (or dry/wet), and the caption of its slider. */
    ParameterUnit mix (const WarpelConfig& config);
    const char* mixCaption (const WarpelConfig& config);
    /** A section LFO's smoothing; none where the section's panel has no smoothing control. */
    ParameterUnit lfoSmoothing (const WarpelSectionConfig& section);

    /** An LFO's speed by its LFO's modes: a rate, a period for a one-shot trigger, none in beats. */
    juce::String lfoSpeed (float x, const SettingsBeside& lfo);

    /** The values of a section's envelope follower; a follower with a makeup is a compressor, whose
        threshold and times read as its meter's, and its amount as a ratio. Otherwise the amount reads by the
        follower's mode and depth, and its filter's frequencies only while the filter is set freely (its
        band's edges stand for them otherwise). */
    struct Follower
    {
        ParameterUnit threshold, attack, hold, release, shift, makeup;
        ValueReading amount, hp, lp;
    };
    Follower follower (const WarpelSectionConfig& section);

    /** The band split's low and high frequencies as its control labels its handles: blank at their ends,
        where the band beyond a handle is gone. */
    juce::String lowSplit (float x);
    juce::String highSplit (float x);

    /** A band filter's low-pass `x` whose path filters from the higher of it and its high-pass (the value of
        the setting `highPass` beside it): it never reads below that. */
    juce::String lowPassAbove (float x, const SettingsBeside& band, const char* highPass);

    /** The reading of `node`, a value of `module`'s state in `document`, as the module's description names
        it; none for a node it names none for. */
    ValueReading of (WarpelId module, PluginState& document, const StateModel& node);

    /** The settings beside the value at `path` in `document` (the path of a load's warnings), read when
        asked. */
    class SettingsAt final : public SettingsBeside
    {
    public:
        SettingsAt (StateModel& document, const juce::String& path);
        std::optional<float> at (const char* name) const override;

    private:
        StateModel& m_document;
        juce::String m_owner;
    };

    /** The path of `node` in `document`, as a load's warnings name values; empty where it is not there. */
    juce::String pathOf (StateModel& document, const StateModel& node);
} // namespace ValueReadings
} // namespace wr
