#include "fixtures/SyncTestDocumentType.h"

#include "runtime/context/AudioPluginContext.h"
#include "runtime/tasks/DawParameterUpdateFactory.h"
#include "state/sync/StateModelModificationLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace synctest;

// One thread edits (the message thread: edits, undo, transfer-state hand-overs, drains of the user queue),
// one plays the audio side (drains of the audio queue), one automates (host parameter changes). The user
// side is torn down while the other two keep running, then the whole context; this is repeated. Meant to
// run under ThreadSanitizer as well as in the normal build.
TEST (TwoSidesStress, EditingPlayingAndAutomatingWhileBuildingAndTearingDown)
{
    using Clock = std::chrono::steady_clock;
    Ring::makeThisTheMessageThread();
    const auto deadline = Clock::now() + std::chrono::milliseconds (600);
    int cycles = 0;

    while (Clock::now() < deadline || cycles < 3)
    {
        ++cycles;
        auto base = std::make_unique<BaseContext> (new BaseContextData());
        auto plugin = std::make_unique<AudioPluginContext> (
            new AudioPluginContextData (base.get(), DocumentType::get()));
        Ring::s_destroyedElsewhere.store (0);
        auto& audio = documentOf (plugin->m_document);
        auto& user = documentOf (plugin->getUserSide()->m_document.get());

        DawParameterBase parameter;
        parameter.m_index = 11;
        parameter.m_connected = true;
        parameter.m_updateFactory = plugin->m_dawParameterUpdateFactory;
        parameter.m_receiver = [&audio] (float v)
        {
            audio.m_monitoring.m_level.getSimpleModifier()->setValue (v, StateUpdateContext (0));
            audio.m_gain.getSimpleModifier()->setValue (v, StateUpdateContext (0));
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
            user.m_gain.getSimpleModifier()->setValue ((float)i / 150.0f, StateUpdateContext (0));
            user.m_monitoring.m_level.getSimpleModifier()->setValue ((float)(i % 7) / 7.0f,
                                                                     StateUpdateContext (0));
            user.m_wave.m_y0.getSimpleModifier()->setValue ((float)(i % 13) / 13.0f, StateUpdateContext (0));
            if (i % 10 == 0)
                user.m_ring.getTransferModifier().setValue (std::make_shared<Ring> (i),
                                                            StateUpdateContext (0));
            if (i % 25 == 0)
                if (auto* log = StateModelModificationLogCarrier::findLog (user.m_wave);
                    log != nullptr && log->canUndo())
                    log->undo();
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
