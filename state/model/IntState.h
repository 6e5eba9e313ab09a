#pragma once

#include "state/model/LimitedIntState.h"
#include "state/model/SimpleStateModelWithDefault.h"

namespace wr
{
/** An integer setting with N values (0 to N - 1); values outside are stored unchanged. */
template <int N> class IntState : public SimpleStateModelWithDefault<int>, public LimitedIntState
{
public:
    static constexpr int limit = N;

    explicit IntState (int defaultValue = 0) : SimpleStateModelWithDefault<int> (defaultValue) {}
    IntState (int initial, int defaultValue) : SimpleStateModelWithDefault<int> (initial, defaultValue) {}

    int getIndex() const override { return m_index; }
    void setValue (int value) override { setValue (value, getDefaultContext()); }
    void setValue (int value, StateUpdateContext context) override
    {
        getSimpleModifier()->setValue (value, resolve (context));
    }
    int getValue() const override { return m_value; }
    int getDefault() const override { return m_default; }
    int getLimit() const override { return N; }

    StateValueListener* createLimitedIntListener (bool callNow, LimitedIntState::Function function) override
    {
        return makeConvertingListener<int> (callNow, function, [] (int v) { return v; });
    }

    StateModel* getModel() override { return this; }
};
} // namespace wr
