#pragma once

#include "modules/reverb/ReverbWarpelModulation.h"
#include "plugin/framework/WarpelProcessor.h"

#include <array>
#include <memory>

/** The Reverb module: per band a convolution reverb between the Send and Volume waves. Every band reverb
    hears the whole module input; the crossover confines each band's output (and so its tail) to its band
    afterwards, and the band's "mix" blends it with the dry signal. */
class ReverbWarpelProcessor : public WarpelProcessor
{
public:
    explicit ReverbWarpelProcessor (const WarpelProcessorSetup& setup);
    ~ReverbWarpelProcessor() override;

    void process (int numSamples) override;
    void releaseResources() override;
    bool hasTail() const override;
    void resetDsp() override;

    ReverbWarpelModulation& getBand (int band) const { return *m_bands[static_cast<size_t> (band)]; }

private:
    std::unique_ptr<NodeZoneDisposer> m_disposer;
    std::array<std::unique_ptr<ReverbWarpelModulation>, 3> m_bands;
    std::unique_ptr<MultibandDryWetWarpelRack> m_rack;
};
