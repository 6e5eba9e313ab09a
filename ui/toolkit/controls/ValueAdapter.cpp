/*
 * Presents one value, either a bound state or a number kept here, both as a normalised float and
 * as a step index, with the mode fixed at construction choosing the branch in each getter and
 * setter. Writes to a bound state are passed on to it, and listeners hear of them when its model
 * calls back through `stateChanged`; local values broadcast for themselves. Both paths meet in
 * `broadcast`. The step count ties the two views together, so it must be current before listeners
 * run.
 */
#include "ui/toolkit/controls/ValueAdapter.h"

#include <algorithm>

namespace wr
{
namespace
{
    // Drops the context and passes on the adapter alone; an empty callback is skipped, since
    // calling an empty `std::function` throws.
    class LambdaListener : public ValueAdapter::ListenerBase
    {
    public:
        explicit LambdaListener (ValueAdapter::Callback callback) : m_callback (std::move (callback)) {}
        void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext&) override
        {
            if (m_callback)
                m_callback (adapter);
        }

    private:
        ValueAdapter::Callback m_callback;
    };
} // namespace

ValueAdapter::ValueAdapter (GestureFloatState& state, FloatText text, float defaultValue)
    : m_floatState (&state), m_mode (Mode::floatState), m_floatText (std::move (text)),
      m_default (defaultValue)
{
    if (auto* model = state.getModel())
        model->addListener (this);
}

ValueAdapter::ValueAdapter (GestureFloatState& state, FloatText text)
    : ValueAdapter (state, std::move (text), state.getDefault())
{
}

// The count is a copy of the state's limit, renewed only by `stateChanged`. With a limit of 5, a
// default of 2 becomes 2 / 4 = 0.5.
ValueAdapter::ValueAdapter (LimitedIntState& state, IntText text)
    : m_intState (&state), m_mode (Mode::intState), m_intText (std::move (text)), m_count (state.getLimit())
{
    m_default = stepToNormalised (state.getDefault());
    if (auto* model = state.getModel())
        model->addListener (this);
}

ValueAdapter::ValueAdapter (float value) : m_localFloat (value), m_mode (Mode::localFloat), m_default (value)
{
}

ValueAdapter::ValueAdapter (int index, int count)
    : m_localInt (index), m_mode (Mode::localInt), m_count (count)
{
    m_default = stepToNormalised (index);
}

// The listener part leaves the bound state first (bases go in reverse order), then the broadcaster part tells
// its listeners.
ValueAdapter::~ValueAdapter() = default;

float ValueAdapter::stepToNormalised (int index) const noexcept
{
    // One step would divide by zero here, so fewer than two steps all map to 0.
    return m_count < 2 ? 0.0f : static_cast<float> (index) / static_cast<float> (m_count - 1);
}

int ValueAdapter::normalisedToStep (float value) const noexcept
{
    const int last = std::max (m_count - 1, 0);
    // Adding 0.5 makes the later truncation round to the nearest step: with 5 steps, 0.6 gives 4 *
    // 0.6 + 0.5 = 2.9, so step 2. The test below is negated so that NaN, which fails every
    // comparison, also ends at 0.
    const float scaled = static_cast<float> (m_count - 1) * value + 0.5f;
    // Out-of-range and non-finite values end at the nearest end instead of overflowing the conversion.
    if (!(scaled >= 0.0f))
        return 0;
    if (scaled >= static_cast<float> (last) + 1.0f)
        return last;
    return std::min (static_cast<int> (scaled), last);
}

int ValueAdapter::getIndex() const
{
    int index = 0;
    switch (m_mode)
    {
    case Mode::floatState:
        // Float modes keep the initial count of 2, so this reads as a switch: 0 below 0.5, 1 from
        // there up.
        index = normalisedToStep (m_floatState->getValue());
        break;
    case Mode::localFloat:
        index = normalisedToStep (m_localFloat);
        break;
    case Mode::intState:
        index = m_intState->getValue();
        break;
    case Mode::localInt:
        index = m_localInt;
        break;
    }
    // Controls index their parts and steps with this: never below 0, never past the last step.
    return juce::jlimit (0, std::max (m_count - 1, 0), index);
}

float ValueAdapter::getNormalisedValue() const
{
    switch (m_mode)
    {
    case Mode::floatState:
        return m_floatState->getValue();
    case Mode::intState:
        return stepToNormalised (m_intState->getValue());
    case Mode::localFloat:
        return m_localFloat;
    case Mode::localInt:
        return stepToNormalised (m_localInt);
    }
    return 0.0f;
}

juce::String ValueAdapter::getText() const
{
    if (m_mode == Mode::floatState || m_mode == Mode::localFloat)
    {
        const float value = getNormalisedValue();
        return m_floatText ? m_floatText (value) : juce::String (value, 2);
    }
    // Takes precedence over the text function in the stepped modes only. It doesn't follow the
    // index by itself: `SelectControl` sets it again on each change it is told of.
    if (m_fixedText)
        return *m_fixedText;
    const int index = m_mode == Mode::intState ? m_intState->getValue() : m_localInt;
    return m_intText ? m_intText (index) : juce::String (index);
}

void ValueAdapter::setNormalisedValue (float value)
{
    switch (m_mode)
    {
    case Mode::floatState:
        m_floatState->setValue (value);
        break;
    case Mode::intState:
        m_intState->setValue (normalisedToStep (value));
        break;
    case Mode::localFloat:
        // An equal value notifies nobody, which also stops a listener that writes the same value
        // back from looping. The new value is stored first, so listeners already read it.
        if (value != m_localFloat)
        {
            m_localFloat = value;
            broadcast (localChangeContext);
        }
        break;
    case Mode::localInt:
        setIndex (normalisedToStep (value));
        break;
    }
}

void ValueAdapter::setIndex (int index)
{
    switch (m_mode)
    {
    case Mode::floatState:
        m_floatState->setValue (stepToNormalised (index));
        break;
    case Mode::intState:
        m_intState->setValue (index);
        break;
    case Mode::localFloat:
        setNormalisedValue (stepToNormalised (index));
        break;
    case Mode::localInt:
        // The index is stored as given; `getIndex` limits it on reading.
        if (index != m_localInt)
        {
            m_localInt = index;
            broadcast (localChangeContext);
        }
        break;
    }
}

StateModel* ValueAdapter::getStateModel() const
{
    if (m_mode == Mode::floatState)
        return m_floatState->getModel();
    if (m_mode == Mode::intState)
        return m_intState->getModel();
    return nullptr;
}

std::unique_ptr<ValueAdapter::ListenerBase> ValueAdapter::createListener (Callback callback)
{
    auto listener = std::make_unique<LambdaListener> (std::move (callback));
    // The broadcaster gets the raw pointer, so the caller must keep the returned object for as
    // long as it wants calls.
    addListener (listener.get());
    return listener;
}

void ValueAdapter::stateChanged (const StateUpdateContext& context, StateModel&)
{
    // Renewed before the broadcast, because listeners calling `getIndex` are limited by this
    // count.
    if (context.getDetail() == choicesRebuiltDetail && m_mode == Mode::intState)
        m_count = m_intState->getLimit();
    broadcast (context);
}

void ValueAdapter::broadcast (const StateUpdateContext& context)
{
    callListeners ([this, &context] (ValueAdapterListener& listener)
                   { listener.valueAdapterChanged (*this, context); });
}
} // namespace wr
