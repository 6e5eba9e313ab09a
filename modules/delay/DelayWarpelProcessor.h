#pragma once

#include "modules/delay/DelayWarpelModulation.h"
#include "plugin/framework/WarpelProcessor.h"

#include <array>
#include <memory>

/** The Delay module: per band a Delay band client (send, volume and time from sections 0, 1 and 2, the
    smoothed feedback filter cutoffs) in the band and dry/wet rack, whose mix keeps the dry signal at full
    level up to the centre. The module's configuration keeps it out of the rack in this build. */
class DelayWarpelProcessor : public WarpelProcessor
{
public:
    explicit DelayWarpelProcessor (const WarpelProcessorSetup& setup);
    ~DelayWarpelProcessor() override;

    void process (int numSamples) override;
    void resetDsp() override;
    /** Echoes in the rings of an existing band keep the module awake. */
    bool hasTail() const override;

    DelayWarpelModulation& getBandClient (int band) noexcept { return *m_bands[static_cast<size_t> (band)]; }

private:
    std::unique_ptr<DelayWarpelModulation::Scratch> m_scratch;
    std::array<std::unique_ptr<DelayWarpelModulation>, 3> m_bands;
    std::unique_ptr<MultibandDryWetWarpelRack> m_rack;
};
