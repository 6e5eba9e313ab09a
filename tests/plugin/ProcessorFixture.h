#pragma once

#include "plugin/processor/AudioProcessor.h"
#include "plugin/processor/HostStateCalls.h"
#include "state/context/AudioPluginContext.h"
#include "state/document/PluginState.h"
#include "state/persist/StateContainer.h"
#include "support/EncodedDocument.h"
#include "support/TemporaryEnvironment.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace wr::test
{
/** Shows and switches on the one module, hiding and switching off every other. */
inline void showOnly (PluginState& document, WarpelId id)
{
    for (auto other : WarpelSlotOrder::getDefaultModuleOrder())
    {
        document.getModuleState (other)->VISIBLE.setValue (other == id ? 1 : 0, StateUpdateContext (0));
        document.getModuleState (other)->on.setValue (other == id ? 1 : 0, StateUpdateContext (0));
    }
}

/** The state a processor saves for a host with its master mix at `mix`. */
inline juce::MemoryBlock savedWithMix (float mix)
{
    AudioProcessor source;
    source.getUserDocument().masterMix.setValue (mix, StateUpdateContext (0));
    juce::MemoryBlock saved;
    source.getStateInformation (saved);
    return saved;
}

/** A host load of `state` from a thread of its own (as a VST3 host's setState): whether it loaded, once its
   call returns. */
inline std::future<bool> loadFromAnotherThread (AudioProcessor& processor, const juce::MemoryBlock& state)
{
    return std::async (
        std::launch::async, [&processor, &state]
        { return loadHostState (processor, state.getData(), static_cast<int> (state.getSize())); });
}

/** Waits until the processor holds a load from another thread that its message thread has not applied: until
    a save hands `state` back. */
inline bool pendingLoadArrives (AudioProcessor& processor, const juce::MemoryBlock& state)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds (waitLimitMilliseconds);
    juce::MemoryBlock saved;
    while (!(saved == state) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        saved.reset();
        processor.getStateInformation (saved);
    }
    return saved == state;
}

/** The processor's document as the host saves it, its values at the paths given holding the values given; a
    value of any type may stand where a number belongs. */
inline juce::MemoryBlock savedHolding (AudioProcessor& processor,
                                       const std::vector<std::pair<juce::String, juce::var>>& values)
{
    juce::MemoryBlock saved;
    PluginStateTransmitter::SaveRequest request (saved);
    request.m_format = PluginStateTransmitter::Format::Binary;
    processor.getTransmitter().saveState (request);
    auto tree = StateContainer::readBinary (saved.getData(), saved.getSize());
    for (const auto& [path, value] : values)
    {
        auto element = elementAt (tree, path);
        EXPECT_TRUE (element.isValid()) << path;
        element.setProperty ("value", value, nullptr);
    }
    juce::MemoryBlock bytes;
    StateContainer::appendBinary (tree, bytes);
    return bytes;
}

/** The LFO of a module's section in one band. */
inline WarpelLfoState& lfoOf (PluginState& document, WarpelId id, int band, int section = 0)
{
    return document.getModuleState (id)->getBand (band)->m_sections[static_cast<size_t> (section)]->lfo;
}

/** The real processor of one instance, built on the test's thread (the message thread), with preferences in
    a temporary folder. */
class ProcessorTest : public ::testing::Test
{
protected:
    ProcessorTest() { m_processor = std::make_unique<AudioProcessor>(); }
    ~ProcessorTest() override { m_processor.reset(); }

    AudioProcessor& processor() { return *m_processor; }
    PluginState& audio() { return m_processor->getAudioDocument(); }
    PluginState& user() { return m_processor->getUserDocument(); }

    /** Drains both queues as a block and the timer would. */
    void drain()
    {
        m_processor->getPluginContext().executeAudioQueue();
        m_processor->getPluginContext().executeUserQueue();
    }

    /** One block of `n` stereo samples of the given value. */
    juce::AudioBuffer<float> block (int n, float value = 0.0f)
    {
        juce::AudioBuffer<float> buffer (2, n);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, n);
        return buffer;
    }

    void run (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        m_processor->processBlock (buffer, midi);
    }

    /** One block as the host runs it, which must neither allocate nor free on this thread. */
    void countedBlock (const char* what)
    {
        auto buffer = block (512, 0.25f);
        juce::MidiBuffer midi;
        midi.ensureSize (1024);
        AllocationCounter counter;
        m_processor->processBlock (buffer, midi);
        EXPECT_EQ (counter.count(), 0) << what;
        EXPECT_EQ (counter.releases(), 0) << what;
    }

    juce::ScopedJuceInitialiser_GUI m_juce;
    TemporaryConfigHome m_preferences;
    std::unique_ptr<AudioProcessor> m_processor;
};
} // namespace wr::test
