#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"
#include "state/model/LimitedIntState.h"
#include "state/model/StateModel.h"
#include "state/model/StateUpdateContext.h"
#include "ui/toolkit/core/Observed.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>

namespace wr
{
class ValueAdapter;

/** Told of every change of a value adapter's value. */
class ValueAdapterListener
{
public:
    virtual void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context) = 0;
    virtual ~ValueAdapterListener() = default;
};

/** The value binding of a control: a bound state (continuous or stepped) or a value held locally, seen both
    as a normalised float and as a step index, with its display text. Message thread only. */
class ValueAdapter : public AbstractBroadcaster<ValueAdapterListener>,
                     public AbstractBroadcaster<StateModelListener>::Listener
{
public:
    enum class Mode
    {
        floatState = 0,
        intState = 1,
        localFloat = 2,
        localInt = 3
    };

    using FloatText = std::function<juce::String (float)>;
    using IntText = std::function<juce::String (int)>;
    using Callback = std::function<void (ValueAdapter&)>;
    using ListenerBase = AbstractBroadcaster<ValueAdapterListener>::Listener;

    /** The context local values notify with. */
    static constexpr std::uint32_t localChangeContext =
        StateUpdateContext::packKind (StateUpdateContext::Kind::user);

    /** The detail of a file state's notification after its list of choices was rebuilt. */
    static constexpr std::uint32_t choicesRebuiltDetail = 7;

    ValueAdapter (GestureFloatState& state, FloatText text, float defaultValue);
    ValueAdapter (GestureFloatState& state, FloatText text);
    ValueAdapter (LimitedIntState& state, IntText text);
    explicit ValueAdapter (float value);
    ValueAdapter (int index, int count);
    ~ValueAdapter() override;

    Mode getMode() const noexcept { return m_mode; }
    int getCount() const noexcept { return m_count; }
    float getDefault() const noexcept { return m_default; }

    /** The step index, within [0, max (count - 1, 0)]. */
    int getIndex() const;

    /** The value as a float in [0, 1] (stepped values as index / (count - 1), 0 with fewer than two steps).
     */
    float getNormalisedValue() const;

    /** The display text of the value. */
    juce::String getText() const;

    void setNormalisedValue (float value);
    void setIndex (int index);

    /** Once set, stepped values show this text whatever their index. */
    void setFixedText (const juce::String& text) { m_fixedText = text; }

    /** The bound continuous state (null in the other modes): dragging controls bracket a drag with its
        gestures. */
    GestureFloatState* getFloatState() const noexcept
    {
        return m_mode == Mode::floatState ? m_floatState : nullptr;
    }

    /** The bound state's node (null in the local modes). */
    StateModel* getStateModel() const;

    /** A listener that calls `callback` at every change; the caller owns it, destroying it detaches it. */
    std::unique_ptr<ListenerBase> createListener (Callback callback);

    // The bound state's notification.
    void stateChanged (const StateUpdateContext& context, StateModel& node) override;

private:
    void broadcast (const StateUpdateContext& context);
    float stepToNormalised (int index) const noexcept;
    int normalisedToStep (float value) const noexcept;

    Observed<GestureFloatState> m_floatState = nullptr;
    Observed<LimitedIntState> m_intState = nullptr;
    float m_localFloat = 0.0f;
    int m_localInt = 0;
    Mode m_mode;
    FloatText m_floatText;
    IntText m_intText;
    std::optional<juce::String> m_fixedText;
    int m_count = 2;
    float m_default = 0.0f;
};
} // namespace wr
