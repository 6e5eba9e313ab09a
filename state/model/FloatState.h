#pragma once

#include "state/model/LimitedIntState.h"
#include "state/model/SimpleStateModelWithDefault.h"

namespace wr
{
/** A continuous setting driven by values and gestures. */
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
};
} // namespace wr
