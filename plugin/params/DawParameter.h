#pragma once

#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "state/model/LimitedIntState.h"
#include "state/model/StateModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace wr
{
class StateModelTreeTargetProvider;

/** One host parameter slot bound to one state value (or to nothing, as a placeholder).

    Host -> audio side: `setValue` stores the value and flags the parameter; after the next drain of the
    audio queue its receiver sets the audio-side state value with kind 4 (a change from the host). User side
    -> host: a listener on the user-side twin of the value reports UI edits to the host with gestures, and
    holds host values back for 1200 ms after a UI edit so that automation does not fight the user.
*/
class DawParameter : public juce::AudioProcessorParameter, public DawParameterBase
{
public:
    static constexpr std::uint32_t holdMs = 1200;
    using Clock = std::uint32_t (*)();

    DawParameter (int index, const juce::String& name, bool automatable, DawParameterUpdateFactory* factory);
    ~DawParameter() override;

    // juce::AudioProcessorParameter
    float getValue() const override { return m_value.load(); }
    /** Any host thread: never locks, allocates or calls the system. */
    void setValue (float newValue) override;
    float getDefaultValue() const override { return m_defaultValue; }
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override { return {}; }
    int getNumSteps() const override;
    bool isDiscrete() const override { return m_isDiscrete; }
    /** The normalised value with two decimals, whatever the parameter's unit ("0.75"). */
    juce::String getText (float value, int) const override { return juce::String (value, 2); }
    /** Reads a text as `getText` writes it: a decimal number (sign, digits, a point, an exponent; spaces
        around it), held to 0..1. A host passes the answer on as the value typed, so a text that is no such
        number answers the current value: typing nothing sensible changes nothing. */
    float getValueForText (const juce::String& text) const override;
    bool isAutomatable() const override { return m_isAutomatable; }

    /** Binds the parameter to an audio-side value; `provider` finds its user-side twin (null: the value
        itself is the twin). */
    void connectWith (LimitedIntState& state, StateModelTreeTargetProvider* provider);
    void connectWith (GestureFloatState& state, StateModelTreeTargetProvider* provider);

    /** User side -> host (message thread). */
    void sendToHost (StateUpdateContext context, float value);

    /** After a document was loaded (message thread): the parameter takes its user-side value, linked or not,
        as the host reads it back (a choice snapped to its step), and tells the host once when that differs
        from what it held. A value unchanged by the load fires no listener, so without this the parameter kept
        whatever the host had set before, also a raw value between two steps of a choice that the document
        had rounded. No gesture: the host takes it as the state's value, not as an edit. */
    void showDocumentValue();

    /** Whether the host set a value that the user side's document does not hold yet: it is on its way through
        the audio side, which the message thread may not have drained since. Any thread, under the user side's
        lock (it reads the user side). */
    bool hasUnsavedHostValue();
    /** Sets `node`, the bound value's node in a copy of the user side's document, to the host's latest value
        as the audio side sets it, with the node's own kind (a save's copy, on the saving thread). Whether the
        user side, taking the value, marks its document dirty. */
    bool writeHostValueInto (StateModel& node) const;

    /** Band linking disconnects a linked parameter; reconnecting sends the user-side value once. */
    void setConnected (bool connected);

    void setDefaultValue (float value) noexcept { m_defaultValue = value; }
    void setDiscrete (int numSteps);

    StateModel* getStateModel() const noexcept { return m_stateModel; }
    const juce::String& getFullName() const noexcept { return m_name; }
    int getGestureDepth() const noexcept { return m_gestureDepth; }

    /** Replaces the millisecond clock used for the hold time (tests). */
    void setClock (Clock clock) noexcept { m_clock = clock; }

    /** v / (n - 1), 0 below two values. */
    static float normalise (int value, int numValues) noexcept;
    /** (int) ((n - 1) x + 0.5), at most n - 1. */
    static int denormalise (float value, int numValues) noexcept;

private:
    void hostValuePosted() noexcept override;
    template <class F> void addUiListener (StateModel& twin, F function);
    /** The receiver's work (the thread that drains the audio queue): `apply` sets the audio side to the
        host's latest value, and the values counted up to it are noted delivered. */
    template <class Apply> void deliver (Apply apply);
    /** The user side holds the host's values up to the `set`-th (never moves back). */
    void noteShown (std::uint64_t set) noexcept;
    void openGesture();
    void closeGesture();

    std::function<float (float)> m_getSendValue;
    /** The user-side value, normalised as the host reads it (a choice at its step). */
    std::function<float()> m_getDocumentValue;
    /** Whether the user-side value is what a host value sets it to. */
    std::function<bool (float)> m_documentHolds;
    /** Sets a node of the bound value's type to what a host value sets. */
    std::function<void (StateModel&, float)> m_writeValue;
    std::unique_ptr<StateModel::ListenerBase> m_uiListener;
    /** Host values that went on their way to the document, and how many of them the user side is known to
        hold: while they differ, a save writes the latest host value into the document it writes. */
    std::atomic<std::uint64_t> m_hostValuesSet{0};
    std::atomic<std::uint64_t> m_hostValuesShown{0};
    /** How many of them the audio side has set (it takes only the latest of those waiting). */
    std::atomic<std::uint64_t> m_hostValuesDelivered{0};
    StateModel* m_stateModel = nullptr;
    /** The bound value's user-side twin (null until bound). */
    StateModel* m_twin = nullptr;
    juce::String m_name;
    bool m_isAutomatable = false;
    bool m_isDiscrete = false;
    int m_numSteps = -1;
    int m_gestureDepth = 0;
    float m_defaultValue = 0.0f;
    Clock m_clock;
};
} // namespace wr
