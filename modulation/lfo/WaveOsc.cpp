/*
 * Renders a wave into a mono port block by block, from a table of cubic segments or as a flat
 * value, looping or ending as a one-shot. Each render fixes the end point and start phase, writes
 * the samples and notes the last one. When a renderer finds the end, beginStop chooses between
 * fading and stopped, and holdOrFade fills the rest of the block. Phase and progress are in
 * cycles, while the end test uses table positions, 8192 to a cycle. A wave has to be set before
 * rendering.
 */
#include "modulation/lfo/WaveOsc.h"

#include "dsp/core/AudioMath.h"
#include "state/plugin/wave/WaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr
{
namespace
{
    constexpr double tableSize = 8192.0;
    // Masking wraps a position onto the table only because the size is a power of two: 8200 & 8191
    // = 8.
    constexpr std::int64_t tableMask = 8191;
    constexpr double smallestEndPhase = 0.03125;
    /** The end of a one-shot that fades (or whose end mode is not "hold at once"): one table step before 1.
     */
    constexpr double fadingEndLimit = 0.9998779296875;
    /** The largest float below 1: a one-shot that holds at once ends on the last sample of the cycle. */
    constexpr float holdingEndLimit = 0.99999994f;
} // namespace

WaveOsc::WaveOsc (AudioNodeContext* context, MonoPort& output, const StateValue<float>* oneShotEnd)
    : AudioNode (context), m_output (output), m_oneShotEnd (oneShotEnd)
{
}

double WaveOsc::sampleRate() const noexcept
{
    return m_context->getAudioMath().getSampleRate();
}

double WaveOsc::wrapPhase()
{
    settle();
    // A phase that is no longer a number (a damaged host position) restarts the cycle rather than staying
    // NaN.
    if (!std::isfinite (m_phase))
    {
        m_phase = 0.0;
        return 0.0;
    }
    // Floor rather than truncation, so that a negative phase wraps upwards: -0.25 returns -1 and
    // leaves 0.75.
    const double whole = std::floor (m_phase);
    m_phase -= whole;
    return whole;
}

float WaveOsc::getDisplayPhase() const
{
    settle();
    if (m_state != stopped)
    {
        // A double just below 1 can round up to 1 as a float; that is shown as 0, keeping the
        // result below 1.
        auto p = static_cast<float> (m_phase - std::floor (m_phase));
        return p < 1.0f ? p : 0.0f;
    }
    const float limit =
        (m_wave != nullptr && m_wave->rampMode != 0) ? static_cast<float> (fadingEndLimit) : holdingEndLimit;
    if (m_oneShotEnd != nullptr)
        return std::clamp (m_oneShotEnd->m_value, static_cast<float> (smallestEndPhase), limit);
    return limit;
}

float WaveOsc::getProgress() const
{
    settle();
    return static_cast<float> (std::clamp (m_progress, 0.0, 1.0));
}

void WaveOsc::stop()
{
    // Settled first, or a block still pending would later write its own phase over these zeros.
    settle();
    m_phase = m_progress = 0.0;
    m_state = stopped;
}

void WaveOsc::updateEnd (int rampMode, float oneShotEnd) noexcept
{
    const bool holdsAtOnce = rampMode == 0;
    if (m_oneShotEnd != nullptr)
    {
        // At least 1/32 of a cycle (a NaN acts as that too), at most one cycle: the state is a phase.
        const double end = std::max (smallestEndPhase, static_cast<double> (oneShotEnd));
        // The NaN rule rests on the argument order above: std::max returns its first argument when
        // the comparison fails.
        m_endPhase = std::min (end, 1.0);
        // A fade starts 128 table positions, or 1/64 of a cycle, early. That is the stretch
        // holdOrFade takes for it, so it finishes about when the phase reaches m_endPhase.
        m_endPosition = positionOf (m_endPhase) - (holdsAtOnce ? 0.0 : 128.0);
    }
    else if (!holdsAtOnce)
    {
        m_endPhase = fadingEndLimit;
        m_endPosition = 270208.0;
    }
    else
    {
        m_endPhase = holdingEndLimit;
        m_endPosition = 270335.0;
    }
}

float WaveOsc::valueAtIndex (std::int64_t position, double pos) const noexcept
{
    const auto& segment = m_wave->cubicTable->data[position & tableMask];
    return segment.valueAt (static_cast<float> (pos - static_cast<double> (position)));
}

void WaveOsc::beginBlock (int rampMode, float oneShotEnd) noexcept
{
    updateEnd (rampMode, oneShotEnd);

    m_blockStartPhase = m_phase - std::floor (m_phase);
    m_shownPhase = m_oneShot ? m_progress : m_blockStartPhase;
    m_wasStopped = m_state == stopped;
}

void WaveOsc::endBlock (int n) noexcept
{
    // A flat wave at the bottom that ends a one-shot: written out, so that readers of the samples see it.
    if (n > 0 && m_oneShot && m_oneShotEnd != nullptr && !hasTable() && m_wave->constantValue < -0.9f &&
        !m_output.perSample)
        m_output.expand (n);

    if (n > 0)
        m_lastValue = m_output.perSample ? m_output.channel()[n - 1] : m_output.channel()[0];
}

void WaveOsc::settleSteadyBlock() noexcept
{
    m_steadyPending = false;
    const auto& block = m_steady;
    // Catches up on a flat looping block in the order of a normal one: rate, phase, wrap,
    // beginBlock, advance. Advancing before beginBlock would record the block's end as its start
    // phase.
    m_frequency = block.hertz;
    m_phase = m_progress = block.cycles;
    wrapPhase();
    beginBlock (block.rampMode, block.oneShotEnd);
    advanceLoop (block.numSamples * m_frequency / block.rate);
}

void WaveOsc::advanceLoop (double advance) noexcept
{
    m_phase += advance;
    m_progress = std::min (m_endPhase, m_progress + advance);
}

void WaveOsc::render (int n, int renderMode)
{
    settle();
    beginBlock (m_wave->rampMode, currentOneShotEnd());

    if (m_oneShot && m_state != running)
    {
        m_output.perSample = true;
        m_writePosition = 0;
        holdOrFade (n, n);
    }
    else if (hasTable())
    {
        if (renderMode == 2)
            renderTable<true> (n);
        else
            renderTable<false> (n);
    }
    else
    {
        renderConstant (n, m_wave->constantValue);
    }
    endBlock (n);
}

template <bool decimated> void WaveOsc::renderTable (int n)
{
    m_output.perSample = true;
    m_writePosition = 0;
    const double step = tableSize * m_frequency / sampleRate();
    const double advance = decimated ? 32.0 * step : step;
    // Rounds up, so a short tail still gets a value: 100 samples make 131 / 32 = 4.
    const int values = decimated ? (n + 31) / 32 : n;
    double pos = positionOf (m_phase);
    float* out = m_output.channel();

    // Zero breakpoints: a value whose table index passes one is marked by -20.
    const auto* breakpoints = m_wave->zeroBreakpoints.get();
    const int length = breakpoints != nullptr ? static_cast<int> (breakpoints->size()) : 0;
    int cursor = length;
    if (length > 0)
    {
        // Starts from the index of the last value rendered earlier, so that a breakpoint lying
        // between two blocks is not missed.
        const int from =
            static_cast<int> (std::min<std::int64_t> (m_lastTableIndex, static_cast<std::int64_t> (pos)));
        cursor = static_cast<int> (std::lower_bound (breakpoints->begin(), breakpoints->end(), from) -
                                   breakpoints->begin());
    }

    for (int k = 0; k < values; ++k)
    {
        const auto whole = static_cast<std::int64_t> (pos);
        float value = valueAtIndex (whole, pos);
        if (length > 0)
        {
            const auto i = static_cast<int> (whole & tableMask);
            // An index below the previous one means the cycle wrapped, so the search restarts at
            // the first breakpoint. Breakpoints left before the wrap count as passed: with 100 and
            // 4096, going from 4000 to 20 marks the value.
            int c = i < m_lastTableIndex ? 0 : cursor;
            bool passed;
            if (c < length)
            {
                const bool reached = i >= (*breakpoints)[static_cast<size_t> (c)];
                passed = reached || (cursor < length && i < m_lastTableIndex);
                if (reached)
                    c = static_cast<int> (std::upper_bound (breakpoints->begin() + c, breakpoints->end(), i) -
                                          breakpoints->begin());
            }
            else
            {
                passed = cursor < length && i < m_lastTableIndex;
            }
            if (passed)
                value -= 20.0f;
            m_lastTableIndex = i;
            cursor = c;
        }
        else
        {
            m_lastTableIndex = static_cast<std::int32_t> (whole & tableMask);
        }

        out[k] = value;
        pos += advance;

        if (m_oneShot && pos >= m_endPosition)
        {
            // Set before beginStop, which reads the value just written at m_writePosition - 1.
            m_writePosition = k + 1;
            if (m_state == running)
                beginStop();
            holdOrFade (n, values - (k + 1));
            return;
        }
    }

    // The decimated loop can overshoot: 4 values cover 128 samples when n is 100. The phase is
    // therefore advanced by n, not taken from pos.
    if constexpr (decimated)
        m_phase += step / tableSize * n;
    else
        m_phase = pos / tableSize;
    m_progress = std::min (m_endPhase, m_progress + step / tableSize * n);
}

void WaveOsc::renderConstant (int n, float value)
{
    m_output.setConstant (value);
    const double advance = n * m_frequency / sampleRate();
    const double start = positionOf (m_phase);
    if (m_oneShot && m_endPosition <= tableSize * advance + start)
    {
        if (m_state == running)
            beginStop();
        std::fill_n (m_output.channel(), std::max (1, n), value);
        m_output.perSample = true;
        if (start < m_endPosition)
        {
            // Samples still before the end; the end lies inside the block, so the step is positive here.
            const double step = tableSize * m_frequency / sampleRate();
            // Counts the samples before the end: 100 positions at 0.5 per sample give 200, leaving
            // 280 of a 480-sample block to holdOrFade.
            const int h =
                step > 0.0 ? std::clamp (static_cast<int> ((m_endPosition - start) / step), 0, n) : n;
            m_writePosition = h;
            holdOrFade (n, n - h);
        }
        else
        {
            m_writePosition = 0;
            holdOrFade (n, n);
        }
        return;
    }
    advanceLoop (advance);
}

void WaveOsc::beginStop()
{
    m_stopValue = (m_output.perSample && m_writePosition > 0) ? m_output.channel()[m_writePosition - 1]
                                                              : m_output.channel()[0];
    const int mode = m_wave->rampMode;
    const bool beyond = m_stopValue < -0.9f || m_stopValue > 0.9f;
    // Mode 2 fades from any value. Mode 1 fades only with an end setting and a value near an
    // extreme: 0.95 fades, 0.5 stops at once.
    if (mode == 2 || (mode == 1 && m_oneShotEnd != nullptr && beyond))
    {
        m_state = fading;
        m_fadeProgress = 0.0;
    }
    else
    {
        m_state = stopped;
    }
}

float WaveOsc::targetValue() const noexcept
{
    if (m_hold)
        return m_holdValue;
    if (m_oneShotEnd == nullptr)
        return m_wave->endValue;

    float v = m_wave->constantValue;
    if (hasTable())
    {
        const double pos = m_endPhase * tableSize;
        v = valueAtIndex (static_cast<std::int64_t> (pos), pos);
    }
    // Values near an extreme snap to it: 0.93 rests at 1, while 0.5 stays.
    if (v > 0.9f)
        return 1.0f;
    if (v < -0.9f)
        return -1.0f;
    return std::clamp (v, -1.0f, 1.0f);
}

void WaveOsc::holdOrFade (int blockLength, int count)
{
    const float v = targetValue();
    const double rate = sampleRate();

    if (m_state == fading)
    {
        float* out = m_output.channel() + m_writePosition;
        // Reaches 1 after 1/64 of a cycle: at 2 Hz and 48 kHz that is 375 samples. If the block
        // ends sooner, the state stays fading and the next block continues from m_fadeProgress.
        const double fadeStep = 64.0 * m_frequency / rate;
        for (int i = 0; i < count; ++i)
        {
            m_fadeProgress = std::min (1.0, m_fadeProgress + fadeStep);
            out[i] = (v - m_stopValue) * static_cast<float> (m_fadeProgress) + m_stopValue;
        }
        if (m_fadeProgress >= 1.0)
            m_state = stopped;
    }
    else if (count >= blockLength)
    {
        m_output.setConstant (v);
    }
    else if (count > 0)
    {
        std::fill_n (m_output.channel() + m_writePosition, count, v);
    }

    // Advances by the whole block, including samples written before the end, because the callers
    // leave m_phase at the block's start on this path.
    m_phase += m_frequency / rate * blockLength;
    m_progress = m_endPhase;
}
} // namespace wr
