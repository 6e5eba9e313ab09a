/*
 * Wires one convolution reverb per band into the shared band rack. The constructor makes the
 * disposer and the display feed first, then fills a port set per band with pointers into the
 * document, the section outputs and the smoothed width, and registers a client with it before the
 * rack is built. The bands all receive the same raw disposer and display pointers, so what these
 * point to has to outlive the clients.
 */
#include "modules/reverb/ReverbWarpelProcessor.h"

#include "modules/reverb/ReverbWarpelConfig.h"

#include "state/context/DisplayData.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
ReverbWarpelProcessor::ReverbWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Reverb)
{
    auto& reverb = getDocument().reverb;
    // What the reverbs let go (responses, rings) is freed on the message thread, never in the audio callback.
    m_disposer = std::make_unique<NodeZoneDisposer> (reverb.getTypedBand (0)->impulseResponse);

    ReverbWarpelModulation::Display display;
    display.document = &getDocument();
    // Without a context or display data, trace and peak stay null, which means no display feed for
    // the bands even though the document pointer is set.
    if (auto* shared = m_context != nullptr ? m_context->getDisplayData() : nullptr)
    {
        display.trace = &shared->getImpulseResponseTrace();
        display.peak = &shared->getImpulseResponsePeak();
    }

    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& state = *reverb.getTypedBand (b);
        auto& width = getPorts().getBand (b)->own (ReverbPort::width);
        getValueSmoothers().addValue (width, ValueSmoother::Parameters{});

        ReverbWarpelModulation::Ports ports;
        ports.send = &getSectionPort (0, b);
        ports.volume = &getSectionPort (1, b);
        // Both volume ports come from section 1; the companion adds the zero-breakpoint marks, so
        // a sample of -6 there is a mark and not a gain.
        ports.markedVolume = &getPorts().getBand (b)->getSection (1)->m_companion;
        ports.impulseResponse = &state.impulseResponse;
        ports.delayBuffer = &state.delayBuffer;
        ports.delaySync = &state.delaySync;
        ports.delayTime = &state.delayTime;
        ports.width = &width.port;
        ports.clearTailAtZeroOutput = &state.clearTailAtZeroOutput;
        ports.stretchFactor = &state.stretchFactor;
        setBandClient (b, std::make_unique<ReverbWarpelModulation> (m_context, getBandBlock (b), ports,
                                                                    static_cast<Defs::Band> (b), display,
                                                                    m_disposer.get()));
    }

    buildRack (DryWetLaw::fullAtCentre, true, Followers::none);
}

bool ReverbWarpelProcessor::hasTail() const
{
    for (int b = 0; b < Defs::kNumBands; ++b)
        if (getBandClient (b).hasTail())
            return true;
    return false;
}
} // namespace wr
