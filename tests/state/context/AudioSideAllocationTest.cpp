#include "PluginContextInstance.h"
#include "fixtures/SyncTestDocument.h"
#include "support/TestHelpers.h"

#include "state/context/AudioPluginContext.h"
#include "state/context/PluginStateDocumentType.h"
#include "runtime/events/DelayedNotificationBroker.h"
#include "runtime/events/EventFactory.h"
#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "state/document/PluginState.h"
#include "state/sync/StateModelUpdateFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// What the audio thread runs, on the plug-in document as the processor builds it: no entry point here
// allocates, from the first block on, and none but the load releases memory either.

namespace wr
{
using synctest::Ring;

namespace
{
    /** The processor's hook after every drain: an audio-side edit that crosses to the user side. */
    class CountingHook : public AudioStateConsistencyHook
    {
    public:
        void keepAudioStateConsistent (StateModel& audioDocument) override
        {
            auto& document = PluginStateDocumentType::documentOf (audioDocument);
            ++m_runs;
            document.triggerIndicator.getSimpleModifier()->setValue (m_runs % 2 == 1, StateUpdateContext (0));
        }

        int m_runs = 0;
    };

    /** Holds the hook so that it is built before the instance's contexts and outlives them. */
    struct HookHolder
    {
        CountingHook hook;
    };

    /** A plug-in instance's contexts with the counting hook. */
    struct Instance : HookHolder, PluginContextInstance
    {
        Instance() : PluginContextInstance (&hook) {}

        /** One audio block's drain, counted. Returns the blocks it handed back to the heap. */
        std::int64_t expectAllocationFreeDrain (const char* what)
        {
            wr::test::AllocationCounter counter;
            EXPECT_TRUE (plugin->executeAudioQueue()) << what;
            EXPECT_EQ (counter.count(), 0) << what;
            return counter.releases();
        }

        /** As many drains (blocks) as it takes to run every task waiting in the audio queue. */
        void drainAudioQueueWhole()
        {
            do
                EXPECT_TRUE (plugin->executeAudioQueue());
            while (plugin->getQueue()->isCarryingTasks());
        }
    };

    std::shared_ptr<RingBuffer> ringBufferOf (int id)
    {
        auto ring = std::make_shared<Ring> (id);
        return std::shared_ptr<RingBuffer> (ring, reinterpret_cast<RingBuffer*> (ring.get()));
    }

    /** Every band of every module: a first edit of each of these nodes on the audio side. */
    template <class F> void forEachBandOf (PluginState& document, F&& f)
    {
        for (auto* module : document.m_moduleStates)
            for (int band = 0; module->getBand (band) != nullptr; ++band)
                f (*module->getBand (band));
    }
} // namespace

TEST (AudioSideAllocation, DrainsOfEditsLoadsAndTheHooksLeaveTheHeapAlone)
{
    Ring::makeThisTheMessageThread();
    Instance instance;

    // Edits reaching each node for the first time: simple values, a counted node, a wave point.
    forEachBandOf (instance.user(), [] (WarpelBandStateBase& band)
                   { band.mix.getSimpleModifier()->setValue (0.5f, StateUpdateContext (0)); });
    instance.user().inputMonitoring.instanceId.getSimpleModifier()->setValue (3, StateUpdateContext (0));
    instance.user().userWaves.getElement (0)->waveStateModel.getWaveModifier().addPoint (
        1000, 0.25f, 1, StateUpdateContext (0));
    EXPECT_EQ (instance.expectAllocationFreeDrain ("first edits"), 0);
    EXPECT_EQ (instance.audio().drive.getTypedBand (0)->mix.m_value, 0.5f);
    EXPECT_EQ (instance.audio().inputMonitoring.instanceId.m_value, 3);

    // Host automation, delivered by the post-run task, then the processor's hook.
    DawParameterBase parameter;
    parameter.m_index = 5;
    parameter.m_connected = true;
    parameter.m_updateFactory = instance.plugin->getDawParameterUpdateFactory();
    parameter.m_receiver = [&instance] (float v)
    { instance.audio().mainVolume.getSimpleModifier()->setValue (v, StateUpdateContext (0)); };
    parameter.postHostValue (0.25f);
    const int hookRuns = instance.hook.m_runs;
    EXPECT_EQ (instance.expectAllocationFreeDrain ("host automation and hook"), 0);
    EXPECT_EQ (instance.audio().mainVolume.m_value, 0.25f);
    EXPECT_EQ (instance.hook.m_runs, hookRuns + 1);

    // A loaded document, applied wholesale; its source goes back to the message thread.
    std::weak_ptr<StateModel> source;
    {
        auto loaded = std::make_shared<PluginState>();
        loaded->mainVolume.m_value = 0.5f;
        forEachBandOf (*loaded, [] (WarpelBandStateBase& band) { band.mix.m_value = 0.75f; });
        source = loaded;
        instance.plugin->getUserSide()->getUpdateFactory().postRootUpdate (
            StateUpdateContext::make (StateUpdateContext::Kind::forced), std::move (loaded));
    }
    instance.plugin->executeUserQueue();
    EXPECT_EQ (instance.expectAllocationFreeDrain ("loaded document"), 0);
    EXPECT_EQ (instance.audio().mainVolume.m_value, 0.5f);
    EXPECT_EQ (instance.audio().drive.getTypedBand (0)->mix.m_value, 0.75f);
    for (int i = 0; i < 4; ++i)
    {
        instance.plugin->executeUserQueue();
        instance.plugin->executeAudioQueue();
    }
    EXPECT_TRUE (source.expired());
}

// Replaced transfer objects handed back to the message thread while it does not drain its queue: as long
// as the pool of updates lasts, the audio side neither allocates nor frees; past it, nothing is lost and
// every object still dies on the message thread.
TEST (AudioSideAllocation, DisposerHandsBackWithoutAllocatingWhileThePoolLasts)
{
    Ring::makeThisTheMessageThread();
    {
        Instance instance;
        auto& userRing = instance.user().time.getTypedBand (0)->ringBufferContainer;

        constexpr int withinPool = 500;
        for (int i = 0; i < withinPool; ++i)
            userRing.getTransferModifier().setValue (ringBufferOf (i), StateUpdateContext (0));
        EXPECT_EQ (instance.expectAllocationFreeDrain ("hand-backs within the pool"), 0);

        // Far past the pool and the "ui" queue's reserve, still without draining the user side.
        const int pastPool = StateModelUpdateFactory::simpleModificationReserve + 2 * withinPool;
        for (int i = 0; i < pastPool; ++i)
            userRing.getTransferModifier().setValue (ringBufferOf (withinPool + i), StateUpdateContext (0));
        instance.drainAudioQueueWhole();
        EXPECT_EQ (Ring::s_destroyedElsewhere.load(), 0);
        EXPECT_GE (Ring::s_alive.load(), pastPool);

        instance.plugin->executeUserQueue();
        instance.drainAudioQueueWhole();
        instance.plugin->executeUserQueue();
        EXPECT_LE (Ring::s_alive.load(), 2); // the current object on each side
    }
    EXPECT_EQ (Ring::s_alive.load(), 0);
    EXPECT_EQ (Ring::s_destroyedElsewhere.load(), 0);
}

TEST (AudioSideAllocation, NotificationBrokerAndPeerGateLeaveTheHeapAlone)
{
    Instance instance;
    bool condition = true;
    DelayedNotificationBroker::Settings settings;
    settings.m_notificationId = 7;
    settings.m_threshold = [] { return 100; };
    settings.m_condition = [&condition] { return condition; };
    settings.m_counting = [] { return true; };
    DelayedNotificationBroker broker (*instance.plugin->getEventFactory(), settings);
    auto& audioSide = instance.plugin->getData();

    {
        wr::test::AllocationCounter counter;
        for (int block = 0; block < 8; ++block)
            broker.process (64); // shows once past the threshold
        const bool shown = broker.isShown();
        broker.onTrigger(); // removes
        condition = false;
        broker.process (64);
        broker.reset();
        {
            const auto outer = audioSide.enterPeerGate();
            const auto nested = audioSide.enterPeerGate();
            EXPECT_TRUE (outer.entered() && nested.entered());
        }
        EXPECT_TRUE (shown);
        EXPECT_EQ (counter.count(), 0);
        EXPECT_EQ (counter.releases(), 0);
    }
    EXPECT_EQ (instance.expectAllocationFreeDrain ("delivering the broker's events on the audio side"), 0);
}
} // namespace wr
