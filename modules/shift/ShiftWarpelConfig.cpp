#include "modules/shift/ShiftWarpelConfig.h"

#include "modules/shift/ShiftWarpelProcessor.h"

#include "modules/volume/VolumeWarpelConfig.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/ShiftWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    WarpelSectionConfig makeShiftSection (const juce::String& word, TextMember threshold, TextMember amount)
    {
        return makeEnvelopeSection (word, ValueFormatters::formatSignedPercent, {"100%", "0%", "-100%"},
                                    makeVolumeFactoryWaves ("Bottom", "Top"), threshold, amount, 1.0f);
    }

    /** No named parameters: the spread reaches the DSP smoothed, and one index per band is kept. */
    BandPorts ports (ShiftWarpelBandState& band)
    {
        return portsInOrder (smoothedValue (band.spread), reserved (1));
    }
} // namespace

WarpelDescription describeShiftModule()
{
    // Switched off in this build: configured and persisted, never created, shown or given parameters.
    // Nothing reads its key; "shift" follows the others.
    auto shiftSection = makeShiftSection ("Shift", &Texts::envelopeFollowerThresholdWarpelRackShiftShift,
                                          &Texts::envelopeFollowerAmountWarpelRackShiftShift);
    shiftSection.collectsJumps = true;
    WarpelDescription shift (
        WarpelId::Shift, "Shift", &Texts::warpelRackWarpelScreenTeaserShift, TriggerSmoothing::audio,
        {shiftSection, makeShiftSection ("Feedback", &Texts::envelopeFollowerThresholdWarpelRackShiftFeedback,
                                         &Texts::envelopeFollowerAmountWarpelRackShiftFeedback)},
        eachBand (&ports), processor<ShiftWarpelProcessor>(),
        {0xff9e37b7, 0xff932da8, 0xffcd40dd, 0xffdf81ef, 0xff207e10, 0xff32bf22, 0xff6cd257});
    shift.audioTriggerSmoothingValue = 1;
    shift.enabled = false;
    shift.bandPorts = &bandPortSources<shiftPorts>;
    return shift;
}
} // namespace wr
