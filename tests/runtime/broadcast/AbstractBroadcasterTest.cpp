/*
 * Exercises a listener list that is edited, nested, interrupted or destroyed while a broadcast
 * walks through it. Hub exposes the broadcaster under test, and the probes write their names into
 * a shared log, so the expected call order can be compared as a list of strings. A probe's
 * optional action runs inside its callback, and that is how edits, nested broadcasts, exceptions
 * and deletion are brought into a running loop. Further tests cover the bookkeeping on both sides:
 * which broadcasters a listener remembers, and what happens when either side goes first.
 */
#include "runtime/broadcast/AbstractBroadcaster.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    class PingListener
    {
    public:
        virtual void ping() = 0;
        virtual ~PingListener() = default;
    };

    class Hub : public AbstractBroadcaster<PingListener>
    {
    public:
        /** Returns false when the hub died during the broadcast. */
        bool broadcast()
        {
            // The result is passed straight on and no member is used after the call, since a
            // callback may have deleted this object by then.
            return callListeners ([] (PingListener& l) { l.ping(); });
        }

        int count() const { return getNumListeners(); }
    };

    using Log = std::vector<std::string>;

    class Probe : public AbstractBroadcaster<PingListener>::Listener
    {
    public:
        Probe (std::string name, Log& log) : m_probeName (std::move (name)), m_log (&log) {}

        void ping() override
        {
            // The name is logged before the action runs, so the call stays visible even when the
            // action throws or deletes the hub.
            m_log->push_back (m_probeName);
            if (m_action)
                m_action();
        }

        std::string m_probeName;
        Log* m_log;
        std::function<void()> m_action;
    };

    class SingleProbe : public AbstractBroadcaster<PingListener>::SingleListener
    {
    public:
        void ping() override { ++m_calls; }
        int m_calls = 0;
    };

    class DeletionCounter : public AbstractBroadcaster<PingListener>::Listener
    {
    public:
        explicit DeletionCounter (int& deleted) : m_deleted (&deleted) {}
        // Counts in a variable owned by the test, so a deletion can be seen without touching the
        // deleted listener.
        ~DeletionCounter() override { ++*m_deleted; }
        void ping() override {}
        int* m_deleted;
    };
} // namespace

// Edits of the list made by a listener during a broadcast: nothing skipped, nothing repeated.
TEST (AbstractBroadcaster, ListEditsDuringBroadcastKeepTheOrderGuarantees)
{
    struct Case
    {
        const char* name;
        // Action run by listener "b" (index 1 of a, b, c, d) in the first broadcast.
        std::function<void (Hub&, std::vector<std::unique_ptr<Probe>>&)> action;
        // The first log belongs to the broadcast in which the edit happens, the second to a later
        // broadcast over the edited list.
        Log expectedFirst;
        Log expectedSecond;
    };

    const std::vector<Case> cases{
        {"removes itself",
         [] (Hub& h, auto& p) { h.removeListener (p[1].get()); },
         {"a", "b", "c", "d"},
         {"a", "c", "d"}},
        {"removes one already called",
         [] (Hub& h, auto& p) { h.removeListener (p[0].get()); },
         {"a", "b", "c", "d"},
         {"b", "c", "d"}},
        {"removes one not yet called",
         [] (Hub& h, auto& p) { h.removeListener (p[2].get()); },
         {"a", "b", "d"},
         {"a", "b", "d"}},
        {"removes several",
         [] (Hub& h, auto& p)
         {
             // With "b" running, "a" and "b" have had their call and "d" has not. "c" moves from
             // third place to first and must still be called, while "d" must not, so the logs are
             // a, b, c and then just c.
             h.removeListener (p[0].get());
             h.removeListener (p[1].get());
             h.removeListener (p[3].get());
         },
         {"a", "b", "c"},
         {"c"}},
        {"adds a new one",
         [] (Hub& h, auto& p) { h.addListener (p[4].get()); },
         {"a", "b", "c", "d", "e"},
         {"a", "b", "c", "d", "e"}},
        {"re-adds a registered one",
         [] (Hub& h, auto& p) { h.addListener (p[0].get()); },
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"removes itself and adds it again",
         [] (Hub& h, auto& p)
         {
             // Adding "b" again puts it at the end, where the running broadcast still reaches it,
             // so it is called twice in the first round. The second round shows its new place
             // after "d".
             h.removeListener (p[1].get());
             h.addListener (p[1].get());
         },
         {"a", "b", "c", "d", "b"},
         {"a", "c", "d", "b"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The probes keep a pointer to the log, so the log is declared first and is destroyed
        // last.
        Log log;
        Hub hub;
        std::vector<std::unique_ptr<Probe>> probes;
        for (const char* n : {"a", "b", "c", "d", "e"})
            probes.push_back (std::make_unique<Probe> (n, log));
        // Only "a" to "d" are registered; "e" is kept back for the case that adds a new listener.
        for (int i = 0; i < 4; ++i)
            hub.addListener (probes[static_cast<size_t> (i)].get());

        bool once = true;
        probes[1]->m_action = [&]
        {
            // Limits the edit to the first call of "b". In the case that removes and adds "b"
            // again, every further call would otherwise append it once more and the broadcast
            // would not end.
            if (once)
            {
                once = false;
                c.action (hub, probes);
            }
        };

        EXPECT_TRUE (hub.broadcast());
        EXPECT_EQ (log, c.expectedFirst);
        log.clear();
        hub.broadcast();
        EXPECT_EQ (log, c.expectedSecond);
    }
}

TEST (AbstractBroadcaster, DestroyedInsideCallbackStopsEveryRunningBroadcast)
{
    Log log;
    // A plain pointer, because the callback of "b" deletes the hub and nothing else may delete it
    // again.
    auto* hub = new Hub();
    Probe a ("a", log), b ("b", log), c ("c", log);
    hub->addListener (&a);
    hub->addListener (&b);
    hub->addListener (&c);

    bool outerAlive = true;
    bool innerAlive = true;
    // "a" starts a nested broadcast; in the nested one "b" deletes the hub.
    bool nested = false;
    a.m_action = [&]
    {
        // "a" is called by both broadcasts; without the flag each call would start another one.
        if (!nested)
        {
            nested = true;
            // The result is stored after the hub has been deleted. That works because the action
            // and the variables it refers to belong to the test, not to the hub.
            innerAlive = hub->broadcast();
        }
    };
    b.m_action = [&] { delete hub; };

    outerAlive = hub->broadcast();

    EXPECT_FALSE (innerAlive);
    EXPECT_FALSE (outerAlive);
    // The outer loop calls "a", the nested loop calls "a" and then "b", which deletes the hub. "c"
    // is reached by neither loop, and the outer loop does not go on to "b".
    EXPECT_EQ (log, (Log{"a", "a", "b"}));
    // Every listener was detached by the destruction, so none keeps a dangling broadcaster.
    EXPECT_TRUE (a.getBroadcasters().empty());
    EXPECT_TRUE (b.getBroadcasters().empty());
    EXPECT_TRUE (c.getBroadcasters().empty());
}

// The audio side broadcasts: the first broadcast of a new broadcaster, nested broadcasts and edits of the
// list inside one touch the heap no more than the edits themselves do.
TEST (AbstractBroadcaster, BroadcastingNeverAllocates)
{
    class CountingListener : public AbstractBroadcaster<PingListener>::Listener
    {
    public:
        void ping() override
        {
            ++m_calls;
            // Only the first call nests, so the depth stops at two.
            if (m_nest != nullptr && m_calls == 1)
                m_nest->broadcast();
        }
        Hub* m_nest = nullptr;
        int m_calls = 0;
    };

    Hub hub;
    CountingListener outer, inner;
    hub.addListener (&outer);
    hub.addListener (&inner);
    outer.m_nest = &hub;

    // Created after the listeners are registered, so that only the broadcasts are measured and not
    // the growth of the list.
    wr::test::AllocationCounter counter;
    EXPECT_TRUE (hub.broadcast());
    EXPECT_TRUE (hub.broadcast());
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (counter.releases(), 0);
    // In the first broadcast outer's call 1 nests, which gives outer call 2 and inner call 1, and
    // then the outer loop makes inner call 2. The second broadcast adds one call to each, so both
    // end at 3.
    EXPECT_EQ (outer.m_calls, 3);
    EXPECT_EQ (inner.m_calls, 3);
}

// A callback that throws leaves no running loop behind: later edits and broadcasts see the plain list.
TEST (AbstractBroadcaster, ThrowingCallbackLeavesTheListUsable)
{
    Log log;
    Hub hub;
    Probe a ("a", log), b ("b", log);
    hub.addListener (&a);
    hub.addListener (&b);
    a.m_action = [] { throw std::runtime_error ("callback failed"); };
    EXPECT_THROW (hub.broadcast(), std::runtime_error);

    a.m_action = nullptr;
    hub.removeListener (&a);
    log.clear();
    EXPECT_TRUE (hub.broadcast());
    EXPECT_EQ (log, (Log{"b"}));
}

TEST (AbstractBroadcaster, BothSidesForgetEachOther)
{
    Log log;
    Hub h1, h2, h3;
    {
        Probe p ("p", log);
        h1.addListener (&p);
        h2.addListener (&p);
        h3.addListener (&p);
        // Adding the same listener to the same hub again changes nothing: the hub still counts one
        // and the probe still lists three broadcasters.
        h1.addListener (&p);
        EXPECT_EQ (h1.count(), 1);
        EXPECT_EQ (p.getBroadcasters().size(), 3u);
    }
    // The probe's destruction at the closing brace must have removed it from all three hubs.
    EXPECT_EQ (h1.count(), 0);
    EXPECT_EQ (h2.count(), 0);
    EXPECT_EQ (h3.count(), 0);

    Probe q ("q", log);
    {
        // Here the broadcaster goes first, and the probe must drop that entry while keeping the
        // one for h1.
        Hub temporary;
        temporary.addListener (&q);
        h1.addListener (&q);
    }
    ASSERT_EQ (q.getBroadcasters().size(), 1u);
    EXPECT_EQ (q.getBroadcasters()[0], &h1);
}

TEST (AbstractBroadcaster, DeleteWhenDetachedListenerDiesWithItsLastBroadcaster)
{
    int deleted = 0;
    auto* listener = new DeletionCounter (deleted);
    // With this flag the listener is deleted by its last detachment, so the test neither deletes
    // it nor uses it afterwards.
    listener->m_deleteWhenDetached = true;

    Hub h1;
    {
        Hub h2;
        h1.addListener (listener);
        h2.addListener (listener);
    }
    // The end of h2 left the listener attached to h1, so it must still be alive. Removing it from
    // h1 takes the count of broadcasters from one to zero and deletes it.
    EXPECT_EQ (deleted, 0);
    h1.removeListener (listener);
    EXPECT_EQ (deleted, 1);
}

TEST (AbstractBroadcaster, SingleListenerRemembersOnlyTheLastBroadcaster)
{
    Hub h1, h2;
    SingleProbe s;
    h1.addListener (&s);
    h2.addListener (&s);
    // Registering with h2 replaced h1 in the listener's memory instead of adding a second entry.
    ASSERT_EQ (s.getBroadcasters().size(), 1u);
    EXPECT_EQ (s.getBroadcasters()[0], &h2);

    // Removal by a broadcaster it no longer remembers leaves it attached to the other.
    h1.removeListener (&s);
    EXPECT_EQ (s.getBroadcasters().size(), 1u);
    h2.broadcast();
    EXPECT_EQ (s.m_calls, 1);
}
} // namespace wr
