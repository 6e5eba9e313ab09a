/*
 * Lays out each module's host parameters as runs of values and placeholders, and registers the
 * matching ports with the module's smoother. The base layout walks the configuration and hands
 * each value to virtual add calls: the host creator forwards them to the registrar, while the
 * reading finder in ValueReadings.cpp uses the same walk to look up one value's reading. Position
 * in the walk decides a parameter's index, so adding, dropping or reordering a call shifts the
 * indices after it. Within one creator the common block comes first, then the sections, then the
 * module's own parameters, because alignment and spare room depend on the count so far.
 */
#include "plugin/params/ModuleParameters.h"

#include "plugin/params/ChoiceReadings.h"
#include "plugin/params/ValueReadings.h"

#include "plugin/framework/AllPorts.h"
#include "plugin/framework/ValueSmoother.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"

namespace wr
{
// Configuration and module state are kept by reference, so both must outlive the layout.
WarpelParameterLayout::WarpelParameterLayout (const WarpelConfig& config, WarpelStateBase& module,
                                              bool everyValue)
    : m_config (config), m_module (module), m_everyValue (everyValue)
{
}

// The `none` flag marks a module without a block. The lay methods don't test this themselves; the
// host creator's public methods do, which lets the reading finder walk such a module too.
bool WarpelParameterLayout::hasParameters() const
{
    return (m_config.parameterFlags & WarpelParameterFlags::none) == 0;
}

// False means the caller must reserve as many slots as the values would have taken, so that a flag
// never changes the block's length.
bool WarpelParameterLayout::lays (int flag) const
{
    return m_everyValue || (m_config.parameterFlags & flag) != 0;
}

void WarpelParameterLayout::pad (int m)
{
    // At a count of 18 with m = 4 this adds (4 - 2) % 4 = 2 placeholders; at 16 the outer modulo
    // turns 4 into 0. A layout whose count stays 0, as the reading finder's does, never pads.
    addReservedParameters ((m - count() % m) % m);
}

void WarpelParameterLayout::layCommon()
{
    pad (4);
    if (lays (WarpelParameterFlags::onOff))
        addLimitedIntParameter (m_config.hostName + " On", m_module.on, &ChoiceReadings::onOff);
    else
        addReservedParameters (1);

    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        if (lays (WarpelParameterFlags::bandMixes))
        {
            auto& mix = m_module.getBand (b)->mix;
            addFloatParameter (getBandParameterName (m_config, b, "Mix"), mix, ValueReadings::mix (m_config));
            // The parameter itself keeps "Mix" in its name; only the shown name takes the
            // "Dry/Wet" caption.
            if (m_config.dryWetCaption)
                nameAsShown (mix, getBandParameterName (m_config, b, ValueReadings::mixCaption (m_config)));
        }
        else
            addReservedParameters (1);
    }

    if (lays (WarpelParameterFlags::crossover))
    {
        addFloatParameter (m_config.name + " Low Split", m_module.split.lowFrequencyParameter,
                           &ValueReadings::lowSplit);
        addFloatParameter (m_config.name + " High Split", m_module.split.highFrequencyParameter,
                           &ValueReadings::highSplit);
        // Two splits and two placeholders fill the same four slots that the other branch reserves.
        addReservedParameters (2);
    }
    else
    {
        addReservedParameters (4);
    }
}

void WarpelParameterLayout::laySection (int s)
{
    // Remembered for layModule, which reserves as many slots again as the last section laid took.
    m_sectionStart = count();
    const auto& section = m_config.sections[static_cast<size_t> (s)];

    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto& bandName = getBandName (b);
        auto* sectionState = m_module.getBand (b)->getSection (s);
        jassert (sectionState != nullptr);

        if (lays (WarpelParameterFlags::sectionLfos))
        {
            const auto prefix = m_config.name + " " + section.parameterName + bandName + " ";
            auto& lfo = sectionState->lfo;
            // The length and the timing mode read as the length menu names them; the automated wave is a
            // user wave's button, which its picture shows.
            addLimitedIntParameter (prefix + "Length", lfo.length,
                                    ValueReading::following (&ChoiceReadings::lfoLengthInBeats));
            // The speed's reading depends on the timing and trigger modes beside it, so it is
            // passed as a following reading that looks them up when asked.
            addFloatParameter (prefix + "Speed", lfo.speed,
                               ValueReading::following (&ValueReadings::lfoSpeed));
            addLimitedIntParameter (prefix + "Wave", lfo.automatedWaveButton, {});
            addFloatParameter (prefix + "Smooth", lfo.smoothing, ValueReadings::lfoSmoothing (section));
            addLimitedIntParameter (prefix + "Timing Mode", lfo.timingMode, &ChoiceReadings::lfoTimingMode);
            // No host parameter: the pitch slider sets it while the LFO follows a note, its tip says how.
            nameAsShown (lfo.pitchOffset, prefix + "Pitch Offset");
            // Five parameters and three placeholders make the 8 slots that the other branch
            // reserves.
            addReservedParameters (3);
        }
        else
        {
            addReservedParameters (8);
        }

        // Unlike the LFO, an absent follower, filter pair, shift or makeup leaves no placeholders,
        // so these settings do change the section's length. They apply even when every value is
        // asked for.
        if (section.hasEnvelopeFollower)
        {
            auto* envelope = sectionState->getEnvelopeFollowerState();
            jassert (envelope != nullptr);
            const auto prefix = m_config.name + " " + section.parameterName + bandName + " Env ";
            addLimitedIntParameter (prefix + "Active", envelope->active, &ChoiceReadings::onOff);
            addReservedParameters (1);
            const auto readings = ValueReadings::follower (section);
            if (section.envelopeFilters)
            {
                addFloatParameter (prefix + "HP", envelope->hpCutoff, readings.hp);
                addFloatParameter (prefix + "LP", envelope->lpCutoff, readings.lp);
            }
            addFloatParameter (prefix + "Threshold", envelope->threshold, readings.threshold);
            addFloatParameter (prefix + "Amount", envelope->amount, readings.amount);
            addLimitedIntParameter (prefix + "Depth", envelope->depth,
                                    ChoiceReadings::followerDepth (section));
            addFloatParameter (prefix + "Attack", envelope->attack, readings.attack);
            addFloatParameter (prefix + "Hold", envelope->hold, readings.hold);
            addFloatParameter (prefix + "Release", envelope->release, readings.release);
            if (section.envelopeShift)
                addFloatParameter (prefix + "Shift", envelope->offset, readings.shift);
            if (section.hasMakeup)
                addFloatParameter (prefix + "Makeup ", envelope->makeup, readings.makeup);
            addReservedParameters (2);
        }
        // A follower with a shift but no filters or makeup takes 11 slots, 19 with the LFO's 8;
        // one placeholder makes the count even again before the next band.
        pad (2);
    }
}

void WarpelParameterLayout::layModule()
{
    // A last section of three bands at 20 slots each reserves 60 here. laySection must have run on
    // this same object, since the start is otherwise still 0 and the whole count so far would be
    // reserved.
    addReservedParameters (count() - m_sectionStart);
    addReservedParameters (8);
    // The configuration's callback may add any number of parameters through this same object,
    // hence the padding after it.
    if (m_config.createParameters)
        m_config.createParameters (*this);
    addReservedParameters (8);
    pad (4);
}

// The module's state must exist in `state`, as the pointer is dereferenced at once. Passing false
// makes the configuration's flags decide which values become host parameters.
HostWarpelParameterCreator::HostWarpelParameterCreator (ParameterRegistrar& registrar,
                                                        const WarpelConfig& config, PluginState& state,
                                                        AllPorts& ports,
                                                        AbstractValueSmootherProcessor* smoother)
    : WarpelParameterLayout (config, *state.getModuleState (config.warpelId), false), m_registrar (registrar),
      m_ports (ports), m_smoother (smoother)
{
}

void HostWarpelParameterCreator::addFloatParameter (const juce::String& name, GestureFloatState& state,
                                                    ValueReading unit)
{
    m_registrar.addFloatParameter (name, state, unit);
}

void HostWarpelParameterCreator::addLimitedIntParameter (const juce::String& name, LimitedIntState& state,
                                                         ValueReading unit)
{
    m_registrar.addLimitedIntParameter (name, state, unit);
}

void HostWarpelParameterCreator::addReservedParameters (int count)
{
    m_registrar.addReservedParameters (count);
}

void HostWarpelParameterCreator::nameAsShown (const StateModel& node, const juce::String& name)
{
    m_registrar.nameAsShown (node, name);
}

void HostWarpelParameterCreator::addSmoothedValue (int band, FloatState& value)
{
    // The band's own value port that the member feeds.
    auto& ports = *m_ports.getWarpelPorts (getConfig().warpelId)->getBand (band);
    // The port is matched by the address of its source, not by the value held, so `value` must be
    // the very state node that the band's port reads.
    for (int i = 0; i < ports.m_numOwn; ++i)
        if (ports.m_own[static_cast<size_t> (i)].source == &value)
            return smooth (ports.m_own[static_cast<size_t> (i)]);
    jassertfalse;
}

void HostWarpelParameterCreator::smooth (ValuePort& port)
{
    if (m_smoother != nullptr)
        m_smoother->addValue (port, ValueSmoother::Parameters{});
}

void HostWarpelParameterCreator::createCommonParameters()
{
    if (!hasParameters())
        return;
    layCommon();
    // The ports the common block's values feed, in the order the module's smoother has always taken them.
    auto& ports = *m_ports.getWarpelPorts (getConfig().warpelId);
    // The master mix port goes to each such module's smoother, in addition to the processor's own
    // in AudioProcessor::createParameters. The ports below are registered whatever the flags say,
    // so a mix or split without a host parameter is still smoothed.
    smooth (m_ports.getMasterMix());
    for (int b = 0; b < Defs::kNumBands; ++b)
        smooth (ports.m_mix[static_cast<size_t> (b)]);
    smooth (ports.m_split.m_low);
    smooth (ports.m_split.m_high);
}

void HostWarpelParameterCreator::createSectionParameters (int s)
{
    if (!hasParameters())
        return;
    laySection (s);
    const auto& section = getConfig().sections[static_cast<size_t> (s)];
    if (!section.hasEnvelopeFollower)
        return;
    // The follower's ports its values feed; a follower without a makeup control makes up on its own.
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto* envPorts =
            m_ports.getWarpelPorts (getConfig().warpelId)->getBand (b)->getSection (s)->getEnvPorts();
        jassert (envPorts != nullptr);
        // Ports 0 to 2 are always taken, port 3 only with a makeup control.
        for (size_t port = 0; port < (section.hasMakeup ? 4u : 3u); ++port)
            smooth ((*envPorts)[port]);
        if (!section.hasMakeup)
        {
            // This writes to the document's state while parameters are being created, which in the
            // processor's constructor comes before the first documents are loaded.
            auto& envelope = *getWarpelState().getBand (b)->getSection (s)->getEnvelopeFollowerState();
            envelope.autoMakeup.getDirectModifier()->setValue (envelope.autoMakeup.m_default,
                                                               StateUpdateContext (0));
        }
    }
}

void HostWarpelParameterCreator::createModuleParameters()
{
    if (!hasParameters())
        return;
    layModule();
}

// The modules' processors must be created beforehand, because `smootherOf` is asked here and a
// null answer leaves that module's ports unregistered.
void createModuleParameterBlocks (ParameterRegistrar& registrar, PluginState& state, AllPorts& ports,
                                  const std::function<AbstractValueSmootherProcessor*(WarpelId)>& smootherOf)
{
    for (const auto& block : getHostParameterBlocks())
    {
        const auto& config = getWarpelConfig (block.id);
        // A fresh creator serves each block, so a module split over two blocks doesn't carry its
        // section start from one to the other.
        HostWarpelParameterCreator creator (registrar, config, state, ports, smootherOf (block.id));
        // The end is exclusive: first 0 and end 1 lay section 0 alone, while first 1 with
        // `allSections` on a two-section module lays section 1 alone.
        const auto end = block.endSection == HostParameterBlock::allSections
                             ? static_cast<int> (config.sections.size())
                             : block.endSection;
        if (block.wholeModule)
            creator.createCommonParameters();
        for (int s = block.firstSection; s < end; ++s)
            creator.createSectionParameters (s);
        // A block that isn't the whole module gets its sections only, with no common block, spare
        // room or closing alignment.
        if (block.wholeModule)
            creator.createModuleParameters();
    }
}
} // namespace wr
