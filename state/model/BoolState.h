#pragma once

#include "state/model/LimitedIntState.h"
#include "state/model/SimpleStateModelWithDefault.h"

namespace wr
{
/** A boolean setting; as a limited int it has the limit 2 and the values 0 and 1. */
class BoolState : public SimpleStateModelWithDefault<bool>, public LimitedIntState
{
public:
    explicit BoolState (bool defaultValue = false) : SimpleStateModelWithDefault<bool> (defaultValue) {}
    BoolState (bool initial, bool defaultValue) : SimpleStateModelWithDefault<bool> (initial, defaultValue) {}

    int getIndex() const override { return m_index; }

    /** Stores true exactly when the value is 1. */
    void setValue (int value) override { setValue (value, getDefaultContext()); }
    void setValue (int value, StateUpdateContext context) override
    {
        getSimpleModifier()->setValue (value == 1, resolve (context));
    }

    int getValue() const override { return m_value ? 1 : 0; }
    int getLimit() const override { return 2; }
    int getDefault() const override { return m_default ? 1 : 0; }

    StateValueListener* createLimitedIntListener (bool callNow, LimitedIntState::Function function) override
    {
        return makeConvertingListener<int> (callNow, function, [] (bool v) { return v ? 1 : 0; });
    }

    StateModel* getModel() override { return this; }
};
} // namespace wr
