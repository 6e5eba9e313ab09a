/*
 * Runs reverb band clients on their own, in blocks of 512 samples at 48 kHz, and compares what
 * they play with directly computed convolutions, fades, delays and display state. A rig owns the
 * ports, states and audio block its client points to. A test sets those, hands over a response,
 * then calls run, which fills the block, lets the client process it in place and copies out the
 * left channel. The client carries its tail and pre-delay from one run to the next, so the order
 * of the runs within a test matters.
 */
#include "dsp/block/TestAudioNode.h"
#include "dsp/convolution/ConvolutionTestSupport.h"

#include "dsp/core/AudioMath.h"
#include "dsp/delay/RingBuffer.h"
#include "modules/reverb/ReverbWarpelModulation.h"
#include "state/context/DisplayData.h"
#include "state/context/FollowerMeters.h"
#include "state/document/PluginState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace wr
{
using wr::test::TestAudioNode;

namespace
{
    /** One band client with its own block, section ports and band settings: Send and Volume at 1, width 0.5,
       no pre-delay ring, clear-tail off, no response. */
    struct ReverbRig
    {
        // The client receives addresses of the rig's members, so a test changes a setting by
        // writing to the member and need not rebuild the client. Without withDisplay the client
        // gets a default Display instead of this rig's document, trace and peak.
        explicit ReverbRig (Defs::Band band = Defs::Band::Mid, bool withDisplay = false)
        {
            send.setConstant (1.0f);
            volume.setConstant (1.0f);
            marked.setConstant (1.0f);
            width.setConstant (0.5f);
            initOscilloscopeTrace (trace);
            ReverbWarpelModulation::Ports ports{&send, &volume,    &marked, &response,  &ring,
                                                &sync, &delayTime, &width,  &clearTail, &stretch};
            ReverbWarpelModulation::Display display;
            if (withDisplay)
                display = {&document, &trace, &peak};
            client = std::make_unique<ReverbWarpelModulation> (&node, audio, ports, band, display, &disposer);
        }

        // Hands the response over through the transfer state's modifier and needs no block to be
        // run. A null pointer takes the current response away.
        void setResponse (std::shared_ptr<SegmentedImpulseResponseStereo> r)
        {
            response.getTransferModifier().setValue (std::move (r), StateUpdateContext (0));
        }

        /** Runs one block of n samples; `in (channel, i)` gives the input. Returns the left output. */
        std::vector<float> run (int n, const std::function<float (int, int)>& in)
        {
            wr::test::fillBlock (audio, n, in);
            client->process (n);
            std::vector<float> out (static_cast<size_t> (n));
            // A block that is not per sample holds its single value at index 0, so that value is
            // repeated n times. Reading left[i] there would pick up samples the client did not
            // write for this block.
            for (int i = 0; i < n; ++i)
                out[static_cast<size_t> (i)] = audio.left[audio.perSample ? i : 0];
            return out;
        }

        std::vector<float> silence (int n = 512)
        {
            return run (n, [] (int, int) { return 0.0f; });
        }

        TestAudioNode node{48000.0};
        StereoBlock audio;
        MonoPort send, volume, marked, width;
        TransferState<SegmentedImpulseResponseStereo> response;
        TransferState<RingBuffer> ring;
        EnumState<Defs::ReverbDelaySync> sync;
        FloatState delayTime{0.0f};
        BoolState clearTail{false};
        FloatState stretch{0.5f};
        wr::test::KeepingDisposer disposer;
        PluginState document;
        OscilloscopeLayerData trace;
        // Value 0 with count 1 is also the state that the display tests below regard as cleared.
        AtomicPeakValue peak{0.0f, 1};
        // Declared last and therefore destroyed first, while the ports, states and disposer it was
        // given still exist.
        std::unique_ptr<ReverbWarpelModulation> client;
    };

    // Writes the first channel and switches the port to per-sample reading. Nothing in the rig
    // resets a port between runs, so a port filled once offers the same n values to the following
    // blocks too.
    void fillPort (MonoPort& port, int n, const std::function<float (int)>& value)
    {
        for (int i = 0; i < n; ++i)
            port.values[0][i] = value (i);
        port.perSample = true;
    }
} // namespace

// Send has to act before the convolution and Volume after it. An echo therefore carries the Send
// of the moment its sound went in and the Volume of the moment it comes out, which swapping the
// two gains would break.
TEST (ReverbModulation, WetIsVolumeTimesReverbOfSendTimesInput)
{
    ReverbRig rig;
    // At 1500 taps the response spans three segments of 512, so segments after the first
    // contribute as well.
    std::vector<float> h (1500);
    for (size_t j = 0; j < h.size(); ++j)
        h[j] = 0.05f * std::exp (-static_cast<float> (j) / 300.0f) * (j % 3 == 0 ? 1.0f : -0.5f);
    rig.setResponse (wr::test::makeResponse (h, h, 512));

    const int blocks = 6, n = 512;
    const auto x = wr::test::randomSignal (static_cast<size_t> (blocks * n), 3);
    std::vector<float> s (x.size()), sent (x.size()), v (x.size()), out;
    for (size_t i = 0; i < x.size(); ++i)
    {
        s[i] = 0.5f + 0.5f * std::sin (0.01f * static_cast<float> (i));
        v[i] = 0.5f + 0.5f * std::cos (0.003f * static_cast<float> (i));
        sent[i] = s[i] * x[i];
    }
    for (int b = 0; b < blocks; ++b)
    {
        // The offset lets the input and both modulation curves run on smoothly over block borders.
        // At b = 2 the block begins at sample 1024 of each.
        const size_t o = static_cast<size_t> (b * n);
        fillPort (rig.send, n, [&] (int i) { return s[o + (size_t)i]; });
        fillPort (rig.volume, n, [&] (int i) { return v[o + (size_t)i]; });
        const auto y = rig.run (n, [&] (int, int i) { return x[o + (size_t)i]; });
        out.insert (out.end(), y.begin(), y.end());
    }

    const auto expected = wr::test::directConvolution (sent, h);
    // The direct convolution is the unscaled wet signal, so Volume is applied here at the output
    // index i.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR (out[i], v[i] * expected[i], 2e-5) << i;
}

TEST (ReverbModulation, SendAndVolumeAtZero)
{
    ReverbRig rig;
    std::vector<float> h (2048, 0.0f);
    h[0] = 1.0f;
    // The echo lies beyond the first block: an impulse at sample 0 returns at 700, which is sample
    // 188 of the second block.
    h[700] = 0.5f;
    rig.setResponse (wr::test::makeResponse (h, h, 512));
    rig.run (512, [] (int, int i) { return i == 0 ? 1.0f : 0.0f; });

    // Send 0: the reverb hears silence, the band plays only the tail, times Volume.
    rig.send.setConstant (0.0f);
    rig.volume.setConstant (0.5f);
    const auto tail = rig.run (512, [] (int, int) { return 0.7f; });
    // The echo of 0.5 times Volume 0.5 gives 0.25. The input of 0.7 must not show up anywhere,
    // since Send is 0.
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (tail[(size_t)i], i == 700 - 512 ? 0.25f : 0.0f, 1e-6f) << i;

    // Volume 0: silent, a constant block, whatever the reverb holds; no tail is cut by it.
    rig.send.setConstant (1.0f);
    rig.volume.setConstant (0.0f);
    // The new impulse is still sent while Volume is 0, so the reverb has a tail to report although
    // the output is silent.
    rig.run (512, [] (int, int i) { return i == 0 ? 1.0f : 0.0f; });
    EXPECT_FALSE (rig.audio.perSample);
    EXPECT_EQ (rig.audio.left[0], 0.0f);
    EXPECT_EQ (rig.audio.right[0], 0.0f);
    EXPECT_TRUE (rig.client->hasTail());
}

// With clear-tail on, a breakpoint at the bottom on the marked port ends the tail at that sample.
// How it ends depends on the volume just before: from audibleVolume upwards it fades out, below
// that it is cut at once.
TEST (ReverbModulation, ZeroBreakpointsClearTheTail)
{
    const int mark = 100;
    const int fade = static_cast<int> (std::lround (48000.0 * 0.003)); // 144 samples
    for (const float before : {0.5f, 0.005f})
    {
        ReverbRig rig;
        rig.clearTail.m_value = true;
        // A flat response turns one impulse into a constant output of 0.5 times Volume for 8192
        // samples. Any drop within the two blocks must then come from the clearing and not from a
        // natural decay.
        rig.setResponse (
            wr::test::makeResponse (std::vector<float> (8192, 0.5f), std::vector<float> (8192, 0.5f), 512));
        fillPort (rig.volume, 512, [&] (int) { return before; });
        fillPort (rig.marked, 512, [&] (int) { return before; });
        rig.run (512, [] (int, int i) { return i == 0 ? 1.0f : 0.0f; });

        // The next block has a breakpoint at sample 100 and carries no new input.
        fillPort (rig.marked, 512, [&] (int i) { return i == mark ? -20.0f : before; });
        const auto out = rig.run (512, [] (int, int) { return 0.0f; });
        // Up to the breakpoint the tail is untouched: 0.25 for a volume of 0.5, 0.0025 for 0.005.
        for (int i = 0; i < mark; ++i)
            ASSERT_FLOAT_EQ (out[(size_t)i], 0.5f * before) << i;
        if (before >= ReverbWarpelModulation::audibleVolume)
        {
            // Audible: the tail fades out along a smoothstep over 0.003 s, then is gone.
            EXPECT_NEAR (out[(size_t)(mark + fade / 2)], 0.5f * before * 0.5f, 0.01f);
            // The fade may stand still but must not rise again between samples 100 and 244.
            for (int i = mark + 1; i < mark + fade; ++i)
                ASSERT_LE (out[(size_t)i], out[(size_t)(i - 1)]) << i;
            // From sample 100 + 144 = 244 on the output must be exactly zero, not merely small.
            for (int i = mark + fade; i < 512; ++i)
                ASSERT_EQ (out[(size_t)i], 0.0f) << i;
        }
        else
        {
            for (int i = mark; i < 512; ++i)
                ASSERT_EQ (out[(size_t)i], 0.0f) << i;
        }
        // The response would have rung for thousands of samples more, so a false here shows that
        // the stored input was dropped and not just muted.
        EXPECT_FALSE (rig.client->hasTail());

        // New input fades in after a cut (and after the fade-out, when there is one): barely heard at first,
        // then fully.
        fillPort (rig.marked, 512, [&] (int i) { return i == 0 ? -20.0f : before; });
        const auto after = rig.run (512, [] (int, int) { return 1.0f; });
        // This breakpoint sits at sample 0, so the fade-in starts at sample 144 after an audible
        // tail and at sample 0 after a plain cut.
        const int cleared = before >= ReverbWarpelModulation::audibleVolume ? fade : 0;
        EXPECT_LT (after[(size_t)cleared], 0.01f * before);
        // With a constant input of 1 and flat taps of 0.5, the output climbs by 0.5 times Volume
        // per sample once the input is at full level, for example by 0.25 at a volume of 0.5.
        // Comparing two neighbouring samples measures that level without needing the sum built up
        // before.
        EXPECT_NEAR (after[511] - after[510], 0.5f * before, 1e-4f);
    }
}

TEST (ReverbModulation, ANonFiniteInputDoesNotRingThroughTheTail)
{
    for (const bool clearTail : {false, true})
    {
        ReverbRig rig;
        rig.clearTail.m_value = clearTail;
        fillPort (rig.marked, 512, [] (int) { return 1.0f; });
        rig.setResponse (
            wr::test::makeResponse (std::vector<float> (4096, 0.25f), std::vector<float> (4096, 0.25f), 512));
        const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
        // The left channel gets a NaN and the right an infinity at sample 10, after a valid
        // impulse at sample 0. Let into the convolution, either would spoil the output for the
        // 4096 taps of the response, about eight blocks.
        rig.run (512, [&] (int c, int i) { return i == 10 ? bad[c] : (i == 0 ? 1.0f : 0.0f); });
        // Finiteness is all that is asked of the following blocks, so the test leaves open whether
        // the valid impulse's tail survives.
        for (int block = 0; block < 4; ++block)
        {
            const auto out = rig.silence();
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_TRUE (std::isfinite (out[i]) &&
                             std::isfinite (rig.audio.right[rig.audio.perSample ? i : 0]))
                    << clearTail << " " << block << " " << i;
        }
    }
}

TEST (ReverbModulation, MarksChangeNothingWithClearTailOff)
{
    // Each rig has its own transform plan, so the two agree to rounding only; a cleared tail would differ by
    // whole units.
    ReverbRig a, b;
    for (auto* rig : {&a, &b})
    {
        rig->setResponse (
            wr::test::makeResponse (std::vector<float> (4096, 0.25f), std::vector<float> (4096, 0.25f), 512));
        fillPort (rig->volume, 512, [] (int) { return 0.8f; });
    }
    // Puts eleven breakpoints into each block, at samples 7, 57 and so on up to 507. Clear-tail
    // keeps its default of false in both rigs.
    fillPort (b.marked, 512, [] (int i) { return i % 50 == 7 ? -20.0f : 0.8f; });
    for (int block = 0; block < 3; ++block)
    {
        const auto x = wr::test::randomSignal (512, 10u + (unsigned)block);
        const auto input = [&] (int, int i) { return x[(size_t)i]; };
        const auto ya = a.run (512, input), yb = b.run (512, input);
        for (size_t i = 0; i < ya.size(); ++i)
            ASSERT_NEAR (ya[i], yb[i], 1e-4f) << block << " " << i;
    }
}

TEST (ReverbModulation, PreDelayFollowsTheBandSettings)
{
    // At 120 beats per minute a whole note lasts 2 s.
    struct Case
    {
        Defs::ReverbDelaySync sync;
        float time;
        int samples;
    };
    // At 48 kHz the whole note is 96000 samples, so a sixteenth is 6000, a dotted eighth 12000 x
    // 1.5 = 18000 and a quarter 24000. With sync None the delay time itself covers both
    // milliseconds and note values, as the first three cases show.
    for (const auto& c : {Case{Defs::ReverbDelaySync::None, 0.5f, 7200},              // 150 ms
                          Case{Defs::ReverbDelaySync::None, 0.6f, 6000},              // a sixteenth
                          Case{Defs::ReverbDelaySync::None, 0.8f, 18000},             // a dotted eighth
                          Case{static_cast<Defs::ReverbDelaySync> (4), 0.3f, 24000}}) // a quarter
    {
        ReverbRig rig;
        rig.node.math.setTempo (120.0);
        rig.ring.getTransferModifier().setValue (std::make_shared<RingBuffer> (524288),
                                                 StateUpdateContext (0));
        // A one-tap response of 1 makes the wet signal a plain copy of the input, so the sample
        // where the impulse arrives is the pre-delay itself.
        rig.setResponse (wr::test::makeResponse ({1.0f}, {1.0f}, 512));
        rig.sync.m_value = c.sync;
        rig.delayTime.m_value = c.time;
        int arrived = -1;
        // The search gives up about 1024 samples after the expected arrival. A lost impulse leaves
        // arrived at -1, which fails the check below.
        for (int b = 0; b * 512 < c.samples + 1024 && arrived < 0; ++b)
        {
            const auto out = rig.run (512, [&] (int, int i) { return b == 0 && i == 0 ? 1.0f : 0.0f; });
            for (int i = 0; i < 512 && arrived < 0; ++i)
                if (out[(size_t)i] > 0.5f)
                    arrived = b * 512 + i;
        }
        EXPECT_NEAR (arrived, c.samples, 1) << c.time;
    }
}

// The checks fit a factor of 2 to the power 2x - 1: 0.25 gives about 0.707 and 0.75 about 1.414, a
// ratio of 2. The middle setting has to be exactly 1, without rounding.
TEST (ReverbModulation, StretchTimeFactors)
{
    EXPECT_EQ (ReverbWarpelModulation::stretchTimeFactor (0.5f), 1.0f);
    EXPECT_FLOAT_EQ (ReverbWarpelModulation::stretchTimeFactor (0.0f), 0.5f);
    EXPECT_FLOAT_EQ (ReverbWarpelModulation::stretchTimeFactor (1.0f), 2.0f);
    EXPECT_FLOAT_EQ (ReverbWarpelModulation::stretchTimeFactor (0.75f) /
                         ReverbWarpelModulation::stretchTimeFactor (0.25f),
                     2.0f);
}

TEST (ReverbModulation, AResponseOfAnotherSegmentLengthClearsTheDisplay)
{
    ReverbRig rig (Defs::Band::Mid, true);
    const auto dirty = [&]
    {
        rig.peak.set (0.7f, 5);
        rig.trace.m_resetPending.store (0);
    };
    // The peak and the trace must both have been reset; one of them alone does not count as
    // cleared.
    const auto cleared = [&]
    { return rig.peak.peek() == 0.0f && rig.peak.getCount() == 1 && rig.trace.m_resetPending.load() != 0; };

    dirty();
    rig.setResponse (wr::test::makeResponse (std::vector<float> (3000, 0.1f), {}, 512));
    EXPECT_TRUE (cleared());
    dirty();
    // The response shrinks from 3000 to 900 taps but keeps segments of 512, so its length alone is
    // no reason to clear.
    rig.setResponse (wr::test::makeResponse (std::vector<float> (900, 0.1f), {}, 512));
    EXPECT_FALSE (cleared()) << "same segment length";
    rig.setResponse (nullptr);
    EXPECT_FALSE (cleared()) << "no response";
    // Nothing has been marked dirty since the second response, so this clearing must come from the
    // change to 2048, even with a null response in between.
    rig.setResponse (wr::test::makeResponse (std::vector<float> (3000, 0.1f), {}, 2048));
    EXPECT_TRUE (cleared());
}

TEST (ReverbModulation, OnlyTheShownBandFeedsTheDisplay)
{
    // The rigs share nothing, so each one's trace and peak show what its own client wrote.
    ReverbRig low (Defs::Band::Low, true), mid (Defs::Band::Mid, true);
    for (auto* rig : {&low, &mid})
    {
        rig->setResponse (wr::test::makeResponse (std::vector<float> (4800, 0.1f), {}, 512));
        // The largest magnitude is the negative sample, so a peak taken from signed values would
        // give 0.25 instead of 0.75.
        fillPort (rig->volume, 512, [] (int i) { return i == 200 ? -0.75f : 0.25f; });
        rig->peak.set (0.3f, 4);
    }

    // Editor closed: the trace is asked to clear and the peak reads 0 with count 1.
    low.run (512, [] (int, int) { return 0.5f; });
    EXPECT_EQ (low.peak.peek(), 0.0f);
    EXPECT_EQ (low.peak.getCount(), 1);
    EXPECT_NE (low.trace.m_resetPending.load(), 0);

    // The low band is selected but the split has none: the mid band's client writes.
    for (auto* rig : {&low, &mid})
    {
        rig->document.metaData.editorOpen.m_value = true;
        rig->document.selectedSection.m_value = SectionId{WarpelId::Reverb, 0};
        rig->document.reverb.split.selectedBand.m_value = Defs::Band::Low;
        // A low split frequency of 0 means that there is no low band, so the selection of Low
        // falls back to the mid band.
        rig->document.reverb.split.lowFrequencyParameter.m_value = 0.0f;
        rig->peak.set (0.0f, 1);
        rig->trace.m_writePosition.store (0);
    }
    low.run (512, [] (int, int) { return 0.5f; });
    mid.run (512, [] (int, int) { return 0.5f; });
    EXPECT_EQ (low.trace.m_writePosition.load(), 0);
    EXPECT_EQ (low.peak.getCount(), 1);
    EXPECT_GT (mid.trace.m_writePosition.load(), 0);
    EXPECT_EQ (mid.peak.peek(), 0.75f);
    EXPECT_EQ (mid.peak.getCount(), 2);

    // Without a response nothing is written and the peak is left alone.
    mid.setResponse (nullptr);
    // Rewinding the write position makes a single written sample visible, while the peak count of
    // 2 from the block before must stay.
    mid.trace.m_writePosition.store (0);
    mid.run (512, [] (int, int) { return 0.5f; });
    EXPECT_EQ (mid.trace.m_writePosition.load(), 0);
    EXPECT_EQ (mid.peak.getCount(), 2);
}
} // namespace wr
