#pragma once

#include "dsp/core/AudioNode.h"
#include "state/context/DisplayData.h"

#include <array>
#include <cstdint>

namespace wr
{
/** The positions a slow trace's writer steps through in one block: the same for every trace that starts the
    block at the same place and follows the same rate over the same number of slots, so the layers of one
    oscilloscope, written one after the other with one block, take them from one shared copy instead of each
    adding the step sample by sample. Audio thread only. */
class OscilloscopeSteps
{
public:
    /** The most samples one `prepare` covers. */
    static constexpr int maxSamples = 512;

    /** The position after each of `numSamples` (at most `maxSamples`) steps of `step` from `start`, before a
        pass that it completes is wrapped: entry i is the position after sample i, the position before it
        being `start` or the entry before it, less `length` when that was `length` or beyond. A one-shot pass
        ends at the entry that reaches `length`; the entries after it repeat that one. Computed only when
        the last call did not already cover these arguments. */
    const float* prepare (float start, float step, float length, int numSamples, bool oneShot) noexcept;

    /** The samples of the last `prepare`, in order, whose step takes a position of 0 or more into another
        slot (the whole part grows, or the pass ends), and how many there are. */
    const std::int32_t* getCrossings() const noexcept { return m_crossings.data(); }
    int getNumCrossings() const noexcept { return m_numCrossings; }

private:
    std::array<float, maxSamples> m_after{};
    std::array<std::int32_t, maxSamples> m_crossings{};
    int m_numCrossings = 0;
    float m_start = 0.0f, m_step = 0.0f, m_length = 0.0f;
    int m_count = 0;
    bool m_oneShot = false;
};

/** Decimates audio blocks into one oscilloscope trace in step with the LFO: one cycle (1 / rate seconds)
    spans the trace's slots, each slot holding the minimum and maximum of the samples it covers.

    Audio thread only. The trace's reset-pending flag may be set from any thread; it is cleared here before
    the next write. */
class OscilloscopeLayerProcessor : public AudioNode
{
public:
    OscilloscopeLayerProcessor (AudioNode* parent, OscilloscopeLayerData& trace);

    /** Cycles per second of the span the trace shows, and the block start's place in that cycle (0 ... 1). */
    void setRate (float cyclesPerSecond) noexcept { m_rate = cyclesPerSecond; }
    void setPhase (float phase) noexcept { m_phase = phase; }
    /** The next write takes its position from the phase. */
    void setResyncPending() noexcept { m_resyncPending = true; }
    float getRate() const noexcept { return m_rate; }
    float getPhase() const noexcept { return m_phase; }
    bool isResyncPending() const noexcept { return m_resyncPending; }

    void writeStereo (const float* left, const float* right, int numSamples, bool freeRunning,
                      bool oneShot) noexcept;
    /** Channel 0 only, for a trace without a second channel. */
    void writeMono (const float* samples, int numSamples, bool freeRunning, bool oneShot) noexcept;

    /** Re-times the history behind the write position for a display whose time scale changed by `factor`
        (new scale / old scale). */
    void rescaleHistory (float factor) noexcept;

    /** Takes the steps of its slow passes from `steps` (which must outlive it), shared with other writers;
        null: from its own. */
    void shareSteps (OscilloscopeSteps* steps) noexcept { m_steps = steps != nullptr ? steps : &m_ownSteps; }

    OscilloscopeLayerData& getTrace() noexcept { return m_trace; }
    float getPosition() const noexcept { return m_position; }
    int getLastSlot() const noexcept { return m_lastSlot; }

private:
    template <bool stereo>
    void write (const float* left, const float* right, int numSamples, bool freeRunning,
                bool oneShot) noexcept;
    /** The samples of a cycle slower than a slot per sample; false when a one-shot pass ended. */
    template <bool stereo>
    bool writeSlow (const float* left, const float* right, int numSamples, float step, bool oneShot) noexcept;
    /** At the end of a pass: a one-shot trace stops (false), a cycling one starts the next pass. */
    bool wrapPass (bool oneShot) noexcept;
    template <bool stereo> void store (int slot) noexcept;

    OscilloscopeLayerData& m_trace;
    std::int32_t m_length;
    float m_rate = 0.0f;
    float m_phase = 0.0f;
    float m_position = 0.0f;
    std::int32_t m_lastSlot = -1;
    bool m_resyncPending = false;
    float m_min0 = 0.0f, m_max0 = 0.0f, m_min1 = 0.0f, m_max1 = 0.0f;
    OscilloscopeSteps m_ownSteps;
    OscilloscopeSteps* m_steps = &m_ownSteps;
};
} // namespace wr
