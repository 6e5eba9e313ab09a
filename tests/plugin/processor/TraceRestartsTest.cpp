/*
 * Checks when the trace view is told to start over and when it receives points. The first test
 * runs no audio: it changes the document and looks at the queued commands and the resync flag
 * after each change. The second runs blocks with the editor closed and then open. Both empty the
 * queue with takeTrace before the step they examine, so a check sees only what that step caused.
 */
#include "plugin/ProcessorFixture.h"

#include "support/TestHelpers.h"

#include <algorithm>

namespace wr
{
using wr::test::lfoOf;
using wr::test::ProcessorTest;
using wr::test::showOnly;

namespace
{
    // Makes room for numSlots commands and shrinks to the count that read reports. The tests rely
    // on a command being returned once only.
    std::vector<TraceViewCommand> takeTrace (AudioProcessor& processor)
    {
        std::vector<TraceViewCommand> commands (TraceViewProcessor::numSlots);
        commands.resize (static_cast<size_t> (
            processor.getTraceViewInput().read (commands.data(), static_cast<int> (commands.size()))));
        return commands;
    }

    int countClears (const std::vector<TraceViewCommand>& commands)
    {
        return static_cast<int> (std::count_if (commands.begin(), commands.end(),
                                                [] (const TraceViewCommand& c)
                                                { return c.type == TraceViewCommand::clear; }));
    }
} // namespace

TEST_F (ProcessorTest, TheTraceRestartsWhenWhatItShowsChanges)
{
    auto& document = audio();
    showOnly (document, WarpelId::Drive);
    const SectionId drive{WarpelId::Drive, 0};
    // Unlinked, so that a change to one band's LFO stays in that band and the cases below can tell
    // the bands apart.
    document.drive.getLinkLfosInSection (drive)->setValue (0, StateUpdateContext (0));
    document.drive.split.selectedBand.setValue (1, StateUpdateContext (0));
    auto& trace = processor().getTraceView();
    MonoPort idle;
    // Drops what the setup above has queued, or the count of one clear below would not belong to
    // the selection.
    takeTrace (processor());

    document.selectedSection.getSimpleModifier()->setValue (drive, StateUpdateContext (0));
    EXPECT_EQ (countClears (takeTrace (processor())), 1);
    trace.pushBlock (idle, 0); // takes the resync
    ASSERT_FALSE (trace.isResyncRequested());

    struct Case
    {
        int band;
        bool resync;
    };
    // The shown band 1 comes last: a requested resync stands until a block is pushed, so an
    // earlier request would fail the bands that expect none.
    for (const auto& c : {Case{0, false}, Case{2, false}, Case{1, true}})
    {
        SCOPED_TRACE (c.band);
        auto& lfo = lfoOf (document, WarpelId::Drive, c.band);
        // Gives a different speed for any value but 0.2: 0.5 becomes 0.35, for example.
        lfo.speed.setValue (lfo.speed.getValue() * 0.5f + 0.1f, StateUpdateContext (0));
        EXPECT_TRUE (takeTrace (processor()).empty());
        EXPECT_EQ (trace.isResyncRequested(), c.resync);
    }
    trace.pushBlock (idle, 0);

    // The follower of the shown band clears; that of another band does nothing.
    auto& hidden = *document.drive.getBand (0)->getSection (0)->getEnvelopeFollowerState();
    hidden.active.setValue (!hidden.active.m_value, StateUpdateContext (0));
    EXPECT_TRUE (takeTrace (processor()).empty());
    auto& shown = *document.drive.getBand (1)->getSection (0)->getEnvelopeFollowerState();
    shown.active.setValue (!shown.active.m_value, StateUpdateContext (0));
    EXPECT_EQ (countClears (takeTrace (processor())), 1);
}

TEST_F (ProcessorTest, AnOpenEditorTracesTheSelectedSection)
{
    auto& document = audio();
    showOnly (document, WarpelId::Filter);
    document.selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Filter, 0},
                                                            StateUpdateContext (0));
    document.filter.split.selectedBand.setValue (1, StateUpdateContext (0));
    auto& lfo = lfoOf (document, WarpelId::Filter, 1);
    lfo.smoothing.setValue (0.5f, StateUpdateContext (0));
    auto buffer = block (512, 0.1f);

    run (buffer);
    takeTrace (processor());
    for (int i = 0; i < 40; ++i)
        run (buffer);
    EXPECT_TRUE (takeTrace (processor()).empty());

    // A slow LFO sends a point every few blocks.
    document.metaData.editorOpen.setValue (true, StateUpdateContext (0));
    // The first block after the editor opens runs outside the counter; only the 40 that follow are
    // held to zero allocations.
    run (buffer);
    {
        wr::test::AllocationCounter counter;
        for (int i = 0; i < 40; ++i)
            run (buffer);
        EXPECT_EQ (counter.count(), 0);
    }
    const auto commands = takeTrace (processor());
    ASSERT_FALSE (commands.empty());
    const double rate = processor().getAudioMath().getSampleRate();
    for (const auto& c : commands)
    {
        EXPECT_GE (c.minimum, 0.0f);
        EXPECT_LE (c.maximum, 1.0f);
        EXPECT_GT (c.increment, 0.0f);
        // The bound scales with the sample rate: at 48 kHz it would be 20000 / 48000, about 0.417.
        EXPECT_LT (c.increment, static_cast<float> (20000.0 / rate));
    }
}
} // namespace wr
