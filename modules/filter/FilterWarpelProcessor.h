#pragma once

#include "modules/filter/FilterWarpelModulation.h"
#include "plugin/framework/WarpelProcessor.h"

#include <array>
#include <memory>

/** The Filter module: per band a Filter band client (cutoff from section 0, resonance from section 1, the
    smoothed stereo offset) in the band and dry/wet rack. */
class FilterWarpelProcessor : public WarpelProcessor
{
public:
    explicit FilterWarpelProcessor (const WarpelProcessorSetup& setup);
    ~FilterWarpelProcessor() override;

    void process (int numSamples) override;
    void resetDsp() override;
    /** Lets the bands' envelope followers drop what they can do without. */
    void releaseResources() override;
    /** A band's filter keeps the module awake only while that band exists. */
    bool hasTail() const override;

    FilterWarpelModulation& getBandClient (int band) noexcept { return *m_bands[static_cast<size_t> (band)]; }

private:
    std::array<std::unique_ptr<FilterWarpelModulation>, 3> m_bands;
    std::unique_ptr<MultibandDryWetWarpelRack> m_rack;
};
