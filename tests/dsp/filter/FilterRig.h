#pragma once

#include "dsp/core/AudioMathNodeContext.h"
#include "dsp/core/ModifiableStateValue.h"
#include "dsp/filter/FilterWrapper.h"

#include <cmath>
#include <functional>
#include <vector>

namespace wr::test
{
/** One band's filter wrapper on its own ports, at a sample rate of its own. */
struct FilterRig
{
    /** `mode` selects the block process: 0, or 2 and 4 with that many frames per parameter sample. */
    explicit FilterRig (double sampleRate = 44100.0, int mode = 0) : context (sampleRate)
    {
        setParameters (0.5f, 0.5f, 0.0f);
        wrapper.setProcessMode (mode);
    }

    int framesPerStep() const { return std::max (1, wrapper.getProcessMode()); }

    /** Constant parameter blocks for the next chunks. */
    void setParameters (float c, float o, float r)
    {
        cutoff.setConstant (c);
        offset.setConstant (o);
        resonance.setConstant (r);
    }

    void setType (int t) { type.setValue (static_cast<FilterWrapperType> (t)); }

    /** Filters the frames of n parameter samples of `input (channel, i)` with type t, allocating nothing. */
    template <class Input> void process (int t, int n, Input input)
    {
        for (int i = 0; i < n * framesPerStep(); ++i)
        {
            io.left[i] = input (0, i);
            io.right[i] = input (1, i);
        }
        io.perSample = true;
        setType (t);
        wrapper.processBlock (n);
    }

    /** `process`, returning the left channel. */
    std::vector<float> run (int t, int n, const std::function<float (int, int)>& input)
    {
        process (t, n, input);
        return {io.left, io.left + n * framesPerStep()};
    }

    /** The peak of the left output over the last `measure` frames of `total` frames of a sine of
        amplitude a at f Hz (at the frame rate of the mode), fed in blocks of 512 frames. */
    float sinePeak (int t, double f, float a, int total, int measure)
    {
        float peak = 0.0f;
        const double rate = context.getAudioMath().getSampleRate();
        const int frames = framesPerStep();
        for (int start = 0; start < total; start += maxBlockSize)
        {
            const auto out = run (
                t, maxBlockSize / frames,
                [&] (int, int i) {
                    return a * static_cast<float> (std::sin (2.0 * M_PI * f * (start + i) / (rate * frames)));
                });
            for (int i = 0; i < maxBlockSize; ++i)
                if (start + i >= total - measure)
                    peak = std::max (peak, std::fabs (out[static_cast<size_t> (i)]));
        }
        return peak;
    }

    AudioMathNodeContext context;
    MonoPort cutoff, offset, resonance;
    ModifiableStateValue<bool> safeResonance{true};
    ModifiableStateValue<float> drive{0.182575f};
    ModifiableStateValue<KorgClippingCurve> curve{KorgClippingCurve::Soft};
    ModifiableStateValue<FilterWrapperType> type{static_cast<FilterWrapperType> (0)};
    StereoBlock io;
    FilterWrapper wrapper{&context, {cutoff, offset, resonance, &safeResonance, drive, curve, type, io}};
};

/** The normalised cutoff of a frequency. */
inline float cutoffOf (double hz)
{
    return static_cast<float> (std::log2 (hz / filtermath::baseFrequency) / 10.0);
}

/** Deterministic noise in -1 ... 1. */
inline float noise (int channel, int i)
{
    const auto h = static_cast<std::uint32_t> (i * 2 + channel) * 2654435761u;
    return static_cast<float> (static_cast<std::int32_t> (h)) * 4.656612873077393e-10f;
}
} // namespace wr::test
