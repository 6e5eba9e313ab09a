#pragma once

#include "dsp/core/AudioMath.h"
#include "dsp/core/AudioNode.h"
#include "modulation/lfo/OscController.h"
#include "modulation/lfo/WaveOsc.h"
#include "state/model/SimpleStateModel.h"
#include "state/schema/lfo/LfoEnums.h"

#include <memory>

namespace wr
{
class StateModelTreeTargetProvider;

/** Cycle length as a musical note value at the host tempo; the phase follows the host's beat position.

    What a steady block reads of the controller (the length setting, the cycle last looked up and the
    context's transport) shares one cache line. */
class alignas (64) OscControllerBeat final : public AudioNode, public OscController
{
public:
    OscControllerBeat (AudioNodeContext* context, const StateValue<Defs::LfoLength>& length);

    void updateFrequency (OscCore& osc) override;
    void updatePhase (OscCore& osc, PhaseUpdate mode, int offset) override;
    bool doesNotFollowHost() const override { return false; }
    void reset() override {}

    /** Sets the rate and the phase as `updatePhase` does, for an oscillator rendering a wave without a table
        in a loop: nothing asked through the oscillator's interface, and no call where it is inlined. */
    void renderConstantLoop (WaveOsc& osc, int numSamples, int offset)
    {
        const double beats = currentCycleBeats();
        osc.renderConstantLoop (frequencyOfCycle (beats, m_math.getTempo()), m_math.ppqAt (offset) / beats,
                                m_math.getSampleRate(), numSamples);
    }

    /** Quarter notes of one cycle of a length (4 x its fraction of a whole note). */
    static double cycleBeats (Defs::LfoLength length) noexcept;
    /** tempo / (60 x cycleBeats). */
    static double frequencyFor (Defs::LfoLength length, double tempo) noexcept;

private:
    static double frequencyOfCycle (double beats, double tempo) noexcept { return tempo / (60.0 * beats); }
    /** The quarter notes of the current length's cycle, looked up only when the setting changed. */
    double currentCycleBeats() noexcept
    {
        if (m_length.m_value != m_cycleLength)
            lookUpCycle();
        return m_cycleBeats;
    }
    /** Looks the cycle up for the length now set: only after a change, so kept out of the steady block. */
    __attribute__ ((noinline)) void lookUpCycle() noexcept;

    const StateValue<Defs::LfoLength>& m_length;
    /** The length the cycle's quarter notes were last looked up for, and those quarter notes. */
    Defs::LfoLength m_cycleLength;
    double m_cycleBeats;
    /** The context's transport and rate, which live as long as the context: asked of it once, not through
        its interface in every block. */
    const AudioMath& m_math;
};

/** A free rate in hertz from the speed setting: 0.02 Hz x 2^(18 speed). Realigned to the host's seconds
    position only on transport restarts and mode changes. */
class OscControllerHz final : public AudioNode, public OscController
{
public:
    OscControllerHz (AudioNodeContext* context, const StateValue<float>& speed);

    void updateFrequency (OscCore& osc) override;
    void updatePhase (OscCore& osc, PhaseUpdate mode, int offset) override;
    bool doesNotFollowHost() const override { return false; }
    void reset() override {}

    static float frequencyFor (float speed) noexcept;

private:
    const StateValue<float>& m_speed;
};

/** The pitch of the last triggering MIDI note, shifted by the pitch offset in semitones. */
class OscControllerNote : public AudioNode, public OscController
{
public:
    OscControllerNote (AudioNodeContext* context, const StateValue<float>& pitchOffset);

    void updateFrequency (OscCore& osc) override;
    void updatePhase (OscCore& osc, PhaseUpdate mode, int offset) override;
    bool doesNotFollowHost() const override { return true; }
    void reset() override {}

    virtual void setNote (int note) { m_note = note; }
    int getNote() const noexcept { return m_note; }

    float frequencyFor (float pitchOffset) const noexcept;

private:
    const StateValue<float>& m_pitchOffset;
    int m_note = 0;
};

/** The controller of a section LFO: forwards to the beat, hertz or note controller that the section's timing
    mode selects, decides one-shot behaviour and renders the oscillator's block. */
class OscControllerWarpelRackLfo final : public AudioNode, public OscController
{
public:
    struct Ports
    {
        const StateValue<LfoTimingMode>& timingMode;
        const StateValue<LfoTriggerMode>& triggerMode;
        const StateValue<Defs::LfoLength>& length;
        const StateValue<float>& speed;
        const StateValue<float>& pitchOffset;
    };

    OscControllerWarpelRackLfo (AudioNodeContext* context, const Ports& ports);
    ~OscControllerWarpelRackLfo() override;

    void updateFrequency (OscCore& osc) override;
    void updatePhase (OscCore& osc, PhaseUpdate mode, int offset) override;
    void process (OscCore& osc, int numSamples, int offset, int renderMode) override;
    /** `process` for the section LFO's own oscillator. A wave without a table that follows the host's beat
        (the steady case of most sections) is set and rendered in one step; following the beat, the
        oscillator loops and takes its rate and phase from the host each block, and without a table the
        render mode changes nothing. */
    void process (WaveOsc& osc, int numSamples, int offset, int renderMode)
    {
        process (osc, *m_beat, m_ports.timingMode.m_value, m_ports.triggerMode.m_value, numSamples, offset,
                 renderMode);
    }
    /** The same with the timing and trigger modes as the caller just read them from the document, and this
        controller's `getBeatController`: the steady case asks nothing of this controller (a caller running
        many LFOs block by block keeps these at hand rather than reaching them through the controller). */
    void process (WaveOsc& osc, OscControllerBeat& beat, LfoTimingMode timing, LfoTriggerMode trigger,
                  int numSamples, int offset, int renderMode)
    {
        if (timing == LfoTimingMode::Beat && trigger == LfoTriggerMode::Sync && !osc.hasTable())
            beat.renderConstantLoop (osc, numSamples, offset);
        else
            process (static_cast<OscCore&> (osc), numSamples, offset, renderMode);
    }
    bool doesNotFollowHost() const override
    {
        return m_ports.triggerMode.m_value != LfoTriggerMode::Sync ||
               m_ports.timingMode.m_value == LfoTimingMode::Note;
    }
    void reset() override;

    /** The rate this controller would use, with the settings read from the nodes of the same numbers in
        another copy of the document (the editor's); a setting without a node there is read from this side.
        Tempo and note are this controller's. Message thread. */
    float getFrequency (const StateModelTreeTargetProvider& document) const;

    OscControllerNote& getNoteController() noexcept { return *m_note; }
    /** The controller of beat timing, which renders the steady block (see `process`). */
    OscControllerBeat& getBeatController() noexcept { return *m_beat; }

private:
    OscController* selected() const noexcept;
    void updatePhase (OscCore& osc, PhaseUpdate mode, int offset, LfoTimingMode timing,
                      LfoTriggerMode trigger);

    Ports m_ports;
    std::unique_ptr<OscControllerBeat> m_beat;
    std::unique_ptr<OscControllerHz> m_hz;
    std::unique_ptr<OscControllerNote> m_note;
};
} // namespace wr
