#include "ProcessorFixture.h"

#include "dsp/core/AudioMathNodeContext.h"
#include "plugin/framework/AllPorts.h"
#include "plugin/framework/EventScheduler.h"
#include "plugin/framework/WarpelProcessor.h"
#include "plugin/processor/AudioProcessor.h"
#include "state/document/PluginState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    TriggerEvent note (int time, int source)
    {
        TriggerEvent event;
        event.time = time;
        event.type = TriggerEvent::noteOn;
        event.source = source;
        event.note = 60;
        return event;
    }

    /** What one chunk did: its stretches as "offset+count", its events as "type@offset", in order, and the
        time position each stretch saw relative to the chunk's. */
    struct Chunk
    {
        std::vector<std::string> steps;
        std::vector<double> stretchTimes;
    };

    Chunk runChunk (EventScheduler& scheduler, AudioMath& math, int numSamples)
    {
        Chunk chunk;
        const double start = math.getTimePosition();
        int at = 0;
        scheduler.run (
            numSamples, &math,
            [&] (int offset, int count)
            {
                chunk.steps.push_back (std::to_string (offset) + "+" + std::to_string (count));
                chunk.stretchTimes.push_back ((math.getTimePosition() - start) * 48000.0);
                at = offset + count;
            },
            [&] (const TriggerEvent& event)
            { chunk.steps.push_back (std::to_string (event.type) + "@" + std::to_string (at)); });
        EXPECT_NEAR (math.getTimePosition(), start, 1e-9) << "the chunk leaves the positions where they were";
        return chunk;
    }
} // namespace

TEST (EventScheduler, SplitsTheChunkAtEachShiftedEventAndCarriesLaterOnesOver)
{
    struct Case
    {
        const char* name;
        int source;
        bool primesCubic;
        int extraLatency;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // Latency ahead: 100 samples upstream, 40 of trigger detection (which an audio trigger already has).
    const Case cases[] = {
        {"MIDI note", TriggerEvent::midi, false, 0, {"0+440", "0@440", "440+72"}, {"0+512"}},
        {"audio trigger", TriggerEvent::audio, false, 0, {"0+400", "0@400", "400+112"}, {"0+512"}},
        {"own latency", TriggerEvent::midi, false, 100, {"0+512"}, {"0+28", "0@28", "28+484"}},
        {"cubic priming",
         TriggerEvent::midi,
         true,
         100,
         {"0+440", "4@440", "440+72"},
         {"0+28", "0@28", "28+484"}},
    };
    for (const auto& c : cases)
    {
        PluginState document;
        AudioMathNodeContext context (48000.0);
        auto& math = context.getAudioMath();
        EventScheduler scheduler (document, WarpelId::Volume, c.primesCubic);
        scheduler.setLatencies (100, 40);
        TriggerEventList events;
        events.insertSorted (note (300, c.source));
        scheduler.take (events, 512, c.extraLatency);

        const auto first = runChunk (scheduler, math, 512);
        EXPECT_EQ (first.steps, c.first) << c.name;
        if (first.steps.size() == 3)
        {
            EXPECT_NEAR (first.stretchTimes[1], 440.0 - (c.source == TriggerEvent::audio ? 40.0 : 0.0), 1e-6)
                << c.name << ": a later stretch sees the positions at its start";
        }
        const auto second = runChunk (scheduler, math, 512);
        EXPECT_EQ (second.steps, c.second) << c.name;
        EXPECT_EQ (scheduler.getNumPending(), 0) << c.name;
    }
}

TEST (EventScheduler, KeepsWhatItHoldsAndDropsWhatIsBeyondIt)
{
    PluginState document;
    EventScheduler scheduler (document, WarpelId::Volume, false);
    TriggerEventList events (EventScheduler::capacity + 10);
    for (size_t i = 0; i < EventScheduler::capacity + 10; ++i)
        events.insertSorted (note (100, TriggerEvent::midi));
    TriggerEvent off = note (10, TriggerEvent::midi);
    off.type = TriggerEvent::noteOff;
    events.insertSorted (off);
    scheduler.take (events, 512, 0);
    EXPECT_EQ (scheduler.getNumPending(), static_cast<int> (EventScheduler::capacity))
        << "a note-off is not the module's; a note-on beyond the storage is dropped";
    scheduler.clear();
    EXPECT_EQ (scheduler.getNumPending(), 0);
}

namespace
{
    /** A module without DSP of its own that writes down each note it runs and the sample (counted from the
        first block) it runs it at. */
    class NoteLog : public WarpelProcessor
    {
    public:
        NoteLog (AudioMathNodeContext& context, AllPorts& ports, PluginState& document, WarpelId id,
                 int extraLatency)
            : WarpelProcessor (&context, ports, document, id), m_math (context.getAudioMath()),
              m_extraLatency (extraLatency)
        {
        }

        int getExtraLatency() const override { return m_extraLatency; }
        void handleTrigger (const TriggerEvent& event) override
        {
            heard.emplace_back (event.note, static_cast<int> (std::lround (m_math.getTimePosition() *
                                                                           m_math.getSampleRate())));
        }

        std::vector<std::pair<int, int>> heard;

    private:
        AudioMath& m_math;
        int m_extraLatency;
    };
} // namespace

// A host block longer than a chunk holds the events of its later chunks too; the block's list hands them all
// to every module in every chunk. Each must reach each module once, at its sample shifted by the module's
// latency, in a chain whose modules keep events across chunks for latencies of their own and ahead of them.
TEST (EventScheduler, EveryEventOfAHostBlockReachesEveryModuleOnceAtItsSample)
{
    constexpr int chunk = AudioProcessor::maxChunk;
    PluginState document;
    document.getUserWave (2)->targetWave.getSimpleModifier()->setValue (
        SectionBandId{WarpelId::Volume, 0, Defs::Band::Mid}, StateUpdateContext (0));

    for (const int blockSize : {64, 512, 513, 1024, 1536, 4096})
    {
        AudioMathNodeContext context (48000.0);
        auto& math = context.getAudioMath();
        AllPorts ports (document);
        // Latency ahead, latency of its own: none; its own; the one ahead of it (the module before) and the
        // audio trigger's detection, which MIDI notes wait for, with one of its own.
        const struct
        {
            WarpelId id;
            int upstream, trigger, own;
        } chain[] = {
            {WarpelId::Width, 0, 0, 0}, {WarpelId::Volume, 0, 0, 265}, {WarpelId::Pan, 265, 672, 100}};
        std::vector<std::unique_ptr<NoteLog>> modules;
        for (const auto& m : chain)
        {
            modules.push_back (std::make_unique<NoteLog> (context, ports, document, m.id, m.own));
            modules.back()->setLatencies (m.upstream, m.trigger);
        }

        // The events fall in the second host block: at its start, at a chunk's last and at a chunk's first
        // sample, at its last sample. Each a note (its number its name) and a fired user wave.
        std::vector<int> times{0, std::min (chunk, blockSize) - 1, chunk, blockSize - 1};
        times.erase (std::remove_if (times.begin(), times.end(), [&] (int t) { return t >= blockSize; }),
                     times.end());
        std::sort (times.begin(), times.end());
        times.erase (std::unique (times.begin(), times.end()), times.end());

        TriggerEventList events;
        const int blocks = 2 + (265 + 672 + 100) / blockSize + 1;
        for (int block = 0; block < blocks; ++block)
        {
            if (block == 1)
                for (size_t i = 0; i < times.size(); ++i)
                {
                    auto n = note (times[i], TriggerEvent::midi);
                    n.note = static_cast<int> (i);
                    events.insertSorted (n);
                    auto fire = n;
                    fire.type = TriggerEvent::fireWave;
                    fire.userWave = 2;
                    events.insertSorted (fire);
                }
            // As the processor cuts the block into chunks: each module runs the chunk, then the block's
            // list moves on by it.
            for (int start = 0; start < blockSize; start += chunk)
            {
                const int count = std::min (chunk, blockSize - start);
                for (auto& module : modules)
                    module->scheduleEvents (events, count);
                events.consume (count);
                math.advance (count);
            }
        }

        for (size_t m = 0; m < modules.size(); ++m)
        {
            std::vector<std::pair<int, int>> expected;
            const int shift = chain[m].upstream + chain[m].trigger + chain[m].own;
            for (size_t i = 0; i < times.size(); ++i)
                expected.emplace_back (static_cast<int> (i), blockSize + times[i] + shift);
            EXPECT_EQ (modules[m]->heard, expected)
                << "blocks of " << blockSize << ", module " << m << " (note, sample)";
            EXPECT_EQ (modules[m]->getNumPendingEvents(), 0) << "blocks of " << blockSize << ", module " << m;
        }
    }
}

namespace
{
    /** A processor that writes down, per chunk it runs (counted in samples from the first block), how often
        user wave 2's indicator flipped in it. */
    class FlipRecorder : public AudioProcessor
    {
    public:
        FlipRecorder()
        {
            m_flips.reset (getAudioDocument().getUserWave (2)->triggerIndicator.addValueListener (
                false, [this] (bool) { ++m_flipCount; }));
        }

        std::vector<int> flipsAt;
        int blockStart = 0;

    protected:
        void processChunk (juce::AudioBuffer<float>& buffer, int start, int count) override
        {
            const int before = m_flipCount;
            AudioProcessor::processChunk (buffer, start, count);
            flipsAt.insert (flipsAt.end(), static_cast<size_t> (m_flipCount - before), blockStart + start);
        }

    private:
        int m_flipCount = 0;
        std::unique_ptr<StateValueListener> m_flips;
    };
} // namespace

// A user wave fired by a note flips its indicator once, in the chunk the note falls in, however many modules
// run and whether or not one of them loads the wave: flipped once by each running module, it would flip back
// under the editor's eyes and the blink be lost.
TEST (EventScheduler, AFiredUserWaveFlipsItsIndicatorOncePerNoteHoweverManyModulesRun)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const test::TemporaryConfigHome preferences;
    constexpr int chunk = AudioProcessor::maxChunk;
    const struct
    {
        const char* name;
        std::vector<WarpelId> running;
        WarpelId target;
    } cases[] = {
        {"two modules", {WarpelId::Volume, WarpelId::Pan}, WarpelId::Volume},
        {"three modules", {WarpelId::Volume, WarpelId::Pan, WarpelId::Width}, WarpelId::Pan},
        {"three modules, the wave loaded into none",
         {WarpelId::Pan, WarpelId::Width, WarpelId::Time},
         WarpelId::Filter},
    };
    for (const auto& c : cases)
        for (const int blockSize : {64, 513, 1536})
        {
            SCOPED_TRACE (std::string (c.name) + ", host blocks of " + std::to_string (blockSize));
            FlipRecorder processor;
            processor.prepareToPlay (48000.0, blockSize);
            auto& document = processor.getUserDocument();
            const StateUpdateContext context (0);
            test::showOnly (document, c.running.front());
            for (const auto id : c.running)
            {
                document.getModuleState (id)->VISIBLE.setValue (1, context);
                document.getModuleState (id)->on.setValue (1, context);
            }
            document.getUserWave (2)->targetWave.getSimpleModifier()->setValue (
                SectionBandId{c.target, 0, Defs::Band::Mid}, context);
            document.fireWavesViaMidi.setValue (1, context);

            // Note 63 fires user wave 2: in the second host block, at its start, at a chunk's last and at a
            // chunk's first sample, at its last sample.
            std::vector<int> times{0, std::min (chunk, blockSize) - 1, chunk, blockSize - 1};
            times.erase (std::remove_if (times.begin(), times.end(), [&] (int t) { return t >= blockSize; }),
                         times.end());
            std::sort (times.begin(), times.end());
            times.erase (std::unique (times.begin(), times.end()), times.end());
            for (int block = 0; block < 3; ++block)
            {
                auto buffer = juce::AudioBuffer<float> (2, blockSize);
                for (int ch = 0; ch < 2; ++ch)
                    juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.25f, blockSize);
                juce::MidiBuffer midi;
                if (block == 1)
                    for (const int t : times)
                        midi.addEvent (juce::MidiMessage::noteOn (1, 63, 1.0f), t);
                processor.blockStart = block * blockSize;
                processor.processBlock (buffer, midi);
            }
            ASSERT_EQ (processor.getRunningModules().size(), static_cast<int> (c.running.size()));

            std::vector<int> expected;
            for (const int t : times)
                expected.push_back (blockSize + t / chunk * chunk);
            EXPECT_EQ (processor.flipsAt, expected) << "the chunks that flip the indicator";
        }
}
} // namespace wr
