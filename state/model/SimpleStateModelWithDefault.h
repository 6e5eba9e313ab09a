#pragma once

#include "state/model/SimpleStateModel.h"

namespace wr
{
/** A simple node that remembers the default its owner gave; it starts at that value. The default is never
    stored and nothing resets the node to it by itself. */
template <class T> class SimpleStateModelWithDefault : public SimpleStateModel<T>
{
public:
    SimpleStateModelWithDefault() = default;
    explicit SimpleStateModelWithDefault (const T& defaultValue)
        : SimpleStateModel<T> (defaultValue), m_default (defaultValue)
    {
    }
    SimpleStateModelWithDefault (const T& initial, const T& defaultValue)
        : SimpleStateModel<T> (initial), m_default (defaultValue)
    {
    }

    T m_default{};

protected:
    /** Registers a listener converting the value with `toInt` before calling `function`. */
    template <class Result, class Convert>
    StateValueListener* makeConvertingListener (bool callNow,
                                                std::function<void (StateUpdateContext, Result)> function,
                                                Convert toResult)
    {
        auto call = [function, toResult] (StateUpdateContext context, const T& value)
        { function (context, toResult (value)); };
        auto* listener = this->addSimpleStateListener (call);
        if (callNow)
            call (this->getDefaultContext(), this->m_value);
        return listener;
    }
};
} // namespace wr
