/*
 * Turns an LFO's timing settings into a rate and, where the host leads, a phase for the
 * oscillator, from beats, hertz or a note's pitch. A further controller owns one of each and picks
 * by timing mode. Its block step settles one-shot handling first, then has the chosen controller
 * set rate or phase, wraps the phase and renders. Phases are handed over with their whole cycles,
 * so the wrap has to come before the render. Settings are held by reference, so a change takes
 * effect at the next update.
 */
#include "modulation/lfo/OscControllers.h"

#include "dsp/core/AudioMath.h"
#include "dsp/core/AudioMathTables.h"
#include "state/sync/StateModelTreeTargetProvider.h"

#include <cmath>

namespace wr
{
namespace
{
    /** The setting of the node with the same number in another copy of the document, or this side's value. */
    template <class T> T readIn (const StateModelTreeTargetProvider& document, const StateValue<T>& value)
    {
        // A negative index, one past the other document's nodes, or a node of another type falls
        // through to this side's value, so the two copies may differ in layout.
        const int index = value.getIndex();
        if (index >= 0 && index < document.getNumNodes())
            if (const auto* other = dynamic_cast<const StateValue<T>*> (document.getNode (index)))
                return other->m_value;
        return value.m_value;
    }

    double beatFrequency (Defs::LfoLength length, double tempo)
    {
        return OscControllerBeat::frequencyFor (length, tempo);
    }
} // namespace

// ---------------------------------------------------------------------------------------------------------

OscControllerBeat::OscControllerBeat (AudioNodeContext* context, const StateValue<Defs::LfoLength>& length)
    : AudioNode (context), m_length (length), m_cycleLength (length.m_value),
      m_cycleBeats (cycleBeats (length.m_value)), m_math (context->getAudioMath())
{
}

double OscControllerBeat::cycleBeats (Defs::LfoLength length) noexcept
{
    // A fraction of 1/4 gives 1 quarter note, 3/8 gives 1.5. The result is a divisor for both rate
    // and phase, so no length may have a zero numerator.
    const auto fraction = getLfoLengthFraction (static_cast<int> (length));
    return 4.0 * fraction.numerator / fraction.denominator;
}

double OscControllerBeat::frequencyFor (Defs::LfoLength length, double tempo) noexcept
{
    return frequencyOfCycle (cycleBeats (length), tempo);
}

void OscControllerBeat::updateFrequency (OscCore& osc)
{
    osc.setFrequency (frequencyFor (m_length.m_value, m_math.getTempo()));
}

void OscControllerBeat::lookUpCycle() noexcept
{
    // The length is the key of the cached beats: both have to change together, or
    // currentCycleBeats would go on returning another length's beats.
    m_cycleLength = m_length.m_value;
    m_cycleBeats = cycleBeats (m_cycleLength);
}

void OscControllerBeat::updatePhase (OscCore& osc, PhaseUpdate, int offset)
{
    // Every block: the transport is read once for both the rate and the phase.
    const auto& math = m_math;
    const double beats = currentCycleBeats();
    osc.setFrequency (frequencyOfCycle (beats, math.getTempo()));
    // Counts cycles from the host's beat zero, not yet wrapped: beat 5.5 in a four-beat cycle
    // gives 1.375, of which wrapPhase leaves 0.375. Because it is taken afresh each time, rounding
    // errors do not add up over blocks.
    osc.setPhase (math.ppqAt (offset) / beats);
}

// ---------------------------------------------------------------------------------------------------------

OscControllerHz::OscControllerHz (AudioNodeContext* context, const StateValue<float>& speed)
    : AudioNode (context), m_speed (speed)
{
}

float OscControllerHz::frequencyFor (float speed) noexcept
{
    // The speed is a 0 ... 1 setting; outside values (and NaN) are held to it, so the rate stays between
    // 0.02 Hz and 5242.88 Hz and never reaches zero.
    const float s = speed > 1.0f ? 1.0f : (speed >= 0.0f ? speed : 0.0f);
    // Each 1/18 of the setting doubles the rate: 0.5 gives 0.02 x 2^9 = 10.24 Hz.
    return 0.02f * std::exp2 (18.0f * s);
}

void OscControllerHz::updateFrequency (OscCore& osc)
{
    osc.setFrequency (frequencyFor (m_speed.m_value));
}

void OscControllerHz::updatePhase (OscCore& osc, PhaseUpdate mode, int offset)
{
    updateFrequency (osc);
    // Relies on the order of PhaseUpdate: block updates and trigger restarts lie below
    // transportRestart and leave the phase alone. The rate has to be set before this, as the phase
    // is computed from it: 2 Hz at 3.25 seconds gives 6.5 cycles.
    if (mode >= PhaseUpdate::transportRestart)
        osc.setPhase (osc.getFrequency() * m_context->getAudioMath().timeAt (offset));
}

// ---------------------------------------------------------------------------------------------------------

OscControllerNote::OscControllerNote (AudioNodeContext* context, const StateValue<float>& pitchOffset)
    : AudioNode (context), m_pitchOffset (pitchOffset)
{
}

float OscControllerNote::frequencyFor (float pitchOffset) const noexcept
{
    // Twelve semitones double the rate: an offset of 12 on a 110 Hz note gives 220 Hz. An offset
    // so low that the product underflows to zero also falls back to the note.
    const float f =
        m_context->getPitchAudioMath().getNoteFrequency (m_note) * std::exp2 (pitchOffset / 12.0f);
    // A damaged offset (NaN, or so large that the rate overflows) plays the note itself.
    return std::isfinite (f) && f > 0.0f ? f : m_context->getPitchAudioMath().getNoteFrequency (m_note);
}

void OscControllerNote::updateFrequency (OscCore& osc)
{
    osc.setFrequency (frequencyFor (m_pitchOffset.m_value));
}

void OscControllerNote::updatePhase (OscCore& osc, PhaseUpdate, int)
{
    updateFrequency (osc);
}

// ---------------------------------------------------------------------------------------------------------

OscControllerWarpelRackLfo::OscControllerWarpelRackLfo (AudioNodeContext* context, const Ports& ports)
    : AudioNode (context), m_ports (ports),
      m_beat (std::make_unique<OscControllerBeat> (context, ports.length)),
      m_hz (std::make_unique<OscControllerHz> (context, ports.speed)),
      m_note (std::make_unique<OscControllerNote> (context, ports.pitchOffset))
{
}

OscControllerWarpelRackLfo::~OscControllerWarpelRackLfo() = default;

OscController* OscControllerWarpelRackLfo::selected() const noexcept
{
    switch (m_ports.timingMode.m_value)
    {
    case LfoTimingMode::Beat:
        return m_beat.get();
    case LfoTimingMode::Hz:
        return m_hz.get();
    case LfoTimingMode::Note:
        return m_note.get();
    }
    // Reached only with a mode value outside the enum; updateFrequency then leaves the
    // oscillator's rate as it was.
    return nullptr;
}

void OscControllerWarpelRackLfo::updateFrequency (OscCore& osc)
{
    if (auto* c = selected())
        c->updateFrequency (osc);
}

void OscControllerWarpelRackLfo::updatePhase (OscCore& osc, PhaseUpdate mode, int offset)
{
    updatePhase (osc, mode, offset, m_ports.timingMode.m_value, m_ports.triggerMode.m_value);
}

void OscControllerWarpelRackLfo::updatePhase (OscCore& osc, PhaseUpdate mode, int offset,
                                              LfoTimingMode timing, LfoTriggerMode trigger)
{
    // The controllers are called by their own types, so no call goes through a table.
    const auto followHost = [&] (auto& controller)
    {
        // Only Sync takes the phase from the host; with another trigger mode the oscillator gets
        // the rate alone and runs on from its own phase.
        if (trigger == LfoTriggerMode::Sync)
            controller.updatePhase (osc, mode, offset);
        else
            controller.updateFrequency (osc);
    };
    switch (timing)
    {
    case LfoTimingMode::Note:
        m_note->updatePhase (osc, mode, offset);
        return;
    case LfoTimingMode::Beat:
        followHost (*m_beat);
        return;
    case LfoTimingMode::Hz:
        followHost (*m_hz);
        return;
    }
}

void OscControllerWarpelRackLfo::reset()
{
    m_beat->reset();
    m_hz->reset();
    m_note->reset();
}

void OscControllerWarpelRackLfo::process (OscCore& osc, int numSamples, int offset, int renderMode)
{
    // Runs every block for every section LFO: the modes are read once, and the oscillator is asked again
    // whether it stopped only after it was resumed.
    const auto timing = m_ports.timingMode.m_value;
    const auto trigger = m_ports.triggerMode.m_value;
    // Note timing loops even when the trigger mode says OneShot.
    const bool oneShot = trigger == LfoTriggerMode::OneShot && timing != LfoTimingMode::Note;
    osc.setOneShot (oneShot);
    bool stopped = osc.isStopped();
    // An oscillator left stopped by an earlier one-shot has to run again once the settings call
    // for a loop.
    if (!oneShot && stopped)
    {
        osc.resume();
        stopped = osc.isStopped();
    }

    if (stopped)
    {
        // A finished one-shot still follows its rate setting, but its phase is neither set nor
        // wrapped while it holds.
        updateFrequency (osc);
    }
    else
    {
        updatePhase (osc, PhaseUpdate::perBlock, offset, timing, trigger);
        osc.wrapPhase();
    }
    osc.render (numSamples, renderMode);
}

float OscControllerWarpelRackLfo::getFrequency (const StateModelTreeTargetProvider& document) const
{
    switch (readIn (document, m_ports.timingMode))
    {
    case LfoTimingMode::Beat:
        return static_cast<float> (
            beatFrequency (readIn (document, m_ports.length), m_context->getAudioMath().getTempo()));
    case LfoTimingMode::Hz:
        return OscControllerHz::frequencyFor (readIn (document, m_ports.speed));
    case LfoTimingMode::Note:
        return m_note->frequencyFor (readIn (document, m_ports.pitchOffset));
    }
    return 1.0f;
}
} // namespace wr
