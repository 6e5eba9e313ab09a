// The Drive band client alone (split off), stereo noise in 512-sample blocks, each case timed in the same run
// as a reference and printed as the ratio of block times: at 44.1 kHz (4x) and 96 kHz (2x) against JUCE's
// oversampler at the same factor (equiripple FIR) around std::tanh, at 192 kHz against a bare std::tanh loop.

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioMath.h"
#include "dsp/core/AudioNode.h"
#include "modules/drive/DriveWarpelModulation.h"
#include "state/model/EnumState.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;
    constexpr int blockSize = 512;

    // AudioNode receives this object as its own context while math, a member, is not yet
    // constructed, so getAudioMath must wait until the bases are done.
    class Node : public AudioNodeContext, public AudioNode
    {
    public:
        explicit Node (double rate) : AudioNode (this, nullptr) { math.setSampleRate (blockSize, rate); }
        AudioMath& getAudioMath() override { return math; }
        AudioMath math;
    };

    // Noise in [-0.5, 0.5) laid out planar: samples 0 to 511 are the left channel, 512 to 1023 the
    // right. The fixed seed gives each case the same signal.
    std::vector<float> noise()
    {
        std::mt19937 random (5);
        std::uniform_real_distribution<float> d (-0.5f, 0.5f);
        std::vector<float> x (2 * blockSize);
        for (auto& v : x)
            v = d (random);
        return x;
    }

    /** One Drive band at a rate with one configuration of its ports. */
    struct Band
    {
        Band (double rate, int styleValue, float driveValue, bool perSampleDrive) : node (rate)
        {
            style.m_value = static_cast<Defs::DriveStyle> (styleValue);
            drive.setConstant (driveValue);
            if (perSampleDrive)
            {
                // The 512 values equal the constant one, so soft_clip_per_sample_drive differs
                // from soft_clip only in how the drive arrives, not in its value; the gap between
                // the two ratios is the price of a per-sample port.
                std::fill (drive.values[0], drive.values[0] + blockSize, driveValue);
                drive.perSample = true;
            }
            grip.setConstant (0.0f);
            push.setConstant (0.0f);
            for (auto* port : {&accent, &tone, &inputGain, &outputGain})
                port->setConstant (0.5f);
            client = std::make_unique<DriveWarpelModulation> (
                &node,
                DriveWarpelModulation::Ports{block, style, drive, grip, push, accent, tone, inputGain,
                                             outputGain},
                DriveWarpelModulation::Peaks{peaks[0], peaks[1], peaks[2], peaks[3]});
        }

        // Refills the block before each process, so no run starts from the previous one's output.
        // The copy falls inside the timed span, as the same copy does in Reference.
        void run (const std::vector<float>& source)
        {
            std::copy (source.begin(), source.begin() + blockSize, block.left);
            std::copy (source.begin() + blockSize, source.end(), block.right);
            block.perSample = true;
            client->process (blockSize);
        }

        // Declared before client and so destroyed after it: the client is built on the node's
        // address, the block and the ports, which have to outlive it.
        Node node;
        StereoBlock block;
        EnumState<Defs::DriveStyle> style;
        MonoPort drive, grip, push, accent, tone, inputGain, outputGain;
        AtomicPeakValue peaks[4];
        std::unique_ptr<DriveWarpelModulation> client;
    };

    /** JUCE's oversampler around std::tanh at 2^order times. */
    struct Reference
    {
        explicit Reference (int order)
            : oversampling (2, static_cast<size_t> (order),
                            juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple)
        {
            oversampling.initProcessing (blockSize);
        }

        void run (const std::vector<float>& source)
        {
            std::copy (source.begin(), source.begin() + blockSize, buffer.getWritePointer (0));
            std::copy (source.begin() + blockSize, source.end(), buffer.getWritePointer (1));
            juce::dsp::AudioBlock<float> block (buffer);
            // high views the oversampler's own storage, at 4x 2048 samples per channel. The loop
            // shapes it in place, and processSamplesDown then filters that storage back into
            // buffer.
            auto high = oversampling.processSamplesUp (block);
            for (size_t c = 0; c < high.getNumChannels(); ++c)
            {
                float* x = high.getChannelPointer (c);
                for (size_t i = 0; i < high.getNumSamples(); ++i)
                    x[i] = std::tanh (x[i] * 4.0f);
            }
            oversampling.processSamplesDown (block);
        }

        juce::dsp::Oversampling<float> oversampling;
        juce::AudioBuffer<float> buffer{2, blockSize};
    };

    /** A bare std::tanh loop over the block. */
    struct BareTanh
    {
        void run (const std::vector<float>& source)
        {
            // Both channels in one pass of 1024 samples, read straight from the source with no
            // copy first. The gain of 4, as in Reference, takes a peak of 0.5 to 2, where tanh
            // gives about 0.96.
            for (int i = 0; i < 2 * blockSize; ++i)
                out[static_cast<size_t> (i)] = std::tanh (source[static_cast<size_t> (i)] * 4.0f);
        }
        std::vector<float> out = std::vector<float> (2 * blockSize);
    };

    /** The ratio of the case's median block time to the reference's, the two timed alternately. */
    template <class Case, class Ref>
    double ratio (Case& subject, Ref& reference, const std::vector<float>& source)
    {
        std::vector<double> a, b;
        for (int round = 0; round < 400; ++round)
        {
            auto start = Clock::now();
            subject.run (source);
            a.push_back (std::chrono::duration<double> (Clock::now() - start).count());
            start = Clock::now();
            reference.run (source);
            b.push_back (std::chrono::duration<double> (Clock::now() - start).count());
        }
        // Index 200 is half of the 400 rounds and has to follow that count. A few interrupted
        // rounds barely move the median. A result of 2 means the subject takes twice the
        // reference's time.
        std::nth_element (a.begin(), a.begin() + 200, a.end());
        std::nth_element (b.begin(), b.begin() + 200, b.end());
        return a[200] / b[200];
    }

    void driveAgainstReferences (benchmark::State& state)
    {
        const auto source = noise();
        struct Case
        {
            const char* name;
            int style;
            float drive;
            bool perSample;
        };
        const Case cases[] = {{"soft_clip", 0, 0.5f, false},
                              {"hard_clip", 2, 0.5f, false},
                              {"sine_fold", 8, 0.5f, false},
                              {"plain", 0, 0.0f, false},
                              {"soft_clip_per_sample_drive", 0, 0.5f, true}};
        for (auto _ : state)
        {
            // The label prefixes the counter's name, as in 4x_soft_clip. The order has to match
            // the factor the band uses at that rate, or the ratio compares unlike work.
            for (const auto& [rate, order, label] :
                 {std::tuple{44100.0, 2, "4x"}, std::tuple{96000.0, 1, "2x"}})
            {
                Reference reference (order);
                for (const auto& c : cases)
                {
                    // A new band per case carries no state over from the one before, and its
                    // construction stays outside the spans that ratio times.
                    Band band (rate, c.style, c.drive, c.perSample);
                    state.counters[std::string (label) + "_" + c.name] = ratio (band, reference, source);
                }
            }
            BareTanh bare;
            for (const auto& c : cases)
            {
                Band band (192000.0, c.style, c.drive, c.perSample);
                state.counters[std::string ("native_") + c.name] = ratio (band, bare, source);
            }
        }
    }
    // One iteration already holds 400 rounds for each of the 15 ratios, and another would only
    // overwrite the counters. The benchmark's own time includes set-up and references.
    BENCHMARK (driveAgainstReferences)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
} // namespace wr
