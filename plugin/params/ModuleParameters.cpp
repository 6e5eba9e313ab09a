#include "plugin/params/ModuleParameters.h"

#include "plugin/framework/AllPorts.h"
#include "plugin/framework/ValueSmoother.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
HostWarpelParameterCreator::HostWarpelParameterCreator (ParameterRegistrar& registrar,
                                                        const WarpelConfig& config, PluginState& state,
                                                        AllPorts& ports,
                                                        AbstractValueSmootherProcessor* smoother)
    : m_registrar (registrar), m_config (config), m_state (state), m_ports (ports), m_smoother (smoother)
{
}

WarpelStateBase& HostWarpelParameterCreator::getWarpelState()
{
    return *m_state.getModuleState (m_config.warpelId);
}

void HostWarpelParameterCreator::addFloatParameter (const juce::String& name, GestureFloatState& state,
                                                    ParameterUnit unit)
{
    m_registrar.addFloatParameter (name, state, unit);
}

void HostWarpelParameterCreator::addLimitedIntParameter (const juce::String& name, LimitedIntState& state)
{
    m_registrar.addLimitedIntParameter (name, state);
}

void HostWarpelParameterCreator::addReservedParameters (int count)
{
    m_registrar.addReservedParameters (count);
}

void HostWarpelParameterCreator::addSmoothedValue (int band, FloatState& value)
{
    // The band's own value port that the member feeds.
    auto& ports = *m_ports.getWarpelPorts (m_config.warpelId)->getBand (band);
    for (int i = 0; i < ports.m_numOwn; ++i)
        if (ports.m_own[static_cast<size_t> (i)].source == &value)
            return smooth (ports.m_own[static_cast<size_t> (i)]);
    jassertfalse;
}

bool HostWarpelParameterCreator::hasParameters() const
{
    return (m_config.parameterFlags & WarpelParameterFlags::none) == 0;
}

void HostWarpelParameterCreator::pad (int m)
{
    addReservedParameters ((m - count() % m) % m);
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
    const auto flags = m_config.parameterFlags;
    pad (4);
    auto& module = getWarpelState();
    auto& ports = *m_ports.getWarpelPorts (m_config.warpelId);
    smooth (m_ports.getMasterMix());

    if ((flags & WarpelParameterFlags::onOff) != 0)
        addLimitedIntParameter (m_config.hostName + " On", module.on);
    else
        addReservedParameters (1);

    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        if ((flags & WarpelParameterFlags::bandMixes) != 0)
            addFloatParameter (getBandParameterName (m_config, b, "Mix"), module.getBand (b)->mix,
                               m_config.dryWetCaption ? &ValueFormatters::formatDryWet
                                                      : &ValueFormatters::formatPercent);
        else
            addReservedParameters (1);
        smooth (ports.m_mix[static_cast<size_t> (b)]);
    }

    if ((flags & WarpelParameterFlags::crossover) != 0)
    {
        // The band split control reads its frequencies on a scale of its own.
        addFloatParameter (m_config.name + " Low Split", module.split.lowFrequencyParameter, nullptr);
        addFloatParameter (m_config.name + " High Split", module.split.highFrequencyParameter, nullptr);
        addReservedParameters (2);
    }
    else
    {
        addReservedParameters (4);
    }
    smooth (ports.m_split.m_low);
    smooth (ports.m_split.m_high);
}

void HostWarpelParameterCreator::createSectionParameters (int s)
{
    if (!hasParameters())
        return;
    m_sectionStart = count();
    const auto& section = m_config.sections[static_cast<size_t> (s)];
    auto& module = getWarpelState();

    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        const auto& bandName = getBandName (b);
        auto* sectionState = module.getBand (b)->getSection (s);
        jassert (sectionState != nullptr);

        if ((m_config.parameterFlags & WarpelParameterFlags::sectionLfos) != 0)
        {
            const auto prefix = m_config.name + " " + section.parameterName + bandName + " ";
            auto& lfo = sectionState->lfo;
            addLimitedIntParameter (prefix + "Length", lfo.length);
            addFloatParameter (prefix + "Speed", lfo.speed, &ValueFormatters::formatLfoRate);
            addLimitedIntParameter (prefix + "Wave", lfo.automatedWaveButton);
            addFloatParameter (prefix + "Smooth", lfo.smoothing, &ValueFormatters::formatPercentOrOff);
            addLimitedIntParameter (prefix + "Timing Mode", lfo.timingMode);
            addReservedParameters (3);
        }
        else
        {
            addReservedParameters (8);
        }

        if (section.hasEnvelopeFollower)
        {
            auto* envelope = sectionState->getEnvelopeFollowerState();
            jassert (envelope != nullptr);
            auto* envPorts =
                m_ports.getWarpelPorts (m_config.warpelId)->getBand (b)->getSection (s)->getEnvPorts();
            jassert (envPorts != nullptr);
            const auto prefix = m_config.name + " " + section.parameterName + bandName + " Env ";
            addLimitedIntParameter (prefix + "Active", envelope->active);
            addReservedParameters (1);
            // The follower's filter frequencies read "Off" at their ends in some bands only, and its amount
            // reads by its mode and depth: those have no one unit. A follower with a makeup is a compressor,
            // whose threshold and times read as its meter's.
            const bool compressor = section.hasMakeup;
            if (section.envelopeFilters)
            {
                addFloatParameter (prefix + "HP", envelope->hpCutoff, nullptr);
                addFloatParameter (prefix + "LP", envelope->lpCutoff, nullptr);
            }
            addFloatParameter (prefix + "Threshold", envelope->threshold,
                               compressor ? &ValueFormatters::formatThreshold
                                          : &ValueFormatters::formatAmplitudeDb);
            smooth ((*envPorts)[0]);
            addFloatParameter (prefix + "Amount", envelope->amount, nullptr);
            smooth ((*envPorts)[1]);
            addLimitedIntParameter (prefix + "Depth", envelope->depth);
            addFloatParameter (prefix + "Attack", envelope->attack,
                               compressor ? &ValueFormatters::formatMeterAttackTime
                                          : &ValueFormatters::formatAttackTime);
            addFloatParameter (prefix + "Hold", envelope->hold, &ValueFormatters::formatHoldTime);
            addFloatParameter (prefix + "Release", envelope->release,
                               compressor ? &ValueFormatters::formatMeterReleaseTime
                                          : &ValueFormatters::formatReleaseTime);
            if (section.envelopeShift)
                addFloatParameter (prefix + "Shift", envelope->offset, &ValueFormatters::formatBipolar);
            smooth ((*envPorts)[2]);
            if (section.hasMakeup)
            {
                addFloatParameter (prefix + "Makeup ", envelope->makeup, &ValueFormatters::formatGain24Db);
                smooth ((*envPorts)[3]);
            }
            else
            {
                envelope->autoMakeup.getDirectModifier()->setValue (envelope->autoMakeup.m_default,
                                                                    StateUpdateContext (0));
            }
            addReservedParameters (2);
        }
        pad (2);
    }
}

void HostWarpelParameterCreator::createModuleParameters()
{
    if (!hasParameters())
        return;
    addReservedParameters (count() - m_sectionStart);
    addReservedParameters (8);
    if (m_config.createParameters)
        m_config.createParameters (*this);
    addReservedParameters (8);
    pad (4);
}

void createModuleParameterBlocks (ParameterRegistrar& registrar, PluginState& state, AllPorts& ports,
                                  const std::function<AbstractValueSmootherProcessor*(WarpelId)>& smootherOf)
{
    for (const auto& block : getHostParameterBlocks())
    {
        const auto& config = getWarpelConfig (block.id);
        HostWarpelParameterCreator creator (registrar, config, state, ports, smootherOf (block.id));
        const auto end = block.endSection == HostParameterBlock::allSections
                             ? static_cast<int> (config.sections.size())
                             : block.endSection;
        if (block.wholeModule)
            creator.createCommonParameters();
        for (int s = block.firstSection; s < end; ++s)
            creator.createSectionParameters (s);
        if (block.wholeModule)
            creator.createModuleParameters();
    }
}
} // namespace wr
