/*
 * Gives each band a Delay client wired to the band's block, ports and stored settings, and builds
 * the rack once the loop has set them all. All clients write their delay time and dry copy into
 * one scratch held by the processor, so each band's values last only until the next band runs.
 */
#include "modules/delay/DelayWarpelProcessor.h"

#include "modules/delay/DelayWarpelConfig.h"

#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
DelayWarpelProcessor::DelayWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Delay),
      m_scratch (std::make_unique<DelayWarpelModulation::Scratch>())
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& ports = *getPorts().getBand (b);
        // The module has no host parameters in this build, so nothing else smooths its band mixes.
        getValueSmoothers().addValue (getPorts().m_mix[static_cast<size_t> (b)], ValueSmoother::Parameters{});
        getValueSmoothers().addValue (ports.own (DelayPort::feedbackLp), ValueSmoother::Parameters{});
        getValueSmoothers().addValue (ports.own (DelayPort::feedbackHp), ValueSmoother::Parameters{});
        auto& band = *getDocument().delay.getTypedBand (b);
        // Section ports 0, 1 and 2 are the send, volume and time, in the order the module
        // description lists them. The fields are filled by position and many neighbours share a
        // type, so a swapped pair would still compile.
        setBandClient (b, std::make_unique<DelayWarpelModulation> (
                              m_context, DelayWarpelModulation::Ports{
                                             getBandBlock (b), getSectionPort (0, b), getSectionPort (1, b),
                                             getSectionPort (2, b), ports.own (DelayPort::feedbackLp).port,
                                             ports.own (DelayPort::feedbackHp).port, band.delayTimeCenter,
                                             band.modulationIntensity, band.feedback, band.pingPong,
                                             band.stereoOffset, *m_scratch}));
    }
    buildRack (DryWetLaw::fullAtCentre, false, Followers::inFront);
}
} // namespace wr
