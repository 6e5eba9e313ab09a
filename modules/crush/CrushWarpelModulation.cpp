/*
 * Runs one band's block in place, sample by sample and for both channels, through a fixed chain:
 * quantise, level gain, rate reduction, treble, DC removal. The bits and decimate mappings are
 * worked out before the loop and again per sample only where their port varies, and both channels
 * share them. Quantiser, reducer and filter state lives in m_channels and carries over between
 * blocks. It is tested for non-finite values once the block is done.
 */
#include "modules/crush/CrushWarpelModulation.h"

#include "dsp/core/AudioMath.h"

namespace wr
{
using namespace CrushDsp;

namespace
{
    /** Sample i of a port, or its one value when it is constant; a non-finite value reads as 0. */
    inline float read (const MonoPort& port, int i) noexcept
    {
        return finiteOrZero (port.values[0][port.perSample ? i : 0]);
    }

    /** The level compensation for the limited bits value b and the push. */
    inline float levelGain (float b, float push) noexcept
    {
        // With b = 1 the cube a is 0 and the gain is 1 whatever the push. With b = 0 the gain is
        // 0.75 at no push and 0.5 at a push of 1.
        const float inverse = 1.0f - b;
        const float a = inverse * inverse * inverse;
        const float p = push * push * push;
        return 1.0f - 0.25f * (a + p * (a * a * a));
    }
} // namespace

CrushWarpelModulation::CrushWarpelModulation (AudioNodeContext* context, const Ports& ports)
    : AudioClient (context), m_ports (ports)
{
}

void CrushWarpelModulation::reset()
{
    for (auto& channel : m_channels)
        channel = Channel();
}

void CrushWarpelModulation::process (int numSamples)
{
    auto& audio = m_ports.audio;
    audio.expand (numSamples);

    const float sampleRate = m_context->getAudioMath().getSampleRateFloat();
    const auto& bitsPort = m_ports.bits;
    const auto& decimatePort = m_ports.decimate;
    const bool dither = m_ports.dither.m_value;
    const bool preFilter = m_ports.preFilter.m_value;

    // Per-block values, recomputed per sample only for the ports that change within the block.
    float bitsRaw = read (bitsPort, 0);
    BitMapping bits (clampUnit (bitsRaw));

    float decimateRaw = read (decimatePort, 0);
    SampleRateReducer::Settings reducer;
    reducer.preFilter = preFilter;
    // A raw value of 1 or more held over the block leaves the reducer idle (NaN counts as idle, too).
    reducer.active = decimatePort.perSample || decimatePort.values[0][0] < 1.0f;
    reducer.ratio = rateRatio (clampUnit (decimateRaw), sampleRate);
    reducer.stageGain = preFilter ? preFilterGain (reducer.ratio) : 0.0f;

    // A treble held at exactly 1 makes k = 1, and lp + k * (x - lp) is then just x, so the filter
    // is skipped. Its state stands still meanwhile.
    const bool trebleIdle = !m_ports.treble.perSample && m_ports.treble.values[0][0] == 1.0f;
    const float trebleGain = onePoleGain (350.0f, sampleRate);
    const float dcGain = onePoleGain (10.0f, sampleRate);

    float* const samples[2] = {audio.left, audio.right};
    for (int i = 0; i < numSamples; ++i)
    {
        if (bitsPort.perSample)
        {
            bitsRaw = read (bitsPort, i);
            bits = BitMapping (clampUnit (bitsRaw));
        }
        if (decimatePort.perSample)
        {
            decimateRaw = read (decimatePort, i);
            reducer.ratio = rateRatio (clampUnit (decimateRaw), sampleRate);
            if (preFilter)
                reducer.stageGain = preFilterGain (reducer.ratio);
        }
        const float push = read (m_ports.push, i);
        const float jitter = read (m_ports.jitter, i);
        reducer.jitter = jitter * jitter;
        const float gain = levelGain (clampUnit (bitsRaw), push);
        // The offset runs from 0.5 at no push to 0.999 at a push of 1, before dither noise is
        // added.
        const float baseOffset = push * 0.499f + 0.5f;

        float k = 1.0f;
        if (!trebleIdle)
        {
            // The treble loses its hold as bits and decimate approach 1. With both at 0.5 and the
            // treble at 0, crushed and k are 0.25; with both at 1, k is 1 for any treble.
            const float crushed = bitsRaw * decimateRaw;
            k = (1.0f - crushed) * read (m_ports.treble, i) + crushed;
        }

        for (int c = 0; c < 2; ++c)
        {
            auto& ch = m_channels[c];
            float x = samples[c][i];

            const float noise = dither ? ch.quantiser.random.triangular() * 0.5f : 0.0f;
            x = ch.quantiser.process (x, bits, baseOffset + noise);
            x *= gain;
            x = ch.reducer.process (x, reducer);
            if (!trebleIdle)
            {
                const float lp = ch.treble.lowPass (x, trebleGain);
                // Only the part above the 350 Hz low-pass is scaled by k; the lows pass unchanged.
                x = lp + k * (x - lp);
            }
            x = x - ch.dcBlocker.lowPass (x, dcGain);
            samples[c][i] = x;
        }
    }

    recoverFromNonFiniteState();
}

void CrushWarpelModulation::recoverFromNonFiniteState() noexcept
{
    for (auto& ch : m_channels)
    {
        // One sum covers both filters: an infinity or NaN in either makes sum - sum NaN, which
        // never equals 0.
        const float sum = ch.treble.state + ch.dcBlocker.state;
        if (sum - sum == 0.0f && ch.reducer.isFinite())
            continue;
        // One bad channel clears both, so left and right restart together. The quantisers are left
        // as they are.
        for (auto& each : m_channels)
        {
            each.reducer.clearSignal();
            each.treble = OnePole();
            each.dcBlocker = OnePole();
        }
        return;
    }
}
} // namespace wr
