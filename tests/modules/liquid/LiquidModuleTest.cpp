/*
 * Drives the Liquid module through the shared fixture and checks it at two levels: the state
 * handed to each band's filter engine, and the audio that comes out. Most tests write band
 * settings, run a block so that the settings reach the engine, then read the engine type or
 * compare samples. Band 1, the mid band, carries most of the work, with its first LFO section
 * steering the centre and its second the feedback. The last test runs Liquid together with the
 * Oscilloscope under host automation and counts allocations.
 */
#include "modules/framework/ModuleFixture.h"

#include "modules/liquid/LiquidWarpelProcessor.h"
#include "support/TestHelpers.h"

#include <cmath>
#include <vector>

namespace wr
{
using wr::test::AllocationCounter;
using wr::test::LockCounter;
using wr::test::ModuleTest;

namespace
{
    // Starts with Liquid as the only module, so a difference between input and output can be put
    // down to it. Band indices run from 0 to 2.
    class LiquidModule : public ModuleTest
    {
    protected:
        LiquidModule() { only ({WarpelId::Liquid}); }

        LiquidWarpelBandState& band (int b) { return *audio().liquid.getTypedBand (b); }
        LiquidWarpelProcessor& liquid()
        {
            // The cast is unchecked and holds only because the id asked for is Liquid.
            return static_cast<LiquidWarpelProcessor&> (module (WarpelId::Liquid));
        }
        LiquidWarpelModulation& client (int b) { return liquid().getBandClient (b); }

        // Writes the state only. The engine type follows when the band next processes, so a test
        // must call play() or the client's process() before it reads engineType().
        void set (int b, int type, int mode, int stages)
        {
            band (b).typeWithBypass.setValue (type, StateUpdateContext (0));
            band (b).mode.setValue (mode, StateUpdateContext (0));
            band (b).phaserStages.setValue (stages, StateUpdateContext (0));
        }

        /** Centre and feedback of the mid band held at constant values (wave y in -1 ... 1), unsmoothed. */
        void hold (float centreY, float feedbackY)
        {
            for (int s = 0; s < 2; ++s)
            {
                setFlat (lfo (WarpelId::Liquid, 1, s), s == 0 ? centreY : feedbackY);
                // Without smoothing the held value applies at once instead of gliding there over
                // the first blocks.
                lfo (WarpelId::Liquid, 1, s).smoothing.setValue (0.0f, StateUpdateContext (0));
            }
        }

        int engineType (int b) { return static_cast<int> (client (b).getTypeValue().getValue()); }
    };

    /** A sine of the given frequency and amplitude in both channels, continuing from `start`. */
    juce::AudioBuffer<float> sine (double frequency, double rate, float amplitude, int start, int n)
    {
        // The phase comes from the absolute index start + i, so blocks made with start 0, 512,
        // 1024 join without a jump that would excite the filters.
        juce::AudioBuffer<float> b (2, n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c)
                b.setSample (c, i,
                             amplitude * static_cast<float> (
                                             std::sin (6.283185307179586 * frequency * (start + i) / rate)));
        return b;
    }
} // namespace

TEST_F (LiquidModule, BandSettingsChooseTheEngineType)
{
    struct Case
    {
        int type, mode, stages, expected;
    };
    // The cases share one band and run in order, so each also tests the switch from the one
    // before. Stages count for the phaser only: 25 + stages at mode 0, 21 + stages at mode 1, so
    // {2, 1, 2} gives 23.
    const Case cases[] = {
        {0, 0, 0, 0},  {0, 1, 3, 0},  {0, 0, 2, 0},                 // off, whatever mode and stages
        {1, 0, 3, 29}, {1, 1, 0, 30},                               // flanger: comb plus, comb minus
        {2, 0, 0, 25}, {2, 0, 1, 26}, {2, 0, 2, 27}, {2, 0, 3, 28}, // phaser, polarity 0: 4 ... 16 stages
        {2, 1, 0, 21}, {2, 1, 1, 22}, {2, 1, 2, 23}, {2, 1, 3, 24}, // polarity 1
    };
    for (const auto& c : cases)
    {
        set (1, c.type, c.mode, c.stages);
        play();
        EXPECT_EQ (engineType (1), c.expected) << c.type << " " << c.mode << " " << c.stages;
    }
}

TEST_F (LiquidModule, TheEngineHearsOfEveryTypeChangeOnTheAudioThreadWithoutAllocatingOrLocking)
{
    // Stages are preset to 3 while the band is off, so a later switch to type 2 at mode 0 must
    // report 28.
    set (1, 0, 0, 3);
    play();
    std::vector<int> told;
    // Room is reserved up front because the listener pushes inside the counted section, where a
    // growing vector would show up as an allocation.
    told.reserve (8);
    auto listener = client (1).getTypeValue().createStateValueListener (
        false, [&told] (const FilterWrapperType& t) { told.push_back (static_cast<int> (t)); });

    play();
    EXPECT_TRUE (told.empty()) << "off stays at the initial type: nothing to tell";

    for (int type : {2, 2, 0, 2})
    {
        band (1).typeWithBypass.setValue (type, StateUpdateContext (0));
        // The counters start after the setting is written, so they cover process() alone.
        AllocationCounter allocations;
        LockCounter locks;
        client (1).process (512);
        EXPECT_EQ (allocations.count(), 0);
        EXPECT_EQ (locks.locks(), 0);
    }
    // Four writes give three reports: 2 changes the type to 28, the second 2 changes nothing, 0
    // goes back to 0, and 2 gives 28 again.
    EXPECT_EQ (told, std::vector<int> ({28, 0, 28}));
}

TEST_F (LiquidModule, TheEngineRunsAtDriveOneHalfWithTheSoftCurve)
{
    for (int b = 0; b < 3; ++b)
    {
        EXPECT_EQ (client (b).getDriveValue().m_value, 0.5f);
        EXPECT_EQ (client (b).getClippingValue().m_value, KorgClippingCurve::Soft);
        EXPECT_EQ (client (b).getTypeValue().getValue(), FilterWrapperType::Bypass)
            << "before the first block";
    }
    // A phaser block is run to show that choosing a type leaves the drive where it was.
    set (1, 2, 1, 0);
    play();
    EXPECT_EQ (client (1).getDriveValue().m_value, 0.5f);
}

TEST_F (LiquidModule, FactoryPutsEachBandOnItsOwnPortsAndTheRackOnModuleEleven)
{
    auto& ports = processor().getPorts();
    auto& liquidPorts = *ports.getWarpelPorts (WarpelId::Liquid);
    // Addresses are compared, not values: the outer bands work in auxiliary buffers 0 and 2, the
    // mid band in the module's working buffer.
    const StereoBlock* blocks[] = {&ports.getAuxiliary (0), &ports.getStereo (AllPorts::moduleWorking),
                                   &ports.getAuxiliary (2)};
    for (int b = 0; b < 3; ++b)
    {
        const auto& p = client (b).getPorts();
        auto& bandPorts = *liquidPorts.getBand (b);
        EXPECT_EQ (&p.audio, blocks[b]) << b;
        EXPECT_EQ (&p.centre, &bandPorts.getSection (0)->m_lfoOutput) << b;
        EXPECT_EQ (&p.feedback, &bandPorts.getSection (1)->m_lfoOutput) << b;
        EXPECT_EQ (&p.stereoOffset, &bandPorts.m_own[0].port) << b;
        EXPECT_EQ (&p.type, &band (b).typeWithBypass) << b;
        EXPECT_EQ (&p.mode, &band (b).mode) << b;
        EXPECT_EQ (&p.stages, &band (b).phaserStages) << b;
    }
    EXPECT_EQ (liquid().getRack().getWarpelId(), WarpelId::Liquid);
    EXPECT_EQ (static_cast<int> (WarpelId::Liquid), 11);
}

// At feedback 0 the comb adds the line's high-passed tap to the input and scales by 0.75. A 6 kHz tone at a
// low level passes the line's saturation and its 100 Hz high-pass practically unchanged, so the output is
// 0.75 (x[n] + x[n - D]) with D one period of the centre frequency.
TEST_F (LiquidModule, FlangerAtFeedbackZeroAddsTheDelayedSignal)
{
    make (48000.0);
    only ({WarpelId::Liquid});
    set (1, 1, 0, 0);
    // Fully wet, so that the comb's formula can be compared with the output directly.
    band (1).mix.setValue (1.0f, StateUpdateContext (0));
    // Centre 1000 Hz: a delay of 48 samples at 48 kHz.
    const float centre = static_cast<float> (std::log2 (1000.0 / 20.60172230705437) / 10.0);
    // The wave maps to 0 ... 1 as (y + 1) / 2, and the lines here invert that: 1000 Hz is about
    // 0.560, so y is about 0.120. A feedback y of -1 becomes 0.
    hold (2.0f * centre - 1.0f, -1.0f);

    // 5250 Hz makes 48 samples 5.25 periods, so the tap lags by a quarter period. At a multiple of
    // 1000 Hz it would equal x and the output would be just 1.5 x, whichever whole period was
    // tapped.
    constexpr double frequency = 6000.0 * 7.0 / 8.0; // not a multiple of 1000 Hz: the tap differs from x
    int position = 0;
    for (int block = 0; block < 8; ++block, position += 512)
    {
        auto in = sine (frequency, 48000.0, 0.01f, position, 512);
        auto out = in;
        run (out);
        // The first 1024 samples are left out, since the line starts without the earlier signal
        // that the formula assumes.
        if (block < 2)
            continue;
        float error = 0.0f, change = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
            {
                const float delayed = 0.01f * static_cast<float> (std::sin (6.283185307179586 * frequency *
                                                                            (position + i - 48) / 48000.0));
                error = std::max (error,
                                  std::abs (out.getSample (c, i) - 0.75f * (in.getSample (c, i) + delayed)));
                change = std::max (change, std::abs (out.getSample (c, i) - in.getSample (c, i)));
            }
        // The bound is 2 % of the tone's amplitude. The second check rules out a dry pass: the
        // expected difference from the input peaks near 0.0079.
        EXPECT_LT (error, 2e-4f) << block;
        EXPECT_GT (change, 2e-3f) << block;
    }
}

TEST_F (LiquidModule, ResetClearsTheFiltersButKeepsTheType)
{
    set (1, 1, 0, 0);
    hold (0.0f, 0.9f);
    for (int block = 0; block < 4; ++block)
        play();
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    auto ringing = silence;
    run (ringing);
    // Proves that silence in still gives sound out before a reset; otherwise the zero check below
    // would mean nothing.
    ASSERT_GT (ringing.getMagnitude (0, 512), 1e-3f) << "the comb's line holds the noise";

    // The silent block has let the line decay, so it is filled again before the reset.
    for (int block = 0; block < 4; ++block)
        play();
    liquid().reset();
    auto after = silence;
    run (after);
    EXPECT_EQ (after.getMagnitude (0, 512), 0.0f);
    EXPECT_EQ (engineType (1), 29);
}

TEST_F (LiquidModule, SwitchedOffOrAtMasterMixZeroTheInputPassesDry)
{
    set (1, 2, 0, 3);
    play();
    auto [in, out] = play();
    // The effect must be audible first, or the dry checks would pass with a module that does
    // nothing.
    ASSERT_GT (maxError (in, out), 0.01f);

    expectDryAtMasterMixZeroAndWhenOff (WarpelId::Liquid);
}
} // namespace wr

namespace wr
{
// Liquid (every band a different kind, switched every few blocks, followers on) and the Oscilloscope
// (selected, split, a band soloed now and then) together, with every Liquid host parameter moving.
TEST_F (ModuleTest, LiquidAndOscilloscopeAllocateNothingWhileAutomated)
{
    only ({WarpelId::Liquid, WarpelId::Oscilloscope});
    for (auto id : {WarpelId::Liquid, WarpelId::Oscilloscope})
    {
        auto& split = audio().getModuleState (id)->split;
        split.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
        split.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
    }
    for (int b = 0; b < 3; ++b)
        for (int s = 0; s < 2; ++s)
        {
            setPoints (lfo (WarpelId::Liquid, b, s), {{0, -1.0f}, {2500, 0.7f}, {6000, -0.4f}, {8000, 1.0f}});
            auto& follower =
                *audio().liquid.getBand (b)->m_sections[static_cast<size_t> (s)]->getEnvelopeFollowerState();
            follower.active.setValue (1, StateUpdateContext (0));
        }
    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    audio().selectedSection.m_value = SectionId{WarpelId::Oscilloscope, 0};

    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto* p : processor().getParameters())
        if (p->getName (64).startsWith ("Liquid"))
            automated.push_back (p);
    // Guards the name filter: if the prefix stopped matching, the test would run without
    // automation and still pass.
    ASSERT_GT (automated.size(), 12u);

    auto buffer = noise (512);
    // One block runs uncounted, so work done only on the first block stays out of the check.
    run (buffer);
    for (int block = 0; block < 40; ++block)
    {
        // Steps through nine values from 0 to 1. Index 3 gets 3/8 at block 0 and 8/8 at block 1;
        // as 5 and 9 share no factor, each parameter meets all nine within nine blocks.
        for (auto* p : automated)
            p->setValue (static_cast<float> ((block * 5 + p->getParameterIndex()) % 9) / 8.0f);
        // Set after the host parameters. The three bands always differ and rotate every three
        // blocks: at block 4 they hold 1, 2 and 0.
        for (int b = 0; b < 3; ++b)
            audio().liquid.getTypedBand (b)->typeWithBypass.m_value =
                static_cast<LiquidWarpelTypeWithByPass> ((block / 3 + b) % 3);
        // Solo is on in blocks 5 to 9, 15 to 19 and so on.
        audio().oscilloscope.split.soloSelectedBand.m_value = (block / 5) % 2 == 1;
        buffer = noise (512);
        juce::MidiBuffer midi;
        // Counting starts once the noise and MIDI buffers exist, and the count is read before
        // timerTick(), so only processBlock() is held to zero.
        AllocationCounter counter;
        processor().processBlock (buffer, midi);
        ASSERT_EQ (counter.count(), 0) << "block " << block;
        timerTick();
    }
}
} // namespace wr
