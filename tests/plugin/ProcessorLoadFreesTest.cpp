#include "ProcessorFixture.h"

namespace wr
{
namespace
{
    // A host restores a state on the message thread; the block that takes the loaded document onto the audio
    // side neither allocates nor hands memory back to the heap: what the audio side lets go returns to the
    // message thread, as every other replaced object does.
    class ProcessorLoadFrees : public test::ProcessorTest
    {
    protected:
        ProcessorLoadFrees() { processor().prepareToPlay (48000.0, 512); }
    };

    TEST_F (ProcessorLoadFrees, TheBlockThatTakesALoadedDocumentFreesNothing)
    {
        // Two documents that differ in texts, waves and values, loaded in turn.
        juce::MemoryBlock first, second;
        processor().getStateInformation (first);
        processor().changeProgramName (0, "A program with a name long enough to live on the heap");
        test::showOnly (user(), WarpelId::Time);
        user().masterMix.setValue (0.5f, StateUpdateContext (0));
        user().reverb.getTypedBand (1)->impulseResponseFile.getSimpleModifier()->setValue (
            "01 HALL/00 Standard/00 Off 0.generated", StateUpdateContext (0));
        drain();
        processor().getStateInformation (second);
        drain();

        // From the first load after construction on; the host renames the program between loads, which the
        // audio side never hears of, so the name a load replaces there is held by the audio side alone.
        for (int round = 0; round < 3; ++round)
        {
            for (const auto* state : {&first, &second})
            {
                processor().changeProgramName (0, "Renamed by the host, round " + juce::String (round));
                drain();
                processor().setStateInformation (state->getData(), static_cast<int> (state->getSize()));
                countedBlock (state == &first ? "first document" : "second document");
                drain();
                countedBlock ("the block after");
            }
        }
        EXPECT_FLOAT_EQ (audio().masterMix.m_value, 0.5f); // the second document, loaded last
    }
} // namespace
} // namespace wr
