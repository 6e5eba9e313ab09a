// Magnitude responses of the filter designs at fc / 4, fc and 4 fc, measured on a settled sine run through
// the classes, against the responses of the bilinear-transformed analog prototypes each class is meant to
// build.
#include "dsp/bands/CrossoverFilter.h"
#include "dsp/core/AudioMathNodeContext.h"
#include "dsp/primitives/Rbj.h"
#include "dsp/primitives/TptOnePoleStereo.h"
#include "resources/constants/FrequencyScale.h"
#include "state/model/EnumState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace wr
{
namespace
{
    constexpr double sampleRate = 48000.0;
    // 480-sample blocks; 4800 samples hold a whole number of periods of every tone below (multiples of 10
    // Hz).
    constexpr int blockSize = 480;
    constexpr int settleBlocks = 100;
    constexpr int measureBlocks = 10;
    constexpr double amplitude = 0.5;
    constexpr double pi = 3.141592653589793;

    /** The blocks and controls a filter under test is wired to. */
    struct Rig
    {
        explicit Rig (float x, float resonanceValue)
        {
            frequency.setConstant (x);
            resonance.setConstant (resonanceValue);
        }

        AudioMathNodeContext context{sampleRate, blockSize};
        MonoPort frequency, resonance;
        EnumState<CrossoverFilterSlope> slope;
        StereoBlock input, output, first, second;
    };

    using Process = std::function<void (int)>;

    /** Runs a sine of `hz` through `process` until it settles, then returns the output's amplitude over the
       input's, by correlating a whole number of periods with the input's sine and cosine. */
    double measuredMagnitude (Rig& rig, const Process& process, double hz)
    {
        double sinSum = 0.0, cosSum = 0.0;
        long long t = 0;
        for (int block = 0; block < settleBlocks + measureBlocks; ++block)
        {
            for (int i = 0; i < blockSize; ++i, ++t)
            {
                const float v = static_cast<float> (
                    amplitude * std::sin (2.0 * pi * hz * static_cast<double> (t) / sampleRate));
                rig.input.left[i] = v;
                rig.input.right[i] = v;
            }
            rig.input.perSample = true;
            process (blockSize);
            if (block < settleBlocks)
                continue;
            for (int i = 0; i < blockSize; ++i)
            {
                const double phase = 2.0 * pi * hz * static_cast<double> (t - blockSize + i) / sampleRate;
                sinSum += rig.output.right[i] * std::sin (phase);
                cosSum += rig.output.right[i] * std::cos (phase);
            }
        }
        const double n = static_cast<double> (blockSize * measureBlocks);
        return std::hypot (sinSum, cosSum) * 2.0 / n / amplitude;
    }

    /** Copies the input into `block`, runs `stage` on it and leaves the result as the output. */
    Process through (Rig& rig, StereoBlock& block, std::function<void (int)> stage)
    {
        return [&rig, &block, stage] (int n)
        {
            block = rig.input;
            stage (n);
            rig.output = block;
        };
    }

    template <class Filter> std::shared_ptr<Filter> hold (std::unique_ptr<Filter> filter)
    {
        return std::shared_ptr<Filter> (std::move (filter));
    }

    /** A crossover stage of the given kind over `block`. */
    std::shared_ptr<CrossoverFilter> crossover (Rig& rig, int kind, StereoBlock& block)
    {
        return hold (std::make_unique<CrossoverFilter> (
            &rig.context, kind, CrossoverFilter::Ports{rig.slope, rig.frequency, block}));
    }

    /** Low-pass and high-pass crossovers on two copies of the input, summed. */
    Process crossoverSum (Rig& rig)
    {
        auto low = crossover (rig, CrossoverFilter::lowPass, rig.first);
        auto high = crossover (rig, CrossoverFilter::highPass, rig.second);
        return [&rig, low, high] (int n)
        {
            rig.first = rig.input;
            rig.second = rig.input;
            low->process (n);
            high->process (n);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    rig.output.channel (c)[i] = rig.first.channel (c)[i] + rig.second.channel (c)[i];
        };
    }

    enum class Design
    {
        onePoleLow,
        onePoleHigh,
        onePoleAllPass,
        onePoleInvertedAllPass,
        biquadLow,
        biquadHigh,
        crossoverLow,
        crossoverHigh,
        crossoverSum
    };

    Process build (Rig& rig, Design design, bool resonant)
    {
        auto& block = rig.first;
        switch (design)
        {
        case Design::onePoleLow:
        case Design::onePoleHigh:
        case Design::onePoleAllPass:
        case Design::onePoleInvertedAllPass:
        {
            auto f = hold (std::make_unique<TptOnePoleStereo> (&rig.context, block, rig.frequency));
            return through (rig, block,
                            [f, design] (int n)
                            {
                                if (design == Design::onePoleLow)
                                    f->processLowPass (n);
                                else if (design == Design::onePoleHigh)
                                    f->processHighPass (n);
                                else
                                    f->processAllPass (n, design == Design::onePoleInvertedAllPass);
                            });
        }
        case Design::biquadLow:
        case Design::biquadHigh:
        {
            auto f = hold (std::make_unique<Rbj> (&rig.context, block, rig.frequency,
                                                  resonant ? &rig.resonance : nullptr));
            return through (rig, block,
                            [f, design] (int n) {
                                design == Design::biquadLow ? f->processLowPass (n) : f->processHighPass (n);
                            });
        }
        case Design::crossoverLow:
        case Design::crossoverHigh:
        {
            auto f = crossover (
                rig, design == Design::crossoverLow ? CrossoverFilter::lowPass : CrossoverFilter::highPass,
                block);
            return through (rig, block, [f] (int n) { f->process (n); });
        }
        case Design::crossoverSum:
            return crossoverSum (rig);
        }
        return {};
    }

    /** |H| of the analog prototype at the prewarped frequency ratio r = tan(pi f / fs) / tan(pi fc / fs). */
    using Analytic = double (*) (double r);

    double lowPass1 (double r)
    {
        return 1.0 / std::sqrt (1.0 + r * r);
    }
    double highPass1 (double r)
    {
        return r / std::sqrt (1.0 + r * r);
    }
    double flat (double)
    {
        return 1.0;
    }
    double lowPass2 (double r)
    {
        return 1.0 / (1.0 + r * r);
    }
    double highPass2 (double r)
    {
        return r * r / (1.0 + r * r);
    }
    double lowPass4 (double r)
    {
        return 1.0 / (1.0 + r * r * r * r);
    }
    double highPass4 (double r)
    {
        return r * r * r * r / (1.0 + r * r * r * r);
    }
    double butterworthLow (double r)
    {
        return 1.0 / std::sqrt (1.0 + r * r * r * r);
    }
    double butterworthHigh (double r)
    {
        return r * r / std::sqrt (1.0 + r * r * r * r);
    }
    // The Butterworth Q (1 / sqrt 2) plus a resonance of 0.5.
    constexpr double resonance = 0.5;
    constexpr double resonantQ = 0.7071067811865476 + resonance;
    double biquadLow (double r)
    {
        return 1.0 / std::hypot (1.0 - r * r, r / resonantQ);
    }
    double biquadHigh (double r)
    {
        return r * r / std::hypot (1.0 - r * r, r / resonantQ);
    }

    struct Case
    {
        const char* name;
        Design design;
        int slope;
        bool resonant;
        Analytic response;
    };

    const Case cases[] = {
        {"one-pole low-pass", Design::onePoleLow, 0, false, lowPass1},
        {"one-pole high-pass", Design::onePoleHigh, 0, false, highPass1},
        {"one-pole all-pass", Design::onePoleAllPass, 0, false, flat},
        {"one-pole inverted all-pass", Design::onePoleInvertedAllPass, 0, false, flat},
        {"Butterworth biquad low-pass", Design::biquadLow, 0, false, butterworthLow},
        {"Butterworth biquad high-pass", Design::biquadHigh, 0, false, butterworthHigh},
        {"resonant biquad low-pass", Design::biquadLow, 0, true, biquadLow},
        {"resonant biquad high-pass", Design::biquadHigh, 0, true, biquadHigh},
        {"6 dB crossover low", Design::crossoverLow, 0, false, lowPass1},
        {"6 dB crossover high", Design::crossoverHigh, 0, false, highPass1},
        {"6 dB crossover sum", Design::crossoverSum, 0, false, flat},
        {"12 dB crossover low", Design::crossoverLow, 1, false, lowPass2},
        {"12 dB crossover high", Design::crossoverHigh, 1, false, highPass2},
        {"12 dB crossover sum", Design::crossoverSum, 1, false, flat},
        {"24 dB crossover low", Design::crossoverLow, 2, false, lowPass4},
        {"24 dB crossover high", Design::crossoverHigh, 2, false, highPass4},
        {"24 dB crossover sum", Design::crossoverSum, 2, false, flat},
    };
} // namespace

TEST (FilterMagnitudeResponse, DesignsMatchTheirAnalyticResponsesAtNamedFrequencies)
{
    // A low cutoff, where the bilinear warping is small, and a high one, where 4 fc lies far up the warped
    // axis.
    for (const double fcTarget : {1280.0, 4000.0})
    {
        const auto x = static_cast<float> (std::log2 (fcTarget / FrequencyScale::lowestHz) / 10.0);
        // The cutoff each design actually gets from the control (float rounding of x moves it slightly).
        const double fc = FrequencyScale::toHz (static_cast<double> (x));
        for (const auto& c : cases)
            for (const double ratio : {0.25, 1.0, 4.0})
            {
                Rig rig (x, static_cast<float> (resonance));
                rig.slope.m_value = static_cast<CrossoverFilterSlope> (c.slope);
                const auto process = build (rig, c.design, c.resonant);
                const double hz = fcTarget * ratio;
                const double r = std::tan (pi * hz / sampleRate) / std::tan (pi * fc / sampleRate);
                const double expected = c.response (r);
                EXPECT_NEAR (measuredMagnitude (rig, process, hz), expected, 1e-4 + 1e-3 * expected)
                    << c.name << " at " << ratio << " fc, fc " << fcTarget << " Hz";
            }
    }
}
} // namespace wr
