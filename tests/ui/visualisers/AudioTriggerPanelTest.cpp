/*
 * Tests the trigger set-up panel in two ways. Panel tests change document state with set() or
 * click controls, then check that the other side has followed. Graph tests build a graph on the
 * local feed, write elements into its stream and take a snapshot, because painting is what makes a
 * graph read the feed. Reading consumes elements, so each paint continues where the last one
 * stopped and the order of sends and snapshots matters.
 */
#include "../panels/PanelTestSupport.h"

#include "state/document/AudioTriggerState.h"
#include "ui/editor/trigger/AudioTriggerGraphs.h"
#include "ui/editor/trigger/AudioTriggerPanel.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/LabelElement.h"

#include <limits>

namespace wr::test
{
/** The trigger set-up panel over the plug-in's own audio trigger, and its graphs over hand-filled feeds. */
class TriggerPanelTest : public PanelFixture
{
protected:
    AudioTriggerState& trigger() { return document().audioTriggering; }
    InputMonitoringStateModel& monitoring() { return document().inputMonitoring; }

    std::unique_ptr<AudioTriggerPanel> makePanel()
    {
        auto& audio = processor->getAudioTrigger();
        // The graph data belongs to the audio trigger of the processor, so a panel must not
        // outlive the processor. The last argument supplies a fixed sample rate.
        return std::make_unique<AudioTriggerPanel> (carrier, document(), audio.getFloatingGraphData(),
                                                    audio.getSnapshotGraphData(), [] { return 44100.0; });
    }

    using Element = AudioTriggerGraphData::Element;
    void send (std::initializer_list<Element> elements)
    {
        // Elements go in one at a time, each a level and a trigger value; a trigger value of 0
        // means no trigger.
        for (const auto& e : elements)
            stream.write (&e, 1);
    }
    void sendLevels (int count, float level)
    {
        for (int i = 0; i < count; ++i)
            send ({{level, 0.0f}});
    }

    /** The rows of column `x` that are not transparent. */
    static std::vector<int> paintedRows (const juce::Image& image, int x)
    {
        std::vector<int> rows;
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                rows.push_back (y);
        return rows;
    }

    // Declared before the feed, which keeps a pointer to it. Its 2048 places hold the largest send
    // here, 1500 elements, without a read in between.
    CircularFifoStream<Element> stream{2048};
    AudioTriggerGraphData feed{&stream};
};

TEST_F (TriggerPanelTest, ControlsAndGraphsWhereTheyBelongFollowingTheSetUpSwitch)
{
    auto panel = makePanel();
    EXPECT_EQ (panel->getBounds().getWidth(), 1040);
    EXPECT_EQ (panel->getHeight(), 170);
    // The panel is already laid out while hidden; only its visibility follows the set-up switch.
    EXPECT_FALSE (panel->isVisible());
    set (trigger().setupIsVisible, true);
    EXPECT_TRUE (panel->isVisible());

    EXPECT_EQ (panel->getThresholdSlider()->getBounds(), juce::Rectangle<int> (10, 31, 61, 131));
    EXPECT_EQ (panel->getSoloToggle()->getBounds(), juce::Rectangle<int> (137, 31, 46, 25));
    EXPECT_EQ (panel->getMidiOutMenu()->getBounds(), juce::Rectangle<int> (926, 10, 62, 46));
    EXPECT_EQ (panel->getCloseButton()->getBounds(), juce::Rectangle<int> (998, 10, 30, 30));
    EXPECT_EQ (panel->getFloatingGraph()->getParentComponent()->getBounds(),
               juce::Rectangle<int> (81, 66, 726, 96));
    // The graph sits 5 rows below the top of its 96-row frame and leaves 5 free at the bottom. The
    // snapshot graph gets the same inset through its area rather than its bounds.
    EXPECT_EQ (panel->getFloatingGraph()->getBounds(), juce::Rectangle<int> (0, 5, 726, 86));
    EXPECT_EQ (panel->getSnapshotGraph()->getParentComponent()->getBounds(),
               juce::Rectangle<int> (817, 66, 216, 96));
    EXPECT_EQ (panel->getSnapshotGraph()->getArea(), juce::Rectangle<float> (0.0f, 5.0f, 216.0f, 86.0f));

    // Both graphs follow the threshold.
    set (trigger().threshold, 0.25f);
    EXPECT_EQ (panel->getFloatingGraph()->getThreshold(), 0.25f);
    EXPECT_EQ (panel->getSnapshotGraph()->getThreshold(), 0.25f);

    // The close button only asks for the set-up to go; the panel follows.
    panel->getCloseButton()->performClick ({});
    EXPECT_FALSE (trigger().setupIsVisible.m_value);
    EXPECT_FALSE (panel->isVisible());
}

TEST_F (TriggerPanelTest, MidiOutShowsOffOrTheNoteWithItsOctave)
{
    auto panel = makePanel();
    auto& value = *dynamic_cast<LabelElement*> (panel->getMidiOutMenu()->findElement ("VALUE"));
    struct Case
    {
        int value;
        // Value 0 is off, and any other value is the note number plus one. For 15 the note is 14:
        // 14 % 12 = 2 is D, and 14 / 12 - 2 = -1 is the octave. For 128 the note is 127: 127 % 12
        // = 7 is G, and 10 - 2 = 8.
        const char* text;
    };
    for (auto c :
         {Case{0, "Off"}, Case{1, "C-2"}, Case{15, "D-1"}, Case{61, "C3"}, Case{48, "B1"}, Case{128, "G8"}})
    {
        set (trigger().midiOutNote, c.value);
        EXPECT_EQ (value.getShownText(), c.text) << c.value;
    }
}

TEST_F (TriggerPanelTest, SoloMonitorsTheTriggerUntilHiddenAndNeverEndsAFollowersListening)
{
    set (trigger().setupIsVisible, true);
    auto panel = makePanel();
    auto* solo = panel->getSoloToggle();
    solo->performClick ({});
    EXPECT_EQ (monitoring().mode.m_value, InputMonitoringMode::DetectorInput);
    EXPECT_EQ (monitoring().source.m_value, Defs::InputMonitoringSource::AudioTrigger);
    solo->performClick ({});
    EXPECT_EQ (monitoring().mode.m_value, InputMonitoringMode::Off);

    // Solo is switched on again so that hiding the panel has something to end. Hiding resets both
    // the monitoring mode and the toggle.
    solo->performClick ({});
    set (trigger().setupIsVisible, false);
    EXPECT_EQ (monitoring().mode.m_value, InputMonitoringMode::Off);
    EXPECT_EQ (solo->getValueAdapter()->getIndex(), 0);

    // A follower listens while the panel goes: its monitoring stays.
    set (trigger().setupIsVisible, true);
    set (monitoring().mode, InputMonitoringMode::DetectorInput);
    // The source is what tells the two listeners apart: the mode is the same one that solo sets,
    // but it belongs to the follower, so neither hiding nor destroying the panel may switch it
    // off.
    set (monitoring().source, Defs::InputMonitoringSource::EnvelopeFollower);
    set (trigger().setupIsVisible, false);
    panel.reset();
    EXPECT_EQ (monitoring().mode.m_value, InputMonitoringMode::DetectorInput);
}

TEST_F (TriggerPanelTest, TheBypassGreysTheWholePanelOver)
{
    set (trigger().setupIsVisible, true);
    auto panel = makePanel();
    const auto overlay = panel->getAttribute (AudioTriggerPanelKeys::BYPASS_OVERLAY, juce::Colour());
    // With a transparent overlay the comparison below would hold even if nothing were painted.
    ASSERT_NE (overlay.getAlpha(), 0);
    // This point lies inside the frame of the floating graph, which spans x 81 to 806 and y 66 to
    // 161, so the test also shows that the overlay covers child components.
    const auto before = snapshot (*panel).getPixelAt (500, 150);
    set (document().bypassed, true);
    EXPECT_TRUE (panel->isBypassOverlayShown());
    EXPECT_EQ (snapshot (*panel).getPixelAt (500, 150), before.overlaidWith (overlay));
    set (document().bypassed, false);
    EXPECT_EQ (snapshot (*panel).getPixelAt (500, 150), before);
}

TEST_F (TriggerPanelTest, TheThresholdLineStaysWithinTheGraph)
{
    AudioTriggerFloatingGraph floating (carrier, feed, [] { return 44100.0; });
    floating.setStyle (StyleWrapper (&ProductStyles::triggerFloatingGraphStyle));
    floating.setBounds (0, 0, 100, 40);
    AudioTriggerSnapshotGraph snapshotGraph (carrier, feed);
    snapshotGraph.setStyle (StyleWrapper (&ProductStyles::triggerSnapshotGraphStyle));
    snapshotGraph.setBounds (0, 0, 216, 96);
    struct Case
    {
        float threshold;
        // The snapshot area is 86 rows high and starts at row 5. A threshold of 0.5 falls on row
        // 42 of that area, so on row 42 + 5 = 47, and a threshold of 0 on row 85 + 5 = 90.
        int floatingRow, snapshotRow;
    };
    // Half a pixel off the edge rows: the bottom row at 0, the top row at 1, 5 rows lower in the snapshot.
    for (auto c : {Case{0.0f, 39, 90}, Case{1.0f, 0, 5}, Case{0.5f, 19, 47},
                   Case{std::numeric_limits<float>::quiet_NaN(), 39, 90}})
    {
        // A threshold that is not a number is drawn like 0, on the bottom row.
        floating.setThreshold (c.threshold);
        snapshotGraph.setThreshold (c.threshold);
        // Comparing the whole list also proves that the line is one row thick and that nothing
        // else is painted in this column; the feed is empty, so there are no levels to draw.
        EXPECT_EQ (paintedRows (snapshot (floating), 50), std::vector<int> ({c.floatingRow})) << c.threshold;
        EXPECT_EQ (paintedRows (snapshot (snapshotGraph), 100), std::vector<int> ({c.snapshotRow}))
            << c.threshold;
    }
    EXPECT_FLOAT_EQ (AudioTriggerGraph::thresholdLineY (0.0f, 86.0f), 85.5f);
    EXPECT_FLOAT_EQ (AudioTriggerGraph::thresholdLineY (1.0f, 86.0f), 0.5f);
}

TEST_F (TriggerPanelTest, TheSnapshotKeepsFiftyBeforeTheTriggerAndStopsAtTheAreasWidth)
{
    AudioTriggerSnapshotGraph graph (carrier, feed);
    graph.setBounds (0, 0, 216, 96);
    // A trigger after only ten elements: the missing pre-roll is silent.
    sendLevels (10, 0.5f);
    send ({{0.25f, 0.8f}});
    // Called for the painting alone, which reads the feed; the image is not used.
    snapshot (graph);
    // The 50 elements of pre-roll and the trigger itself. Of the ten levels sent, nine fill
    // indices 41 to 49, and the 41 places before them are silent.
    ASSERT_EQ (graph.getSnapshot().size(), 51);
    EXPECT_EQ (graph.getSnapshot().at (0).level, 0.0f);
    EXPECT_EQ (graph.getSnapshot().at (40).level, 0.0f);
    // The element just before the trigger is not in the pre-roll.
    EXPECT_EQ (graph.getSnapshot().at (41).level, 0.5f);
    EXPECT_EQ (graph.getSnapshot().at (49).level, 0.5f);
    EXPECT_EQ (graph.getSnapshot().at (50).trigger, 0.8f);
    // The flash halves with every paint: 0.5 after the paint that meets the trigger, 0.25 after
    // the next, and 0.5 again once a new trigger arrives.
    EXPECT_FLOAT_EQ (graph.getFlash(), 0.5f);

    sendLevels (400, 0.1f);
    snapshot (graph);
    // The snapshot is full at one element per pixel of width, so only 165 of the 400 levels enter
    // it.
    EXPECT_EQ (graph.getSnapshot().size(), 216); // 50 + 1 + 165
    EXPECT_FLOAT_EQ (graph.getFlash(), 0.25f);

    // A second trigger starts again; values that are not numbers count as silence.
    send ({{std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.3f, 0.9f}});
    snapshot (graph);
    EXPECT_EQ (graph.getSnapshot().size(), 51);
    // The element that is not a number stands directly before the trigger and is therefore left
    // out of the pre-roll. Index 49 holds the last of the 0.1 levels, which an earlier paint had
    // already read from the feed.
    EXPECT_EQ (graph.getSnapshot().at (49).level, 0.1f);
    EXPECT_FLOAT_EQ (graph.getFlash(), 0.5f);
}

TEST_F (TriggerPanelTest, APaintTakesAtMostOneRingOfTheFeed)
{
    AudioTriggerFloatingGraph graph (carrier, feed, [] { return 44100.0; });
    graph.setBounds (0, 0, 726, 86);
    sendLevels (1500, std::numeric_limits<float>::infinity());
    snapshot (graph);
    // One paint reads at most 1024 elements, however many wait. The infinite levels enter the
    // history as 0.
    EXPECT_EQ (graph.getHistory().size(), 1024);
    EXPECT_EQ (graph.getHistory().at (0).level, 0.0f);
    // The rest waits for the next paint.
    Element rest[1024];
    // Reading the stream directly shows what the paint left behind: 1500 - 1024 = 476 elements,
    // although up to 1024 are asked for.
    EXPECT_EQ (stream.read (rest, 1024), 1500 - 1024);
    // The backlog must not push the scroll position away: the offset stays within 4 either way.
    EXPECT_GE (graph.getScrollOffset(), -4.0f);
    EXPECT_LE (graph.getScrollOffset(), 4.0f);
}
} // namespace wr::test
