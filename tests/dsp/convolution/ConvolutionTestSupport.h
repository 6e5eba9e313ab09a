#pragma once

#include "dsp/convolution/SegmentedImpulseResponse.h"
#include "dsp/fft/FftFftw.h"
#include "state/sync/ZoneContext.h"

#include <memory>
#include <random>
#include <vector>

namespace wr::test
{
/** A stereo response with partitions of `blockSize` samples from one channel of samples per side. */
inline std::shared_ptr<SegmentedImpulseResponseStereo>
makeResponse (const std::vector<float>& left, const std::vector<float>& right, int blockSize)
{
    const int length = static_cast<int> (std::max (left.size(), right.size()));
    juce::AudioBuffer<float> samples (2, length);
    samples.clear();
    samples.copyFrom (0, 0, left.data(), static_cast<int> (left.size()));
    samples.copyFrom (1, 0, right.data(), static_cast<int> (right.size()));
    return std::make_shared<SegmentedImpulseResponseStereo> (std::make_unique<FftFftw> (2 * blockSize),
                                                             samples, length, 1.0f);
}

inline std::vector<float> randomSignal (size_t n, unsigned seed, float level = 1.0f)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-level, level);
    std::vector<float> x (n);
    for (auto& v : x)
        v = dist (rng);
    return x;
}

/** The linear convolution of x with h, in double. */
inline std::vector<double> directConvolution (const std::vector<float>& x, const std::vector<float>& h)
{
    std::vector<double> y (x.size(), 0.0);
    for (size_t i = 0; i < x.size(); ++i)
        for (size_t j = 0; j < h.size() && j <= i; ++j)
            y[i] += static_cast<double> (x[i - j]) * h[j];
    return y;
}

/** Keeps what it is handed (room reserved up front, so keeping allocates nothing) instead of freeing it
    on the calling thread, like the audio side's disposer. */
class KeepingDisposer : public Disposer
{
public:
    KeepingDisposer() { kept.reserve (4096); }
    void dispose (std::shared_ptr<void>& object) override
    {
        if (object != nullptr)
            kept.push_back (object);
    }
    void dispose (Deletable* object) override { delete object; }

    std::vector<std::shared_ptr<void>> kept;
};
} // namespace wr::test
