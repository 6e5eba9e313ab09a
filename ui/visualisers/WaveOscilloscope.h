#pragma once

#include "state/schema/base/WarpelId.h"
#include "ui/visualisers/OscilloscopeView.h"

#include <array>
#include <memory>

namespace wr
{
/** The oscilloscope behind a module's wave: four layers over the first four shared traces, coloured for the
    module's band by the product style sheet. Without display data (a panel built without a processor) the
    view has no layers and draws nothing. */
std::unique_ptr<OscilloscopeView> createWaveOscilloscope (const UicCarrier& carrier, WarpelId module,
                                                          int band);

/** Applies the wave settings' view mode and which of the four layers show. */
void showWaveOscilloscope (OscilloscopeView& view, int viewMode, const std::array<bool, 4>& layersShown);
} // namespace wr
