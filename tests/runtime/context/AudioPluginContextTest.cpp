/*
 * Builds a complete plug-in context with its audio-side and user-side documents, and checks that
 * changes, loads and events cross between them through the two task queues. Most tests drain both
 * queues by hand on one thread, so the order of the drain calls decides what has crossed at each
 * check. One test drains the audio queue on a second thread, to see on which thread replaced
 * objects are destroyed. Instance holds the contexts, and its audio and user accessors give the
 * two copies of the document.
 */
#include "fixtures/SyncTestDocumentType.h"

#include "runtime/context/AudioPluginContext.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/EventFactory.h"
#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "state/sync/AudioModificationDispatcher.h"
#include "state/sync/StateModelTreeTargetProvider.h"
#include "state/sync/StateModelUpdateFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace synctest;

namespace
{
/** A plug-in instance's contexts, built as the processor builds them. */
struct Instance
{
    Instance()
    {
        // The base context has to exist first, because the plug-in's data is built with a pointer
        // to it.
        auto* data = new BaseContextData();
        base = std::make_unique<BaseContext> (data);
        plugin = std::make_unique<AudioPluginContext> (
            new AudioPluginContextData (base.get(), DocumentType::get()));
    }

    ~Instance()
    {
        // The plug-in context goes before the base context it was built on.
        plugin.reset();
        base.reset();
    }

    Document& audio() const { return documentOf (plugin->m_document); }
    // Goes through the user side, so it may be called only until deleteUserSide has run.
    Document& user() const { return documentOf (plugin->getUserSide()->m_document.get()); }

    std::unique_ptr<BaseContext> base;
    std::unique_ptr<AudioPluginContext> plugin;
};

template <class T> void edit (SimpleStateModel<T>& node, T value)
{
    // The value is set through the node's modifier rather than written to the node, because it is
    // the modifier that carries the change to the other side.
    node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
}
} // namespace

TEST (AudioPluginContext, QueueCapacitiesFollowTheNodeCount)
{
    struct Case
    {
        int nodes, audio, ui;
    };
    // The user-side capacities equal twice the node count plus 1000: 16 gives 1032, 1500 gives
    // 4000 and 4000 gives 9000. On the audio side 4000 nodes give the same 9000, but the two
    // smaller counts, which would come to 1032 and 4000, are both raised to 6912.
    for (auto c : {Case{1500, 6912, 4000}, Case{4000, 9000, 9000}, Case{16, 6912, 1032}})
    {
        EXPECT_EQ (AudioPluginContextData::audioQueueCapacity (c.nodes), c.audio) << c.nodes;
        EXPECT_EQ (AudioPluginContext::userQueueCapacity (c.nodes), c.ui) << c.nodes;
    }
}

TEST (AudioPluginContext, AfterConstructionBothCopiesAreEqualBoundAndLinked)
{
    Instance instance;
    auto* user = instance.plugin->getUserSide();
    ASSERT_NE (user, nullptr);

    EXPECT_EQ (instance.plugin->m_queue->getName(), "audio");
    EXPECT_EQ (user->m_queue->getName(), "ui");
    EXPECT_EQ (user->m_queue->getPendingTasks(), 0);
    EXPECT_EQ (instance.audio().m_gain.m_defaultKind, 2);
    EXPECT_EQ (instance.user().m_gain.m_defaultKind, 3);
    EXPECT_EQ (instance.plugin->m_targetProvider->getNumNodes(), 20);
    EXPECT_EQ (user->m_updateContext->m_revision, instance.plugin->m_data->m_updateContext->m_revision);
    // The disposer is enabled only on the audio side, and only while a user side exists; once that
    // is deleted, the check further down expects it to be off.
    EXPECT_TRUE (instance.audio().m_metaData.m_disposer.isEnabled());
    EXPECT_FALSE (instance.user().m_metaData.m_disposer.isEnabled());
    EXPECT_EQ (instance.plugin->m_updateFactory->getNumOutgoingLinks(), 1);
    EXPECT_EQ (user->m_updateFactory->getNumOutgoingLinks(), 1);

    // Loads go to the user side while there is one, to the audio side afterwards.
    EXPECT_EQ (instance.base->getLoadHandles().m_document, user->m_document.get());
    instance.plugin->deleteUserSide();
    EXPECT_EQ (instance.base->getLoadHandles().m_document, instance.plugin->m_document);
    EXPECT_FALSE (instance.audio().m_metaData.m_disposer.isEnabled());
    EXPECT_EQ (instance.plugin->m_updateFactory->getNumOutgoingLinks(), 0);
}

TEST (AudioPluginContext, EditsAndHostAutomationCrossBetweenTheSides)
{
    Instance instance;

    edit (instance.user().m_gain, 0.5f);
    // The edit only waits in the audio queue at this point; the audio copy keeps its old value
    // until that queue is drained.
    EXPECT_EQ (instance.audio().m_gain.m_value, 0.0f);
    EXPECT_TRUE (instance.plugin->executeAudioQueue());
    EXPECT_EQ (instance.audio().m_gain.m_value, 0.5f);

    // Host automation of a counted node: delivered on the audio side after the drain, counted, posted back.
    DawParameterBase parameter;
    parameter.m_index = 7;
    parameter.m_connected = true;
    parameter.m_updateFactory = instance.plugin->m_dawParameterUpdateFactory;
    // Stands in for the host parameter's connection to a node: a delivered value is written to the
    // audio copy of the level.
    parameter.m_receiver = [&] (float v) { edit (instance.audio().m_monitoring.m_level, v); };
    parameter.postHostValue (0.8f);

    // The host's 0.8 is already waiting when the user side sets 0.1, so one audio drain meets
    // both. The audio copy must end at 0.8, and the next user drain must replace the 0.1 there
    // with 0.8 too.
    edit (instance.user().m_monitoring.m_level, 0.1f); // the editor crosses the automation
    instance.plugin->executeAudioQueue();
    EXPECT_EQ (instance.audio().m_monitoring.m_level.m_value, 0.8f);

    instance.plugin->executeUserQueue();
    EXPECT_EQ (instance.user().m_monitoring.m_level.m_value, 0.8f);
    instance.plugin->executeAudioQueue(); // the acknowledgement
    auto* data = dynamic_cast<AudioModificationDispatcher::Data*> (
        instance.audio().m_monitoring.m_level.getModifier()->getData());
    ASSERT_NE (data, nullptr);
    // The count returns to zero only when the user side's answer has been drained from the audio
    // queue, hence the extra drain above.
    EXPECT_EQ (data->m_inFlight, 0);
}

TEST (AudioPluginContext, RootUpdatesAndEventsRunOnEachSideOnce)
{
    Instance instance;
    auto* user = instance.plugin->getUserSide();

    auto loaded = std::make_shared<Document>();
    loaded->m_mode.m_value = 4;
    user->m_updateFactory->postRootUpdate (StateUpdateContext::make (StateUpdateContext::forcedKind), loaded);
    // The update runs on the user side first, then on the audio side. The second user drain would
    // show an update that came back, and the revision of 1 on both sides confirms a single run on
    // each.
    instance.plugin->executeUserQueue();
    instance.plugin->executeAudioQueue();
    instance.plugin->executeUserQueue();
    EXPECT_EQ (instance.user().m_mode.m_value, 4);
    EXPECT_EQ (instance.audio().m_mode.m_value, 4);
    EXPECT_EQ (user->m_updateContext->m_revision, 1);
    EXPECT_EQ (instance.plugin->m_data->m_updateContext->m_revision, 1);
    EXPECT_EQ (instance.plugin->m_queue->getPendingTasks(), 0);

    std::vector<juce::String> deliveries;
    auto audioResponder =
        (EventResponder::callFunctionOn (*instance.plugin->m_eventDispatcher, {(ActionId)4},
                                         [&] (const Event&) { deliveries.push_back ("audio"); }));
    auto userResponder =
        (EventResponder::callFunctionOn (*instance.base->m_eventDispatcher, {(ActionId)4},
                                         [&] (const Event&) { deliveries.push_back ("ui"); }));

    instance.plugin->m_eventFactory->postEvent (ActionEvent ((ActionId)4));
    instance.plugin->executeAudioQueue();
    instance.plugin->executeUserQueue();
    // An event that returned to the side it came from would be delivered here and add a third
    // entry.
    instance.plugin->executeAudioQueue();
    EXPECT_EQ (deliveries, (std::vector<juce::String>{"audio", "ui"}));
}

TEST (AudioPluginContext, AReplacedObjectIsDestroyedOnTheMessageThreadWhileTheAudioThreadRuns)
{
    // Has to come before the first Ring is made, as the check at the end depends on which thread
    // counts as the message thread.
    Ring::makeThisTheMessageThread();
    {
        Instance instance;
        std::atomic<bool> running{true};
        std::thread audioThread (
            [&]
            {
                while (running.load())
                {
                    instance.plugin->executeAudioQueue();
                    std::this_thread::yield();
                }
            });

        for (int i = 0; i < 200; ++i)
        {
            instance.user().m_ring.getTransferModifier().setValue (std::make_shared<Ring> (i),
                                                                   StateUpdateContext (0));
            // Draining in every round lets this thread take back replaced rings while the audio
            // thread is still running.
            instance.plugin->executeUserQueue();
        }
        running.store (false);
        audioThread.join();
        // The audio thread has been joined, so this thread may drain its queue. The first drain
        // brings in the last ring, number 199, and the second takes care of what came back.
        instance.plugin->executeAudioQueue();
        instance.plugin->executeUserQueue();
        EXPECT_EQ (instance.audio().m_ring.m_value->m_id, 199);
    }
    // Checked after the instance's scope has closed, because its two documents still hold rings
    // until then.
    EXPECT_EQ (Ring::s_alive.load(), 0);
    EXPECT_EQ (Ring::s_destroyedElsewhere.load(), 0);
}

TEST (AudioPluginContext, TasksWaitingInTheAudioQueueAtTearDownReturnToTheirPoolsWithoutRunning)
{
    auto instance = std::make_unique<Instance>();
    int runs = 0;
    StateModel::FunctionListener listener ([&] (StateUpdateContext) { ++runs; });
    instance->audio().m_gain.addListener (&listener);
    for (int i = 1; i <= 3; ++i)
        edit (instance->user().m_gain, 0.1f * (float)i);
    // Nothing has drained the audio queue, so all three edits are still waiting in it when the
    // instance is destroyed.
    EXPECT_GE (instance->plugin->m_queue->getPendingTasks(), 3);
    instance->audio().m_gain.removeListener (&listener);
    instance.reset();
    EXPECT_EQ (runs, 0);
}
