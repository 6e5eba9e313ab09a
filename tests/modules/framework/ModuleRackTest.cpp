#include "modules/framework/ModuleFixture.h"

#include "plugin/params/DawParameter.h"
#include "support/TestHelpers.h"

namespace wr
{
using wr::test::ModuleTest;

namespace
{
    /** A module with its waves at a setting that leaves the signal alone, or at one that changes it. */
    struct ModuleSetting
    {
        WarpelId id;
        float neutralY, activeY;
    };

    constexpr ModuleSetting settings[] = {
        {WarpelId::Volume, 1.0f, -0.5f},
        {WarpelId::Width, 0.0f, -1.0f},
        {WarpelId::Pan, 0.0f, 1.0f},
        {WarpelId::Time, 1.0f, -1.0f},
    };

    class ModuleRack : public ModuleTest
    {
    protected:
        /** The module alone in the rack with every band's wave flat at y and no LFO smoothing; the Time
            module's lines are made on the user side. */
        void use (const ModuleSetting& s, float y)
        {
            only ({s.id});
            user().getModuleState (s.id)->VISIBLE.setValue (1, StateUpdateContext (0));
            for (int b = 0; b < 3; ++b)
            {
                setFlat (lfo (s.id, b), y);
                lfo (s.id, b).smoothing.setValue (0.0f, StateUpdateContext (0));
            }
        }

        void split (WarpelId id, int slope)
        {
            auto& state = audio().getModuleState (id)->split;
            state.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
            state.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
            state.lowSlope.setValue (slope, StateUpdateContext (0));
            state.highSlope.setValue (slope, StateUpdateContext (0));
        }

        static double power (const juce::AudioBuffer<float>& b)
        {
            double sum = 0.0;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < b.getNumSamples(); ++i)
                    sum += static_cast<double> (b.getSample (c, i)) * b.getSample (c, i);
            return sum;
        }
    };
} // namespace

TEST_F (ModuleRack, NeutralSettingsInThreeBandsPassTheSignal)
{
    for (const auto& s : settings)
        for (const int slope : {0, 2})
        {
            make (44100.0);
            use (s, s.neutralY);
            split (s.id, slope);
            play();
            for (int block = 0; block < 4; ++block)
            {
                auto [in, out] = play();
                if (slope == 0)
                    EXPECT_LE (maxError (in, out), 1e-6f) << static_cast<int> (s.id);
                else // an all-pass: the same power, another phase
                    EXPECT_NEAR (power (out) / power (in), 1.0, 0.1) << static_cast<int> (s.id);
            }
        }
}

TEST_F (ModuleRack, BypassAndMasterMixZeroGiveTheDryInput)
{
    for (const auto& s : settings)
    {
        make (44100.0);
        use (s, s.activeY);
        play();
        auto [in, out] = play();
        EXPECT_GT (maxError (in, out), 0.01f) << static_cast<int> (s.id);

        audio().masterMix.setValue (0.0f, StateUpdateContext (0));
        for (int block = 0; block < 20; ++block)
            play();
        auto [dryIn, dryOut] = play();
        EXPECT_LE (maxError (dryIn, dryOut), 1e-6f) << static_cast<int> (s.id);

        audio().masterMix.setValue (1.0f, StateUpdateContext (0));
        processor().getDawParameter (2)->setValue (1.0f); // the host's bypass
        for (int block = 0; block < 20; ++block)
            play();
        auto [bypassIn, bypassOut] = play();
        EXPECT_EQ (maxError (bypassIn, bypassOut), 0.0f) << static_cast<int> (s.id);
    }
}

TEST_F (ModuleRack, AWaveEditOnTheUserSideSoundsInTheNextBlock)
{
    use (settings[0], 1.0f);
    play();
    timerTick();
    auto& wave = user().volume.getBand (1)->m_sections[0]->lfo.wave;
    const StateUpdateContext context (0);
    auto& modifier = wave.getWaveModifier();
    modifier.clear (context);
    modifier.addPoint (0, -1.0f, 1, context);
    auto [in, out] = play();
    EXPECT_EQ (out.getMagnitude (0, 512), 0.0f); // both channels
}

TEST_F (ModuleRack, AutomatedBlocksWithAllFourModulesAllocateNothing)
{
    only ({WarpelId::Volume, WarpelId::Width, WarpelId::Pan, WarpelId::Time});
    user().time.VISIBLE.setValue (1, StateUpdateContext (0));
    for (const auto& s : settings)
        for (int b = 0; b < 3; ++b)
        {
            setPoints (lfo (s.id, b), {{0, -1.0f}, {3000, 0.8f}, {6000, -0.2f}, {8191, 1.0f}});
            lfo (s.id, b).triggerMode.setValue (b == 1 ? 1 : 0, StateUpdateContext (0));
            split (s.id, 2);
        }
    DawParameter* automated[] = {findParameter ("Volume Mid Gain"),   findParameter ("Width Low Gain"),
                                 findParameter ("Pan High Haas Mix"), findParameter ("Time Mid Speed"),
                                 findParameter ("Pan Mid Mix"),       findParameter ("Volume Low Split")};
    for (int block = 0; block < 3; ++block)
        play();

    for (int block = 0; block < 24; ++block)
    {
        for (size_t k = 0; k < std::size (automated); ++k)
            if (automated[k] != nullptr)
                automated[k]->setValueNotifyingHost (0.5f +
                                                     0.4f * std::sin (0.3f * static_cast<float> (block + k)));
        auto buffer = noise (512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + block % 12, 1.0f), (block * 37) % 512);
        wr::test::AllocationCounter counter;
        run (buffer, midi);
        EXPECT_EQ (counter.count(), 0) << block;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
    }
}

TEST_F (ModuleRack, NotesThatSplitTheChunkLeaveEveryStretchInPlace)
{
    // A module works on the chain in place; the stretch after a note is moved to the start of the block for
    // the module's pass and back after it. Split at notes or not, the chain comes out the same, bit for bit:
    // for a module whose pass is kept (Volume in three bands, whose crossovers carry state from stretch to
    // stretch) and for one whose pass is not (the Oscilloscope shown in the editor, which passes its input).
    const std::vector<std::vector<int>> noteTimes = {{}, {200}, {100, 101, 400}, {300, 511}, {1, 256}};
    std::vector<juce::AudioBuffer<float>> inputs;
    for (int block = 0; block < 4; ++block)
        inputs.push_back (noise (512));
    for (const WarpelId id : {WarpelId::Volume, WarpelId::Oscilloscope})
    {
        std::vector<juce::AudioBuffer<float>> unsplit;
        for (const auto& times : noteTimes)
        {
            make (44100.0);
            use ({id, 0.0f, 0.0f}, -0.5f);
            split (id, 2);
            audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
            audio().selectedSection.getSimpleModifier()->setValue (SectionId{id, 0}, StateUpdateContext (0));
            for (size_t block = 0; block < inputs.size(); ++block)
            {
                auto buffer = inputs[block];
                juce::MidiBuffer midi;
                for (const int t : times)
                    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), t);
                run (buffer, midi);
                if (times.empty())
                {
                    unsplit.push_back (buffer);
                    continue;
                }
                const auto& expected = id == WarpelId::Oscilloscope ? inputs[block] : unsplit[block];
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 512; ++i)
                        ASSERT_EQ (buffer.getSample (c, i), expected.getSample (c, i))
                            << static_cast<int> (id) << " " << times.front() << " " << block << " " << c
                            << " " << i;
            }
        }
        // Volume changes the signal; the Oscilloscope passes it unsplit too.
        EXPECT_EQ (maxError (inputs[3], unsplit[3]) > 0.01f, id == WarpelId::Volume) << static_cast<int> (id);
    }
}

TEST_F (ModuleRack, ABandBackInTheSplitStartsItsSmoothingFromTheWave)
{
    // While its band is outside the split a host-following LFO is not rendered; when the band returns, its
    // smoothing starts from the wave it finds, not from where it stood before the band left.
    use (settings[0], 1.0f);
    auto& low = lfo (WarpelId::Volume, 0);
    low.smoothing.setValue (0.4f, StateUpdateContext (0));
    split (WarpelId::Volume, 2);
    for (int block = 0; block < 40; ++block)
        play();
    const auto& port = module (WarpelId::Volume).getBandLfo (0, 0)->ports->m_lfoOutput;
    ASSERT_EQ (port.channel()[port.perSample ? 511 : 0], 1.0f);

    auto& state = audio().volume.split;
    state.lowFrequencyParameter.setValue (0.0f, StateUpdateContext (0));
    for (int block = 0; block < 3; ++block)
        play();
    setFlat (low, -1.0f);
    for (int block = 0; block < 2; ++block)
        play();
    state.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
    play();
    for (int i = 0; i < (port.perSample ? 512 : 1); ++i)
        ASSERT_EQ (port.channel()[i], 0.0f) << i;
}

TEST_F (ModuleRack, AnLfoOutsideTheSplitRendersExactlyWhileItDoesNotFollowTheBeat)
{
    // Which LFOs a block renders is worked out afresh whenever the split or the timing of an LFO outside it
    // changes, however the value was written (a decoder writes values without telling anyone).
    use (settings[0], 1.0f);
    auto& low = lfo (WarpelId::Volume, 0);
    auto& split = audio().volume.split;
    const StateUpdateContext context (0);
    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool renders;
    };
    const Step steps[] = {
        {"low band in the split", [&] { split.lowFrequencyParameter.setValue (0.3f, context); }, true},
        {"low band out", [&] { split.lowFrequencyParameter.setValue (0.0f, context); }, false},
        {"hertz", [&] { low.timingMode.setValue (static_cast<int> (LfoTimingMode::Hz), context); }, true},
        {"beat", [&] { low.timingMode.setValue (static_cast<int> (LfoTimingMode::Beat), context); }, false},
        {"looping", [&] { low.triggerMode.m_value = LfoTriggerMode::Loop; }, true},
        {"synced", [&] { low.triggerMode.m_value = LfoTriggerMode::Sync; }, false},
        {"note", [&] { low.timingMode.m_value = LfoTimingMode::Note; }, true},
        {"beat, band back",
         [&]
         {
             low.timingMode.m_value = LfoTimingMode::Beat;
             split.lowFrequencyParameter.m_value = 0.5f;
         },
         true},
        {"band out unnoticed", [&] { split.lowFrequencyParameter.m_value = 0.0f; }, false},
    };
    const auto& port = module (WarpelId::Volume).getBandLfo (0, 0)->ports->m_lfoOutput;
    float shown = 0.0f;
    float y = 0.5f;
    for (const auto& step : steps)
    {
        step.change();
        y = -y * 0.5f;
        setFlat (low, y);
        play();
        play();
        if (step.renders)
            shown = (y + 1.0f) * 0.5f;
        ASSERT_FALSE (port.perSample) << step.what;
        EXPECT_EQ (port.channel()[0], shown) << step.what;
    }
}

TEST_F (ModuleRack, AFollowerSwitchedOnUnnoticedGetsTheModuleInputInTheNextBlock)
{
    // The module's input copy is written only while one of its followers listens. Whether one does is read
    // from the document each block: a decoder may switch a follower on without telling anyone.
    only ({WarpelId::Noise});
    audio().selectedSection.m_value = SectionId{WarpelId::Volume, 0};
    auto& copy = processor().getPorts().getStereo (AllPorts::moduleInputCopy);
    const auto untouchedAfterABlock = [&]
    {
        copy.setConstant (7.0f, 7.0f);
        play();
        return !copy.perSample && copy.left[0] == 7.0f && copy.right[0] == 7.0f;
    };
    ASSERT_TRUE (untouchedAfterABlock());
    for (int band = 0; band < 3; ++band)
        for (size_t section = 0; section < 2; ++section)
        {
            auto& active =
                audio().noise.getBand (band)->m_sections[section]->getEnvelopeFollowerState()->active;
            active.m_value = true;
            EXPECT_FALSE (untouchedAfterABlock()) << band << " " << section;
            active.m_value = false;
            EXPECT_TRUE (untouchedAfterABlock()) << band << " " << section;
        }
}

} // namespace wr
