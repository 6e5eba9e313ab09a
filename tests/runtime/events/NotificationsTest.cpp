/*
 * Checks a notification list and a broker that asks for a notification only after enough samples
 * have been counted. In the list tests, show and remove events go through a dispatcher to the
 * list, whose order and change calls are then read back. In the broker tests, chunks of 512
 * samples are fed in, and a responder on the dispatcher logs what the broker posts together with
 * the chunk number. The two halves share the action ids but never meet: the broker tests have no
 * list, and the list tests have no broker.
 */
#include "runtime/events/DelayedNotificationBroker.h"
#include "runtime/events/EventFactory.h"
#include "runtime/events/Notifications.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr
{
namespace
{
    template <int Id, int Priority> class TestNotification : public Notification
    {
    public:
        std::int32_t getId() const override { return Id; }
        juce::String getText() const override { return "notification " + juce::String (Id); }
        std::int32_t getPriority() const override { return Priority; }
        bool hasInfoDialog() const override { return false; }
        void showInfoDialog (ProductUiContext&) override {}
    };

    class CountingListener : public AbstractBroadcaster<NotificationsListener>::Listener
    {
    public:
        void notificationsChanged() override { ++calls; }
        int calls = 0;
    };

    class NotificationsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The priorities of the product's five notifications.
            list.addNotificationFactory<TestNotification<0, 2>> (0);
            list.addNotificationFactory<TestNotification<1, 1>> (1);
            list.addNotificationFactory<TestNotification<2, 0>> (2);
            list.addNotificationFactory<TestNotification<3, 3>> (3);
            list.addNotificationFactory<TestNotification<4, 0>> (4);
            list.addListener (&listener);
        }

        void show (int id) { dispatcher.deliver (IntEvent (showNotificationActionId, id)); }
        void remove (int id) { dispatcher.deliver (IntEvent (removeNotificationActionId, id)); }

        std::vector<int> ids() const
        {
            std::vector<int> result;
            for (auto* n : list.getNotifications())
                result.push_back (n->getId());
            return result;
        }

        EventDispatcher dispatcher;
        // Takes the dispatcher by constructor, so it is declared after it: members are made in
        // this order and destroyed in reverse.
        Notifications list{dispatcher};
        CountingListener listener;
    };
} // namespace

TEST_F (NotificationsTest, ListIsSortedByPriorityAndTheLastOneIsShown)
{
    show (3);
    show (0);
    // Lower priority values come first: id 0 has priority 2 and id 3 has 3, so 0 leads although it
    // was shown later.
    EXPECT_EQ (ids(), (std::vector<int>{0, 3}));
    remove (3);
    EXPECT_EQ (ids(), (std::vector<int>{0}));

    remove (0);
    show (2);
    show (4);
    EXPECT_EQ (ids(), (std::vector<int>{2, 4})); // equal priorities keep their order
    remove (4);
    EXPECT_EQ (ids(), (std::vector<int>{2}));
}

TEST_F (NotificationsTest, RepeatedShowKeepsOneEntryAndUnknownOrAbsentIdsTellNobody)
{
    show (1);
    show (1);
    EXPECT_EQ (ids(), (std::vector<int>{1}));
    // The second show adds no entry but still calls the listener, hence two calls.
    EXPECT_EQ (listener.calls, 2);

    remove (3); // not shown
    show (77);  // no factory
    remove (77);
    EXPECT_EQ (listener.calls, 2);
    EXPECT_EQ (ids(), (std::vector<int>{1}));
}

namespace
{
    /** A broker over an immediate factory whose deliveries are logged per chunk. */
    class BrokerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            factory = &queue.addFactory (std::make_unique<EventFactory> (dispatcher));
            factory->setEnabled (true);
            responder = EventResponder::callFunctionOn (
                dispatcher, {showNotificationActionId, removeNotificationActionId},
                [this] (const Event& e)
                {
                    EXPECT_EQ (e.getIntValue(), 1);
                    posts.push_back ({e.m_id, chunk});
                });
            DelayedNotificationBroker::Settings settings;
            settings.m_notificationId = 1;
            // 88200 samples, which is two seconds at 44100 Hz.
            settings.m_threshold = [] { return (std::int32_t) (2 * 44100.0); };
            settings.m_condition = [this] { return condition; };
            settings.m_counting = [this] { return playing; };
            settings.m_holdAfterTrigger = true;
            broker = std::make_unique<DelayedNotificationBroker> (*factory, settings);
        }

        void runChunks (int count)
        {
            for (int i = 0; i < count; ++i)
            {
                // Raised before process, so that a post made during the call is logged under this
                // chunk's number, counted from 1.
                ++chunk;
                broker->process (512);
            }
        }

        EventDispatcher dispatcher;
        ImmediateTaskQueue queue;
        // Refers to the object handed to queue and is not owned here. The broker is built on it,
        // so queue is declared first and outlives the broker.
        EventFactory* factory = nullptr;
        std::unique_ptr<EventResponder> responder;
        std::unique_ptr<DelayedNotificationBroker> broker;
        std::vector<std::pair<int, int>> posts;
        bool condition = true;
        bool playing = true;
        int chunk = 0;
    };
} // namespace

TEST_F (BrokerTest, ShowIsPostedInTheFirstChunkThatBeginsAboveTheThreshold)
{
    // 172 chunks make 88064 samples and 173 make 88576. Chunk 173 therefore still begins below
    // 88200, and chunk 174 is the first to begin above it.
    runChunks (173);
    EXPECT_TRUE (posts.empty());
    runChunks (1);
    ASSERT_EQ (posts.size(), 1u);
    EXPECT_EQ (posts[0], std::make_pair ((int)showNotificationActionId, 174));
    // The condition still holds, but a notification already shown is not posted again.
    runChunks (400);
    EXPECT_EQ (posts.size(), 1u);
}

TEST_F (BrokerTest, TriggerRemovesAndSilencesUntilTheConditionEnds)
{
    runChunks (200);
    broker->onTrigger();
    ASSERT_EQ (posts.size(), 2u);
    EXPECT_EQ (posts[1].first, (int)removeNotificationActionId);

    runChunks (400); // more than another two seconds: still silent
    EXPECT_EQ (posts.size(), 2u);

    // The condition ends: the first chunk lifts the hold, the next clears the flag left by the trigger
    // with one more (harmless) remove request.
    condition = false;
    runChunks (1);
    EXPECT_EQ (posts.size(), 2u);
    runChunks (1);
    ASSERT_EQ (posts.size(), 3u);
    EXPECT_EQ (posts[2].first, (int)removeNotificationActionId);
    condition = true;
    // A full count from zero: the time before the trigger earns no credit, and 174 chunks are just
    // enough for the new show.
    runChunks (174);
    ASSERT_EQ (posts.size(), 4u);
    EXPECT_EQ (posts[3].first, (int)showNotificationActionId);
}

TEST_F (BrokerTest, StoppedTransportRestartsTheCountWithoutRemoving)
{
    runChunks (200);
    ASSERT_EQ (posts.size(), 1u);
    playing = false;
    // Unlike a condition that ends, a stopped transport only zeroes the count; the notification
    // stays up and nothing is posted.
    runChunks (10);
    EXPECT_EQ (broker->getSampleCount(), 0);
    EXPECT_EQ (posts.size(), 1u);
    EXPECT_TRUE (broker->isShown());

    // The remove that stopping did not send comes from reset.
    broker->reset();
    ASSERT_EQ (posts.size(), 2u);
    EXPECT_EQ (posts[1].first, (int)removeNotificationActionId);
    playing = true;
    runChunks (173);
    EXPECT_EQ (posts.size(), 2u); // counting from zero again
    runChunks (1);
    EXPECT_EQ (posts.size(), 3u);
}
} // namespace wr
