#pragma once

#include <cstdint>

namespace wr
{
/** The interpolated reads of a `Delay`, a batch at a time: each read is 63 taps of a windowed sinc around a
    fractional position in both channels of a ring, its band narrowed by a cutoff. A tap's weight is
    h · S(π·h·(k − 31 − f)) · max(0, S((π/31.5)·(k − 30 − f))), S read from the delay line's sinc table with
    linear interpolation, all in single precision; each channel's sum adds the 63 products from the first tap
    to the last, starting from 0.

    The weights of a read are computed with one vector lane per tap, in the widest vectors the processor has;
    the sums of four reads are interleaved. Every lane does the scalar operations in their order
   (floating-point contraction stays off), so each width gives the same bytes. */
class SincReader
{
public:
    static constexpr int tapCount = 63;
    static constexpr int tapCentre = 31;

    /** One read. Its taps lie at `whole` − 31 … `whole` + 31 counted from the ring's end (negative: written;
        a tap at 0 or beyond repeats the last written one before it); `fraction` (0 to 1) is its position
        past `whole`, `cutoff` (above 0, at most 1) its band as a fraction of Nyquist. Its frame goes to
        entry `index` of the outputs. */
    struct Read
    {
        std::int32_t whole;
        float fraction;
        float cutoff;
        std::int32_t index;
    };

    /** The ring read from: both channels (they may be the same), its mask (its size less one, the size a
        power of two) and the position after the last frame written. */
    struct Source
    {
        const float* left;
        const float* right;
        std::uint32_t mask;
        std::uint32_t end;
    };

    /** The code paths. `portable` is plain C++ and runs anywhere; `baseline` uses what every processor of
        the build's architecture has (SSE2 on x86-64, elsewhere the portable code); `avx2` and `avx512` run
        where the processor has them. */
    enum class Width
    {
        portable,
        baseline,
        avx2,
        avx512
    };

    /** Whether this build and this processor can run a path. */
    static bool isAvailable (Width width) noexcept;

    /** The widest available path (chosen once; the baseline in sanitizer builds), at most the limit. */
    static Width fastest() noexcept;

    /** Limits the paths that `Delay`s made from now on take, so that benchmarks and tests can run a whole
        rack on a narrower one; `Width::avx512` lifts the limit. */
    static void limitWidth (Width widest) noexcept;

    static const char* getName (Width width) noexcept;

    /** Reads `count` frames: the one of `reads[i]` into `left[reads[i].index]` and `right[reads[i].index]`.
        The path must be available. */
    static void read (Width width, const Source& source, const Read* reads, int count, float* left,
                      float* right) noexcept;
};
} // namespace wr
