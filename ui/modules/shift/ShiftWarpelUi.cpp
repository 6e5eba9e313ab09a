/*
 * Builds the controls strip of one shift band from left to right: two menus, then the shift
 * section with its options, then the feedback section with its delay, then the trigger switch. A
 * control takes its x from the right edge or column of one made earlier, so the order of creation
 * matters and a changed width moves what follows. Values are bound straight to the band's state,
 * and no listeners are added.
 */
#include "ui/modules/shift/ShiftWarpelUi.h"

#include "ui/panels/WarpelStrip.h"
#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/menus/MenuBuilder.h"

namespace wr
{
ShiftWarpelUi::ShiftWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

void ShiftWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout, ListenerArray&)
{
    auto* band = getDocument().shift.getTypedBand (getBand());
    // With no typed state for this band, the strip stays empty.
    if (band == nullptr)
        return;
    auto& texts = Texts::get();
    const WarpelStrip strip (layout);

    auto* stages = factory.addMenu ({0, 0, 138, WarpelStrip::rowHeight}, ControlCorners::all, band->numStages,
                                    "Stages", texts.warpelRackShiftStages.text);
    MenuBuilder stageItems (factory);
    // Ids count from 1 because a juce::PopupMenu reports 0 when it is closed without a choice.
    // Here "4" gets 1 and "256" gets 7, so a new entry in the middle shifts the ids behind it.
    int id = 1;
    for (const auto* text : {"4", "8", "16", "32", "64", "128", "256"})
        stageItems.addItem (text, id++);
    stages->setMenu (stageItems.takeMenu());

    auto* range = factory.addMenu ({0, strip.lowerRowY, 138, WarpelStrip::rowHeight}, ControlCorners::all,
                                   band->shiftRange, "Range", texts.warpelRackShiftStages.text);
    MenuBuilder rangeItems (factory);
    // The count starts again for the second menu, as ids need to differ only within one menu.
    id = 1;
    for (const auto* text : {"1 Hz", "10 Hz", "100 Hz", "1000 Hz", "18000 Hz"})
        rangeItems.addItem (text, id++);
    // The break changes the look only: id runs on, so "18000 Hz" has 5 and "1 Bar" has 6, up to
    // "1/16" with 8. Resetting it here would give two entries the same id.
    rangeItems.closeColumn().columnBreak();
    for (const auto* text : {"1 Bar", "1/4", "1/16"})
        rangeItems.addItem (text, id++);
    range->setMenu (rangeItems.takeMenu());

    auto* shift = addSectionSlider (
        {stages->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::all, 0,
        true, ValueFormatters::formatSignedPercent, {}, texts.warpelRackShiftSectionShift.text);
    // Starts at the shift slider's right edge with no gap, so the column reads as part of that
    // section.
    auto* spread = factory.createHorizontalSlider (
        {shift->getRight(), 0, 60, WarpelStrip::rowHeight}, ControlCorners::all, band->spread, false,
        ValueFormatters::formatPercent, "Spread", texts.warpelRackShiftSpread.text);
    // Fills the space between the upper and the lower row; its height is whatever lies between the
    // slider's bottom and lowerRowY.
    factory.addPanelBox (
        {spread->getX(), spread->getBottom(), spread->getWidth(), strip.lowerRowY - spread->getBottom()},
        ControlCorners::all, false);
    factory.addBoolOption ({spread->getX(), strip.lowerRowY, spread->getWidth(), WarpelStrip::rowHeight},
                           ControlCorners::all, band->antiAlias, false, "Anti-alias",
                           texts.warpelRackShiftAntiAlias.text);

    auto* feedback = addSectionSlider (
        {spread->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::all, 1,
        false, ValueFormatters::formatPercent, {}, texts.warpelRackShiftSectionFeedback.text);
    // The feedback section repeats the pattern: a column joined to the slider, with a slider
    // above, a filler box between and a second slider in the lower row.
    auto* delay = factory.createHorizontalSlider (
        {feedback->getRight(), 0, 80, WarpelStrip::rowHeight}, ControlCorners::all, band->delayTime, false,
        ValueFormatters::formatShortDelayTime, "Delay", texts.warpelRackShiftDelay.text);
    factory.addPanelBox (
        {delay->getX(), delay->getBottom(), delay->getWidth(), strip.lowerRowY - delay->getBottom()},
        ControlCorners::all, false);
    factory.createHorizontalSlider (
        {delay->getX(), strip.lowerRowY, delay->getWidth(), WarpelStrip::rowHeight}, ControlCorners::all,
        band->delaySpread, true, ValueFormatters::formatSidePercent, "Spread",
        texts.warpelRackShiftDelaySpread.text);
    // Stands one gap apart, since it belongs to neither section.
    factory.addBoolOption ({delay->getRight() + strip.gap, 0, 104, WarpelStrip::rowHeight},
                           ControlCorners::all, band->syncOnTrigger, false, "Sync on trigger",
                           "Sync the modulator phase when receiving a MIDI- or Audio-trigger.");
}
} // namespace wr
