#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace wr
{
/** A looped noise recording as the resampler reads it: one or two channels of 16-bit samples of one length
    (the right channel may be the left one) and the gain that restores the recording's level. */
struct NoiseLoop
{
    const std::int16_t* left = nullptr;
    const std::int16_t* right = nullptr;
    std::int32_t length = 0;
    float gain = 1.0f;
};

/** Reads a looped recording at any rate: a 33-tap windowed sinc when it reads faster than one sample per
    output frame (its band narrowing with the step), a four-point Catmull-Rom cubic otherwise, or a plain
    copy at the recording's own rate. Every index wraps around the loop, so no read leaves the recording.

    Construct, `reset` (or `setPosition`), `process`; audio thread, never allocates. */
class NoiseResampler
{
public:
    /** The scale of a 16-bit sample: 2^-15. */
    static constexpr float sampleScale = 3.0517578125e-05f;

    void reset() noexcept { m_position = 0.0; }

    /** Moves the read position into the loop first (see `wrap`). */
    void setPosition (double position, std::int32_t length) noexcept { m_position = wrap (position, length); }
    double getPosition() const noexcept { return m_position; }

    /** One output frame at the read position, which then moves on by `step` frames of the recording. */
    void process (const NoiseLoop& loop, double step, float& left, float& right) noexcept;

    /** Copies `n` frames at the recording's rate from frame `start` (taken modulo the length) and leaves the
        read position on the frame after the last one copied. */
    void copy (const NoiseLoop& loop, std::int64_t start, int n, float* left, float* right) noexcept;

    /** The frames `copy` reads, handed over in runs up to the end of the loop (so that each run converts
        without a wrap test per sample): `run (left, right, done, count)` for the `count` recorded samples of
        each channel that make the output frames from `done` on. Moves the read position as `copy` does. */
    template <class Run>
    void forEachRun (const NoiseLoop& loop, std::int64_t start, int n, Run&& run) noexcept
    {
        std::int32_t index = start == m_nextStart && loop.length == m_nextLength
                                 ? m_nextIndex
                                 : startIndex (start, loop.length);
        for (int done = 0; done < n;)
        {
            if (index >= loop.length)
                index = 0;
            const int count =
                static_cast<int> (n - done < loop.length - index ? n - done : loop.length - index);
            run (loop.left + index, loop.right + index, done, count);
            done += count;
            index += count;
        }
        m_position = static_cast<double> (index);
        // A player that reads on from where it stopped finds its start without a division.
        m_nextStart = start + n;
        m_nextLength = loop.length;
        m_nextIndex = index < loop.length ? index : 0;
    }

    /** A recorded sample as the loop plays it at its own rate. */
    static float sampleValue (std::int16_t sample, float gain) noexcept
    {
        return static_cast<float> (sample) * sampleScale * gain;
    }

    /** Whether 2^-15 times `factor` is exact: a normal number, 0, an infinity or no number. A sample times
        that product is then `sampleValue (sample, factor)` bit for bit, whatever the flushing mode. */
    static bool scalesExactly (float factor) noexcept
    {
        // Below 2^-111 the product would fall among the denormals; 0 itself (or a denormal that the processor
        // reads as 0) stays exact.
        constexpr float smallest = std::numeric_limits<float>::min() / sampleScale;
        return !(std::abs (factor) < smallest) || factor == 0.0f;
    }

    /** A read position inside [0, length): a position past the end is wrapped by the remainder, a negative
        one from the end, one that is no finite number starts the loop again. */
    static double wrap (double position, std::int32_t length) noexcept;

    /** sin(x)/x, read from a table over 18 half-periods with linear interpolation (1 at 0, 0 beyond). */
    static float sinc (float x) noexcept;

    /** The pitch factor of a pitch value p: 2^(4p - 2), a quarter to four, with p limited to [0, 1] (a value
        that is no number reads as the centre). */
    static float pitchFactor (float pitch) noexcept;

private:
    /** `start` modulo the length, never negative. */
    static std::int32_t startIndex (std::int64_t start, std::int32_t length) noexcept;
    static float interpolateSinc (const std::int16_t* samples, std::int32_t length, std::int32_t i,
                                  float frac, float g) noexcept;
    static float interpolateCubic (const std::int16_t* samples, std::int32_t length, std::int32_t i,
                                   float frac) noexcept;

    double m_position = 0.0;
    /** The start right after the frames `forEachRun` read last, and its index in a loop of that length. */
    std::int64_t m_nextStart = 0;
    std::int32_t m_nextLength = 0;
    std::int32_t m_nextIndex = 0;
};
} // namespace wr
