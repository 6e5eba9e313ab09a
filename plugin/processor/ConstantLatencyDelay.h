#pragma once

#include "dsp/block/AudioBlock.h"

#include <array>

namespace wr
{
/** Delays the rack's output so that the plug-in's latency stays the constant base latency: the whole of it
    while the constant latency is asked for, the rest of it beside the Drive module's own latency. A change
    of the delay takes effect sample by sample: each sample is delayed by the largest delay of the last 16,
    so that no sample is read twice or skipped where the delay shrinks.

    Audio side; never allocates. */
class ConstantLatencyDelay
{
public:
    /** The constant base latency in samples. */
    static constexpr int samples = 16;

    /** Delays `count` samples of `output` (expanded first) in place by `delay` samples (0 to `samples`). */
    void process (StereoBlock& output, int count, int delay) noexcept;
    /** Delays `count` samples of the channels `inLeft` and `inRight` by `delay` samples into `outLeft` and
        `outRight`, the same as `process` on a copy of them. */
    void processTo (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int count,
                    int delay) noexcept;
    /** Silence in the ring and no change of delay pending. */
    void clear() noexcept;

private:
    /** The last `samples` inputs of a channel, oldest first: no delay reaches further back, so the whole
        history moves with fixed-size copies instead of a ring's wrapped ones. */
    using Tail = std::array<float, samples>;

    void delaySteady (Tail& tail, const float* in, float* out, int count, int delay) noexcept;
    float delaySample (Tail& tail, float in, int delay) noexcept;

    Tail m_left{}, m_right{};
    std::array<float, 16> m_history{};
    int m_historyIndex = 0;
    /** The delay every entry of the history holds, once found; -1 while unknown. */
    float m_settledOn = -1.0f;
};
} // namespace wr
