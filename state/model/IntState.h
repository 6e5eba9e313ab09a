/*
 * Offers a plain int as a setting with a limit fixed at compile time. Writes resolve their context
 * and go through the node's current modifier; reads return the field directly. The bound N matters
 * only when a stored value is held to its range, so code that indexes with the value must allow
 * for others.
 */
#pragma once

#include "state/model/LimitedIntState.h"
#include "state/model/SimpleStateModelWithDefault.h"
#include "state/model/StoredRange.h"

namespace wr
{
/** An integer setting with N values (0 to N - 1); values set outside are stored unchanged, values read from a
    document are held to them. */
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

    void holdToStoredRange (StoredRangeReport& report) override
    {
        // IntState<8> allows 0 to 7. The field itself is handed over, so a correction bypasses the
        // modifier and notifies no listener.
        StoredRange::holdInt (m_value, 0, N - 1, m_default, report);
    }
};
} // namespace wr
