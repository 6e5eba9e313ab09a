#include "ProcessorFixture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace wr
{
namespace
{
    constexpr double rate = 44100.0;

    /** A rack played by MIDI: Volume's mid band restarted by notes (a hard square wave, so that each restart
        is heard at its sample, and trigger smoothing, whose latency delays the events it takes), then Pan's,
        restarted one-shot, whose user wave 2 MIDI notes fire. Saved as the plug-in saves it for a host. */
    juce::MemoryBlock midiPlayedRack()
    {
        AudioProcessor processor;
        auto& document = processor.getUserDocument();
        const StateUpdateContext context (0);
        test::showOnly (document, WarpelId::Volume);
        document.pan.VISIBLE.setValue (1, context);
        document.pan.on.setValue (1, context);
        WarpelSlotOrder::writeSlots (document.moduleSlots,
                                     WarpelSlotOrder::complete ({WarpelId::Volume, WarpelId::Pan}));
        const auto draw =
            [&context] (WaveStateModel& wave, std::initializer_list<std::pair<int, float>> points)
        {
            auto& modifier = wave.getWaveModifier();
            modifier.clear (context);
            for (const auto& [x, y] : points)
                modifier.addPoint (x, y, 3, context);
        };
        for (const auto id : {WarpelId::Volume, WarpelId::Pan})
        {
            auto& lfo = test::lfoOf (document, id, 1);
            lfo.smoothing.setValue (0.0f, context);
            lfo.timingMode.setValue (static_cast<int> (LfoTimingMode::Hz), context);
            lfo.speed.setValue (0.6f, context);
            lfo.triggerMode.setValue (
                static_cast<int> (id == WarpelId::Volume ? LfoTriggerMode::Loop : LfoTriggerMode::OneShot),
                context);
        }
        draw (test::lfoOf (document, WarpelId::Volume, 1).wave,
              {{0, 1.0f}, {4000, 1.0f}, {4096, -0.6f}, {8100, -0.6f}});
        draw (test::lfoOf (document, WarpelId::Pan, 1).wave, {{0, -1.0f}, {3000, 0.8f}, {8191, 0.2f}});
        auto& userWave = *document.getUserWave (2);
        draw (userWave.waveStateModel, {{0, 0.9f}, {5000, -0.9f}, {8191, 0.0f}});
        userWave.targetWave.getSimpleModifier()->setValue (SectionBandId{WarpelId::Pan, 0, Defs::Band::Mid},
                                                           context);
        document.fireWavesViaMidi.setValue (1, context);

        processor.getPluginContext().executeAudioQueue();
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    /** Where the notes fall and what they are: 60 restarts the LFOs, 63 fires user wave 2. */
    struct Note
    {
        int sample, number;
    };

    /** The samples over which the host holds "Bypass" on: the host blocks that start in them. */
    struct Bypass
    {
        int from = 0, to = 0;
    };

    struct Render
    {
        juce::AudioBuffer<float> output;
        /** Per host block, the events Volume and Pan hold at its end. */
        std::vector<std::pair<int, int>> pending;
        /** Per host block, the trigger events the processor holds at its end, and whether it was then fully
            bypassed. */
        std::vector<int> held;
        std::vector<bool> fullyBypassed;
        /** What the blocks from the bypass's start on allocated and freed. */
        std::int64_t allocations = 0;
        /** The latency ahead of Pan and each module's own (from the first block on). */
        int volumeLatency = 0, volumeOwn = 0, panOwn = 0;
    };

    /** The state restored into a fresh processor, then noise played through it in host blocks of
        `blockSize` with the notes at their samples. */
    Render render (const juce::MemoryBlock& state, int blockSize, const std::vector<Note>& notes, int length,
                   Bypass bypass = {})
    {
        AudioProcessor processor;
        processor.setNonRealtime (true);
        processor.prepareToPlay (rate, blockSize);
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        std::mt19937 random (5);
        std::uniform_real_distribution<float> d (-0.5f, 0.5f);
        Render result;
        result.output.setSize (2, length);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                result.output.setSample (c, i, d (random));
        auto& volume = *processor.getWarpelProcessor (WarpelId::Volume);
        auto& pan = *processor.getWarpelProcessor (WarpelId::Pan);
        juce::MidiBuffer midi;
        for (int start = 0; start < length; start += blockSize)
        {
            const int n = std::min (blockSize, length - start);
            juce::AudioBuffer<float> block (result.output.getArrayOfWritePointers(), 2, start, n);
            midi.clear();
            for (const auto& note : notes)
                if (note.sample >= start && note.sample < start + n)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note.number, 1.0f), note.sample - start);
            const bool bypassed = start >= bypass.from && start < bypass.to;
            if (bypass.from < bypass.to)
                processor.getDawParameter (2)->setValue (bypassed ? 1.0f : 0.0f);
            {
                const test::AllocationCounter counter;
                processor.processBlock (block, midi);
                if (bypass.from < bypass.to && start >= bypass.from)
                    result.allocations += counter.count() + counter.releases();
            }
            result.pending.emplace_back (volume.getNumPendingEvents(), pan.getNumPendingEvents());
            result.held.push_back (static_cast<int> (processor.getTriggerEvents().size()));
            result.fullyBypassed.push_back (processor.isFullyBypassed());
        }
        result.volumeLatency = volume.getLatencySamples();
        result.volumeOwn = volume.getExtraLatency();
        result.panOwn = pan.getExtraLatency();
        return result;
    }

    /** How many samples differ in their bits between the two, from sample `from` on. */
    int differing (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from = 0)
    {
        int count = 0;
        for (int c = 0; c < 2; ++c)
            for (int i = from; i < a.getNumSamples(); ++i)
                count +=
                    std::memcmp (a.getReadPointer (c) + i, b.getReadPointer (c) + i, sizeof (float)) != 0;
        return count;
    }
} // namespace

// Notes in the second host block: at its start, at a chunk's last and at a chunk's first sample, at its last
// sample. Whatever the host block size, each module holds each of its events once, from the chunk the event
// falls in until its latency has passed; and a host block made of whole chunks sounds bit for bit as blocks
// of one chunk do.
TEST (ProcessorHostBlock, EachModuleHoldsEachEventOnceAndWholeChunksSoundAsSingleOnes)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const test::TemporaryConfigHome preferences;
    const auto state = midiPlayedRack();
    constexpr int chunk = AudioProcessor::maxChunk;
    for (const int blockSize : {64, 512, 513, 1024, 1536, 4096})
    {
        SCOPED_TRACE ("host blocks of " + std::to_string (blockSize));
        std::vector<int> times{0, std::min (chunk, blockSize) - 1, chunk, blockSize - 1};
        times.erase (std::remove_if (times.begin(), times.end(), [&] (int t) { return t >= blockSize; }),
                     times.end());
        std::vector<Note> notes;
        for (const int t : times)
            for (const int number : {60, 63})
                notes.push_back ({blockSize + t, number});
        const int length = 3 * blockSize + 4 * chunk;

        const auto played = render (state, blockSize, notes, length);
        ASSERT_EQ (played.volumeLatency, 265);
        ASSERT_EQ (played.volumeOwn, 265);

        // Volume holds the notes (60 restarts it) until its own latency has passed; Pan, behind Volume's
        // latency, the notes and the waves fired at it (63).
        for (size_t block = 0; block < played.pending.size(); ++block)
        {
            const int end = static_cast<int> (block + 1) * blockSize;
            int volume = 0, pan = 0;
            for (const auto& note : notes)
            {
                const bool taken = note.sample < end;
                volume += taken && note.number == 60 && note.sample + played.volumeOwn >= end;
                pan += taken && note.sample + played.volumeLatency + played.panOwn >= end;
            }
            EXPECT_EQ (played.pending[block], std::make_pair (volume, pan)) << "after block " << block;
        }
        // Blocks of 64 or 513 cut the chunks elsewhere: a one-shot LFO and a fired wave follow those cuts.
        if (blockSize % chunk == 0)
        {
            EXPECT_EQ (differing (played.output, render (state, chunk, notes, length).output), 0);
        }
    }
}

// A host that goes on playing into a fully bypassed rack: notes and fired waves in every bypassed block, on a
// chunk's first and last samples and between. The rack takes none of them: the events it holds never pile up
// past the notes of the block at hand, and from the bypass's end on it sounds bit for bit as it does when the
// host played nothing while it was bypassed (notes played before the bypass alike in both).
TEST (ProcessorHostBlock, NotesPlayedIntoAFullyBypassedRackAreDroppedWithTheirChunks)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const test::TemporaryConfigHome preferences;
    const auto state = midiPlayedRack();
    constexpr int chunk = AudioProcessor::maxChunk;
    // The bypass switched on at 3072; from 7680, long after the fade, the host plays into the bypassed rack
    // until it switches the bypass off at 13824.
    const Bypass bypass{3072, 13824};
    constexpr int playedFrom = 7680;
    const std::vector<Note> before{{1000, 60}, {1000, 63}, {2500, 60}};
    for (const int blockSize : {64, 512, 513, 1536})
    {
        SCOPED_TRACE ("host blocks of " + std::to_string (blockSize));
        auto notes = before;
        for (int t = playedFrom; t < bypass.to; t += 3 * chunk)
            for (const int offset : {0, 1, chunk - 1, chunk, 700, 2 * chunk + 1})
                for (const int number : {60, 63})
                    notes.push_back ({t + offset, number});
        // The host switches the bypass off at the first block that starts from its end on.
        const int end = (bypass.to + blockSize - 1) / blockSize * blockSize;
        const int length = end + 16 * chunk;

        const auto quiet = render (state, blockSize, before, length, bypass);
        const auto played = render (state, blockSize, notes, length, bypass);

        for (size_t block = 0; block < played.held.size(); ++block)
        {
            const int start = static_cast<int> (block) * blockSize;
            int inBlock = 0;
            for (const auto& note : notes)
                inBlock += note.sample >= start && note.sample < start + blockSize;
            EXPECT_LE (played.held[block], inBlock) << "after block " << block;
            // Each of the bypass's notes falls in a block that the rack begins fully bypassed.
            if (inBlock > 0 && start >= playedFrom)
            {
                ASSERT_GT (block, 0u);
                ASSERT_TRUE (played.fullyBypassed[block - 1]) << "before block " << block;
            }
        }
        EXPECT_FALSE (played.fullyBypassed.back());
        EXPECT_EQ (differing (played.output, quiet.output, end), 0);
        EXPECT_EQ (played.allocations, 0);
    }
}
} // namespace wr
