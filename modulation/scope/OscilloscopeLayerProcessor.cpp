#include "modulation/scope/OscilloscopeLayerProcessor.h"

#include "dsp/core/AudioMath.h"
#include "modulation/scope/SampleRange.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** The position wrapped into 0 ... L: the remainder, plus L when the position was negative. */
    float wrapPosition (float position, float length) noexcept
    {
        const float wrapped = std::fmod (position, length);
        return position < 0.0f ? wrapped + length : wrapped;
    }
} // namespace

OscilloscopeLayerProcessor::OscilloscopeLayerProcessor (AudioNode* parent, OscilloscopeLayerData& trace)
    : AudioNode (parent != nullptr ? parent->getNodeContext() : nullptr, parent), m_trace (trace),
      m_length (std::clamp (trace.m_capacity.load(), 1, OscilloscopeLayerData::capacity))
{
}

void OscilloscopeLayerProcessor::writeStereo (const float* left, const float* right, int numSamples,
                                              bool freeRunning, bool oneShot) noexcept
{
    if (m_trace.m_hasSecond && right != nullptr)
        write<true> (left, right, numSamples, freeRunning, oneShot);
    else
        write<false> (left, nullptr, numSamples, freeRunning, oneShot);
}

void OscilloscopeLayerProcessor::writeMono (const float* samples, int numSamples, bool freeRunning,
                                            bool oneShot) noexcept
{
    write<false> (samples, nullptr, numSamples, freeRunning, oneShot);
}

template <bool stereo>
void OscilloscopeLayerProcessor::write (const float* left, const float* right, int numSamples,
                                        bool freeRunning, bool oneShot) noexcept
{
    auto* first = m_trace.m_first.data();
    auto* second = m_trace.m_second.data();
    if (!std::isfinite (m_position))
        m_position = 0.0f;

    const bool refill = m_trace.m_resetPending.load (std::memory_order_acquire) != 0;
    if (refill)
    {
        // The display asks for a refill when it changes the number of slots: take the new number with it.
        m_length = std::clamp (m_trace.m_capacity.load (std::memory_order_acquire), 1,
                               OscilloscopeLayerData::capacity);
        m_lastSlot = std::min (m_lastSlot, m_length - 1);
    }
    const int L = m_length;
    const float length = static_cast<float> (L);

    if (refill)
    {
        m_position = wrapPosition (m_position, length);
        const OscilloscopeLayerData::Entry fill{m_trace.m_fillValue, m_trace.m_fillValue};
        std::fill (first, first + L, fill);
        if (m_trace.m_hasSecond)
            std::fill (second, second + L, fill);
        m_trace.m_resetPending.store (0, std::memory_order_release);
    }

    if (!freeRunning && (!oneShot || m_resyncPending))
    {
        const float phase = std::isfinite (m_phase) ? m_phase : 0.0f;
        m_position = phase * length;
        if (!oneShot)
            m_position = wrapPosition (m_position, length);
    }
    m_resyncPending = false;

    if (oneShot && m_position >= length)
        return;

    const float fs =
        getNodeContext() != nullptr ? getNodeContext()->getAudioMath().getSampleRateFloat() : 44100.0f;
    float c = m_rate * length / fs;
    if (!(c >= 0.0f) || !std::isfinite (c))
        c = 0.0f;
    // A rate beyond the sample rate moves more than a pass per sample: keep it to one pass.
    c = std::min (c, length);
    numSamples = std::max (0, numSamples);

    const auto store = [&] (int slot) noexcept
    {
        first[slot] = {m_min0, m_max0};
        if constexpr (stereo)
            second[slot] = {m_min1, m_max1};
    };

    // At the end of a pass: a one-shot trace stops (false), a cycling one starts the next pass.
    const auto wrapPass = [&]() noexcept
    {
        if (m_position < length)
            return true;
        if (oneShot)
        {
            m_min0 = m_max0 = m_min1 = m_max1 = 0.0f;
            return false;
        }
        m_position -= length;
        m_lastSlot = -1;
        return true;
    };

    if (c < 1.0f)
    {
        // Samples before this index go one by one: their run began with a NaN range.
        int slowUntil = 0;
        for (int i = 0; i < numSamples; ++i)
        {
            // Most samples of a slow cycle land in the slot already open: find that run by stepping the
            // position alone, then take its range in one pass. The position is stepped sample by sample as
            // below, so the slots' borders fall on the same samples.
            if (i >= slowUntil && std::min (static_cast<int> (m_position), L - 1) == m_lastSlot)
            {
                float position = m_position;
                int end = i;
                if (position >= 0.0f)
                {
                    // From a position inside the slot, the slot ends where the position reaches its border.
                    const float border = m_lastSlot < L - 1 ? static_cast<float> (m_lastSlot + 1) : length;
                    while (end < numSamples && position < border)
                    {
                        position += c;
                        ++end;
                    }
                }
                else
                    while (end < numSamples && std::min (static_cast<int> (position), L - 1) == m_lastSlot &&
                           position < length)
                    {
                        position += c;
                        ++end;
                    }
                const int run = end - i;
                float min0 = m_min0, max0 = m_max0, min1 = m_min1, max1 = m_max1;
                bool taken = run > 0 && widenRange (left + i, run, min0, max0);
                if constexpr (stereo)
                    taken = taken && widenRange (right + i, run, min1, max1);
                if (!taken)
                    slowUntil = end;
                else
                {
                    m_min0 = min0;
                    m_max0 = max0;
                    m_min1 = min1;
                    m_max1 = max1;
                    m_position = position;
                    i = end - 1;
                    if (!wrapPass())
                        break;
                    continue;
                }
            }
            const float x = left[i];
            m_min0 = std::min (m_min0, x);
            m_max0 = std::max (std::max (m_max0, x), m_min0);
            float y = 0.0f;
            if constexpr (stereo)
            {
                y = right[i];
                m_min1 = std::min (m_min1, y);
                m_max1 = std::max (std::max (m_max1, y), m_min1);
            }
            const int slot = std::min (static_cast<int> (m_position), L - 1);
            if (slot != m_lastSlot)
            {
                if (slot >= 0)
                    store (slot);
                m_lastSlot = slot;
                m_min0 = m_max0 = x;
                m_min1 = m_max1 = y;
            }
            m_position += c;
            if (!wrapPass())
                break;
        }
    }
    else
    {
        int start = 0;
        if (!oneShot && static_cast<float> (numSamples) * c > length)
        {
            // Only the samples of the last pass stay visible: skip the ones they would overwrite.
            const int drawn = static_cast<int> (length / c) + 2;
            if (drawn < numSamples)
            {
                m_position = wrapPosition (m_position + static_cast<float> (numSamples - drawn) * c, length);
                m_lastSlot = static_cast<int> (m_position) - 1;
                start = numSamples - drawn;
            }
        }
        for (int i = start; i < numSamples; ++i)
        {
            const int slot = std::min (static_cast<int> (m_position), L - 1);
            for (int e = std::max (0, m_lastSlot + 1); e <= slot && e < L; ++e)
                store (e);
            m_lastSlot = slot;
            m_min0 = m_max0 = left[i];
            if constexpr (stereo)
                m_min1 = m_max1 = right[i];
            m_position += c;
            if (m_position >= length)
            {
                for (int e = std::max (0, m_lastSlot + 1); e < L; ++e)
                    store (e);
                if (oneShot)
                {
                    m_min0 = m_max0 = m_min1 = m_max1 = 0.0f;
                    break;
                }
                m_position -= length;
                m_lastSlot = -1;
            }
        }
    }
    m_trace.m_writePosition.store (m_lastSlot + 1, std::memory_order_release);
}

void OscilloscopeLayerProcessor::rescaleHistory (float factor) noexcept
{
    if (factor == 1.0f || !std::isfinite (factor) || factor <= 0.0f)
        return;
    const int L = m_length;
    const float p = m_position;
    const auto idx = [L] (float v) noexcept { return ((static_cast<int> (v) % L) + L) % L; };
    auto* first = m_trace.m_first.data();
    auto* second = m_trace.m_second.data();
    const bool hasSecond = m_trace.m_hasSecond;
    const auto copy = [&] (int to, int from) noexcept
    {
        first[to] = first[from];
        if (hasSecond)
            second[to] = second[from];
    };
    if (factor < 1.0f)
    {
        for (int j = L - 1; j >= 0; --j)
            copy (idx (p - static_cast<float> (j)), idx (p - static_cast<float> (j) * factor));
        return;
    }
    int i = 0;
    for (; i < L && static_cast<float> (i) * factor < static_cast<float> (L); ++i)
        copy (idx (p - static_cast<float> (i)), idx (p - static_cast<float> (i) * factor));
    for (; i < L; ++i)
    {
        const int to = idx (p - static_cast<float> (i));
        first[to] = {};
        if (hasSecond)
            second[to] = {};
    }
}
} // namespace wr
