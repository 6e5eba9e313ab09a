#pragma once

#include <atomic>
#include <thread>

namespace wr
{
/** Lets the audio side use objects of the user side without ever waiting, while the message thread can
    close the gate and know that no audio-side user is left inside before it releases those objects.

    The audio side calls `enter` (never blocks: false when the gate is closed) and `leave`; entries nest.
    The message thread calls `close`, which returns once every audio-side user has left, and `open` again
    when the objects behind the gate are gone or rewired.
*/
class PeerAccessGate
{
public:
    bool enter() noexcept
    {
        m_users.fetch_add (1, std::memory_order_seq_cst);
        if (m_open.load (std::memory_order_seq_cst))
            return true;
        m_users.fetch_sub (1, std::memory_order_seq_cst);
        return false;
    }

    void leave() noexcept { m_users.fetch_sub (1, std::memory_order_seq_cst); }

    /** Message thread: no new user gets in; waits for the users inside (the audio side never waits). */
    void close() noexcept
    {
        m_open.store (false, std::memory_order_seq_cst);
        while (m_users.load (std::memory_order_seq_cst) != 0)
            std::this_thread::yield();
    }

    void open() noexcept { m_open.store (true, std::memory_order_seq_cst); }

    bool isOpen() const noexcept { return m_open.load (std::memory_order_seq_cst); }

    /** Enters for the lifetime of the scope when the gate is open. */
    class Scope
    {
    public:
        explicit Scope (PeerAccessGate& gate) noexcept : m_gate (gate), m_entered (gate.enter()) {}
        ~Scope()
        {
            if (m_entered)
                m_gate.leave();
        }
        bool entered() const noexcept { return m_entered; }

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        PeerAccessGate& m_gate;
        bool m_entered;
    };

private:
    std::atomic<int> m_users{0};
    std::atomic<bool> m_open{true};
};
} // namespace wr
