/*
 * Changes document values and checks that what the processor reports follows them. The first test
 * tracks two lists: the rack order, holding the shown modules in slot order, and the running
 * modules, which are those of the rack that are also switched on. It ends by loading a state saved
 * by a second processor. The second test tracks the requested latency as Drive and the constant
 * base latency go on and off.
 */
#include "ProcessorFixture.h"

namespace wr
{
using wr::test::ProcessorTest;
using wr::test::showOnly;

TEST_F (ProcessorTest, TheRackFollowsItsOrderItsModulesAndALoadedDocument)
{
    auto& document = audio();
    const auto expectRack = [&] (const WarpelOrder& order, const WarpelOrder& running)
    {
        EXPECT_EQ (processor().getRackOrder(), order);
        EXPECT_EQ (processor().getRackOrder(), document.getRackOrder());
        EXPECT_EQ (processor().getRunningModules(), running);
    };
    showOnly (document, WarpelId::Width);
    expectRack ({WarpelId::Width}, {WarpelId::Width});
    document.crush.VISIBLE.setValue (1, StateUpdateContext (0));
    WarpelSlotOrder::writeSlots (document.moduleSlots,
                                 WarpelSlotOrder::complete ({WarpelId::Crush, WarpelId::Width}));
    // Crush is shown but still off, so it joins the rack order ahead of Width and not the running
    // list.
    expectRack ({WarpelId::Crush, WarpelId::Width}, {WarpelId::Width});
    document.crush.on.setValue (1, StateUpdateContext (0));
    expectRack ({WarpelId::Crush, WarpelId::Width}, {WarpelId::Crush, WarpelId::Width});
    document.width.on.setValue (0, StateUpdateContext (0));
    expectRack ({WarpelId::Crush, WarpelId::Width}, {WarpelId::Crush});
    document.crush.VISIBLE.setValue (0, StateUpdateContext (0));
    expectRack ({WarpelId::Width}, {});

    // A whole document from another instance brings its own order.
    juce::MemoryBlock saved;
    {
        AudioProcessor other;
        auto& otherDocument = other.getUserDocument();
        showOnly (otherDocument, WarpelId::Pan);
        otherDocument.filter.VISIBLE.setValue (1, StateUpdateContext (0));
        WarpelSlotOrder::writeSlots (otherDocument.moduleSlots,
                                     WarpelSlotOrder::complete ({WarpelId::Filter, WarpelId::Pan}));
        other.getPluginContext().executeAudioQueue();
        other.getStateInformation (saved);
    }
    processor().setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    drain();
    // Filter was only made visible in the other instance, so it is in the rack but does not run.
    expectRack ({WarpelId::Filter, WarpelId::Pan}, {WarpelId::Pan});
}

TEST_F (ProcessorTest, LatencyFollowsDriveAndTheConstantBaseLatency)
{
    auto& document = audio();
    showOnly (document, WarpelId::Time);
    document.useConstantBaseLatency.setValue (1, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 16);
    document.drive.VISIBLE.setValue (1, StateUpdateContext (0));
    document.drive.on.setValue (1, StateUpdateContext (0));
    // The two sources are not added up: Drive and the constant base latency together give 16,
    // either alone gives 16, and 0 is left only when both are off.
    EXPECT_EQ (processor().getRequestedLatency(), 16);
    document.useConstantBaseLatency.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 16);
    document.drive.on.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 0);
}
} // namespace wr
