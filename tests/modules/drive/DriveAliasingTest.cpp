/*
 * Measures how much aliasing a 5 kHz sine picks up in the soft clip, once through the band client
 * and once through the kernel called directly at the host rate. Both paths start from the same
 * one-second sine and overwrite it, then a Fourier sum over the last samples compares the folded
 * energy with the fundamental. The test holds the client's figure to a limit per rate and, at 44.1
 * kHz, to a margin over the direct one.
 */
#include "dsp/block/TestAudioNode.h"

#include "dsp/drive/DriveKernel.h"
#include "modules/drive/DriveWarpelModulation.h"
#include "state/model/EnumState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <iostream>
#include <vector>

namespace wr
{
namespace
{
    constexpr float frequency = 5000.0f;
    constexpr float amplitude = 0.5f; // -6 dBFS

    /** Energy below 20 kHz off the multiples of 5 kHz relative to the fundamental, in dB, over the last
        `period` samples (a whole number of the sine's periods). */
    double aliasingDb (const std::vector<float>& x, double rate, int period)
    {
        // One second is rendered but only the tail is measured, from sample 43659 at 44.1 kHz,
        // which keeps the start-up out. The vector must hold at least `period` samples or this
        // subtraction wraps.
        const size_t start = x.size() - static_cast<size_t> (period);
        const double binWidth = rate / period;
        // Whole sine periods put the fundamental exactly on a bin, so no window is needed: 44100 /
        // 441 gives 100 Hz bins and bin 50, 96000 / 480 gives 200 Hz bins and bin 25.
        const int fundamental = static_cast<int> (std::lround (frequency / binWidth));
        double fundamentalEnergy = 0.0, aliasEnergy = 0.0;
        for (int k = 1; k * binWidth < 20000.0; ++k)
        {
            std::complex<double> sum;
            for (int i = 0; i < period; ++i)
                sum += static_cast<double> (x[start + static_cast<size_t> (i)]) *
                       std::polar (1.0, -2.0 * M_PI * k * i / period);
            const double energy = std::norm (sum);
            // True harmonics land on multiples of the fundamental's bin and are skipped. A fifth
            // harmonic at 25 kHz folds to 19.1 kHz at a rate of 44.1 kHz; that is bin 191, no
            // multiple of 50, so it counts as aliasing.
            if (k == fundamental)
                fundamentalEnergy = energy;
            else if (k % fundamental != 0)
                aliasEnergy += energy;
        }
        return 10.0 * std::log10 (aliasEnergy / fundamentalEnergy);
    }

    std::vector<float> sineSeconds (double rate)
    {
        std::vector<float> x (static_cast<size_t> (rate));
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = amplitude *
                   static_cast<float> (std::sin (2.0 * M_PI * frequency * static_cast<double> (i) / rate));
        return x;
    }

    /** Soft Clip, drive 1, accent 0.5 through the band client at `rate`. */
    std::vector<float> throughBand (double rate)
    {
        test::TestAudioNode node (rate);
        StereoBlock block;
        EnumState<Defs::DriveStyle> style;
        MonoPort drive, grip, push, accent, tone, inputGain, outputGain;
        drive.setConstant (1.0f);
        grip.setConstant (0.0f);
        push.setConstant (0.0f);
        for (auto* port : {&accent, &tone, &inputGain, &outputGain})
            port->setConstant (0.5f);
        AtomicPeakValue peaks[4];
        DriveWarpelModulation client (&node,
                                      {block, style, drive, grip, push, accent, tone, inputGain, outputGain},
                                      {peaks[0], peaks[1], peaks[2], peaks[3]});
        auto x = sineSeconds (rate);
        for (size_t start = 0; start < x.size(); start += maxBlockSize)
        {
            const int n = static_cast<int> (std::min<size_t> (maxBlockSize, x.size() - start));
            // x is both source and destination: a block is copied out here before its own samples
            // are replaced, and the samples ahead are still the plain sine.
            test::fillBlock (block, n, [&] (int, int i) { return x[start + static_cast<size_t> (i)]; });
            client.process (n);
            std::copy (block.left, block.left + n, x.begin() + static_cast<std::ptrdiff_t> (start));
        }
        return x;
    }

    /** The same curve applied at the host rate, without oversampling. */
    std::vector<float> atHostRate (double rate)
    {
        auto x = sineSeconds (rate);
        auto y = x;
        MonoPort drive, grip, push, accent;
        drive.setConstant (1.0f);
        grip.setConstant (0.0f);
        push.setConstant (0.0f);
        accent.setConstant (0.5f);
        DriveStyles::Memories memories;
        // The kernel takes two channels and works in place, so y only serves as the right channel
        // and is dropped.
        float* const channels[2]{x.data(), y.data()};
        DriveKernel<1>::full (channels, static_cast<int> (x.size()), {0, drive, grip, push, accent},
                              memories);
        return x;
    }

    TEST (DriveAliasing, OversamplingKeepsSoftClipAliasingDown)
    {
        struct Case
        {
            double rate;
            int period;
            double limit;
        };
        for (const auto& c : {Case{44100.0, 441, -25.0}, Case{96000.0, 480, -26.0}})
        {
            const double oversampled = aliasingDb (throughBand (c.rate), c.rate, c.period);
            const double plain = aliasingDb (atHostRate (c.rate), c.rate, c.period);
            std::cout << "aliasing at " << c.rate << " Hz: " << oversampled << " dB oversampled, " << plain
                      << " dB at the host rate\n";
            EXPECT_LE (oversampled, c.limit) << c.rate;
            // The 12 dB margin is required at this rate only; 96 kHz has just its absolute limit.
            if (c.rate == 44100.0)
            {
                EXPECT_LE (oversampled, plain - 12.0);
            }
        }
    }
} // namespace
} // namespace wr
