#pragma once

/** The state of one zero-delay-feedback state-variable filter: its three outputs and two integrators. */
struct NonlinearSvfState
{
    float hp = 0.0f, bp = 0.0f, lp = 0.0f, s1 = 0.0f, s2 = 0.0f;
};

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
    const float D = R - 1.0f + k;
    const float hp = (x - state.s2 - (g + 2.0f * D) * state.s1) / (1.0f + 2.0f * D * g + g * g);
    const float bp = state.s1 + g * hp;
    const float lp = state.s2 + g * bp;
    state.s1 = bp + g * hp;
    state.s2 = lp + g * bp;
    state.hp = hp;
    state.bp = bp;
    state.lp = lp;
}
