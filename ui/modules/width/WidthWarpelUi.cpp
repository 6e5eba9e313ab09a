/*
 * Fills the Width module's strip with the section slider, the band's gain slider joined to it and,
 * if the context supplies the scope's picture, a vector scope. The base panel calls
 * `createControls` for each strip it builds, so the scope pointer refers to the one built last.
 */
#include "ui/modules/width/WidthWarpelUi.h"

#include "plugin/registry/ValueFormatters.h"
#include "state/document/PluginState.h"
#include "texts/Texts.h"
#include "ui/panels/WarpelStrip.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/views/VectorScopeView.h"
#include "ui/toolkit/layout/ControlLayouts.h"

namespace wr
{
WidthWarpelUi::WidthWarpelUi (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}

WidthWarpelUi::~WidthWarpelUi() = default;

void WidthWarpelUi::createControls (Box*, WarpelControlFactory& factory, AttachLayout& layout, ListenerArray&)
{
    auto* band = getDocument().width.getTypedBand (getBand());
    if (band == nullptr)
        return;
    const auto& texts = Texts::get();
    const WarpelStrip strip (layout);

    auto* width =
        addSectionSlider ({0, 0, WarpelStrip::sliderWidth, strip.height}, ControlCorners::left, 0, false,
                          ValueFormatters::formatWidth, {}, texts.warpelRackWidthSectionWidth.text);
    // Starts where the width slider ends, at 77, with no gap, so the two read as one block with
    // outer corners only.
    factory.createVerticalSlider ({width->getRight(), 0, WarpelStrip::joinedSliderWidth, strip.height},
                                  ControlCorners::right, band->gain, true, {}, "Gain",
                                  texts.warpelRackWidthLevel.text);
    if (auto* grid = getContext().vectorScope)
        m_vectorScope = factory.addVectorScope (layout, *grid);
}

VectorScopeView* WidthWarpelUi::getVectorScope() const noexcept
{
    // The safe pointer turns null by itself once the scope is deleted, so callers must check the
    // result.
    return m_vectorScope.getComponent();
}
} // namespace wr
