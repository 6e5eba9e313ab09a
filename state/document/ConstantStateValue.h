#pragma once

#include "state/model/SimpleStateModel.h"

#include <functional>
#include <utility>

namespace wr
{
/** A value that reads like a state value but never changes: it is no node (its index is -1), and asking it
    for a listener only calls the function once at once when asked to, registering nothing. */
template <class T> class ConstantStateValue final : public StateValue<T>
{
public:
    explicit ConstantStateValue (const T& value) { this->m_value = value; }

    int getIndex() const override { return -1; }

    /** Calls `function` with the value when `callNow` is set (an empty function throws the standard
        bad-function-call error); returns none. */
    StateValueListener* addValueListener (bool callNow, std::function<void (T)> function) override
    {
        if (callNow)
            function (this->m_value);
        return nullptr;
    }
};
} // namespace wr
