#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <vector>
#include <utility>

namespace wr
{
/** The listener list every observable object keeps.

    Three promises:
    - a listener may add or remove listeners (itself included) while a broadcast over the same list runs;
      the running broadcast neither skips nor repeats a listener because of it;
    - the broadcaster may be destroyed from inside one of its own callbacks: every broadcast running over it
      stops as soon as its current callback returns, without touching the destroyed object;
    - both sides know each other: a listener detaches itself from all its broadcasters when destroyed and a
      broadcaster detaches all its listeners when destroyed.

    Single-threaded: no locks, no atomics. Registration allocates only when the array grows or shrinks;
    a broadcast never allocates.

    L declares the callback(s). Concrete listeners derive from `Listener` (any number of broadcasters) or
    `SingleListener` (one broadcaster). The owner of the broadcaster writes its broadcast with
    `callListeners`, which runs the removal-safe loop.
*/
template <class L> class AbstractBroadcaster
{
public:
    /** The value every parked loop index and the count read once destruction has begun. */
    static constexpr int destroyedMark = -1000;

    /** The callback interface plus the bookkeeping the broadcaster needs. */
    class AbstractListener : public L
    {
    public:
        using L::L;
        ~AbstractListener() override = default;

        virtual std::vector<AbstractBroadcaster*> getBroadcasters() const = 0;
        virtual void broadcasterAdded (AbstractBroadcaster* broadcaster) = 0;
        virtual void broadcasterRemoved (AbstractBroadcaster* broadcaster) = 0;
    };

    /** A listener that may be registered with any number of broadcasters. */
    class Listener : public AbstractListener
    {
    public:
        Listener() = default;
        Listener (const Listener&) = delete;
        Listener& operator= (const Listener&) = delete;

        ~Listener() override
        {
            m_destroying = true;
            // Taken, not copied: a destructor must not allocate (memory that ran out would end the program).
            const auto broadcasters = std::move (m_broadcasters);
            for (auto* b : broadcasters)
                b->removeListener (this);
            m_broadcasters.clear();
        }

        std::vector<AbstractBroadcaster*> getBroadcasters() const override { return m_broadcasters; }

        void broadcasterAdded (AbstractBroadcaster* broadcaster) override
        {
            if (std::find (m_broadcasters.begin(), m_broadcasters.end(), broadcaster) == m_broadcasters.end())
                m_broadcasters.push_back (broadcaster);
        }

        void broadcasterRemoved (AbstractBroadcaster* broadcaster) override
        {
            m_broadcasters.erase (std::remove (m_broadcasters.begin(), m_broadcasters.end(), broadcaster),
                                  m_broadcasters.end());
            if (m_deleteWhenDetached && !m_destroying && m_broadcasters.empty())
                destroyListener (this);
        }

        /** Set by the creator when the broadcasters are to own the listener collectively: it is then
            deleted by its last detachment and never directly. */
        bool m_deleteWhenDetached = false;

    protected:
        std::vector<AbstractBroadcaster*> m_broadcasters;

    private:
        bool m_destroying = false;
    };

    /** A listener that remembers only one broadcaster. */
    class SingleListener : public AbstractListener
    {
    public:
        SingleListener() = default;
        SingleListener (const SingleListener&) = delete;
        SingleListener& operator= (const SingleListener&) = delete;

        ~SingleListener() override
        {
            m_destroying = true;
            if (auto* b = m_broadcaster)
                b->removeListener (this);
            m_broadcaster = nullptr;
        }

        std::vector<AbstractBroadcaster*> getBroadcasters() const override
        {
            if (m_broadcaster == nullptr)
                return {};
            return {m_broadcaster};
        }

        /** Replaces any broadcaster remembered before; the replaced one is not told. */
        void broadcasterAdded (AbstractBroadcaster* broadcaster) override { m_broadcaster = broadcaster; }

        void broadcasterRemoved (AbstractBroadcaster* broadcaster) override
        {
            if (m_broadcaster != broadcaster)
                return;
            m_broadcaster = nullptr;
            if (m_deleteWhenDetached && !m_destroying)
                destroyListener (this);
        }

        bool m_deleteWhenDetached = false;

    protected:
        AbstractBroadcaster* m_broadcaster = nullptr;

    private:
        bool m_destroying = false;
    };

    /** Deletes a listener that its broadcasters own. Kept out of line so that the compiler does not
        attribute the deletion to listeners that live on the stack (they never set the mark). */
#if defined(__GNUC__) && !defined(__clang__)
    __attribute__ ((noipa))
#elif defined(__clang__)
    __attribute__ ((noinline))
#endif
    static void
    destroyListener (AbstractListener* listener)
    {
        delete listener;
    }

    AbstractBroadcaster() = default;
    AbstractBroadcaster (const AbstractBroadcaster&) = delete;
    AbstractBroadcaster& operator= (const AbstractBroadcaster&) = delete;

    virtual ~AbstractBroadcaster()
    {
        // Most broadcasters (a document's thousands of nodes) end with no listener and no broadcast running:
        // there is nothing to undo, and a loaded document is released faster without the bookkeeping.
        if (m_count == 0 && m_innermost == nullptr)
            return;

        Iteration it (*this);
        while (it.index < m_count)
        {
            removeListener (m_listeners.getUnchecked (it.index));
            if (it.index == destroyedMark)
                break;
            ++it.index;
        }
        it.leave();

        m_count = destroyedMark;
        for (auto* parked = m_innermost; parked != nullptr; parked = parked->outer)
            parked->index = destroyedMark;
        m_innermost = nullptr;
        m_listeners.clear();
    }

    /** Registers a listener once; the listener is told (also when it was registered already). */
    void addListener (AbstractListener* listener)
    {
        if (listener == nullptr)
            return;

        if (!m_listeners.contains (listener))
        {
            const int n = m_count;
            m_listeners.add (listener);
            ++m_count;
            for (auto* parked = m_innermost; parked != nullptr; parked = parked->outer)
                if (parked->index >= n)
                    ++parked->index;
        }
        listener->broadcasterAdded (this);
    }

    /** Unregisters a listener; the listener is told (also when it was not registered). */
    void removeListener (AbstractListener* listener)
    {
        if (listener == nullptr)
            return;

        const int p = m_listeners.indexOf (listener);
        if (p >= 0)
        {
            m_listeners.remove (p);
            --m_count;
            for (auto* parked = m_innermost; parked != nullptr; parked = parked->outer)
                if (parked->index >= p)
                    --parked->index;
        }
        listener->broadcasterRemoved (this);
    }

    int getNumListeners() const noexcept
    {
        return m_count < 0 ? 0 : m_count;
    }

    bool hasListener (const AbstractListener* listener) const
    {
        return m_listeners.contains (const_cast<AbstractListener*> (listener));
    }

    /** The registered listeners in registration order. */
    const juce::Array<AbstractListener*>& getListeners() const noexcept
    {
        return m_listeners;
    }

protected:
    /** The broadcast loop: calls `call (L&)` for every listener in registration order, tolerating
        additions, removals and the destruction of this broadcaster from inside a callback.
        Returns false when this broadcaster was destroyed during the loop (touch nothing of it then). */
    template <class Call> bool callListeners (Call&& call)
    {
        Iteration it (*this);
        while (it.index < m_count)
        {
            L& listener = *m_listeners.getUnchecked (it.index);
            call (listener);
            if (it.index == destroyedMark)
                return false;
            ++it.index;
        }
        it.leave();
        return true;
    }

private:
    /** One running loop over the listeners. Loops park on the stack, in a list threaded through the loops
        themselves, so that a broadcast never allocates (the audio side broadcasts too). Loops nest strictly,
        so a loop leaving is always the innermost one. */
    struct Iteration
    {
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
// The loop unlinks itself before it returns, except when the broadcaster is gone (then no one reads it).
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit Iteration (AbstractBroadcaster& b) noexcept : broadcaster (b), outer (b.m_innermost)
        {
            b.m_innermost = this;
        }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

        Iteration (const Iteration&) = delete;
        Iteration& operator= (const Iteration&) = delete;

        /** Leaves on unwinding too (a callback threw), unless the broadcaster was destroyed meanwhile. */
        ~Iteration()
        {
            leave();
        }

        void leave() noexcept
        {
            if (index == destroyedMark || left)
                return;
            left = true;
            for (auto** link = &broadcaster.m_innermost; *link != nullptr; link = &(*link)->outer)
                if (*link == this)
                {
                    *link = outer;
                    break;
                }
        }

        AbstractBroadcaster& broadcaster;
        Iteration* outer;
        int index = 0;
        bool left = false;
    };

    int m_count = 0;
    juce::Array<AbstractListener*> m_listeners;
    Iteration* m_innermost = nullptr;
};
} // namespace wr
