#pragma once

#include "modules/delay/DelayWarpelModulation.h"
#include "plugin/framework/BandRackWarpelProcessor.h"

#include <memory>

namespace wr
{
/** The Delay module: per band a Delay band client (send, volume and time from sections 0, 1 and 2, the
    smoothed feedback filter cutoffs) in the band and dry/wet rack, whose mix keeps the dry signal at full
    level up to the centre. The module is switched off in this build: its configuration keeps it out of the
    rack, and a processor built all the same leaves the audio untouched, its bands, lines and rack built but
    never run. */
class DelayWarpelProcessor : public BandRackWarpelProcessor<DelayWarpelModulation>
{
public:
    explicit DelayWarpelProcessor (const WarpelProcessorSetup& setup);
    /** The band clients go before the scratch they share. */
    ~DelayWarpelProcessor() override { destroyBands(); }

    /** Switched off: the block passes as it came. */
    void process (int) override {}

    /** Echoes in the rings of an existing band keep the module awake. */
    bool hasTail() const override { return anyExistingBandHasTail(); }

private:
    std::unique_ptr<DelayWarpelModulation::Scratch> m_scratch;
};
} // namespace wr
