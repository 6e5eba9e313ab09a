#pragma once

#include "plugin/framework/TriggerEvent.h"
#include "state/schema/base/WarpelId.h"

#include <cstddef>

namespace wr
{
class AudioMath;
class PluginState;

/** A module's timed events: the chunk's trigger events shifted by the latency ahead of the module (and by
    the module's own, where its LFOs sound later than its input), kept sorted across chunks until their time
    falls inside one, and the chunk split at them so that each runs at its sample. The storage is reserved at
    construction: an event beyond it is dropped rather than allocated on the audio thread. */
class EventScheduler
{
public:
    static constexpr size_t capacity = 1024;

    /** `primesCubic`: a note-on is preceded by a pre-trigger event that primes the cubic trigger smoothers
        before the module's own latency has passed. */
    EventScheduler (PluginState& document, WarpelId id, bool primesCubic);

    /** The latency of the running modules ahead of this one and that of the audio trigger's detection. */
    void setLatencies (int upstream, int trigger) noexcept
    {
        m_upstreamLatency = upstream;
        m_triggerLatency = trigger;
    }
    /** How late the module's input is against the host's time line. */
    int getLatencyAhead() const noexcept { return m_upstreamLatency + m_triggerLatency; }

    /** Takes the events of a chunk of `numSamples`: note-ons (and their pre-triggers) and user waves fired at
        this module are kept, shifted by the latency ahead and, but for the pre-trigger, by `extraLatency`.
        `events` may hold the events of the host block's later chunks as well: those are left for the chunk
        they fall in, which takes them then (a kept event stays here, shifted, until its time comes). */
    void take (const TriggerEventList& events, int numSamples, int extraLatency);

    /** Flips the indicator of every user wave fired in the chunk of `numSamples` (an index outside the user
        waves is ignored), whichever module the wave targets, if any. Called once per chunk for the whole
        rack, once its modules have taken the chunk's events: not by each of them, or a wave that several
        modules take would flip its indicator as many times and its blink could be lost. */
    static void flipFiredWaveIndicators (PluginState& document, const TriggerEventList& events,
                                         int numSamples);

    /** Runs the chunk: `stretch (offset, count)` for each stretch between the kept events, and
        `execute (event)` for each event at its time, in order. While a later stretch runs, `audioMath` (none:
        not moved) stands at its start; afterwards it is back where it was. */
    template <class Stretch, class Execute>
    void run (int numSamples, AudioMath* audioMath, Stretch&& stretch, Execute&& execute)
    {
        // The positions move only when an event splits the chunk.
        if (m_pending.empty())
            audioMath = nullptr;
        int p = 0;
        while (!m_pending.empty() && m_pending.front().time < numSamples)
        {
            const int e = m_pending.front().time;
            if (e > p)
            {
                stretch (p, e - p);
                advance (audioMath, e - p);
                p = e;
            }
            while (!m_pending.empty() && m_pending.front().time == e)
            {
                const auto event = m_pending.front();
                m_pending.eraseFront();
                execute (event);
            }
        }
        if (p < numSamples)
            stretch (p, numSamples - p);
        if (p > 0)
            advance (audioMath, -p);
        m_pending.shiftAll (-numSamples);
    }

    void clear() noexcept { m_pending.clear(); }
    int getNumPending() const noexcept { return static_cast<int> (m_pending.size()); }

private:
    static void advance (AudioMath* audioMath, int samples) noexcept;

    PluginState& m_document;
    WarpelId m_warpelId;
    bool m_primesCubic;
    int m_upstreamLatency = 0;
    int m_triggerLatency = 0;
    TriggerEventList m_pending{capacity};
};
} // namespace wr
