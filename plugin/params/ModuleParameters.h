#pragma once

#include "plugin/params/ChoiceReadings.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "state/schema/base/WarpelId.h"

#include <functional>

namespace wr
{
class AbstractValueSmootherProcessor;
class AllPorts;
class PluginState;
struct ValuePort;
class StateModel;
struct WarpelConfig;
struct WarpelSectionConfig;

/** Where host parameters are added, in index order (the processor). */
class ParameterRegistrar
{
public:
    virtual ~ParameterRegistrar() = default;
    virtual void addLimitedIntParameter (const juce::String& name, LimitedIntState& state,
                                         ValueReading unit) = 0;
    virtual void addFloatParameter (const juce::String& name, GestureFloatState& state,
                                    ValueReading unit) = 0;
    virtual void addReservedParameters (int count) = 0;
    virtual int getNumParametersCreated() const = 0;
};

/** Lays out one module's block of host parameters from its configuration: the common block, the section
    blocks and, between reserved runs, what the configuration's own parameter creator adds. The names are
    built from the configuration's names and section words; every float value is registered with the
    module's value smoother as its parameter is created, so that the module's ports carry smoothed values. */
class HostWarpelParameterCreator final : public WarpelParameterCreator
{
public:
    /** `smoother` may be null (a module without a processor of its own smooths nothing). */
    HostWarpelParameterCreator (ParameterRegistrar& registrar, const WarpelConfig& config, PluginState& state,
                                AllPorts& ports, AbstractValueSmootherProcessor* smoother);

    /** The common block: alignment, on/off, band mixes, split. Always 8 parameters after the alignment. */
    void createCommonParameters();
    /** One section's block over the three bands. */
    void createSectionParameters (int sectionIndex);
    /** Room for one more section, the module's own parameters between reserved runs, alignment. */
    void createModuleParameters();

    // WarpelParameterCreator
    const WarpelConfig& getConfig() const override { return m_config; }
    WarpelStateBase& getWarpelState() override;
    void addFloatParameter (const juce::String& name, GestureFloatState& state, ValueReading unit) override;
    void addLimitedIntParameter (const juce::String& name, LimitedIntState& state,
                                 ValueReading unit) override;
    void addReservedParameters (int count) override;
    void addSmoothedValue (int band, FloatState& value) override;

private:
    bool hasParameters() const;
    int count() const { return m_registrar.getNumParametersCreated(); }
    /** Pads with placeholders to a multiple of m. */
    void pad (int m);
    /** Registers a port with the module's smoother (default smoothing). */
    void smooth (ValuePort& port);

    ParameterRegistrar& m_registrar;
    const WarpelConfig& m_config;
    PluginState& m_state;
    AllPorts& m_ports;
    AbstractValueSmootherProcessor* m_smoother;
    int m_sectionStart = 0;
};

/** How a module's values read, as its description names them: the one source of the reading a panel's
    control shows for a value and a load's report gives for it. The module's host parameters are laid out
    with these, and a panel asks for the reading of each value it shows, whether or not the module has a
    block of host parameters. None for a value of no reading of its own (a choice); a reading may follow the
    settings beside the value (a follower's amount by its mode and depth). */
namespace ValueReadings
{
    /** A band's mix (or dry/wet). */
    ParameterUnit mix (const WarpelConfig& config);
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

/** Every module's block in the fixed host order: Time, Drive, Noise, Filter, Liquid, Crush, Volume, Pan,
    Width, Dynamics, Oscilloscope, then the Noise module's second section, then Reverb. `smootherOf` gives
    each module's value smoother (or null). */
void createModuleParameterBlocks (ParameterRegistrar& registrar, PluginState& state, AllPorts& ports,
                                  const std::function<AbstractValueSmootherProcessor*(WarpelId)>& smootherOf);
} // namespace wr
