/*
 * Sets up one shifter client per band with a smoothed spread, then the rack, then two latency
 * compensation delays on the module's working and sidechain copy ports. Reset and trigger calls go
 * to the base class first and are then extended to what this class adds: the delays are cleared,
 * and the bands' oscillator phases are synced.
 */
#include "modules/shift/ShiftWarpelProcessor.h"

#include "modules/shift/ShiftWarpelConfig.h"

#include "dsp/delay/SampleDelay.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
ShiftWarpelProcessor::ShiftWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Shift)
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& spread = getPorts().getBand (b)->own (ShiftPort::spread);
        getValueSmoothers().addValue (spread, ValueSmoother::Parameters{});
        auto& band = *getDocument().shift.getTypedBand (b);
        // The ports are filled by position: section 0 drives the shift amount and section 1 the
        // feedback, each next to the band state it belongs with.
        setBandClient (
            b, std::make_unique<ShiftWarpelModulation> (
                   m_context, ShiftWarpelModulation::Ports{getBandBlock (b), band.numStages, band.antiAlias,
                                                           band.shiftRange, getSectionPort (0, b),
                                                           spread.port, getSectionPort (1, b), band.delayTime,
                                                           band.delaySpread, band.syncOnTrigger}));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
    m_workingDelay =
        std::make_unique<LatencyCompensationDelay> (this, &getAllPorts().getStereo (AllPorts::moduleWorking));
    m_sidechainDelay = std::make_unique<LatencyCompensationDelay> (
        this, &getAllPorts().getStereo (AllPorts::moduleSidechainCopy));
}

// The latency delays go first (the sidechain's, then the working one), then the rack and the band clients.
ShiftWarpelProcessor::~ShiftWarpelProcessor() = default;

void ShiftWarpelProcessor::resetDsp()
{
    // The delays are not part of the base reset, so without the two clears their old samples would
    // still come out afterwards.
    BandRackWarpelProcessor::resetDsp();
    m_workingDelay->clear();
    m_sidechainDelay->clear();
}

void ShiftWarpelProcessor::handleTrigger (const TriggerEvent& event)
{
    WarpelProcessor::handleTrigger (event);
    // Each band is told about the trigger, but only those with "syncOnTrigger" on restart their
    // phases.
    for (int b = 0; b < Defs::kNumBands; ++b)
        getBandClient (b).syncShifterPhases();
}
} // namespace wr
