/*
 * Drives a trigger LFO panel through its buttons, wheel listener and value adapters, then checks
 * both the stored LFO and what the panel shows. Panel and tests share one state in the fixture's
 * document, the LFO of the Time module's band 1, section 0. A control writes that state and the
 * panel rearranges itself on the change; a direct write to the state has to reach the panel in the
 * same way. The tests go through layout, length steps, rate sliders, trigger options and forced
 * updates.
 */
#include "../PanelTestSupport.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"
#include "ui/panels/lfo/WarpelLfoUi.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"

namespace wr::test
{
class LfoPanelTest : public PanelFixture
{
protected:
    // The panel is built for band 1 and section 0 of the Time module, the same place that lfo()
    // reads. The two have to stay in step, or the tests would look at an LFO that the panel does
    // not edit.
    std::unique_ptr<WarpelTriggerLfoUi> makePanel (bool link = false)
    {
        return std::make_unique<WarpelTriggerLfoUi> (carrier, getSectionConfig ({WarpelId::Time, 0}), 1,
                                                     link);
    }

    WarpelLfoState& lfo()
    {
        return document().getModuleState (WarpelId::Time)->getBand (1)->getSection (0)->lfo;
    }

    // Index 0 is the arrow to the previous length and 1 the arrow to the next. The result is null
    // if the child is not a ClickControl.
    static ClickControl* beatButton (WarpelLfoUi& panel, int index)
    {
        return dynamic_cast<ClickControl*> (panel.getBeatButtons()->getChildComponent (index));
    }

    // Goes through the row's own adapter, so the panel reacts as it does to a choice made in the
    // row. The enum's values therefore have to match the order of the row's buttons.
    static void chooseOption (WarpelTriggerLfoUi& panel, LfoPanel::TriggerOption option)
    {
        panel.getTriggerRow()->getValueAdapter()->setIndex (static_cast<int> (option));
    }
};

TEST_F (LfoPanelTest, WidthsAndTheSelectorsPlace)
{
    auto plain = makePanel (false);
    EXPECT_EQ (plain->getWidth(), 360);
    EXPECT_EQ (plain->getHeight(), 31);
    EXPECT_EQ (plain->getLengthSelector()->getX(), 6); // after the 4-pixel end piece and 2 pixels
    EXPECT_EQ (plain->getLinkButton(), nullptr);

    // The link button is usable only while the module's split has more than one band.
    auto& split = document().getModuleState (WarpelId::Time)->split;
    // With the crossovers at 0 and 1 the outer bands have no width and the middle one covers the
    // whole range, so the split counts as a single band.
    set (split.lowFrequencyParameter, 0.0f);
    set (split.highFrequencyParameter, 1.0f);
    auto linked = makePanel (true);
    EXPECT_EQ (linked->getWidth(), 381);
    ASSERT_NE (linked->getLinkButton(), nullptr);
    EXPECT_FALSE (linked->getLinkButton()->isEnabled());
    // Moving the low crossover to 0.2 opens a second band. The panel already exists here, so the
    // button has to follow the split while it is on show and not just when it is built.
    set (split.lowFrequencyParameter, 0.2f);
    EXPECT_TRUE (linked->getLinkButton()->isEnabled());
}

TEST_F (LfoPanelTest, EveryPartOfTheStripHasItsPlaceAndTheStripsHeight)
{
    // The audio trigger shows every trigger button, so the right end piece closes the panel.
    set (lfo().timingMode, LfoTimingMode::Hz);
    for (bool link : {false, true})
    {
        auto panel = makePanel (link);
        // The option is chosen after the panel is built, so the places checked below are those of
        // a layout that has been redone.
        chooseOption (*panel, LfoPanel::TriggerOption::Audio);
        const int dx = link ? 21 : 0; // the link button is 21 pixels wider than the end piece it replaces
        SCOPED_TRACE (link ? "with the link button" : "without");

        struct Part
        {
            const char* name;
            juce::Component* component;
            juce::Rectangle<int> bounds;
        };
        // Bounds are relative to each part's own parent. The two arrows therefore count from the
        // left of their holder and the indicator from the left of the option row, and none of the
        // three moves with dx. Hidden parts are checked too: the audio and MIDI set-up buttons
        // share one place, since just one of them shows at a time. The selector, the arrows and
        // the rate slider all end at 130 + dx.
        const Part parts[] = {
            {"selector", panel->getLengthSelector(), {6 + dx, 0, 124, 31}},
            {"arrows", panel->getBeatButtons(), {96 + dx, 0, 34, 31}},
            {"previous", beatButton (*panel, 0), {0, 0, 17, 31}},
            {"next", beatButton (*panel, 1), {17, 0, 17, 31}},
            {"rate", panel->getPeriodSlider(), {30 + dx, 0, 100, 31}},
            {"options", panel->getTriggerRow(), {137 + dx, 0, 138, 31}},
            {"audio setup", panel->getAudioSetupButton(), {281 + dx, 0, 23, 31}},
            {"MIDI setup", panel->getMidiSetupButton(), {281 + dx, 0, 23, 31}},
            {"loop", panel->getLoopButton(), {305 + dx, 0, 24, 31}},
            {"sidechain", panel->getSidechainButton(), {330 + dx, 0, 24, 31}},
            {"right end", panel->getTrailingBox(), {356 + dx, 0, 4, 31}},
            {"indicator", panel->getIndicatorHost(), {108, 0, 14, 5}}, // on "Audio", in the row
        };
        for (const auto& part : parts)
            EXPECT_EQ (part.component->getBounds().toString(), part.bounds.toString()) << part.name;
        EXPECT_EQ (panel->getWidth(), 360 + dx);
        if (link)
        {
            EXPECT_EQ (panel->getLinkButton()->getBounds(), juce::Rectangle<int> (0, 0, 25, 31));
        }

        // With "Sync" the right end piece follows the separator after the row.
        chooseOption (*panel, LfoPanel::TriggerOption::Sync);
        // The set-up, loop and sidechain buttons are hidden now, so the end piece moves left from
        // 356 to 282. The panel's own width was checked before this change.
        EXPECT_EQ (panel->getTrailingBox()->getX(), 282 + dx);

        // Nothing of the strip is smaller than the strip, and every icon is centred on its whole button.
        for (auto* child : panel->getChildren())
            EXPECT_EQ (child->getBounds().getVerticalRange(), juce::Range<int> (0, 31)) << child->getName();
        for (ClickControl* button : std::initializer_list<ClickControl*>{
                 panel->getLinkButton(), beatButton (*panel, 0), panel->getLoopButton()})
        {
            // In the pass without the link button its getter returns null, and the list entry is
            // skipped.
            if (button != nullptr)
            {
                // The icon element has to fill the whole button; an icon box smaller than the
                // button would sit off centre unless its margins matched.
                EXPECT_EQ (button->findElement ("FRONT")->getBounds(), button->getLocalBounds());
            }
        }
    }
}

TEST_F (LfoPanelTest, ArrowsWheelAndMenuStepTheLength)
{
    auto panel = makePanel();
    struct Case
    {
        int from;
        bool next;
        int to;
    };
    // The clicks walk the menu's column order, as LengthSteps does: from 12, the last triplet, the
    // next length is 0, the first straight one. At 18 and 3, the two ends of the menu, a click
    // leaves the length alone.
    for (auto c :
         {Case{12, true, 0}, Case{22, true, 5}, Case{18, true, 18}, Case{3, false, 3}, Case{0, false, 12}})
    {
        set (lfo().length, static_cast<Defs::LfoLength> (c.from));
        beatButton (*panel, c.next ? 1 : 0)->performClick ({});
        EXPECT_EQ (static_cast<int> (lfo().length.m_value), c.to) << c.from;
    }

    // One step per wheel event, whatever its size; the timing mode is not touched.
    WarpelLfoUi::MouseWheelListener wheel (*panel);
    juce::MouseWheelDetails details{};
    set (lfo().length, static_cast<Defs::LfoLength> (10));
    // A negative delta steps forward, even one as small as -0.01: from 10 (1/4) to 13 (1/2), its
    // neighbour in the straight column. The positive delta of 1.0 further down goes back by the
    // same single step.
    details.deltaY = -0.01f;
    // The event is put together by hand with the panel as both its component and its originator.
    // The second call passes the same values, so the direction can come only from the details.
    wheel.mouseWheelMove ({juce::Desktop::getInstance().getMainMouseSource(),
                           {},
                           {},
                           0,
                           0,
                           0,
                           0,
                           0,
                           panel.get(),
                           panel.get(),
                           {},
                           {},
                           {},
                           1,
                           false},
                          details);
    EXPECT_EQ (static_cast<int> (lfo().length.m_value), 13);
    details.deltaY = 1.0f;
    wheel.mouseWheelMove ({juce::Desktop::getInstance().getMainMouseSource(),
                           {},
                           {},
                           0,
                           0,
                           0,
                           0,
                           0,
                           panel.get(),
                           panel.get(),
                           {},
                           {},
                           {},
                           1,
                           false},
                          details);
    EXPECT_EQ (static_cast<int> (lfo().length.m_value), 10);

    // "Hertz / ms" keeps the stored length; a length afterwards sets tempo mode first.
    auto* adapter = panel->getLengthSelector()->getValueAdapter();
    // The selector's entries past the lengths stand for timing modes. Picking one must not write
    // its index into the length, so 10 is still stored afterwards.
    adapter->setIndex (LfoPanel::hertzIndex);
    EXPECT_EQ (lfo().timingMode.m_value, LfoTimingMode::Hz);
    EXPECT_EQ (static_cast<int> (lfo().length.m_value), 10);
    adapter->setIndex (7);
    EXPECT_EQ (lfo().timingMode.m_value, LfoTimingMode::Beat);
    EXPECT_EQ (static_cast<int> (lfo().length.m_value), 7);
    // Selector indexes are the length numbers, so 7 is 1/8, although the same entry has id 8 in
    // the popup menu. The fallback text turns a missing entry into a plain mismatch.
    EXPECT_EQ (panel->getLengthSelector()->getItemText (7).value_or ("?"), "1/8");
}

TEST_F (LfoPanelTest, RateSlidersByModeAndTheirMirrors)
{
    auto panel = makePanel();
    // Lists the visible rate controls in a fixed order, so one comparison proves both what shows
    // and what is hidden. The slider words end in a blank, which is why the expected texts do too.
    auto shown = [&]
    {
        return juce::String (panel->getSpeedSlider()->isVisible() ? "speed " : "") +
               (panel->getPeriodSlider()->isVisible() ? "period " : "") +
               (panel->getPitchSlider()->isVisible() ? "pitch " : "") +
               (panel->getBeatButtons()->isVisible() ? "arrows" : "");
    };
    set (lfo().timingMode, LfoTimingMode::Beat);
    EXPECT_EQ (shown(), "arrows");
    set (lfo().timingMode, LfoTimingMode::Hz);
    // The option is set after the timing mode because it chooses between speed and period only in
    // Hz mode. Sync shows the speed.
    chooseOption (*panel, LfoPanel::TriggerOption::Sync);
    EXPECT_EQ (shown(), "speed ");
    chooseOption (*panel, LfoPanel::TriggerOption::Audio); // loop off: a one-shot shows its period
    EXPECT_EQ (shown(), "period ");
    set (lfo().timingMode, LfoTimingMode::Note);
    EXPECT_EQ (shown(), "pitch ");

    // The period slider has no stored value of its own: 0.25 is written to the LFO as a speed of 1
    // - 0.25 = 0.75, and a speed of 0 written directly comes back as a period of 1.
    panel->getPeriodSlider()->getValueAdapter()->setNormalisedValue (0.25f);
    EXPECT_EQ (lfo().speed.m_value, 0.75f);
    set (lfo().speed, 0.0f);
    EXPECT_EQ (panel->getPeriodSlider()->getValueAdapter()->getNormalisedValue(), 1.0f);
    set (lfo().pitchOffset, 12.0f);
    // An offset of 12 in the range -36 to 36 lies at 48 / 72 of the slider.
    EXPECT_FLOAT_EQ (panel->getPitchSlider()->getValueAdapter()->getNormalisedValue(), 2.0f / 3.0f);
    EXPECT_EQ (panel->getPitchSlider()->getSnapValues().size(), 7);
}

TEST_F (LfoPanelTest, TriggerOptionsWriteTheLfoAndShowTheirButtons)
{
    set (lfo().timingMode, LfoTimingMode::Hz);
    auto panel = makePanel();
    // Lists the visible trigger parts in a fixed order, so a part that shows when it should not
    // fails the comparison as well.
    auto visible = [&]
    {
        return juce::String (panel->getMidiSetupButton()->isVisible() ? "midi " : "") +
               (panel->getAudioSetupButton()->isVisible() ? "audio " : "") +
               (panel->getLoopButton()->isVisible() ? "loop " : "") +
               (panel->getSidechainButton()->isVisible() ? "sidechain " : "") +
               (panel->getIndicatorHost()->isVisible() ? "indicator" : "");
    };

    chooseOption (*panel, LfoPanel::TriggerOption::Audio);
    EXPECT_EQ (lfo().triggerMode.m_value, LfoTriggerMode::OneShot);
    EXPECT_EQ (lfo().triggerSource.m_value, LfoTriggerSource::Audio);
    EXPECT_EQ (visible(), "audio loop sidechain indicator");

    chooseOption (*panel, LfoPanel::TriggerOption::Sync);
    EXPECT_EQ (lfo().triggerMode.m_value, LfoTriggerMode::Sync);
    // Sync has no source of its own, so the audio source chosen before stays stored and is there
    // again once the trigger leaves Sync.
    EXPECT_EQ (lfo().triggerSource.m_value, LfoTriggerSource::Audio); // kept
    EXPECT_EQ (visible(), "");

    // Pitch mode shows "MIDI" without changing the stored settings; only "MIDI" stays enabled.
    set (lfo().timingMode, LfoTimingMode::Note);
    // Index 1 is MIDI. The row shows it for as long as pitch mode lasts, while the stored trigger
    // mode is still Sync, so the shown index must not be written back to the LFO.
    EXPECT_EQ (panel->getTriggerRow()->getValueAdapter()->getIndex(), 1);
    EXPECT_EQ (lfo().triggerMode.m_value, LfoTriggerMode::Sync);
    EXPECT_FALSE (panel->getTriggerRow()->findElement (0)->isEnabled());
    EXPECT_TRUE (panel->getTriggerRow()->findElement (1)->isEnabled());
    EXPECT_FALSE (panel->getTriggerRow()->findElement (2)->isEnabled());
    EXPECT_EQ (visible(), "midi indicator");
}

TEST_F (LfoPanelTest, ForcedUpdatesAreMirroredWithoutWritingBack)
{
    set (lfo().timingMode, LfoTimingMode::Hz);
    auto panel = makePanel();
    int writes = 0;
    // Counts notifications of the two trigger fields. A panel that answered the update by setting
    // either of them would be heard here.
    StateModel::FunctionListener counter ([&] (const StateUpdateContext&) { ++writes; });
    lfo().triggerMode.addListener (&counter);
    lfo().triggerSource.addListener (&counter);

    // The values are assigned directly, which notifies no one. The panel learns of both at once
    // from the forced notification on the whole LFO below.
    lfo().triggerMode.m_value = LfoTriggerMode::Loop;
    lfo().triggerSource.m_value = LfoTriggerSource::Midi;
    lfo().notifyListeners (StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_EQ (panel->getTriggerOption(), LfoPanel::TriggerOption::Midi);
    EXPECT_TRUE (panel->isLooping());
    EXPECT_EQ (writes, 0);
    // The fixture's document outlives the local counter, so the counter has to leave both listener
    // lists before the test ends.
    lfo().triggerMode.removeListener (&counter);
    lfo().triggerSource.removeListener (&counter);
}

TEST_F (LfoPanelTest, LeavingAudioClosesTheAudioTriggerSetup)
{
    set (lfo().timingMode, LfoTimingMode::Hz);
    auto panel = makePanel();
    chooseOption (*panel, LfoPanel::TriggerOption::Audio);
    // The set-up is opened only once Audio is chosen, so the move to MIDI has to be what closes
    // it.
    set (document().audioTriggering.setupIsVisible, true);
    chooseOption (*panel, LfoPanel::TriggerOption::Midi);
    EXPECT_FALSE (document().audioTriggering.setupIsVisible.m_value);
}
} // namespace wr::test
