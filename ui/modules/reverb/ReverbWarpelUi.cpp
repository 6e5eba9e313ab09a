/*
 * Builds the controls of one reverb band and ties a marker in the wave area to the switch that
 * clears the tails. createControls works from left to right and takes a control's place from
 * neighbours made before it, so a changed width moves what follows. placeWaveUi looks the marker
 * up once the wave panel is in place, and waveUiShownAgain does so when a kept panel returns. They
 * share one safe pointer, which turns null by itself when the marker is deleted. If the shown band
 * has no typed state, no controls are built and no marker is followed.
 */
#include "ui/modules/reverb/ReverbWarpelUi.h"

#include "ui/panels/WarpelStrip.h"
#include "plugin/context/WarpelRackContext.h"
#include "plugin/registry/ValueFormatters.h"
#include "state/context/BaseContext.h"
#include "state/context/DisplayData.h"
#include "state/context/WarpelRackFileMenuAutoUpdater.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/modules/ModuleFileMenu.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/panels/wave/WavePanelModel.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/visualisers/ImpulseResponseView.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/display/ZeroBreakpointMarkerLine.h"

namespace wr
{
ReverbWarpelUi::ReverbWarpelUi (const WarpelUiContext& context)
    : FileMenuWarpelUi (context, StyleWrapper (&ProductStyles::missingReverbHintStyle))
{
}

StyleClass& ReverbWarpelUi::getStyleClassId()
{
    return ReverbWarpelUiKeys::getStyleClassId();
}

const StyleClass& ReverbWarpelUi::getStyleClass() const
{
    return mergedStyleClass<ReverbWarpelUi> (WarpelUi::getStyleClass());
}

// The slider's value is passed in unchanged either way; only the text depends on the mode. Being
// static, it can be called from the decay slider's lambda without that lambda holding the panel.
juce::String ReverbWarpelUi::formatDecay (bool gated, float x)
{
    return gated ? ValueFormatters::formatDecayTime (x) : ValueFormatters::formatPercent (x);
}

// The member holds a plain juce::Component, so the cast restores the type. The result is null
// before a marker is found and again after the marker has been deleted, so callers must check it.
ZeroBreakpointMarkerLine* ReverbWarpelUi::getZeroBreakpointMarker() const
{
    return dynamic_cast<ZeroBreakpointMarkerLine*> (m_zeroBreakpointMarker.getComponent());
}

void ReverbWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout,
                                     ListenerArray& listeners)
{
    auto* band = getDocument().reverb.getTypedBand (getBand());
    // With no state to bind to, the strip stays empty.
    if (band == nullptr)
        return;
    auto& texts = Texts::get();
    const WarpelStrip strip (layout);

    auto* send =
        addSectionSlider ({0, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::all, 0, false,
                          ValueFormatters::formatPercent, {}, texts.warpelRackReverbSectionIn.text);

    auto* menu = factory.addMenu ({send->getRight() + strip.gap, 0, 150, WarpelStrip::rowHeight},
                                  ControlCorners::all, band->impulseResponseFile, "Reverb", {});
    // The menu and this call get the same impulseResponseFile state, so the choice and the
    // availability hints speak of one file.
    attachFileMenu (*menu, band->impulseResponseFile, &WarpelRackContext::getImpulseResponseFilePathProvider,
                    {texts.warpelRackReverbAvailable, texts.warpelRackReverbCustomAvailable,
                     texts.warpelRackReverbUnavailable, texts.warpelRackReverbCustomUnavailable,
                     texts.warpelRackReverbMissingMenuInfo},
                    ReverbWarpelUiKeys::MISSING_REVERB_HINT);

    // The response under its menu, with how the reverb answers the band's input now.
    auto* base = getPanelCarrier().getBaseContext();
    // Without a base context or display data only the picture is left out. The controls to the
    // right take their place from the menu and not from the picture, so the layout stays the same.
    // The picture fills the strip from the menu's lower edge down to strip.height.
    if (auto* display = base != nullptr ? base->getDisplayData() : nullptr)
        addOwned (
            *menu->getParentComponent(),
            std::make_unique<ImpulseResponseView> (
                &getPanelCarrier(), band->impulseResponse, display->getImpulseResponseTrace(),
                display->getImpulseResponsePeak(), StyleWrapper (&ProductStyles::impulseResponseViewStyle)),
            Bounds (menu->getX(), menu->getBottom(), menu->getWidth(), strip.height - menu->getBottom()));

    auto* volume = addSectionSlider (
        {menu->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::all, 1,
        false, ValueFormatters::formatPercent, {}, texts.warpelRackReverbSectionOut.text);

    // The decay leaves room below it for the clear-tails switch (74 wide) and the pre-delay.
    constexpr int buttonWidth = 74;
    // The text lambda keeps a reference to this state and reads it whenever the text is made, so
    // the band's state must outlive the slider.
    auto& gated = band->gatedMode;
    // The widths of the two rows agree: decay (74 + 29 = 103) and the gated option (45) take 148,
    // which is two buttons of 74. The lower row starts one gap further left and has one gap
    // between its buttons, so the pre-delay ends at decay's x + 148 as well, level with the gated
    // option. Change these numbers together.
    auto* decay = factory.createHorizontalSlider (
        {volume->getRight() + strip.gap, 0, buttonWidth + 29, WarpelStrip::rowHeight}, ControlCorners::all,
        band->decayTime, false, [&gated] (float x) { return formatDecay (gated.m_value, x); }, "Decay",
        texts.warpelRackReverbDecayTime.text);
    auto* gatedOption =
        factory.addBoolOption ({decay->getRight(), 0, 45, WarpelStrip::rowHeight}, ControlCorners::all, gated,
                               false, "Gated", texts.warpelRackReverbGatedMode.text);
    // Flipping the mode changes the decay's text but not its value, so the slider has to be
    // repainted from here. The listener holds the slider as a plain pointer and must not outlive
    // it.
    listeners.add (
        gated.addSimpleStateListener ([decay] (const StateUpdateContext&, bool) { decay->repaint(); }));

    auto* size = factory.createHorizontalSlider (
        {gatedOption->getRight() + strip.gap, 0, buttonWidth, WarpelStrip::rowHeight}, ControlCorners::all,
        band->stretchFactor, false, ValueFormatters::formatSizePercent, "Size",
        texts.warpelRackReverbSize.text);
    // Takes x and width from the size slider above, so the two stay one column.
    factory.createHorizontalSlider ({size->getX(), strip.lowerRowY, buttonWidth, WarpelStrip::rowHeight},
                                    ControlCorners::all, band->width, false, ValueFormatters::formatWidth,
                                    "Width", texts.warpelRackReverbWidth.text);

    auto* clearTails = factory.addBoolOption (
        {decay->getX() - strip.gap, strip.lowerRowY, buttonWidth, WarpelStrip::rowHeight},
        ControlCorners::all, band->clearTailAtZeroOutput, false, "Clear Tails",
        texts.warpelRackReverbClearAtZeroOutput.text);
    factory.createHorizontalSlider (
        {clearTails->getRight() + strip.gap, strip.lowerRowY, buttonWidth, WarpelStrip::rowHeight},
        ControlCorners::all, band->delayTime, false, ValueFormatters::formatPreDelay, "Pre-Delay",
        texts.warpelRackReverbDelayTime.text);
}

void ReverbWarpelUi::placeWaveUi (std::unique_ptr<juce::Component> waveUi, ListenerArray& listeners)
{
    // Must come first, since m_waveUi is read straight after it to find the new panel.
    WarpelUiBandSplitted::placeWaveUi (std::move (waveUi), listeners);
    auto* wavePanel = dynamic_cast<WarpelWaveUi*> (m_waveUi);
    auto* band = getDocument().reverb.getTypedBand (getBand());
    // The wave panel holds the strip of dots under the points where the tails are cleared (for the section
    // whose value carries those marks); it shows while clearing is on.
    auto* marker = wavePanel != nullptr ? wavePanel->getZeroBreakpointMarker() : nullptr;
    // Leaves early when the panel carries no marker, as may be the case for a section whose value
    // has no such marks, or when the band has no state.
    if (marker == nullptr || band == nullptr)
        return;
    auto& added = *marker;
    m_zeroBreakpointMarker = &added;

    // The listener captures a safe pointer and not the marker itself, so a change of the switch
    // after the marker's deletion does nothing.
    auto& clear = band->clearTailAtZeroOutput;
    juce::Component::SafePointer<juce::Component> shown (&added);
    listeners.add (clear.addSimpleStateListener (
        [shown] (const StateUpdateContext&, bool on)
        {
            if (auto* line = shown.getComponent())
                line->setVisible (on);
        }));
    // Sets the starting state from the switch directly, without waiting for a change to reach the
    // listener.
    added.setVisible (clear.m_value);
}

void ReverbWarpelUi::waveUiShownAgain()
{
    // The kept panel's marker follows its band's switch through the listener kept with it.
    auto* wavePanel = dynamic_cast<WarpelWaveUi*> (m_waveUi);
    // Only the pointer is renewed. Adding a listener here as well would pile up one more with
    // every return of the panel.
    m_zeroBreakpointMarker = wavePanel != nullptr && getDocument().reverb.getTypedBand (getBand()) != nullptr
                                 ? wavePanel->getZeroBreakpointMarker()
                                 : nullptr;
}
} // namespace wr
