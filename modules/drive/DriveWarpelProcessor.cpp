#include "modules/drive/DriveWarpelProcessor.h"

#include "dsp/core/AudioMath.h"
#include "dsp/delay/SampleDelay.h"
#include "state/document/PluginState.h"

namespace wr
{
namespace
{
    // The band's own value ports, in the order the parameters are created.
    constexpr int pushPort = 0;
    constexpr int gripPort = 1;
    constexpr int tonePort = 2;
    constexpr int accentPort = 3;
    constexpr int inputGainPort = 4;
    constexpr int outputGainPort = 5;
} // namespace

DriveWarpelProcessor::DriveWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Drive)
{
    for (int b = 0; b < 3; ++b)
    {
        auto& own = getPorts().getBand (b)->m_own;
        for (int port : {pushPort, gripPort, tonePort, accentPort, inputGainPort, outputGainPort})
            m_valueSmoothers.addValue (own[static_cast<size_t> (port)], ValueSmoother::Parameters{});
        auto& band = *m_document.drive.getTypedBand (b);
        const auto peak = [this, b] (Peak which) -> AtomicPeakValue& { return getPeak (b, which); };
        setBandClient (b, std::make_unique<DriveWarpelModulation> (
                              m_context,
                              DriveWarpelModulation::Ports{
                                  getBandBlock (b), band.style, getSectionPort (0, b), own[gripPort].port,
                                  own[pushPort].port, own[accentPort].port, own[tonePort].port,
                                  own[inputGainPort].port, own[outputGainPort].port},
                              DriveWarpelModulation::Peaks{peak (Peak::driveLow), peak (Peak::driveHigh),
                                                           peak (Peak::inputLow), peak (Peak::inputHigh)}));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
    auto* trace = &m_allPorts.getStereo (AllPorts::moduleSidechainCopy);
    m_preDelay = std::make_unique<LatencyCompensationDelay> (this, trace);
    m_postDelay = std::make_unique<LatencyCompensationDelay> (this, trace);
}

// The delays go first, then the rack and the band clients, which refer to the peak records.
DriveWarpelProcessor::~DriveWarpelProcessor()
{
    m_postDelay.reset();
    m_preDelay.reset();
    destroyBands();
}

int DriveWarpelProcessor::getLatencySamples() const
{
    return m_context == nullptr
               ? 0
               : DriveWarpelModulation::latencyAt (m_context->getAudioMath().getSampleRate());
}

void DriveWarpelProcessor::runDelay (LatencyCompensationDelay& delay, int numSamples)
{
    delay.leftDelay = delay.rightDelay = std::min (getExtraLatency(), delay.getRingSize());
    delay.process (numSamples);
}

void DriveWarpelProcessor::process (int numSamples)
{
    runDelay (*m_preDelay, numSamples);
    BandRackWarpelProcessor::process (numSamples);
    runDelay (*m_postDelay, numSamples);
}

void DriveWarpelProcessor::resetDsp()
{
    BandRackWarpelProcessor::resetDsp();
    m_preDelay->clear();
    m_postDelay->clear();
}
} // namespace wr
