#include "ProcessorFixture.h"

#include "state/sync/StateModelModificationLog.h"
#include "state/sync/StateModelTreeTargetProvider.h"
#include "support/TestHelpers.h"

#include <functional>

namespace wr
{
namespace
{
    // Every edit a user or a host makes reaches the audio side at the next block; whatever that block
    // replaces there goes back to the message thread, so no block hands memory back to the heap, whether the
    // user side keeps the old value for undo or lets it go at once.
    class ProcessorEditFrees : public test::ProcessorTest
    {
    protected:
        ProcessorEditFrees()
        {
            processor().prepareToPlay (48000.0, 512);
            test::showOnly (user(), WarpelId::Volume);
            settle();
        }

        WaveStateModel& volumeWave() { return user().volume.getTypedBand (1)->volume.lfo.wave; }

        /** One block as the host runs it, counted on this thread from the second block on (the first may
            allocate what the processor keeps). */
        void countedBlock (const std::string& what)
        {
            auto buffer = block (512, 0.25f);
            juce::MidiBuffer midi;
            midi.ensureSize (1024);
            test::AllocationCounter counter;
            processor().processBlock (buffer, midi);
            if (m_blocks++ == 0)
                return;
            EXPECT_EQ (counter.count(), 0) << what;
            EXPECT_EQ (counter.releases(), 0) << what;
        }

        /** Blocks and drains until both sides have taken the set-up's edits. */
        void settle()
        {
            for (int i = 0; i < 3; ++i)
            {
                countedBlock ("setting up, block " + std::to_string (i));
                drain();
            }
        }

        int m_blocks = 0;

        struct Edit
        {
            const char* name;
            std::function<void (int round)> apply;
        };
    };

    TEST_F (ProcessorEditFrees, BlocksAfterEditsOfEveryKindFreeNothing)
    {
        const Edit edits[] = {
            {"user parameter change",
             [this] (int round) {
                 user().mainVolume.setValue (0.25f + 0.125f * static_cast<float> (round % 2),
                                             StateUpdateContext (0));
             }},
            {"host parameter change", [this] (int round)
             { processor().getParameters()[0]->setValue (round % 2 == 0 ? 0.25f : 0.75f); }},
            {"section switch",
             [this] (int round)
             {
                 user().selectedSection.getSimpleModifier()->setValue (
                     SectionId{round % 2 == 0 ? WarpelId::Volume : WarpelId::Time, 0},
                     StateUpdateContext (0));
             }},
            {"wave edit, recorded for undo",
             [this] (int round) {
                 volumeWave().getWaveModifier().addPoint (100 * (round + 1), 0.5f, 1, StateUpdateContext (0));
             }},
            {"wave undo", [this] (int) { StateModelModificationLogCarrier::findLog (volumeWave())->undo(); }},
            {"wave redo", [this] (int) { StateModelModificationLogCarrier::findLog (volumeWave())->redo(); }},
            {"wave undo, then a new edit that discards the redo step, within one block",
             [this] (int round)
             {
                 StateModelModificationLogCarrier::findLog (volumeWave())->undo();
                 volumeWave().getWaveModifier().addPoint (150 * (round + 1), -0.5f, 1,
                                                          StateUpdateContext (0));
             }},
            {"host program rename, which only the user side hears of", [this] (int round)
             { processor().changeProgramName (0, "Renamed by the host, round " + juce::String (round)); }},
            {"program rename (text, no undo)",
             [this] (int round)
             {
                 user().metaData.programName.getSimpleModifier()->setValue (
                     "A program name long enough to live on the heap, round " + juce::String (round),
                     StateUpdateContext (0));
             }},
            {"two program renames within one block",
             [this] (int round)
             {
                 for (const char* name :
                      {"First of two names within one block, round ", "Second of two names, round "})
                     user().metaData.programName.getSimpleModifier()->setValue (name + juce::String (round),
                                                                                StateUpdateContext (0));
             }},
            {"file text edit (no undo)",
             [this] (int round)
             {
                 user().reverb.getTypedBand (1)->impulseResponseFile.getSimpleModifier()->setValue (
                     "A file name long enough to live on the heap, round " + juce::String (round),
                     StateUpdateContext (0));
             }},
        };

        for (int round = 0; round < 3; ++round)
            for (const auto& edit : edits)
            {
                const std::string what = std::string (edit.name) + ", round " + std::to_string (round);
                edit.apply (round);
                countedBlock (what + ": the block that takes the edit");
                drain();
                countedBlock (what + ": the block after the user side's drain");
                drain();
            }

        EXPECT_EQ (audio().metaData.programName.m_value, "Second of two names, round 2");
        EXPECT_EQ (audio().reverb.getTypedBand (1)->impulseResponseFile.m_value,
                   user().reverb.getTypedBand (1)->impulseResponseFile.m_value);
        EXPECT_EQ (audio().volume.getTypedBand (1)->volume.lfo.wave.getNumPoints(),
                   volumeWave().getNumPoints());
    }

    // A burst of work for the message thread (a load, a flood of automation while the editor's thread was
    // held up) makes the user side's queue grow; the pushes after its drain trim it again. The audio thread
    // is one of those pushers: what its pushes trim is freed on the message thread, at the processor's timer.
    TEST_F (ProcessorEditFrees, BlocksThatShrinkTheUserQueueAfterABurstFreeNothing)
    {
        struct Nothing final : TaskQueue::Task
        {
            void run() override {}
        };
        auto& queue = processor().getPluginContext().getUserSide()->getQueue();
        const int burst = AudioPluginContext::userQueueCapacity (
                              processor().getPluginContext().getTargetProvider()->getNumNodes()) +
                          200;
        for (int i = 0; i < burst; ++i)
            queue.push (new Nothing());
        drain();

        // Each block takes host changes, which the audio side posts back to the user side.
        for (int round = 0; round < 40; ++round)
        {
            for (int index : {3, 16})
                processor().getParameters()[index]->setValue (round % 2 == 0 ? 0.25f : 0.75f);
            countedBlock ("host changes after the burst, round " + std::to_string (round));
            drain();
        }

        test::AllocationCounter counter;
        processor().timerCallback();
        EXPECT_GT (counter.releases(), 0) << "the message thread frees what the blocks trimmed";
    }
} // namespace
} // namespace wr
