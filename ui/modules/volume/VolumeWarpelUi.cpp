/*
 * Fills the Volume module's controls strip from the left and supplies a wave panel whose
 * oscilloscope can show the external sidechain. `createControls` puts in the option that writes
 * `showSidechain`; the wave panel listens to that same state and switches its scope layer, so the
 * two meet only in the document. Both work on the band the base panel currently shows and are
 * called again when it rebuilds.
 */
#include "ui/modules/volume/VolumeWarpelUi.h"

#include "modules/volume/VolumeWarpelConfig.h"
#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/panels/WarpelStrip.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/panels/wave/WarpelWaveUi.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/visualisers/OscilloscopeView.h"

namespace wr
{
namespace
{
    /** The oscilloscope's sidechain layer, which only the Volume module shows. */
    constexpr int sidechainLayer = 2;

    /** The Volume wave panel: the oscilloscope behind the wave shows the external sidechain signal while the
        module's "showSidechain" is on. */
    class VolumeWarpelWaveUi : public WarpelWaveUi
    {
    public:
        using WarpelWaveUi::WarpelWaveUi;

    protected:
        void registerStateListeners() override
        {
            WarpelWaveUi::registerStateListeners();
            auto& document = getDocument();
            auto& shown = document.volume.showSidechain;
            // After the panel's own layer settings, which leave the sidechain layer off, and again whenever
            // they are applied anew.
            auto update = [this, &shown] (const StateUpdateContext&)
            {
                // The scope may be absent or have fewer layers: index 2 needs at least three,
                // otherwise the setting has no effect here.
                if (auto* scope = getOscilloscope();
                    scope != nullptr && scope->getNumLayers() > sidechainLayer)
                    scope->getLayer (sidechainLayer).setActive (shown.m_value);
            };
            listen ({&shown, &document.showFilteredSidechain, &document.waveSettings.oscilloscopeViewMode},
                    update);
            // Run once by hand, so that the layer matches the stored setting before anything
            // changes.
            update (StateUpdateContext (0));
        }
    };
} // namespace

VolumeWarpelUi::VolumeWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

VolumeWarpelUi::~VolumeWarpelUi() = default;

void VolumeWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout,
                                     ListenerArray&)
{
    // Without state for this band the strip gets none of these controls.
    auto* band = getDocument().volume.getTypedBand (getBand());
    if (band == nullptr)
        return;
    const auto& texts = Texts::get();
    const WarpelStrip strip (layout);

    // Each x follows from the neighbour's right edge: the section slider covers 0 to 77, the trim
    // 77 to 135, and with a gap of 10 the option starts at 145.
    auto* volume =
        addSectionSlider ({0, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::left, 0, false,
                          ValueFormatters::formatPercent, {}, texts.warpelRackVolumeSectionVolume.text);
    auto* trim = factory.createVerticalSlider (
        {volume->getRight(), 0, WarpelStrip::joinedSliderWidth, strip.height}, ControlCorners::right,
        band->gain, true, {}, volumeGainCaption, texts.warpelRackVolumeGain.text);
    factory.addBoolOption ({trim->getRight() + strip.gap, 0, 74, WarpelStrip::rowHeight}, ControlCorners::all,
                           getDocument().volume.showSidechain, false, "Show Ext.\nSidechain",
                           texts.warpelRackVolumeShowSidechain.text);
}

std::unique_ptr<juce::Component> VolumeWarpelUi::createWaveUi (ListenerArray&, std::function<void()> toggle)
{
    // Returning null leaves the wave's place empty, as `updateWaveUi` places only a panel it was
    // given.
    if (getSection() == nullptr)
        return nullptr;
    return std::make_unique<VolumeWarpelWaveUi> (getContext(), getBand(), getSection(), isWaveEnlarged(),
                                                 std::move (toggle));
}
} // namespace wr
