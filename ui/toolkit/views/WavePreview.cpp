/*
 * Turns a wave's points into one period of samples through a temporary breakpoint table and passes
 * the samples to the element.
 */
#include "ui/toolkit/views/WavePreview.h"

#include "modulation/wave/WaveBreakpointTable.h"

#include <memory>
#include <vector>

namespace wr
{
void setWavePreview (WaveElement& element, const WavePointList* wave)
{
    if (wave == nullptr)
    {
        element.setWave (nullptr, 0);
        return;
    }
    std::vector<float> samples (static_cast<std::size_t> (WaveConstants::periodLength), 0.0f);
    if (!wave->empty())
    {
        // Needed for this one render and gone before the element gets the samples.
        auto table = std::make_unique<WaveBreakpointTable>();
        table->build (*wave, 1, nullptr);
        table->render (samples.data(), WaveConstants::periodLength);
    }
    element.setWave (samples.data(), WaveConstants::periodLength);
}
} // namespace wr
