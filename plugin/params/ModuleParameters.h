#pragma once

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
    virtual void addLimitedIntParameter (const juce::String& name, LimitedIntState& state) = 0;
    virtual void addFloatParameter (const juce::String& name, GestureFloatState& state,
                                    ParameterUnit unit) = 0;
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
    void addFloatParameter (const juce::String& name, GestureFloatState& state, ParameterUnit unit) override;
    void addLimitedIntParameter (const juce::String& name, LimitedIntState& state) override;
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

/** How a module's values read in their units, as its description names them: the one source of the reading a
    panel's control shows for a value and a load's report gives for it. The module's host parameters are laid
    out with these, and a panel asks for the reading of each value it shows, whether or not the module has a
    block of host parameters. Null for a value of no reading of its own: a choice, or one whose reading
    follows other settings (an LFO's speed, a follower's amount, a band filter's handles). */
namespace ValueReadings
{
    /** A band's mix (or dry/wet). */
    ParameterUnit mix (const WarpelConfig& config);
    /** A section LFO's smoothing; none where the section's panel has no smoothing control. */
    ParameterUnit lfoSmoothing (const WarpelSectionConfig& section);

    /** The values of a section's envelope follower; a follower with a makeup is a compressor, whose
        threshold and times read as its meter's. */
    struct Follower
    {
        ParameterUnit threshold, attack, hold, release, shift, makeup;
    };
    Follower follower (const WarpelSectionConfig& section);

    /** The band split's low and high frequencies as its control labels its handles: blank at their ends,
        where the band beyond a handle is gone. */
    juce::String lowSplit (float x);
    juce::String highSplit (float x);

    /** The reading of `node`, a value of `module`'s state in `document`, as the module's description names
        it; null for a node it names none for. */
    ParameterUnit of (WarpelId module, PluginState& document, const StateModel& node);
} // namespace ValueReadings

/** Every module's block in the fixed host order: Time, Drive, Noise, Filter, Liquid, Crush, Volume, Pan,
    Width, Dynamics, Oscilloscope, then the Noise module's second section, then Reverb. `smootherOf` gives
    each module's value smoother (or null). */
void createModuleParameterBlocks (ParameterRegistrar& registrar, PluginState& state, AllPorts& ports,
                                  const std::function<AbstractValueSmootherProcessor*(WarpelId)>& smootherOf);
} // namespace wr
