#include "plugin/params/ModuleParameters.h"

#include "plugin/framework/AllPorts.h"
#include "plugin/framework/ValueSmoother.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelRegistry.h"
#include "resources/constants/FrequencyScale.h"
#include "state/document/PluginState.h"
#include "state/model/StoredRangeWalk.h"
#include "state/schema/envelope/EnvelopeFollowerEnums.h"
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
        addLimitedIntParameter (m_config.hostName + " On", module.on, &ValueReadings::onOff);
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
            // The length and the timing mode read as the length menu names them; the automated wave is a
            // user wave's button, which its picture shows.
            addLimitedIntParameter (prefix + "Length", lfo.length,
                                    ValueReading::following (&ValueReadings::lfoLengthInBeats));
            addFloatParameter (prefix + "Speed", lfo.speed,
                               ValueReading::following (&ValueReadings::lfoSpeed));
            addLimitedIntParameter (prefix + "Wave", lfo.automatedWaveButton, {});
            addFloatParameter (prefix + "Smooth", lfo.smoothing, ValueReadings::lfoSmoothing (section));
            addLimitedIntParameter (prefix + "Timing Mode", lfo.timingMode, &ValueReadings::lfoTimingMode);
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
            addLimitedIntParameter (prefix + "Active", envelope->active, &ValueReadings::onOff);
            addReservedParameters (1);
            const auto readings = ValueReadings::follower (section);
            if (section.envelopeFilters)
            {
                addFloatParameter (prefix + "HP", envelope->hpCutoff, readings.hp);
                addFloatParameter (prefix + "LP", envelope->lpCutoff, readings.lp);
            }
            addFloatParameter (prefix + "Threshold", envelope->threshold, readings.threshold);
            smooth ((*envPorts)[0]);
            addFloatParameter (prefix + "Amount", envelope->amount, readings.amount);
            smooth ((*envPorts)[1]);
            addLimitedIntParameter (prefix + "Depth", envelope->depth,
                                    ValueReadings::followerDepth (section));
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

        ValueReading find()
        {
            note (*m_state.on.getModel(), &ValueReadings::onOff);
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
        void addFloatParameter (const juce::String&, GestureFloatState& state, ValueReading unit) override
        {
            note (*state.getModel(), unit);
        }
        void addLimitedIntParameter (const juce::String&, LimitedIntState& state, ValueReading unit) override
        {
            note (*state.getModel(), unit);
        }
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
                noteChoices (*sectionState);
                auto* envelope = sectionState->getEnvelopeFollowerState();
                if (envelope == nullptr || !section.hasEnvelopeFollower)
                    continue;
                note (*envelope->active.getModel(), &ValueReadings::onOff);
                note (*envelope->depth.getModel(), ValueReadings::followerDepth (section));
                const auto readings = ValueReadings::follower (section);
                note (envelope->threshold, readings.threshold);
                note (envelope->attack, readings.attack);
                note (envelope->hold, readings.hold);
                note (envelope->release, readings.release);
                note (envelope->offset, section.envelopeShift ? readings.shift : nullptr);
                note (envelope->makeup, section.hasMakeup ? readings.makeup : nullptr);
                note (envelope->amount, readings.amount);
                note (envelope->hpCutoff, section.envelopeFilters ? readings.hp : ValueReading());
                note (envelope->lpCutoff, section.envelopeFilters ? readings.lp : ValueReading());
            }
        }

        /** A section LFO's choices, as the section's block lays them out. */
        void noteChoices (WarpelSectionState& section)
        {
            auto& lfo = section.lfo;
            note (*lfo.length.getModel(), ValueReading::following (&ValueReadings::lfoLengthInBeats));
            note (*lfo.timingMode.getModel(), &ValueReadings::lfoTimingMode);
        }

        void note (const StateModel& node, ValueReading unit)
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
        ValueReading m_unit;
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

    juce::String lfoSpeed (float x, const SettingsBeside& lfo)
    {
        // Its LFO's modes as they stand (a document that holds none reads as no speed).
        const auto timing = lfo.at ("timingMode"), trigger = lfo.at ("triggerMode");
        return timing.has_value() && trigger.has_value()
                   ? ValueFormatters::formatLfoSpeed (x, juce::roundToInt (*timing),
                                                      juce::roundToInt (*trigger))
                   : juce::String();
    }

    namespace
    {
        int settingAt (const SettingsBeside& beside, const char* name)
        {
            return juce::roundToInt (beside.at (name).value_or (0.0f));
        }

        /** A follower's amount by its mode and depth, over the depth factors `first`, 2 `first`, 4 `first`;
            a ducking follower's adding mode takes away. */
        template <bool ducks, int first> juce::String followerAmount (float x, const SettingsBeside& follower)
        {
            const int factor = first << juce::jlimit (0, 2, settingAt (follower, "depth"));
            const bool adds =
                settingAt (follower, "mode") == static_cast<int> (EnvelopeFollowerWarpelRackMode::Add);
            const auto& table = !adds   ? ValueFormatters::plainMeterFormatters()
                                : ducks ? ValueFormatters::inverseMeterFormatters()
                                        : ValueFormatters::signedMeterFormatters();
            return ValueFormatters::meterFormatterFor (table, factor) (x);
        }

        ValueReading followerAmountOf (const WarpelSectionConfig& section)
        {
            if (section.hasMakeup)
                return &ValueFormatters::formatCompressorRatio;
            const auto& factors = section.followerDepthFactors;
            const int first = factors[0];
            if ((first != 1 && first != 2) || factors[1] != 2 * first || factors[2] != 4 * first)
            {
                jassertfalse; // a depth of its own: give it its reading here
                return {};
            }
            if (section.followDuckModes)
                return ValueReading::following (first == 1 ? &followerAmount<true, 1>
                                                           : &followerAmount<true, 2>);
            return ValueReading::following (first == 1 ? &followerAmount<false, 1>
                                                       : &followerAmount<false, 2>);
        }

        /** The follower's filter handles show only while it is set freely, "Off" at their far ends. */
        template <ParameterUnit unit> juce::String whileFree (float x, const SettingsBeside& follower)
        {
            return settingAt (follower, "filterSetupIsFree") != 0 ? unit (x) : juce::String();
        }
    } // namespace

    Follower follower (const WarpelSectionConfig& section)
    {
        // A follower with a makeup is a compressor, whose threshold and times read as its meter's.
        const bool compressor = section.hasMakeup;
        return {compressor ? &ValueFormatters::formatThreshold : &ValueFormatters::formatAmplitudeDb,
                compressor ? &ValueFormatters::formatMeterAttackTime : &ValueFormatters::formatAttackTime,
                &ValueFormatters::formatHoldTime,
                compressor ? &ValueFormatters::formatMeterReleaseTime : &ValueFormatters::formatReleaseTime,
                &ValueFormatters::formatBipolar,
                &ValueFormatters::formatGain24Db,
                followerAmountOf (section),
                ValueReading::following (&whileFree<&ValueFormatters::formatFrequencyOffAtBottom>),
                ValueReading::following (&whileFree<&ValueFormatters::formatFrequencyOffAtTop>)};
    }

    juce::String lowPassAbove (float x, const SettingsBeside& band, const char* highPass)
    {
        return ValueFormatters::formatNormalisedFrequency (std::max (band.at (highPass).value_or (0.0f), x));
    }

    namespace
    {
        /** The band split's frequency, on the normalised scale in float. */
        juce::String splitFrequency (float x)
        {
            return ValueFormatters::formatWithKiloSuffix (FrequencyScale::lowestHzFloat *
                                                          std::exp2 (10.0f * x)) +
                   "Hz";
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

    ValueReading of (WarpelId module, PluginState& document, const StateModel& node)
    {
        auto* state = document.getModuleState (module);
        if (state == nullptr)
            return {};
        return ReadingFinder (getWarpelConfig (module), *state, node).find();
    }

    namespace
    {
        /** The number at a path, walking only the nodes on the way to it. */
        class NumberAtPath final : public StoredPathVisitor
        {
        public:
            explicit NumberAtPath (juce::String path) : m_path (std::move (path)) {}

            std::optional<float> value;

        protected:
            bool entered (StateModel& node) override
            {
                const auto at = path();
                if (at == m_path)
                {
                    if (const auto* setting = dynamic_cast<const LimitedIntState*> (&node))
                        value = static_cast<float> (setting->getValue());
                    else if (const auto* number = dynamic_cast<const FloatState*> (&node))
                        value = number->m_value;
                    return false;
                }
                return !value.has_value() && m_path.startsWith (at + "/");
            }

        private:
            const juce::String m_path;
        };

        class PathOfNode final : public StoredPathVisitor
        {
        public:
            explicit PathOfNode (const StateModel& node) : m_node (node) {}

            juce::String found;

        protected:
            bool entered (StateModel& node) override
            {
                if (&node == &m_node)
                    found = path();
                return found.isEmpty();
            }

        private:
            const StateModel& m_node;
        };
    } // namespace

    SettingsAt::SettingsAt (StateModel& document, const juce::String& path)
        : m_document (document), m_owner (path.upToLastOccurrenceOf ("/", true, false))
    {
    }

    std::optional<float> SettingsAt::at (const char* name) const
    {
        NumberAtPath walk (m_owner + name);
        m_document.accept (walk);
        return walk.value;
    }

    juce::String pathOf (StateModel& document, const StateModel& node)
    {
        PathOfNode walk (node);
        document.accept (walk);
        return walk.found;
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
