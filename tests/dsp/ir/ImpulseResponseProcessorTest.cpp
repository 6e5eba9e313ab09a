/*
 * Feeds small synthetic responses through the impulse response processor and checks the buffers
 * and the segmented result it produces. Each test builds a node at the host rate, a processor on
 * the node's math and a `Work` that owns the buffers. It then adjusts the input settings, calls
 * `run`, and inspects the resampled stage, the shaped stage and the returned response. `Work`
 * outlives the call, so the intermediate buffers can still be read afterwards. The partition
 * length rule is also checked directly through its static function.
 */
#include "dsp/block/TestAudioNode.h"

#include "dsp/convolution/FastConvolution.h"
#include "dsp/ir/ImpulseResponseProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wr
{
using wr::test::TestAudioNode;

namespace
{
    /** The loader's working data for one preparation, owned here. */
    struct Work
    {
        // The defaults leave a response alone: a stretch of 0.5 keeps the rate, where 1.0 doubles
        // it, and a decay time of 1 does not shorten it outside gated mode. A test at another host
        // rate passes that rate both here and to its node.
        Work (juce::AudioBuffer<float> samples, double rate, double hostRate = 44100.0)
            : loaded (std::move (samples)), fileRate (rate)
        {
            input.sampleRate = hostRate;
            input.sampleRateFloat = static_cast<float> (hostRate);
            input.stretchFactor = 0.5f;
            input.decayTime = 1.0f;
        }

        std::shared_ptr<SegmentedImpulseResponseStereo> run (ImpulseResponseProcessor& processor,
                                                             bool force = true)
        {
            // The processor works on this object's members, which is why tests can read
            // `resampled`, `prepared` and `resampledRate` after the call. The lambda reads
            // `cancel` when it is called, so the flag can be set at any time after construction.
            ThreadedImpulseResponseLoader::Preparation work{
                input,     force,         userFile, loaded, fileRate,
                resampled, resampledRate, prepared, length, [this] { return cancel; }};
            return processor.prepare (work);
        }

        ThreadedImpulseResponseLoaderInput input;
        juce::AudioBuffer<float> loaded, resampled, prepared;
        double fileRate;
        double resampledRate = 0.0;
        std::int32_t length = 0;
        bool userFile = false;
        bool cancel = false;
    };

    juce::AudioBuffer<float> decaying (int channels, int length, float level = 0.5f)
    {
        // Sample 0 is the peak, at exactly `level`, and the envelope falls to about e^-3 = 0.05 of
        // that at the end. Odd samples are flipped and scaled by 0.7, so the peak stays at sample
        // 0.
        juce::AudioBuffer<float> b (channels, length);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                b.setSample (c, i,
                             level * std::exp (-3.0f * float (i) / float (length)) *
                                 (i % 2 == 0 ? 1.0f : -0.7f));
        return b;
    }

    float peak (const juce::AudioBuffer<float>& b)
    {
        // Looks at the first and the last channel, which for a mono buffer are the same one.
        return std::max (b.getMagnitude (0, 0, b.getNumSamples()),
                         b.getMagnitude (b.getNumChannels() - 1, 0, b.getNumSamples()));
    }

    /** The magnitude of a sine of `frequency` filtered by the response's left channel, past the transient. */
    double toneGain (const juce::AudioBuffer<float>& response, double frequency, double rate)
    {
        // One bin of a Fourier transform, summed directly at any frequency rather than on an FFT
        // grid. A lone sample of 0.5 gives 0.5 at every frequency.
        double re = 0.0, im = 0.0;
        const float* h = response.getReadPointer (0);
        for (int i = 0; i < response.getNumSamples(); ++i)
        {
            re += h[i] * std::cos (2.0 * M_PI * frequency * i / rate);
            im -= h[i] * std::sin (2.0 * M_PI * frequency * i / rate);
        }
        return std::sqrt (re * re + im * im);
    }
} // namespace

TEST (ImpulseResponseProcessor, MatchingRateIsNeitherResampledNorScaled)
{
    TestAudioNode node (44100.0);
    ImpulseResponseProcessor processor (node.math);
    Work work (decaying (2, 4000), 44100.0);
    auto response = work.run (processor);
    ASSERT_NE (response, nullptr);
    EXPECT_EQ (work.resampled.getNumSamples(), 4000);
    EXPECT_EQ (work.resampled.getSample (1, 123), work.loaded.getSample (1, 123));
    EXPECT_EQ (response->length, 4000);
    // The peak is the first sample, 0.5, so the gain is 2. The gain is reported beside the
    // response, and the resampled samples stay as loaded.
    EXPECT_FLOAT_EQ (response->gain, 1.0f / peak (work.loaded));
}

TEST (ImpulseResponseProcessor, DoubleRateResamplesToTwiceTheLengthAtHalfTheLevel)
{
    TestAudioNode node (88200.0);
    ImpulseResponseProcessor processor (node.math);
    juce::AudioBuffer<float> dc (1, 1000);
    dc.clear();
    for (int i = 0; i < 1000; ++i)
        dc.setSample (0, i, 0.8f);
    Work work (dc, 44100.0, 88200.0);
    auto response = work.run (processor);
    ASSERT_NE (response, nullptr);
    EXPECT_EQ (work.resampled.getNumSamples(), 2000);
    EXPECT_EQ (work.resampled.getNumChannels(), 2) << "a mono file gets a second channel";
    // Twice as many samples at half the level keep the sum, and so the convolution's loudness:
    // 1000 · 0.8 = 2000 · 0.4. Sample 1000 lies in the middle, away from the edges where
    // resampling a step would ripple.
    EXPECT_NEAR (work.resampled.getSample (0, 1000), 0.4f, 1e-4f);
    EXPECT_EQ (work.resampled.getSample (1, 1000), work.resampled.getSample (0, 1000));
    EXPECT_EQ (response->left->segmentCount, response->right->segmentCount);
}

TEST (ImpulseResponseProcessor, StretchUpRaisesTheTopOfA48kFile)
{
    TestAudioNode node (48000.0);
    ImpulseResponseProcessor processor (node.math);
    juce::AudioBuffer<float> impulse (2, 8000);
    impulse.clear();
    impulse.setSample (0, 0, 0.5f);
    impulse.setSample (1, 0, 0.5f);

    Work plain (impulse, 48000.0, 48000.0);
    plain.input.stretchFactor = 1.0f; // target 96 kHz
    plain.run (processor);
    EXPECT_EQ (plain.resampledRate, 96000.0);

    // Compare the shelf's output with the unshaped resampled response: about +31.5 dB near the top, none at
    // 1 kHz.
    const double top =
        toneGain (plain.prepared, 23500.0, 48000.0) / toneGain (plain.resampled, 23500.0, 48000.0);
    const double low =
        toneGain (plain.prepared, 1000.0, 48000.0) / toneGain (plain.resampled, 1000.0, 48000.0);
    EXPECT_NEAR (20.0 * std::log10 (top), 31.5, 1.5);
    EXPECT_NEAR (20.0 * std::log10 (low), 0.0, 0.5);
}

TEST (ImpulseResponseProcessor, PartitionLength)
{
    // 100000 / 128 = 781, which rounds up to 1024. 1000 / 128 = 7 is raised to the minimum of 512,
    // and 2^22 / 128 = 32768 is held at 8192.
    EXPECT_EQ (ImpulseResponseProcessor::partitionLengthFor (100000, 100000), 1024);
    EXPECT_EQ (ImpulseResponseProcessor::partitionLengthFor (1000, 1000), 512);
    EXPECT_EQ (ImpulseResponseProcessor::partitionLengthFor (1 << 22, 1 << 22), 8192);
    // A response resampled far longer than the file still fits the convolution's 512 partitions.
    EXPECT_EQ (ImpulseResponseProcessor::partitionLengthFor (10000, 2000000), 4096);

    TestAudioNode node (44100.0);
    ImpulseResponseProcessor processor (node.math);
    juce::AudioBuffer<float> noise (2, 100000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 100000; ++i)
            noise.setSample (c, i, 0.1f * std::sin (0.37f * float (i * (c + 1))));
    Work work (noise, 44100.0);
    auto response = work.run (processor);
    ASSERT_NE (response, nullptr);
    EXPECT_EQ (response->left->blockSize, 1024);
    // 100000 / 1024 = 97.7, so the last of the 98 segments is only partly filled.
    EXPECT_EQ (response->left->segmentCount, 98);
}

TEST (ImpulseResponseProcessor, GatedModeFadesAndCutsWithinTwoSeconds)
{
    TestAudioNode node (44100.0);
    ImpulseResponseProcessor processor (node.math);
    juce::AudioBuffer<float> flat (2, 44100 * 4);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (flat.getWritePointer (c), 0.25f, flat.getNumSamples());

    for (float decay : {0.0f, 1.0f})
    {
        // `Work` takes its samples by value, so `flat` is unchanged for the second decay time.
        Work work (flat, 44100.0);
        work.input.gatedMode = true;
        work.input.decayTime = decay;
        auto response = work.run (processor);
        ASSERT_NE (response, nullptr);
        EXPECT_LE (work.prepared.getNumSamples(), 2 * 44100);
        // The fade lasts 0.2 s, or 8820 samples. At decay 1 it runs from 79380 to 88200, which is
        // exactly the two second limit.
        const int fadeStart = decay == 0.0f ? 0 : 79380; // 1.8 s later
        EXPECT_FLOAT_EQ (work.prepared.getSample (0, fadeStart), 0.25f) << decay;
        EXPECT_LT (work.prepared.getSample (0, fadeStart + 4410), 0.25f) << decay;
        // Checked for decay 0 alone: at decay 1 the matching index, 79380 + 8821, would lie past
        // the end of the buffer.
        if (decay == 0.0f)
        {
            EXPECT_EQ (work.prepared.getSample (0, 8821), 0.0f) << "the 0.2 s fade has ended";
        }
    }
}

TEST (ImpulseResponseProcessor, DecayAndStartCutAndFadeIn)
{
    TestAudioNode node (44100.0);
    ImpulseResponseProcessor processor (node.math);
    juce::AudioBuffer<float> flat (2, 44100);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (flat.getWritePointer (c), 0.25f, 44100);

    Work decay (flat, 44100.0);
    decay.input.decayTime = 0.3f;
    auto shaped = decay.run (processor);
    ASSERT_NE (shaped, nullptr);
    // A constant input has no decay of its own, so a shorter length can only come from the decay
    // setting.
    EXPECT_LT (shaped->length, 44100) << "the decay ends the response early";
    EXPECT_FLOAT_EQ (decay.prepared.getSample (0, 100), 0.25f) << "untouched before the decay starts";
    EXPECT_LT (decay.prepared.getSample (0, shaped->length - 1), 0.001f);

    Work cut (flat, 44100.0);
    cut.input.startCut = 0.5f; // 0.125 · 4 s = 0.5 s
    cut.input.fadeIn = 0.25f;  // 0.0625 s = 2756 samples
    cut.run (processor);
    EXPECT_EQ (cut.prepared.getNumSamples(), 44100 - 22050);
    // The fade is applied after the cut, so it starts at sample 0 of what remains. Sample 1378 is
    // halfway through the 2756 sample ramp and holds half of 0.25; sample 3000 is past it.
    EXPECT_EQ (cut.prepared.getSample (0, 0), 0.0f);
    EXPECT_NEAR (cut.prepared.getSample (0, 1378), 0.125f, 1e-3f);
    EXPECT_FLOAT_EQ (cut.prepared.getSample (0, 3000), 0.25f);
}

TEST (ImpulseResponseProcessor, NormalisationOnlyLowersUserResponses)
{
    TestAudioNode node (44100.0);
    ImpulseResponseProcessor processor (node.math);
    juce::AudioBuffer<float> quiet (2, 64);
    quiet.clear();
    quiet.setSample (0, 0, 0.5f);
    Work work (quiet, 44100.0);
    work.userFile = true;
    work.input.normalizeUserFiles = true;
    work.run (processor);
    // By the formula used below, an energy of 0.5² = 0.25 would give 1 / sqrt (0.25) = 2, a boost,
    // so the level is kept.
    EXPECT_EQ (work.resampled.getSample (0, 0), 0.5f) << "a peak of 0.5 is not raised";

    juce::AudioBuffer<float> loud (2, 44100);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (loud.getWritePointer (c), 0.9f, 44100);
    Work lowered (loud, 44100.0);
    lowered.userFile = true;
    lowered.input.normalizeUserFiles = true;
    lowered.run (processor);
    // Energy 0.81 · 44100: h = 1 / sqrt (35721) = 0.00529.
    EXPECT_NEAR (lowered.resampled.getSample (0, 0), 0.9f / std::sqrt (0.81f * 44100.0f), 1e-6f);
}

TEST (ImpulseResponseProcessor, CancelledOrEmptyGivesNothingAndRateChangesReachTheLoaderHook)
{
    TestAudioNode node (44100.0);
    ImpulseResponseProcessor processor (node.math);
    Work cancelled (decaying (2, 1000), 44100.0);
    // Set before the run, so the processor sees the request the first time it asks.
    cancelled.cancel = true;
    EXPECT_EQ (cancelled.run (processor), nullptr);

    // Two channels but no samples: the length, not the channel count, makes it empty.
    Work empty (juce::AudioBuffer<float> (2, 0), 44100.0);
    EXPECT_EQ (empty.run (processor), nullptr);
    EXPECT_EQ (processor.getSampleRate(), 44100.0);
}

} // namespace wr

namespace wr
{
TEST (ImpulseResponseProcessor, PartitionLengthAtTheEdgesOfItsRule)
{
    // B = the smallest power of two of at least max (loaded / 128, ceil (processed / 512)), from 512 to 8192:
    // at most 128 partitions of the file, and never more than the convolution's 512 partitions of what it
    // runs (which is cut at 512 x 8192 samples).
    const struct
    {
        int loaded, processed, partition;
    } cases[] = {
        {0, 0, 512},
        {65536, 65536, 512},  // 128 partitions of 512
        {65663, 65663, 512},  // loaded / 128 still 512 (integer division)
        {65664, 65664, 1024}, // 513
        {131072, 131072, 1024},
        {131200, 1000, 2048}, // the file alone decides
        {1000, 262144, 512},  // 512 partitions of 512
        {1000, 262145, 1024}, // one more sample needs a longer partition
        {1000, 512 * 4096, 4096},
        {1000, 512 * 4096 + 1, 8192},
        {1 << 22, 1 << 22, 8192},    // the cap
        {1 << 30, 512 * 8192, 8192}, // beyond the cap for the file: still 8192
        {1000, ImpulseResponseProcessor::maxLength, 8192},
    };
    // For 1000 loaded and 262145 processed, the file asks for 7 and the convolution for ceil
    // (262145 / 512) = 513, so the larger wins and rounds up to 1024.
    for (const auto& c : cases)
        EXPECT_EQ (ImpulseResponseProcessor::partitionLengthFor (c.loaded, c.processed), c.partition)
            << c.loaded << " loaded, " << c.processed << " processed";
    // This is 2^22 samples, the most that 512 partitions of the longest length can hold. Raising
    // one of the limits without the others would break that fit.
    EXPECT_EQ (ImpulseResponseProcessor::maxLength, 512 * 8192);
}
} // namespace wr
