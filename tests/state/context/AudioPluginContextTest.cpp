/*
 * Checks how AudioPluginContext keeps an audio copy and a user copy of a plug-in document in step.
 * An edit on one copy waits as a task until the other side's queue is drained, so the tests move
 * data by calling executeAudioQueue and executeUserQueue by hand, and the order of those calls
 * decides what each copy holds. Counted rings travel as ring buffers to record where replaced
 * objects are destroyed; in that test a second thread drains the audio queue.
 */
#include "PluginContextInstance.h"
#include "fixtures/SyncTestDocument.h"

#include "state/context/AudioPluginContext.h"
#include "state/context/PluginStateDocumentType.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/EventFactory.h"
#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "state/document/PluginState.h"
#include "state/sync/AudioModificationDispatcher.h"
#include "state/sync/StateModelEnvironment.h"
#include "state/sync/StateModelTreeTargetProvider.h"
#include "state/sync/StateModelUpdateFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace wr
{
using synctest::Ring;

namespace
{
    /** A plug-in instance's contexts, with the settings the tests edit. */
    struct Instance : PluginContextInstance
    {
        /** A plain module setting: the Drive module's low band "push" (default 0). */
        static FloatState& push (PluginState& document) { return document.drive.getTypedBand (0)->push; }

        /** A transfer state: the Time module's low band ring buffer. */
        static TransferState<RingBuffer>& ringBuffer (PluginState& document)
        {
            return document.time.getTypedBand (0)->ringBufferContainer;
        }
    };

    template <class T> void edit (SimpleStateModel<T>& node, T value)
    {
        node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
    }

    /** Hands a ring over as the (opaque) ring buffer of a transfer state: the ring owns, so it notes where
       the object dies. */
    std::shared_ptr<RingBuffer> ringBufferOf (int id)
    {
        auto ring = std::make_shared<Ring> (id);
        // The aliasing constructor shares the ring's control block, so the last release runs the
        // Ring destructor although the pointer is typed as RingBuffer. That pointer must not be
        // dereferenced as a RingBuffer.
        return std::shared_ptr<RingBuffer> (ring, reinterpret_cast<RingBuffer*> (ring.get()));
    }

    // Casts back to Ring, so it accepts only null, which gives -1, or a pointer made by
    // ringBufferOf.
    int ringId (const std::shared_ptr<RingBuffer>& buffer)
    {
        return buffer == nullptr ? -1 : reinterpret_cast<const Ring*> (buffer.get())->m_id;
    }
} // namespace

TEST (AudioPluginContext, QueueCapacitiesFollowTheNodeCount)
{
    struct Case
    {
        int nodes, audio, ui;
    };
    // The expected ui sizes fit 2 * nodes + 1000, so 16 nodes give 1032. The audio sizes fit the
    // same sum with a floor of 6912: 4000 nodes give 9000, while 1500 nodes sum to 4000 and are
    // raised to 6912.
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

    EXPECT_EQ (instance.plugin->getQueue()->getName(), "audio");
    EXPECT_EQ (user->getQueue().getName(), "ui");
    EXPECT_EQ (user->getQueue().getPendingTasks(), 0);
    EXPECT_EQ (Instance::push (instance.audio()).m_defaultKind, StateUpdateContext::Kind::audio);
    EXPECT_EQ (Instance::push (instance.user()).m_defaultKind, StateUpdateContext::Kind::user);

    // Every node of the document is numbered, the same way a fresh document numbers on its own.
    PluginState fresh;
    // Numbering a separate document gives a reference count, so the test need not fix the exact
    // number of nodes.
    StateModelTreeTargetProvider freshNumbers (".", "check");
    StateModelEnvironment::applyToTree (freshNumbers, fresh, "");
    EXPECT_GT (freshNumbers.getNumNodes(), 1000);
    EXPECT_EQ (instance.plugin->getTargetProvider()->getNumNodes(), freshNumbers.getNumNodes());
    EXPECT_EQ (user->getUpdateContext().m_revision, instance.plugin->getData().getUpdateContext().m_revision);
    EXPECT_TRUE (instance.audio().metaData.disposer.isEnabled());
    EXPECT_FALSE (instance.user().metaData.disposer.isEnabled());
    EXPECT_EQ (instance.plugin->getUpdateFactory()->getNumOutgoingLinks(), 1);
    EXPECT_EQ (user->getUpdateFactory().getNumOutgoingLinks(), 1);

    // Loads go to the user side while there is one, to the audio side afterwards.
    EXPECT_EQ (instance.base->getLoadHandles().m_document, &user->getDocument());
    // With the user side gone, loads must go to the audio document, and the audio side must drop
    // its outgoing link and switch off its disposer.
    instance.plugin->deleteUserSide();
    EXPECT_EQ (instance.base->getLoadHandles().m_document, instance.plugin->getDocument());
    EXPECT_FALSE (instance.audio().metaData.disposer.isEnabled());
    EXPECT_EQ (instance.plugin->getUpdateFactory()->getNumOutgoingLinks(), 0);
}

TEST (AudioPluginContext, EditsAndHostAutomationCrossBetweenTheSides)
{
    Instance instance;

    edit<float> (Instance::push (instance.user()), 0.5f);
    EXPECT_EQ (Instance::push (instance.audio()).m_value, 0.0f);
    EXPECT_TRUE (instance.plugin->executeAudioQueue());
    EXPECT_EQ (Instance::push (instance.audio()).m_value, 0.5f);

    // Host automation of a counted node: delivered on the audio side after the drain, counted, posted back.
    DawParameterBase parameter;
    parameter.m_index = 7;
    parameter.m_connected = true;
    parameter.m_updateFactory = instance.plugin->getDawParameterUpdateFactory();
    // lround returns a long, so the cast to int is needed for edit to deduce one T from node and
    // value. A host value of 0.8 becomes 8.
    parameter.m_receiver = [&] (float v)
    { edit (instance.audio().inputMonitoring.instanceId, (int)std::lround (v * 10.0f)); };
    parameter.postHostValue (0.8f);

    // Made after the host value is posted but before the drain. The drain applies this 1 first and
    // the host's 8 afterwards, so the audio copy ends at 8, and the user drain then replaces the 1
    // there too.
    edit (instance.user().inputMonitoring.instanceId, 1); // the editor crosses the automation
    instance.plugin->executeAudioQueue();
    EXPECT_EQ (instance.audio().inputMonitoring.instanceId.m_value, 8);

    instance.plugin->executeUserQueue();
    EXPECT_EQ (instance.user().inputMonitoring.instanceId.m_value, 8);
    instance.plugin->executeAudioQueue(); // the acknowledgement
    // A pointer dynamic_cast yields null on a type mismatch, so the assertion has to come before
    // m_inFlight is read. Zero there means that the acknowledgement has arrived.
    auto* data = dynamic_cast<AudioModificationDispatcher::Data*> (
        instance.audio().inputMonitoring.instanceId.getModifier()->getData());
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data->m_inFlight, 0);
}

TEST (AudioPluginContext, RootUpdatesAndEventsRunOnEachSideOnce)
{
    Instance instance;
    auto* user = instance.plugin->getUserSide();

    auto loaded = std::make_shared<PluginState>();
    Instance::push (*loaded).m_value = 0.4f;
    user->getUpdateFactory().postRootUpdate (StateUpdateContext::make (StateUpdateContext::Kind::forced),
                                             loaded);
    // The update is posted on the user side but has to reach both copies. After these three drains
    // both hold 0.4, both revisions stand at 1 and the audio queue is empty.
    instance.plugin->executeUserQueue();
    instance.plugin->executeAudioQueue();
    instance.plugin->executeUserQueue();
    EXPECT_EQ (Instance::push (instance.user()).m_value, 0.4f);
    EXPECT_EQ (Instance::push (instance.audio()).m_value, 0.4f);
    EXPECT_EQ (user->getUpdateContext().m_revision, 1);
    EXPECT_EQ (instance.plugin->getData().getUpdateContext().m_revision, 1);
    EXPECT_EQ (instance.plugin->getQueue()->getPendingTasks(), 0);

    std::vector<juce::String> deliveries;
    auto audioResponder =
        (EventResponder::callFunctionOn (*instance.plugin->getEventDispatcher(), {(ActionId)4},
                                         [&] (const Event&) { deliveries.push_back ("audio"); }));
    auto userResponder =
        (EventResponder::callFunctionOn (*instance.base->getEventDispatcher(), {(ActionId)4},
                                         [&] (const Event&) { deliveries.push_back ("ui"); }));

    instance.plugin->getEventFactory()->postEvent (ActionEvent ((ActionId)4));
    instance.plugin->executeAudioQueue();
    instance.plugin->executeUserQueue();
    // One drain more than the two deliveries need: an event echoed back to the audio side would
    // add a third entry.
    instance.plugin->executeAudioQueue();
    EXPECT_EQ (deliveries, (std::vector<juce::String>{"audio", "ui"}));
}

TEST (AudioPluginContext, AReplacedObjectIsDestroyedOnTheMessageThreadWhileTheAudioThreadRuns)
{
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

        // Passes hand over rings 0 to 199, each replacing the one before. Draining the user queue
        // in every pass lets rings returned by the audio side be released here, on the message
        // thread.
        for (int i = 0; i < 200; ++i)
        {
            Instance::ringBuffer (instance.user())
                .getTransferModifier()
                .setValue (ringBufferOf (i), StateUpdateContext (0));
            instance.plugin->executeUserQueue();
        }
        // The join comes before this thread drains the audio queue, so the two never drain it at
        // once. The last drains deliver what the audio thread had not reached, leaving ring 199 on
        // the audio copy.
        running.store (false);
        audioThread.join();
        instance.plugin->executeAudioQueue();
        instance.plugin->executeUserQueue();
        EXPECT_EQ (ringId (Instance::ringBuffer (instance.audio()).m_value), 199);
    }
    EXPECT_EQ (Ring::s_alive.load(), 0);
    EXPECT_EQ (Ring::s_destroyedElsewhere.load(), 0);
}

TEST (AudioPluginContext, TasksWaitingInTheAudioQueueAtTearDownReturnToTheirPoolsWithoutRunning)
{
    auto instance = std::make_unique<Instance>();
    int runs = 0;
    StateModel::FunctionListener listener ([&] (StateUpdateContext) { ++runs; });
    Instance::push (instance->audio()).addListener (&listener);
    // Queues 0.1, 0.2 and 0.3 with no drain in between, so at least three tasks are still waiting
    // when reset destroys the contexts.
    for (int i = 1; i <= 3; ++i)
        edit<float> (Instance::push (instance->user()), 0.1f * (float)i);
    EXPECT_GE (instance->plugin->getQueue()->getPendingTasks(), 3);
    Instance::push (instance->audio()).removeListener (&listener);
    instance.reset();
    EXPECT_EQ (runs, 0);
}
} // namespace wr
