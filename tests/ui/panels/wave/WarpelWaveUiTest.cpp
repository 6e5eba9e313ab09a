/*
 * Builds module panels on the fixture's document and checks the wave panel inside them: its
 * layout, background waves, labels, position texts and follower strip. Most tests take one path:
 * makePanel() selects a section and ticks the panel once, waveOf() fetches the wave panel, then
 * set() changes the state and the result is read back. Many of these reads come straight after
 * set(), so they depend on the panel reacting to the state without another tick. Zooming or
 * selecting another section replaces the wave panel at the next updateIfNeeded(), and pointers to
 * the old one must not be used after that.
 */
#include "../PanelTestSupport.h"

#include "plugin/registry/WarpelRegistry.h"
#include "runtime/events/CollectingEventFactory.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "ui/editor/ProductEditorUiContext.h"
#include "ui/panels/WarpelUi.h"
#include "ui/panels/lfo/WarpelLfoUi.h"
#include "ui/panels/wave/EnvelopeFollowerWarpelWaveUi.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "plugin/registry/ValueFormatters.h"
#include "ui/wave/GridPositionLabel.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/display/WaveAxisLabels.h"
#include "ui/wave/display/WavePhaseSlider.h"
#include "ui/wave/display/WaveStack.h"
#include "ui/wave/display/ZeroBreakpointMarkerLine.h"

#include <cmath>

namespace wr::test
{
namespace
{
    class ShownModulePanel : public WarpelUiBandSplitted
    {
    public:
        explicit ShownModulePanel (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}
    };
} // namespace

/** A module panel, built as the editor's first tick builds it, for the selected section of a module. */
class WavePanelTest : public PanelFixture
{
protected:
    WarpelStateBase& module (WarpelId id) { return *document().getModuleState (id); }
    WarpelLfoState& lfo (SectionId id, int band)
    {
        return module (id.warpelId).getBand (band)->getSection (id.localSectionIndex)->lfo;
    }

    /** The panel of `section`'s module on `onCarrier` (the fixture's own by default), ticked once. */
    std::unique_ptr<ShownModulePanel> makePanel (SectionId section, const UicCarrier* onCarrier = nullptr,
                                                 const std::atomic<float>* hostTempo = nullptr)
    {
        // Comes first because the tick below builds the wave panel for whichever section is
        // selected.
        set (document().selectedSection, section);
        WarpelUiContext ui;
        ui.warpelId = static_cast<int> (section.warpelId);
        // The context takes a non-const carrier, while a test may pass a const one, as the
        // look-and-feel test does.
        ui.carrier = const_cast<UicCarrier*> (onCarrier != nullptr ? onCarrier : &carrier);
        // Only the address is handed on, so the caller's tempo has to outlive the panel.
        ui.hostTempo = hostTempo;
        auto panel = std::make_unique<ShownModulePanel> (ui);
        panel->updateIfNeeded();
        return panel;
    }

    // Needs a panel that has been ticked. The reference holds until a tick replaces the wave
    // panel, so tests that zoom or change the section fetch it again.
    static WarpelWaveUi& waveOf (const ShownModulePanel& panel)
    {
        auto* wave = dynamic_cast<WarpelWaveUi*> (panel.getWaveUi());
        EXPECT_NE (wave, nullptr);
        return *wave;
    }

    // Converts through all parents in between, which gives coordinates that fit a snapshot of the
    // panel.
    static juce::Rectangle<int> inPanel (const juce::Component& panel, const juce::Component& child)
    {
        return panel.getLocalArea (&child, child.getLocalBounds());
    }

    /** Puts a module in the rack and switches it on, with both outer bands present. */
    void showModule (WarpelId id)
    {
        set (module (id).VISIBLE, true);
        set (module (id).on, true);
        // The low band exists while its crossover is above 0 and the high band while its own is
        // below 1, so 0.3 and 0.7 give three bands.
        set (module (id).split.lowFrequencyParameter, 0.3f);
        set (module (id).split.highFrequencyParameter, 0.7f);
    }
};

TEST_F (WavePanelTest, PlacedBelowTheStripsAndFillingThePanelWhenEnlarged)
{
    auto panel = makePanel ({WarpelId::Volume, 0});
    auto* wave = &waveOf (*panel);
    EXPECT_EQ (dynamic_cast<EnvelopeFollowerWarpelWaveUi*> (wave), nullptr); // Volume has no follower
    // The panel is 122 + 395 = 517 pixels high, which is the height the wave takes when enlarged.
    EXPECT_EQ (wave->getBounds(), juce::Rectangle<int> (0, 122, 1040, 395));
    struct Expected
    {
        int height;
        juce::Rectangle<int> box;
        juce::Point<int> lfo, zoom;
        juce::Rectangle<int> smoothing;
    };
    // In both sizes 90 pixels remain below the box: 395 - 90 = 305 and 517 - 90 = 427. The LFO
    // controls and the smoothing control start at the box's lower edge and move with it, the zoom
    // button 7 pixels further down at 312 and 434. The box starts at x = 42, which leaves 1040 -
    // 42 = 998.
    for (auto expected : {Expected{395, {42, 0, 998, 305}, {52, 305}, {18, 312}, {740, 305, 78, 31}},
                          Expected{517, {42, 0, 998, 427}, {52, 427}, {18, 434}, {740, 427, 78, 31}}})
    {
        SCOPED_TRACE (expected.height);
        EXPECT_EQ (wave->getHeight(), expected.height);
        EXPECT_EQ (wave->getWaveAreaBox()->getBounds(), expected.box);
        ASSERT_NE (wave->getLfoUi(), nullptr);
        EXPECT_EQ (wave->getLfoUi()->getPosition(), expected.lfo);
        EXPECT_EQ (wave->getZoomButton()->getPosition(), expected.zoom);
        ASSERT_NE (wave->getSmoothingControl(), nullptr);
        EXPECT_EQ (wave->getSmoothingControl()->getBounds(), expected.smoothing);

        // The zoom button asks the module panel to enlarge or shrink; the next tick builds the new wave
        // panel.
        EXPECT_EQ (wave->getZoomButton()->isToggled(), wave->isEnlarged());
        // The first pass enlarges and the second shrinks again, so the order of the two cases
        // matters and the loop ends in the normal size.
        wave->getZoomButton()->performClick ({});
        panel->updateIfNeeded();
        // The tick has replaced the wave panel, so the old pointer is dead and must be fetched
        // anew.
        wave = &waveOf (*panel);
        // `expected` still describes the size before the click: from 395 the new panel moves up to
        // 0, from 517 it goes back down to 122.
        EXPECT_EQ (wave->getBounds().getY(), expected.height == 395 ? 0 : 122);
    }
    EXPECT_FALSE (panel->isWaveEnlarged());
}

TEST_F (WavePanelTest, SmoothingControlOnlyForSectionsWithSmoothing)
{
    set (lfo ({WarpelId::Volume, 0}, 1).smoothing, 0.0f);
    auto volume = makePanel ({WarpelId::Volume, 0});
    auto* smoothing = waveOf (*volume).getSmoothingControl();
    ASSERT_NE (smoothing, nullptr);
    // Looks the part up at each call, so it gives the text shown at that moment. The cast is not
    // checked at run time, so `part` has to name a label.
    auto text = [smoothing] (const char* part)
    { return static_cast<LabelElement*> (smoothing->findElement (part))->getShownText(); };
    EXPECT_EQ (text ("VALUE"), "Off");
    EXPECT_EQ (text ("CAPTION"), "Smooth");
    // No tick follows, so the label must pick up the new value from the state change itself.
    set (lfo ({WarpelId::Volume, 0}, 1).smoothing, 0.25f);
    EXPECT_EQ (text ("VALUE"), "25%");

    auto time = makePanel ({WarpelId::Time, 0});
    EXPECT_EQ (waveOf (*time).getSmoothingControl(), nullptr);
}

TEST_F (WavePanelTest, BackgroundWavesFollowPresenceAndCrossovers)
{
    // Only Crush goes into the rack. Drive is edited but not shown there, so the curves counted
    // below all belong to Crush.
    showModule (WarpelId::Crush);
    auto panel = makePanel ({WarpelId::Drive, 0});
    const auto& waves = waveOf (*panel).getBackgroundWaves();
    const SectionId crush{WarpelId::Crush, 0};
    // A wave may be missing from the set or be in it but hidden; both count as not shown.
    auto shown = [&] (SectionId id, int band)
    { return waves.find (id, band) != nullptr && waves.find (id, band)->shown; };

    EXPECT_TRUE (shown (crush, 0) && shown (crush, 1) && shown (crush, 2));
    EXPECT_FALSE (shown ({WarpelId::Time, 0}, 1)); // not in the rack
    // The stack behind the edited wave draws a curve for exactly the waves shown.
    auto& stack = *waveOf (*panel).getWaveStack();
    EXPECT_EQ (stack.getNumCurves(), waves.getShownCount());
    // One curve for each Crush section in each of the three bands.
    EXPECT_EQ (stack.getNumCurves(),
               3 * static_cast<int> (getWarpelConfig (WarpelId::Crush).sections.size()));

    set (module (WarpelId::Crush).on, false);
    EXPECT_FALSE (shown (crush, 0) || shown (crush, 1) || shown (crush, 2));
    EXPECT_EQ (stack.getNumCurves(), 0);
    set (module (WarpelId::Crush).on, true);
    EXPECT_TRUE (shown (crush, 1));

    // Crossovers matter only where a band appears or vanishes; the middle band never depends on them.
    auto& split = module (WarpelId::Crush).split;
    // Each step starts from what the last one left, beginning at 0.3 and 0.7. Going to 0.2 keeps
    // the low band, 0.0 removes it and 0.1 brings it back; 1.0 removes the high band and 0.9
    // restores it.
    struct Step
    {
        FloatState* crossover;
        float value;
        int band;
        bool shownAfter;
    };
    for (auto step : {Step{&split.lowFrequencyParameter, 0.2f, 0, true},
                      Step{&split.lowFrequencyParameter, 0.0f, 0, false},
                      Step{&split.lowFrequencyParameter, 0.1f, 0, true},
                      Step{&split.highFrequencyParameter, 1.0f, 2, false},
                      Step{&split.highFrequencyParameter, 0.9f, 2, true}})
    {
        set (*step.crossover, step.value);
        EXPECT_EQ (shown (crush, step.band), step.shownAfter) << step.band << " " << step.value;
        EXPECT_TRUE (shown (crush, 1));
    }

    // The edited section shows in its other bands only; Delay and Shift never show.
    showModule (WarpelId::Drive);
    // The wave being edited is not a background wave at all, so the lookup gives null and not a
    // hidden entry.
    EXPECT_EQ (waves.find ({WarpelId::Drive, 0}, 1), nullptr);
    EXPECT_TRUE (shown ({WarpelId::Drive, 0}, 0));
    EXPECT_EQ (waves.find ({WarpelId::Drive, 0}, 0)->style, WavePanel::CurveStyle::otherBand);
    showModule (WarpelId::Delay);
    showModule (WarpelId::Shift);
    EXPECT_FALSE (shown ({WarpelId::Delay, 0}, 1));
    EXPECT_FALSE (shown ({WarpelId::Shift, 0}, 1));
}

TEST_F (WavePanelTest, BackgroundScalesFollowTheRates)
{
    showModule (WarpelId::Crush);
    const SectionId drive{WarpelId::Drive, 0}, crush{WarpelId::Crush, 0};
    for (auto id : {drive, crush})
    {
        // Equal free rates in both sections make the starting scale 1.
        set (lfo (id, 1).timingMode, LfoTimingMode::Hz);
        set (lfo (id, 1).speed, 0.5f);
    }
    auto panel = makePanel (drive);
    const auto& waves = waveOf (*panel).getBackgroundWaves();
    EXPECT_FLOAT_EQ (waves.find (crush, 1)->scale, 1.0f);

    // 200 times faster than the edited wave, then 100 times slower: a change of the other wave's rate.
    set (lfo (crush, 1).speed, 0.5f + static_cast<float> (std::log2 (200.0) / 18.0));
    EXPECT_FLOAT_EQ (waves.find (crush, 1)->scale, 0.02f);
    // At the other end the plain ratio would be 100, and the scale stops at 50.
    set (lfo (crush, 1).speed, 0.5f - static_cast<float> (std::log2 (100.0) / 18.0));
    EXPECT_FLOAT_EQ (waves.find (crush, 1)->scale, 50.0f);

    // A change of the edited wave's rate rescales the others.
    set (lfo (drive, 1).speed, lfo (crush, 1).speed.m_value);
    EXPECT_NEAR (waves.find (crush, 1)->scale, 1.0f, 1e-5f);

    // A note-timed wave's rate is unknown here, and a tempo-synced one does not compare with a free rate:
    // the last ratio holds. Two tempo-synced waves compare by their lengths.
    set (lfo (crush, 1).timingMode, LfoTimingMode::Note);
    EXPECT_NEAR (waves.find (crush, 1)->scale, 1.0f, 1e-5f);
    set (lfo (crush, 1).timingMode, LfoTimingMode::Beat);
    EXPECT_NEAR (waves.find (crush, 1)->scale, 1.0f, 1e-5f);
    // The scale is the other wave's length divided by the edited one's: 2 bars / half a bar = 4.
    // Drive still runs at a free rate while the lengths are set, so the two become comparable only
    // when it switches to Beat.
    set (lfo (crush, 1).length, Defs::LfoLength::Bars2);
    set (lfo (drive, 1).length, Defs::LfoLength::L1_2);
    set (lfo (drive, 1).timingMode, LfoTimingMode::Beat);
    EXPECT_FLOAT_EQ (waves.find (crush, 1)->scale, 4.0f); // the edited wave runs four times as fast
}

TEST_F (WavePanelTest, OneShotSliderAndOscilloscopeFollowTheirSettings)
{
    auto panel = makePanel ({WarpelId::Pan, 0});
    auto& wave = waveOf (*panel);
    auto& own = lfo ({WarpelId::Pan, 0}, 1);
    struct Case
    {
        LfoTriggerMode trigger;
        LfoTimingMode timing;
        bool shown;
    };
    // The slider needs one-shot triggering and a timing other than Note; either condition alone is
    // not enough, as the second and fourth cases show.
    for (auto c : {Case{LfoTriggerMode::OneShot, LfoTimingMode::Beat, true},
                   Case{LfoTriggerMode::OneShot, LfoTimingMode::Note, false},
                   Case{LfoTriggerMode::OneShot, LfoTimingMode::Hz, true},
                   Case{LfoTriggerMode::Loop, LfoTimingMode::Hz, false}})
    {
        set (own.triggerMode, c.trigger);
        set (own.timingMode, c.timing);
        EXPECT_EQ (wave.isOneShotSliderShown(), c.shown)
            << static_cast<int> (c.trigger) << static_cast<int> (c.timing);
        // The panel's answer and the component's real visibility are checked apart, so the two
        // cannot drift from each other unnoticed.
        EXPECT_EQ (wave.getOneShotSlider()->isVisible(), c.shown);
    }

    EXPECT_EQ (wave.getOscilloscopeViewMode(), 0); // "Auto" in a Pan panel
    set (document().waveSettings.oscilloscopeViewMode, OscilloscopeViewMode::Magnitude);
    EXPECT_EQ (wave.getOscilloscopeViewMode(), 2);
    EXPECT_FALSE (wave.isOscilloscopeLayerShown (2));
    EXPECT_FALSE (wave.isOscilloscopeLayerShown (3));
    // This setting must switch on layer 3 alone, which is why layer 2 is checked again afterwards.
    set (document().showFilteredSidechain, true);
    EXPECT_TRUE (wave.isOscilloscopeLayerShown (3));
    EXPECT_FALSE (wave.isOscilloscopeLayerShown (2));

    // Free-rate x labels and position texts from the section's speed; none for the note pitch.
    set (own.speed, 0.0f);
    set (own.timingMode, LfoTimingMode::Note);
    EXPECT_TRUE (wave.createTimeLabels (4).isEmpty());
    // An empty std::function converts to false, so callers have to test the converter before
    // calling it.
    EXPECT_FALSE (wave.getGridStringConverter (false));
    set (own.timingMode, LfoTimingMode::Hz);
    // Speed 0 means a cycle of 50 seconds, or 0.02 Hz. With 4 divisions label 4 marks the end of
    // the cycle, and the position 0.25 below is 50 x 0.25 = 12.5 seconds.
    EXPECT_EQ (wave.createTimeLabels (4)[4], "50.0s");
    EXPECT_EQ (wave.getGridStringConverter (false) (0.25f), "12.5s");
}

// The wave line in the band's colour over the grid, the time labels across the top following the LFO's
// length, the section's value labels beside the box, and the zero-breakpoint strip only for a section whose
// value carries the marks.
TEST_F (WavePanelTest, LineLabelsAndMarkerOfTheEditedWave)
{
    const SectionId drive{WarpelId::Drive, 0};
    showModule (WarpelId::Drive); // on, so that no overlay dims the line
    auto panel = makePanel (drive);
    panel->setTopLeftPosition (0, 0);
    auto& wave = waveOf (*panel);
    EXPECT_EQ (wave.getZeroBreakpointMarker(), nullptr);
    EXPECT_EQ (wave.getYLabels()->getLabels(), getSectionConfig (drive).labels);

    set (lfo (drive, 1).timingMode, LfoTimingMode::Beat);
    set (lfo (drive, 1).length, Defs::LfoLength::Bar1);
    // Both ends carry a label, so four quarter steps make five texts.
    EXPECT_EQ (wave.getXLabels()->getLabels(), juce::StringArray ({"0", "1/4", "2/4", "3/4", "4/4"}));
    set (lfo (drive, 1).length, Defs::LfoLength::Bars2);
    EXPECT_EQ (wave.getXLabels()->getLabels()[0], "0");
    // The same rule for any grid: one label more than there are divisions.
    EXPECT_EQ (wave.getXLabels()->getLabels().size(),
               wave.getWaveControl()->getGridUtil().getDivisions().wide + 1);

    // A flat wave in the middle of the box: its line crosses the box's middle row in the band's colour.
    const auto image = snapshot (*panel);
    const auto box = inPanel (*panel, *wave.getWaveAreaBox());
    // The margins at top and bottom may differ, so the middle row is taken from the trimmed area
    // and not from the whole box.
    const auto inner = box.withTrimmedTop (WavePanel::Geometry::innerTop)
                           .withTrimmedBottom (WavePanel::Geometry::innerBottom);
    bool lineFound = false;
    // Searches seven rows in a single column, which leaves room for rounding and line width. The
    // line counts as found at one pixel with strong red and little green.
    for (int y = inner.getCentreY() - 3; y <= inner.getCentreY() + 3; ++y)
    {
        const auto pixel = image.getPixelAt (box.getCentreX(), y);
        lineFound = lineFound || (pixel.getRed() > 200 && pixel.getGreen() < 120);
    }
    EXPECT_TRUE (lineFound) << "the Drive band's line at the box's middle " << box.toString();

    for (const auto& section : getWarpelConfig (WarpelId::Reverb).sections)
    {
        auto reverb = makePanel ({WarpelId::Reverb, section.sectionIndex});
        auto* marker = waveOf (*reverb).getZeroBreakpointMarker();
        EXPECT_EQ (marker != nullptr, section.zeroBreakpointMarks) << section.sectionIndex;
        if (marker != nullptr)
        {
            const auto* area = waveOf (*reverb).getWaveAreaBox();
            // The marker's bounds are relative to the wave area and cover its lowest 11 pixels at
            // full width; in a box 305 high it would start at 305 - 11 = 294.
            EXPECT_EQ (marker->getBounds(),
                       juce::Rectangle<int> (0, area->getHeight() - 11, area->getWidth(), 11));
        }
    }
}

// A tempo-synced point's text: its note position, then its time at the host's tempo as last published, set
// apart; no time while the tempo is unknown.
TEST_F (WavePanelTest, TempoSyncedPositionsReadAsNotesAndTheirTimeAtTheHostsTempo)
{
    const SectionId drive{WarpelId::Drive, 0};
    set (lfo (drive, 1).timingMode, LfoTimingMode::Beat);
    set (lfo (drive, 1).length, Defs::LfoLength::Bar1);
    // Declared before the panel that is given its address, so it is destroyed after it.
    std::atomic<float> tempo{120.0f};
    auto panel = makePanel (drive, nullptr, &tempo);
    // Fetched once and used for all the checks below, so it has to read the tempo at each call and
    // not keep the value from its creation.
    const auto text = waveOf (*panel).getGridStringConverter (true);
    ASSERT_TRUE (text);
    const auto note =
        formatGridPositionLabel (getLfoLengthFraction (static_cast<int> (Defs::LfoLength::Bar1)), 4, 2, 0.25);
    EXPECT_EQ (text (0.25f), note + " ^[" + ValueFormatters::formatSeconds (0.5f) + "^]"); // a quarter at 120
    // Position 0.25 of a bar is one beat, so halving the tempo doubles its time from 60 / 120 =
    // 0.5 to 60 / 60 = 1 second.
    tempo = 60.0f;
    EXPECT_EQ (text (0.25f), note + " ^[" + ValueFormatters::formatSeconds (1.0f) + "^]");
    // NaN is listed besides 0 and -1 because it fails every ordered comparison: a check for `tempo
    // <= 0` alone would let it through.
    for (float unknown : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        tempo = unknown;
        EXPECT_EQ (text (0.25f), note) << unknown;
    }
}

TEST_F (WavePanelTest, FollowerStripNarrowsTheBoxAndFollowsItsState)
{
    const SectionId drive{WarpelId::Drive, 0};
    auto panel = makePanel (drive);
    auto* wave = dynamic_cast<EnvelopeFollowerWarpelWaveUi*> (panel->getWaveUi());
    ASSERT_NE (wave, nullptr);
    auto* follower = wave->getFollowerState();
    ASSERT_NE (follower, nullptr);
    // The state belongs to the document and not to the wave panel, so `follower` can still be used
    // after the panel is replaced further down.
    EXPECT_EQ (follower, module (WarpelId::Drive).getBand (1)->getSection (0)->getEnvelopeFollowerState());

    struct Case
    {
        bool expanded;
        juce::Rectangle<int> strip;
        int boxWidth;
    };
    // The strip ends at the panel's right edge, as 986 + 54 and 828 + 212 both make 1040. The box
    // runs from 42 up to the strip: 986 - 42 = 944 and 828 - 42 = 786. The third case repeats the
    // first to check that collapsing gives the room back.
    for (auto c : {Case{false, {986, 0, 54, 343}, 944}, Case{true, {828, 0, 212, 343}, 786},
                   Case{false, {986, 0, 54, 343}, 944}})
    {
        set (follower->expanded, c.expanded);
        EXPECT_EQ (wave->getStripArea(), c.strip) << c.expanded;
        EXPECT_EQ (wave->getWaveAreaBox()->getBounds(), juce::Rectangle<int> (42, 0, c.boxWidth, 305))
            << c.expanded;
    }
    set (follower->active, true);
    EXPECT_TRUE (wave->getLastSeenActive());
    set (follower->active, false);
    EXPECT_FALSE (wave->getLastSeenActive());

    // Enlarged: no strip, the full box.
    set (follower->expanded, true);
    wave->getZoomButton()->performClick ({});
    panel->updateIfNeeded();
    wave = dynamic_cast<EnvelopeFollowerWarpelWaveUi*> (panel->getWaveUi());
    ASSERT_NE (wave, nullptr);
    EXPECT_TRUE (wave->isEnlarged());
    EXPECT_TRUE (wave->getStripArea().isEmpty());
    EXPECT_EQ (wave->getWaveAreaBox()->getWidth(), 998);
    // A change of the state while enlarged must not bring the strip back either.
    set (follower->expanded, false);
    EXPECT_EQ (wave->getWaveAreaBox()->getWidth(), 998);
}

TEST_F (WavePanelTest, AFollowerPanelForASectionWithoutFollowerKeepsTheFullBox)
{
    // Builds the follower class directly under a plain parent and not through a module panel, so
    // that it can be paired with a section that has no follower state.
    QvComponent parent (carrier);
    parent.setSize (1040, 517);
    WarpelUiContext ui;
    ui.carrier = &carrier;
    auto& wave = addOwned (parent,
                           std::make_unique<EnvelopeFollowerWarpelWaveUi> (
                               ui, 1, &getSectionConfig ({WarpelId::Time, 0}), false, [] {}),
                           Bounds (0, 122, 1040, 395));
    EXPECT_EQ (wave.getFollowerState(), nullptr);
    EXPECT_TRUE (wave.getStripArea().isEmpty());
    EXPECT_EQ (wave.getWaveAreaBox()->getBounds(), juce::Rectangle<int> (42, 0, 998, 305));
}

TEST_F (WavePanelTest, AReplacedWavePanelListensNoMore)
{
    showModule (WarpelId::Crush);
    auto panel = makePanel ({WarpelId::Crush, 0});
    // A SafePointer becomes null when its component is deleted, which lets the test see that the
    // old wave panel is gone.
    juce::Component::SafePointer<juce::Component> first (panel->getWaveUi());
    set (document().selectedSection, SectionId{WarpelId::Crush, 1});
    panel->updateIfNeeded();
    EXPECT_EQ (first, nullptr);
    // Compares addresses, so it relies on getSectionConfig() giving the same object each time for
    // the same section.
    EXPECT_EQ (&waveOf (*panel).getSection(), &getSectionConfig ({WarpelId::Crush, 1}));

    // Changes that the old panel listened to reach only the new one.
    set (module (WarpelId::Crush).on, false);
    set (lfo ({WarpelId::Crush, 0}, 1).speed, 0.9f);
    set (document().waveSettings.oscilloscopeViewMode, OscilloscopeViewMode::Stereo);
    EXPECT_EQ (waveOf (*panel).getOscilloscopeViewMode(), 0);
    panel.reset();
    // The document outlives the panel, so this change checks that the last wave panel has also
    // taken its listeners with it.
    set (module (WarpelId::Crush).on, true);
}

TEST_F (WavePanelTest, TheRebuildFirstColoursTheModuleLookAndFeelsForTheShownBand)
{
    ProductEditorUiContext editorContext (
        std::make_unique<ProductUiContextData> (&processor->getBaseContext(),
                                                [] { return juce::String ("default"); }),
        processor->getUserDocument(), *processor->getBaseContext().getCollectingEventFactory());
    // The context, the carrier that points to it and the panel are created in this order, so each
    // outlives whatever refers to it.
    const UicCarrier editorCarrier (&processor->getBaseContext(), &editorContext);
    auto& factory = editorContext.getUiFactory();
    showModule (WarpelId::Filter);
    // Set before the panel is built, as the first tick colours for the band selected at that time.
    // High is band 2, the index used for the expected colours below.
    set (module (WarpelId::Filter).split.selectedBand, Defs::Band::High);
    auto panel = makePanel ({WarpelId::Filter, 0}, &editorCarrier);
    const auto colours = factory.getModuleColours (static_cast<int> (WarpelId::Filter), 2);
    EXPECT_EQ (factory.getModuleLookAndFeel().findColour (juce::PopupMenu::highlightedBackgroundColourId),
               colours.module);
    EXPECT_EQ (factory.getModuleBaseLookAndFeel().findColour (juce::PopupMenu::highlightedBackgroundColourId),
               colours.base);
    // If the two colours were equal, the checks above could not tell one look-and-feel from the
    // other.
    EXPECT_NE (colours.module, colours.base);
    panel.reset();
}
} // namespace wr::test
