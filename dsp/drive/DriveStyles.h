#pragma once

#include "dsp/drive/DriveCurves.h"

namespace wr
{
/** The twelve drive styles: what each derives from drive, push and accent, and how it shapes one sample
    with those values. Shared by the kernels of every rate; `Math` picks the rate's power, exp2 and sine. */
namespace DriveStyles
{
    constexpr int numStyles = 12;

    enum Style : int
    {
        softClip,
        smoothClip,
        hardClip,
        softSquare,
        hardSquare,
        softRectify,
        hardRectify,
        skewFold,
        sineFold,
        triangleFold,
        sawFold,
        extremeFold
    };

    /** Whether push changes the style's sound (styles 5 to 11). */
    constexpr bool usesPush (int style) noexcept
    {
        return style >= softRectify && style <= extremeFold;
    }

    /** The values a style derives for one input sample: its curve's gain and second argument (offset,
        threshold, bias, skew, pre-saturation; unused by some), and the output level compensation. */
    struct Parameters
    {
        float gain = 1.0f;
        float shape = 0.0f;
        float compensation = 1.0f;
    };

    /** The two memories of the anti-aliased clips, per channel, in 64 bits. */
    struct Memories
    {
        double hardClip[2]{};
        double hardSquare[2]{};
    };

    template <int S, class Math> Parameters derive (float drive, float push, float accent) noexcept
    {
        using namespace DriveCurves;
        Parameters p;
        if constexpr (S == softClip || S == hardClip)
        {
            p.gain = eighthPowerGain (drive);
            p.compensation = levelCompensation (p.gain, accentScale (accent, 0.5f));
        }
        else if constexpr (S == smoothClip)
        {
            // The signal gain and the compensation come from different exponentials on purpose: the
            // compensation is exactly 1 at drive 0.
            p.compensation = levelCompensation (std::exp2 (drive * 48.0f / 6.0f), accentScale (accent, 0.5f));
            p.shape = 0.12f * drive + 0.85f;
            p.gain = Math::exp2 (48.0f * drive / 6.0f);
        }
        else if constexpr (S == softSquare)
        {
            const float q = (drive * drive) * 6.0f + 1.0f;
            p.gain = 1.0f / q;
            p.compensation = levelCompensation (q, accentScale (accent, 0.4f));
        }
        else if constexpr (S == hardSquare)
        {
            const float twice = 2.0f * drive;
            p.gain = drive * drive;
            p.compensation = levelCompensation (twice * twice + 1.0f, accentScale (accent, 1.0f));
        }
        else if constexpr (S == softRectify || S == hardRectify)
        {
            p.gain = fourthPowerGain (drive);
            p.shape = -0.5f * push;
            p.compensation = levelCompensation (p.gain, accentScale (accent, 0.5f));
        }
        else if constexpr (S == skewFold)
        {
            p.gain = ((drive * drive) * drive) * 0.995f + 0.005f;
            p.shape = 0.1f * push;
            p.compensation =
                levelCompensation (p.gain / 0.005f, accentScale (accent, (1.0f - p.shape) * 0.43f));
        }
        else if constexpr (S == sineFold)
        {
            const float e = drive * 1.7987878f + 1.0f;
            const float e2 = e * e;
            p.gain = e2 * e2;
            p.shape = 5.712389f * push;
            p.compensation = levelCompensation (p.gain, accentScale (accent, 0.5f));
        }
        else if constexpr (S == triangleFold)
        {
            const float e = drive * 1.5f + 1.0f;
            p.gain = (e * e) * (e * e);
            p.shape = push + push;
            p.compensation = levelCompensation (p.gain, accentScale (accent, 0.5f));
        }
        else if constexpr (S == sawFold)
        {
            p.gain = drive * drive * 21.627417f + 1.0f;
            p.shape = (1.0f - (1.0f - push) * (1.0f - push)) * 0.99f;
            const float m = drive - 1.0f;
            const float m8 = ((m * m) * (m * m)) * ((m * m) * (m * m));
            // The compensation follows an effective drive: at low drive push's offset folds the wave too.
            const float e = (push * 0.3f - drive) * m8 + drive;
            p.compensation = logLevelCompensation (e * e * 21.627417f + 1.0f, accentScale (accent, 0.25f));
        }
        else
        {
            p.gain = drive * drive * 6.5f + 1.0f;
            p.shape = push * 0.5f;
            const float q = (drive + 0.8f) * p.shape + p.gain;
            p.compensation = logLevelCompensation (q * q * q, accentScale (accent, 0.333f));
        }
        return p;
    }

    /** One sample of channel `c` through style S, compensation included. */
    template <int S, class Math>
    float shape (const Parameters& p, float x, Memories& memories, int c) noexcept
    {
        using namespace DriveCurves;
        if constexpr (S == softClip)
            return softClipCurve (x, p.gain, p.compensation);
        else if constexpr (S == smoothClip)
            return smoothClipCurve (x, p.gain, p.shape, p.compensation);
        else if constexpr (S == hardClip)
            return DriveCurves::hardClipSample (memories.hardClip[c], x, p.gain) * p.compensation;
        else if constexpr (S == softSquare)
            return DriveCurves::softSquareSample<Math> (x, p.gain) * p.compensation;
        else if constexpr (S == hardSquare)
            return DriveCurves::hardSquareSample (memories.hardSquare[c], x, p.gain) * p.compensation;
        else if constexpr (S == softRectify)
            return driveCurveSoftRectify (x, p.gain, p.shape) * p.compensation;
        else if constexpr (S == hardRectify)
            return hardRectifyCurve (x, p.gain, p.shape) * p.compensation;
        else if constexpr (S == skewFold)
            return driveCurveSkewFold (x, p.gain, p.shape) * p.compensation;
        else if constexpr (S == sineFold)
            return driveCurveSineFold<Math> (x, p.gain, p.shape) * p.compensation;
        else if constexpr (S == triangleFold)
            return triangleFoldCurve (x, p.gain, p.shape, p.compensation);
        else if constexpr (S == sawFold)
            return sawFoldCurve (x, p.gain, p.shape, p.compensation);
        else
            return driveCurveExtremeFold (x, p.gain, p.shape) * p.compensation;
    }
} // namespace DriveStyles
} // namespace wr
