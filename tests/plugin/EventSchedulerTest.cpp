#include "dsp/core/AudioMathNodeContext.h"
#include "plugin/framework/EventScheduler.h"
#include "state/document/PluginState.h"

#include <gtest/gtest.h>

#include <string>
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
        scheduler.take (events, c.extraLatency);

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
        events.insertSorted (note (1000, TriggerEvent::midi));
    TriggerEvent off = note (10, TriggerEvent::midi);
    off.type = TriggerEvent::noteOff;
    events.insertSorted (off);
    scheduler.take (events, 0);
    EXPECT_EQ (scheduler.getNumPending(), static_cast<int> (EventScheduler::capacity))
        << "a note-off is not the module's; a note-on beyond the storage is dropped";
    scheduler.clear();
    EXPECT_EQ (scheduler.getNumPending(), 0);
}
} // namespace wr
