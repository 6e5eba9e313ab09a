#include "plugin/params/ValueReadings.h"

#include "plugin/params/ModuleParameters.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelRegistry.h"
#include "resources/constants/FrequencyScale.h"
#include "state/document/PluginState.h"
#include "state/model/StoredRangeWalk.h"
#include "state/schema/envelope/EnvelopeFollowerEnums.h"

#include <cmath>

namespace wr
{
namespace
{
    /** Finds the reading the description names for one node of a module's state: walks the module's layout
        of host parameters over every value it holds, adding none. */
    class ReadingFinder final : public WarpelParameterLayout
    {
    public:
        ReadingFinder (const WarpelConfig& config, WarpelStateBase& state, const StateModel& node)
            : WarpelParameterLayout (config, state, true), m_node (node)
        {
        }

        ValueReading find()
        {
            layCommon();
            for (int s = 0; s < static_cast<int> (getConfig().sections.size()) && !m_found; ++s)
                laySection (s);
            if (!m_found)
                layModule();
            return m_reading;
        }

        void addFloatParameter (const juce::String&, GestureFloatState& state, ValueReading reading) override
        {
            note (*state.getModel(), reading);
        }
        void addLimitedIntParameter (const juce::String&, LimitedIntState& state,
                                     ValueReading reading) override
        {
            note (*state.getModel(), reading);
        }
        void addReservedParameters (int) override {}
        void addSmoothedValue (int, FloatState&) override {}

    private:
        int count() const override { return 0; }

        void note (const StateModel& node, ValueReading reading)
        {
            // The first parameter bound to a node names it, as its host parameter index does.
            if (&node == &m_node && !m_found)
            {
                m_found = true;
                m_reading = reading;
            }
        }

        const StateModel& m_node;
        bool m_found = false;
        ValueReading m_reading;
    };
} // namespace

namespace ValueReadings
{
    juce::String masterMix (float x)
    {
        // The value is held to 0 .. 1, which reads in whole percent as every mix does.
        return ValueFormatters::formatPercent (x);
    }

    ParameterUnit mix (const WarpelConfig& config)
    {
        return config.dryWetCaption ? &ValueFormatters::formatDryWet : &ValueFormatters::formatPercent;
    }

    const char* mixCaption (const WarpelConfig& config)
    {
        return config.dryWetCaption ? "Dry/Wet" : "Mix";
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
} // namespace wr
