/*
 * Checks convolution with partitioned impulse responses, and a reverb with pre-delay, against the
 * input itself, a direct double-precision convolution or hand-worked delays. Audio is processed in
 * place, so a test that needs the input afterwards passes a copy or generates it again from the
 * same seed. The mono convolver receives raw pointers, so the shared responses are declared before
 * it and outlive it. A response of the same partition length takes over at once, while another
 * length, or none, stays pending until process has run the fade-out.
 */
#include "dsp/block/TestAudioNode.h"
#include "dsp/convolution/ConvolutionTestSupport.h"
#include "support/TestHelpers.h"

#include "dsp/convolution/ConvolutionReverb.h"
#include "dsp/convolution/FastConvolution.h"
#include "state/model/FloatState.h"
#include "state/model/IntState.h"
#include "state/sync/TransferState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wr
{
using namespace wr::test;

namespace
{
    /** Runs x through one channel in host blocks of `hostBlock` samples. */
    std::vector<float> convolve (FastConvolution& conv, std::vector<float> x, int hostBlock)
    {
        // The last block may be shorter: 8000 samples in blocks of 700 make eleven full blocks and
        // one of 300.
        for (size_t start = 0; start < x.size(); start += size_t (hostBlock))
            conv.process (x.data() + start,
                          static_cast<int> (std::min (size_t (hostBlock), x.size() - start)));
        return x;
    }

    // The largest absolute error divided by the reference's peak, so one limit suits quiet and
    // loud signals. The reference needs at least y.size() samples, one of them nonzero.
    double relativeError (const std::vector<float>& y, const std::vector<double>& reference)
    {
        double peak = 0.0, worst = 0.0;
        for (size_t i = 0; i < y.size(); ++i)
        {
            peak = std::max (peak, std::abs (reference[i]));
            worst = std::max (worst, std::abs (y[i] - reference[i]));
        }
        return worst / peak;
    }

    // The largest jump between neighbouring samples, used to detect clicks. Index i is compared
    // with i - 1, so the range starts at 1 at the earliest, and the jump into `from` itself
    // counts.
    float largestStep (const std::vector<float>& y, size_t from, size_t to)
    {
        float step = 0.0f;
        for (size_t i = std::max<size_t> (from, 1); i < to; ++i)
            step = std::max (step, std::abs (y[i] - y[i - 1]));
        return step;
    }
} // namespace

TEST (FastConvolution, SilentWithoutAResponse)
{
    TestAudioNode node;
    FastConvolution conv (&node);
    auto x = randomSignal (100, 1);
    conv.process (x.data(), 100);
    // Without a response the block is overwritten with zeros; the dry input does not pass through.
    EXPECT_EQ (x, std::vector<float> (100, 0.0f));
    EXPECT_FALSE (conv.hasTail());
}

TEST (FastConvolution, UnitImpulseIsTheIdentityAtEveryHostBlockLength)
{
    TestAudioNode node;
    auto response = makeResponse ({1.0f}, {1.0f}, 512);
    ASSERT_EQ (response->left->segmentCount, 1);

    FastConvolution conv (&node);
    conv.setImpulseResponse (response->left.get());
    // One convolver serves all lengths, so each run starts wherever the previous one left off
    // within a partition. A one-sample response has no tail, so earlier input cannot leak into the
    // next comparison.
    for (int hostBlock = 1; hostBlock <= 4096; ++hostBlock)
    {
        // Even a host block of 1 gives 602 samples, enough to cross a 512-sample partition
        // boundary.
        const auto x = randomSignal (size_t (hostBlock) * 2 + 600, unsigned (hostBlock));
        const auto y = convolve (conv, x, hostBlock);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR (y[i], x[i], 2e-6f) << "host block " << hostBlock << " sample " << i;
    }
}

TEST (FastConvolution, MatchesDirectConvolution)
{
    struct Case
    {
        int partition, hostBlock;
        size_t responseLength;
    };
    // The cases cover host blocks that do not divide the partition, one equal to it with a
    // response of exactly three partitions, and one longer than it with a response a single sample
    // over a partition.
    for (const auto& c :
         {Case{512, 100, 3000}, Case{512, 512, 1536}, Case{1024, 37, 5000}, Case{512, 700, 513}})
    {
        TestAudioNode node;
        const auto h = randomSignal (c.responseLength, 11);
        auto response = makeResponse (h, h, c.partition);
        FastConvolution conv (&node);
        conv.setImpulseResponse (response->left.get());

        const auto x = randomSignal (8000, 12);
        const auto y = convolve (conv, x, c.hostBlock);
        EXPECT_LT (relativeError (y, directConvolution (x, h)), 1e-4)
            << c.partition << " " << c.hostBlock << " " << c.responseLength;
    }
}

TEST (FastConvolution, SwapWithTheSamePartitionLengthKeepsTheHistory)
{
    // A response with another segment count arrives mid-partition while the tail rings; once the
    // partition is complete the output is the new response's convolution of the whole input history.
    TestAudioNode node;
    const auto h1 = randomSignal (2000, 21, 0.1f);
    const auto h2 = randomSignal (3500, 22, 0.1f);
    auto r1 = makeResponse (h1, h1, 512);
    auto r2 = makeResponse (h2, h2, 512);
    ASSERT_NE (r1->left->segmentCount, r2->left->segmentCount);

    // Both directions run, so the segment count grows once and shrinks once.
    for (const auto& [first, second] : {std::pair{r1, r2}, std::pair{r2, r1}})
    {
        FastConvolution conv (&node);
        conv.changeImpulseResponse (first->left.get());
        auto x = randomSignal (12000, 23);
        const size_t swapAt = 5000; // inside the 10th partition
        conv.process (x.data(), int (swapAt));
        conv.changeImpulseResponse (second->left.get());
        // Equal partition lengths let the kept input history serve the new response, so nothing
        // waits for a fade.
        EXPECT_FALSE (conv.isChangePending());
        conv.process (x.data() + swapAt, int (x.size() - swapAt));

        const auto& h = second == r2 ? h2 : h1;
        // x now holds output, so the input is generated again with seed 23.
        const auto reference = directConvolution (randomSignal (12000, 23), h);
        // Exact from the partition after the swap on, once the kept history covers the new response.
        const int grown = std::max (0, second->left->segmentCount - first->left->segmentCount);
        // Sample 5000 lies in partition 9 counted from zero. If the new response has three more
        // segments, the comparison starts at (9 + 1 + 3) * 512 = 6656; if it has fewer, at 5120.
        const auto exactFrom = static_cast<std::ptrdiff_t> ((swapAt / 512 + 1 + size_t (grown)) * 512);
        std::vector<float> after (x.begin() + exactFrom, x.end());
        std::vector<double> expected (reference.begin() + exactFrom, reference.end());
        EXPECT_LT (relativeError (after, expected), 1e-4);
        EXPECT_LE (largestStep (x, swapAt - 1, swapAt + 200), largestStep (x, 0, swapAt)) << "no click";
    }
}

TEST (FastConvolution, SwapToAnotherPartitionLengthFadesInsteadOfClicking)
{
    TestAudioNode node (48000.0);
    const auto h1 = randomSignal (3000, 31, 0.05f);
    const auto h2 = randomSignal (9000, 32, 0.05f);
    auto r1 = makeResponse (h1, h1, 512);
    auto r2 = makeResponse (h2, h2, 2048);

    // The null entry checks that removing the response fades out just like changing to 2048-sample
    // partitions.
    const SegmentedImpulseResponse* nextResponses[] = {r2->left.get(), nullptr};
    for (const auto* next : nextResponses)
    {
        FastConvolution conv (&node);
        conv.changeImpulseResponse (r1->left.get());
        // A slow tone, so the signal's own steps are small and a cut would show.
        std::vector<float> x (20000);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<float> (std::sin (2.0 * M_PI * 200.0 * double (i) / 48000.0));
        const size_t swapAt = 6000;
        conv.process (x.data(), int (swapAt));
        conv.changeImpulseResponse (next);
        EXPECT_TRUE (conv.isChangePending()) << "waits for the fade-out";
        conv.process (x.data() + swapAt, int (x.size() - swapAt));
        // The 14000 samples after the swap leave ample time for the fade to end and the pending
        // response, or null, to be installed.
        EXPECT_FALSE (conv.isChangePending());
        EXPECT_EQ (conv.getImpulseResponse(), next);

        // The first 2000 samples are left out so that the tone's onset does not raise the limit.
        // The factor 1.5 leaves room for the slope the fade itself adds.
        const float own = largestStep (x, 2000, swapAt);
        EXPECT_LE (largestStep (x, swapAt - 1, swapAt + 400), own * 1.5f) << (next != nullptr);
    }
}

TEST (FastConvolution, RestartFadesOutOverThreeMilliseconds)
{
    TestAudioNode node (48000.0);
    const auto h = randomSignal (4000, 41, 0.05f);
    auto r = makeResponse (h, h, 512);
    FastConvolution conv (&node);
    conv.setImpulseResponse (r->left.get());
    auto x = randomSignal (3000, 42);
    conv.process (x.data(), 3000);
    ASSERT_TRUE (conv.hasTail());

    conv.restart (true);
    conv.restart (true); // ignored while fading
    // Silent input means that whatever comes out is the tail of the earlier 3000 samples.
    std::vector<float> silence (300, 0.0f);
    std::vector<float> tail (silence);
    conv.process (tail.data(), 300);
    EXPECT_NE (tail[100], 0.0f);
    // Three milliseconds at 48 kHz are 144 samples, so index 143 is the last of the fade and must
    // be nearly zero. The small constant keeps the limit usable when tail[0] happens to be tiny.
    EXPECT_LT (std::abs (tail[143]), std::abs (tail[0]) * 0.01f + 1e-4f);
    for (size_t i = 144; i < tail.size(); ++i)
        ASSERT_EQ (tail[i], 0.0f) << i;
    EXPECT_FALSE (conv.hasTail()) << "the history is gone";
}

TEST (FastStereoConvolution, TakesResponsesFromTheTransferStateWithoutAllocating)
{
    TestAudioNode node (48000.0);
    KeepingDisposer disposer;
    TransferState<SegmentedImpulseResponseStereo> source;
    StereoBlock block;

    const auto hl = randomSignal (2500, 51, 0.1f), hr = randomSignal (2600, 52, 0.1f);
    source.m_value = makeResponse (hl, hr, 512);
    FastStereoConvolution conv (&node, &block, {&source, &disposer});

    // Both later responses are built before the counter exists, because building them allocates.
    auto next = makeResponse (randomSignal (6000, 53, 0.1f), randomSignal (6000, 54, 0.1f), 512);
    auto other = makeResponse (randomSignal (6000, 55, 0.1f), randomSignal (6000, 56, 0.1f), 1024);
    // The weak pointer watches the first response without owning it. Once the source lets go
    // below, it survives only if something else still holds it.
    std::weak_ptr<SegmentedImpulseResponseStereo> first = source.m_value;
    source.m_value.reset();

    AllocationCounter counter;
    for (int b = 0; b < 40; ++b)
    {
        for (int i = 0; i < 512; ++i)
        {
            block.left[i] = std::sin (0.01f * float (b * 512 + i));
            block.right[i] = block.left[i] * 0.5f;
        }
        block.perSample = true;
        if (b == 10)
            conv.setResponse (next);
        if (b == 20)
            conv.setResponse (other); // another partition length: fades, then takes it
        if (b == 30)
            conv.releaseResources();
        conv.process (512);
    }
    EXPECT_EQ (counter.count(), 0);
    EXPECT_FALSE (first.expired()) << "the replaced response went to the disposer, not freed here";
    // The changes at blocks 10 and 20 and the release at block 30 call for at least three
    // handed-over objects.
    EXPECT_GE (disposer.kept.size(), 3u);
    disposer.kept.clear();
    // Emptying the disposer frees the first response although the convolver still exists, which
    // shows that the convolver kept no reference to it.
    EXPECT_TRUE (first.expired());
}

TEST (ConvolutionReverb, PreDelayChoices)
{
    struct Case
    {
        int sync;
        float amount;
        float seconds;
    };
    // With sync 0 the expected times fit 0.6 * amount * amount, capped at 0.25 s: 0.25 gives
    // 0.0375, while 0.7 would give 0.294 and is capped. At 120 bpm a beat lasts 0.5 s, so sync 1
    // is a quarter of a beat and sync 4 a whole one. Sync 7 and amount 1.5 give no delay.
    for (const auto& c :
         {Case{0, 0.25f, 0.0375f}, Case{0, 0.7f, 0.25f}, Case{0, 0.5f, 0.15f}, Case{1, 0.0f, 0.125f},
          Case{4, 0.0f, 0.5f}, Case{7, 0.3f, 0.0f}, Case{0, 1.5f, 0.0f}})
        EXPECT_NEAR (ConvolutionReverb::preDelaySeconds (c.sync, c.amount, 120.0), c.seconds, 1e-6f)
            << c.sync << " " << c.amount;
}

TEST (ConvolutionReverb, PreDelaysWidensAndResets)
{
    TestAudioNode node (48000.0);
    TransferState<SegmentedImpulseResponseStereo> response;
    TransferState<RingBuffer> ring;
    IntState<5> sync;
    FloatState amount;
    MonoPort width;
    StereoBlock block;

    response.m_value = makeResponse ({1.0f}, {1.0f}, 512);
    ring.m_value = std::make_shared<RingBuffer> (524288);
    amount.m_value = 0.25f; // 37.5 ms: 1800 samples
    width.setConstant (0.5f);

    ConvolutionReverb reverb (&node, &block, {&response, &ring, &sync, &amount, &width, nullptr});
    block.setConstant (0.0f, 0.0f);
    reverb.process (512);
    reverb.reset();
    EXPECT_EQ (ring.m_value->writePosition, 512u) << "a reverb that never sounded keeps its ring";

    std::vector<float> left;
    for (int b = 0; b < 6; ++b)
    {
        // The impulse is the first sample collected, so its index in `left` equals the delay. Six
        // blocks give 3072 samples, enough to reach 1800.
        fillBlock (block, 512,
                   [&] (int c, int i) { return b == 0 && i == 0 ? (c == 0 ? 1.0f : 0.5f) : 0.0f; });
        reverb.process (512);
        left.insert (left.end(), block.left, block.left + 512);
    }
    EXPECT_NEAR (left[1800], 1.0f, 1e-5f);
    EXPECT_NEAR (left[1799], 0.0f, 1e-5f);

    // Now that sound has passed, reset rewinds the ring and counts its whole length as silent,
    // unlike the reset after the silent block above.
    reverb.reset();
    EXPECT_EQ (ring.m_value->writePosition, 0u);
    EXPECT_EQ (ring.m_value->silentCount, 524288u);

    // Width 0 gives the mid signal on both channels.
    width.setConstant (0.0f);
    fillBlock (block, 4, [] (int c, int) { return c == 0 ? 1.0f : 0.0f; });
    // Without pre-delay the result appears within this same four-sample block: (1 + 0) / 2 = 0.5.
    amount.m_value = 0.0f;
    reverb.process (4);
    EXPECT_NEAR (block.left[0], 0.5f, 1e-6f);
    EXPECT_NEAR (block.right[0], 0.5f, 1e-6f);
}

TEST (ConvolutionReverb, PreDelayLongerThanTheRingIsClampedNotWrapped)
{
    // At 1 beat per minute a quarter bar is 60 s, far beyond the 524,288-frame ring: the pre-delay
    // becomes the longest the ring holds (524,288 − 512 frames) instead of reading wrapped history.
    TestAudioNode node (48000.0);
    node.math.setTempo (1.0);
    TransferState<SegmentedImpulseResponseStereo> response;
    TransferState<RingBuffer> ring;
    IntState<5> sync;
    FloatState amount;
    StereoBlock block;
    response.m_value = makeResponse ({1.0f}, {1.0f}, 512);
    ring.m_value = std::make_shared<RingBuffer> (524288);
    // Sync 4 lasts one beat, here 60 s or 2,880,000 frames. Wrapped around the ring, that would
    // put the impulse at 258,560 instead of 523,776.
    sync.m_value = 4;

    ConvolutionReverb reverb (&node, &block, {&response, &ring, &sync, &amount, nullptr, nullptr});
    const int expected = 524288 - 512;
    int arrived = -1;
    // The loop ends once the impulse arrives, or about 1024 samples after it is due; `arrived`
    // then stays -1 and the check below fails.
    for (int b = 0; b * 512 < expected + 1024 && arrived < 0; ++b)
    {
        fillBlock (block, 512, [&] (int, int i) { return b == 0 && i == 0 ? 1.0f : 0.0f; });
        reverb.process (512);
        for (int i = 0; i < 512; ++i)
            if (block.left[i] > 0.5f)
                arrived = b * 512 + i;
    }
    EXPECT_NEAR (arrived, expected, 1) << "within the rounding of the time in seconds";
}
} // namespace wr
