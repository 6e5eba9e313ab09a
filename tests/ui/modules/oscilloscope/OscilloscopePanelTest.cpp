/*
 * Drives the oscilloscope panel through document settings, clicks and drags, and compares what it
 * lays out, labels and paints with worked numbers. The fixture sizes the module area and waveUi()
 * opens the panel on first use, so a setting made before that call is already in the document when
 * the panel is built. Later settings reach the open panel through the document, in some tests
 * after a tick. The last test bypasses waveUi() and builds three kinds of panel from a minimal
 * context.
 */
#include "ui/modules/ModulePanelFixture.h"
#include "ui/toolkit/controls/ControlTestSupport.h"

#include "state/schema/modules/OscilloscopeWarpelState.h"
#include "ui/modules/oscilloscope/OscilloscopeWarpelUi.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/visualisers/OscilloscopeView.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/display/WaveAxisLabels.h"

#include <cmath>

#include <algorithm>

namespace wr::test
{
namespace
{
    class OscilloscopePanel : public ModulePanelFixture
    {
    protected:
        // The editor's module area, whose width the wave panel takes.
        OscilloscopePanel() { area.setSize (1040, 517); }

        OscilloscopeWarpelState& scope() { return document().oscilloscope; }

        // Returns the scope part of the open panel, reached through the split panel that holds it.
        // A missing part ends the test with an exception, because a reference cannot stand for
        // "none" and EXPECT_NE alone would carry on to the dereference.
        OscilloscopeWarpelWaveUi& waveUi()
        {
            // An open panel is kept, so repeated calls do not undo what a test has changed in it.
            if (panel == nullptr)
                openPanel (WarpelId::Oscilloscope);
            auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
            auto* wave =
                split != nullptr ? dynamic_cast<OscilloscopeWarpelWaveUi*> (split->getWaveUi()) : nullptr;
            EXPECT_NE (wave, nullptr);
            if (wave == nullptr)
                throw std::runtime_error ("no scope");
            return *wave;
        }

        // Joins the labels from top to bottom with "|". A label of two lines keeps its line break,
        // as in "0\n[dB]|-6".
        juce::String labels() { return waveUi().getYLabels()->getLabels().joinIntoString ("|"); }

        static void click (ClickControl& control) { control.performClick ({}); }
    };

    // The sign is not ASCII, so its UTF-8 bytes are decoded explicitly.
    const juce::String infinity = juce::String::fromUTF8 ("-\xe2\x88\x9e");
} // namespace

TEST_F (OscilloscopePanel, OpeningClosesTheTriggerPanelAndTheScopeFillsThePanel)
{
    // Set before the panel opens: only then does the later expectation show that opening clears
    // it.
    set (document().audioTriggering.setupIsVisible, 1);
    openPanel (WarpelId::Oscilloscope);
    EXPECT_FALSE (document().audioTriggering.setupIsVisible.m_value);
    auto& wave = waveUi();
    EXPECT_EQ (wave.getBounds(), juce::Rectangle<int> (0, 0, 1040, 517));
    auto* split = dynamic_cast<WarpelUiBandSplitted*> (panel.get());
    EXPECT_EQ (split->getSpectrumBox(), nullptr);
    EXPECT_EQ (split->getControlsBox(), nullptr);
    EXPECT_EQ (wave.getScopeTop(), 0);
    // The box leaves 12 at each side (12 + 1016 + 12 = 1040) and 38 at the bottom (517 - 479) for
    // the row of controls.
    EXPECT_EQ (wave.getWaveAreaBox()->getBounds(), juce::Rectangle<int> (12, 0, 1016, 479));
    // The traces run over the grid, which is inset at the sides only, from the top of the box to its bottom.
    EXPECT_EQ (wave.getOscilloscope()->getBounds(), juce::Rectangle<int> (12, 0, 991, 479));
    // Both start as true, so the check below passes only if the call really clears them.
    bool self = true, children = true;
    wave.getWaveControl()->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children) << "nothing to edit";
    EXPECT_EQ (wave.getZoomButton(), nullptr);

    // The trigger panel opened again: the scope makes room below it and keeps its labels off the centre.
    set (document().audioTriggering.setupIsVisible, 1);
    // The layout is read after a tick, which lets the panel follow the setting.
    tick();
    EXPECT_EQ (waveUi().getScopeTop(), 122);
    // The top moves down by 122 and the height shrinks by as much (479 - 122 = 357), so the bottom
    // edge and the control row stay where they were.
    EXPECT_EQ (waveUi().getWaveAreaBox()->getBounds(), juce::Rectangle<int> (12, 122, 1016, 357));
    // These bounds are relative to the box, hence y stays 0 although the box itself has moved.
    EXPECT_EQ (waveUi().getOscilloscope()->getBounds(), juce::Rectangle<int> (12, 0, 991, 357));
}

TEST_F (OscilloscopePanel, TheDecibelScaleFollowsTheGain)
{
    // One gain setting with the labels expected from the top edge through the centre to the bottom
    // edge. The gain is the stored slider value, not decibels: 0.25 stands for 0 dB and 0.375 for
    // +6 dB.
    struct Case
    {
        float gain;
        const char* viewMode;
        juce::String expected;
    };
    set (scope().viewMode, OscilloscopeWarpelViewMode::Left);
    for (const auto& c :
         {Case{0.25f, "Left", "0\n[dB]|-6|-12|-18|" + infinity + "|-18|-12|-6|0"},
          Case{0.375f, "Left", "-6\n[dB]|-12|-18|-24|" + infinity + "|-24|-18|-12|-6"},
          // +3 dB rounds to +6: the marks move toward the centre, -24 stays above the 0.08 limit.
          Case{0.3125f, "Left", "-6\n[dB]|-12|-18|-24|" + infinity + "|-24|-18|-12|-6"}})
    {
        set (scope().gain, c.gain);
        EXPECT_EQ (labels(), c.expected) << c.gain;
    }
    // The loop leaves the gain at 0.3125, which is 48 * 0.3125 - 12 = 3 dB. The labels round, but
    // the gain itself does not.
    EXPECT_FLOAT_EQ (waveUi().getGainDb(), 3.0f);
}

TEST_F (OscilloscopePanel, NoLabelOfTheScaleRunsIntoAnother)
{
    // Each label's lines, top to bottom; neighbouring labels keep at least a line's pitch between their
    // lines.
    auto check = [this] (const juce::String& what)
    {
        auto& labels = *waveUi().getYLabels();
        const auto boxes = labels.layoutLabels();
        std::vector<std::pair<int, int>> extents; // first line's top, last line's top
        size_t line = 0;
        for (const auto& text : labels.getLabels())
        {
            // layoutLabels() gives one box per line, not per label: "0\n[dB]" uses two boxes, so
            // the index has to advance by the label's line count.
            const auto count = static_cast<size_t> (juce::StringArray::fromLines (text).size());
            // Stops the check before a label with more lines than boxes would read past the end.
            ASSERT_LE (line + count, boxes.size());
            extents.emplace_back (boxes[line].box.getY(), boxes[line + count - 1].box.getY());
            line += count;
        }
        // Sorted by height, neighbours in the vector are neighbours on the screen, whatever order
        // the labels come in.
        std::sort (extents.begin(), extents.end());
        // Nor does the top one run into the time labels across the top of the scope (the same box's top).
        ASSERT_NE (waveUi().getXLabels(), nullptr);
        ASSERT_FALSE (extents.empty());
        EXPECT_GE (extents.front().first, waveUi().getXLabels()->getBottom()) << what;
        // Both values are tops of lines: the last line of the upper label and the first of the
        // lower one. A difference of one line height therefore means that they just do not
        // overlap.
        for (size_t i = 1; i < extents.size(); ++i)
            EXPECT_GE (extents[i].first - extents[i - 1].second, WaveYLabels::lineHeight)
                << what << ": " << labels.getLabels().joinIntoString ("|") << " at " << i;
    };
    // Sixteen combinations; the gains are 0, +6, +3 and -3 dB, so scales that need rounding are
    // covered too.
    for (bool trigger : {false, true})
        for (auto mode : {OscilloscopeWarpelViewMode::Split, OscilloscopeWarpelViewMode::Left})
            for (float gain : {0.25f, 0.375f, 0.3125f, 0.1875f})
            {
                // Closing first makes each combination lay out a newly built panel.
                closePanel();
                set (scope().viewMode, mode);
                set (scope().gain, gain);
                openPanel (WarpelId::Oscilloscope);
                // This has to follow openPanel(), since opening the oscilloscope closes the
                // trigger panel and would undo the setting.
                set (document().audioTriggering.setupIsVisible, trigger ? 1 : 0);
                tick();
                check (juce::String (gain) + (trigger ? " trigger" : "") +
                       (mode == OscilloscopeWarpelViewMode::Split ? " split" : " left"));
            }
}

TEST_F (OscilloscopePanel, EveryScaleTextIsDrawnWholeLeftOfTheScope)
{
    // The unit line "[dB]" is the widest text of the scale; "-18" the widest number.
    set (scope().viewMode, OscilloscopeWarpelViewMode::Split);
    auto& wave = waveUi();
    auto& labels = *wave.getYLabels();
    const auto* font = labels.getAttributes().find (WaveYLabelsKeys::FONT);
    // The lambda below dereferences the font twice, through the attribute pointer and its value,
    // so both must exist.
    ASSERT_TRUE (font != nullptr && font->has_value());
    auto widthOf = [&font] (const juce::String& text) { return (*font)->getStringWidthFloat (text); };
    // The left edge of the traces, converted from the view's own coordinates to those of the wave
    // panel.
    const auto scopeLeft =
        wave.getLocalArea (wave.getOscilloscope(), wave.getOscilloscope()->getLocalBounds()).getX();

    const auto boxes = labels.layoutLabels();
    ASSERT_GE (boxes.size(), 2u);
    // The second box belongs to the second line of the first label, "0\n[dB]".
    ASSERT_EQ (boxes[1].text, "[dB]");
    for (const auto& line : boxes)
    {
        // A text wider than its box loses its last letters.
        EXPECT_LE (widthOf (line.text), static_cast<float> (line.box.getWidth())) << line.text;
        EXPECT_GE (line.box.getX(), 0) << line.text;
        EXPECT_LE (labels.getX() + line.box.getRight(), scopeLeft) << line.text << ": into the scope";
    }

    // Painted, the unit line's letters span the whole text, the closing bracket too, and keep off both edges.
    const auto unit = boxes[1].box;
    for (float scale : {1.0f, 1.5f})
    {
        const auto picture = snapshot (labels, scale);
        // The range starts inverted, so the first inked pixel sets both ends. If nothing is
        // painted, last stays -1 and the assertion after the loops fails.
        int first = picture.getWidth(), last = -1;
        // Only the pixel rows of the unit line are searched; its box is in unscaled units and has
        // to be multiplied by the snapshot's scale.
        for (int y = juce::roundToInt (unit.getY() * scale); y < juce::roundToInt (unit.getBottom() * scale);
             ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                if (picture.getPixelAt (x, y).getAlpha() > 0)
                {
                    first = std::min (first, x);
                    last = std::max (last, x);
                }
        ASSERT_GE (last, first) << scale;
        // Back to unscaled units, to compare with the font's widths: 30 pixels at scale 1.5 are 20
        // units.
        const float inked = static_cast<float> (last - first + 1) / scale;
        // The limit lies midway between the widths with and without the bracket. With widths of 20
        // and 16, for example, the ink would have to exceed 18, which leaves room for the blank
        // margins of the letters.
        EXPECT_GT (inked, 0.5f * (widthOf ("[dB]") + widthOf ("[dB"))) << scale << ": the bracket is missing";
        EXPECT_GT (first, 0) << scale << ": cut at the left";
        EXPECT_LT (last, picture.getWidth() - 1) << scale << ": cut at the right";
    }
}

TEST_F (OscilloscopePanel, SplitGivesEachLaneItsScaleAndTheBorderLabelsKeepApart)
{
    set (scope().gain, 0.25f);
    set (scope().viewMode, OscilloscopeWarpelViewMode::Split);
    auto& wave = waveUi();
    const auto& scale = wave.getScale();
    // Nine labels for each of the two lanes. The lines below index up to 17, so a wrong count must
    // end the test here.
    ASSERT_EQ (scale.labels.size(), 18);
    EXPECT_EQ (scale.firstLaneCount, 9);
    EXPECT_EQ (scale.labels[9], "0") << "the bottom lane's scale has no unit";
    // Positions run from -1 at a lane's top to 1 at its bottom. Labels 8 and 9 meet at the border
    // between the lanes, and each is pulled back a little from its edge.
    EXPECT_FLOAT_EQ (scale.labelPositions[8], 0.99f);
    EXPECT_FLOAT_EQ (scale.labelPositions[9], -0.98f);
    // The top lane's labels lie in the top half, the bottom lane's in the bottom half, in order.
    for (int i = 0; i < 18; ++i)
    {
        const float y = wave.labelPosition (i);
        EXPECT_EQ (y < 0.5f, i < 9) << i;
        // Label 9 starts the bottom lane and has no predecessor there; the check of the halves
        // already places it below label 8.
        if (i > 0 && i != 9)
        {
            EXPECT_GT (y, wave.labelPosition (i - 1)) << i;
        }
    }
    auto* view = wave.getOscilloscope();
    ASSERT_NE (view, nullptr);
    // The fallback passed to getAttribute() differs from the expected value here and in the
    // channel checks, so an attribute that was never set fails instead of passing by chance.
    EXPECT_EQ (view->getAttribute (OscilloscopeViewKeys::VIEW_MODE, -1), 0);
    EXPECT_TRUE (view->getAttribute (OscilloscopeViewKeys::DRAW_LEFTCHANNEL, false));
    EXPECT_TRUE (view->getAttribute (OscilloscopeViewKeys::DRAW_RIGHTCHANNEL, false));

    set (scope().viewMode, OscilloscopeWarpelViewMode::Right);
    EXPECT_FALSE (view->getAttribute (OscilloscopeViewKeys::DRAW_LEFTCHANNEL, true));
    EXPECT_EQ (wave.getScale().labels.size(), 9);
}

TEST_F (OscilloscopePanel, AGainFromADocumentOutsideItsRangeStaysOnTheScale)
{
    // One value far above the range and one below it; both have to end within the -12 to 36 dB
    // that the scale covers.
    for (float gain : {1.0e30f, -5.0f})
    {
        set (scope().gain, gain);
        auto& wave = waveUi();
        EXPECT_TRUE (std::isfinite (wave.getGainDb())) << gain;
        EXPECT_GE (wave.getGainDb(), -12.0f);
        EXPECT_LE (wave.getGainDb(), 36.0f);
        EXPECT_TRUE (std::isfinite (wave.getOscilloscope()->getGain()));
        EXPECT_GE (wave.getYLabels()->getLabels().size(), 1);
    }
    // NaN cannot be clamped to either end, so it falls back to 0.25, which is 0 dB. Values that
    // are merely too large or too small go to the nearer end, 1 or 0.
    EXPECT_EQ (OscilloscopeWarpelWaveUi::displayGain (std::numeric_limits<float>::quiet_NaN()), 0.25f);
    EXPECT_EQ (OscilloscopeWarpelWaveUi::displayGain (1.0e30f), 1.0f);
    EXPECT_EQ (OscilloscopeWarpelWaveUi::displayGain (-5.0f), 0.0f);
}

TEST_F (OscilloscopePanel, AFlatViewKeepsItsLanesUntilItHasHeightAgain)
{
    set (scope().viewMode, OscilloscopeWarpelViewMode::Left);
    auto& wave = waveUi();
    auto* view = wave.getOscilloscope();
    ASSERT_NE (view, nullptr);
    const float before = wave.labelPosition (0);
    // At height 2 the formula at the end of this test would give (1 - 1) / 2 = 0 and put the
    // labels on the centre line. The previous lanes have to remain instead.
    wave.getWaveAreaBox()->setSize (wave.getWaveAreaBox()->getWidth(), 2);
    EXPECT_TRUE (std::isfinite (wave.labelPosition (0)));
    EXPECT_FLOAT_EQ (wave.labelPosition (0), before);
    wave.getWaveAreaBox()->setSize (wave.getWaveAreaBox()->getWidth(), 200);
    EXPECT_NEAR (wave.labelPosition (0), 0.005f, 1e-6f) << "centre 0.5 less (100 - 1) / 200";
}

TEST_F (OscilloscopePanel, ChangingHowTheScopeIsTriggeredUnfreezesIt)
{
    // Frozen before the panel exists, to show that opening it clears the flag.
    set (scope().frozen, 1);
    openPanel (WarpelId::Oscilloscope);
    EXPECT_FALSE (scope().frozen.m_value) << "a new panel is never frozen";

    auto& lfo = document().oscilloscope.getBand (2)->getSection (0)->lfo;
    struct Case
    {
        const char* what;
        // Runs only when the loop calls it, after the scope has been frozen again.
        std::function<void()> change;
    };
    for (const auto& c : {Case{"speed of another band", [&] { set (lfo.speed, 0.7f); }},
                          Case{"trigger mode", [&] { set (lfo.triggerMode, LfoTriggerMode::Loop); }},
                          Case{"solo", [&] { set (scope().split.soloSelectedBand, 1); }}})
    {
        set (scope().frozen, 1);
        // Makes sure that the freeze has reached the view; otherwise the last expectation would
        // hold without any change having released it.
        ASSERT_TRUE (waveUi().getOscilloscope()->isFrozen());
        c.change();
        EXPECT_FALSE (scope().frozen.m_value) << c.what;
        EXPECT_FALSE (waveUi().getOscilloscope()->isFrozen()) << c.what;
    }
}

TEST_F (OscilloscopePanel, EachControlOfTheRowSetsItsSetting)
{
    auto& wave = waveUi();
    // The gain slider: a drag up zooms in.
    auto* gain = wave.getGainSlider();
    ASSERT_NE (gain, nullptr);
    const float before = scope().gain.m_value;
    // Stands in for the mouse pointer during the drag; the slider gets its own access back when
    // this is replaced by null below.
    auto pointer = std::make_shared<RecordingPointer>();
    gain->setPointerAccess (pointer);
    const juce::Point<float> centre (gain->getWidth() * 0.5f, gain->getHeight() * 0.5f);
    pointer->position = gain->localPointToGlobal (centre);
    gain->getMouseListener().mouseDown (mouseEventAt (*gain, centre));
    // Offsets count from the press, not from the previous event, and up is negative y: the drag
    // goes 1 pixel and then on to 40 in all.
    gain->getMouseListener().mouseDrag (mouseEventAt (*gain, centre.translated (0.0f, -1.0f)));
    gain->getMouseListener().mouseDrag (mouseEventAt (*gain, centre.translated (0.0f, -40.0f)));
    gain->getMouseListener().mouseUp (mouseEventAt (*gain, centre.translated (0.0f, -40.0f)));
    gain->setPointerAccess (nullptr);
    EXPECT_GT (scope().gain.m_value, before);
    // The view takes a linear factor that doubles with each 6 dB: 0 dB gives 1, 3 dB about 1.41
    // and 6 dB gives 2.
    EXPECT_FLOAT_EQ (wave.getOscilloscope()->getGain(), std::exp2 (wave.getGainDb() / 6.0f));

    // The index of a button equals the numeric value of the mode it selects, so reordering either
    // one breaks this.
    for (int mode = 0; mode < 4; ++mode)
    {
        click (*wave.getViewModeButton (mode));
        EXPECT_EQ (static_cast<int> (scope().viewMode.m_value), mode);
    }

    // Remembered first, so the test needs only a toggle and does not depend on the default.
    const bool sidechain = scope().showSidechain.m_value;
    click (*wave.getSidechainOption());
    EXPECT_NE (scope().showSidechain.m_value, sidechain);
    // Layer 2 is read next, which needs at least three layers.
    ASSERT_GT (wave.getOscilloscope()->getNumLayers(), 2);
    EXPECT_EQ (wave.getOscilloscope()->getLayer (2).isActive(), scope().showSidechain.m_value);

    click (*wave.getFreezeOption());
    EXPECT_TRUE (scope().frozen.m_value);
    EXPECT_TRUE (wave.getOscilloscope()->isFrozen());

    // The row sits on one line at the bottom, inside the panel.
    for (juce::Component* c :
         {static_cast<juce::Component*> (gain), static_cast<juce::Component*> (wave.getViewModeButton (0)),
          static_cast<juce::Component*> (wave.getSidechainOption()),
          static_cast<juce::Component*> (wave.getFreezeOption())})
    {
        // Bounds are converted to the wave panel's coordinates, so the controls may have different
        // parents.
        const auto bounds = wave.getLocalArea (c, c->getLocalBounds());
        EXPECT_EQ (bounds.getY(), wave.getHeight() - 38);
        EXPECT_LE (bounds.getRight(), wave.getWidth());
    }
}

// The snapshot tool builds panels so: the displays that need the processor stay empty.
TEST_F (OscilloscopePanel, TheDriveDynamicsAndScopePanelsBuildAndPaintWithoutAProcessor)
{
    for (auto module : {WarpelId::Drive, WarpelId::Dynamics, WarpelId::Oscilloscope})
    {
        // Only the module, the carrier and the parent are filled in; the other fields keep their
        // defaults, and the panel has to cope with that.
        WarpelUiContext bare;
        bare.warpelId = static_cast<int> (module);
        bare.carrier = &carrier;
        bare.parent = &area;
        auto lone = createModulePanel (module, bare);
        ASSERT_NE (lone, nullptr);
        area.addAndMakeVisible (*lone);
        // Brings the panel up to date directly, as no editor tick runs for it here.
        lone->updateIfNeeded();
        for (float scale : {1.0f, 1.5f})
            EXPECT_EQ (snapshot (*lone, scale).getWidth(), juce::roundToInt (1040 * scale));
        // The area only refers to the panel and does not own it, so it is detached before lone is
        // destroyed and the next module is added.
        area.removeChildComponent (lone.get());
    }
}
} // namespace wr::test
