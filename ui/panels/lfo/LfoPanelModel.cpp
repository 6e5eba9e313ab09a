/*
 * Holds the logic behind the LFO panel's rate and trigger controls, apart from any drawing. One
 * table of lengths gives both the menu's columns and the order in which lengths are stepped
 * through. RateMirror keeps a period and a pitch value in line with the LFO's speed and pitch
 * offset through listeners in both directions, with a flag that stops the echo. The remaining
 * functions translate between stored modes and what the panel offers or shows.
 */
#include "ui/panels/lfo/LfoPanelModel.h"

#include "plugin/params/ChoiceReadings.h"

#include "state/schema/lfo/LfoEnums.h"
#include "state/schema/lfo/WarpelLfoState.h"

namespace wr
{
namespace LfoPanel
{
    juce::String lengthText (int length)
    {
        return ChoiceReadings::lfoLength (static_cast<float> (length));
    }

    const std::array<LengthColumn, 3>& lengthColumns()
    {
        // The order matters beyond the menu, since LengthSteps chains the lengths exactly as
        // listed, column after column. Each length from 0 to 22 appears once; a repeated one would
        // overwrite its earlier links.
        static const std::array<LengthColumn, 3> columns{{
            {"TRIPLET", 3, {3, 6, 9, 12}},
            {"STRAIGHT", 0, {0, 1, 2, 4, 7, 10, 13, 15, 17, 19, 20, 21, 22}},
            {"DOTTED", 3, {5, 8, 11, 14, 16, 18}},
        }};
        return columns;
    }

    //==============================================================================
    const LengthSteps& LengthSteps::ofMenu()
    {
        // Built on the first call and shared afterwards. The chain crosses columns: after 12 comes
        // 0, and after 22 comes 5.
        static const LengthSteps steps = []
        {
            LengthSteps built;
            for (const auto& column : lengthColumns())
                for (auto length : column.lengths)
                    built.add (length);
            return built;
        }();
        return steps;
    }

    void LengthSteps::add (int length)
    {
        // The first length becomes its own predecessor, so stepping back from 3 stays at 3.
        const int previous = m_last == none ? length : m_last;
        m_previous[length] = previous;
        m_next[previous] = length;
        // The newest length points to itself until another is added, which makes the last one, 18,
        // the upper stop.
        m_next[length] = length;
        m_last = length;
    }

    int LengthSteps::previous (int length) const
    {
        const auto found = m_previous.find (length);
        // A length that was never added is returned unchanged, as in next().
        return found != m_previous.end() ? found->second : length;
    }

    int LengthSteps::next (int length) const
    {
        const auto found = m_next.find (length);
        return found != m_next.end() ? found->second : length;
    }

    // The free modes take precedence over the length, which is ignored for them. In any other mode
    // the length itself is the index, without a range check.
    int selectorIndexFor (int timingMode, int length)
    {
        if (timingMode == static_cast<int> (LfoTimingMode::Hz))
            return hertzIndex;
        if (timingMode == static_cast<int> (LfoTimingMode::Note))
            return pitchIndex;
        return length;
    }

    //==============================================================================
    float periodFromSpeed (float speed)
    {
        // Period is the complement of speed within 0 to 1, so 0.25 gives 0.75. The clamp means
        // that a speed outside the range does not survive the round trip: 1.2 gives 0, which
        // converts back to 1.
        return juce::jlimit (0.0f, 1.0f, 1.0f - speed);
    }

    float speedFromPeriod (float period)
    {
        return juce::jlimit (0.0f, 1.0f, 1.0f - period);
    }

    float pitchValueFromOffset (float semitones)
    {
        // Maps -36 to 36 semitones onto 0 to 1, with no offset at 0.5; 18 semitones give (0.5 + 1)
        // * 0.5 = 0.75. Nothing is clamped, so larger offsets leave that range.
        return (semitones / 36.0f + 1.0f) * 0.5f;
    }

    float offsetFromPitchValue (float value)
    {
        return (value * 2.0f - 1.0f) * 36.0f;
    }

    namespace
    {
        // The node is given only the raw pointer, so the caller must keep the returned listener
        // for as long as it is to be called.
        template <class F> std::unique_ptr<StateModel::ListenerBase> listenTo (StateModel& node, F function)
        {
            auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
            node.addListener (listener.get());
            return listener;
        }

        /** The context of a write that only mirrors `incoming`: its kind (or the target's default), the flag.
         */
        StateUpdateContext mirrored (const StateUpdateContext& incoming)
        {
            return incoming.withFlags (StateUpdateContext::linkedFlag);
        }
    } // namespace

    RateMirror::RateMirror (WarpelLfoState& lfo) : m_lfo (lfo)
    {
        // The callbacks capture this, so the mirror must stay at its address while they are
        // registered.
        auto speedChanged = [this] (const StateUpdateContext& context)
        { m_periodValue.setValue (periodFromSpeed (m_lfo.speed.m_value), mirrored (context)); };
        auto periodChanged = [this] (const StateUpdateContext& context)
        {
            // A flagged change came from speedChanged and ends here. An unflagged one, say a
            // period set to 0.3, writes speed 0.7, whose own listener then sets the period with
            // the flag; without this test the two would keep writing to each other.
            if (!context.hasFlag (StateUpdateContext::linkedFlag))
                m_lfo.speed.setValue (speedFromPeriod (m_periodValue.m_value), StateUpdateContext (0));
        };
        auto offsetChanged = [this] (const StateUpdateContext& context)
        { m_pitchValue.setValue (pitchValueFromOffset (m_lfo.pitchOffset.m_value), mirrored (context)); };
        auto pitchChanged = [this] (const StateUpdateContext& context)
        {
            if (!context.hasFlag (StateUpdateContext::linkedFlag))
                m_lfo.pitchOffset.setValue (offsetFromPitchValue (m_pitchValue.m_value),
                                            StateUpdateContext (0));
        };

        // Each listener gets a copy of its lambda, so the local ones can still be called below.
        m_listeners.push_back (listenTo (m_lfo.speed, speedChanged));
        m_listeners.push_back (listenTo (m_periodValue, periodChanged));
        m_listeners.push_back (listenTo (m_lfo.pitchOffset, offsetChanged));
        m_listeners.push_back (listenTo (m_pitchValue, pitchChanged));

        // Brought to the LFO's values at once; the reverse listeners then write back what was just derived.
        speedChanged (StateUpdateContext (0));
        // Called without the flag, so this does write the speed, which also brings it into 0 to 1.
        periodChanged (StateUpdateContext (0));
        offsetChanged (StateUpdateContext (0));
        pitchChanged (StateUpdateContext (0));
    }

    RateMirror::~RateMirror()
    {
        // Destroys the listeners one by one in the reverse order of their registration.
        while (!m_listeners.empty())
            m_listeners.pop_back();
    }

    // The period replaces the speed only in Hz mode; showPeriod has no effect in the others.
    RateSlider visibleRateSlider (int timingMode, bool showPeriod)
    {
        if (timingMode == static_cast<int> (LfoTimingMode::Hz))
            return showPeriod ? RateSlider::period : RateSlider::speed;
        if (timingMode == static_cast<int> (LfoTimingMode::Note))
            return RateSlider::pitch;
        return RateSlider::none;
    }

    //==============================================================================
    TriggerSettings triggerSettingsFor (TriggerOption option, bool loop)
    {
        // Sync carries -1 in place of a source, and followTriggerSettings does not read the source
        // in that mode.
        if (option == TriggerOption::Sync)
            return {static_cast<int> (LfoTriggerMode::Sync), -1};
        return {static_cast<int> (loop ? LfoTriggerMode::Loop : LfoTriggerMode::OneShot),
                static_cast<int> (option == TriggerOption::Audio ? LfoTriggerSource::Audio
                                                                 : LfoTriggerSource::Midi)};
    }

    // The reverse of triggerSettingsFor, updating the caller's current choice in place.
    void followTriggerSettings (int triggerMode, int triggerSource, TriggerOption& option, bool& loop)
    {
        if (triggerMode == static_cast<int> (LfoTriggerMode::Sync))
        {
            option = TriggerOption::Sync;
            // Returns before touching loop, so the earlier choice between looping and one-shot is
            // kept during Sync.
            return;
        }
        // Any mode other than Sync and OneShot counts as looping. A source that is neither Audio
        // nor Midi leaves option as it was.
        loop = triggerMode != static_cast<int> (LfoTriggerMode::OneShot);
        if (triggerSource == static_cast<int> (LfoTriggerSource::Audio))
            option = TriggerOption::Audio;
        else if (triggerSource == static_cast<int> (LfoTriggerSource::Midi))
            option = TriggerOption::Midi;
    }

    bool showsPeriod (TriggerOption option, bool loop)
    {
        return option != TriggerOption::Sync && !loop;
    }

    TriggerControls visibleTriggerControls (bool pitch, int triggerMode, int triggerSource)
    {
        const bool restarted = triggerMode != static_cast<int> (LfoTriggerMode::Sync);
        const bool midi = triggerSource == static_cast<int> (LfoTriggerSource::Midi);
        const bool audio = triggerSource == static_cast<int> (LfoTriggerSource::Audio);
        // Pitch forces the first and third entries on and the others off, whatever the trigger
        // mode. Without pitch, Sync turns all five off, while a one-shot with the Audio source
        // gives false, true, true, true, true.
        return {pitch || (restarted && midi), !pitch && restarted && audio, pitch || restarted,
                !pitch && restarted, !pitch && restarted && audio};
    }
} // namespace LfoPanel
} // namespace wr
