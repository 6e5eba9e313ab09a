/*
 * Follows how far a stereo input rises above a threshold and writes a smoothed envelope, one value
 * per sample, with two detectors built on one base. The base sizes the hold window when the sample
 * rate changes; for each block it picks the flags, calls the detector's runBlock and resets state
 * that is no longer finite. The analog detector measures in logarithmic units and feeds its last
 * output back into the input gain, while the proportional one works on linear amplitude.
 * Coefficients are computed in sampleRateChanged and in the listeners of the time ports, and the
 * sample loops only read them.
 */
#include "modulation/envelope/EnvelopeFollowerCore.h"

#include "dsp/core/AudioMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace wr
{
namespace
{
    /** Calls `f` with the flag as a compile-time constant, so that each combination gets its own loop. */
    template <class F> void withFlag (bool flag, F&& f)
    {
        if (flag)
            f (std::true_type{});
        else
            f (std::false_type{});
    }

    /** Calls `f` with a block's four flags as compile-time constants, in the order of the block's flags. */
    template <class Flags, class F> void withFlags (const Flags& flags, F&& f)
    {
        // Four nested two-way choices give sixteen versions of the loop, and the choice is made
        // once per block instead of once per sample.
        withFlag (flags.thresholdPerSample,
                  [&] (auto t)
                  {
                      withFlag (flags.slopePerSample,
                                [&] (auto s) {
                                    withFlag (flags.autoRelease, [&] (auto a)
                                              { withFlag (flags.hold, [&] (auto h) { f (t, s, a, h); }); });
                                });
                  });
    }
} // namespace

EnvelopeFollowerCore::EnvelopeFollowerCore (AudioNode* parent, const Ports& ports)
    : AudioNode (parent != nullptr ? parent->getNodeContext() : nullptr, parent), m_ports (ports)
{
}

EnvelopeFollowerCore::~EnvelopeFollowerCore() = default;

void EnvelopeFollowerCore::releaseResources()
{
    m_window.clear();
}

void EnvelopeFollowerCore::sampleRateChanged (double sampleRate)
{
    // Stored first, because computeCoefficients reads it. At 48000 Hz the capacity below becomes
    // 24480 samples.
    m_sampleRate = static_cast<float> (sampleRate);
    // Sized here for the longest hold, never in `process` (the audio thread must not allocate).
    m_holdCapacity = std::max (1, static_cast<int> (0.51 * sampleRate));
    if (m_windowDelivered)
        m_window.plan (m_holdCapacity);
    else
        m_window.init (m_holdCapacity);
    computeCoefficients();
}

int EnvelopeFollowerCore::getHoldWindow() const noexcept
{
    // A window whose room has not arrived holds nothing.
    if (!m_window.hasRoom())
        return 0;
    const float hold = m_ports.hold != nullptr ? m_ports.hold->getValue() : 0.0f;
    const float samples = hold * m_sampleRate;
    // Written as a negated comparison so that a NaN also counts as no hold.
    if (!(samples >= 1.0f))
        return 0;
    // Compared as floats before the cast, since converting a float beyond the range of int is
    // undefined.
    const int holdSamples =
        samples >= static_cast<float> (m_holdCapacity) ? m_holdCapacity : static_cast<int> (samples);
    // The current sample is part of the window, hence the one extra: 0.5 s at 48000 Hz is 24000
    // samples and gives a window of 24001. A longer hold is cut to the capacity.
    return std::min (holdSamples + 1, m_holdCapacity);
}

void EnvelopeFollowerCore::process (int numSamples)
{
    numSamples = std::clamp (numSamples, 0, maxBlockSize);
    // These four ports are required, and without one of them the output is left untouched. Hold,
    // auto release, attack and release may be null.
    if (numSamples == 0 || m_ports.input == nullptr || m_ports.output == nullptr ||
        m_ports.threshold == nullptr || m_ports.slope == nullptr)
        return;
    m_ports.input->expand (numSamples);
    const int window = getHoldWindow();
    const BlockFlags flags{m_ports.threshold->perSample, m_ports.slope->perSample,
                           m_ports.autoRelease != nullptr && m_ports.autoRelease->m_value, window > 0};
    runBlock (flags, numSamples, window);
    m_ports.output->perSample = true;
    // A NaN or infinity that reached the detector must not stick: start over from silence.
    if (!hasFiniteState())
    {
        reset();
        std::fill (m_ports.output->values[0], m_ports.output->values[0] + numSamples, 0.0f);
    }
}

float EnvelopeFollowerCore::softClip (float x) noexcept
{
    // A rational approximation of tanh that reaches exactly 1 at the clamp limit: for 3 it gives 3
    // * 36 / 108 = 1. For 1 it gives 28 / 36, about 0.778.
    const float c = std::clamp (x, -3.0f, 3.0f);
    return std::clamp (c * (c * c + 27.0f) / (9.0f * c * c + 27.0f), -1.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------

EnvelopeFollowerCoreAnalog::EnvelopeFollowerCoreAnalog (AudioNode* parent, const Ports& ports)
    : EnvelopeFollowerCore (parent, ports)
{
    if (m_ports.attack != nullptr)
        m_attackListener = m_ports.attack->createStateValueListener (
            false, [this] (const float& t) { m_attackCoef = coefficient (t, m_sampleRate, m_attackCoef); });
    if (m_ports.release != nullptr)
        m_releaseListener = m_ports.release->createStateValueListener (
            false, [this] (const float& t) { m_releaseCoef = coefficient (t, m_sampleRate, m_releaseCoef); });
    // The output becomes the mean of two envelopes when auto release is on. Starting the second
    // one from the last output keeps that mean from jumping at the switch.
    if (m_ports.autoRelease != nullptr)
        m_autoReleaseListener.reset (m_ports.autoRelease->addValueListener (false,
                                                                            [this] (bool on)
                                                                            {
                                                                                if (on)
                                                                                    m_y2 = m_lastOutput;
                                                                            }));
}

// Step size of a one-pole smoother that leaves about a third of the distance after the given time,
// since 2^(-9.518667 / 6) is about 0.333. For 0.01 s at 48000 Hz, which is 480 samples, it is
// about 0.0023. A zero time, an unset rate or a NaN keeps the previous coefficient.
float EnvelopeFollowerCoreAnalog::coefficient (float seconds, float sampleRate, float previous) noexcept
{
    const float samples = seconds * sampleRate;
    if (!(samples > 0.0f))
        return previous;
    return 1.0f - std::exp2 ((-9.518667f / 6.0f) / samples);
}

void EnvelopeFollowerCoreAnalog::computeCoefficients()
{
    if (m_ports.attack != nullptr)
        m_attackCoef = coefficient (m_ports.attack->getValue(), m_sampleRate, m_attackCoef);
    if (m_ports.release != nullptr)
        m_releaseCoef = coefficient (m_ports.release->getValue(), m_sampleRate, m_releaseCoef);
    // The second envelope of auto release has a fixed time of 0.7 s, independent of the release
    // port.
    m_autoReleaseCoef = coefficient (0.7f, m_sampleRate, m_autoReleaseCoef);
}

void EnvelopeFollowerCoreAnalog::reset()
{
    m_lastOutput = m_y = m_y2 = 0.0f;
    m_hpLeft = m_hpRight = 0.0f;
    holdWindowCleared();
}

void EnvelopeFollowerCoreAnalog::runBlock (const BlockFlags& flags, int numSamples, int window) noexcept
{
    // Each argument is a std::true_type or std::false_type object whose value lies in its type,
    // which is what lets it serve as a template argument.
    withFlags (flags, [&] (auto t, auto s, auto a, auto h) { run<t, s, a, h> (numSamples, window); });
}

bool EnvelopeFollowerCoreAnalog::hasFiniteState() const noexcept
{
    // The last output needs no test of its own, being computed from these envelopes.
    return std::isfinite (m_y) && std::isfinite (m_y2) && std::isfinite (m_hpLeft) &&
           std::isfinite (m_hpRight);
}

template <bool thresholdPerSample, bool slopePerSample, bool autoRelease, bool hold>
void EnvelopeFollowerCoreAnalog::run (int numSamples, int window) noexcept
{
    const float fs = m_sampleRate > 0.0f ? m_sampleRate : 44100.0f;
    // Sets a one-pole high-pass at 2 Hz that keeps a constant offset out of the detector. The
    // limit of 0.4999 keeps the tangent below its pole at half the sample rate.
    const float G = std::max (0.0f, std::tan (3.14159265f * std::min (0.4999f, 2.0f / fs)));
    const float a = G / (1.0f + G);
    const float* left = m_ports.input->left;
    const float* right = m_ports.input->right;
    const float* threshold = m_ports.threshold->values[0];
    const float* slope = m_ports.slope->values[0];
    float* out = m_ports.output->values[0];
    const float attackCoef = m_attackCoef, releaseCoef = m_releaseCoef, autoReleaseCoef = m_autoReleaseCoef;
    float y = m_y, y2 = m_y2, sL = m_hpLeft, sR = m_hpRight, last = m_lastOutput;

    for (int i = 0; i < numSamples; ++i)
    {
        const float T = threshold[thresholdPerSample ? i : 0];
        const float Sl = slope[slopePerSample ? i : 0];
        // Six units stand for a doubling. The 90 taken off here is added back in the level below,
        // so for a peak of 1.0, a threshold of -20 and no previous output the level is -70 + 90 =
        // 20 units over the threshold. The previous output lowers the gain slightly, by 0.2 units
        // when it was 10.
        const float g = std::exp2 ((-0.02f * last - 90.0f - T) / 6.0f);
        const float xL = left[i] * g;
        const float xR = right[i] * g;
        float v = (xL - sL) * a;
        float lp = sL + v;
        // The filter state moves by twice the step while the low-pass output moves by one, so lp
        // has to be kept apart from sL for the subtraction that follows.
        sL = lp + v;
        const float hpL = xL - lp;
        v = (xR - sR) * a;
        lp = sR + v;
        sR = lp + v;
        const float hpR = xR - lp;
        const float m = std::max (std::fabs (hpL), std::fabs (hpR));
        // The floor is 2^-15, which makes 6 * -15 + 90 = 0: anything below the threshold counts as
        // level zero, never as a negative one.
        const float F = std::log2 (std::max (3.0517578e-05f, m));
        const float level = std::fabs (Sl) * (6.0f * F + 90.0f) + 0.0000001f;
        // Rounds the knee. A level of 0.5 comes out as about 0.11, and from 1.5 upwards the curve
        // is the level minus 0.5.
        float z = level - 0.5f * softClip (2.0f * level);
        if constexpr (hold)
        {
            m_window.push (z);
            z = m_window.getMax (window);
        }
        const float dy = z - y;
        // The attack slows down close to the target: a distance of 5 gives a factor of about 0.25,
        // one above roughly 11.4 gives 1, and a negative distance gives 0. The release term pulls
        // towards zero on every sample, during the attack as well.
        y = y + dy * std::max (0.0f, softClip (0.002f * (dy * dy * dy))) * attackCoef - releaseCoef * y;
        float o = y;
        if constexpr (autoRelease)
        {
            const float dy2 = z - y2;
            y2 = y2 + dy2 * std::max (0.0f, softClip (0.002f * (dy2 * dy2 * dy2))) * attackCoef -
                 autoReleaseCoef * y2;
            o = (y + y2) * 0.5f;
        }
        // The feedback takes the value before the slope's sign is applied, so a negative slope
        // mirrors the output without changing the detection.
        last = o;
        out[i] = std::copysign (std::fabs (o), Sl);
    }
    m_y = y;
    m_y2 = y2;
    m_hpLeft = sL;
    m_hpRight = sR;
    m_lastOutput = last;
}

// ---------------------------------------------------------------------------------------------------------

EnvelopeFollowerCoreProportional::EnvelopeFollowerCoreProportional (AudioNode* parent, const Ports& ports)
    : EnvelopeFollowerCore (parent, ports)
{
    if (m_ports.attack != nullptr)
        m_attackListener = m_ports.attack->createStateValueListener (
            false, [this] (const float& t) { m_attackCoef = coefficient (t, m_sampleRate); });
    if (m_ports.release != nullptr)
        m_releaseListener = m_ports.release->createStateValueListener (false, [this] (const float&)
                                                                       { computeReleaseCoefficients(); });
    if (m_ports.autoRelease != nullptr)
        m_autoReleaseListener.reset (m_ports.autoRelease->addValueListener (false,
                                                                            [this] (bool on)
                                                                            {
                                                                                // Equal stages make the slow and fast levels agree,
                                                                                // so auto release starts from its slow coefficient.
                                                                                if (on)
                                                                                    seedChain (m_lastOutput);
                                                                            }));
}

// Leaves about 13.5 percent of the distance after the given time, as 2^(-8.653334 / 3) is about
// 0.135. Unlike the analog version, a zero time returns 1, which is a jump within one sample.
float EnvelopeFollowerCoreProportional::coefficient (float seconds, float sampleRate) noexcept
{
    const float samples = seconds * sampleRate;
    if (!(samples > 0.0f))
        return 1.0f;
    return 1.0f - std::exp2 ((-8.653334f / 3.0f) / samples);
}

// Approximates log2 from the bits of the float. Read as an integer and scaled by 2^-23, they give
// the biased exponent plus the mantissa fraction; the last terms correct the curve using the
// mantissa moved into 0.5 to 1. For 1.0 this is 127 - 124.2255 - 0.7490 - 2.0255, about 0. The
// argument must be positive, which the caller ensures with a floor of 1e-12.
float EnvelopeFollowerCoreProportional::fastLog2 (float v) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof bits);
    const std::uint32_t mantissaBits = (bits & 0x007FFFFFu) | 0x3F000000u;
    float m;
    std::memcpy (&m, &mantissaBits, sizeof m);
    const float y = static_cast<float> (bits) * 1.1920928955078125e-7f;
    return y - 124.22551727f - 1.49803030f * m - 1.72588003f / (0.35208872f + m);
}

void EnvelopeFollowerCoreProportional::computeReleaseCoefficients() noexcept
{
    const float release = m_ports.release != nullptr ? m_ports.release->getValue() : 0.0f;
    m_releaseCoef = coefficient (release, m_sampleRate);
    // Auto release moves between these two coefficients: a release of 0.1 s gives 0.025 s for the
    // fast end and 0.6 s for the slow one. The floor of 1 ms keeps a zero release from making the
    // fast end instant.
    m_fastReleaseCoef = coefficient (std::max (0.25f * release, 0.001f), m_sampleRate);
    m_slowReleaseCoef = coefficient (release + 0.5f, m_sampleRate);
}

void EnvelopeFollowerCoreProportional::computeCoefficients()
{
    m_attackCoef = coefficient (m_ports.attack != nullptr ? m_ports.attack->getValue() : 0.0f, m_sampleRate);
    computeReleaseCoefficients();
    m_chainAttackCoef = coefficient (0.0005f, m_sampleRate);
    m_chainRelease1Coef = coefficient (0.01f, m_sampleRate);
    m_chainRelease2Coef = coefficient (0.02f, m_sampleRate);
}

void EnvelopeFollowerCoreProportional::seedChain (float value) noexcept
{
    std::fill (std::begin (m_s), std::end (m_s), value);
    m_slow = m_fast = value;
}

void EnvelopeFollowerCoreProportional::reset()
{
    m_lastOutput = m_y = 0.0f;
    seedChain (0.0f);
    holdWindowCleared();
}

void EnvelopeFollowerCoreProportional::runBlock (const BlockFlags& flags, int numSamples, int window) noexcept
{
    withFlags (flags, [&] (auto t, auto s, auto a, auto h) { run<t, s, a, h> (numSamples, window); });
}

bool EnvelopeFollowerCoreProportional::hasFiniteState() const noexcept
{
    // The fast level is left out because it is a copy of the fourth chain stage, tested in the
    // loop.
    bool finite = std::isfinite (m_y) && std::isfinite (m_slow);
    for (float s : m_s)
        finite = finite && std::isfinite (s);
    return finite;
}

template <bool thresholdPerSample, bool slopePerSample, bool autoRelease, bool hold>
void EnvelopeFollowerCoreProportional::run (int numSamples, int window) noexcept
{
    const float* left = m_ports.input->left;
    const float* right = m_ports.input->right;
    const float* threshold = m_ports.threshold->values[0];
    const float* slope = m_ports.slope->values[0];
    float* out = m_ports.output->values[0];
    const float attackCoef = m_attackCoef, releaseCoef = m_releaseCoef;
    const float fastCoef = m_fastReleaseCoef, slowCoef = m_slowReleaseCoef;
    const float cA = m_chainAttackCoef, cR1 = m_chainRelease1Coef, cR2 = m_chainRelease2Coef;
    float y = m_y;

    for (int i = 0; i < numSamples; ++i)
    {
        const float T = threshold[thresholdPerSample ? i : 0];
        const float Sl = slope[slopePerSample ? i : 0];
        // The louder channel drives both, in linear amplitude: a peak of 0.8 with a threshold of
        // 0.5 and a slope of 2 gives 0.6.
        const float x = std::max (std::fabs (left[i]), std::fabs (right[i])) - T;
        const float t = std::max (0.0f, x) * Sl;
        float w = t;
        if constexpr (hold)
        {
            m_window.push (t);
            w = m_window.getMax (window);
        }
        const float d = w - y;
        if constexpr (!autoRelease)
        {
            // Rising moves towards the target, falling decays towards zero rather than towards the
            // target. With a release coefficient of 0.01 and no input, 0.6 becomes 0.594.
            y = y + std::max (0.0f, d) * attackCoef - (d > 0.0f ? 0.0f : releaseCoef) * y;
        }
        else
        {
            float* s = m_s;
            // The chain is fed by the level before the hold, so a held peak does not hide how fast
            // the input falls.
            s[0] = s[0] + std::max (0.0f, t - s[0]) * cA + std::min (0.0f, t - s[0]) * cR1;
            // Ascending order matters: each stage reads its neighbour's new value and rises to it
            // at once, so a rise crosses the whole chain within one sample. Only falls are
            // delayed, a little more at each stage.
            for (int k = 1; k < 4; ++k)
                s[k] = s[k] + std::max (0.0f, s[k - 1] - s[k]) + std::min (0.0f, s[k - 1] - s[k]) * cR1;
            for (int k = 4; k < 7; ++k)
                s[k] = s[k] + std::max (0.0f, s[k - 1] - s[k]) + std::min (0.0f, s[k - 1] - s[k]) * cR2;
            m_slow = m_slow + std::max (0.0f, s[6] - m_slow) + std::min (0.0f, s[6] - m_slow) * cR2;
            m_fast = s[3];
            // Measures how far the slow level lags above the fast one. A steady input gives 0; a
            // slow level twice the fast one gives 0.1 * 6 = 0.6.
            const float h = std::clamp (0.1f * (6.0f * fastLog2 (std::max (1e-12f, m_slow)) -
                                                6.0f * fastLog2 (std::max (1e-12f, m_fast))),
                                        0.0f, 1.0f);
            // A smooth step from the slow to the fast coefficient, flat at both ends: 0.6 becomes
            // about 0.68. A sudden drop therefore releases quickly and a gradual one slowly.
            const float r = slowCoef + (fastCoef - slowCoef) * (h * h * h) * (h * (6.0f * h - 15.0f) + 10.0f);
            y = y + std::max (0.0f, d) * attackCoef - (d > 0.0f ? 0.0f : r) * y;
        }
        out[i] = y;
    }
    m_y = y;
    m_lastOutput = y;
}
} // namespace wr
