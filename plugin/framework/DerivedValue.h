#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"
#include "state/model/SimpleStateModel.h"

#include <functional>

/** Told the new value of a `DerivedValue`. */
template <class T> class DerivedValueListenerBase
{
public:
    virtual ~DerivedValueListenerBase() = default;
    virtual void valueChanged (const T& value) = 0;
};

/** A typed value outside the state tree that an audio-side object computes from state values and others
    read like a state value (the clamped crossover frequencies, for example). Audio thread only: the writer
    and all listeners run where the audio-side document changes. */
template <class T>
class DerivedValue : public StateValue<T>, public AbstractBroadcaster<DerivedValueListenerBase<T>>
{
public:
    using Broadcaster = AbstractBroadcaster<DerivedValueListenerBase<T>>;

    class FunctionListener final : public Broadcaster::Listener, public StateValueListener
    {
    public:
        explicit FunctionListener (std::function<void (T)> function) : m_function (std::move (function)) {}
        void valueChanged (const T& value) override { m_function (value); }

    private:
        std::function<void (T)> m_function;
    };

    /** The value has no place in a document. */
    int getIndex() const override { return -1; }

    /** Stores the value and tells the listeners when it differs (a NaN always differs). */
    void setValue (const T& value)
    {
        if (this->m_value == value)
            return;
        this->m_value = value;
        Broadcaster::callListeners ([&value] (DerivedValueListenerBase<T>& l) { l.valueChanged (value); });
    }

    StateValueListener* addValueListener (bool callNow, std::function<void (T)> function) override
    {
        auto* listener = new FunctionListener (function);
        Broadcaster::addListener (listener);
        if (callNow)
            function (this->m_value);
        return listener;
    }
};
