/*
 * Plays small generated waves through WaveOsc at 48 kHz and checks its phase, one-shot end,
 * breakpoint marks and block formats. The oscillator writes to the port given at construction; a
 * test sets wave, rate and phase, then renders block by block, in several tests after wrapPhase,
 * which takes whole cycles off the phase. A block without perSample holds its value in entry 0, so
 * readers choose the index by that flag.
 */
#include "LfoFixtures.h"
#include "modulation/lfo/WaveOsc.h"
#include "state/model/FloatState.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace wr
{
using wr::test::makeWave;
using wr::test::sineWave;

TEST (WaveOsc, OneHertzAdvancesOneCycleInOneSecond)
{
    AudioMathNodeContext context (48000.0);
    MonoPort out;
    WaveOsc osc (&context, out, nullptr);
    const auto wave = sineWave();
    osc.setWave (wave.get());
    osc.setFrequency (1.0);
    osc.setPhase (0.0);
    osc.resume();

    double cycles = 0.0;
    for (int done = 0; done < 48000; done += 480)
    {
        // The first wrap returns 0 and the other 99 return 32, so the sum stands at -32 after the
        // loop. The last phase, near 33, is not wrapped and brings it to 1.
        cycles += osc.wrapPhase();
        osc.render (480, 0);
        ASSERT_TRUE (out.perSample);
        // The phase carries the 32-cycle table offset until it is wrapped.
        cycles -= 32.0;
    }
    cycles += osc.getPhase();
    EXPECT_NEAR (cycles, 1.0, 1e-9);
    EXPECT_NEAR (osc.getLastValue(), std::sin (2.0 * M_PI * 47999.0 / 48000.0), 1e-4);
}

TEST (WaveOsc, ANegativePhaseIndexesTheTable)
{
    AudioMathNodeContext context (48000.0);
    MonoPort out;
    WaveOsc osc (&context, out, nullptr);
    const auto wave = makeWave ([] (int i) { return i / 8192.0f; });
    osc.setWave (wave.get());
    osc.resume();
    osc.setFrequency (0.0);
    // -31.75 plus the 32-cycle offset is 0.25, which is table entry 2048, and this ramp's value
    // there is 0.25 too. Rate 0 keeps the phase in place.
    osc.setPhase (-31.75);
    osc.render (4, 0);
    EXPECT_FLOAT_EQ (out.channel()[0], 0.25f);
}

TEST (WaveOsc, OneShotHoldsTheEndValueSnappedBeyondNinetyPercent)
{
    AudioMathNodeContext context (48000.0);
    MonoPort out;
    FloatState end{0.5f};
    WaveOsc osc (&context, out, &end);
    // Rises to 0.95 at phase 0.5, then falls.
    const auto wave =
        makeWave ([] (int i) { return i <= 4096 ? 0.95f * i / 4096.0f : 0.95f * (8192 - i) / 4096.0f; }, 0);
    // makeWave sets endValue from the last table entry, about 0.0002 here, so the held 1 must come
    // from the wave at the end phase.
    osc.setWave (wave.get());
    osc.setOneShot (true);
    osc.setFrequency (48000.0 / 8192.0 / 2.0); // half a table step per sample: the end is 8192 samples away
    osc.setPhase (0.0);
    osc.resume();

    int endSample = -1;
    for (int block = 0; block < 20 && endSample < 0; ++block)
    {
        osc.wrapPhase();
        osc.render (512, 0);
        // The wave itself peaks at 0.95, so the first exact 1 marks the hold. It falls at sample
        // 8192, the start of block 16, within the 20 blocks allowed.
        for (int i = 0; i < 512; ++i)
            if ((out.perSample ? out.channel()[i] : out.channel()[0]) == 1.0f)
            {
                endSample = block * 512 + i;
                break;
            }
    }
    EXPECT_EQ (endSample, 8192);
    EXPECT_TRUE (osc.isStopped()) << "end mode 0 holds at once";
    osc.wrapPhase();
    osc.render (512, 0);
    EXPECT_FALSE (out.perSample);
    EXPECT_EQ (out.channel()[0], 1.0f) << "0.95 at the end phase snaps to 1";
    EXPECT_FLOAT_EQ (osc.getDisplayPhase(), 0.5f);

    end.m_value = 0.001f;
    osc.render (16, 0);
    EXPECT_FLOAT_EQ (osc.getDisplayPhase(), 0.03125f) << "ends below 1/32 act as 1/32";
}

TEST (WaveOsc, OneShotFadeTakesOneSixtyFourthOfACycle)
{
    AudioMathNodeContext context (48000.0);
    MonoPort out;
    WaveOsc osc (&context, out, nullptr);
    auto wave = makeWave ([] (int) { return 0.5f; }, 2);
    // Differs from the wave's flat 0.5, so the fade has a distance to cover and its target can be
    // found in the output.
    wave->endValue = -0.5f;
    osc.setWave (wave.get());
    osc.setOneShot (true);
    osc.setFrequency (1.0);
    // This is table position 8190.9, moving 0.17 per sample, so the next sample has passed the
    // last entry, 8191.
    osc.setPhase (0.99987); // one sample before the end
    osc.resume();

    std::vector<float> samples;
    for (int block = 0; block < 3; ++block)
    {
        osc.render (512, 0);
        ASSERT_TRUE (out.perSample || osc.isStopped());
        for (int i = 0; i < 512; ++i)
            samples.push_back (out.perSample ? out.channel()[i] : out.channel()[0]);
    }
    const auto reached = std::find (samples.begin(), samples.end(), -0.5f) - samples.begin();
    // The first sample is the wave's; the fade then takes 48000 / 64 = 750 samples.
    EXPECT_GE (reached, 750);
    EXPECT_LE (reached, 751);
    EXPECT_TRUE (osc.isStopped());
}

TEST (WaveOsc, AZeroBreakpointMarksTheFirstSampleOfEveryCycle)
{
    AudioMathNodeContext context (48000.0);
    MonoPort out;
    WaveOsc osc (&context, out, nullptr);
    auto wave = makeWave ([] (int) { return 0.25f; });
    wave->zeroBreakpoints = std::make_shared<WaveData::PositionList> (WaveData::PositionList{0});
    osc.setWave (wave.get());
    osc.setFrequency (48000.0 / 128.0); // a cycle of 128 samples
    osc.resume();

    std::vector<int> marked;
    for (int block = 0; block < 2; ++block)
    {
        osc.wrapPhase();
        osc.render (512, 0);
        // A marked sample lies far below the wave's 0.25, so -10 separates the two. The mark
        // expected at 512 covers a cycle that starts exactly on a block border.
        for (int i = 0; i < 512; ++i)
            if (out.channel()[i] < -10.0f)
                marked.push_back (block * 512 + i);
    }
    EXPECT_EQ (marked, (std::vector<int>{0, 128, 256, 384, 512, 640, 768, 896}));
}

TEST (WaveOsc, ConstantWavesGiveConstantBlocksAndDecimatedRenderingPacksItsValues)
{
    AudioMathNodeContext context (48000.0);
    MonoPort out;
    WaveOsc osc (&context, out, nullptr);
    WaveData flat;
    flat.constantValue = 0.5f;
    osc.setWave (&flat);
    osc.resume();
    osc.render (512, 0);
    EXPECT_FALSE (out.perSample);
    EXPECT_EQ (out.channel()[0], 0.5f);

    const auto wave = makeWave ([] (int i) { return i / 8192.0f; });
    osc.setWave (wave.get());
    osc.setFrequency (48000.0 / 8192.0);
    osc.setPhase (0.0);
    // At one table step per sample, the argument 2 gives one value per 32 samples: the block of
    // 100 yields positions 0, 32, 64 and 96, packed into entries 0 to 3.
    osc.render (100, 2);
    EXPECT_TRUE (out.perSample);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR (out.channel()[k], 32.0f * k / 8192.0f, 1e-6f) << k;
    // The decimated phase advances by the block, without the table offset.
    EXPECT_NEAR (osc.getPhase(), 100.0 / 8192.0, 1e-9);
}

TEST (WaveOsc, RenderingAllocatesNothingFromTheFirstBlockOn)
{
    AudioMathNodeContext context (48000.0);
    MonoPort out;
    FloatState end{0.3f};
    WaveOsc osc (&context, out, &end);
    const auto wave = sineWave();
    osc.setWave (wave.get());
    osc.setOneShot (true);
    osc.setFrequency (200.0);
    osc.resume();
    wr::test::AllocationCounter counter;
    for (int block = 0; block < 4; ++block)
    {
        osc.wrapPhase();
        // block & 2 is 0, 0, 2, 2, so full-rate blocks come before decimated ones. At 200 Hz a
        // cycle is 240 samples and the end at 0.3 falls near sample 72, so the first block already
        // covers the end and its fade.
        osc.render (512, block & 2);
    }
    osc.stop();
    osc.render (512, 0);
    EXPECT_EQ (counter.count(), 0);
}

TEST (WaveOsc, TheCycleLengthStaysFiniteAtARateOfZero)
{
    AudioMathNodeContext context (48000.0);
    MonoPort out;
    WaveOsc osc (&context, out, nullptr);
    // NaN has its own case because it fails every ordered comparison, so it can take a different
    // branch from zero or a negative rate.
    const std::pair<double, double> cases[] = {{2.0, 0.5}, {0.0, 7680.0}, {-3.0, 7680.0}, {NAN, 7680.0}};
    for (const auto& [rate, seconds] : cases)
    {
        osc.setFrequency (rate);
        EXPECT_DOUBLE_EQ (osc.getCycleSeconds(), seconds) << rate;
    }

    // A one-shot over a flat wave at rate 0 never reaches its end and never divides by the rate.
    WaveData flat;
    flat.constantValue = 0.5f;
    osc.setWave (&flat);
    osc.setOneShot (true);
    osc.setFrequency (0.0);
    osc.setPhase (0.0);
    osc.resume();
    osc.render (512, 0);
    EXPECT_FALSE (out.perSample);
    EXPECT_EQ (out.channel()[0], 0.5f);
    EXPECT_FALSE (osc.isStopped());
}
} // namespace wr
