/*
 * Runs each channel of a stereo block through a chain of first-order all-pass sections inside a
 * saturating feedback loop. The two public kernels differ in how resonance sets the feedback k and
 * how the chain's output reaches the block. Both go through process, which selects a run for the
 * stage count and mode, and run calls tickFeedbackCascade per channel and frame. The notch and
 * peak kernels share the two channel states, so switching kernel or stage count continues from
 * whatever the sections hold.
 */
#include "dsp/filter/Phaser.h"

#include "dsp/core/AudioMathTables.h"

namespace wr
{
using namespace filtermath;

namespace
{
    /** The gain on a fed-back value f: the mean of f and its saturated value, divided by f. */
    inline float feedbackGain (float f) noexcept
    {
        // At zero the division would be 0 / 0; 1 is the unsaturated gain.
        if (f == 0.0f)
            return 1.0f;
        return (0.5f * f + 0.5f * rationalTanh (f)) / f;
    }
} // namespace

// With all sections in series the output is S + G * a, where a is the loop's input x - k * h * y
// and S collects the stored states. Solving for y gives (S + G * x) / (1 + h * G * k). The gain h
// itself depends on y, so it is estimated from the last output, used for a trial y, and computed
// again from that trial.
template <int N> float tickFeedbackCascade (FeedbackCascadeState& state, float x, float d, float k) noexcept
{
    // Another count would fall through to the d^16 branch of G. An even N also keeps G
    // non-negative for a negative d, so with k >= 0 and a positive h the divisors are at least 1.
    static_assert (N == 4 || N == 8 || N == 12 || N == 16);
    float* s = state.m_stages;
    const float d2 = d * d;
    const float d4 = d2 * d2;
    const float d8 = d4 * d4;
    const float G = N == 4 ? d4 : (N == 8 ? d8 : (N == 12 ? d8 * d4 : d8 * d8));
    const float h1 = feedbackGain (k * state.m_lastOutput);
    // Horner's scheme: the state of section i is weighted by d^(N-1-i), as it still has to pass
    // the sections after it.
    float S = s[0];
    for (int i = 1; i < N; ++i)
        S = S * d + s[i];
    S = S + G * x;
    const float f2 = (S / (h1 * (G * k) + 1.0f)) * k;
    const float h2 = feedbackGain (f2);
    const float y = S / (h2 * (G * k) + 1.0f);
    // The states move only now, with the solved y. Each section outputs v = s + a * d and stores a
    // - v * d; with d = 0 it is a plain one-sample delay. The last section's output is already
    // known as y, so it is not computed again.
    float a = x - (k * h2) * y;
    for (int i = 0; i < N - 1; ++i)
    {
        const float v = s[i] + a * d;
        s[i] = a - v * d;
        a = v;
    }
    s[N - 1] = a - d * y;
    state.m_lastOutput = y;
    return y;
}

template float tickFeedbackCascade<4> (FeedbackCascadeState&, float, float, float) noexcept;
template float tickFeedbackCascade<8> (FeedbackCascadeState&, float, float, float) noexcept;
template float tickFeedbackCascade<12> (FeedbackCascadeState&, float, float, float) noexcept;
template float tickFeedbackCascade<16> (FeedbackCascadeState&, float, float, float) noexcept;

float tickFeedbackCascade4 (FeedbackCascadeState& s, float x, float d, float k) noexcept
{
    return tickFeedbackCascade<4> (s, x, d, k);
}
float tickFeedbackCascade8 (FeedbackCascadeState& s, float x, float d, float k) noexcept
{
    return tickFeedbackCascade<8> (s, x, d, k);
}
float tickFeedbackCascade12 (FeedbackCascadeState& s, float x, float d, float k) noexcept
{
    return tickFeedbackCascade<12> (s, x, d, k);
}
float tickFeedbackCascade16 (FeedbackCascadeState& s, float x, float d, float k) noexcept
{
    return tickFeedbackCascade<16> (s, x, d, k);
}

Phaser::Phaser (AudioNodeContext* context, const FilterPorts& ports, const FilterAudioMath& filterMath)
    : AudioNode (context), m_ports (ports), m_filterMath (filterMath)
{
}

// The result is (t - 1) / (t + 1): t = 0 gives -1, t = 1 gives 0, and large t approaches 1. The
// bound applies before the scaling, so at half the angle the tangent is taken at no more than
// about 0.785.
float Phaser::coefficient (float cutoff, double baseOmega, float angleScale) noexcept
{
    double w = octaves (cutoff) * baseOmega;
    w = w > 1.5704821675295375 ? 1.5704821675295375 : (w < 0.0 ? 0.0 : w);
    const float t = padeTan (static_cast<float> (w) * angleScale);
    return (2.0f * t - 2.0f) / (2.0f * t + 2.0f);
}

void Phaser::processNotch (int numStages, int n, BlockMode mode) noexcept
{
    process<false> (numStages, n, mode);
}

void Phaser::processPeak (int numStages, int n, BlockMode mode) noexcept
{
    process<true> (numStages, n, mode);
}

// An unsupported stage count ends before run, leaving block and states as they were.
template <bool Peak> void Phaser::process (int numStages, int n, BlockMode mode) noexcept
{
    withMode (mode,
              [&] (auto m)
              {
                  constexpr auto M = decltype (m)::value;
                  switch (numStages)
                  {
                  case 4:
                      run<4, Peak, M> (n);
                      break;
                  case 8:
                      run<8, Peak, M> (n);
                      break;
                  case 12:
                      run<12, Peak, M> (n);
                      break;
                  case 16:
                      run<16, Peak, M> (n);
                      break;
                  default:
                      break;
                  }
              });
}

template <int N, bool Peak, BlockMode Mode> void Phaser::run (int n) noexcept
{
    auto& io = m_ports.io;
    constexpr int frames = framesPerStep (Mode);
    io.expand (n * frames);
    // The sections run once per frame: at the host rate in mode 0, at two or four times it otherwise.
    const double omega = m_filterMath.baseOmega;
    constexpr float angleScale = 1.0f / static_cast<float> (frames);
    // Resonance acts in opposite directions: r = 1 gives the peak k = 0.99, below unity feedback,
    // but takes the notch to k = 0, while r = 0 gives the notch 0.55.
    forEachFrame (
        n, m_ports.parameters(), [omega] (float c) { return coefficient (c, omega, angleScale); },
        [] (float r) { return Peak ? 0.99f * clamp01 (r) : 0.55f * clamp01 (1.0f - r); },
        [&] (int i, float dL, float dR, float k)
        {
            m_coefficientLeft = dL;
            m_coefficientRight = dR;
            m_feedback = k;
            for (int f = i * frames; f < (i + 1) * frames; ++f)
            {
                float& l = io.left[f];
                float& r = io.right[f];
                if constexpr (Peak)
                {
                    // Lowers the input as feedback grows, to about 0.51 at k = 0.99. It is applied
                    // ahead of the loop, so it also reduces how hard the loop saturates.
                    const float g = 1.0f - (k * 0.5f) * k;
                    l = tickFeedbackCascade<N> (m_left, l * g, dL, k);
                    r = tickFeedbackCascade<N> (m_right, r * g, dR, k);
                }
                else
                {
                    // The chain has to read the dry sample before the mix overwrites it. At k =
                    // 0.55 the chain's share is 0.5 * 1.3025 = 0.651.
                    const float yL = tickFeedbackCascade<N> (m_left, l, dL, k);
                    const float yR = tickFeedbackCascade<N> (m_right, r, dR, k);
                    l = l * 0.5f + (yL * 0.5f) * (k * k + 1.0f);
                    r = r * 0.5f + (yR * 0.5f) * (k * k + 1.0f);
                }
            }
        });
}

void Phaser::reset() noexcept
{
    m_left = {};
    m_right = {};
}

// Checks all 16 stages, because those beyond the current count keep values that a longer chain
// would read later. A bad value in one channel clears both.
bool Phaser::resetIfNotFinite() noexcept
{
    const auto finite = [] (const FeedbackCascadeState& s)
    {
        for (float v : s.m_stages)
            if (!std::isfinite (v))
                return false;
        return std::isfinite (s.m_lastOutput);
    };
    if (finite (m_left) && finite (m_right))
        return false;
    reset();
    return true;
}
} // namespace wr
