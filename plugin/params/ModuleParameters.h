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
struct WarpelConfig;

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

/** Every module's block in the fixed host order: Time, Drive, Noise, Filter, Liquid, Crush, Volume, Pan,
    Width, Dynamics, Oscilloscope, then the Noise module's second section, then Reverb. `smootherOf` gives
    each module's value smoother (or null). */
void createModuleParameterBlocks (ParameterRegistrar& registrar, PluginState& state, AllPorts& ports,
                                  const std::function<AbstractValueSmootherProcessor*(WarpelId)>& smootherOf);
} // namespace wr
