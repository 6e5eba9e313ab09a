/*
 * Feeds TriggerNotifications chunks of 512 samples and reads back the requests it posts to show or
 * remove a notification. Events pass from the factory through the task queue to the dispatcher,
 * where a responder logs each as a pair. The tests switch the document's two trigger flags and the
 * transport between chunks and compare the log after each step. Most of them turn on the count of
 * played samples, two seconds being 96000 at 48 kHz.
 */
#include "plugin/processor/TriggerNotifications.h"

#include "dsp/core/AudioMath.h"
#include "plugin/framework/TriggerEvent.h"
#include "runtime/events/EventFactory.h"
#include "runtime/tasks/TaskQueue.h"
#include "state/document/PluginState.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    // The values a posted event carries to say which notification it concerns.
    constexpr int noAudioTriggers = 0, noMidiTriggers = 1;

    /** Both kinds of trigger awaited, the transport playing at 48 kHz, chunks of 512 samples; the posted
        requests are logged as (action, notification). */
    class TriggerNotificationsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The queue takes over the factory; the raw pointer kept here is valid as long as the
            // queue lives.
            factory = &queue.addFactory (std::make_unique<EventFactory> (dispatcher));
            factory->setEnabled (true);
            responder = EventResponder::callFunctionOn (
                dispatcher, {showNotificationActionId, removeNotificationActionId},
                [this] (const Event& e) {
                    posts.push_back ({e.m_id, e.getIntValue()});
                });
            math.setSampleRate (512, 48000.0);
            math.setPlaying (true);
            document.midiTriggeringActive.setValue (1, StateUpdateContext (0));
            document.audioTriggering.active.setValue (1, StateUpdateContext (0));
            notifications = std::make_unique<TriggerNotifications> (*factory, document, math);
        }

        void runChunks (int count) { runChunks (count, m_none); }
        // The same list goes to every chunk, so one event with a count of 400 arrives 400 times,
        // at the same place in each chunk.
        void runChunks (int count, const TriggerEventList& events)
        {
            for (int i = 0; i < count; ++i)
                notifications->process (events, 512);
        }

        // The time is in samples from the start of the chunk: 511 is the last inside a chunk of
        // 512, and 512 already lies beyond it.
        static TriggerEventList eventAt (int time, std::int32_t source,
                                         std::int32_t type = TriggerEvent::noteOn)
        {
            TriggerEventList events (1);
            TriggerEvent event;
            event.time = time;
            event.type = type;
            event.source = source;
            events.insertSorted (event);
            return events;
        }

        // Empties the log as it returns it, so each check sees only the posts since the one
        // before.
        std::vector<std::pair<int, int>> takePosts() { return std::exchange (posts, {}); }

        // Members are destroyed in reverse order: notifications goes before the math, document and
        // queue it was built on, and the dispatcher outlives them all.
        EventDispatcher dispatcher;
        ImmediateTaskQueue queue;
        EventFactory* factory = nullptr;
        std::unique_ptr<EventResponder> responder;
        std::vector<std::pair<int, int>> posts;
        PluginState document;
        AudioMath math;
        std::unique_ptr<TriggerNotifications> notifications;
        TriggerEventList m_none{1};
    };

    std::pair<int, int> show (int id)
    {
        return {showNotificationActionId, id};
    }
    std::pair<int, int> removal (int id)
    {
        return {removeNotificationActionId, id};
    }
} // namespace

TEST_F (TriggerNotificationsTest, EachShowsAfterTwoPlayedSecondsAndGoesWithItsOwnKindOfTrigger)
{
    // 188 chunks are 96256 samples: the 189th is the first to begin past two seconds.
    runChunks (188);
    EXPECT_TRUE (takePosts().empty());
    // The 188th chunk began at 187 * 512 = 95744, still short of 96000. Both counts pass the limit
    // in the same chunk, and the comparison also fixes the order, audio before MIDI.
    runChunks (1);
    EXPECT_EQ (takePosts(), (std::vector{show (noAudioTriggers), show (noMidiTriggers)}));

    struct Case
    {
        const char* what;
        TriggerEventList events;
        std::vector<std::pair<int, int>> posts;
    };
    // The cases share one state and depend on their order: both notifications are showing when the
    // first case runs, and the two that must change nothing come before the two that each take one
    // away.
    const Case cases[] = {
        {"a note off is no trigger", eventAt (3, TriggerEvent::midi, TriggerEvent::noteOff), {}},
        {"a later chunk's event", eventAt (512, TriggerEvent::audio), {}},
        {"a note", eventAt (100, TriggerEvent::midi), {removal (noMidiTriggers)}},
        {"an onset", eventAt (511, TriggerEvent::audio), {removal (noAudioTriggers)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        runChunks (1, c.events);
        EXPECT_EQ (takePosts(), c.posts);
    }
    // Silenced until what they wait for ends.
    runChunks (400);
    // 400 chunks are 204800 samples, over four seconds, yet nothing is shown again although both
    // flags are still on.
    EXPECT_TRUE (takePosts().empty());
}

TEST_F (TriggerNotificationsTest, OnlyWhatIsAwaitedWhilePlayingCountsAndAResetStartsAgain)
{
    document.midiTriggeringActive.setValue (0, StateUpdateContext (0));
    math.setPlaying (false);
    // More than four seconds' worth of chunks: if a stopped transport counted, the audio
    // notification would be posted here.
    runChunks (400);
    EXPECT_TRUE (takePosts().empty());
    math.setPlaying (true);
    runChunks (189);
    EXPECT_EQ (takePosts(), (std::vector{show (noAudioTriggers)}));

    notifications->reset();
    EXPECT_EQ (takePosts(), (std::vector{removal (noAudioTriggers)}));
    // The reset also dropped the count, so the full 189 chunks are needed once more.
    runChunks (188);
    EXPECT_TRUE (takePosts().empty());
    runChunks (1);
    EXPECT_EQ (takePosts(), (std::vector{show (noAudioTriggers)}));
    notifications->resetAudio();
    EXPECT_EQ (takePosts(), (std::vector{removal (noAudioTriggers)}));
}
// Nothing awaited for a long stretch leaves nothing behind: the first kind switched on counts from zero.
TEST_F (TriggerNotificationsTest, AKindSwitchedOnAfterNothingWasAwaitedCountsFromZero)
{
    document.midiTriggeringActive.setValue (0, StateUpdateContext (0));
    document.audioTriggering.active.setValue (0, StateUpdateContext (0));
    runChunks (400, eventAt (3, TriggerEvent::midi));
    EXPECT_TRUE (takePosts().empty());
    document.midiTriggeringActive.setValue (1, StateUpdateContext (0));
    // Had the 400 idle chunks been counted, the notification would come with the first of these.
    runChunks (188);
    EXPECT_TRUE (takePosts().empty());
    runChunks (1);
    EXPECT_EQ (takePosts(), (std::vector{show (noMidiTriggers)}));
}
// A broker with something counted or shown goes on being processed while nothing else would move it: a
// stopped transport still forgets a count, and a shown notification whose wait ends is removed though the
// transport stands and no event comes.
TEST_F (TriggerNotificationsTest, ACountOrANotificationIsUndoneWhileTheTransportStands)
{
    // If these 100 chunks survived the stop, the notifications would come 89 chunks after the
    // restart, inside the 188 that must stay quiet.
    runChunks (100);
    math.setPlaying (false);
    runChunks (1);
    math.setPlaying (true);
    runChunks (188);
    EXPECT_TRUE (takePosts().empty());
    runChunks (1);
    EXPECT_EQ (takePosts(), (std::vector{show (noAudioTriggers), show (noMidiTriggers)}));

    // The flags go off one at a time, so each removal can be tied to its own kind; the ten chunks
    // at the end show that a removal is not repeated.
    math.setPlaying (false);
    document.midiTriggeringActive.setValue (0, StateUpdateContext (0));
    runChunks (1);
    EXPECT_EQ (takePosts(), (std::vector{removal (noMidiTriggers)}));
    document.audioTriggering.active.setValue (0, StateUpdateContext (0));
    runChunks (1);
    EXPECT_EQ (takePosts(), (std::vector{removal (noAudioTriggers)}));
    runChunks (10);
    EXPECT_TRUE (takePosts().empty());
}
} // namespace wr
