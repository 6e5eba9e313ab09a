#pragma once

#include "state/plugin/wave/WavePoint.h"
#include "ui/toolkit/elements/CurveElements.h"

namespace wr
{
/** Shows one period of a wave in a wave element: renders the wave's points into a period of samples (all zero
    for a wave without points) and rebuilds the element's outline through them. Without a wave the outline is
    emptied. Runs once per wave change, never per paint. */
void setWavePreview (WaveElement& element, const WavePointList* wave);
} // namespace wr
