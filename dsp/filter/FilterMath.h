#pragma once

#include "dsp/block/AudioBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace wr
{
/** The arithmetic every filter kind of the engine shares. The kernels fix the order of their float
    operations, so these helpers are written out in the order the kernels rely on. */
namespace filtermath
{
    /** The bottom of the normalised frequency scale: value v stands for baseFrequency * 2^(10 v) Hz. */
    constexpr double baseFrequency = 20.60172230705437;
    /** 10 ln 2: exp (v * octaveSpan) is 2^(10 v). */
    constexpr double octaveSpan = 6.931471805599453;

    /** 0 below 0, 1 above 1; a NaN passes unchanged. */
    inline float clamp01 (float x) noexcept
    {
        return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    }

    /** The [7/6] Padé approximation of tan w, in this Horner order. */
    inline float padeTan (float w) noexcept
    {
        const float q = w * w;
        return w * (((q - 378.0f) * q + 17325.0f) * q - 135135.0f) /
               (((28.0f * q - 3150.0f) * q + 62370.0f) * q - 135135.0f);
    }

    /** A rational approximation of tanh, exact at 0 and limited to [-1, 1]. */
    inline float rationalTanh (float x) noexcept
    {
        const float c = x < -3.0f ? -3.0f : (x > 3.0f ? 3.0f : x);
        const float z = c * (c * c + 27.0f) / (9.0f * c * c + 27.0f);
        return z < -1.0f ? -1.0f : (z > 1.0f ? 1.0f : z);
    }

    /** The cutoff shift of a stereo-offset value o: 0.5 (2o - 1)^2 with the sign of 2o - 1, added to the left
        channel's cutoff and taken from the right's. */
    inline float stereoShift (float o) noexcept
    {
        const float e = 2.0f * o - 1.0f;
        return e * std::fabs (e) * 0.5f;
    }

    /** 2^(10 v) in double precision. */
    inline double octaves (float v) noexcept
    {
        return std::exp (static_cast<double> (v) * octaveSpan);
    }

    /** The block processes. Mode 0 filters one frame per parameter sample, stepping each frame twice with the
        input held (twice the host rate); modes 2 and 4 filter 2 and 4 frames per parameter sample, one step
       per frame, the audio at that multiple of the parameter rate. */
    enum class BlockMode
    {
        mode0 = 0,
        mode2 = 2,
        mode4 = 4
    };

    /** The frames one parameter sample drives. */
    constexpr int framesPerStep (BlockMode mode) noexcept
    {
        return mode == BlockMode::mode0 ? 1 : static_cast<int> (mode);
    }

    /** The rate the filter steps run at, as a multiple of the parameter rate. */
    constexpr int oversampling (BlockMode mode) noexcept
    {
        return mode == BlockMode::mode4 ? 4 : 2;
    }

    /** Calls `f` with the mode as a compile-time constant. */
    template <class F> void withMode (BlockMode mode, F&& f)
    {
        switch (mode)
        {
        case BlockMode::mode0:
            f (std::integral_constant<BlockMode, BlockMode::mode0>{});
            break;
        case BlockMode::mode2:
            f (std::integral_constant<BlockMode, BlockMode::mode2>{});
            break;
        case BlockMode::mode4:
            f (std::integral_constant<BlockMode, BlockMode::mode4>{});
            break;
        }
    }

    /** The integrator gain of the clean sections, for a cutoff value already limited; `baseOmega` is
        pi * baseFrequency / sampleRate and the steps run at `rate` times the parameter rate. */
    inline float cleanGain (float cutoff, double baseOmega, int rate = 2) noexcept
    {
        const float w = (rate == 4 ? 0.25f : 0.5f) * static_cast<float> (octaves (cutoff) * baseOmega);
        return padeTan (std::min (w, 1.5700114f));
    }

    /** The clean sections' gain of a channel's shifted cutoff value, limited to [0, 1], in a block process.
     */
    template <BlockMode Mode> auto cleanGainOf (double baseOmega) noexcept
    {
        return [baseOmega] (float c) { return cleanGain (clamp01 (c), baseOmega, oversampling (Mode)); };
    }

    /** One chunk's parameter blocks as a kernel reads them. */
    struct ParameterBlocks
    {
        const MonoPort& cutoff;
        const MonoPort& stereoOffset;
        const MonoPort& resonance;
    };

    /** Runs `body (i, left, right, resonance)` for every frame i < n, with the per-channel coefficients that
        `coefficient` makes of a channel's shifted cutoff value and the value `resonanceMap` makes of the
        resonance. Whatever depends only on constant blocks is computed once before the loop; the results are
        those of per-frame computation. A constant stereo offset of exactly 0.5 computes one coefficient for
        both channels (the shift is then 0, so the result is the same). */
    template <class CoefficientFn, class ResonanceFn, class Body>
    void forEachFrame (int n, const ParameterBlocks& blocks, CoefficientFn coefficient,
                       ResonanceFn resonanceMap, Body body)
    {
        const float* c = blocks.cutoff.values[0];
        const float* o = blocks.stereoOffset.values[0];
        const float* r = blocks.resonance.values[0];
        const bool shared = !blocks.stereoOffset.perSample && o[0] == 0.5f;

        auto run = [&] (auto cutoffVaries, auto offsetVaries, auto resonanceVaries, auto isShared)
        {
            constexpr bool coefficientsVary =
                decltype (cutoffVaries)::value || decltype (offsetVaries)::value;
            constexpr bool oneSet = decltype (isShared)::value;
            using Coefficient = decltype (coefficient (0.0f));
            auto coefficientsAt = [&] (int i, Coefficient& left, Coefficient& right)
            {
                const float cutoff = c[decltype (cutoffVaries)::value ? i : 0];
                if constexpr (oneSet)
                {
                    left = coefficient (cutoff);
                    right = left;
                }
                else
                {
                    const float shift = stereoShift (o[decltype (offsetVaries)::value ? i : 0]);
                    left = coefficient (cutoff + shift);
                    right = coefficient (cutoff - shift);
                }
            };
            Coefficient left{}, right{};
            if constexpr (!coefficientsVary)
                coefficientsAt (0, left, right);
            decltype (resonanceMap (0.0f)) resonance{};
            if constexpr (!decltype (resonanceVaries)::value)
                resonance = resonanceMap (r[0]);
            for (int i = 0; i < n; ++i)
            {
                if constexpr (coefficientsVary)
                    coefficientsAt (i, left, right);
                if constexpr (decltype (resonanceVaries)::value)
                    resonance = resonanceMap (r[i]);
                body (i, left, right, resonance);
            }
        };

        using T = std::true_type;
        using F = std::false_type;
        auto withResonance = [&] (auto cv, auto ov, auto sh)
        {
            if (blocks.resonance.perSample)
                run (cv, ov, T{}, sh);
            else
                run (cv, ov, F{}, sh);
        };
        if (shared)
        {
            if (blocks.cutoff.perSample)
                withResonance (T{}, F{}, T{});
            else
                withResonance (F{}, F{}, T{});
            return;
        }
        if (blocks.cutoff.perSample)
        {
            if (blocks.stereoOffset.perSample)
                withResonance (T{}, T{}, F{});
            else
                withResonance (T{}, F{}, F{});
        }
        else
        {
            if (blocks.stereoOffset.perSample)
                withResonance (F{}, T{}, F{});
            else
                withResonance (F{}, F{}, F{});
        }
    }

    /** True when every value is finite. */
    template <class... V> bool allFinite (V... values) noexcept
    {
        return (std::isfinite (values) && ...);
    }
} // namespace filtermath
} // namespace wr
