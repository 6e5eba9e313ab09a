#pragma once

#include "plugin/framework/ValueSmoother.h"
#include "state/model/LimitedIntState.h"
#include "state/schema/base/WarpelId.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

class AllPorts;
class PluginState;
class WarpelStateBase;
struct ValuePort;

/** Where host parameters are added, in index order (the processor). */
class ParameterRegistrar
{
public:
    virtual ~ParameterRegistrar() = default;
    virtual void addLimitedIntParameter (const juce::String& name, LimitedIntState& state) = 0;
    virtual void addFloatParameter (const juce::String& name, GestureFloatState& state) = 0;
    virtual void addReservedParameters (int count) = 0;
    virtual int getNumParametersCreated() const = 0;
};

struct WarpelParameterCreator;

/** A module section as the parameter pass sees it. */
struct SectionParameterLayout
{
    /** Empty for a module with one section, else a word and one space ("Cutoff "). */
    const char* name;
    bool envelope;
    bool envelopeFilters;
    bool envelopeShift;
    bool envelopeMakeup;
};

/** What one module contributes to the host parameters. */
struct ModuleParameterLayout
{
    enum Flags : std::uint32_t
    {
        noParameters = 0x01,
        onOff = 0x02,
        bandMix = 0x04,
        split = 0x08,
        lfo = 0x10
    };

    WarpelId id;
    const char* moduleName;
    const char* onName;
    std::uint32_t flags;
    std::vector<SectionParameterLayout> sections;
    /** The module-specific parameters (after the sections). */
    void (*createModuleSpecific) (WarpelParameterCreator&);
};

/** The state handed to the module parameter passes. */
struct WarpelParameterCreator
{
    ParameterRegistrar* processor = nullptr;
    /** The module's smoothers; none while the module has no processor of its own. */
    AbstractValueSmootherProcessor* valueSmoother = nullptr;
    AllPorts* ports = nullptr;
    PluginState* state = nullptr;
    const ModuleParameterLayout* layout = nullptr;
    int sectionStart = 0;

    WarpelStateBase& getModuleState() const;
    int count() const { return processor->getNumParametersCreated(); }
    /** Pads with placeholders to a multiple of m. */
    void pad (int m) const;
    /** Registers a port with the module's smoother (default smoothing). */
    void smooth (ValuePort& port) const;
};

/** The common block: alignment, on/off, band mixes, split. Always 8 parameters after the alignment. */
void createCommonParameters (WarpelParameterCreator& creator);
/** One section's block over the three bands. */
void createSectionParameters (WarpelParameterCreator& creator, int sectionIndex);
/** Room for one more section, the module-specific parameters between reserved runs, alignment. */
void createModuleParameters (WarpelParameterCreator& creator);

/** The modules' parameter layouts in the order their blocks are created: Time, Drive, Noise, Filter, Liquid,
    Crush, Volume, Pan, Width, Dynamics, Oscilloscope, Reverb (Noise's second section goes between the last
    two). */
const std::vector<ModuleParameterLayout>& getModuleParameterLayouts();
