/*
 * Builds the Liquid controls for one band: type, polarity and stages on the left, then the two
 * section sliders with the stereo offset between them. Positions chain from each control's right
 * edge. The band's type also drives the look of the stages and polarity controls, through a
 * listener and one direct pass at the end.
 */
#include "ui/modules/liquid/LiquidWarpelUi.h"

#include "ui/panels/WarpelStrip.h"
#include "plugin/params/ChoiceReadings.h"
#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/menus/MenuBuilder.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr
{
LiquidWarpelUi::LiquidWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

void LiquidWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout,
                                     ListenerArray& listeners)
{
    // Without a band state nothing is built and no listener is registered.
    auto* band = getDocument().liquid.getTypedBand (getBand());
    if (band == nullptr)
        return;
    auto& texts = Texts::get();
    const WarpelStrip strip (layout);

    // Kind and polarity share one row; the stage count sits below them, as wide as both.
    auto* type = factory.addMenu ({0, 0, 107, WarpelStrip::rowHeight}, ControlCorners::left,
                                  band->typeWithBypass, "Type", texts.warpelRackLiquidType.text);
    // The item ids are given explicitly, in the order Off, Flanger, Phaser.
    MenuBuilder builder (factory);
    builder.addItem ("Off", 1).addItem ("Flanger", 2).addItem ("Phaser", 3);
    type->setMenu (builder.takeMenu());

    auto* polarity = factory.addIconBoolOption (
        {type->getRight(), 0, 40, WarpelStrip::rowHeight}, ControlLook (ControlCorners::right).withCompact(),
        findEmbeddedSvg ("icon_plus.1a.svg"), findEmbeddedSvg ("icon_minus.1a.svg"), band->mode, "Mode",
        texts.warpelRackLiquidPolarity.text);
    // Starting at 0 and reaching to the polarity's right edge makes it 107 + 40 = 147 wide.
    auto* stages = factory.addHorizontalValuesSlider (
        {0, type->getBottom() + layout.verticalGap, polarity->getRight(), WarpelStrip::rowHeight},
        ControlCorners::all, band->phaserStages, ChoiceReadings::phaserStageNames(), "Stages",
        texts.warpelRackLiquidStages.text);

    // Section 0 is the centre frequency and section 1, further down, the feedback; the index ties
    // each slider to its section.
    auto* centre = addSectionSlider (
        {polarity->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::left,
        0, false, ValueFormatters::formatNormalisedFrequency, {}, texts.warpelRackLiquidSectionCenter.text);
    auto* stereo = factory.createVerticalSlider (
        {centre->getRight(), 0, 50, strip.height}, ControlLook (ControlCorners::right).withCompact(),
        band->stereoOffset, true, {}, "Stereo", texts.warpelRackLiquidStereoOffset.text);
    addSectionSlider ({stereo->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height},
                      ControlCorners::all, 1, false, ValueFormatters::formatPercent, {},
                      texts.warpelRackLiquidSectionFeedback.text);

    auto& kind = band->typeWithBypass;
    // Off dims both controls, Flanger dims the stages alone, and Phaser dims neither. The lambda
    // keeps raw pointers and a reference to the factory, so these have to live as long as the
    // listener.
    listeners.add (kind.addSimpleStateListener (
        [&factory, stages, polarity] (const StateUpdateContext&, LiquidWarpelTypeWithByPass value)
        {
            factory.styleValuesSlider (*stages, false, value == LiquidWarpelTypeWithByPass::Phaser);
            factory.styleIconBoolOption (*polarity, true, value != LiquidWarpelTypeWithByPass::Off);
        }));
    // The same two rules applied to the current value, since the listener runs on changes. A
    // change to either rule has to be made in both places.
    factory.styleValuesSlider (*stages, false, kind.m_value == LiquidWarpelTypeWithByPass::Phaser);
    factory.styleIconBoolOption (*polarity, true, kind.m_value != LiquidWarpelTypeWithByPass::Off);
}
} // namespace wr
