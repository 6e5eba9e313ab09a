/*
 * Builds the Noise controls for one band: the file menu over the HP/LP range slider, volume with
 * its gain trim, pitch, and two options. The file menu's behaviour and its missing-file hint come
 * from the base class through attachFileMenu(). The loaded noise definition, not the chosen file,
 * decides how the pitch slider looks, so that slider is restyled whenever the definition changes.
 */
#include "ui/modules/noise/NoiseWarpelUi.h"

#include "ui/panels/WarpelStrip.h"
#include "modules/noise/NoiseWarpelConfig.h"
#include "plugin/context/WarpelRackContext.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/services/NoiseWarpelNoiseDefinition.h"
#include "state/context/WarpelRackFileMenuAutoUpdater.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/modules/ModuleFileMenu.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/RangeSliderControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/core/Placement.h"

namespace wr
{
namespace
{
    /** The pitch acts only on sampled noise outside the basic folder; the audio side leaves the rest as it
        is. */
    bool isPitched (const std::shared_ptr<const NoiseWarpelNoiseDefinition>& definition)
    {
        // The null test has to come first, as a band may have no definition; such a band counts as
        // not pitched. A definition without samples does too, and so does a basic one that has
        // them.
        return definition != nullptr && definition->getSamples() != nullptr && !definition->isBasic();
    }
} // namespace

NoiseWarpelUi::NoiseWarpelUi (const WarpelUiContext& context)
    : FileMenuWarpelUi (context, StyleWrapper (&ProductStyles::missingNoiseHintStyle))
{
}

StyleClass& NoiseWarpelUi::getStyleClassId()
{
    return NoiseWarpelUiKeys::getStyleClassId();
}

// Combines this class's style keys with those of WarpelUi, so that properties of both can be
// looked up.
const StyleClass& NoiseWarpelUi::getStyleClass() const
{
    return mergedStyleClass<NoiseWarpelUi> (WarpelUi::getStyleClass());
}

void NoiseWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout,
                                    ListenerArray& listeners)
{
    // Without a band state the strip stays empty and no listener is registered.
    auto* band = getDocument().noise.getTypedBand (getBand());
    if (band == nullptr)
        return;
    auto& texts = Texts::get();
    const WarpelStrip strip (layout);

    auto* menu =
        factory.addMenu ({0, 0, 150, WarpelStrip::rowHeight}, ControlCorners::all, band->file, "Type", {});
    // The five texts are matched by position: available, custom available, unavailable, custom
    // unavailable, then the note on missing files. The menu itself was created with an empty text.
    attachFileMenu (*menu, band->file, &WarpelRackContext::getNoiseFilePathProvider,
                    {texts.warpelRackNoiseAvailable, texts.warpelRackNoiseCustomAvailable,
                     texts.warpelRackNoiseUnavailable, texts.warpelRackNoiseCustomUnavailable,
                     texts.warpelRackNoiseMissingMenuInfo},
                    NoiseWarpelUiKeys::MISSING_NOISE_HINT);

    // One slider edits two parameters, the HP cutoff as its low part and the LP cutoff as its high
    // part, each with a tip of its own. It is 150 wide like the menu above, so placing the volume
    // after the menu's right edge clears both rows.
    auto& hp = band->hpCutoff;
    // Both handles read as the module's description says (the LP never below the HP).
    auto* filter = factory.addHorizontalBandSlider ({0, strip.lowerRowY, 150, WarpelStrip::rowHeight},
                                                    ControlCorners::all, {}, hp, {}, "HP", band->lpCutoff, {},
                                                    "LP", texts.warpelRackNoiseFilterSlider.text);
    factory.addParameterDot (filter, &hp, TopLeft (2, 2));
    filter->setLowPartTip (texts.warpelRackNoiseFilterHP.text);
    filter->setHighPartTip (texts.warpelRackNoiseFilterLP.text);

    // Section 0 is the volume and section 1 the pitch. The trim sits directly against the volume
    // without a gap, and their left and right corner settings make the pair read as one block.
    auto* volume = addSectionSlider (
        {menu->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::left, 0,
        false, ValueFormatters::formatGainDb, {}, texts.warpelRackNoiseVolumeTile.text);
    auto* trim =
        factory.createVerticalSlider ({volume->getRight(), 0, WarpelStrip::joinedSliderWidth, strip.height},
                                      ControlLook (ControlCorners::right).withCompact(), band->gain, false,
                                      {}, noiseGainCaption, texts.warpelRackNoiseGainSlider.text);
    auto* pitch =
        addSectionSlider ({trim->getRight() + strip.gap, 0, WarpelStrip::sliderWidth, strip.height},
                          ControlLook (ControlCorners::all).withCompact(), 1, true,
                          ValueFormatters::formatPitchSemitones, {}, texts.warpelRackNoisePitchTile.text);

    auto& definition = band->noiseDefinition;
    // Changes the look alone; the slider is not disabled for noise without pitch. The first flag
    // repeats the one that the slider was created with.
    auto restylePitch = [&factory, pitch] (const std::shared_ptr<const NoiseWarpelNoiseDefinition>& value)
    { factory.applySliderStyles (*pitch, true, isPitched (value)); };
    using Definition = TransferState<const NoiseWarpelNoiseDefinition>;
    // The listener class is a template over the callable, hence the decltype of the lambda.
    auto listener =
        std::make_unique<Definition::TransferStateFunctionListener<decltype (restylePitch)>> (restylePitch);
    // Register first, then hand over ownership: after the move `listener` is null, and get() would
    // pass a null pointer.
    definition.addListener (listener.get());
    listeners.add (std::move (listener));
    // Styles the slider for the definition already present, which may be null and then gives the
    // unpitched look.
    restylePitch (definition.m_value);

    auto* mono = factory.addBoolOption ({pitch->getRight() + strip.gap, 0, 64, WarpelStrip::rowHeight},
                                        ControlLook (ControlCorners::all).withCompact(), band->isMono, false,
                                        "Mono\nNoise", texts.warpelRackNoiseMonoButton.text);
    // Shares the x of "Mono\nNoise" and takes the lower row, level with the HP/LP slider.
    factory.addBoolOption ({mono->getX(), strip.lowerRowY, 64, WarpelStrip::rowHeight},
                           ControlLook (ControlCorners::all).withCompact(), band->solo, false, "Noise\nOnly",
                           texts.warpelRackNoiseNoiseOnlyButton.text);
}
} // namespace wr
