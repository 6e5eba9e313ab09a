/*
 * Filters a stereo block in place through two one-pole sections per channel, closed by a resonance
 * loop whose gain bends with the signal. The public kernels go through process, which turns curve
 * and mode into template arguments, to run, which derives the coefficients and the loop gain k and
 * passes each channel to tickChannel. The channels share k, the drive smoother and the noise
 * sequence but have their own coefficients and states. The smoothing coefficient and the resonance
 * scale are read during a kernel call, so they have to be set before it.
 */
#include "dsp/filter/Korg.h"

#include "dsp/core/AudioMathTables.h"

namespace wr
{
using namespace filtermath;

// The gain starts at what both resonance maps give for their lowest v, 0.01: about 0.43, the
// high-power terms being negligible or zero there.
template <class Sample>
Korg<Sample>::Korg (AudioNodeContext* context, const Ports& ports, const FilterAudioMath& filterMath)
    : AudioNode (context), m_ports (ports), m_filterMath (filterMath),
      m_resonanceGain (static_cast<double> (2.0f * std::cbrt (0.01f)))
{
}

// The v^14 term, built from v^3 and v^7, matters only near the top: v = 0.5 gives about 1.587 from
// the cube root alone, v = 1 gives 2.069.
template <class Sample> float Korg<Sample>::kneeResonance (float v) noexcept
{
    const float v3 = v * v * v;
    const float v7 = v3 * v3 * v;
    return 2.0f * std::cbrt (v) + 0.069f * (v7 * v7);
}

// Three squarings raise the line to its eighth power. The floor at 0 has to come first, as an even
// power would turn the negative values below v = 0.123 into extra gain. v = 1 gives 2.166.
template <class Sample> float Korg<Sample>::rationalResonance (float v) noexcept
{
    float q = std::max (0.0f, 1.1398f * v - 0.1398f);
    q = q * q;
    q = q * q;
    q = q * q;
    return 2.0f * std::cbrt (v) + 0.166f * q;
}

// Returns a factor for the loop gain, not a clipped signal. The branches meet at 0.8: (1 - 0.04 /
// 0.2) / 0.8 = 1. Beyond it, v times the factor approaches 1 in magnitude.
template <class Sample> double Korg<Sample>::kneeCurve (double v) noexcept
{
    const double a = std::fabs (v);
    if (a < 0.8)
        return 1.0;
    return std::fabs ((1.0 - 0.03999999999999998 / (a - 0.6000000000000001)) / v);
}

// The branches meet at a = 3 with about 0.3297. tickChannel reads the curve at 0.08 when the state
// is zero, where it gives about 0.966; the loop gain at rest thus reaches 2 near k = 2.069, while
// the knee needs k = 2.
template <class Sample> double Korg<Sample>::rationalCurve (double v) noexcept
{
    const double a = std::fabs (1.2 * v);
    if (a >= 3.0)
        return 0.9892117240840131 / a;
    return 1.0 / (0.37011709966 * a * a + 1.1605589854) + 0.1071000671;
}

// The angle is held just under pi/2, before the tangent's pole, and the gain is capped again
// afterwards. Four steps per parameter sample halve the angle, since each step covers half the
// time it does at two.
template <class Sample>
double Korg<Sample>::prewarpedGain (float cutoff, double quarterBaseOmega, int rate) noexcept
{
    float w = static_cast<float> (octaves (std::min (1.0f, cutoff)) * quarterBaseOmega);
    if (rate == 4)
        w = w * 0.5f;
    w = std::min (w, 1.5707649f);
    return std::min (static_cast<double> (padeTan (w)), 3.1384510609362035);
}

template <class Sample> void Korg<Sample>::processLowPassClamped (int n, BlockMode mode) noexcept
{
    process<KorgResponse::lowPass> (n, true, mode);
}
template <class Sample> void Korg<Sample>::processLowPassUnclamped (int n, BlockMode mode) noexcept
{
    process<KorgResponse::lowPass> (n, false, mode);
}
template <class Sample> void Korg<Sample>::processHighPassClamped (int n, BlockMode mode) noexcept
{
    process<KorgResponse::highPass> (n, true, mode);
}
template <class Sample> void Korg<Sample>::processHighPassUnclamped (int n, BlockMode mode) noexcept
{
    process<KorgResponse::highPass> (n, false, mode);
}
template <class Sample> void Korg<Sample>::processBandPassClamped (int n, BlockMode mode) noexcept
{
    process<KorgResponse::bandPass> (n, true, mode);
}
template <class Sample> void Korg<Sample>::processBandPassUnclamped (int n, BlockMode mode) noexcept
{
    process<KorgResponse::bandPass> (n, false, mode);
}
template <class Sample> void Korg<Sample>::processNotch (int n, BlockMode mode) noexcept
{
    process<KorgResponse::notch> (n, false, mode);
}

template <class Sample>
template <KorgResponse R>
void Korg<Sample>::process (int n, bool clamped, BlockMode mode) noexcept
{
    // Curve 0 is the rational curve, every other value the knee.
    const bool knee = m_ports.clippingCurve.m_value != KorgClippingCurve::Soft;
    // Choosing curve and mode once per block keeps both branches out of the sample loop.
    withMode (mode,
              [&] (auto m)
              {
                  if (knee)
                      run<R, true, decltype (m)::value> (n, clamped);
                  else
                      run<R, false, decltype (m)::value> (n, clamped);
              });
}

template <class Sample>
template <KorgResponse R, bool Knee, BlockMode Mode>
void Korg<Sample>::run (int n, bool clamped) noexcept
{
    auto& io = m_ports.filter.io;
    constexpr int frames = framesPerStep (Mode);
    io.expand (n * frames);
    const float d = m_ports.drive.m_value;
    // Full drive, d = 1, gives 16 on either curve; d = 0 gives 1 on the knee and 0.5 on the
    // rational curve. The target is therefore at least 0.5, which matters because the output is
    // divided by the smoothed drive.
    m_driveTarget = Knee ? d * d * 15.0f + 1.0f : d * d * 15.5f + 0.5f;
    const double quarterBaseOmega = m_filterMath.halfBaseOmega;
    const float scale = m_resonanceScale;

    auto coefficients = [quarterBaseOmega] (float c)
    {
        KorgCoefficients k;
        k.m_g = prewarpedGain (c, quarterBaseOmega, oversampling (Mode));
        // With g = 1, b1 = b2 = 0.5 and the loop gain is 0.25, or -0.25 for the notch, whose
        // equations in tickChannel expect the negative sign.
        k.m_b1 = 1.0 / (k.m_g + 1.0);
        k.m_b2 = k.m_b1 * k.m_g;
        if constexpr (R == KorgResponse::bandPass)
            k.m_loopGain = k.m_b2 - k.m_b2 * k.m_b2;
        else if constexpr (R == KorgResponse::notch)
            k.m_loopGain = k.m_b2 * k.m_b2 - k.m_b2;
        else
            k.m_loopGain = k.m_b2 * k.m_b2;
        return k;
    };
    // Captures by copy what each response reads: the notch has no clamp.
    auto resonance = [=] (float r)
    {
        if constexpr (R == KorgResponse::notch)
        {
            // Resonance works downwards here: at scale 1, r = 0 gives k = 1.999 and r = 0.75 gives
            // k = 1. The cap lies below both noise thresholds, so the notch runs without noise.
            float q = 1.0f - r * scale;
            q = q < 0.0f ? 0.0f : std::min (1.0f, q);
            return static_cast<Sample> (std::min (1.999f, 2.0f * std::sqrt (q)));
        }
        else
        {
            // On the knee at scale 1 this limit gives v = 0.9495 and k of about 1.999, just under
            // the noise threshold.
            if (clamped)
                r = std::min (0.949f, r);
            float v = r * 0.99f * scale + 0.01f;
            v = v > 1.0f ? 1.0f : (v < 0.01f ? 0.01f : v);
            return static_cast<Sample> (Knee ? kneeResonance (v) : rationalResonance (v));
        }
    };
    // The loop oscillates from the noise only above these gains.
    constexpr Sample threshold = Knee ? Sample (2.0) : Sample (2.069);

    forEachFrame (
        n, m_ports.filter.parameters(), coefficients, resonance,
        [&] (int i, const KorgCoefficients& left, const KorgCoefficients& right, Sample k)
        {
            m_leftCoefficients = left;
            m_rightCoefficients = right;
            m_resonanceGain = static_cast<double> (k);

            // Mode 0 steps each frame twice with the input held, the other modes once.
            for (int f = i * frames; f < (i + 1) * frames; ++f)
            {
                float* z = m_driveSmoother;
                // After a reset the three stages hold zero. Loading the target first avoids both a
                // fade-in of the drive and a division by zero at the inverse below.
                if (m_restartSmoother)
                {
                    z[0] = z[1] = z[2] = m_driveTarget;
                    m_restartSmoother = false;
                }
                else
                {
                    const float a = m_smoothingCoefficient;
                    z[0] = z[0] + (m_driveTarget - z[0]) * a;
                    z[1] = z[1] + (z[0] - z[1]) * a;
                    z[2] = z[2] + (z[1] - z[2]) * a;
                }
                const float b = z[2];

                // The generator wraps modulo 2^32, and its signed reading is scaled by 2^-31 to
                // the range -1 to 1. It advances in every frame, even while the noise is gated
                // off, so the sequence depends on the frames since the last reset and not on the
                // resonance.
                m_noiseSeed = m_noiseSeed * 214013u + 2531011u;
                const float noise =
                    static_cast<float> (static_cast<std::int32_t> (m_noiseSeed)) * 4.656612873077393e-10f;
                const Sample nu = static_cast<Sample> (noise) * (k > threshold ? Sample (1e-12) : Sample (0));

                constexpr int passes = Mode == BlockMode::mode0 ? 2 : 1;
                const float inverse = 1.0f / b;
                float& l = io.left[f];
                float& r = io.right[f];
                l = static_cast<float> (tickChannel<R, Knee> (m_leftState, left,
                                                              static_cast<Sample> (l * b) + nu, k, passes)) *
                    inverse;
                r = static_cast<float> (tickChannel<R, Knee> (m_rightState, right,
                                                              static_cast<Sample> (r * b) + nu, k, passes)) *
                    inverse;
            }
        });
}

// Solves the loop for the output y without a delay, then updates both states by the trapezoidal
// rule, new = 2 * output - old. For g >= 0 the denominators all equal 1 - u * g / (1 + g)^2; the
// fraction peaks at 0.25 and run keeps u below about 2.1, so they stay above 0.47.
template <class Sample>
template <KorgResponse R, bool Knee>
Sample Korg<Sample>::tickChannel (KorgChannelState& s, const KorgCoefficients& c, Sample t, Sample k,
                                  int passes) noexcept
{
    const Sample g = c.m_g, b1 = c.m_b1, b2 = c.m_b2, L = c.m_loopGain;
    Sample y = 0;
    for (int pass = 0; pass < passes; ++pass)
    {
        // The bend is taken from the state before the step, which leaves the loop linear in y and
        // solvable by one division. The 0.08 offset makes it asymmetric: the knee sets in above
        // 0.72 but below -0.88.
        const Sample u = (Knee ? kneeCurve (s.m_s2 + 0.08) : rationalCurve (s.m_s2 + 0.08)) * k;
        if constexpr (R == KorgResponse::lowPass || R == KorgResponse::highPass)
        {
            // The high-pass factor equals (1 - b2)^2, that is b1^2: with g = 1, 0.25 - 1 + 1 =
            // 0.25.
            const Sample direct = R == KorgResponse::lowPass ? L * t : (L - 2.0 * b2 + 1.0) * t;
            y = ((s.m_s2 + b2 * s.m_s1) * b1 + direct) / ((L - b2) * u + 1.0);
            const Sample p = ((t - u * y) * g + s.m_s1) * b1;
            s.m_s1 = 2.0 * p - s.m_s1;
            s.m_s2 = 2.0 * (R == KorgResponse::lowPass ? y : y - t) - s.m_s2;
        }
        else if constexpr (R == KorgResponse::bandPass)
        {
            y = ((s.m_s2 + b2 * s.m_s1) * b1 + L * t) / (1.0 - L * u);
            const Sample p = (s.m_s1 - (u * y + t) * g) * b1;
            s.m_s1 = 2.0 * p - s.m_s1;
            s.m_s2 = 2.0 * y - s.m_s2;
        }
        else
        {
            y = (b1 * (s.m_s2 + b2 * s.m_s1) + (L + L + 1.0) * t) / (1.0 + L * u);
            const Sample v = ((2.0 * t - u * y) * g + s.m_s1) * b1;
            s.m_s1 = 2.0 * v - s.m_s1;
            s.m_s2 = 2.0 * (y - t) - s.m_s2;
        }
    }
    return y;
}

// Restoring the seed makes the noise after every reset repeat the same sequence.
template <class Sample> void Korg<Sample>::reset() noexcept
{
    m_restartSmoother = true;
    std::fill (std::begin (m_driveSmoother), std::end (m_driveSmoother), 0.0f);
    m_leftState = {};
    m_rightState = {};
    m_noiseSeed = noiseSeed;
}

// These values feed back into themselves, so one NaN would persist in them. Coefficients, k and
// the drive target are left out because run recomputes them. Returns true if it had to reset.
template <class Sample> bool Korg<Sample>::resetIfNotFinite() noexcept
{
    if (allFinite (m_driveSmoother[0], m_driveSmoother[1], m_driveSmoother[2], m_leftState.m_s1,
                   m_leftState.m_s2, m_rightState.m_s1, m_rightState.m_s2))
        return false;
    reset();
    return true;
}

// The member definitions live here, so the header's extern declaration relies on this
// instantiation; another Sample type needs its own.
template class Korg<double>;
} // namespace wr
