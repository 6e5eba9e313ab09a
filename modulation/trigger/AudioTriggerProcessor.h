#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioNode.h"
#include "dsp/core/SamplerateListener.h"
#include "dsp/delay/SampleDelay.h"
#include "modulation/trigger/AudioTriggerFluxEnvelope.h"
#include "modulation/trigger/AudioTriggerOnsetDetector.h"
#include "runtime/fifo/CircularFifoStream.h"
#include "state/document/AudioTriggerState.h"
#include "state/document/InputMonitoringStateModel.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace wr
{
/** What the trigger panel reads of one graph: a stream of (level, trigger) elements. A trigger above 0 is an
    accepted onset's level, below 0 a rejected one's (negated). */
struct AudioTriggerGraphData
{
    struct Element
    {
        float level = 0.0f;
        float trigger = 0.0f;
    };

    DataSource<Element>* stream = nullptr;
};

/** Where the trigger puts the events of its accepted onsets: the owner's sorted trigger-event list. */
class AudioTriggerEventSink
{
public:
    /** An onset at `sampleOffset` of the current chunk with a MIDI-style velocity of 1 .. 127. */
    virtual void addAudioTriggerEvent (int sampleOffset, int velocity) = 0;

protected:
    ~AudioTriggerEventSink() = default;
};

/** What the processor core and the editor see of the audio trigger. */
class AbstractAudioTriggerProcessor
{
public:
    virtual ~AbstractAudioTriggerProcessor() = default;
    /** The 7 ms graph and the 0.4 ms graph (message thread reads them). */
    virtual const AudioTriggerGraphData& getFloatingGraphData() const = 0;
    virtual const AudioTriggerGraphData& getSnapshotGraphData() const = 0;
    virtual int getDetectionLatency() const = 0;
    virtual int getShiftLatency() const = 0;
    /** One chunk of at most 512 samples; MIDI goes to `midiOut` at `chunkOffset` + the chunk position. */
    virtual void process (juce::MidiBuffer& midiOut, int chunkOffset, int numSamples) = 0;
    /** Audio side only (between or inside blocks on the audio thread). */
    virtual void reset() = 0;
};

/** The global audio trigger on the audio side: conditions the main input or the sidechain with a four-pole
    high-pass and low-pass, finds onsets, turns each accepted one into a trigger event and, optionally, a MIDI
    note of 100 ms, delays the inputs by its latency so the modules hear the audio in line with the triggers,
    and, while the editor is open and shows the set-up panel, publishes the panel's two graph streams.

    `process` and `reset` run on the audio thread; `requestReset` is for any other thread and takes effect at
    the start of the next chunk. Sample-rate changes arrive where the processor is prepared, between blocks.
    Nothing allocates in `process`. */
class AudioTriggerProcessor final : public AbstractAudioTriggerProcessor,
                                    public AudioNode,
                                    public SamplerateBroadcaster::SingleListener
{
public:
    static constexpr int maxPendingNotes = 128;
    static constexpr int streamSlots = 1024;

    struct Ports
    {
        StereoBlock* mainInput = nullptr;
        StereoBlock* sidechain = nullptr;
    };

    /** `editorOpen` is the audio-side document's "editorOpen". With `compensation` the inputs are delayed by
        the trigger latency while the trigger is active. */
    AudioTriggerProcessor (AudioNodeContext* context, AudioTriggerEventSink& events, const Ports& ports,
                           AudioTriggerState& state, const InputMonitoringStateModel& monitoring,
                           const StateValue<bool>& editorOpen, bool compensation);
    ~AudioTriggerProcessor() override;

    const AudioTriggerGraphData& getFloatingGraphData() const override { return m_floatingData; }
    const AudioTriggerGraphData& getSnapshotGraphData() const override { return m_snapshotData; }
    int getDetectionLatency() const override { return m_detector.getHold(); }
    int getShiftLatency() const override { return m_shiftLatency; }
    void process (juce::MidiBuffer& midiOut, int chunkOffset, int numSamples) override;
    /** A chunk that `process` does not run for (the rack fully bypassed or suspended): only the note-offs
        due in it are written, where `process` would write them, so that every note sent ends on time. */
    void releaseNotes (juce::MidiBuffer& midiOut, int chunkOffset, int numSamples);
    void reset() override;
    /** Whether `process` would do nothing: off, no note-off to send and no reset asked for. An empty rack
        asks this on every chunk instead of calling `process`. */
    bool isIdle() const noexcept
    {
        return !m_state.active.m_value && m_pending.size() == 0 &&
               !m_resetRequested.load (std::memory_order_relaxed);
    }

    /** Any thread: the audio side resets the trigger before its next chunk. */
    void requestReset() noexcept { m_resetRequested.store (true, std::memory_order_release); }

    void sampleRateChanged (double sampleRate) override;

    int getNumPendingNotes() const noexcept { return m_pending.size(); }
    int getFloatingPeriod() const noexcept { return m_floatingAggregator.getPeriod(); }
    int getSnapshotPeriod() const noexcept { return m_snapshotAggregator.getPeriod(); }
    int getGraphRingSize() const noexcept { return static_cast<int> (m_graphRing.size()); }
    const MonoPort& getDetection() const noexcept { return m_detection; }

    /** The folding rule of the graph aggregators: the loudest level, and the largest accepted onset or else
        the largest rejected one. */
    struct AccumulateGraphElement
    {
        static void add (AudioTriggerGraphData::Element& accumulated,
                         const AudioTriggerGraphData::Element& e) noexcept;
    };

    /** The note-offs still to send, in the order their notes started; times count from the current chunk's
        start. Every note-on written through `start` gets its note-off. */
    class PendingNotes
    {
    public:
        /** Writes the note-on at `time`, after ending a pending note of the same number (and, should the list
            be full, its oldest note) at that position; the note-off follows `length` samples later. */
        void start (juce::MidiBuffer& midiOut, int chunkOffset, int note, int time, int velocity, int length);
        /** Writes the note-offs due within the chunk's `numSamples` and moves the others to the next chunk.
         */
        void releaseDue (juce::MidiBuffer& midiOut, int chunkOffset, int numSamples);
        int size() const noexcept { return m_count; }

    private:
        struct Entry
        {
            int note = 0;
            int time = 0;
        };

        void end (juce::MidiBuffer& midiOut, int chunkOffset, int index, int time);

        std::array<Entry, maxPendingNotes> m_entries{};
        int m_count = 0;
    };

private:
    void condition (int numSamples) noexcept;
    void emit (juce::MidiBuffer& midiOut, int chunkOffset, int numSamples);
    void writeGraph (int numSamples) noexcept;

    AudioTriggerEventSink& m_events;
    Ports m_ports;
    AudioTriggerState& m_state;
    const InputMonitoringStateModel& m_monitoring;
    const StateValue<bool>& m_editorOpen;

    StereoBlock m_conditioned;
    MonoPort m_detection;
    /** Per channel, four stages each. */
    float m_highPass[2][4] = {};
    float m_lowPass[2][4] = {};
    AudioTriggerFluxEnvelope m_envelope;
    AudioTriggerOnsetDetector m_detector;

    std::vector<float> m_graphRing;
    int m_graphMask = 0;
    int m_graphWrite = 0;
    CircularFifoStream<AudioTriggerGraphData::Element> m_floatingStream{streamSlots};
    CircularFifoStream<AudioTriggerGraphData::Element> m_snapshotStream{streamSlots};
    AudioTriggerGraphData m_floatingData;
    AudioTriggerGraphData m_snapshotData;
    DataAggregator<AudioTriggerGraphData::Element, AccumulateGraphElement> m_floatingAggregator{
        m_floatingStream, 1};
    DataAggregator<AudioTriggerGraphData::Element, AccumulateGraphElement> m_snapshotAggregator{
        m_snapshotStream, 1};

    PendingNotes m_pending;
    int m_shiftLatency = 0;
    double m_sampleRate = 44100.0;

    std::unique_ptr<LatencyCompensationDelay> m_mainDelay;
    std::unique_ptr<LatencyCompensationDelay> m_sidechainDelay;
    std::unique_ptr<StateValueListener> m_activeListener;
    std::atomic<bool> m_resetRequested{false};
};
} // namespace wr
