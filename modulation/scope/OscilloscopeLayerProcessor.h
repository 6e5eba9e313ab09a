#pragma once

#include "dsp/core/AudioNode.h"
#include "state/context/DisplayData.h"

#include <cstdint>

namespace wr
{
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

    OscilloscopeLayerData& getTrace() noexcept { return m_trace; }
    float getPosition() const noexcept { return m_position; }
    int getLastSlot() const noexcept { return m_lastSlot; }

private:
    template <bool stereo>
    void write (const float* left, const float* right, int numSamples, bool freeRunning,
                bool oneShot) noexcept;

    OscilloscopeLayerData& m_trace;
    std::int32_t m_length;
    float m_rate = 0.0f;
    float m_phase = 0.0f;
    float m_position = 0.0f;
    std::int32_t m_lastSlot = -1;
    bool m_resyncPending = false;
    float m_min0 = 0.0f, m_max0 = 0.0f, m_min1 = 0.0f, m_max1 = 0.0f;
};
} // namespace wr
