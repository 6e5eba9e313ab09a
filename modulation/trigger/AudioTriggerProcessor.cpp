/*
 * Runs the audio trigger chunk by chunk: the chosen input is copied, filtered and turned into a
 * detection signal, which the detector overwrites with impulses and emit turns into events and
 * notes. These steps share m_conditioned and m_detection, so their order matters: emit flips the
 * sign of rejected impulses in place, and writeGraph later publishes that result. The inputs are
 * delayed only after detection, which has to hear the undelayed signal. Note-offs live in a
 * separate list that survives a reset and that process serves even while the trigger is off.
 */
#include "modulation/trigger/AudioTriggerProcessor.h"

#include "dsp/core/AudioMath.h"
#include "state/context/AbstractInputMonitoringProcessor.h"
#include "resources/constants/FrequencyScale.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** G of a trapezoidal one-pole at a normalised frequency (ten octaves from 20.6 Hz). */
    float stageGain (float normalised, double sampleRate) noexcept
    {
        const double f = wr::FrequencyScale::toHz (static_cast<double> (normalised));
        const double ratio = f / sampleRate;
        // The cap keeps the ratio below one half, where the tangent runs to infinity; a cutoff
        // above that is treated as 0.4999 of the sample rate.
        const double g =
            ratio > 0.0 ? std::max (0.0, std::tan (3.141592653589793 * std::min (ratio, 0.4999))) : 0.0;
        return static_cast<float> (g / (1.0 + g));
    }

    /** Four cascaded stages in place; high-pass stages pass x - lp on, low-pass stages lp. */
    template <bool highPass> void runFourStages (float* x, int n, float g, float (&s)[4]) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            float in = x[i];
            for (float& state : s)
            {
                // v is half the trapezoidal step: added once it gives the output, added twice the
                // state for the next sample. The states stay in the caller's array, so the filter
                // continues across chunks.
                const float v = (in - state) * g;
                const float lp = state + v;
                state = lp + v;
                in = highPass ? in - lp : lp;
            }
            x[i] = in;
        }
    }

    int nextPowerOfTwo (int n) noexcept
    {
        int p = 1;
        while (p < n)
            p <<= 1;
        return p;
    }
} // namespace

void AudioTriggerProcessor::AccumulateGraphElement::add (AudioTriggerGraphData::Element& a,
                                                         const AudioTriggerGraphData::Element& e) noexcept
{
    a.level = std::max (a.level, e.level);
    const float larger = std::max (a.trigger, e.trigger);
    // Rejected onsets are negative, so the minimum is the loudest of them: -0.3 and -0.5 fold to
    // -0.5, while -0.5 and 0.2 fold to 0.2.
    a.trigger = larger > 0.0f ? larger : std::min (a.trigger, e.trigger);
}

AudioTriggerProcessor::AudioTriggerProcessor (AudioNodeContext* context, AudioTriggerEventSink& events,
                                              const Ports& ports, AudioTriggerState& state,
                                              const InputMonitoringStateModel& monitoring,
                                              const StateValue<bool>& editorOpen, bool compensation)
    : AudioNode (context), m_events (events), m_ports (ports), m_state (state), m_monitoring (monitoring),
      m_editorOpen (editorOpen), m_envelope (this, &m_conditioned, &m_detection),
      m_detector (this, AudioTriggerOnsetDetector::Ports{&m_conditioned, &m_detection, &state.detail,
                                                         &state.threshold, &state.delay, &state.algorithm})
{
    m_detection.perSample = true;
    m_floatingData.stream = &m_floatingStream;
    m_snapshotData.stream = &m_snapshotStream;
    // Both delays exist or neither does; process tests only the main one before it uses the two.
    if (compensation)
    {
        m_mainDelay = std::make_unique<LatencyCompensationDelay> (this, nullptr);
        m_sidechainDelay = std::make_unique<LatencyCompensationDelay> (this, nullptr);
    }
    if (context != nullptr)
        context->getAudioMath().addListener (*this);
    else
        sampleRateChanged (44100.0);
    m_activeListener.reset (state.active.addValueListener (false,
                                                           [this] (bool active)
                                                           {
                                                               if (!active)
                                                                   reset();
                                                           }));
    if (!state.active.m_value)
        reset();
}

AudioTriggerProcessor::~AudioTriggerProcessor() = default;

void AudioTriggerProcessor::sampleRateChanged (double sampleRate)
{
    m_sampleRate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : 44100.0;
    m_shiftLatency = static_cast<int> (std::lround (m_sampleRate * 0.004));
    const auto fs = static_cast<float> (m_sampleRate);
    m_floatingAggregator.setPeriod (static_cast<int> (0.007f * fs));
    m_snapshotAggregator.setPeriod (static_cast<int> (0.0004f * fs));
    // Sized for the longest detection latency (Complex), so that switching the algorithm later still finds
    // the graph delay inside the ring.
    const int longestHold =
        AudioTriggerOnsetDetector::holdFor (m_sampleRate, AudioTriggerProcessorAlgorithm::Complex);
    // A power of two lets a bit mask wrap the index: at 44100 Hz, 176.4 + 882 + 512 is cut to 1570
    // and rounded up to 2048.
    const int size = nextPowerOfTwo (static_cast<int> (0.004 * m_sampleRate + longestHold + 512));
    m_graphRing.assign (static_cast<size_t> (size), 0.0f);
    m_graphMask = size - 1;
    m_graphWrite = 0;
}

// Clears the audio memory but leaves m_pending alone, so notes already started still get their
// note-offs. The graph write position can stay where it is, as the whole ring is zero.
void AudioTriggerProcessor::reset()
{
    for (int c = 0; c < 2; ++c)
    {
        std::fill (std::begin (m_highPass[c]), std::end (m_highPass[c]), 0.0f);
        std::fill (std::begin (m_lowPass[c]), std::end (m_lowPass[c]), 0.0f);
    }
    std::fill (m_graphRing.begin(), m_graphRing.end(), 0.0f);
    m_envelope.reset();
    m_detector.reset();
    if (m_mainDelay != nullptr)
        m_mainDelay->clear();
    if (m_sidechainDelay != nullptr)
        m_sidechainDelay->clear();
}

void AudioTriggerProcessor::process (juce::MidiBuffer& midiOut, int chunkOffset, int numSamples)
{
    // Read before taken: the locked exchange only when a reset was asked for.
    if (m_resetRequested.load (std::memory_order_relaxed) &&
        m_resetRequested.exchange (false, std::memory_order_acq_rel))
        reset();
    const int n = std::clamp (numSamples, 0, maxBlockSize);
    if (m_state.active.m_value && n > 0)
    {
        if (m_ports.mainInput != nullptr)
            m_ports.mainInput->expand (n);
        if (m_ports.sidechain != nullptr)
            m_ports.sidechain->expand (n);

        auto* context = getNodeContext();
        auto* monitor = context != nullptr ? context->getInputMonitoring() : nullptr;
        const bool monitored = monitor != nullptr &&
                               m_monitoring.mode.m_value == InputMonitoringMode::DetectorInput &&
                               m_monitoring.source.m_value == Defs::InputMonitoringSource::AudioTrigger;

        const StereoBlock* source = m_state.useSidechain.m_value && m_ports.sidechain != nullptr
                                        ? m_ports.sidechain
                                        : m_ports.mainInput;
        if (source != nullptr)
            m_conditioned.copyFrom (*source, n);
        else
            m_conditioned.setConstant (0.0f, 0.0f);
        m_detection.perSample = true;
        condition (n);

        m_envelope.process (n, m_state.algorithm.m_value);
        m_detector.process (n);
        emit (midiOut, chunkOffset, n);

        // The graphs are read only by the set-up panel: fed while it can be seen.
        const bool graphsShown = m_editorOpen.m_value && m_state.setupIsVisible.m_value;
        // Without a source the block may still be one constant value, while both readers below
        // index n samples.
        if (monitored || graphsShown)
            m_conditioned.expand (n);
        if (monitored)
            monitor->pushMonitorSignal (m_conditioned.left, m_conditioned.right, n);
        if (graphsShown)
            writeGraph (n);

        if (m_mainDelay != nullptr)
        {
            // Recomputed per chunk because the algorithm can change the hold: at 44100 Hz it is
            // 441 + 176 = 617 samples, or 882 + 176 = 1058 for Complex.
            const int latency = getDetectionLatency() + getShiftLatency();
            for (auto* delay : {m_mainDelay.get(), m_sidechainDelay.get()})
                delay->leftDelay = delay->rightDelay = std::min (latency, delay->getRingSize());
            if (m_ports.mainInput != nullptr)
                m_mainDelay->process (*m_ports.mainInput, n);
            if (m_ports.sidechain != nullptr)
                m_sidechainDelay->process (*m_ports.sidechain, n);
        }
    }
    // Has to follow emit: the times of notes started above count from this chunk's start, and this
    // call moves them on to the next chunk.
    releaseNotes (midiOut, chunkOffset, n);
}

void AudioTriggerProcessor::releaseNotes (juce::MidiBuffer& midiOut, int chunkOffset, int numSamples)
{
    m_pending.releaseDue (midiOut, chunkOffset, std::clamp (numSamples, 0, maxBlockSize));
}

void AudioTriggerProcessor::condition (int n) noexcept
{
    const float hp = m_state.hpCutoff.m_value;
    const float lp = m_state.lpCutoff.m_value;
    // A high-pass at 0 or a low-pass at 1 is bypassed; its stages keep their state until it runs
    // again or reset clears them.
    if (hp > 0.0f)
    {
        m_conditioned.expand (n);
        const float g = stageGain (hp, m_sampleRate);
        for (int c = 0; c < 2; ++c)
            runFourStages<true> (m_conditioned.channel (c), n, g, m_highPass[c]);
    }
    if (lp < 1.0f)
    {
        m_conditioned.expand (n);
        const float g = stageGain (lp, m_sampleRate);
        for (int c = 0; c < 2; ++c)
            runFourStages<false> (m_conditioned.channel (c), n, g, m_lowPass[c]);
    }
}

void AudioTriggerProcessor::emit (juce::MidiBuffer& midiOut, int chunkOffset, int n)
{
    const float threshold = m_state.threshold.m_value;
    const int outNote = m_state.midiOutNote.m_value;
    float* impulses = m_detection.channel();
    for (int i = 0; i < n; ++i)
    {
        const float x = impulses[i];
        // Written as a negation so that a NaN is rejected too.
        if (!(x > threshold))
        {
            impulses[i] = -x;
            continue;
        }
        // The square root lifts quiet onsets: a level of 0.25 gives 63, and 1 or more gives 127.
        // The lower bound is 1 because MIDI reads a note-on with velocity 0 as a note-off.
        const int velocity = std::clamp (static_cast<int> (std::sqrt (std::max (x, 0.0f)) * 127.0f), 1, 127);
        m_events.addAudioTriggerEvent (i, velocity);
        // The setting is one above the note number: 1 plays note 0, 128 plays note 127, and 0
        // sends no MIDI.
        if (outNote > 0)
            m_pending.start (midiOut, chunkOffset, std::min (outNote, 128) - 1, i, velocity,
                             static_cast<int> (0.1 * m_sampleRate));
    }
}

void AudioTriggerProcessor::PendingNotes::end (juce::MidiBuffer& midiOut, int chunkOffset, int index,
                                               int time)
{
    const auto entry = m_entries[static_cast<size_t> (index)];
    // A note-off already due before `time` keeps its earlier place: due at 100 and retriggered at
    // 300, the note ends at 100.
    midiOut.addEvent (juce::MidiMessage::noteOff (1, entry.note, static_cast<juce::uint8> (0)),
                      chunkOffset + std::min (entry.time, time));
    // Closing the gap by shifting keeps the start order, so index 0 remains the oldest note.
    std::move (m_entries.begin() + index + 1, m_entries.begin() + m_count, m_entries.begin() + index);
    --m_count;
}

void AudioTriggerProcessor::PendingNotes::start (juce::MidiBuffer& midiOut, int chunkOffset, int note,
                                                 int time, int velocity, int length)
{
    // Ending the old note first puts its note-off ahead of the new note-on when both share a
    // position, since MidiBuffer keeps insertion order there. Each note number thus has at most
    // one entry, and the search can stop at the first match.
    for (int j = 0; j < m_count; ++j)
        if (m_entries[static_cast<size_t> (j)].note == note)
        {
            end (midiOut, chunkOffset, j, time);
            break;
        }
    // A note without a place in the list would never be ended: the oldest pending note ends first.
    if (m_count == maxPendingNotes)
        end (midiOut, chunkOffset, 0, time);
    midiOut.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (velocity)),
                      chunkOffset + time);
    m_entries[static_cast<size_t> (m_count++)] = {note, time + length};
}

void AudioTriggerProcessor::PendingNotes::releaseDue (juce::MidiBuffer& midiOut, int chunkOffset,
                                                      int numSamples)
{
    // No increment here: when an entry ends, the next one slides into slot j.
    for (int j = 0; j < m_count;)
    {
        auto& entry = m_entries[static_cast<size_t> (j)];
        // A time equal to numSamples is position 0 of the next chunk. With chunks of 512, a
        // note-off at 4510 is moved on eight times and sent in the ninth chunk at 414.
        if (entry.time - numSamples >= 0)
        {
            entry.time -= numSamples;
            ++j;
        }
        else
            end (midiOut, chunkOffset, j, entry.time);
    }
}

void AudioTriggerProcessor::writeGraph (int n) noexcept
{
    // The level enters the graph late by the hold plus 4 ms, about the latency process gives the
    // inputs; the impulses enter as they come.
    const int delay = getDetectionLatency() + static_cast<int> (m_sampleRate * 0.004);
    const float* impulses = m_detection.channel();
    for (int i = 0; i < n; ++i)
    {
        const float level = std::max (std::abs (m_conditioned.left[i]), std::abs (m_conditioned.right[i]));
        // Masking also wraps a negative index: in a ring of 2048, write position 0 and a delay of
        // 617 read slot 1431.
        const AudioTriggerGraphData::Element element{
            m_graphRing[static_cast<size_t> ((m_graphWrite - delay) & m_graphMask)], impulses[i]};
        m_graphRing[static_cast<size_t> (m_graphWrite)] = level;
        m_graphWrite = (m_graphWrite + 1) & m_graphMask;
        m_floatingAggregator.write (&element, 1);
        m_snapshotAggregator.write (&element, 1);
    }
}
} // namespace wr
