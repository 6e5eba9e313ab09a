#include "plugin/processor/ConstantLatencyDelay.h"

#include <algorithm>
#include <cstring>

namespace wr
{
void ConstantLatencyDelay::process (StereoBlock& output, int count, int delay) noexcept
{
    output.expand (count);
    processTo (output.left, output.right, output.left, output.right, count, delay);
}

float ConstantLatencyDelay::delaySample (Tail& tail, float in, int delay) noexcept
{
    const float out = delay == 0 ? in : tail[static_cast<size_t> (samples - delay)];
    std::memmove (tail.data(), tail.data() + 1, (samples - 1) * sizeof (float));
    tail[samples - 1] = in;
    return out;
}

void ConstantLatencyDelay::delaySteady (Tail& tail, const float* in, float* out, int count,
                                        int delay) noexcept
{
    // The history the first outputs come from is set aside before the input replaces it; then the input
    // moves by the delay (in place where `out` is `in`).
    const Tail before = tail;
    if (count >= samples)
        std::memcpy (tail.data(), in + count - samples, sizeof (Tail));
    else
    {
        std::memmove (tail.data(), tail.data() + count,
                      static_cast<size_t> (samples - count) * sizeof (float));
        std::memcpy (tail.data() + samples - count, in, static_cast<size_t> (count) * sizeof (float));
    }
    if (count > delay && (out != in || delay != 0))
        std::memmove (out + delay, in, static_cast<size_t> (count - delay) * sizeof (float));
    std::copy_n (before.data() + samples - delay, std::min (delay, count), out);
}

void ConstantLatencyDelay::processTo (const float* inLeft, const float* inRight, float* outLeft,
                                      float* outRight, int count, int delay) noexcept
{
    const auto steady = static_cast<float> (delay);
    // Sample by sample while the history still holds another delay, then the rest of the chunk at once. A
    // history found to hold only this delay is not searched again while the delay stays: that case, every
    // chunk of a rack left alone, goes straight to the copies.
    int i = 0;
    if (m_settledOn != steady)
    {
        for (; i < count &&
               std::any_of (m_history.begin(), m_history.end(), [steady] (float d) { return d != steady; });
             ++i)
        {
            const float old = m_history[static_cast<size_t> (m_historyIndex)];
            m_history[static_cast<size_t> (m_historyIndex)] = steady;
            m_historyIndex = (m_historyIndex + 1) & 15;
            const int held = static_cast<int> (std::max (old, steady));
            outLeft[i] = delaySample (m_left, inLeft[i], held);
            outRight[i] = delaySample (m_right, inRight[i], held);
        }
    }
    if (i == count)
        return;
    m_settledOn = steady;
    m_historyIndex = (m_historyIndex + (count - i)) & 15;
    delaySteady (m_left, inLeft + i, outLeft + i, count - i, delay);
    delaySteady (m_right, inRight + i, outRight + i, count - i, delay);
}

void ConstantLatencyDelay::clear() noexcept
{
    m_left.fill (0.0f);
    m_right.fill (0.0f);
    m_history.fill (0.0f);
    m_settledOn = -1.0f;
}
} // namespace wr
