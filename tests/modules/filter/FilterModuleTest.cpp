/*
 * Tests the Filter module inside the full processor: that a band's type reaches its client, when
 * the module reports a tail, when it feeds the editor's display, and that automated blocks
 * allocate nothing. Settings are written to the plug-in's state, and their effect is read from the
 * played audio, the module or the display data. The tail and display tests change one state step
 * by step, so their checks depend on the order of the lines.
 */
#include "modules/framework/ModuleFixture.h"

#include "modules/filter/FilterWarpelProcessor.h"
#include "support/TestHelpers.h"

namespace wr
{
using wr::test::AllocationCounter;
using wr::test::ModuleTest;

namespace
{
    class FilterModule : public ModuleTest
    {
    protected:
        FilterModule() { only ({WarpelId::Filter}); }

        FilterWarpelBandState& band (int b) { return *audio().filter.getTypedBand (b); }
        FilterWarpelProcessor& filter()
        {
            // The cast is unchecked and relies on the factory building this processor type for the
            // Filter id.
            return static_cast<FilterWarpelProcessor&> (module (WarpelId::Filter));
        }
    };
} // namespace

TEST_F (FilterModule, BandsHandTheirTypeToTheEngineWhichFilters)
{
    band (1).typeWithoutBypass.setValue (4, StateUpdateContext (0));
    for (int block = 0; block < 3; ++block)
    {
        auto [in, out] = play();
        // The check runs on each of three blocks, the first included, so the filter has to act
        // from the start and stay finite.
        EXPECT_GT (maxError (in, out), 1e-3f);
        EXPECT_TRUE (std::isfinite (out.getMagnitude (0, out.getNumSamples())));
    }
    // The state's list has no bypass entry, so its index 4 arrives at the client as type 5.
    EXPECT_EQ (static_cast<int> (filter().getBandClient (1).getTypeValue().m_value), 5);
}

TEST_F (FilterModule, OuterBandsKeepTheModuleAwakeOnlyWhileTheyExist)
{
    auto& split = audio().filter.split;
    for (int b : {0, 2})
    {
        band (b).typeWithoutBypass.setValue (2, StateUpdateContext (0)); // Warm LP 12dB rings on
        band (b).safeResonance.setValue (0, StateUpdateContext (0));
    }
    // Both outer bands are set to ring but have no range yet. No audio has been played, so the
    // answer has to come from the settings.
    EXPECT_FALSE (filter().hasTail()); // low at 0, high at 1: no outer bands
    split.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
    EXPECT_TRUE (filter().hasTail());
    // Closes the low band before the high one opens, so the next tail can come from band 2 only.
    split.lowFrequencyParameter.setValue (0.0f, StateUpdateContext (0));
    split.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
    EXPECT_TRUE (filter().hasTail());
    // Safe resonance takes away the tail of band 2. Band 0 is still set to ring, but its range is
    // empty and it must not count.
    band (2).safeResonance.setValue (1, StateUpdateContext (0));
    EXPECT_FALSE (filter().hasTail());
    // The middle band counts without any split being moved.
    band (1).typeWithoutBypass.setValue (13, StateUpdateContext (0));
    band (1).safeResonance.setValue (0, StateUpdateContext (0));
    EXPECT_TRUE (filter().hasTail());
}

TEST_F (FilterModule, ThePlugInsDisplayReceivesTheShownBandsRanges)
{
    auto& ranges = processor().getBaseContext().getDisplayData()->getFilterRanges();
    play();
    // The cells must still be empty after a block has been played, as nothing is meant to be fed
    // while the editor is closed.
    for (auto& cell : ranges)
        EXPECT_TRUE (cell.isEmpty()) << "fed while the editor is closed";

    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    audio().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Filter, 0},
                                                           StateUpdateContext (0));
    audio().filter.split.selectedBand.m_value =
        Defs::Band::Mid; // the default shown band, stated for the reader
    // The ranges are filled while audio is processed, so a block has to run after the editor is
    // opened and the section chosen.
    play();
    for (auto& cell : ranges)
        EXPECT_FALSE (cell.isEmpty()) << "the shown band's ranges never reached the editor's display";
}

TEST_F (ModuleTest, CrushFilterAndReverbAllocateNothingWhileAutomated)
{
    only ({WarpelId::Crush, WarpelId::Filter, WarpelId::Reverb});
    // The Crush split opens a low band and the Filter split a high one, so outer bands are
    // processed as well as the middle ones.
    audio().crush.split.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
    audio().filter.split.highFrequencyParameter.setValue (0.6f, StateUpdateContext (0));
    for (auto id : {WarpelId::Crush, WarpelId::Filter, WarpelId::Reverb})
        for (int b = 0; b < 3; ++b)
            for (int s = 0; s < 2; ++s)
            {
                setPoints (lfo (id, b, s), {{0, -1.0f}, {2000, 0.6f}, {5000, -0.3f}, {8000, 1.0f}});
                auto& follower = *audio()
                                      .getModuleState (id)
                                      ->getBand (b)
                                      ->m_sections[static_cast<size_t> (s)]
                                      ->getEnvelopeFollowerState();
                follower.active.setValue (1, StateUpdateContext (0));
                // The section index doubles as the mode, so modes 0 and 1 both run in each band.
                follower.mode.setValue (s, StateUpdateContext (0));
            }
    for (int b = 0; b < 3; ++b)
    {
        auto& crush = *audio().crush.getTypedBand (b);
        crush.dither.setValue (1, StateUpdateContext (0));
        crush.damp.setValue (1, StateUpdateContext (0));
    }
    audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    audio().selectedSection.m_value = SectionId{WarpelId::Filter, 0};

    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto* p : processor().getParameters())
        if (p->getName (64).startsWith ("Crush") || p->getName (64).startsWith ("Filter") ||
            p->getName (64).startsWith ("Reverb"))
            automated.push_back (p);
    // Guards against a renamed prefix: with an empty list the loop below would automate nothing
    // and still pass.
    ASSERT_GT (automated.size(), 20u);

    auto buffer = noise (512);
    // One block runs uncounted, so allocations made once at the start are not held against the
    // automated blocks.
    run (buffer);
    for (int block = 0; block < 40; ++block)
    {
        // Steps each parameter through 0 to 1 in tenths. Index 5 gets 0.5 in block 0, 12 % 11 = 1
        // or 0.1 in block 1 and 0.8 in block 2; as 7 and 11 share no factor, eleven blocks visit
        // each value once.
        for (auto* p : automated)
            p->setValue (static_cast<float> ((block * 7 + static_cast<int> (p->getParameterIndex())) % 11) /
                         10.0f);
        buffer = noise (512);
        juce::MidiBuffer midi;
        // Created after the noise and the MIDI buffer, whose own allocations would otherwise be
        // counted.
        AllocationCounter counter;
        processor().processBlock (buffer, midi);
        ASSERT_EQ (counter.count(), 0) << "block " << block;
        // Runs after the count has been read, so whatever the queued work allocates does not
        // matter here.
        processor().getPluginContext().executeUserQueue(); // the message thread's timer
    }
}
} // namespace wr
