#include "modulation/spectrum/SpectrumProcessor.h"

#include "dsp/core/AudioMathNodeContext.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace wr
{
namespace
{
    /** An analyser on its own array, fed stereo blocks of at most 512 samples. */
    struct Analyser
    {
        SpectrumArray spectrum;
        SpectrumProcessor processor{nullptr, spectrum};
        StereoBlock port;
        long position = 0;

        /** Feeds `n` samples, both channels `f (sample index since construction)`. */
        void feed (long n, const std::function<float (long)>& f)
        {
            while (n > 0)
            {
                const int count = static_cast<int> (std::min<long> (n, maxBlockSize));
                for (int i = 0; i < count; ++i)
                    port.left[i] = port.right[i] = f (position + i);
                port.perSample = true;
                processor.process (port, count);
                position += count;
                n -= count;
            }
        }

        void silence (long n)
        {
            feed (n, [] (long) { return 0.0f; });
        }

        std::vector<float> values() const
        {
            std::vector<float> v (SpectrumArray::size);
            for (int i = 0; i < SpectrumArray::size; ++i)
                v[static_cast<size_t> (i)] = spectrum.get (i);
            return v;
        }

        bool allZero() const
        {
            for (float v : values())
                if (v != 0.0f)
                    return false;
            return true;
        }
    };

    std::function<float (long)> sineAtBin (int bin, float amplitude)
    {
        return [bin, amplitude] (long n)
        {
            const double phase = 2.0 * M_PI * static_cast<double> ((n * bin) % 2048) / 2048.0;
            return static_cast<float> (amplitude * std::sin (phase));
        };
    }

    std::function<float (long)> ones()
    {
        return [] (long) { return 1.0f; };
    }
} // namespace

TEST (SpectrumProcessor, PublishesAFrameEveryHopFromTheFirstFullHalf)
{
    Analyser a;
    a.feed (512, ones());
    a.feed (511, ones());
    EXPECT_TRUE (a.allZero()) << "1023 samples publish nothing";

    // The first frame: 1024 zeros, then 1024 ones under the window's second half.
    a.feed (1, ones());
    EXPECT_NEAR (a.spectrum.get (0), 0.25f, 1e-3f);
    a.feed (1023, ones());
    EXPECT_NEAR (a.spectrum.get (0), 0.25f, 1e-3f) << "nothing new before the next hop";

    // The next: 2048 ones, so the whole window's mean.
    a.feed (1, ones());
    EXPECT_NEAR (a.spectrum.get (0), 0.5f, 1e-5f);
    for (int i = SpectrumProcessor::numBins; i < SpectrumArray::size; ++i)
        ASSERT_EQ (a.spectrum.get (i), 0.0f) << "entry " << i;
}

TEST (SpectrumProcessor, SineAtABinCentreReadsAQuarterOfItsAmplitude)
{
    for (int bin : {2, 100, 700, 1021})
    {
        SCOPED_TRACE (bin);
        Analyser a;
        // Long enough for the first frame's leakage to have fallen away.
        a.feed (20 * 1024, sineAtBin (bin, 1.0f));
        EXPECT_NEAR (a.spectrum.get (bin), 0.25f, 1e-5f);
        // The Hann window spreads a centred sine over exactly three bins.
        EXPECT_NEAR (a.spectrum.get (bin - 1), 0.125f, 2e-3f);
        EXPECT_NEAR (a.spectrum.get (bin + 1), 0.125f, 2e-3f);
        EXPECT_LT (a.spectrum.get (bin + 4), 1e-3f);
    }
}

TEST (SpectrumProcessor, EveryFramePublishesTheRateItWasAnalysedAt)
{
    AudioMathNodeContext context (48000.0);
    AudioNode node (&context);
    SpectrumArray spectrum;
    SpectrumProcessor processor (&node, spectrum);
    StereoBlock port;
    port.perSample = true;
    processor.process (port, 512);
    EXPECT_EQ (spectrum.getSampleRate(), 0.0f); // no frame yet
    processor.process (port, 512);
    EXPECT_EQ (spectrum.getSampleRate(), 48000.0f);
}

TEST (SpectrumProcessor, FallsByFourFifthsPerSilentFrameAndTakesANewPeakAtOnce)
{
    constexpr int bin = 100;
    Analyser a;
    a.feed (4 * 1024, sineAtBin (bin, 1.0f));
    // The next frame still holds the sine's last half; every later one is silent.
    a.silence (1024);
    const float peak = a.spectrum.get (bin);
    ASSERT_GT (peak, 0.1f);
    float expected = peak;
    for (int n = 1; n <= 6; ++n)
    {
        a.silence (1024);
        expected *= 0.8f;
        EXPECT_FLOAT_EQ (a.spectrum.get (bin), expected) << n << " silent frames";
    }

    // A louder frame replaces the fading value at once: it reads as a fresh analyser's first frame, which
    // holds the same 1024 zeros and the same 1024 samples (the feed is at a whole number of frames).
    a.silence (1024);
    ASSERT_EQ (a.position % 2048, 0);
    a.feed (1024, sineAtBin (bin, 2.0f));
    Analyser fresh;
    fresh.feed (1024, sineAtBin (bin, 2.0f));
    EXPECT_GT (a.spectrum.get (bin), expected);
    // Two transforms may round their last bit differently.
    EXPECT_NEAR (a.spectrum.get (bin), fresh.spectrum.get (bin), 1e-6f);
}

TEST (SpectrumProcessor, ConstantPortFeedsItsOneValueNeverItsStaleSamples)
{
    // Left 1 and right 0 sample by sample, and a constant 0.5 on both channels, feed the same mono signal;
    // a constant 0 (a silent chain) feeds zeros, whatever the rest of the block still holds.
    Analyser mixed;
    for (int block = 0; block < 4; ++block)
    {
        std::fill (mixed.port.left, mixed.port.left + maxBlockSize, 1.0f);
        std::fill (mixed.port.right, mixed.port.right + maxBlockSize, 0.0f);
        mixed.port.perSample = true;
        mixed.processor.process (mixed.port, maxBlockSize);
    }

    auto constant = [] (Analyser& a, float value)
    {
        std::fill (a.port.left, a.port.left + maxBlockSize, 0.75f);
        std::fill (a.port.right, a.port.right + maxBlockSize, -0.3f);
        a.port.setConstant (value, value);
        for (int block = 0; block < 4; ++block)
            a.processor.process (a.port, maxBlockSize);
    };
    Analyser half, silent;
    constant (half, 0.5f);
    constant (silent, 0.0f);

    EXPECT_NEAR (mixed.spectrum.get (0), 0.25f, 1e-5f);
    const auto expected = mixed.values();
    const auto actual = half.values();
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], 1e-7f) << "entry " << i;
    EXPECT_TRUE (silent.allZero());
}

TEST (SpectrumProcessor, FramesDoNotDependOnHowTheHostCutsTheBlocks)
{
    // The same signal in whole blocks and in blocks of odd lengths, some ending just before or on a hop:
    // every published value must come out bit for bit the same after each stretch.
    const auto signal = [] (long n)
    {
        return 0.5f * std::sin (0.05f * static_cast<float> (n)) +
               0.25f * std::sin (0.9f * static_cast<float> (n));
    };
    Analyser whole, cut;
    const int lengths[] = {1, 1022, 1, 1, 512, 7, 333, 1023, 100};
    for (int round = 0; round < 3; ++round)
        for (const int length : lengths)
        {
            whole.feed (length, signal);
            for (int done = 0; done < length;)
            {
                // Stretches of 1, 2, 3, ... samples within the length.
                const int n = std::min (length - done, 1 + done % 5);
                for (int i = 0; i < n; ++i)
                    cut.port.left[i] = cut.port.right[i] = signal (cut.position + i);
                cut.port.perSample = true;
                cut.processor.process (cut.port, n);
                cut.position += n;
                done += n;
            }
            const auto a = whole.values(), b = cut.values();
            ASSERT_EQ (0, std::memcmp (a.data(), b.data(), a.size() * sizeof (float)))
                << "after " << whole.position << " samples";
        }
}

TEST (SpectrumProcessor, ProcessAllocatesNothing)
{
    Analyser a;
    const auto sine = sineAtBin (10, 0.5f);
    a.feed (512, sine);
    wr::test::AllocationCounter counter;
    a.feed (8 * 1024, sine);
    EXPECT_EQ (counter.count(), 0);
}

TEST (SpectrumProcessor, ConstructionZeroesTheWholeArray)
{
    auto spectrum = std::make_unique<SpectrumArray>();
    for (int i = 0; i < SpectrumArray::size; ++i)
        spectrum->set (i, 3.0f);
    SpectrumProcessor processor (nullptr, *spectrum);
    for (int i = 0; i < SpectrumArray::size; ++i)
        ASSERT_EQ (spectrum->get (i), 0.0f);
}
} // namespace wr
