/*
 * Builds an oscilloscope view from the shared display traces and later switches its layers and
 * view mode. Creation always returns a view, even when display data or a product style sheet is
 * absent, so callers need no null check.
 */
#include "ui/visualisers/WaveOscilloscope.h"

#include "state/context/BaseContext.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/core/UiContext.h"

namespace wr
{
std::unique_ptr<OscilloscopeView> createWaveOscilloscope (const UicCarrier& carrier, WarpelId module,
                                                          int band)
{
    auto view = std::make_unique<OscilloscopeView> (&carrier, StyleWrapper());
    auto* base = carrier.getBaseContext();
    auto* display = base != nullptr ? base->getDisplayData() : nullptr;
    if (display == nullptr)
        return view;
    for (int layer = 0; layer < 4; ++layer)
        view->addLayer (display->getTrace (layer), {});
    auto* context = carrier.getUiContext();
    // The cast yields null for any other kind of style sheet, and the layers then keep their empty
    // styles. A band outside 0 ... 2 takes the nearest valid one.
    if (const auto* styles =
            context != nullptr ? dynamic_cast<const ProductStyles*> (context->getStyles()) : nullptr)
        styles->styleWaveOscilloscope (*view, module, static_cast<Defs::Band> (std::clamp (band, 0, 2)));
    return view;
}

void showWaveOscilloscope (OscilloscopeView& view, int viewMode, const std::array<bool, 4>& layersShown)
{
    // The bound covers a view created without layers.
    for (int layer = 0; layer < std::min (view.getNumLayers(), 4); ++layer)
        view.getLayer (layer).setActive (layersShown[static_cast<std::size_t> (layer)]);
    view.setAttribute (OscilloscopeViewKeys::VIEW_MODE, viewMode);
}
} // namespace wr
