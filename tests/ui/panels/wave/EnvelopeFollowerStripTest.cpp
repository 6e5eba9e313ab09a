/*
 * Builds the wave panel of a module section and checks the envelope follower strip inside it: its
 * folding and layout, texts, option pages, listen button, band sliders, meters and label. The
 * fixture selects a section in the document, builds the panel for it and reaches the strip through
 * the wave panel. Tests then change the follower's state and look at the strip, or click the strip
 * and look at the state. Input monitoring is one state for the whole document, so strips compete
 * for it and mark their claim with an instance number.
 */
#include "../PanelTestSupport.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/context/FollowerMeters.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "ui/panels/WarpelUi.h"
#include "ui/panels/wave/EnvelopeFollowerWarpelRackControls.h"
#include "ui/panels/wave/EnvelopeFollowerWarpelWaveUi.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/RangeSliderControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"

#include <algorithm>

namespace wr::test
{
namespace
{
    // Adds nothing to the band-split panel but a public constructor, so the tests can build one
    // from a context.
    class ShownModulePanel : public WarpelUiBandSplitted
    {
    public:
        explicit ShownModulePanel (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}
    };

    juce::String textOf (CompositeControl& control, const char* part)
    {
        auto* label = dynamic_cast<LabelElement*> (control.findElement (part));
        return label != nullptr ? label->getShownText() : juce::String ("<none>");
    }

    // JUCE reports two flags, one for the component and one for its children. Only the first is
    // returned, so a component that lets clicks through to its children alone counts as taking
    // none.
    bool takesClicks (juce::Component& component)
    {
        bool self = false, children = false;
        component.getInterceptsMouseClicks (self, children);
        return self;
    }

    /** The texts of the set buttons on a page, left to right, with their bounds. */
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> optionsOf (juce::Component& page)
    {
        std::vector<std::pair<juce::String, juce::Rectangle<int>>> options;
        // The buttons come in child order and are not sorted by position, so the tests also check
        // where the outer ones lie.
        for (auto* child : page.getChildren())
            if (auto* option = dynamic_cast<SetControl*> (child))
                options.emplace_back (textOf (*option, "FRONT"), option->getBounds());
        return options;
    }

    /** The pixels of a paint of the control at the scale that the part changes: the bounding box of where a
        paint with the part shown alone (of the parts given) differs from a paint with none of them shown. */
    juce::Rectangle<int> inkOf (juce::Component& control, juce::Component& part,
                                std::initializer_list<juce::Component*> parts, float scale)
    {
        // All the given parts are hidden first, so that the two paints differ only by the one part
        // shown in between.
        for (auto* p : parts)
            p->setVisible (false);
        const auto bare = control.createComponentSnapshot (control.getLocalBounds(), false, scale);
        part.setVisible (true);
        const auto shown = control.createComponentSnapshot (control.getLocalBounds(), false, scale);
        // All the parts are made visible again, whatever they were before, so callers should pass
        // only parts that are normally shown.
        for (auto* p : parts)
            p->setVisible (true);

        juce::Rectangle<int> ink;
        // The box grows with each changed pixel and is in image pixels, not component units: at a
        // scale of 1.5 an x of 30 lies 20 units into the control. It stays empty if the part
        // paints nothing.
        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
                if (shown.getPixelAt (x, y) != bare.getPixelAt (x, y))
                    ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                        : ink.getUnion (juce::Rectangle<int> (x, y, 1, 1));
        return ink;
    }
} // namespace

/** The follower strip of a module section, as the wave panel of the shown module builds it. */
class FollowerStripTest : public PanelFixture
{
protected:
    // The pointers on the way are not checked, so the module, band and section have to exist and
    // the section has to have a follower. Band 1, the default, is the one between the two
    // crossovers.
    EnvelopeFollowerWarpelRackState& follower (SectionId id, int band = 1)
    {
        return *document()
                    .getModuleState (id.warpelId)
                    ->getBand (band)
                    ->getSection (id.localSectionIndex)
                    ->getEnvelopeFollowerState();
    }

    std::unique_ptr<ShownModulePanel> makePanel (SectionId section)
    {
        // The section is selected before the panel is built, and the panel is brought up to date
        // before it is handed out, so callers can reach the wave panel and its strip at once. The
        // selection stays in the document, so a second call moves it for panels built earlier too.
        set (document().selectedSection, section);
        WarpelUiContext ui;
        ui.warpelId = static_cast<int> (section.warpelId);
        ui.carrier = &carrier;
        auto panel = std::make_unique<ShownModulePanel> (ui);
        panel->updateIfNeeded();
        return panel;
    }

    static EnvelopeFollowerWarpelWaveUi& waveOf (const ShownModulePanel& panel)
    {
        // The ASSERT macros need a function that returns void, so this helper reports a wrong
        // panel type with EXPECT.
        auto* wave = dynamic_cast<EnvelopeFollowerWarpelWaveUi*> (panel.getWaveUi());
        EXPECT_NE (wave, nullptr);
        return *wave;
    }

    static EnvelopeFollowerWarpelRackControls& stripOf (const ShownModulePanel& panel)
    {
        auto* strip = waveOf (panel).getStrip();
        EXPECT_NE (strip, nullptr);
        return *strip;
    }

    /** The dynamics box's pages, top to bottom (only those shown). */
    static std::vector<juce::Component*> pagesOf (EnvelopeFollowerWarpelRackControls& strip)
    {
        std::vector<juce::Component*> pages;
        for (auto* page : strip.getDynamicsBox()->getChildren())
            if (page->isVisible())
                pages.push_back (page);
        return pages;
    }

    // There is one monitoring state for the document. Its instance id tells which strip holds it.
    InputMonitoringStateModel& monitoring() { return document().inputMonitoring; }
};

TEST_F (FollowerStripTest, FoldsBetweenFiftyFourAndTwoHundredTwelveWithItsControlsInPlace)
{
    struct Case
    {
        SectionId section;
        int height;
    };
    // The Drive strip can fold; the Dynamics strip is pinned and stays open whatever its state
    // says. The panel heights differ, so both sections also test the parts that stretch.
    for (auto c : {Case{{WarpelId::Drive, 0}, 343}, Case{{WarpelId::Dynamics, 0}, 395}})
    {
        auto panel = makePanel (c.section);
        auto& strip = stripOf (*panel);
        const int h = c.height;
        const bool pinned = c.section.warpelId == WarpelId::Dynamics;
        EXPECT_EQ (strip.isPinned(), pinned);

        auto check = [&] (bool expanded, const char* when)
        {
            const int width = expanded ? 212 : 54;
            // The right edge stays at 1040 and the strip grows to the left: it starts at 986 when
            // folded and at 828 when open.
            EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (1040 - width, 0, width, h)) << when;
            // The two sliders trade places. Folded, the amount slider fills the 54 pixels on view
            // and the threshold slider starts at 54, just outside them. Open, the threshold slider
            // comes first. The boxes from x 111 on keep their place in both states, so folding
            // hides them by width alone.
            EXPECT_EQ (strip.getThresholdSlider()->getBounds(),
                       juce::Rectangle<int> (expanded ? 0 : 54, 56, 54, h - 56))
                << when;
            EXPECT_EQ (strip.getAmountSlider()->getBounds(),
                       juce::Rectangle<int> (expanded ? 54 : 0, 56, 54, h - 56))
                << when;
            EXPECT_EQ (strip.getPowerButton()->getBounds(), juce::Rectangle<int> (0, 15, width, 38)) << when;
            EXPECT_EQ (strip.getExpandButton()->getBounds(), juce::Rectangle<int> (0, 0, width, 14)) << when;
            EXPECT_EQ (strip.getInputBox()->getBounds(), juce::Rectangle<int> (111, 56, 101, 61)) << when;
            EXPECT_EQ (strip.getDynamicsBox()->getBounds(), juce::Rectangle<int> (111, 120, 101, h - 62))
                << when;
        };
        // A new strip already has its final width: 212 if it is pinned and 54 otherwise.
        check (pinned, "new");
        set (follower (c.section).expanded, true);
        check (true, "expanded");
        set (follower (c.section).expanded, false);
        // Clearing the flag folds the Drive strip back to 54 but leaves the pinned one at 212.
        check (pinned, "folded again");
        // A pinned strip's fold button neither shows nor clicks.
        EXPECT_EQ (takesClicks (*strip.getExpandButton()), !pinned);
    }
}

TEST_F (FollowerStripTest, CaptionsReadoutsAndPagesFollowTheVariantModeAndDepth)
{
    {
        auto panel = makePanel ({WarpelId::Dynamics, 0});
        auto& strip = stripOf (*panel);
        auto& state = follower ({WarpelId::Dynamics, 0});
        EXPECT_EQ (textOf (*strip.getAmountSlider(), "CAPTION"), "Ratio");
        EXPECT_EQ (textOf (*strip.getThresholdSlider(), "CAPTION"), "Thresh");
        // The ratio is 1 / (1 - 0.99x): 1 at x = 0, about 1.98 at 0.5 and 100 at 1. The factor
        // 0.99 keeps the divisor above zero at full amount.
        for (float x : {0.0f, 0.5f, 1.0f})
        {
            set (state.amount, x);
            EXPECT_EQ (textOf (*strip.getAmountSlider(), "VALUE"),
                       ValueFormatters::formatWithSignificantDigits (3, 1.0f / (1.0f - 0.99f * x)) + " : 1")
                << x;
        }
        set (state.threshold, 0.5f);
        EXPECT_EQ (textOf (*strip.getThresholdSlider(), "VALUE"), "-30.0dB");
        // Attack, hold, release and makeup; no depth page, no "Envelope" label.
        EXPECT_EQ (pagesOf (strip).size(), 4u);
        EXPECT_EQ (strip.getPowerButton()->findElement ("LABEL"), nullptr);
    }

    // Depth 8 (index 2) at full reads 800 % in Add and Multiply, and at none in Duck.
    struct Case
    {
        SectionId section;
        int mode;
        float amount;
        const char* text;
        bool centreLine;
    };
    // In the Drive section's mode 0 the amount has its zero in the middle, marked by the centre
    // line: 0.75 lies halfway from 0.5 to full and reads half of 800%. The Reverb case uses the
    // same mode number, but there an amount of 0 reads 800% and no centre line shows, so the
    // reading depends on the section as well as the mode.
    for (auto c : {Case{{WarpelId::Drive, 0}, 0, 1.0f, "800%", true},
                   Case{{WarpelId::Drive, 0}, 1, 1.0f, "800%", false},
                   Case{{WarpelId::Reverb, 0}, 0, 0.0f, "800%", false},
                   Case{{WarpelId::Drive, 0}, 0, 0.75f, "400%", true}})
    {
        auto panel = makePanel (c.section);
        auto& strip = stripOf (*panel);
        auto& state = follower (c.section);
        // Mode, depth and amount are set while the strip is on show, so its text and centre line
        // have to follow each change.
        set (state.mode, static_cast<EnvelopeFollowerWarpelRackMode> (c.mode));
        set (state.depth, EnvelopeFollowerWarpelRackDepth::Depth2);
        set (state.amount, c.amount);
        EXPECT_EQ (textOf (*strip.getAmountSlider(), "VALUE"), c.text) << c.mode << " " << c.amount;
        EXPECT_EQ (strip.getAmountSlider()->findElement ("CENTER")->isVisible(), c.centreLine) << c.mode;
        EXPECT_EQ (textOf (*strip.getAmountSlider(), "CAPTION"), "Amount");
    }
}

TEST_F (FollowerStripTest, OptionRowsSpanTheirPageAndTheNoisePitchHasNoModePage)
{
    {
        auto panel = makePanel ({WarpelId::Noise, 1});
        auto pages = pagesOf (stripOf (*panel));
        // Attack, hold, release, shift, depth.
        ASSERT_EQ (pages.size(), 5u);
        const auto depths = optionsOf (*pages.back());
        ASSERT_EQ (depths.size(), 3u);
        EXPECT_EQ (depths[0].first, "1x");
        EXPECT_EQ (depths[1].first, "2x");
        EXPECT_EQ (depths[2].first, "4x");
        // The outer buttons sit one pixel inside the page's edges. The gaps on either side of the
        // middle one may differ by a pixel, since an odd amount of free space cannot be halved: 25
        // pixels split into 12 and 13.
        EXPECT_EQ (depths[0].second.getX(), 1);
        EXPECT_EQ (depths[2].second.getRight(), pages.back()->getWidth() - 1);
        // The middle one halves the free space.
        EXPECT_NEAR (depths[1].second.getX() - depths[0].second.getRight(),
                     depths[2].second.getX() - depths[1].second.getRight(), 1);
    }
    {
        auto panel = makePanel ({WarpelId::Reverb, 0});
        auto pages = pagesOf (stripOf (*panel));
        // On the Reverb strip the mode page comes first. The Noise section above has none, which
        // is why its five pages begin with the attack.
        const auto modes = optionsOf (*pages.front());
        ASSERT_EQ (modes.size(), 2u);
        EXPECT_EQ (modes[0].first, "Follow");
        EXPECT_EQ (modes[1].first, "Duck");
        EXPECT_EQ (modes[0].second.getX(), 1);
        EXPECT_EQ (modes[1].second.getRight(), pages.front()->getWidth() - 1);
        // The pages stack 4 pixels apart from y 5.
        int y = 5;
        // Each page starts 4 pixels below the end of the one before: after a page 20 pixels high
        // at y 5, the next has to be at 29. The heights are read from the pages, so only the gaps
        // are fixed here.
        for (auto* page : pages)
        {
            EXPECT_EQ (page->getPosition(), juce::Point<int> (5, y));
            y += page->getHeight() + 4;
        }
    }
}

TEST_F (FollowerStripTest, ListenTakesTheMonitoringAndGivesBackOnlyItsOwn)
{
    const SectionId drive{WarpelId::Drive, 0}, crush{WarpelId::Crush, 0};
    // Both followers have to be active, because the listen toggle of an inactive one takes no
    // clicks, as the end of this test shows.
    set (follower (drive).active, true);
    set (follower (crush).active, true);
    auto panel = makePanel (drive);
    auto& strip = stripOf (*panel);
    // The module id sits above bit 16, the band in bits 8 to 15 and the section below. For band 1
    // and section 0 that is the id times 65536 plus 256, so no two strips share a number.
    const int instance = (static_cast<int> (WarpelId::Drive) << 16) | (1 << 8) | 0;
    EXPECT_EQ (strip.getInstance(), instance);

    auto* toggle = strip.getListenToggle();
    toggle->performClick ({});
    EXPECT_EQ (monitoring().mode.m_value, InputMonitoringMode::DetectorInput);
    EXPECT_EQ (monitoring().source.m_value, Defs::InputMonitoringSource::EnvelopeFollower);
    EXPECT_EQ (monitoring().instanceId.m_value, instance);
    // The toggle reads on only while the monitoring carries this strip's instance number.
    EXPECT_EQ (toggle->getValueAdapter()->getIndex(), 1);

    // Another strip takes it: this toggle goes off, and clicking it on and off again leaves the other's.
    {
        auto other = makePanel (crush);
        // The second strip overwrites the instance id while the first panel is still alive. That
        // has to turn the first toggle off, although nobody clicked it.
        stripOf (*other).getListenToggle()->performClick ({});
        const int crushInstance = (static_cast<int> (WarpelId::Crush) << 16) | (1 << 8);
        EXPECT_EQ (monitoring().instanceId.m_value, crushInstance);
        EXPECT_EQ (toggle->getValueAdapter()->getIndex(), 0);
        // This strip going leaves the other's monitoring alone; the other's going ends it.
        panel.reset();
        // The first strip is gone, but the monitoring carries the Crush strip's number, so it has
        // to stay on.
        EXPECT_EQ (monitoring().mode.m_value, InputMonitoringMode::DetectorInput);
    }
    // The end of the scope destroyed the Crush panel. Its strip still held the monitoring, so this
    // time it is switched off.
    EXPECT_EQ (monitoring().mode.m_value, InputMonitoringMode::Off);

    // Hiding a strip turns its toggle off without touching the monitoring.
    panel = makePanel (drive);
    // The references taken from the first panel died with it, so the strip is fetched again from
    // the new one.
    auto& again = stripOf (*panel);
    again.getListenToggle()->performClick ({});
    again.setVisible (false);
    EXPECT_EQ (again.getListenToggle()->getValueAdapter()->getIndex(), 0);
    // Hiding resets the toggle only. The monitoring still runs under this strip's number, so the
    // strip has something to give back later.
    EXPECT_EQ (monitoring().mode.m_value, InputMonitoringMode::DetectorInput);

    // Switching the follower off rebuilds the strip: the old one gives the monitoring back, the new toggle
    // takes no clicks.
    set (follower (drive).active, false);
    // The toggle already read off before this point, yet the monitoring ends with the strip. What
    // counts is the instance number and not the toggle.
    EXPECT_EQ (monitoring().mode.m_value, InputMonitoringMode::Off);
    // The rebuild replaced the strip, so the earlier reference must not be used any more.
    auto& rebuilt = stripOf (*panel);
    EXPECT_FALSE (takesClicks (*rebuilt.getListenToggle()));
}

TEST_F (FollowerStripTest, BandModeSliderShowsTheCrossoverBandUntilTheFilterIsFree)
{
    auto& split = document().getModuleState (WarpelId::Drive)->split;
    set (split.lowFrequencyParameter, 0.3f);
    set (split.highFrequencyParameter, 0.7f);
    struct Case
    {
        int band;
        float low, high;
    };
    // Crossovers at 0.3 and 0.7 cut the range 0 to 1 into three bands, and the slider has to show
    // the edges of the selected one: 0 to 0.3, 0.3 to 0.7 or 0.7 to 1.
    for (auto c : {Case{0, 0.0f, 0.3f}, Case{1, 0.3f, 0.7f}, Case{2, 0.7f, 1.0f}})
    {
        // The band is selected before the panel is built, so that the strip belongs to that band's
        // follower.
        set (split.selectedBand, static_cast<Defs::Band> (c.band));
        auto panel = makePanel ({WarpelId::Drive, 0});
        auto& strip = stripOf (*panel);
        auto* bandMode = strip.getBandModeSlider();
        ASSERT_NE (bandMode, nullptr);
        EXPECT_FLOAT_EQ (bandMode->getLowAdapter().getNormalisedValue(), c.low) << c.band;
        EXPECT_FLOAT_EQ (bandMode->getHighAdapter().getNormalisedValue(), c.high) << c.band;
        // In this state the slider only displays the band that the crossovers set, so it takes no
        // clicks. The free slider that replaces it does.
        EXPECT_FALSE (takesClicks (*bandMode));
        EXPECT_TRUE (bandMode->isVisible());
        EXPECT_FALSE (strip.getFreeBandSlider()->isVisible());
        EXPECT_EQ (bandMode->getBounds(), juce::Rectangle<int> (0, 36, 101, 24));

        // The flag is set on the follower of the band on show. The same strip has to swap its
        // sliders at once, as the pointers taken before the change are still used after it.
        set (follower ({WarpelId::Drive, 0}, c.band).filterSetupIsFree, true);
        EXPECT_FALSE (bandMode->isVisible());
        EXPECT_TRUE (strip.getFreeBandSlider()->isVisible());
        EXPECT_TRUE (takesClicks (*strip.getFreeBandSlider()));
    }
}

TEST_F (FollowerStripTest, TheStripsMetersReadTheRecordTheProcessorWrites)
{
    auto panel = makePanel ({WarpelId::Drive, 0});
    auto& strip = stripOf (*panel);
    // Module, band and section have to name the strip built above, since each follower has its own
    // record.
    auto* meters = processor->getEnvelopeFollowerMeters (static_cast<int> (WarpelId::Drive), 1, 0);
    ASSERT_NE (meters, nullptr);
    meters->inputLeft.publishMax (0.5f);
    meters->modulation.publishMax (0.25f);
    // Without this check the test could pass on a record that had been empty all along.
    ASSERT_GT (meters->inputLeft.getCount(), 0);
    // A folded strip is 54 pixels wide and leaves the parts further right outside its bounds.
    // Unfolding brings them into the painted area.
    strip.setExpanded (true);
    snapshot (strip);
    // Painting the meters took the values the processor left.
    EXPECT_EQ (meters->inputLeft.getCount(), 0);
    EXPECT_EQ (meters->modulation.getCount(), 0);
}

TEST_F (FollowerStripTest, TheEnvelopeLabelKeepsClearOfThePowerSymbolAtBothScales)
{
    // Every section with a follower strip of the modules the rack shows; the compressor's strip has no label.
    const std::vector<SectionId> sections{{WarpelId::Crush, 0},  {WarpelId::Crush, 1}, {WarpelId::Filter, 0},
                                          {WarpelId::Filter, 1}, {WarpelId::Pan, 0},   {WarpelId::Reverb, 0},
                                          {WarpelId::Reverb, 1}, {WarpelId::Width, 0}, {WarpelId::Noise, 0},
                                          {WarpelId::Noise, 1},  {WarpelId::Drive, 0}, {WarpelId::Liquid, 0},
                                          {WarpelId::Liquid, 1}};
    // Checks the list above against the registry, so that an enabled module's section with a
    // follower cannot be left out. Sections with makeup are skipped, because their strip has no
    // label. A new follower section therefore has to be added to the list by hand.
    for (int id = 0; id < kNumWarpelIds; ++id)
    {
        const auto& config = getWarpelConfig (static_cast<WarpelId> (id));
        if (!config.enabled)
            continue;
        for (const auto& section : config.sections)
        {
            if (!section.hasEnvelopeFollower || section.hasMakeup)
                continue;
            EXPECT_NE (std::find (sections.begin(), sections.end(),
                                  SectionId{config.warpelId, section.sectionIndex}),
                       sections.end())
                << config.listName << " section " << section.sectionIndex << " is missing from the cases";
        }
    }

    for (auto section : sections)
    {
        auto panel = makePanel (section);
        for (bool expanded : {false, true})
        {
            set (follower (section).expanded, expanded);
            // The strip is fetched again after each change of the state, so that the button
            // measured is the one now on show.
            auto& power = *stripOf (*panel).getPowerButton();
            auto* label = power.findElement ("LABEL");
            auto* symbol = power.findElement ("FRONT");
            ASSERT_NE (label, nullptr);
            ASSERT_NE (symbol, nullptr);
            // At 1.5 whole units can fall between pixels, so edges that just clear each other at
            // 1.0 may touch after smoothing.
            for (float scale : {1.0f, 1.5f})
            {
                // Both parts are hidden for the bare paint, so each box holds the ink of one part
                // alone.
                const auto text = inkOf (power, *label, {label, symbol}, scale);
                const auto icon = inkOf (power, *symbol, {label, symbol}, scale);
                const auto where = getWarpelConfig (section.warpelId).listName + " section " +
                                   juce::String (section.localSectionIndex) +
                                   (expanded ? " expanded" : " folded") + " at " + juce::String (scale) +
                                   ": text " + text.toString() + ", symbol " + icon.toString();
                // The emptiness checks have to come along with the overlap check: an empty
                // rectangle intersects nothing, so a label that painted nothing would pass the
                // overlap check.
                EXPECT_FALSE (text.isEmpty()) << where;
                EXPECT_FALSE (icon.isEmpty()) << where;
                EXPECT_FALSE (text.intersects (icon)) << where;
                // Both inside the button's own paint.
                const auto area = juce::Rectangle<int> (juce::roundToInt (power.getWidth() * scale),
                                                        juce::roundToInt (power.getHeight() * scale));
                // The ink is measured in image pixels, so the button's size is scaled in the same
                // way: a folded button of 54 by 38 is 81 by 57 at 1.5.
                EXPECT_TRUE (area.contains (text) && area.contains (icon)) << where;
            }
        }
    }
}
} // namespace wr::test
