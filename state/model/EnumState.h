/*
 * Presents an enumeration value as an integer by casting in both directions. Writes go through the
 * node's current modifier, which decides how the change is stored and announced, while reads take
 * the field directly. The limit comes from EnumLimit, so the enumerators are expected to run from
 * 0 without gaps.
 */
#pragma once

#include "state/model/EnumLimit.h"
#include "state/model/LimitedIntState.h"
#include "state/model/SimpleStateModelWithDefault.h"
#include "state/model/StoredRange.h"

#include <type_traits>

namespace wr
{
/** An enumeration setting; as a limited int its value is the enumerator's integer. */
template <class E> class EnumState : public SimpleStateModelWithDefault<E>, public LimitedIntState
{
public:
    static_assert (std::is_enum_v<E>, "an enumeration type is needed");

    explicit EnumState (E defaultValue = static_cast<E> (0)) : SimpleStateModelWithDefault<E> (defaultValue)
    {
    }
    EnumState (E initial, E defaultValue) : SimpleStateModelWithDefault<E> (initial, defaultValue) {}

    // The base class depends on E, so its members are found only through this.
    int getIndex() const override { return this->m_index; }
    void setValue (int value) override { setValue (value, this->getDefaultContext()); }
    void setValue (int value, StateUpdateContext context) override
    {
        // The cast checks nothing: an integer outside the enumerators is passed on as it is.
        this->getSimpleModifier()->setValue (static_cast<E> (value), this->resolve (context));
    }
    int getValue() const override { return static_cast<int> (this->m_value); }
    int getDefault() const override { return static_cast<int> (this->m_default); }
    int getLimit() const override { return EnumLimit<E>::value; }

    StateValueListener* createLimitedIntListener (bool callNow, LimitedIntState::Function function) override
    {
        // The word template is needed because the base depends on E; without it the angle bracket
        // would be read as a comparison.
        return this->template makeConvertingListener<int> (callNow, function,
                                                           [] (E v) { return static_cast<int> (v); });
    }

    StateModel* getModel() override { return this; }

    /** Held to the enumerators (the document form of a stored enumeration already clamps as it reads). */
    void holdToStoredRange (StoredRangeReport& report) override
    {
        // Works on an int copy, since the value has the enumeration's type, and writes it back
        // only when holdInt returns true. A limit of 4 gives the bounds 0 and 3.
        int value = static_cast<int> (this->m_value);
        if (StoredRange::holdInt (value, 0, EnumLimit<E>::value - 1, static_cast<int> (this->m_default),
                                  report))
            this->m_value = static_cast<E> (value);
    }
};
} // namespace wr
