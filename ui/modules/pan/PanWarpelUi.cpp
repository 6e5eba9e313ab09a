/*
 * Builds one band's pan controls: a pan slider, then a law menu and a Haas range slider side by
 * side, a mix slider beneath those two and, if the context supplies one, a vector scope. Each
 * control takes its place from the bounds of those made before it, so the order of creation
 * matters. The mix value decides how the menu and the range slider look, once while building and
 * then through a listener added to the caller's array.
 */
#include "ui/modules/pan/PanWarpelUi.h"

#include "modules/pan/PanWarpelConfig.h"
#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "state/schema/modules/ModuleStateEnums.h"
#include "texts/Texts.h"
#include "ui/panels/WarpelStrip.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/toolkit/views/VectorScopeView.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/layout/ControlLayouts.h"
#include "ui/toolkit/menus/MenuBuilder.h"

#include <optional>

namespace wr
{
namespace
{
    /** The four balance laws, then the combined mode, in value order. */
    juce::PopupMenu createLawMenu (const UicCarrier& carrier)
    {
        MenuBuilder builder (carrier);
        builder.addHeader ("STEREO BALANCE");
        for (int law = 0; law < 4; ++law)
            builder.addItem (ModuleStateTexts::panModulationMode (law));
        builder.addHeader ("STEREO COMBINED");
        builder.addItem (ModuleStateTexts::panModulationMode (4));
        return builder.takeMenu();
    }
} // namespace

PanWarpelUi::PanWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

PanWarpelUi::~PanWarpelUi() = default;

void PanWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout,
                                  ListenerArray& listeners)
{
    // Without a state for this band nothing is built, the vector scope included.
    auto* band = getDocument().pan.getTypedBand (getBand());
    if (band == nullptr)
        return;
    const auto& texts = Texts::get();

    const WarpelStrip strip (layout);
    // Centre is no panning: the bar grows from the middle towards the side.
    auto* pan =
        addSectionSlider ({0, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::all, 0, true,
                          ValueFormatters::formatPanPosition, {}, texts.warpelRackPanSectionPan.text);

    constexpr int width = 84;
    auto* law = factory.addMenu ({pan->getRight() + strip.gap, 0, width, WarpelStrip::rowHeight},
                                 ControlCorners::all, band->panMode, "Law", texts.warpelRackPanMode.text);
    law->setMenu (createLawMenu (*this));
    auto* haasRange = factory.createHorizontalSlider (
        {law->getRight() + strip.gap, 0, width, WarpelStrip::rowHeight}, ControlCorners::all, band->haasTime,
        false, {}, panHaasTimeCaption, texts.warpelRackPanHaasTime.text);

    // Below the law menu, across it and Haas Range.
    factory.addHorizontalGradientSlider (
        {law->getX(), strip.lowerRowY, haasRange->getRight() - law->getX(), WarpelStrip::rowHeight},
        ControlCorners::all, band->haasMix, ValueFormatters::formatPanShare, "Pan", {}, "Haas",
        texts.warpelRackPanHaasMix.text);

    // Restyled only when what governs each look changes, not on every step of a drag.
    auto& mix = band->haasMix;
    // Both optionals start empty, and an empty one differs from either bool, so the first call
    // styles both controls. At a mix of 0 only the menu is on, at 1 only the range slider, in
    // between both; a step from 0.3 to 0.4 restyles neither.
    auto restyle = [&factory, law, haasRange, panning = std::optional<bool>(),
                    haas = std::optional<bool>()] (float m) mutable
    {
        if (const bool on = m < 1.0f; panning != on)
            factory.setMenuStyle (*law, *(panning = on));
        if (const bool on = m > 0.0f; haas != on)
            factory.applySliderStyles (*haasRange, false, *(haas = on));
    };
    // Runs before the listener copies the lambda, so that copy already holds the current looks and
    // the next change restyles only what differs.
    restyle (mix.m_value);
    listeners.add (mix.addSimpleStateListener ([restyle] (const StateUpdateContext&, const float& m) mutable
                                               { restyle (m); }));

    if (auto* grid = getContext().vectorScope)
        m_vectorScope = factory.addVectorScope (layout, *grid);
}

// Null if the context had no vector scope or the band had no state, so callers must check.
VectorScopeView* PanWarpelUi::getVectorScope() const noexcept
{
    return m_vectorScope.getComponent();
}
} // namespace wr
