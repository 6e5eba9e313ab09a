#pragma once

#include "modules/shift/ShiftWarpelModulation.h"
#include "plugin/framework/BandRackWarpelProcessor.h"

namespace wr
{
class LatencyCompensationDelay;

/** The Shift module, switched off in this build: the rack never creates it. Built directly, it owns per band
    the seven shifters behind the band's envelope followers, the band and dry/wet rack and two latency
    delays, yet its audio pass runs none of them: the signal passes unchanged. It reports the
   trigger-smoothing latency while one of its LFOs is retriggered, and a trigger restarts the shifters'
   oscillators of every band that asks for it.

    Its shifters keep two lines of three seconds each, 21 of them: about 42 MiB at 48 kHz. */
class ShiftWarpelProcessor : public BandRackWarpelProcessor<ShiftWarpelModulation>
{
public:
    explicit ShiftWarpelProcessor (const WarpelProcessorSetup& setup);
    ~ShiftWarpelProcessor() override;

    void process (int) override {}
    void resetDsp() override;
    void handleTrigger (const TriggerEvent& event) override;
    int getLatencySamples() const override { return triggerSmoothingLatency(); }
    int getExtraLatency() const override { return getLatencySamples(); }

    const LatencyCompensationDelay& getDelay (int index) const noexcept
    {
        return index == 0 ? *m_workingDelay : *m_sidechainDelay;
    }

private:
    std::unique_ptr<LatencyCompensationDelay> m_workingDelay;
    std::unique_ptr<LatencyCompensationDelay> m_sidechainDelay;
};
} // namespace wr
