#include "plugin/params/ModuleParameters.h"

#include "plugin/framework/AllPorts.h"
#include "plugin/framework/ValueSmoother.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <cmath>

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
                               ValueReadings::mix (m_config));
        else
            addReservedParameters (1);
        smooth (ports.m_mix[static_cast<size_t> (b)]);
    }

    if ((flags & WarpelParameterFlags::crossover) != 0)
    {
        addFloatParameter (m_config.name + " Low Split", module.split.lowFrequencyParameter,
                           &ValueReadings::lowSplit);
        addFloatParameter (m_config.name + " High Split", module.split.highFrequencyParameter,
                           &ValueReadings::highSplit);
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
            addFloatParameter (prefix + "Smooth", lfo.smoothing, ValueReadings::lfoSmoothing (section));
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
            // reads by its mode and depth: those have no one unit.
            const auto readings = ValueReadings::follower (section);
            if (section.envelopeFilters)
            {
                addFloatParameter (prefix + "HP", envelope->hpCutoff, nullptr);
                addFloatParameter (prefix + "LP", envelope->lpCutoff, nullptr);
            }
            addFloatParameter (prefix + "Threshold", envelope->threshold, readings.threshold);
            smooth ((*envPorts)[0]);
            addFloatParameter (prefix + "Amount", envelope->amount, nullptr);
            smooth ((*envPorts)[1]);
            addLimitedIntParameter (prefix + "Depth", envelope->depth);
            addFloatParameter (prefix + "Attack", envelope->attack, readings.attack);
            addFloatParameter (prefix + "Hold", envelope->hold, readings.hold);
            addFloatParameter (prefix + "Release", envelope->release, readings.release);
            if (section.envelopeShift)
                addFloatParameter (prefix + "Shift", envelope->offset, readings.shift);
            smooth ((*envPorts)[2]);
            if (section.hasMakeup)
            {
                addFloatParameter (prefix + "Makeup ", envelope->makeup, readings.makeup);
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

namespace
{
    /** Finds the reading the description names for one node of a module's state, walking the values the
        host parameter layout walks, without adding parameters. */
    class ReadingFinder final : public WarpelParameterCreator
    {
    public:
        ReadingFinder (const WarpelConfig& config, WarpelStateBase& state, const StateModel& node)
            : m_config (config), m_state (state), m_node (node)
        {
        }

        ParameterUnit find()
        {
            note (m_state.split.lowFrequencyParameter, &ValueReadings::lowSplit);
            note (m_state.split.highFrequencyParameter, &ValueReadings::highSplit);
            for (int b = 0; b < Defs::kNumBands; ++b)
                if (auto* band = m_state.getBand (b))
                    findInBand (*band);
            if (!m_found && m_config.createParameters)
                m_config.createParameters (*this);
            return m_unit;
        }

        const WarpelConfig& getConfig() const override { return m_config; }
        WarpelStateBase& getWarpelState() override { return m_state; }
        void addFloatParameter (const juce::String&, GestureFloatState& state, ParameterUnit unit) override
        {
            note (*state.getModel(), unit);
        }
        void addLimitedIntParameter (const juce::String&, LimitedIntState&) override {}
        void addReservedParameters (int) override {}
        void addSmoothedValue (int, FloatState&) override {}

    private:
        void findInBand (WarpelBandStateBase& band)
        {
            note (band.mix, ValueReadings::mix (m_config));
            for (size_t s = 0; s < m_config.sections.size(); ++s)
            {
                const auto& section = m_config.sections[s];
                auto* sectionState = band.getSection (static_cast<int> (s));
                if (sectionState == nullptr)
                    continue;
                note (sectionState->lfo.smoothing, ValueReadings::lfoSmoothing (section));
                auto* envelope = sectionState->getEnvelopeFollowerState();
                if (envelope == nullptr || !section.hasEnvelopeFollower)
                    continue;
                const auto readings = ValueReadings::follower (section);
                note (envelope->threshold, readings.threshold);
                note (envelope->attack, readings.attack);
                note (envelope->hold, readings.hold);
                note (envelope->release, readings.release);
                note (envelope->offset, section.envelopeShift ? readings.shift : nullptr);
                note (envelope->makeup, section.hasMakeup ? readings.makeup : nullptr);
            }
        }

        void note (const StateModel& node, ParameterUnit unit)
        {
            if (&node == &m_node && !m_found)
            {
                m_found = true;
                m_unit = unit;
            }
        }

        const WarpelConfig& m_config;
        WarpelStateBase& m_state;
        const StateModel& m_node;
        bool m_found = false;
        ParameterUnit m_unit = nullptr;
    };
} // namespace

namespace ValueReadings
{
    ParameterUnit mix (const WarpelConfig& config)
    {
        return config.dryWetCaption ? &ValueFormatters::formatDryWet : &ValueFormatters::formatPercent;
    }

    ParameterUnit lfoSmoothing (const WarpelSectionConfig& section)
    {
        // Where the section's panel shows no smoothing, the user knows no reading of it.
        return section.lfoSmoothing ? &ValueFormatters::formatPercentOrOff : nullptr;
    }

    Follower follower (const WarpelSectionConfig& section)
    {
        // A follower with a makeup is a compressor, whose threshold and times read as its meter's.
        const bool compressor = section.hasMakeup;
        return {compressor ? &ValueFormatters::formatThreshold : &ValueFormatters::formatAmplitudeDb,
                compressor ? &ValueFormatters::formatMeterAttackTime : &ValueFormatters::formatAttackTime,
                &ValueFormatters::formatHoldTime,
                compressor ? &ValueFormatters::formatMeterReleaseTime : &ValueFormatters::formatReleaseTime,
                &ValueFormatters::formatBipolar,
                &ValueFormatters::formatGain24Db};
    }

    namespace
    {
        /** The band split's frequency: its own scale, an octave every tenth from its lowest. */
        juce::String splitFrequency (float x)
        {
            constexpr float lowestFrequency = 20.60172230705437f;
            return ValueFormatters::formatWithKiloSuffix (lowestFrequency * std::exp2 (10.0f * x)) + "Hz";
        }
    } // namespace

    juce::String lowSplit (float x)
    {
        return x == 0.0f ? juce::String() : splitFrequency (x);
    }

    juce::String highSplit (float x)
    {
        return x == 1.0f ? juce::String() : splitFrequency (x);
    }

    ParameterUnit of (WarpelId module, PluginState& document, const StateModel& node)
    {
        auto* state = document.getModuleState (module);
        if (state == nullptr)
            return nullptr;
        return ReadingFinder (getWarpelConfig (module), *state, node).find();
    }
} // namespace ValueReadings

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
