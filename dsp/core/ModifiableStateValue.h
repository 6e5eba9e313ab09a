#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"
#include "state/model/SimpleStateModel.h"

#include <functional>
#include <memory>
#include <utility>

namespace wr
{
/** What listens to a `ModifiableStateValue<T>`. */
template <class T> class ModifiableStateValueListener : public StateValueListener
{
public:
    virtual void valueChanged (const T& value) = 0;
};

/** A typed value outside the state tree that an audio-side object owns and writes itself, while other
    audio-side objects listen to it exactly as they listen to the audio-side state nodes.

    Audio thread only (writer and listeners are audio-side objects); no locking. `setValue` never allocates:
    listener lists grow only when listeners are added.
*/
template <class T>
class ModifiableStateValue : public StateValue<T>, public AbstractBroadcaster<ModifiableStateValueListener<T>>
{
public:
    using Broadcaster = AbstractBroadcaster<ModifiableStateValueListener<T>>;

    /** Calls a function with every new value; deleting it detaches it from every value it listens to. */
    class FunctionListener final : public Broadcaster::Listener
    {
    public:
        explicit FunctionListener (std::function<void (const T&)> function)
            : m_function (std::move (function))
        {
        }

        void valueChanged (const T& value) override { m_function (value); }

    private:
        std::function<void (const T&)> m_function;
    };

    ModifiableStateValue()
    {
        // One empty broadcast now sizes the list of running broadcasts, so the first `setValue` on the
        // audio thread allocates nothing.
        Broadcaster::callListeners ([] (ModifiableStateValueListener<T>&) {});
    }

    explicit ModifiableStateValue (const T& initial) : ModifiableStateValue() { this->m_value = initial; }

    /** The value has no place in a document. */
    int getIndex() const override { return -1; }

    /** Stores the value and tells every listener in registration order, unless it equals the stored one
        (for floats the ordered comparison: a NaN always notifies). Listeners may come and go meanwhile, and
        the value may be destroyed by one of them. */
    void setValue (const T& value)
    {
        if (value == this->m_value)
            return;
        this->m_value = value;
        const T told = value;
        Broadcaster::callListeners ([&told] (ModifiableStateValueListener<T>& l) { l.valueChanged (told); });
    }

    const T& getValue() const noexcept { return this->m_value; }

    /** Registers `function` (called with every new value, and at once with the current one when `callNow`
        is set, before this returns). The caller owns the listener. */
    std::unique_ptr<FunctionListener> createStateValueListener (bool callNow,
                                                                std::function<void (const T&)> function)
    {
        auto listener = std::make_unique<FunctionListener> (std::move (function));
        Broadcaster::addListener (listener.get());
        if (callNow)
            listener->valueChanged (this->m_value);
        return listener;
    }

    StateValueListener* addValueListener (bool callNow, std::function<void (T)> function) override
    {
        return createStateValueListener (callNow, [f = std::move (function)] (const T& v) { f (v); })
            .release();
    }
};
} // namespace wr
