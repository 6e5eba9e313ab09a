/*
 * Reduces blocks of samples to minimum and maximum entries in a ring of slots and publishes the
 * write position. `write` first settles length, position and step, then takes one of two paths:
 * below one slot per sample, `writeSlow` gathers many samples into a slot; otherwise a sample
 * spans one or more slots. Position, last slot and open range carry over between calls, so blocks
 * must arrive in order. The slow path reads its positions from `prepare`, whose result other
 * writers may reuse.
 */
#include "modulation/scope/OscilloscopeLayerProcessor.h"

#include "dsp/core/AudioMath.h"
#include "modulation/scope/SampleRange.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wr
{
namespace
{
    /** The position wrapped into 0 ... L: the remainder, plus L when the position was negative. */
    float wrapPosition (float position, float length) noexcept
    {
        // `std::fmod` keeps the sign of the position: with 512 slots, 640 becomes 128, and -128
        // stays -128 until the length makes it 384.
        const float wrapped = std::fmod (position, length);
        return position < 0.0f ? wrapped + length : wrapped;
    }
} // namespace

// At least one slot, since the length serves as a divisor. After this it changes only when `write`
// finds a refill pending; a new capacity alone has no effect.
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

// With length 4, start 2.5 and step 0.75 the entries are 3.25, 4, 0.75 and 1.5: the second reaches
// the length, so the third steps on from 0. The crossings are samples 0, 1 and 3, because the
// third step stays within slot 0.
const float* OscilloscopeSteps::prepare (float start, float step, float length, int numSamples,
                                         bool oneShot) noexcept
{
    numSamples = std::clamp (numSamples, 0, maxSamples);
    const auto same = [] (float a, float b) noexcept { return std::memcmp (&a, &b, sizeof a) == 0; };
    if (numSamples <= m_count && oneShot == m_oneShot && same (start, m_start) && same (step, m_step) &&
        same (length, m_length))
        return m_after.data();

    float position = start;
    int crossings = 0;
    for (int i = 0; i < numSamples; ++i)
    {
        const float after = position + step;
        m_after[static_cast<std::size_t> (i)] = after;
        m_crossings[static_cast<std::size_t> (crossings)] = i;
        crossings += position >= 0.0f && static_cast<int> (after) != static_cast<int> (position) ? 1 : 0;
        if (after >= length)
        {
            if (oneShot)
            {
                std::fill (m_after.begin() + i + 1, m_after.begin() + numSamples, after);
                break;
            }
            // The same subtraction as in `wrapPass`, so that the entries after a wrap match the
            // position the writer itself arrives at.
            position = after - length;
        }
        else
            position = after;
    }
    m_numCrossings = crossings;
    m_start = start;
    m_step = step;
    m_length = length;
    m_count = numSamples;
    m_oneShot = oneShot;
    return m_after.data();
}

template <bool stereo> void OscilloscopeLayerProcessor::store (int slot) noexcept
{
    m_trace.m_first[static_cast<std::size_t> (slot)] = {m_min0, m_max0};
    if constexpr (stereo)
        m_trace.m_second[static_cast<std::size_t> (slot)] = {m_min1, m_max1};
}

bool OscilloscopeLayerProcessor::wrapPass (bool oneShot) noexcept
{
    const auto length = static_cast<float> (m_length);
    if (m_position < length)
        return true;
    // The position is left at or beyond the length, which makes a later one-shot write return
    // early while it stays there.
    if (oneShot)
    {
        m_min0 = m_max0 = m_min1 = m_max1 = 0.0f;
        return false;
    }
    m_position -= length;
    // With -1 the next sample opens a slot even if its number equals the last one, as happens with
    // a single slot.
    m_lastSlot = -1;
    return true;
}

template <bool stereo>
bool OscilloscopeLayerProcessor::writeSlow (const float* left, const float* right, int numSamples, float c,
                                            bool oneShot) noexcept
{
    const int L = m_length;
    const auto length = static_cast<float> (L);
    // The positions after each sample's step, as every layer that starts here at this rate steps them.
    const float* after = m_steps->prepare (m_position, c, length, numSamples, oneShot);
    const std::int32_t* crossings = m_steps->getCrossings();
    const int numCrossings = m_steps->getNumCrossings();
    int nextCrossing = 0;

    // Samples before this index go one by one: their run began with a NaN range.
    int slowUntil = 0;
    for (int i = 0; i < numSamples; ++i)
    {
        // Most samples of a slow cycle land in the slot already open: find that run by stepping the position
        // alone, then take its range in one pass. The position steps as below, so the slots' borders fall on
        // the same samples.
        if (i >= slowUntil && std::min (static_cast<int> (m_position), L - 1) == m_lastSlot)
        {
            float position = m_position;
            int end = i;
            if (position >= 0.0f)
            {
                // From a position inside the slot, the slot ends with the first step that reaches its border
                // (the next whole number, or the pass's end): the first crossing from here on.
                while (nextCrossing < numCrossings && crossings[nextCrossing] < i)
                    ++nextCrossing;
                end = nextCrossing < numCrossings ? crossings[nextCrossing] + 1 : numSamples;
                position = after[end - 1];
            }
            else
                while (end < numSamples && std::min (static_cast<int> (position), L - 1) == m_lastSlot &&
                       position < length)
                    position = after[end++];
            const int run = end - i;
            // Widened on copies: in stereo the left range may succeed and the right fail, and the
            // samples are then taken singly from the untouched members.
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
                if (!wrapPass (oneShot))
                    return false;
                continue;
            }
        }
        const float x = left[i];
        // `std::min` and `std::max` return their first argument when a comparison with NaN fails,
        // so a NaN sample leaves the open range alone. One that opens a slot stays in the range
        // until it is restarted.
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
        // The entry stored under the new slot is the range gathered since the previous slot
        // opened, with this sample included. The range then restarts from the same sample, so that
        // successive entries meet.
        if (slot != m_lastSlot)
        {
            // A one-shot pass with a negative phase starts below slot 0: with 512 slots, phase
            // -0.25 means position -128. Nothing is stored until the cast gives 0.
            if (slot >= 0)
                store<stereo> (slot);
            m_lastSlot = slot;
            m_min0 = m_max0 = x;
            m_min1 = m_max1 = y;
        }
        m_position = after[i];
        if (!wrapPass (oneShot))
            return false;
    }
    return true;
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

    // A cycling trace takes its position from the phase at each write, a one-shot trace only when
    // a resync is pending, and a free-running one steps on from where it was. The one-shot
    // position is not wrapped, so a phase of 1 or more counts as finished below.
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
    // Slots per sample: 512 slots at 2 Hz and a 48000 Hz sample rate give about 0.021, and the
    // fast path starts at 93.75 Hz.
    float c = m_rate * length / fs;
    // Written as a negation so that NaN is caught too; with a step of 0 the position stands still.
    if (!(c >= 0.0f) || !std::isfinite (c))
        c = 0.0f;
    // A rate beyond the sample rate moves more than a pass per sample: keep it to one pass.
    c = std::min (c, length);
    numSamples = std::max (0, numSamples);

    if (c < 1.0f)
    {
        // In pieces the shared steps cover: how the samples are cut into blocks changes nothing here.
        for (int i = 0; i < numSamples; i += OscilloscopeSteps::maxSamples)
        {
            const float* l = left + i;
            const float* r = stereo ? right + i : nullptr;
            if (!writeSlow<stereo> (l, r, std::min (numSamples - i, OscilloscopeSteps::maxSamples), c,
                                    oneShot))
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
                // Set just behind the first drawn sample, so that the loop below does not fill the
                // slots that were jumped over.
                m_lastSlot = static_cast<int> (m_position) - 1;
                start = numSamples - drawn;
            }
        }
        for (int i = start; i < numSamples; ++i)
        {
            const int slot = std::min (static_cast<int> (m_position), L - 1);
            // These slots receive the previous sample's value. At a step of 2.5 from position 0,
            // sample 0 lands in slots 1 and 2, and sample 1 in slots 3 to 5.
            for (int e = std::max (0, m_lastSlot + 1); e <= slot && e < L; ++e)
                store<stereo> (e);
            m_lastSlot = slot;
            m_min0 = m_max0 = left[i];
            if constexpr (stereo)
                m_min1 = m_max1 = right[i];
            m_position += c;
            if (m_position >= length)
            {
                for (int e = std::max (0, m_lastSlot + 1); e < L; ++e)
                    store<stereo> (e);
                if (oneShot)
                {
                    m_min0 = m_max0 = m_min1 = m_max1 = 0.0f;
                    break;
                }
                // One subtraction is enough, because the step was limited to the length.
                m_position -= length;
                m_lastSlot = -1;
            }
        }
    }
    // Stored after the entries and with release order, so that a reader acquiring it sees the
    // slots written before. Right after a wrap it is 0.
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
        // Sources lie nearer to the write position than their targets: at 0.5, distance 100 takes
        // from distance 50. The walk therefore starts at the oldest; the other way round, entries
        // would be overwritten before they are read.
        for (int j = L - 1; j >= 0; --j)
            copy (idx (p - static_cast<float> (j)), idx (p - static_cast<float> (j) * factor));
        return;
    }
    int i = 0;
    // Sources now lie further back, so the walk starts at the newest. At a factor of 2 with 512
    // slots, distances 0 to 255 find a source within the ring, and the other 256 are emptied.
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
