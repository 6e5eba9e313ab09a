#include "ProcessorFixture.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/context/DisplayData.h"
#include "state/context/FollowerMeters.h"
#include "support/TestHelpers.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace wr
{
using wr::test::ProcessorTest;

class ProcessorModulation : public ProcessorTest
{
};

TEST_F (ProcessorModulation, FollowerMetersExistOnlyForFollowerSectionsAndAreSharedPerBand)
{
    int withFollower = 0;
    for (int m = 0; m < kNumWarpelIds; ++m)
    {
        const auto& sections = getWarpelConfig (static_cast<WarpelId> (m)).sections;
        for (int s = 0; s < static_cast<int> (sections.size()); ++s)
        {
            auto* meters = processor().getEnvelopeFollowerMeters (m, 1, s);
            ASSERT_EQ (meters != nullptr, sections[static_cast<size_t> (s)].hasEnvelopeFollower)
                << m << " " << s;
            if (meters == nullptr)
                continue;
            ++withFollower;
            EXPECT_EQ (meters, processor().getEnvelopeFollowerMeters (m, 1, s));
            EXPECT_NE (meters, processor().getEnvelopeFollowerMeters (m, 2, s));
            EXPECT_EQ (meters->inputLeft.peek(), -120.0f);
            EXPECT_EQ (meters->inputRight.getCount(), 1);
            EXPECT_EQ (meters->modulation.peek(), 0.0f);
        }
        EXPECT_EQ (processor().getEnvelopeFollowerMeters (m, 1, static_cast<int> (sections.size())), nullptr);
    }
    EXPECT_GT (withFollower, 0);
    EXPECT_EQ (processor().getEnvelopeFollowerMeters (0, 3, 0), nullptr);
    EXPECT_EQ (processor().getEnvelopeFollowerMeters (kNumWarpelIds, 1, 0), nullptr);
}

namespace
{
    /** A burst of decaying noise every 500 ms from 100 ms on. */
    float hits (int n, double rate)
    {
        const int period = static_cast<int> (0.5 * rate), start = static_cast<int> (0.1 * rate);
        if (n < start)
            return 0.0f;
        std::uint32_t x = static_cast<std::uint32_t> (n) * 2654435761u + 12345u;
        x ^= x >> 13;
        x *= 0x5bd1e995u;
        x ^= x >> 15;
        const float noise = static_cast<float> (x & 0xFFFF) / 32768.0f - 1.0f;
        return 0.8f * noise *
               std::exp (-static_cast<float> ((n - start) % period) / static_cast<float> (0.03 * rate));
    }
} // namespace

class ProcessorTrigger : public ProcessorTest
{
protected:
    void setTriggerActive (bool active)
    {
        // Update kind 2 is the one change of "active" that its derived-flag listener leaves standing.
        audio().audioTriggering.active.getSimpleModifier()->setValue (active, StateUpdateContext (2));
        ASSERT_EQ (audio().audioTriggering.active.m_value, active);
    }

    /** Runs whole blocks of `blockSize` drum hits until `samples` are played and returns the MIDI the host
        received. The host holds "Bypass" on for the blocks that start from `bypassFrom` to before
        `bypassTo`; where the rack becomes fully bypassed is noted in `m_fullyBypassedFrom`, and what those
        blocks allocate and free in `m_bypassedAllocations`. */
    std::vector<std::pair<int, juce::MidiMessage>> playHits (int samples, double rate, int blockSize = 1024,
                                                             int bypassFrom = 0, int bypassTo = 0)
    {
        std::vector<std::pair<int, juce::MidiMessage>> out;
        juce::MidiBuffer midi;
        midi.ensureSize (8192);
        m_fullyBypassedFrom = -1;
        m_bypassedAllocations = 0;
        for (int done = 0; done < samples; done += blockSize)
        {
            auto buffer = block (blockSize);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, hits (done + i, rate));
            if (bypassFrom < bypassTo)
                processor().getDawParameter (2)->setValue (done >= bypassFrom && done < bypassTo ? 1.0f
                                                                                                 : 0.0f);
            midi.clear();
            {
                const wr::test::AllocationCounter counter;
                processor().processBlock (buffer, midi);
                if (bypassFrom < bypassTo && done >= bypassFrom && done < bypassTo)
                    m_bypassedAllocations += counter.count() + counter.releases();
            }
            for (const auto metadata : midi)
                out.emplace_back (done + metadata.samplePosition, metadata.getMessage());
            if (m_fullyBypassedFrom < 0 && processor().isFullyBypassed())
                m_fullyBypassedFrom = done + blockSize;
        }
        return out;
    }

    /** A fresh instance whose audio trigger sends note 37 for the hits of `playHits`. */
    void startTriggeringNotes (double rate, int blockSize)
    {
        m_processor = std::make_unique<AudioProcessor>();
        processor().prepareToPlay (rate, blockSize);
        setTriggerActive (true);
        audio().audioTriggering.midiOutNote.m_value = 38;
        audio().audioTriggering.detail.m_value = 0.8f;
        audio().audioTriggering.threshold.m_value = 0.05f;
    }

    int m_fullyBypassedFrom = -1;
    std::int64_t m_bypassedAllocations = 0;
};

TEST_F (ProcessorTrigger, LatencyGrowsByTheTriggerLatencyOnlyWhileActive)
{
    processor().prepareToPlay (48000.0, 512);
    const int base = processor().getRequestedLatency();
    setTriggerActive (true);
    EXPECT_EQ (processor().getRequestedLatency(), base + 480 + 192);
    audio().audioTriggering.algorithm.getSimpleModifier()->setValue (AudioTriggerProcessorAlgorithm::Complex,
                                                                     StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), base + 960 + 192);
    processor().prepareToPlay (96000.0, 512);
    EXPECT_EQ (processor().getRequestedLatency(), base + 1920 + 384);
    setTriggerActive (false);
    EXPECT_EQ (processor().getRequestedLatency(), base);
}

TEST_F (ProcessorTrigger, OnsetsOfTheInputBecomeMidiNotesOfTheBlock)
{
    const double rate = 48000.0;
    processor().prepareToPlay (rate, 1024);
    setTriggerActive (true);
    audio().audioTriggering.midiOutNote.m_value = 38;
    audio().audioTriggering.detail.m_value = 0.8f;
    audio().audioTriggering.threshold.m_value = 0.05f;
    const auto midi = playHits (static_cast<int> (1.2 * rate), rate);
    int ons = 0, offs = 0;
    for (const auto& [time, message] : midi)
    {
        if (message.isNoteOn())
        {
            ++ons;
            EXPECT_EQ (message.getNoteNumber(), 37);
        }
        offs += message.isNoteOff() ? 1 : 0;
    }
    EXPECT_EQ (ons, 3);
    EXPECT_EQ (offs, 3);
}

// The host switches "Bypass" on 10 ms after the trigger's first note-on and holds it for 1.5 s: the rack
// drops the hits that sound meanwhile, but the note sent before ends at the sample where it ends without the
// bypass, on the note's channel, and nothing else reaches the host.
TEST_F (ProcessorTrigger, ANoteSentBeforeAFullBypassEndsOnTimeThroughIt)
{
    const double rate = 48000.0;
    const int tenMs = static_cast<int> (0.01 * rate), length = static_cast<int> (0.1 * rate);
    for (const int blockSize : {64, 512, 513, 1024, 1536})
    {
        SCOPED_TRACE ("host blocks of " + std::to_string (blockSize));
        startTriggeringNotes (rate, blockSize);
        const auto played = playHits (static_cast<int> (1.8 * rate), rate, blockSize);
        ASSERT_GE (played.size(), 6u); // the hits at 600 ms and 1.1 s sound too
        const auto& [onTime, on] = played[0];
        const auto& [offTime, off] = played[1];
        ASSERT_TRUE (on.isNoteOn());
        ASSERT_TRUE (off.isNoteOff());
        ASSERT_EQ (offTime - onTime, length);

        // From the first host block that starts 10 ms after the note-on, 1.5 s of blocks bypassed; the run
        // ends with the last of them.
        const int from = (onTime + tenMs + blockSize - 1) / blockSize * blockSize;
        const int to = from + static_cast<int> (1.5 * rate);
        startTriggeringNotes (rate, blockSize);
        const auto bypassed = playHits (to, rate, blockSize, from, to);
        ASSERT_GE (m_fullyBypassedFrom, from);
        ASSERT_LE (m_fullyBypassedFrom, offTime); // the note-off falls in a fully bypassed chunk
        ASSERT_EQ (bypassed.size(), 2u);
        EXPECT_EQ (bypassed[0].first, onTime);
        EXPECT_TRUE (bypassed[0].second.isNoteOn());
        const auto& [time, message] = bypassed[1];
        EXPECT_TRUE (message.isNoteOff());
        EXPECT_EQ (time, offTime);
        EXPECT_EQ (message.getChannel(), on.getChannel());
        EXPECT_EQ (message.getNoteNumber(), on.getNoteNumber());
        EXPECT_EQ (m_bypassedAllocations, 0);
    }
}

TEST_F (ProcessorTrigger, WholeBlocksWithTheTriggerAndTheEditorOpenAllocateNothing)
{
    processor().prepareToPlay (48000.0, 1024);
    setTriggerActive (true);
    audio().audioTriggering.midiOutNote.m_value = 50;
    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    playHits (48000, 48000.0); // warms up every path once
    auto buffer = block (1024);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    for (int round = 0; round < 40; ++round)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 1024; ++i)
                buffer.setSample (c, i, hits (48000 + round * 1024 + i, 48000.0));
        midi.clear();
        wr::test::AllocationCounter counter;
        processor().processBlock (buffer, midi);
        ASSERT_EQ (counter.count(), 0) << round;
    }
}

TEST_F (ProcessorTrigger, OscilloscopeDrawsIntoTheFirstFourTracesAndFollowsTheEditor)
{
    auto& scope = processor().getOscilloscopeProcessor();
    ASSERT_EQ (scope.getNumLayers(), 4);
    EXPECT_EQ (processor().getOscilloscope(), &scope);
    EXPECT_FALSE (scope.isEnabled());
    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    EXPECT_TRUE (scope.isEnabled());

    auto& display = *processor().getBaseContext().getDisplayData();
    std::array<OscilloscopeTrace*, DisplayData::numTraces> traces{};
    for (int k = 0; k < DisplayData::numTraces; ++k)
        traces[static_cast<size_t> (k)] = &display.getTrace (k);
    auto buffer = block (256);
    run (buffer);
    for (auto& trace : traces)
        trace->m_resetPending.store (0);
    processor().reset();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (traces[static_cast<size_t> (k)]->m_resetPending.load(), k < 4 ? 1 : 0) << k;

    for (auto& trace : traces)
        trace->m_resetPending.store (0);
    scope.setFrozen (true);
    run (buffer);
    processor().reset();
    for (auto& trace : traces)
        EXPECT_EQ (trace->m_resetPending.load(), 0);
}

TEST_F (ProcessorTrigger, InputMonitoringIsWiredIntoTheBlock)
{
    processor().prepareToPlay (48000.0, 512);
    ASSERT_NE (processor().getInputMonitoring(), nullptr);
    // Hearing the main input bus: the output is the input as it arrived, whatever the rack does.
    audio().inputMonitoring.mode.m_value = InputMonitoringMode::InputBus;
    audio().inputMonitoring.source.m_value = Defs::InputMonitoringSource::AudioTrigger; // bus 0
    auto buffer = block (512);
    for (int i = 0; i < 512; ++i)
    {
        buffer.setSample (0, i, 0.25f * std::sin (0.05f * static_cast<float> (i)));
        buffer.setSample (1, i, -0.5f * std::sin (0.03f * static_cast<float> (i)));
    }
    const auto input = buffer;
    run (buffer);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i)) << c << " " << i;

    // Monitoring the trigger while it is off: nothing pushes, so the output is silent.
    audio().inputMonitoring.mode.m_value = InputMonitoringMode::DetectorInput;
    buffer = input;
    run (buffer);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
}
} // namespace wr
