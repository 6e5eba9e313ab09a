#pragma once

#include "state/model/LimitedIntState.h"
#include "state/model/SimpleStateModelWithDefault.h"
#include "state/model/StoredRange.h"

namespace wr
{
/** A continuous setting driven by values and gestures.

    Its range (0 to 1 unless its owner sets another) is what a document may give it: a stored number outside
    is clamped on reading, and one that is no number takes the default. Setting a value does not clamp. */
class FloatState : public SimpleStateModelWithDefault<float>, public GestureFloatState
{
public:
    explicit FloatState (float defaultValue = 0.0f) : SimpleStateModelWithDefault<float> (defaultValue) {}
    FloatState (float initial, float defaultValue)
        : SimpleStateModelWithDefault<float> (initial, defaultValue)
    {
    }

    int getIndex() const override { return m_index; }
    float getValue() const override { return m_value; }
    void setValue (float value) override { setValue (value, getDefaultContext()); }
    void setValue (float value, StateUpdateContext context) override
    {
        getSimpleModifier()->setValue (value, resolve (context));
    }
    float getDefault() const override { return m_default; }

    void beginGesture() override
    {
        getModifier()->notify (StateUpdateContext (StateUpdateContext::gestureBeginDetail << 8));
    }

    void endGesture() override
    {
        getModifier()->notify (StateUpdateContext (StateUpdateContext::gestureEndDetail << 8));
    }

    StateValueListener* createListener (bool callNow, GestureFloatState::Function function) override
    {
        return makeConvertingListener<float> (callNow, function, [] (float v) { return v; });
    }

    StateModel* getModel() override { return this; }

    /** Declares the range a document may give the setting (the default must lie inside). */
    void setStoredRange (float minimum, float maximum) noexcept
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    float getStoredMinimum() const noexcept { return m_minimum; }
    float getStoredMaximum() const noexcept { return m_maximum; }

    void holdToStoredRange (StoredRangeReport& report) override
    {
        StoredRange::holdFloat (m_value, m_minimum, m_maximum, m_default, report);
    }

private:
    float m_minimum = 0.0f;
    float m_maximum = 1.0f;
};
} // namespace wr
