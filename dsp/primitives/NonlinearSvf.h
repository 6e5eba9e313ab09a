#pragma once

#include <juce_dsp/juce_dsp.h>

namespace wr
{
/** The state of one zero-delay-feedback state-variable filter: its three outputs and two integrators. */
struct NonlinearSvfState
{
    float hp = 0.0f, bp = 0.0f, lp = 0.0f, s1 = 0.0f, s2 = 0.0f;
};

/** Four independent filters of this kind side by side (channels, voices or stages), one per lane. */
struct NonlinearSvfLanes
{
    using Lanes = juce::dsp::SIMDRegister<float>;
    Lanes hp{}, bp{}, lp{}, s1{}, s2{};
};

namespace NonlinearSvfDetail
{
    using Lanes = NonlinearSvfLanes::Lanes;

    inline float divide (float a, float b) noexcept
    {
        return a / b;
    }

    inline Lanes divide (Lanes a, Lanes b) noexcept
    {
#if JUCE_USE_SSE_INTRINSICS
        return {_mm_div_ps (a.value, b.value)};
#elif JUCE_USE_ARM_NEON && defined(__aarch64__)
        return {vdivq_f32 (a.value, b.value)};
#else
        Lanes r;
        for (size_t i = 0; i < Lanes::size(); ++i)
            r.set (i, a.get (i) / b.get (i));
        return r;
#endif
    }

    /** The filter step with the effective damping D, for one filter (float) or for lanes of them. */
    template <class State, class V> void integrate (State& state, V x, V g, V D) noexcept
    {
        const V hp =
            divide (x - state.s2 - (g + V (2.0f) * D) * state.s1, V (1.0f) + V (2.0f) * D * g + g * g);
        const V bp = state.s1 + g * hp;
        const V lp = state.s2 + g * bp;
        state.s1 = bp + g * hp;
        state.s2 = lp + g * bp;
        state.hp = hp;
        state.bp = bp;
        state.lp = lp;
    }
} // namespace NonlinearSvfDetail

/** One sample of the state-variable filter whose damping grows with the level of its band-pass output:
    damping R while the band-pass is quiet, up to R + 1 when it is loud. g is the frequency coefficient
    tan(pi fc / sampleRate). The caller reads hp, bp or lp afterwards. */
inline void tickNonlinearSvf (NonlinearSvfState& state, float x, float g, float R) noexcept
{
    const float b = state.bp;
    float k = 1.0f;
    if (b != 0.0f)
    {
        float t = b / 2.0f;
        t = t < -3.0f ? -3.0f : (t > 3.0f ? 3.0f : t);
        // A rational approximation of tanh on -3 ... 3.
        float T = t * (27.0f + t * t) / (27.0f + 9.0f * t * t);
        T = T < -1.0f ? -1.0f : (T > 1.0f ? 1.0f : T);
        k = (2.0f * b - 2.0f * T) / b;
    }
    NonlinearSvfDetail::integrate (state, x, g, R - 1.0f + k);
}

/** `tickNonlinearSvf` in every lane at once: each lane does the scalar operations in their order, so its
    results are those of the scalar tick to the bit. */
inline void tickNonlinearSvf (NonlinearSvfLanes& state, NonlinearSvfLanes::Lanes x,
                              NonlinearSvfLanes::Lanes g, NonlinearSvfLanes::Lanes R) noexcept
{
    using Lanes = NonlinearSvfLanes::Lanes;
    using NonlinearSvfDetail::divide;
    const Lanes b = state.bp;
    // Where the band-pass is silent, k is 1: the quotient below is made 0 / 1 there and 1 is added.
    const Lanes oneWhereSilent = Lanes (1.0f) & Lanes::equal (b, Lanes (0.0f));
    // Halving is exact: the product equals the scalar quotient b / 2.
    Lanes t = b * Lanes (0.5f);
    t = Lanes::max (Lanes::min (t, Lanes (3.0f)), Lanes (-3.0f));
    Lanes T = divide (t * (Lanes (27.0f) + t * t), Lanes (27.0f) + Lanes (9.0f) * t * t);
    T = Lanes::max (Lanes::min (T, Lanes (1.0f)), Lanes (-1.0f));
    const Lanes k = divide (Lanes (2.0f) * b - Lanes (2.0f) * T, b + oneWhereSilent) + oneWhereSilent;
    NonlinearSvfDetail::integrate (state, x, g, R - Lanes (1.0f) + k);
}
} // namespace wr
