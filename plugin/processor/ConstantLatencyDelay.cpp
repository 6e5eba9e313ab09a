#include "plugin/processor/ConstantLatencyDelay.h"

#include <algorithm>

namespace wr
{
void ConstantLatencyDelay::process (StereoBlock& output, int count, int delay) noexcept
{
    output.expand (count);
    processTo (output.left, output.right, output.left, output.right, count, delay);
}

void ConstantLatencyDelay::processTo (const float* inLeft, const float* inRight, float* outLeft,
                                      float* outRight, int count, int delay) noexcept
{
    const auto steady = static_cast<float> (delay);
    // Sample by sample while the history still holds another delay, then the rest of the chunk at once. A
    // history found to hold only this delay is not searched again while the delay stays.
    int i = 0;
    for (; i < count && m_settledOn != steady &&
           std::any_of (m_history.begin(), m_history.end(), [steady] (float d) { return d != steady; });
         ++i)
    {
        const float old = m_history[static_cast<size_t> (m_historyIndex)];
        m_history[static_cast<size_t> (m_historyIndex)] = steady;
        m_historyIndex = (m_historyIndex + 1) & 15;
        m_delay.leftDelay = m_delay.rightDelay = static_cast<int> (std::max (old, steady));
        m_delay.processTo (inLeft + i, inRight + i, outLeft + i, outRight + i, 1);
    }
    if (i == count)
        return;
    m_settledOn = steady;
    m_historyIndex = (m_historyIndex + (count - i)) & 15;
    m_delay.leftDelay = m_delay.rightDelay = delay;
    m_delay.processTo (inLeft + i, inRight + i, outLeft + i, outRight + i, count - i);
}

void ConstantLatencyDelay::clear() noexcept
{
    m_delay.clear();
    m_history.fill (0.0f);
    m_settledOn = -1.0f;
}
} // namespace wr
