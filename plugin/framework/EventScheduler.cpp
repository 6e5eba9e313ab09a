/*
 * Collects the trigger events that concern one module and sets them on its delayed time line.
 * `take` drops user waves aimed at other modules, shifts the rest by the latencies and inserts
 * them sorted into the kept list, which `run` later plays. The latencies are read as each event is
 * taken, so a later `setLatencies` leaves the kept events where they are.
 * `flipFiredWaveIndicators` is separate from this and touches only the document.
 */
#include "plugin/framework/EventScheduler.h"

#include "dsp/core/AudioMath.h"
#include "state/document/PluginState.h"

namespace wr
{
EventScheduler::EventScheduler (PluginState& document, WarpelId id, bool primesCubic)
    : m_document (document), m_warpelId (id), m_primesCubic (primesCubic)
{
}

void EventScheduler::take (const TriggerEventList& events, int numSamples, int extraLatency)
{
    for (const auto& incoming : events)
    {
        // The list is sorted by time. A later chunk's event is taken by that chunk: taken now as well, it
        // would be kept twice (here, and again when the caller's list hands it over at the same time).
        if (incoming.time >= numSamples)
            break;
        int t = incoming.time + m_upstreamLatency;
        // Audio triggers are spared the detection latency that the other sources get added. With
        // upstream 64 and trigger 32, a MIDI event at 10 lands on 106, an audio one on 74.
        if (incoming.source != TriggerEvent::audio)
            t += m_triggerLatency;
        if (incoming.type == TriggerEvent::fireWave)
        {
            auto* userWave = m_document.getUserWave (incoming.userWave);
            if (userWave == nullptr)
                continue;
            const auto& target = userWave->targetWave.m_value;
            if (target.warpelId == m_warpelId && target.localSectionIndex >= 0)
            {
                auto copy = incoming;
                copy.time = t + extraLatency;
                m_pending.insertSorted (copy);
            }
        }
        else if (incoming.type == TriggerEvent::noteOn)
        {
            if (m_primesCubic)
            {
                auto pre = incoming;
                pre.type = TriggerEvent::preTrigger;
                pre.time = t;
                m_pending.insertSorted (pre);
            }
            auto copy = incoming;
            // With `extraLatency` 100, a note whose `t` is 106 is primed at 106 and runs at 206.
            copy.time = t + extraLatency;
            m_pending.insertSorted (copy);
        }
    }
}

void EventScheduler::flipFiredWaveIndicators (PluginState& document, const TriggerEventList& events,
                                              int numSamples)
{
    for (const auto& event : events)
    {
        if (event.time >= numSamples)
            break;
        if (event.type != TriggerEvent::fireWave)
            continue;
        if (auto* userWave = document.getUserWave (event.userWave))
        {
            auto& indicator = userWave->triggerIndicator;
            indicator.getSimpleModifier()->setValue (!indicator.m_value, indicator.getDefaultContext());
        }
    }
}

void EventScheduler::advance (AudioMath* audioMath, int samples) noexcept
{
    // Null when the caller has no positions to move, or when `run` found no kept event.
    if (audioMath != nullptr)
        audioMath->advance (samples);
}
} // namespace wr
