/*
 * Turns an audio block into a detection signal that jumps at onsets and stays near zero during
 * steady sound. The input is split into bands, either two around 500 Hz or three or eight between
 * spaced edges, and the louder channel of each band drives a fast envelope and a slower reference.
 * What the envelope has above a multiple of its reference is combined over the bands, smoothed and
 * written per sample. Filter and envelope states carry over from block to block, so blocks must
 * arrive in order; a state that is no longer finite clears everything.
 */
#include "modulation/trigger/AudioTriggerFluxEnvelope.h"

#include "dsp/core/AudioMath.h"
#include "dsp/drive/DriveMath.h"
#include "resources/constants/FrequencyScale.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    constexpr float pi = 3.14159265358979f;

    // A NaN passes through, since both comparisons with it are false.
    float clampf (float v, float lo, float hi) noexcept
    {
        return std::min (std::max (v, lo), hi);
    }

    /** tan t by the rational approximation the band filters are tuned with. */
    float tanApprox (float t) noexcept
    {
        const float t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
        return t * (t6 - 378.0f * t4 + 17325.0f * t2 - 135135.0f) /
               (28.0f * t6 - 3150.0f * t4 + 62370.0f * t2 - 135135.0f);
    }

    /** One band envelope step; `pow2` is the power of two the analysis uses. */
    template <class Pow2>
    float envelopeStep (float x, float A, float Z, float D, float W, float* e, float* s, Pow2 pow2) noexcept
    {
        // The first stage limits the rise to the fraction A of the gap. The three after it follow
        // a rise at once and add only slower falls, by Z each, so the attack is not delayed
        // further.
        float d = x - e[0];
        e[0] += std::max (d, 0.0f) * A + std::min (d, 0.0f) * Z;
        for (int k = 1; k < 4; ++k)
        {
            d = e[k - 1] - e[k];
            e[k] += std::max (d, 0.0f) + std::min (d, 0.0f) * Z;
        }
        // The reference's rise depends on how far the envelope stands above it. Far above, w nears
        // 0 and k nears D, so an onset is followed slowly; far below, k nears 0.5. With both
        // equal, w is 2^-pi, about 0.113, and D = 0.004 gives k of about 0.06. The floors keep
        // silence from dividing by zero.
        const float w = pow2 (-pi * std::max (e[3], 1e-12f) / std::max (s[3], 1e-12f));
        const float c = clampf (1.0f - w, 0.0f, 1.0f);
        const float k = (D - 0.5f) * c + 0.5f;
        // The reference falls at once, the reverse of the envelope, so it is soon low again for
        // the next onset.
        d = e[3] - s[0];
        s[0] += std::max (d, 0.0f) * k + std::min (d, 0.0f);
        for (int j = 1; j < 4; ++j)
        {
            d = s[j - 1] - s[j];
            s[j] += std::max (d, 0.0f) * k + std::min (d, 0.0f);
        }
        // Positive only while the envelope exceeds W times its reference. A steady level of 1 with
        // W = 1.25 settles at -0.25, which the callers cut to zero.
        return std::max (e[3], 0.0f) - W * s[3];
    }
} // namespace

AudioTriggerFluxEnvelope::AudioTriggerFluxEnvelope (AudioNode* parent, const StereoBlock* audio,
                                                    MonoPort* detection)
    : AudioNode (parent != nullptr ? parent->getNodeContext() : nullptr, parent), m_audio (audio),
      m_detection (detection)
{
}

float AudioTriggerFluxEnvelope::bandEdge (int k, AudioTriggerProcessorAlgorithm algorithm) noexcept
{
    // Edges are evenly spaced positions on the frequency scale: band 2 of eight runs from 0.25 to
    // 0.375, band 2 of three from 2/3 to 1.
    const double x = algorithm == AudioTriggerProcessorAlgorithm::Complex ? std::min (k / 8.0, 1.0) : k / 3.0;
    return static_cast<float> (wr::FrequencyScale::toHzByExp (x));
}

void AudioTriggerFluxEnvelope::reset() noexcept
{
    // Leaves the band groups as they are; clearAll covers those too.
    m_drumsState[0] = m_drumsState[1] = 0.0f;
    m_low = {};
    m_high = {};
    std::fill (std::begin (m_smoother), std::end (m_smoother), 0.0f);
}

void AudioTriggerFluxEnvelope::clearAll() noexcept
{
    reset();
    for (auto& g : m_groups)
        g = {};
}

float AudioTriggerFluxEnvelope::smooth (float raw, float c400) noexcept
{
    float input = raw;
    for (auto& s : m_smoother)
    {
        // Rises pass through all four stages within the sample, while falls are slowed four times
        // over, so a short peak keeps its height and gains a tail.
        const float d = input - s;
        s += std::max (d, 0.0f) + std::min (d, 0.0f) * c400;
        input = s;
    }
    return m_smoother[3];
}

void AudioTriggerFluxEnvelope::process (int numSamples, AudioTriggerProcessorAlgorithm algorithm) noexcept
{
    // Samples beyond maxBlockSize are not processed, and their outputs are not written.
    numSamples = std::clamp (numSamples, 0, maxBlockSize);
    if (m_audio == nullptr || m_detection == nullptr || numSamples == 0)
        return;
    const float fs =
        getNodeContext() != nullptr ? getNodeContext()->getAudioMath().getSampleRateFloat() : 44100.0f;
    m_detection->perSample = true;
    if (algorithm == AudioTriggerProcessorAlgorithm::Drums)
        runDrums (numSamples, fs);
    else
        runBands (numSamples, fs, algorithm);

    // A NaN or infinity in the input must not stay in the filters: start over from silence.
    float* out = m_detection->values[0];
    // The states are tested as well as the output because std::max drops a NaN in its second
    // argument: a bad right channel can leave the levels finite while its filter stays spoiled.
    bool finite =
        std::isfinite (m_smoother[3]) && std::isfinite (m_drumsState[0]) && std::isfinite (m_drumsState[1]);
    for (const auto& g : m_groups)
        for (int c = 0; c < 2; ++c)
            for (int st = 0; st < 4; ++st)
                for (int l = 0; l < 4; ++l)
                    finite = finite && std::isfinite (g.ic1[c][st][l] + g.ic2[c][st][l] + g.s[3][l]);
    if (!finite)
    {
        // A plain reset would keep the bad values in the groups.
        clearAll();
        std::fill (out, out + numSamples, 0.0f);
    }
}

void AudioTriggerFluxEnvelope::runDrums (int numSamples, float fs) noexcept
{
    const float ratio = 500.0f / fs;
    // The cap just below half the sample rate keeps the tangent finite. At 48000 Hz the ratio is
    // about 0.0104 and g about 0.0327.
    const float g = std::max (0.0f, ratio < 0.0f ? 0.0f : std::tan (pi * std::min (ratio, 0.4999f)));
    const float G = g / (1.0f + g);
    const float A = clampf (10000.0f / fs, 0.0f, 0.5f);
    const float Z = clampf (200.0f / fs, 0.0f, 0.5f);
    const float c400 = clampf (400.0f / fs, 0.0f, 0.5f);
    const auto exact = [] (float y) { return std::exp2 (y); };
    // A constant block is read at index 0 throughout.
    const int step = m_audio->perSample ? 1 : 0;
    float* out = m_detection->values[0];
    for (int i = 0; i < numSamples; ++i)
    {
        const float in[2] = {m_audio->left[i * step], m_audio->right[i * step]};
        float low[2], high[2];
        for (int c = 0; c < 2; ++c)
        {
            // One-pole low-pass in trapezoidal form. The high band is the input minus the low one,
            // so the two add up to the input again.
            const float v = (in[c] - m_drumsState[c]) * G;
            const float y = m_drumsState[c] + v;
            m_drumsState[c] = y + v;
            low[c] = y;
            high[c] = in[c] - y;
        }
        // Taking the larger magnitude instead of a sum keeps channels of opposite sign from
        // cancelling.
        const float lowLevel = std::max (std::fabs (low[0]), std::fabs (low[1]));
        const float highLevel = std::max (std::fabs (high[0]), std::fabs (high[1]));
        m_low.out = envelopeStep (lowLevel, A, Z, Z, 1.25f, m_low.e, m_low.s, exact);
        m_high.out = envelopeStep (highLevel, A, Z, Z, 1.25f, m_high.e, m_high.s, exact);
        // The stronger band wins here, whereas runBands adds its bands up.
        const float r = std::max (std::max (m_high.out, 0.0f), m_low.out);
        out[i] = smooth (r, c400);
    }
}

void AudioTriggerFluxEnvelope::prepareGroup (Group& group, int firstBand, int numBands, float fs,
                                             AudioTriggerProcessorAlgorithm algorithm) noexcept
{
    // Sets coefficients only and leaves the filter states alone, so running it every block picks
    // up a new sample rate without a break in the signal.
    group.lanes = numBands;
    for (int lane = 0; lane < 4; ++lane)
    {
        // An unused lane copies the last band so that it stays finite; it is never summed.
        const int k = firstBand + std::min (lane, numBands - 1);
        const float lo = std::max (20.0f, bandEdge (k, algorithm));
        const float hi = std::min (20000.0f, bandEdge (k + 1, algorithm));
        group.gLo[lane] = tanApprox (pi * clampf (lo / fs, 0.0f, 0.5f));
        group.gHi[lane] = tanApprox (pi * clampf (hi / fs, 0.0f, 0.5f));
        group.A[lane] = clampf (10000.0f / fs, 0.0f, 0.5f);
        // Higher bands move slightly faster: at 48000 Hz a lower edge of 4800 Hz gives Z = 150 *
        // 1.1 / 48000, about 0.0034.
        group.Z[lane] = 150.0f * (1.0f + lo / fs) / fs;
        group.D[lane] = 200.0f * (1.0f + lo / fs) / fs;
    }
}

void AudioTriggerFluxEnvelope::runBands (int numSamples, float fs,
                                         AudioTriggerProcessorAlgorithm algorithm) noexcept
{
    const bool complex = algorithm == AudioTriggerProcessorAlgorithm::Complex;
    const int numGroups = complex ? 2 : 1;
    if (complex)
    {
        prepareGroup (m_groups[0], 0, 4, fs, algorithm);
        prepareGroup (m_groups[1], 4, 4, fs, algorithm);
    }
    else
        prepareGroup (m_groups[0], 0, 3, fs, algorithm);

    const float K = complex ? 4.5f : 2.0f;
    // The damping term 2R is about 2.83, so a stage passes roughly 0.35 of the level at its edge
    // and a pair about 1/8.
    const float R = clampf (std::sqrt (2.0f), 0.0f, 2.0f);
    const float c400 = clampf (400.0f / fs, 0.0f, 0.5f);
    const int step = m_audio->perSample ? 1 : 0;
    float* out = m_detection->values[0];

    for (int i = 0; i < numSamples; ++i)
    {
        const float in[2] = {m_audio->left[i * step], m_audio->right[i * step]};
        float r = 0.0f;
        for (int gi = 0; gi < numGroups; ++gi)
        {
            Group& g = m_groups[gi];
            alignas (16) float level[4] = {};
            for (int c = 0; c < 2; ++c)
            {
                for (int lane = 0; lane < 4; ++lane)
                {
                    // Two high-pass stages at the lower edge, then two low-pass stages at the upper edge.
                    float v = in[c];
                    for (int st = 0; st < 4; ++st)
                    {
                        const float gc = st < 2 ? g.gLo[lane] : g.gHi[lane];
                        float& ic1 = g.ic1[c][st][lane];
                        float& ic2 = g.ic2[c][st][lane];
                        // Solves the state-variable filter's feedback loop for the high-pass
                        // output first; band-pass and low-pass follow from it, and both integrator
                        // states must be updated after them.
                        const float hp =
                            (v - 2.0f * R * ic1 - gc * ic1 - ic2) / (1.0f + 2.0f * R * gc + gc * gc);
                        const float bp = ic1 + gc * hp;
                        const float lp = ic2 + gc * bp;
                        ic1 = bp + gc * hp;
                        ic2 = lp + gc * bp;
                        v = st < 2 ? hp : lp;
                    }
                    level[lane] = std::max (level[lane], std::fabs (v));
                }
            }
            for (int lane = 0; lane < 4; ++lane)
            {
                // States are stored by stage, then lane, so one lane's four stages are gathered
                // for the step and written back afterwards.
                float e[4] = {g.e[0][lane], g.e[1][lane], g.e[2][lane], g.e[3][lane]};
                float s[4] = {g.s[0][lane], g.s[1][lane], g.s[2][lane], g.s[3][lane]};
                g.out[lane] = envelopeStep (level[lane], g.A[lane], g.Z[lane], g.D[lane], 1.5f, e, s,
                                            wr::DriveMath::fastExp2);
                for (int k = 0; k < 4; ++k)
                {
                    g.e[k][lane] = e[k];
                    g.s[k][lane] = s[k];
                }
                // Bands below their reference add nothing rather than cancelling others. Two bands
                // at 0.1 with K = 4.5 give r = 0.9, hence an output of 1.8 if the smoother was
                // lower.
                if (lane < g.lanes)
                    r += std::max (K * g.out[lane], 0.0f);
            }
        }
        out[i] = 2.0f * std::max (smooth (r, c400), 0.0f);
    }
}
} // namespace wr
