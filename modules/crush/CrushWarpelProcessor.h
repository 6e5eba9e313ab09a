#pragma once

#include "modules/crush/CrushWarpelModulation.h"
#include "plugin/framework/WarpelProcessor.h"

#include <array>
#include <memory>

/** The Crush module: per band a Crush band client (bits from section 0, decimate from section 1, push,
    jitter and treble smoothed from the band's values) in the band and dry/wet rack. */
class CrushWarpelProcessor : public WarpelProcessor
{
public:
    explicit CrushWarpelProcessor (const WarpelProcessorSetup& setup);
    ~CrushWarpelProcessor() override;

    void process (int numSamples) override;
    void resetDsp() override;

    CrushWarpelModulation& getBandClient (int band) noexcept { return *m_bands[static_cast<size_t> (band)]; }

private:
    std::array<std::unique_ptr<CrushWarpelModulation>, 3> m_bands;
    std::unique_ptr<MultibandDryWetWarpelRack> m_rack;
};
