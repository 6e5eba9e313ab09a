/*
 * Drives a whole AudioTriggerProcessor with generated audio and checks its trigger events, MIDI
 * notes, latencies, graph streams and monitor output. TriggerRig fills the input, calls process()
 * chunk by chunk and is itself the event sink, so events arrive through addAudioTriggerEvent()
 * during the call, while MIDI is gathered after each block. process() rewrites the input block in
 * place, delaying it while the trigger is active, so the audio has to be written afresh before
 * each call. Tests change settings directly in the rig's state between calls. A test that calls
 * process() itself must also set base if it compares event positions.
 */
#include "modulation/trigger/AudioTriggerProcessor.h"

#include "dsp/core/AudioMath.h"
#include "dsp/core/AudioMathNodeContext.h"
#include "dsp/core/ModifiableStateValue.h"
#include "state/context/AbstractInputMonitoringProcessor.h"
#include "support/TestHelpers.h"
#include "TriggerTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace wr
{
namespace
{
    using Algorithm = AudioTriggerProcessorAlgorithm;
    using triggerTest::drumHits;

    // Records what the trigger sends to input monitoring: the left channel of the latest push in
    // full, and the number of samples over all pushes. The right channel and the latency calls are
    // ignored.
    struct Monitor final : AbstractInputMonitoringProcessor
    {
        // Reserved up front so that a push of up to 4096 samples does not allocate, which would
        // otherwise be counted against process().
        Monitor() { last.reserve (4096); }
        void pushMonitorSignal (const float* left, const float*, int count) override
        {
            last.assign (left, left + count);
            pushed += count;
        }
        void setLatency (int) override {}
        void setTapLatency (int) override {}
        int pushed = 0;
        std::vector<float> last;
    };

    // Hands the trigger a monitor the test can inspect; the trigger gets at it through its
    // context.
    struct Context final : AudioMathNodeContext
    {
        using AudioMathNodeContext::AudioMathNodeContext;
        AbstractInputMonitoringProcessor* getInputMonitoring() override { return &monitor; }
        Monitor monitor;
    };

    /** The trigger over its own input blocks; events and MIDI are collected with absolute sample positions.
     */
    struct TriggerRig : AudioTriggerEventSink
    {
        explicit TriggerRig (double rate = 48000.0, Algorithm algorithm = Algorithm::General,
                             bool compensation = true)
            : context (rate)
        {
            // The settings are in place before the trigger is built and reset, so both already see
            // the requested algorithm. midiOutNote is left at its default, with which no MIDI is
            // written, so a test that wants notes has to set it.
            state.algorithm.m_value = algorithm;
            state.detail.m_value = 0.8f;
            state.delay.m_value = 0.0f;
            state.threshold.m_value = 0.1f;
            state.active.m_value = true;
            state.setupIsVisible.m_value = true;
            // Room for many messages in advance, so that adding notes does not grow the buffer
            // while allocations are counted.
            midi.ensureSize (64 * 1024);
            // The rig passes itself as the sink and its own state by reference, so later changes
            // to the rig's members reach the trigger without another call.
            trigger = std::make_unique<AudioTriggerProcessor> (
                &context, *this, AudioTriggerProcessor::Ports{&main, &sidechain}, state, monitoring,
                editorOpen, compensation);
            trigger->reset();
        }

        void addAudioTriggerEvent (int offset, int velocity) override
        {
            // The offset counts from the start of the chunk being processed, so base must hold
            // that chunk's absolute position before process() is called.
            events.emplace_back (base + offset, velocity);
        }

        /** Runs `count` samples of `signal` through the main input, in chunks of `chunk` inside blocks of
            1024, from sample `from` of the signal on; `analysed` false leaves the chunks unprocessed, as a
            bypassed rack does, and only releases the notes due in them. */
        void run (int count, const std::function<float (int)>& signal, int chunk = 512, int from = 0,
                  bool analysed = true)
        {
            for (int done = 0; done < count;)
            {
                midi.clear();
                const int block = std::min (1024, count - done);
                for (int offset = 0; offset < block; offset += chunk)
                {
                    // A chunk never crosses the end of its block: a chunk size of 300 splits 1024
                    // samples into 300, 300, 300 and 124.
                    const int n = std::min (chunk, block - offset);
                    for (int i = 0; i < n; ++i)
                        main.left[i] = main.right[i] = signal (from + done + offset + i);
                    main.perSample = true;
                    // The sidechain is silent throughout, so what a run detects comes from the
                    // main input.
                    sidechain.setConstant (0.0f, 0.0f);
                    base = from + done + offset;
                    if (analysed)
                        trigger->process (midi, offset, n);
                    else
                        trigger->releaseNotes (midi, offset, n);
                }
                // MIDI positions count from the start of the block, unlike event offsets, because
                // the trigger is told the chunk's offset. In the second chunk of 512 in the block
                // at 1024, an event at offset 10 gives 1536 + 10 = 1546, and its note at position
                // 522 gives 1024 + 522 = 1546.
                for (const auto metadata : midi)
                    messages.emplace_back (from + done + metadata.samplePosition, metadata.getMessage());
                done += block;
            }
        }

        // The context, state and blocks are declared before the trigger and so outlive it when the
        // rig is destroyed.
        Context context;
        AudioTriggerState state;
        InputMonitoringStateModel monitoring;
        ModifiableStateValue<bool> editorOpen{false};
        StereoBlock main, sidechain;
        juce::MidiBuffer midi;
        std::unique_ptr<AudioTriggerProcessor> trigger;
        std::vector<std::pair<int, int>> events;
        std::vector<std::pair<int, juce::MidiMessage>> messages;
        // Absolute position of the current chunk. It stays 0 in tests that call process() directly
        // without setting it.
        int base = 0;
    };
} // namespace

TEST (AudioTriggerProcessor, DrumHitsGiveOneTriggerEachAtTheDetectorsTimeForEveryAlgorithm)
{
    const double rate = 48000.0;
    for (const Algorithm algorithm : {Algorithm::Drums, Algorithm::General, Algorithm::Complex})
    {
        std::vector<int> times[2];
        for (const float delay : {0.0f, 0.5f})
        {
            TriggerRig rig (rate, algorithm);
            rig.state.delay.m_value = delay;
            // Chunks of 300 do not divide the blocks evenly, so onsets and their waiting times
            // fall across chunks of different lengths.
            rig.run (
                static_cast<int> (2.6 * rate), [rate] (int n) { return drumHits (n, rate); }, 300);
            ASSERT_EQ (rig.events.size(), 5u) << static_cast<int> (algorithm);
            for (const auto& [time, velocity] : rig.events)
            {
                times[delay == 0.0f ? 0 : 1].push_back (time);
                // The lower bound matters for MIDI: a note-on with velocity 0 counts as a
                // note-off.
                EXPECT_GE (velocity, 1);
                EXPECT_LE (velocity, 127);
            }
        }
        const int hold = AudioTriggerOnsetDetector::holdFor (rate, algorithm);
        for (size_t k = 0; k < 5; ++k)
        {
            const int start =
                static_cast<int> (0.1 * rate) + static_cast<int> (k) * static_cast<int> (0.5 * rate);
            // The same window as for the bare detector: with Complex the first event may lie from
            // 4800 + 960 - 1 = 5759 to 5999. The trigger may add no lateness of its own to the
            // event time.
            EXPECT_GE (times[0][k], start + hold - 1);
            EXPECT_LE (times[0][k], start + hold - 1 + static_cast<int> (0.005 * rate));
            EXPECT_EQ (times[1][k] - times[0][k], 192); // delay 0.5: 4 ms later
        }
    }
}

TEST (AudioTriggerProcessor, SilenceAfterAResetAndAConstantInputDetectNothing)
{
    TriggerRig rig;
    // Real hits come first, so that the reset has detection state to clear; a fresh rig would pass
    // the silent run more easily.
    rig.run (48000, [] (int n) { return drumHits (n, 48000.0); });
    ASSERT_FALSE (rig.events.empty());
    rig.events.clear();
    rig.trigger->reset();
    rig.run (48000, [] (int) { return 0.0f; });
    EXPECT_TRUE (rig.events.empty());
}

TEST (AudioTriggerProcessor, AConstantBlockIsAnalysedAsCopiesOfItsFirstSample)
{
    TriggerRig constant, expanded;
    for (int block = 0; block < 40; ++block)
    {
        // Five silent blocks alternate with five at 0.6, so the level steps up at blocks 5, 15, 25
        // and 35, each time exactly on a block border.
        const float level = block % 10 < 5 ? 0.0f : 0.6f;
        constant.main.setConstant (level, level);
        expanded.main.setConstant (level, level);
        // Same level, but written out for every sample, so this rig takes the per-sample path
        // while the other keeps its constant block.
        expanded.main.expand (512);
        // Both rigs need the block's position, or all events would be placed within the first 512
        // samples and the lists would say less about timing.
        constant.base = expanded.base = block * 512;
        constant.trigger->process (constant.midi, 0, 512);
        expanded.trigger->process (expanded.midi, 0, 512);
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (constant.trigger->getDetection().values[0][i],
                       expanded.trigger->getDetection().values[0][i])
                << block << " " << i;
    }
    EXPECT_EQ (constant.events, expanded.events);
    EXPECT_FALSE (constant.events.empty()); // the steps are onsets
}

TEST (AudioTriggerProcessor, LatenciesFollowRateAndAlgorithm)
{
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const Algorithm algorithm : {Algorithm::Drums, Algorithm::General, Algorithm::Complex})
        {
            TriggerRig rig (rate, algorithm);
            const double seconds = algorithm == Algorithm::Complex ? 0.02 : 0.01;
            EXPECT_EQ (rig.trigger->getDetectionLatency(), static_cast<int> (std::ceil (rate * seconds)))
                << rate;
            // The shift is 4 ms to the nearest sample: 44100 · 0.004 = 176.4 gives 176. It does
            // not depend on the algorithm.
            EXPECT_EQ (rig.trigger->getShiftLatency(), static_cast<int> (std::lround (rate * 0.004))) << rate;
        }
    TriggerRig rig (44100.0);
    EXPECT_EQ (rig.trigger->getFloatingPeriod(), 308);
    EXPECT_EQ (rig.trigger->getSnapshotPeriod(), 17);
    // Switching to Complex later still finds the graph delay inside the ring.
    rig.state.algorithm.m_value = Algorithm::Complex;
    // The ring has to hold the Complex delay and one chunk: 882 + 176 + 512 = 1570 samples,
    // although this rig was built for General, whose hold is only 441.
    EXPECT_GE (rig.trigger->getGraphRingSize(),
               AudioTriggerOnsetDetector::holdFor (44100.0, Algorithm::Complex) +
                   static_cast<int> (44100.0 * 0.004) + 512);
    // A power of two has a single bit set, so n & (n - 1) is 0. Together with the minimum above,
    // the ring has at least 2048 entries.
    EXPECT_EQ (rig.trigger->getGraphRingSize() & (rig.trigger->getGraphRingSize() - 1), 0);
}

TEST (AudioTriggerProcessor, InputsAreDelayedByTheTriggerLatencyOnlyWhileActive)
{
    TriggerRig rig;
    const int latency = rig.trigger->getDetectionLatency() + rig.trigger->getShiftLatency();
    // Sends a single 1.0 at sample 3 of the first chunk and returns the sample at which it comes
    // out, or -1 if it does not within three chunks. The comparison is exact, so the delay must
    // pass samples through unchanged.
    auto impulseAt = [&rig] (bool active)
    {
        rig.state.active.m_value = active;
        for (int chunk = 0; chunk < 3; ++chunk)
        {
            // Clears the previous call's output from the block before the new input is written.
            rig.main.setConstant (0.0f, 0.0f);
            rig.main.expand (512);
            rig.main.left[3] = chunk == 0 ? 1.0f : 0.0f;
            rig.trigger->process (rig.midi, 0, 512);
            for (int i = 0; i < 512; ++i)
                if (rig.main.left[i] == 1.0f)
                    return chunk * 512 + i;
        }
        return -1;
    };
    // At 48 kHz the latency is 480 + 192 = 672, so the impulse is expected at 675, which is sample
    // 163 of the second chunk.
    EXPECT_EQ (impulseAt (true), 3 + latency);
    EXPECT_EQ (impulseAt (false), 3);
}

TEST (AudioTriggerProcessor, MidiNotesAndTheirNoteOffs)
{
    const double rate = 48000.0;
    const int length = static_cast<int> (0.1 * rate);
    struct Case
    {
        int setting, note;
    };
    // The setting is one above the MIDI note, as 0 stands for no note: 1 plays note 0 and 128
    // plays note 127, the two ends of the range.
    for (const auto c : {Case{1, 0}, Case{128, 127}, Case{61, 60}})
    {
        TriggerRig rig (rate);
        rig.state.midiOutNote.m_value = c.setting;
        // 1.3 s holds the hits at 0.1, 0.6 and 1.1 s and leaves time for the last note to end. The
        // hits are 500 ms apart and a note lasts 100 ms, so note-ons and note-offs strictly
        // alternate.
        rig.run (
            static_cast<int> (1.3 * rate), [rate] (int n) { return drumHits (n, rate); }, 200);
        ASSERT_EQ (rig.events.size(), 3u);
        ASSERT_EQ (rig.messages.size(), 6u);
        for (size_t k = 0; k < 3; ++k)
        {
            const auto& on = rig.messages[2 * k];
            const auto& off = rig.messages[2 * k + 1];
            EXPECT_TRUE (on.second.isNoteOn());
            EXPECT_EQ (on.second.getNoteNumber(), c.note);
            EXPECT_EQ (on.second.getChannel(), 1);
            EXPECT_EQ (on.second.getVelocity(), rig.events[k].second);
            EXPECT_EQ (on.first, rig.events[k].first); // the event's own position
            EXPECT_TRUE (off.second.isNoteOff());
            EXPECT_EQ (off.second.getNoteNumber(), c.note);
            EXPECT_EQ (off.first - on.first, length);
        }
    }
    // Note 0 writes no MIDI but still makes trigger events.
    TriggerRig silent;
    silent.run (48000, [rate] (int n) { return drumHits (n, rate); });
    EXPECT_FALSE (silent.events.empty());
    EXPECT_TRUE (silent.messages.empty());
}

TEST (AudioTriggerProcessor, RepeatedNoteEndsTheOldOneFirstAndNoteOffsSurviveDeactivation)
{
    const double rate = 48000.0;
    TriggerRig rig (rate);
    rig.state.midiOutNote.m_value = 40;
    // Hits every 50 ms: each new onset arrives while the previous note still sounds.
    auto fastHits = [rate] (int n) { return drumHits (n % 2400 + 4800, rate) * (n < 12000 ? 1.0f : 0.0f); };
    rig.run (12000, fastHits);
    ASSERT_GE (rig.events.size(), 2u);
    ASSERT_GE (rig.messages.size(), 3u);
    EXPECT_TRUE (rig.messages[0].second.isNoteOn());
    EXPECT_TRUE (rig.messages[1].second.isNoteOff());
    EXPECT_TRUE (rig.messages[2].second.isNoteOn());
    EXPECT_EQ (rig.messages[1].first,
               rig.messages[2].first); // ended at the same position, before the new one
    // Hits start up to sample 9600, so the last note ends after 14400, beyond the 12000 samples
    // run so far.
    EXPECT_EQ (rig.trigger->getNumPendingNotes(), 1);

    // The last note's note-off still arrives after the trigger is switched off.
    rig.state.active.m_value = false;
    // 9600 more samples cover the rest of the note. Positions start at 0 again in this run, so
    // from here on only the numbers of messages are compared.
    rig.run (static_cast<int> (0.2 * rate), [] (int) { return 0.0f; });
    EXPECT_EQ (rig.trigger->getNumPendingNotes(), 0);
    int ons = 0, offs = 0;
    for (const auto& m : rig.messages)
        (m.second.isNoteOn() ? ons : offs) += 1;
    EXPECT_EQ (ons, offs);
}

// A rack fully bypassed 10 ms after a note-on, for 1.5 s, leaves its chunks unanalysed: the hits in them send
// nothing, but the note sent before ends where it ends when every chunk is analysed.
TEST (AudioTriggerProcessor, ChunksLeftUnanalysedStillEndTheNotesOnTime)
{
    const double rate = 48000.0;
    const auto hits = [rate] (int n) { return drumHits (n, rate); };
    const int firstHit = static_cast<int> (0.1 * rate), tenMs = static_cast<int> (0.01 * rate);
    // 7 and 200 leave a short chunk at the end of each block (2 and 24 samples), while 512 divides
    // it evenly, so note-offs fall at varied places within the chunks.
    for (const int chunk : {7, 200, 512})
    {
        SCOPED_TRACE ("chunks of " + std::to_string (chunk));
        TriggerRig analysed (rate), bypassed (rate);
        for (auto* rig : {&analysed, &bypassed})
            rig->state.midiOutNote.m_value = 40;
        analysed.run (static_cast<int> (1.7 * rate), hits, chunk);
        ASSERT_GE (analysed.messages.size(), 6u); // the hits at 600 ms and 1.1 s sound too
        const auto on = analysed.messages[0], off = analysed.messages[1];
        ASSERT_TRUE (on.second.isNoteOn());
        ASSERT_TRUE (off.second.isNoteOff());
        ASSERT_GT (on.first, firstHit);
        ASSERT_LT (on.first, firstHit + 3 * tenMs); // the first hit's, its detection latency later

        // Whole blocks of 1024 up to the first one past the note-on's 10 ms, then 1.5 s bypassed.
        const int bypassFrom = (on.first + tenMs + 1023) / 1024 * 1024;
        bypassed.run (bypassFrom, hits, chunk);
        // Passes the hits at 28800, 52800 and 76800 as well, each of which would add messages if
        // the chunks were analysed.
        bypassed.run (static_cast<int> (1.5 * rate), hits, chunk, bypassFrom, false);
        ASSERT_EQ (bypassed.messages.size(), 2u);
        EXPECT_EQ (bypassed.messages[0].first, on.first);
        EXPECT_TRUE (bypassed.messages[0].second.isNoteOn());
        const auto& [time, message] = bypassed.messages[1];
        EXPECT_TRUE (message.isNoteOff());
        EXPECT_EQ (time, off.first);
        EXPECT_EQ (time - on.first, static_cast<int> (0.1 * rate));
        EXPECT_EQ (message.getChannel(), on.second.getChannel());
        EXPECT_EQ (message.getNoteNumber(), on.second.getNoteNumber());
        EXPECT_EQ (bypassed.trigger->getNumPendingNotes(), 0);
    }
}

TEST (AudioTriggerProcessor, EveryNoteOnGetsItsNoteOffWithAllNotesPending)
{
    // All 128 notes pending at once, then one more onset: nothing stays on.
    AudioTriggerProcessor::PendingNotes pending;
    juce::MidiBuffer midi;
    for (int note = 0; note < 128; ++note)
        pending.start (midi, 0, note, 10, 100, 4800);
    EXPECT_EQ (pending.size(), 128);
    // Restarting a sounding note replaces its entry, so the number pending stays at 128 while the
    // buffer gains a note-off and a note-on.
    pending.start (midi, 0, 7, 11, 100, 4800); // the 129th note-on: note 7 ends first, then starts again
    EXPECT_EQ (pending.size(), 128);
    // 20 chunks of 512 make 10240 samples, well past the note length of 4800, so every note has
    // come due.
    for (int chunk = 0; chunk < 20; ++chunk)
        pending.releaseDue (midi, 0, 512);
    EXPECT_EQ (pending.size(), 0);
    int ons = 0, offs = 0, sounding[128] = {};
    // A MidiBuffer is read in order of position, and messages at one position in the order they
    // were added. That keeps the early note-off of note 7 ahead of its second note-on.
    for (const auto metadata : midi)
    {
        const auto m = metadata.getMessage();
        if (m.isNoteOn())
            ++ons, ++sounding[m.getNoteNumber()];
        else if (m.isNoteOff())
            ++offs, --sounding[m.getNoteNumber()];
        // Checked after each message, not only at the end: below 0 would be a note-off without a
        // note, above 1 a note started twice without ending.
        ASSERT_GE (sounding[m.getNoteNumber()], 0);
        ASSERT_LE (sounding[m.getNoteNumber()], 1);
    }
    EXPECT_EQ (ons, 129);
    EXPECT_EQ (offs, 129);
}

TEST (AudioTriggerProcessor, AnImpulseEqualToTheThresholdTriggersNothingAndShowsNegative)
{
    const double rate = 48000.0;
    // A first rig with threshold 0 finds the exact value and position of the first impulse, which
    // the second rig then uses as its threshold.
    TriggerRig probe (rate);
    probe.state.threshold.m_value = 0.0f;
    float level = 0.0f;
    int at = -1;
    probe.editorOpen.setValue (false);
    // Stops at the first block with an impulse, and the break below keeps the first one in that
    // block.
    for (int done = 0; done < 24000 && at < 0; done += 512)
    {
        for (int i = 0; i < 512; ++i)
            probe.main.left[i] = probe.main.right[i] = drumHits (done + i, rate);
        probe.main.perSample = true;
        probe.trigger->process (probe.midi, 0, 512);
        for (int i = 0; i < 512; ++i)
            if (probe.trigger->getDetection().values[0][i] > 0.0f)
            {
                level = probe.trigger->getDetection().values[0][i];
                at = done + i;
                break;
            }
    }
    ASSERT_GT (level, 0.0f);

    TriggerRig rig (rate);
    rig.state.threshold.m_value = level;
    // Same audio in the same chunks from sample 0, so the impulse comes out bit for bit as in the
    // probe and the comparison can be exact. The last pass is the block that contains it.
    for (int done = 0; done <= at; done += 512)
    {
        for (int i = 0; i < 512; ++i)
            rig.main.left[i] = rig.main.right[i] = drumHits (done + i, rate);
        rig.main.perSample = true;
        rig.trigger->process (rig.midi, 0, 512);
        if (at < done + 512)
        {
            // A rejected onset stays in the detection signal with its sign turned, so its size can
            // still be shown.
            EXPECT_EQ (rig.trigger->getDetection().values[0][at - done], -level);
        }
    }
    EXPECT_TRUE (rig.events.empty());
}

TEST (AudioTriggerProcessor, GraphStreamsOnlyWhileTheEditorIsOpen)
{
    const double rate = 44100.0;
    TriggerRig rig (rate);
    std::vector<AudioTriggerGraphData::Element> read (2048);
    // With the editor closed the stream must stay empty. These 4410 samples end just where the
    // first hit begins.
    rig.run (4410, [rate] (int n) { return drumHits (n, rate); });
    EXPECT_EQ (rig.trigger->getFloatingGraphData().stream->read (read.data(), 2048), 0);
    rig.editorOpen.setValue (true);
    rig.run (static_cast<int> (0.5 * rate), [rate] (int n) { return drumHits (n + 4410, rate); });
    const int floating = rig.trigger->getFloatingGraphData().stream->read (read.data(), 2048);
    // One element per 308 samples: 22050 / 308 = 71.6, so 71 complete elements.
    EXPECT_EQ (floating, static_cast<int> (0.5 * rate) / 308);
    float loudest = 0.0f, trigger = 0.0f;
    for (int i = 0; i < floating; ++i)
    {
        loudest = std::max (loudest, read[static_cast<size_t> (i)].level);
        trigger = std::max (trigger, read[static_cast<size_t> (i)].trigger);
    }
    EXPECT_GT (loudest, 0.3f);
    EXPECT_GT (trigger, 0.1f); // the accepted onset of the hit at 100 ms
    // The snapshot stream is full (1023 elements) and drops the rest.
    EXPECT_EQ (rig.trigger->getSnapshotGraphData().stream->read (read.data(), 2048), 1023);
}

TEST (AudioTriggerProcessor, GraphStreamsOnlyWhileTheSetUpPanelShows)
{
    const double rate = 44100.0;
    TriggerRig rig (rate);
    std::vector<AudioTriggerGraphData::Element> read (2048);
    // The editor is open throughout, so only the panel's visibility decides in this test.
    rig.editorOpen.setValue (true);
    rig.state.setupIsVisible.m_value = false;
    rig.run (4410, [rate] (int n) { return drumHits (n, rate); });
    EXPECT_EQ (rig.trigger->getFloatingGraphData().stream->read (read.data(), 2048), 0);
    EXPECT_EQ (rig.trigger->getSnapshotGraphData().stream->read (read.data(), 2048), 0);
    rig.state.setupIsVisible.m_value = true;
    rig.run (4410, [rate] (int n) { return drumHits (n + 4410, rate); });
    // 4410 / 308 = 14.3, so 14 complete elements once the panel shows.
    EXPECT_EQ (rig.trigger->getFloatingGraphData().stream->read (read.data(), 2048), 4410 / 308);
}

TEST (AudioTriggerProcessor, GraphElementsKeepTheLargestAcceptedOrElseTheLargestRejectedOnset)
{
    using E = AudioTriggerGraphData::Element;
    E a;
    // The sign tells accepted onsets (positive) from rejected ones (negative). Level and trigger
    // are kept separately: 0.5 is the largest level, and -0.3 the rejected onset of largest size.
    for (const E e : {E{0.2f, -0.0f}, E{0.5f, -0.3f}, E{0.1f, -0.1f}})
        AudioTriggerProcessor::AccumulateGraphElement::add (a, e);
    EXPECT_EQ (a.level, 0.5f);
    EXPECT_EQ (a.trigger, -0.3f);
    // An accepted onset replaces the rejected one although 0.25 is smaller than 0.3, and the
    // larger rejected one that follows cannot displace it.
    AudioTriggerProcessor::AccumulateGraphElement::add (a, E{0.0f, 0.25f});
    AudioTriggerProcessor::AccumulateGraphElement::add (a, E{0.0f, -0.9f});
    EXPECT_EQ (a.trigger, 0.25f);
}

TEST (AudioTriggerProcessor, TheMonitorHearsTheConditionedSignal)
{
    // Monitored while mode 2 and source 0 select the trigger; hp 0 and lp 1 leave the input as it is; hp 1
    // (21.1 kHz, held below half the rate) removes a 1 kHz tone almost entirely.
    TriggerRig rig;
    rig.monitoring.mode.m_value = InputMonitoringMode::DetectorInput;
    rig.monitoring.source.m_value = Defs::InputMonitoringSource::AudioTrigger;
    auto tone = [] (int n)
    { return 0.5f * std::sin (2.0f * 3.14159265f * 1000.0f * static_cast<float> (n) / 48000.0f); };
    rig.run (1024, tone);
    EXPECT_EQ (rig.context.monitor.pushed, 1024);
    // The last push is the second chunk, so it starts at sample 512 of the tone. The match is with
    // the undelayed tone: the monitor does not get the latency that the active trigger adds to the
    // inputs.
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (rig.context.monitor.last[static_cast<size_t> (i)], tone (512 + i));
    rig.state.hpCutoff.m_value = 1.0f;
    rig.run (4096, tone);
    float peak = 0.0f;
    // Only the last 512 of the 4096 samples are measured, which gives the filter 3584 samples to
    // settle after the cutoff changed.
    for (float v : rig.context.monitor.last)
        peak = std::max (peak, std::abs (v));
    EXPECT_LT (peak, 1.0e-3f);
    // The mode stays as it was; another source alone has to stop the pushes.
    rig.monitoring.source.m_value = Defs::InputMonitoringSource::EnvelopeFollower;
    const int before = rig.context.monitor.pushed;
    rig.run (512, tone);
    EXPECT_EQ (rig.context.monitor.pushed, before);
}

TEST (AudioTriggerProcessor, ResetRequestedFromAnotherThreadRunsAtTheNextChunk)
{
    TriggerRig rig;
    rig.state.midiOutNote.m_value = 1;
    rig.run (24000, [] (int n) { return drumHits (n, 48000.0); });
    ASSERT_FALSE (rig.events.empty());
    std::thread other ([&rig] { rig.trigger->requestReset(); });
    // Joining first makes sure the request has been made before the next chunk is processed.
    other.join();
    // Inside an onset with peak 0 after the reset: continuing the same hit fires nothing.
    rig.events.clear();
    rig.run (1000, [] (int) { return 0.0f; });
    EXPECT_TRUE (rig.events.empty());
}

TEST (AudioTriggerProcessor, ProcessAllocatesNothing)
{
    for (const Algorithm algorithm : {Algorithm::Drums, Algorithm::General, Algorithm::Complex})
    {
        TriggerRig rig (48000.0, algorithm);
        rig.state.midiOutNote.m_value = 50;
        // Both cutoffs are moved away from the values that leave the input as it is, so the
        // filters take part in the count.
        rig.state.hpCutoff.m_value = 0.1f;
        rig.state.lpCutoff.m_value = 0.9f;
        rig.editorOpen.setValue (true);
        rig.monitoring.mode.m_value = InputMonitoringMode::DetectorInput;
        rig.messages.reserve (4096);
        // The sink appends to this vector from inside process(), so it needs its room before
        // counting starts.
        rig.events.reserve (4096);
        wr::test::AllocationCounter counter;
        for (int block = 0; block < 200; ++block)
        {
            for (int i = 0; i < 512; ++i)
                rig.main.left[i] = rig.main.right[i] = drumHits (block * 512 + i, 48000.0);
            rig.main.perSample = true;
            // Switches between main input and sidechain during the run, so a change of source is
            // covered by the count too.
            rig.state.useSidechain.m_value = block % 3 == 0;
            rig.trigger->process (rig.midi, 0, 512);
            // Emptied every 40 blocks so that the messages stay within the reserved size; clearing
            // keeps the storage.
            if (block % 40 == 39)
                rig.midi.clear();
        }
        // Called before the count is read, so reset() must not allocate either.
        rig.trigger->reset();
        EXPECT_EQ (counter.count(), 0) << static_cast<int> (algorithm);
    }
}

TEST (AudioTriggerProcessor, AudioThreadAndPanelReaderRunConcurrently)
{
    // Run under ThreadSanitizer: the panel reads both streams while the audio side processes.
    TriggerRig rig;
    rig.editorOpen.setValue (true);
    std::atomic<bool> done{false};
    std::atomic<int> received{0};
    // This thread is the only reader of both streams and the test's own thread the only writer. It
    // touches nothing else that processing uses.
    std::thread panel (
        [&]
        {
            std::vector<AudioTriggerGraphData::Element> elements (256);
            while (!done.load())
            {
                received += rig.trigger->getFloatingGraphData().stream->read (elements.data(), 256);
                received += rig.trigger->getSnapshotGraphData().stream->read (elements.data(), 256);
            }
        });
    for (int block = 0; block < 400; ++block)
    {
        for (int i = 0; i < 512; ++i)
            rig.main.left[i] = rig.main.right[i] = drumHits (block * 512 + i, 48000.0);
        rig.main.perSample = true;
        rig.trigger->process (rig.midi, 0, 512);
    }
    done = true;
    // The thread refers to the rig and the counters on this stack, so it has to end before the
    // test returns and before the total is read.
    panel.join();
    EXPECT_GT (received.load(), 0);
}
} // namespace wr
