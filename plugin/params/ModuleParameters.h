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
    virtual void addLimitedIntParameter (const juce::String& name, LimitedIntState& state,
                                         ValueReading unit) = 0;
    virtual void addFloatParameter (const juce::String& name, GestureFloatState& state,
                                    ValueReading unit) = 0;
    virtual void addReservedParameters (int count) = 0;
    /** See `WarpelParameterCreator::nameAsShown`. */
    virtual void nameAsShown (const StateModel& node, const juce::String& name) = 0;
    virtual int getNumParametersCreated() const = 0;
};

/** One module's block of host parameters as its configuration lays it out: the common block, the section
    blocks and, between reserved runs, what the configuration's own parameter creator adds, each value with
    the reading its description names. The processor adds a host parameter for each value it meets; the
    readings walk the same layout to find the reading of one value. */
class WarpelParameterLayout : public WarpelParameterCreator
{
public:
    // WarpelParameterCreator
    const WarpelConfig& getConfig() const override { return m_config; }
    WarpelStateBase& getWarpelState() override { return m_module; }

protected:
    /** With `everyValue`, every value the layout holds, also where the configuration's flags leave its host
        parameter out or give the module none: a panel reads a value whether or not the host sees it. */
    WarpelParameterLayout (const WarpelConfig& config, WarpelStateBase& module, bool everyValue);

    /** The common block: alignment, on/off, band mixes, split. Always 8 parameters after the alignment. */
    void layCommon();
    /** One section's block over the three bands. */
    void laySection (int sectionIndex);
    /** Room for one more section, the module's own parameters between reserved runs, alignment. */
    void layModule();

    /** Whether the configuration gives the module a block of host parameters. */
    bool hasParameters() const;
    /** How many parameters are laid out so far, which the alignment counts. */
    virtual int count() const = 0;

private:
    bool lays (int flag) const;
    /** Pads with placeholders to a multiple of m. */
    void pad (int m);

    const WarpelConfig& m_config;
    WarpelStateBase& m_module;
    const bool m_everyValue;
    int m_sectionStart = 0;
};

/** Lays out one module's block of host parameters through the processor's registrar. The names are built
    from the configuration's names and section words; every float value is registered with the module's
    value smoother as its parameter is created, so that the module's ports carry smoothed values. */
class HostWarpelParameterCreator final : public WarpelParameterLayout
{
public:
    /** `smoother` may be null (a module without a processor of its own smooths nothing). */
    HostWarpelParameterCreator (ParameterRegistrar& registrar, const WarpelConfig& config, PluginState& state,
                                AllPorts& ports, AbstractValueSmootherProcessor* smoother);

    void createCommonParameters();
    void createSectionParameters (int sectionIndex);
    void createModuleParameters();

    // WarpelParameterCreator
    void addFloatParameter (const juce::String& name, GestureFloatState& state, ValueReading unit) override;
    void addLimitedIntParameter (const juce::String& name, LimitedIntState& state,
                                 ValueReading unit) override;
    void addReservedParameters (int count) override;
    void nameAsShown (const StateModel& node, const juce::String& name) override;
    void addSmoothedValue (int band, FloatState& value) override;

private:
    int count() const override { return m_registrar.getNumParametersCreated(); }
    /** Registers a port with the module's smoother (default smoothing). */
    void smooth (ValuePort& port);

    ParameterRegistrar& m_registrar;
    AllPorts& m_ports;
    AbstractValueSmootherProcessor* m_smoother;
};

/** Every module's block in the fixed host order: Time, Drive, Noise, Filter, Liquid, Crush, Volume, Pan,
    Width, Dynamics, Oscilloscope, then the Noise module's second section, then Reverb. `smootherOf` gives
    each module's value smoother (or null). */
void createModuleParameterBlocks (ParameterRegistrar& registrar, PluginState& state, AllPorts& ports,
                                  const std::function<AbstractValueSmootherProcessor*(WarpelId)>& smootherOf);
} // namespace wr
