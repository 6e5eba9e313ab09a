/*
 * Tests how event factories post through queues to the dispatcher of their own side and on to the
 * linked factory of the other side. The fixture wires a queued and an immediate factory for each
 * side, and logs every delivery as one number per event. An event moves only when its queue is
 * drained, so the tests alternate drains and often add an extra one to catch an event that returns
 * to its origin. Other tests cover reports held back until an editor is ready, and check that
 * pooled events go back to their pools whichever way they end.
 */
#include "runtime/events/CollectingEventFactory.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    /** The two sides as the contexts wire them: a queued and an immediate factory on each, linked between
        the audio side's main factory and the base context's collecting factory. */
    class TwoSides : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Room is made in advance so that logging a delivery does not allocate, which the
            // allocation test below would otherwise count.
            audioSeen.reserve (4096);
            userSeen.reserve (4096);
            audioQueue.setName ("audio");
            uiQueue.setName ("ui");
            // The queue takes ownership of the factory; the pointer kept here is valid for as long
            // as the queue lives.
            audioMain = &audioQueue.addFactory (std::make_unique<EventFactory> (audioDispatcher));
            audioTwin = &immediateAudio.addFactory (std::make_unique<EventFactory> (audioDispatcher));
            // The twin posts on an immediate queue but has the queued factory as its main one, and
            // only the main factories are linked across the sides.
            audioTwin->setMainFactory (audioMain);

            baseFactory = std::make_unique<CollectingEventFactory> (userDispatcher);
            // The fixture keeps ownership of this factory, unlike the others, and so has to take
            // it out of the queue itself in TearDown.
            uiQueue.addSharedFactory (*baseFactory);
            userTwin = &immediateUser.addFactory (std::make_unique<CollectingEventFactory> (userDispatcher));
            userTwin->setMainFactory (baseFactory.get());

            // A link works in one direction, so two are needed for events to cross both ways.
            LinkableTaskFactory::link (audioMain, baseFactory.get());
            LinkableTaskFactory::link (baseFactory.get(), audioMain);

            audioLog = EventResponder::callFunctionOn (
                audioDispatcher,
                {preparedActionId, transportStartedActionId, reportActionId, showNotificationActionId},
                [this] (const Event& e) { audioSeen.push_back (e.getIntValue() * 100 + e.m_id); });
            userLog = EventResponder::callFunctionOn (
                userDispatcher,
                {preparedActionId, transportStartedActionId, reportActionId, showNotificationActionId},
                [this] (const Event& e)
                {
                    userSeen.push_back (e.getIntValue() * 100 + e.m_id);
                    if (e.m_id == reportActionId)
                        reports.add (e.getStringValue());
                });
        }

        void TearDown() override
        {
            // All factories are switched off first, so that nothing new is posted while the user
            // queue is drained. The links and the queue's reference go after that, before the base
            // factory is destroyed.
            for (EventFactory* f :
                 {audioMain, audioTwin, (EventFactory*)baseFactory.get(), (EventFactory*)userTwin})
                f->setEnabled (false);
            uiQueue.executeAll();
            baseFactory->unlinkAll();
            uiQueue.removeFactory (*baseFactory);
        }

        // The factories start disabled, so a test that expects deliveries has to call this first.
        void enableAll()
        {
            for (EventFactory* f :
                 {audioMain, audioTwin, (EventFactory*)baseFactory.get(), (EventFactory*)userTwin})
                f->setEnabled (true);
        }

        // The dispatchers are declared first and so destroyed last, after the queues, factories
        // and responders that refer to them.
        EventDispatcher audioDispatcher;
        EventDispatcher userDispatcher;
        TaskQueue audioQueue{4096};
        ImmediateTaskQueue immediateAudio;
        ImmediateTaskQueue immediateUser;
        EventFactory* audioMain = nullptr;
        EventFactory* audioTwin = nullptr;
        CollectingEventFactory* userTwin = nullptr;
        TaskQueue uiQueue{4096};
        std::unique_ptr<CollectingEventFactory> baseFactory;
        std::vector<int> audioSeen, userSeen;
        juce::StringArray reports;
        std::unique_ptr<EventResponder> audioLog, userLog;
    };
} // namespace

TEST_F (TwoSides, EventIsDeliveredOnceOnEachSideOnlyAfterEnabling)
{
    // An event posted while the factory is disabled is lost, not delayed: after enabling, only the
    // second post shows up in the log.
    audioMain->postEvent (ActionEvent (preparedActionId));
    audioQueue.executeAll();
    EXPECT_TRUE (audioSeen.empty());

    enableAll();
    audioMain->postEvent (ActionEvent (preparedActionId));
    audioQueue.executeAll();
    EXPECT_EQ (audioSeen, (std::vector<int>{4}));
    EXPECT_TRUE (userSeen.empty());
    uiQueue.executeAll();
    EXPECT_EQ (userSeen, (std::vector<int>{4}));
    EXPECT_EQ (audioQueue.getPendingTasks(), 0); // never returns to its origin
    audioQueue.executeAll();
    EXPECT_EQ (audioSeen.size(), 1u);

    // From the user side: delivered there first, then once on the audio side.
    baseFactory->postEvent (IntEvent (showNotificationActionId, 3));
    // The first drain delivers on the user side and forwards the event, the next delivers it on
    // the audio side, and the third would show it coming back as a second 309.
    uiQueue.executeAll();
    audioQueue.executeAll();
    uiQueue.executeAll();
    EXPECT_EQ (userSeen, (std::vector<int>{4, 309}));
    EXPECT_EQ (audioSeen, (std::vector<int>{4, 309}));
}

TEST_F (TwoSides, ImmediateTwinDeliversOnThePostingThreadThenOnTheOtherSide)
{
    enableAll();
    audioTwin->postEvent (ActionEvent (transportStartedActionId));
    // No queue has been drained yet, so the twin must have delivered within postEvent itself.
    EXPECT_EQ (audioSeen, (std::vector<int>{5}));
    uiQueue.executeAll();
    EXPECT_EQ (userSeen, (std::vector<int>{5}));
    audioQueue.executeAll();
    EXPECT_EQ (audioSeen.size(), 1u);
}

TEST_F (TwoSides, ResponderPostingThroughTheSameImmediateFactoryDoesNotDeadlock)
{
    enableAll();
    int nested = 0;
    auto poster =
        EventResponder::callFunctionOn (audioDispatcher, {preparedActionId},
                                        [&] (const Event&)
                                        {
                                            if (nested++ == 0)
                                                audioTwin->postEvent (ActionEvent (transportStartedActionId));
                                        });
    auto done =
        std::async (std::launch::async, [&] { audioTwin->postEvent (ActionEvent (preparedActionId)); });
    ASSERT_EQ (done.wait_for (std::chrono::milliseconds (wr::test::waitLimitMilliseconds)),
               std::future_status::ready);
    // The fixture's log responder was registered before the poster, so it records 4 first. The
    // poster then posts the transport event from inside that delivery, which adds 5.
    EXPECT_EQ (audioSeen, (std::vector<int>{4, 5}));
}

TEST_F (TwoSides, CollectingFactoryKeepsFirstHundredReportsAndCountsTheRest)
{
    enableAll();
    // A report posted through the twin is collected by its main factory, so it takes the first of
    // the hundred places there and the twin's own collection stays empty.
    userTwin->postEvent (StringEvent (reportActionId, "via twin"));
    for (int i = 0; i < 150; ++i)
        baseFactory->postEvent (StringEvent (reportActionId, "report " + juce::String (i)));
    EXPECT_EQ (userTwin->getNumCollected(), 0);
    EXPECT_EQ (baseFactory->getNumCollected(), 100);
    // One report through the twin and 150 directly make 151. The first 100 are kept, which are the
    // twin's and numbers 0 to 98, and the other 51 are only counted.
    EXPECT_EQ (baseFactory->getNumDroppedReports(), 51);

    uiQueue.executeAll();
    EXPECT_TRUE (reports.isEmpty()); // held back until the editor is ready

    // Releasing only posts the reports to the user queue; they reach the responders with the next
    // drain.
    baseFactory->releaseCollected();
    uiQueue.executeAll();
    ASSERT_EQ (reports.size(), 100);
    EXPECT_EQ (reports[0], "via twin");
    EXPECT_EQ (reports[1], "report 0");
    EXPECT_EQ (reports[99], "report 98");

    // After release, reports flow like other events.
    baseFactory->postEvent (StringEvent (reportActionId, "later"));
    uiQueue.executeAll();
    EXPECT_EQ (reports[100], "later");
}

TEST_F (TwoSides, ReleaseOnDisabledFactoryPostsNothingAndKeepsCollection)
{
    baseFactory->postEvent (StringEvent (reportActionId, "early")); // disabled: collected anyway
    baseFactory->releaseCollected();
    uiQueue.executeAll();
    EXPECT_TRUE (reports.isEmpty());
    // The report must survive the failed release, so that a release after enabling could still
    // show it.
    EXPECT_EQ (baseFactory->getNumCollected(), 1);
}

TEST_F (TwoSides, AudioSidePostingAndDeliveryAllocateNothing)
{
    enableAll();
    {
        // Each round delivers 80 events on the audio side, 240 in all, which fits the space
        // reserved for the log. The events forwarded to the user queue stay there, because only
        // the audio side is measured.
        wr::test::AllocationCounter counter;
        for (int round = 0; round < 3; ++round)
        {
            for (int i = 0; i < 40; ++i)
            {
                audioMain->postEvent (IntEvent (showNotificationActionId, i % 5));
                audioTwin->postEvent (ActionEvent (transportStartedActionId));
            }
            audioQueue.executeAll();
        }
        EXPECT_EQ (counter.count(), 0);
    }
}

TEST_F (TwoSides, EventsFromManyThreadsAreDeliveredExactlyOnce)
{
    enableAll();
    constexpr int threads = 3;
    constexpr int perThread = 400;
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back (
            [&, t]
            {
                for (int i = 0; i < perThread; ++i)
                    baseFactory->postEvent (IntEvent (showNotificationActionId, t * perThread + i));
            });
    std::thread audio (
        [&]
        {
            for (int i = 0; i < 200; ++i)
            {
                audioTwin->postEvent (IntEvent (showNotificationActionId, 100000 + i));
                // Only this thread drains the audio queue while the posters run, and nobody drains
                // the user queue until all threads have been joined. Each plain vector is
                // therefore written by one thread at a time, and the user queue has to hold all
                // 1400 events, which its 4096 places allow.
                audioQueue.executeAll();
            }
        });
    for (auto& p : posters)
        p.join();
    audio.join();
    // The first round moves the posted events to the user side and then to the audio side; the
    // later rounds would expose any that came back.
    for (int i = 0; i < 3; ++i)
    {
        uiQueue.executeAll();
        audioQueue.executeAll();
    }

    std::sort (userSeen.begin(), userSeen.end());
    EXPECT_EQ (std::adjacent_find (userSeen.begin(), userSeen.end()), userSeen.end());
    // Three threads with 400 events each and 200 from the audio thread make 1400, and both sides
    // must see every one of them.
    EXPECT_EQ (userSeen.size(), (size_t)(threads * perThread + 200));
    EXPECT_EQ (audioSeen.size(), (size_t)(threads * perThread + 200));
}

namespace
{
    template <typename T, typename = void> struct CanDelete : std::false_type
    {
    };
    // Chosen when the expression "delete pointer to T" compiles, as its type is then void and
    // matches the default argument. A deleted or inaccessible destructor makes the substitution
    // fail, which leaves the false version above.
    template <typename T> struct CanDelete<T, decltype (delete std::declval<T*>())> : std::true_type
    {
    };
} // namespace

// What the pools hand out is given back, never deleted: not as an element, not as an event task.
static_assert (!CanDelete<EventFactory::Pool<StringEvent>::RecyclableElement>::value, "element");
static_assert (!CanDelete<EventDispatch<StringEvent>>::value, "event task");
static_assert (!CanDelete<EventDispatchBase>::value, "what the collecting factory holds");

TEST (EventFactory, WithoutAQueueEveryEventGoesBackToItsPool)
{
    EventDispatcher dispatcher;
    EventFactory factory (dispatcher);
    factory.setEnabled (true);
    // The counter is shared by all pools in the program, so the test compares it with its value
    // before the loop.
    const auto ranDry = recyclerRanDry().load();
    // Posts 100 more events than the pool has in reserve. If events that find no queue were not
    // given back, the pool would run dry before the loop ends and the counter would rise.
    for (int i = 0; i < EventFactory::poolReserve + 100; ++i)
        factory.postEvent (IntEvent (showNotificationActionId, i));
    EXPECT_EQ (recyclerRanDry().load() - ranDry, 0);
}

TEST_F (TwoSides, AFactoryTakenFromItsQueuePostsNoMoreIntoIt)
{
    enableAll();
    // Without the release the reports would be collected, and the loop would not test posting
    // without a queue.
    baseFactory->releaseCollected();
    uiQueue.removeFactory (*baseFactory);
    // Posting depends on this pointer being cleared. TearDown removes the same factory once more,
    // so a second removal has to be accepted as well.
    EXPECT_EQ (baseFactory->m_queue, nullptr);
    const auto ranDry = recyclerRanDry().load();
    for (int i = 0; i < EventFactory::poolReserve + 100; ++i)
        baseFactory->postEvent (StringEvent (reportActionId, "gone"));
    EXPECT_EQ (uiQueue.getPendingTasks(), 0);
    EXPECT_EQ (recyclerRanDry().load() - ranDry, 0);
    uiQueue.executeAll();
    EXPECT_TRUE (reports.isEmpty());
}

// Reports past the first 64 come from the deep part of the string pool, which is built in place inside one
// block: what the collection still holds when the factory goes must go back to its pool, never be freed.
TEST (CollectingEventFactory, ReportsCollectedWithoutAnEditorGoBackToTheirPoolWhenTheFactoryGoes)
{
    EventDispatcher dispatcher;
    juce::StringArray seen;
    auto log = EventResponder::callFunctionOn (dispatcher, {reportActionId},
                                               [&] (const Event& e) { seen.add (e.getStringValue()); });
    const auto destroyedWithOut = recyclerDestroyedWithElementsOut().load();
    {
        CollectingEventFactory factory (dispatcher);
        factory.setEnabled (true);
        // The last 6 of the 70 reports come from the deep part of the pool, and all 70 are still
        // held when the factory's scope ends.
        for (int i = 0; i < 70; ++i)
            factory.postEvent (StringEvent (reportActionId, "report " + juce::String (i)));
        EXPECT_TRUE (factory.isCollecting());
        EXPECT_EQ (factory.getNumCollected(), 70);
    }
    EXPECT_TRUE (seen.isEmpty());
    // Compared with the value read before the factory existed, since other pools share this
    // counter.
    EXPECT_EQ (recyclerDestroyedWithElementsOut().load() - destroyedWithOut, 0)
        << "every collected report is back in its pool before the pool goes";
}

TEST_F (TwoSides, ReportsCollectedAgainAfterTheEditorWentGoBackToTheirPool)
{
    enableAll();
    baseFactory->releaseCollected(); // the editor shows the reports
    // A burst reaches the deep part of the pool; the reports one at a time then bring its first deep element
    // to the head of the pool's free list.
    for (int i = 0; i < 70; ++i)
        baseFactory->postEvent (StringEvent (reportActionId, "burst " + juce::String (i)));
    // Delivery returns the whole burst to the pool before the single reports start.
    uiQueue.executeAll();
    for (int i = 0; i < 64; ++i)
    {
        baseFactory->postEvent (StringEvent (reportActionId, "single " + juce::String (i)));
        uiQueue.executeAll();
    }
    // The burst of 70 and the 64 single reports have all been shown, so nothing is held back at
    // this point.
    ASSERT_EQ (reports.size(), 134);

    baseFactory->resumeCollecting(); // the editor has gone
    baseFactory->postEvent (StringEvent (reportActionId, "kept"));
    EXPECT_EQ (baseFactory->getNumCollected(), 1);
    uiQueue.executeAll();
    // The count stays at 134 although the queue was drained, because the new report went into the
    // collection and not into the queue.
    EXPECT_EQ (reports.size(), 134);
    // The fixture's tear-down destroys the factory with the report it holds.
}
} // namespace wr
