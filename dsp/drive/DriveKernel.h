#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/drive/DriveStyles.h"

#include <type_traits>

namespace wr
{
/** The Drive waveshaping kernels at `Factor` times the host rate (4, 2 or 1): each input sample owns
    `Factor` consecutive values of each channel of the working buffer, and all of them see that input
    sample's drive, grip, push and accent. Four times uses the polynomial maths, the other rates the
    library's. Audio thread; allocates nothing. */
template <int Factor> class DriveKernel
{
public:
    static_assert (Factor == 1 || Factor == 2 || Factor == 4, "the Drive kernel runs at 1, 2 or 4 times");
    using Math = std::conditional_t<Factor == 4, DriveMath::Fast, DriveMath::Library>;

    /** The kernel's inputs for one block; the ports are read, never written. */
    struct Inputs
    {
        int style;
        const MonoPort& drive;
        const MonoPort& grip;
        const MonoPort& push;
        const MonoPort& accent;
    };

    /** Grip, then the style, on the first Factor * count values of both channels. A style outside 0 to 11
        leaves everything as it is. */
    static void full (float* const channels[2], int count, const Inputs& in,
                      DriveStyles::Memories& memories) noexcept
    {
        if (in.style < 0 || in.style >= DriveStyles::numStyles || count <= 0)
            return;
        applyGrip (channels, count, in);
        dispatchStyle (channels, count, in, memories,
                       std::make_integer_sequence<int, DriveStyles::numStyles>());
    }

    /** The neutral-settings kernel: shapes nothing, only keeps the clips' memories where the last value
        of the block leaves them, so that a later full block continues without a step. */
    static void plain (float* const channels[2], int count, const Inputs& in,
                       DriveStyles::Memories& memories) noexcept
    {
        if (count <= 0)
            return;
        const int last = Factor * count - 1;
        if (in.style == DriveStyles::hardClip)
        {
            const float gain = DriveCurves::eighthPowerGain (value (in.drive, count - 1));
            for (int c = 0; c < 2; ++c)
                memories.hardClip[c] = static_cast<double> (channels[c][last] * gain);
        }
        else if (in.style == DriveStyles::hardSquare)
        {
            for (int c = 0; c < 2; ++c)
                memories.hardSquare[c] = static_cast<double> (channels[c][last] * 10000.0f);
        }
    }

    /** The grip stage alone; a constant grip of 0 leaves the values bit-identical. */
    static void applyGrip (float* const channels[2], int count, const Inputs& in) noexcept
    {
        if (!in.grip.perSample && in.grip.values[0][0] == 0.0f)
            return;
        for (int i = 0; i < count; ++i)
        {
            const float g = value (in.grip, i);
            const float d = value (in.drive, i);
            for (int c = 0; c < 2; ++c)
                for (int k = Factor * i; k < Factor * (i + 1); ++k)
                    channels[c][k] = DriveCurves::grip<Math> (channels[c][k], g, d);
        }
    }

private:
    static float value (const MonoPort& port, int i) noexcept
    {
        return port.values[0][port.perSample ? i : 0];
    }

    template <int... S>
    static void dispatchStyle (float* const channels[2], int count, const Inputs& in,
                               DriveStyles::Memories& memories, std::integer_sequence<int, S...>) noexcept
    {
        ((in.style == S ? dispatchFlags<S> (channels, count, in, memories) : void()), ...);
    }

    template <int S>
    static void dispatchFlags (float* const channels[2], int count, const Inputs& in,
                               DriveStyles::Memories& memories) noexcept
    {
        const int flags =
            (in.drive.perSample ? 4 : 0) | (in.push.perSample ? 2 : 0) | (in.accent.perSample ? 1 : 0);
        switch (flags)
        {
        case 0:
            return run<S, false, false, false> (channels, count, in, memories);
        case 1:
            return run<S, false, false, true> (channels, count, in, memories);
        case 2:
            return run<S, false, true, false> (channels, count, in, memories);
        case 3:
            return run<S, false, true, true> (channels, count, in, memories);
        case 4:
            return run<S, true, false, false> (channels, count, in, memories);
        case 5:
            return run<S, true, false, true> (channels, count, in, memories);
        case 6:
            return run<S, true, true, false> (channels, count, in, memories);
        default:
            return run<S, true, true, true> (channels, count, in, memories);
        }
    }

    /** One style's loop for one combination of per-sample ports: the derived values are taken once for the
        block when nothing varies, else once per input sample; either way the same samples come out. */
    template <int S, bool DriveVaries, bool PushVaries, bool AccentVaries>
    static void run (float* const channels[2], int count, const Inputs& in,
                     DriveStyles::Memories& memories) noexcept
    {
        constexpr bool varies = DriveVaries || PushVaries || AccentVaries;
        const auto read = [] (const MonoPort& port, int i, bool perSample)
        { return port.values[0][perSample ? i : 0]; };
        auto p = DriveStyles::derive<S, Math> (read (in.drive, 0, false), read (in.push, 0, false),
                                               read (in.accent, 0, false));
        for (int i = 0; i < count; ++i)
        {
            if constexpr (varies)
                p = DriveStyles::derive<S, Math> (read (in.drive, i, DriveVaries),
                                                  read (in.push, i, PushVaries),
                                                  read (in.accent, i, AccentVaries));
            for (int c = 0; c < 2; ++c)
            {
                float* x = channels[c] + Factor * i;
                for (int k = 0; k < Factor; ++k)
                    x[k] = DriveStyles::shape<S, Math> (p, x[k], memories, c);
            }
        }
    }
};
} // namespace wr
