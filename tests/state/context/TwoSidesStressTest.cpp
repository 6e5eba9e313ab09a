#include "fixtures/SyncTestDocument.h"
#include "support/TemporaryEnvironment.h"

#include "state/context/AudioPluginContext.h"
#include "state/context/PluginStateDocumentType.h"
#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "state/document/PluginState.h"
#include "state/sync/StateModelModificationLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace wr
{
using synctest::Ring;

// One thread edits (the message thread: edits, undo, transfer-state hand-overs, drains of the user queue),
// one plays the audio side (drains of the audio queue), one automates (host parameter changes). The user
// side is torn down while the other two keep running, then the whole context; this is repeated. Meant to
// run under ThreadSanitizer as well as in the normal build.
TEST (TwoSidesStress, EditingPlayingAndAutomatingWhileBuildingAndTearingDown)
{
    using Clock = std::chrono::steady_clock;
    Ring::makeThisTheMessageThread();
    wr::test::TemporaryConfigHome preferences; // the document reads its defaults from the preferences
    const auto deadline = Clock::now() + std::chrono::milliseconds (600);
    int cycles = 0;

    while (Clock::now() < deadline || cycles < 3)
    {
        ++cycles;
        auto base = std::make_unique<BaseContext> (std::make_unique<BaseContextData>());
        auto plugin = std::make_unique<AudioPluginContext> (
            std::make_unique<AudioPluginContextData> (base.get(), PluginStateDocumentType::get()));
        Ring::s_destroyedElsewhere.store (0);
        auto& audio = PluginStateDocumentType::documentOf (*plugin->getDocument());
        auto& user = PluginStateDocumentType::documentOf (plugin->getUserSide()->getDocument());

        // A module setting, a counted node (input monitoring), a wave with its own undo log and a
        // transfer state (the Time module's ring buffer, handed over as an opaque object owned by a ring).
        auto& audioPush = audio.drive.getTypedBand (0)->push;
        auto& userPush = user.drive.getTypedBand (0)->push;
        auto& userWave = user.userWaves.getElement (0)->waveStateModel;
        auto& userRingBuffer = user.time.getTypedBand (0)->ringBufferContainer;

        DawParameterBase parameter;
        parameter.m_index = 11;
        parameter.m_connected = true;
        parameter.m_updateFactory = plugin->getDawParameterUpdateFactory();
        parameter.m_receiver = [&audio, &audioPush] (float v)
        {
            audio.inputMonitoring.instanceId.getSimpleModifier()->setValue ((int)(v * 100.0f),
                                                                            StateUpdateContext (0));
            audioPush.getSimpleModifier()->setValue (v, StateUpdateContext (0));
        };

        std::atomic<bool> playing{true}, automating{true};
        std::atomic<int> blocks{0};
        std::thread audioThread (
            [&]
            {
                while (playing.load())
                {
                    if (plugin->executeAudioQueue())
                        blocks.fetch_add (1);
                    std::this_thread::yield();
                }
            });
        std::thread automationThread (
            [&]
            {
                float v = 0.0f;
                while (automating.load())
                {
                    v = v > 0.99f ? 0.0f : v + 0.01f;
                    parameter.postHostValue (v);
                    std::this_thread::yield();
                }
            });

        for (int i = 0; i < 150; ++i)
        {
            userPush.getSimpleModifier()->setValue ((float)i / 150.0f, StateUpdateContext (0));
            user.inputMonitoring.instanceId.getSimpleModifier()->setValue (i % 7, StateUpdateContext (0));
            const float y = (float)(i % 13) / 13.0f;
            if (userWave.getNumPoints() < 16)
            {
                userWave.getWaveModifier().addPoint ((i * 64) % WaveConstants::periodLength, y, 1,
                                                     StateUpdateContext (0));
            }
            else
            {
                const auto* point = userWave.getPoints()[(size_t)(i % 16)].get();
                userWave.getWaveModifier().changePoint (point, WavePoint{point->x, y, point->factor},
                                                        StateUpdateContext (0));
            }
            if (i % 10 == 0)
            {
                auto ring = std::make_shared<Ring> (i);
                userRingBuffer.getTransferModifier().setValue (
                    std::shared_ptr<RingBuffer> (ring, reinterpret_cast<RingBuffer*> (ring.get())),
                    StateUpdateContext (0));
            }
            if (i % 25 == 0)
            {
                if (auto* log = StateModelModificationLogCarrier::findLog (userWave);
                    log != nullptr && log->canUndo())
                    log->undo();
            }
            plugin->executeUserQueue();
        }

        // The user side goes while a block may be running and the host keeps automating.
        // While both sides exist, every replaced object dies on the message thread. (Objects still on their
        // way to the audio side when the user side goes are freed wherever they are released, as there is
        // no message-thread side left to take them.)
        EXPECT_EQ (Ring::s_destroyedElsewhere.exchange (0), 0) << "cycle " << cycles;
        plugin->deleteUserSide();
        for (int i = 0; i < 20; ++i)
            std::this_thread::yield();

        automating.store (false);
        automationThread.join();
        playing.store (false);
        audioThread.join();
        plugin.reset();
        base.reset();
    }

    EXPECT_GE (cycles, 3);
    EXPECT_EQ (Ring::s_alive.load(), 0);
}
} // namespace wr
