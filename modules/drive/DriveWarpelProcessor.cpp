/*
 * Sets up the three Drive bands and keeps the sidechain copy in time with them. The constructor
 * registers each band's values for smoothing and gives its client references to ports, block and
 * peak records, then builds the rack and two delays that share the sidechain copy. Each block
 * passes the first delay, the rack and the second delay, in that order.
 */
#include "modules/drive/DriveWarpelProcessor.h"

#include "modules/drive/DriveWarpelConfig.h"

#include "dsp/core/AudioMath.h"
#include "dsp/delay/SampleDelay.h"
#include "state/document/PluginState.h"

namespace wr
{
DriveWarpelProcessor::DriveWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Drive)
{
    for (int b = 0; b < 3; ++b)
    {
        auto& ports = *getPorts().getBand (b);
        for (auto port : {DrivePort::push, DrivePort::grip, DrivePort::tone, DrivePort::accent,
                          DrivePort::inputGain, DrivePort::outputGain})
            getValueSmoothers().addValue (ports.own (port), ValueSmoother::Parameters{});
        auto& band = *getDocument().drive.getTypedBand (b);
        // The clients keep these references into m_peaks, so the records must stay in place for as
        // long as the bands exist.
        const auto peak = [this, b] (Peak which) -> AtomicPeakValue& { return getPeak (b, which); };
        setBandClient (b,
                       std::make_unique<DriveWarpelModulation> (
                           m_context,
                           DriveWarpelModulation::Ports{
                               getBandBlock (b), band.style, getSectionPort (0, b),
                               ports.own (DrivePort::grip).port, ports.own (DrivePort::push).port,
                               ports.own (DrivePort::accent).port, ports.own (DrivePort::tone).port,
                               ports.own (DrivePort::inputGain).port, ports.own (DrivePort::outputGain).port},
                           DriveWarpelModulation::Peaks{peak (Peak::driveLow), peak (Peak::driveHigh),
                                                        peak (Peak::inputLow), peak (Peak::inputHigh)}));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
    auto* trace = &getAllPorts().getStereo (AllPorts::moduleSidechainCopy);
    m_preDelay = std::make_unique<LatencyCompensationDelay> (this, trace);
    m_postDelay = std::make_unique<LatencyCompensationDelay> (this, trace);
}

// The delays go first, then the rack and the band clients, which refer to the peak records.
DriveWarpelProcessor::~DriveWarpelProcessor()
{
    m_postDelay.reset();
    m_preDelay.reset();
    // Members are destroyed before the base class, so bands left to the base destructor would
    // outlive the peak records they refer to.
    destroyBands();
}

// Without a context there is no sample rate to judge by, and the latency is 0.
int DriveWarpelProcessor::getLatencySamples() const
{
    return m_context == nullptr
               ? 0
               : DriveWarpelModulation::latencyAt (m_context->getAudioMath().getSampleRate());
}

void DriveWarpelProcessor::runDelay (LatencyCompensationDelay& delay, int numSamples)
{
    // Set anew for each block, so a change of sample rate takes effect at once. With 16 samples of
    // latency each delay takes 8, and at factor 1 both take 0; the ring size is the upper limit.
    delay.leftDelay = delay.rightDelay = std::min (getExtraLatency(), delay.getRingSize());
    delay.process (numSamples);
}

void DriveWarpelProcessor::process (int numSamples)
{
    runDelay (*m_preDelay, numSamples);
    BandRackWarpelProcessor::process (numSamples);
    runDelay (*m_postDelay, numSamples);
}

// The delays are cleared along with the rack, or old sidechain samples would come out after the
// reset.
void DriveWarpelProcessor::resetDsp()
{
    BandRackWarpelProcessor::resetDsp();
    m_preDelay->clear();
    m_postDelay->clear();
}
} // namespace wr
