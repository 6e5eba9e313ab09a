/*
 * Checks which LFO feeds the oscilloscope's four layers and when a restart of that LFO clears
 * their traces. The fixture sets the rack up through the audio document, runs blocks, and compares
 * the rate and phase held by the layers with the oscillator of the expected band. The source is
 * chosen while a block runs, so an edit shows only after the next one. Trace resets and resyncs
 * are flags that stay pending until something takes them, so tests that count them clear them
 * first.
 */
#include "plugin/ProcessorFixture.h"

#include "modulation/lfo/OscControllers.h"
#include "modulation/lfo/WaveOsc.h"
#include "plugin/framework/WarpelProcessor.h"
#include "state/document/WarpelSlotOrder.h"
#include "support/TestHelpers.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace wr
{
using wr::test::ProcessorTest;

namespace
{
    /** The Filter module alone in the rack, its first section selected in an open editor, all three bands
        present and the mid band shown; every band's LFO runs in hertz. */
    class OscilloscopeFeed : public ProcessorTest
    {
    protected:
        // The first block lets the oscilloscope find its source; the flags are cleared last, so
        // that nothing left from this setup is counted by a test.
        OscilloscopeFeed()
        {
            processor().prepareToPlay (48000.0, 512);
            auto& document = audio();
            wr::test::showOnly (document, WarpelId::Filter);
            // Each band's LFO keeps its own settings.
            document.filter.getLinkLfosInSection ({WarpelId::Filter, 0})
                ->setValue (0, StateUpdateContext (0));
            auto& split = document.filter.split;
            split.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
            split.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
            split.selectedBand.setValue (1, StateUpdateContext (0));
            document.selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Filter, 0},
                                                                    StateUpdateContext (0));
            // The speeds 0.3, 0.4 and 0.5 give each band a rate of its own, so a layer fed by the
            // wrong band shows in its rate.
            for (int band = 0; band < 3; ++band)
            {
                auto& l = lfo (band);
                l.timingMode.setValue (1, StateUpdateContext (0));
                l.triggerSource.setValue (0, StateUpdateContext (0));
                l.speed.setValue (0.3f + 0.1f * static_cast<float> (band), StateUpdateContext (0));
            }
            document.metaData.editorOpen.setValue (1, StateUpdateContext (0));
            auto buffer = block (512, 0.1f);
            run (buffer);
            clearFlags();
        }

        WarpelLfoState& lfo (int band) { return audio().filter.getBand (band)->m_sections[0]->lfo; }
        WaveOsc& osc (int band)
        {
            return *processor().getWarpelProcessor (WarpelId::Filter)->getBandLfo (0, band)->osc;
        }
        OscilloscopeProcessor& scope() { return processor().getOscilloscopeProcessor(); }
        OscilloscopeLayerProcessor& layer (int k) { return *scope().getLayer (k); }

        // Leaves no reset or resync pending, so that the next call of flagged counts only what
        // happened since. The reset flag is put back by hand.
        void clearFlags()
        {
            for (int k = 0; k < scope().getNumLayers(); ++k)
            {
                layer (k).getTrace().m_resetPending.store (0);
                // An empty write takes the resync and draws nothing.
                if (scope().isLayerStereo (k))
                    layer (k).writeStereo (m_silence, m_silence, 0, false, false);
                else
                    layer (k).writeMono (m_silence, 0, false, false);
            }
        }

        /** How many of the four layers have their trace's reset pending, and how many their resync. */
        std::pair<int, int> flagged()
        {
            int resets = 0, resyncs = 0;
            // A pending reset is held as 1, so adding the flags up counts the layers.
            for (int k = 0; k < scope().getNumLayers(); ++k)
            {
                resets += layer (k).getTrace().m_resetPending.load();
                resyncs += layer (k).isResyncPending() ? 1 : 0;
            }
            return {resets, resyncs};
        }

        /** One block; checks that every layer got the rate and phase the shown band's LFO had at its start.
         */
        void runAndExpectFeed (const char* what)
        {
            SCOPED_TRACE (what);
            // The mid band's oscillator is the expected source whatever band is selected, so
            // callers use this only when the mid band is the one shown. Its state is read before
            // the block runs, because the layers hold the phase from the block's start, not its
            // end.
            auto& o = osc (1);
            const double start = o.getPhase();
            const bool oneShot = scope().isOneShotAllowed() && o.isOneShot() && !o.isStopped();
            // A running one-shot shows how far its pass has come. Otherwise the whole cycles are
            // dropped: a phase of 2.25 is expected as 0.25.
            const float expected =
                oneShot ? o.getProgress() : static_cast<float> (start - std::floor (start));
            {
                // The counter covers the block alone; the checks around it may allocate.
                wr::test::AllocationCounter counter;
                run (m_buffer);
                EXPECT_EQ (counter.count(), 0);
            }
            for (int k = 0; k < 4; ++k)
            {
                EXPECT_EQ (layer (k).getRate(), static_cast<float> (o.getFrequency())) << k;
                EXPECT_FLOAT_EQ (layer (k).getPhase(), expected) << k;
            }
        }

        // The empty writes need a pointer to pass, though they ask for 0 samples.
        float m_silence[1] = {0.0f};
        // Made with the fixture, so that the counted block brings no allocation of its own.
        juce::AudioBuffer<float> m_buffer = block (512, 0.1f);
    };
} // namespace

TEST_F (OscilloscopeFeed, EveryLayerFollowsTheShownBandOfTheSelectedSection)
{
    ASSERT_EQ (scope().getNumLayers(), 4);
    for (int i = 0; i < 3; ++i)
        runAndExpectFeed ("mid band");
    // The mid band's speed of 0.4 gives 0.02 * 2^7.2, about 2.94 Hz.
    EXPECT_NEAR (layer (0).getRate(), 0.02f * std::exp2 (18.0f * 0.4f), 1e-3f);
    EXPECT_GT (layer (0).getPhase(), 0.0f);

    // One block is enough for the layers to move to the high band's LFO.
    audio().filter.split.selectedBand.setValue (2, StateUpdateContext (0));
    auto buffer = block (512, 0.1f);
    run (buffer);
    EXPECT_EQ (layer (3).getRate(), static_cast<float> (osc (2).getFrequency()));

    // A selected band outside the split shows the mid band.
    audio().filter.split.highFrequencyParameter.setValue (1.0f, StateUpdateContext (0));
    // The selection still says 2; raising the upper split to 1 has taken that band away, so the
    // feed falls back to band 1.
    runAndExpectFeed ("missing high band");
}

TEST_F (OscilloscopeFeed, FrozenOrAnotherModuleSelectedLeavesTheLayers)
{
    runAndExpectFeed ("before");
    const float rate = layer (0).getRate(), phase = layer (0).getPhase();
    // Adding 0.05 multiplies the rate by 2^0.9, about 1.87, so a layer that still followed the LFO
    // would be noticed.
    auto changeSpeed = [&]
    { lfo (1).speed.setValue (lfo (1).speed.m_value + 0.05f, StateUpdateContext (0)); };

    scope().setFrozen (true);
    changeSpeed();
    auto buffer = block (512, 0.1f);
    run (buffer);
    run (buffer);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (layer (k).getRate(), rate);
        EXPECT_EQ (layer (k).getPhase(), phase);
    }
    scope().setFrozen (false);
    run (buffer);
    runAndExpectFeed ("thawed");
    EXPECT_NE (layer (0).getRate(), rate);

    // The selection goes to a module that is not in the rack, so the layers keep the last rate
    // although the Filter's LFO has changed speed.
    const float thawed = layer (0).getRate();
    audio().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Pan, 0},
                                                           StateUpdateContext (0));
    changeSpeed();
    run (buffer);
    EXPECT_EQ (layer (0).getRate(), thawed);
}

TEST_F (OscilloscopeFeed, AOneShotPassShowsItsProgressFromTheTrigger)
{
    lfo (1).triggerMode.setValue (2, StateUpdateContext (0));
    lfo (1).speed.setValue (0.1f, StateUpdateContext (0)); // about 0.07 Hz: the pass spans many blocks
    auto buffer = block (512, 0.1f);
    run (buffer);
    ASSERT_TRUE (scope().isOneShotAllowed());

    // The note lies on the block's first sample, so the pass begins exactly where the layers take
    // their phase.
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    processor().processBlock (buffer, midi);
    ASSERT_TRUE (osc (1).isOneShot());
    ASSERT_FALSE (osc (1).isStopped());
    // The trigger at the block's start: the pass starts at 0.
    EXPECT_EQ (layer (0).getPhase(), 0.0f);
    for (int i = 0; i < 3; ++i)
        runAndExpectFeed ("one-shot");
    // At about 0.07 Hz a block of 512 samples covers some 0.0007 of a cycle, so after these few
    // blocks the progress is above 0 but far below 0.1.
    EXPECT_GT (layer (0).getPhase(), 0.0f);
    EXPECT_LT (layer (0).getPhase(), 0.1f);
}

// Calls the trigger handler between blocks, so that no block takes the flags before they are
// counted.
TEST_F (OscilloscopeFeed, ARestartOfTheShownLfoBeginsANewPass)
{
    auto& filter = *processor().getWarpelProcessor (WarpelId::Filter);
    TriggerEvent midiNote;
    midiNote.note = 60;

    struct Case
    {
        const char* what;
        int band;
        int triggerMode;
        int triggerSource;
        bool frozen;
        bool editorOpen;
        bool freeRunning;
        int resets;
        int resyncs;
    };
    // A restart of the shown band's LFO asks all four layers to resync. The traces are reset as
    // well only while the editor is open and the display is neither frozen nor free-running.
    const Case cases[] = {
        {"shown band, retriggered", 1, 1, 0, false, true, false, 4, 4},
        {"shown band, one-shot", 1, 2, 0, false, true, false, 4, 4},
        {"another band", 0, 1, 0, false, true, false, 0, 0},
        {"shown band follows the host", 1, 0, 0, false, true, false, 0, 0},
        {"shown band listens to the audio trigger", 1, 1, 1, false, true, false, 0, 0},
        {"frozen: the traces are kept", 1, 1, 0, true, true, false, 0, 4},
        {"editor closed", 1, 1, 0, false, false, false, 0, 4},
        {"free-running traces", 1, 1, 0, false, true, true, 0, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The other bands go to mode 0, which a note does not restart, so the counts belong to the
        // case's band alone.
        for (int band = 0; band < 3; ++band)
            lfo (band).triggerMode.setValue (band == c.band ? c.triggerMode : 0, StateUpdateContext (0));
        lfo (c.band).triggerSource.setValue (c.triggerSource, StateUpdateContext (0));
        scope().setFrozen (c.frozen);
        scope().setFreeRunning (c.freeRunning);
        audio().metaData.editorOpen.setValue (c.editorOpen ? 1 : 0, StateUpdateContext (0));
        // Cleared after the settings are in place, so that only the trigger below can raise the
        // flags.
        clearFlags();

        filter.handleTrigger (midiNote);
        EXPECT_EQ (flagged(), std::make_pair (c.resets, c.resyncs));

        // Put back for the next case; the trigger modes need no such step, as each case sets them
        // for all bands.
        lfo (c.band).triggerSource.setValue (0, StateUpdateContext (0));
        scope().setFrozen (false);
        scope().setFreeRunning (false);
        audio().metaData.editorOpen.setValue (1, StateUpdateContext (0));
    }
}

TEST_F (OscilloscopeFeed, AMidiNoteClearsTheTracesInItsBlock)
{
    // The trace of a slow cycle: a block draws a few dozen of its 1019 slots, a restart clears the rest.
    auto mark = [&]
    {
        // The value 5 marks a slot as untouched: the count falls when a block draws over a slot or
        // a restart clears it.
        for (int k = 0; k < 4; ++k)
            for (auto& entry : layer (k).getTrace().m_first)
                entry = OscilloscopeLayerData::Entry (5.0f, 5.0f);
    };
    auto marked = [&] (int k)
    {
        const auto& entries = layer (k).getTrace().m_first;
        return static_cast<int> (
            std::count_if (entries.begin(), entries.end(), [] (const auto& e) { return e.low() == 5.0f; }));
    };
    auto buffer = block (512, 0.1f);
    for (int mode : {0, 1})
    {
        SCOPED_TRACE (mode);
        lfo (1).triggerMode.setValue (mode, StateUpdateContext (0));
        // A block with the new mode runs before the marking, so that the change itself cannot
        // disturb the marks.
        run (buffer);
        mark();
        run (buffer);
        // At about 2.94 Hz a block covers 0.031 of a cycle, some 32 of the 1019 slots, so well
        // over 900 marks remain even after two blocks.
        for (int k = 0; k < 4; ++k)
            EXPECT_GT (marked (k), 900) << k;

        juce::MidiBuffer midi;
        // The note falls inside the block, at sample 300, and the traces still have to be cleared
        // by the time that block ends.
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 300);
        processor().processBlock (buffer, midi);
        // A host-following LFO is not restarted: the traces keep what they held.
        for (int k = 0; k < 4; ++k)
        {
            if (mode == 0)
                EXPECT_GT (marked (k), 900) << k;
            else
                EXPECT_EQ (marked (k), 0) << k;
        }
    }
}
} // namespace wr

namespace wr
{
TEST_F (OscilloscopeFeed, TheSourceFollowsTheSelectionTheShownBandAndTheFollowerBlockByBlock)
{
    auto& document = audio();
    document.noise.VISIBLE.setValue (1, StateUpdateContext (0));
    document.noise.on.setValue (1, StateUpdateContext (0));
    // The Noise section with a follower, in the mid band (the only band of its unsplit module).
    int followed = -1;
    const auto& noiseSections = document.noise.getBand (1)->m_sections;
    for (size_t s = 0; s < noiseSections.size() && followed < 0; ++s)
        if (noiseSections[s]->getEnvelopeFollowerState() != nullptr)
            followed = static_cast<int> (s);
    // Without a section found the index would still be -1, which must not reach the lookup below.
    ASSERT_GE (followed, 0);
    auto& follower = noiseSections[static_cast<size_t> (followed)]->getEnvelopeFollowerState()->active;
    auto& split = document.filter.split;

    // Each edit builds on the state left by the ones before it, so the order of the cases matters.
    struct Case
    {
        const char* what;
        std::function<void()> edit;
        WarpelId module;
        int section, band;
        bool oneShotAllowed;
    };
    // The selected band is kept while its band is missing: with 0 selected and the low band gone
    // the source is band 1, and it returns to band 0 without a new selection. One-shot display is
    // allowed unless the source section's follower is on.
    const Case cases[] = {
        {"the low band selected", [&] { split.selectedBand.setValue (0, StateUpdateContext (0)); },
         WarpelId::Filter, 0, 0, true},
        {"the low band gone", [&] { split.lowFrequencyParameter.setValue (0.0f, StateUpdateContext (0)); },
         WarpelId::Filter, 0, 1, true},
        {"the low band back", [&] { split.lowFrequencyParameter.setValue (0.2f, StateUpdateContext (0)); },
         WarpelId::Filter, 0, 0, true},
        {"the high band selected and gone",
         [&]
         {
             split.selectedBand.setValue (2, StateUpdateContext (0));
             split.highFrequencyParameter.setValue (1.0f, StateUpdateContext (0));
         },
         WarpelId::Filter, 0, 1, true},
        {"another module's section",
         [&]
         {
             document.selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Noise, followed},
                                                                     StateUpdateContext (0));
         },
         WarpelId::Noise, followed, 1, true},
        {"its follower on", [&] { follower.setValue (1, StateUpdateContext (0)); }, WarpelId::Noise, followed,
         1, false},
        {"its follower off", [&] { follower.setValue (0, StateUpdateContext (0)); }, WarpelId::Noise,
         followed, 1, true},
        {"the rack emptied: the source stays",
         [&]
         {
             for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
                 document.getModuleState (id)->VISIBLE.setValue (0, StateUpdateContext (0));
             // Switched on while no module is shown, so the source is not chosen again and
             // one-shot stays allowed; the next case shows the module and the follower takes
             // effect.
             follower.setValue (1, StateUpdateContext (0));
         },
         WarpelId::Noise, followed, 1, true},
        {"the module shown again", [&] { document.noise.VISIBLE.setValue (1, StateUpdateContext (0)); },
         WarpelId::Noise, followed, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.edit();
        for (int i = 0; i < 2; ++i) // chosen in the block after the change, and kept in the next
        {
            run (m_buffer);
            // Looked up anew from the module, section and band, then compared by address: the
            // oscilloscope must point at this very LFO's oscillator and controller, not at one
            // with equal settings.
            auto* lfo = processor().getWarpelProcessor (c.module)->getBandLfo (c.section, c.band);
            ASSERT_NE (lfo, nullptr);
            EXPECT_EQ (scope().getOscillator(), lfo->osc.get());
            EXPECT_EQ (scope().getController(), static_cast<OscController*> (lfo->controller.get()));
            EXPECT_EQ (scope().isOneShotAllowed(), c.oneShotAllowed);
        }
    }
}
} // namespace wr
