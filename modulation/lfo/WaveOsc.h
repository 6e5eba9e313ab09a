#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/block/AudioBlock.h"
#include "modulation/lfo/OscCore.h"
#include "state/model/SimpleStateModel.h"
#include "state/plugin/wave/WaveData.h"

#include <cstdint>

namespace wr
{
/** Plays one user-drawn wave as a low-frequency oscillator from the wave's 8192-entry table of cubic
    segments, one value per sample (or per 32 samples in the low-cost mode), into a section's LFO port.

    One-shot playback runs from phase 0 up to an end phase and then holds, optionally fading to the held
    value over 1/64 of a cycle. Samples at which playback passes a zero breakpoint of the wave are marked by
    subtracting 20 from their value. Audio thread only; never allocates. Must not render before a wave is
    assigned. */
class WaveOsc final : public AudioNode, public OscCore
{
public:
    enum State
    {
        running = 0,
        fading = 1,
        stopped = 2
    };

    /** `oneShotEnd` is the section's one-shot end phase, or none. Created stopped. */
    WaveOsc (AudioNodeContext* context, MonoPort& output, const StateValue<float>* oneShotEnd);

    /** The port the oscillator renders into. */
    MonoPort& getOutput() const noexcept { return m_output; }
    void setWave (const WaveData* wave) noexcept { m_wave = wave; }
    const WaveData* getWave() const noexcept { return m_wave; }

    void setFrequency (double hertz) override
    {
        settle();
        m_frequency = hertz;
    }
    double getFrequency() const override
    {
        settle();
        return m_frequency;
    }
    void setPhase (double cycles) override
    {
        settle();
        m_phase = m_progress = cycles;
    }
    double getPhase() const override
    {
        settle();
        return m_phase;
    }
    double getBlockStartPhase() const override
    {
        settle();
        return m_blockStartPhase;
    }
    double wrapPhase() override;
    float getDisplayPhase() const override;
    float getProgress() const override;
    void setModulated (bool modulated) override { m_modulated = modulated; }
    void setOneShot (bool oneShot) override
    {
        settle();
        m_oneShot = oneShot;
    }
    bool isOneShot() const override { return m_oneShot; }
    void resume() override
    {
        settle();
        m_state = running;
    }
    bool isStopped() const override { return m_state == stopped; }
    float getLastValue() const override { return m_lastValue; }
    void render (int numSamples, int renderMode) override;
    void stop() override;

    /** Whether the wave plays from its table; without one it is the constant `constantValue`. */
    bool hasTable() const noexcept { return m_wave->rendered && m_wave->cubicTable != nullptr; }
    /** The block of a looping oscillator whose wave has no table, in one call: not one-shot, resumed if it
        stopped, the given rate and phase set and the phase wrapped, then rendered. Every value a reader may
        ask for is the one `setOneShot (false)`, `resume`, `setFrequency`, `setPhase`, `wrapPhase` and
        `render` in turn would leave; the caller makes sure there is no table.

        The output and the last value are written now. The phases, the rate and the one-shot end are worked
        out when first asked for (or before the oscillator is changed), from what this block was given: most
        blocks of a section nobody watches never need them, and the next such block replaces them all.
        `sampleRate` is the rate of the oscillator's own context, which the calling controller shares. */
    void renderConstantLoop (double hertz, double cycles, double sampleRate, int numSamples)
    {
        // A looping oscillator runs again once stopped; one still fading keeps its state. Only the
        // oscillator's own changes reach these two, and each settles first, so they are what the pending
        // block saw.
        if (m_state == stopped)
            m_state = running;
        m_oneShot = false;
        // What the block renders (the output and the last value, as `render` leaves them) is written now; a
        // pending block before it is replaced whole.
        const float value = m_wave->constantValue;
        m_output.setConstant (value);
        if (numSamples > 0)
            m_lastValue = value;
        m_steady = SteadyBlock{hertz, cycles, sampleRate, currentOneShotEnd(), m_wave->rampMode, numSamples};
        m_steadyPending = true;
    }

    /** The slowest rate a controller sets: a cycle of 32 bars at 1 beat per minute. */
    static constexpr double lowestFrequency = 1.0 / (60.0 * 128.0);

    /** One cycle in seconds, for settings that follow the LFO's length. A rate of 0, below 0 or NaN counts as
        the lowest rate, so the length is never infinite or NaN. */
    double getCycleSeconds() const noexcept
    {
        settle();
        return 1.0 / (m_frequency > lowestFrequency ? m_frequency : lowestFrequency);
    }

    /** With `hold` set, a one-shot run ends on `value` instead of the wave's value at its end. */
    void setHold (bool hold, float value) noexcept
    {
        m_hold = hold;
        m_holdValue = value;
    }

    /** Where a one-shot run ends, in 8192 units within the cycle. */
    double getEndPositionInCycle() const noexcept
    {
        settle();
        return m_endPosition - positionOf (0.0);
    }

    double getShownPhase() const noexcept
    {
        settle();
        return m_shownPhase;
    }
    bool wasStopped() const noexcept
    {
        settle();
        return m_wasStopped;
    }

    /** The table position of a phase: 32 cycles ahead, so that phases down to -32 index correctly. */
    static double positionOf (double phase) noexcept { return (32.0 + phase) * 8192.0; }

protected:
    virtual void holdOrFade (int blockLength, int count);
    virtual void beginStop();

private:
    /** What a block of `renderConstantLoop` left to be worked out: everything it reads that may change. */
    struct SteadyBlock
    {
        double hertz = 0.0, cycles = 0.0, rate = 1.0;
        float oneShotEnd = 0.0f;
        int rampMode = 0;
        int numSamples = 0;
    };

    /** Works out what the last steady block left pending. The oscillator is never a const object: a reader
        only completes what that block would have written. */
    void settle() const noexcept
    {
        if (m_steadyPending)
            const_cast<WaveOsc*> (this)->settleSteadyBlock();
    }
    void settleSteadyBlock() noexcept;
    /** The section's one-shot end phase now (0 without one). */
    float currentOneShotEnd() const noexcept
    {
        return m_oneShotEnd != nullptr ? m_oneShotEnd->m_value : 0.0f;
    }
    void updateEnd (int rampMode, float oneShotEnd) noexcept;
    /** What every block notes before it renders (the end of a one-shot from the wave's ramp mode and the
        end phase, the phases shown) and after. */
    void beginBlock (int rampMode, float oneShotEnd) noexcept;
    void endBlock (int numSamples) noexcept;
    /** A looping block's step of the phase and the one-shot progress. */
    void advanceLoop (double advance) noexcept;
    template <bool decimated> void renderTable (int numSamples);
    void renderConstant (int numSamples, float value);
    float targetValue() const noexcept;
    float valueAtIndex (std::int64_t position, double pos) const noexcept;
    double sampleRate() const noexcept;

    // What a steady block (`renderConstantLoop`) reads and writes comes first, side by side, so that the
    // block touches two cache lines of the oscillator rather than four.
    MonoPort& m_output;
    const StateValue<float>* m_oneShotEnd;
    const WaveData* m_wave = nullptr;
    int m_state = stopped;
    float m_lastValue = 0.0f;
    bool m_oneShot = false;
    bool m_steadyPending = false;
    SteadyBlock m_steady;

    double m_frequency = 1.0;
    double m_phase = 0.0;
    double m_progress = 0.0;
    double m_blockStartPhase = 0.0;
    double m_shownPhase = 0.0;
    int m_writePosition = 0;
    bool m_wasStopped = false;
    bool m_modulated = false;
    double m_endPhase = 1.0;
    double m_endPosition = 270208.0;
    float m_stopValue = 0.0f;
    double m_fadeProgress = 0.0;
    std::int32_t m_lastTableIndex = 0;
    bool m_hold = false;
    float m_holdValue = 0.0f;
};
} // namespace wr
