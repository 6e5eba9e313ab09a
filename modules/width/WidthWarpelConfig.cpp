/*
 * Describes the Width module to the registry: its factory waves, the band's gain parameter, its
 * texts and colours, and the processor to create. The wave list goes into the envelope section,
 * and the ports function is applied per band.
 */
#include "modules/width/WidthWarpelConfig.h"

#include "modules/width/WidthWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/WidthWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Six groups; each starts with mono and the unchanged width. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        // These two entries open all six groups. They correspond to modulation values 0 and 0.5 in
        // the processor, where the side signal is removed or left unchanged.
        const WaveEntries flat{wave ("flat_bottom", "Mono"), wave ("flat_center", "100%")};
        const auto [accent1, accent2] = twoGroups ("Accent", flat, "width_accent_", 0);
        const auto [rhythm1, rhythm2] = twoGroups ("Rhythm", flat, "width_rhythm_", 0);
        return {makeGroup ("Basic", flat,
                           {wave ("basics_sine", "Sine"), wave ("basics_sine_full", "Sine-like"),
                            wave ("basics_ramp_up", "Ramp up"), wave ("basics_ramp_down", "Ramp down"),
                            wave ("basics_square", "Square"), wave ("basics_triangle", "Triangle"),
                            wave ("basics_pulse", "Pulse")}),
                accent1,
                accent2,
                rhythm1,
                rhythm2,
                makeGroup ("Creative", flat, numberedWaves ("width_creative_", 0, "Creative ", 1, 7))};
    }

    /** The band client reads the gain directly, so it gets no smoothed port. */
    BandPorts ports (WidthWarpelBandState& band)
    {
        // The displayed decibels have to agree with the processor's gainFactor, where 0 is -12 dB,
        // 0.5 is 0 dB and 1 is +12 dB.
        return portsInOrder (parameter ("Gain", band.gain, &ValueFormatters::formatGain12Db), reserved (1));
    }
} // namespace

WarpelDescription describeWidthModule()
{
    // The three scale labels run from the top down and match the processor's modulation values 1,
    // 0.5 and 0, so a change of its width law needs new labels here.
    WarpelDescription module (
        WarpelId::Width, "Width", &Texts::warpelRackWarpelScreenTeaserWidth, TriggerSmoothing::modulation,
        {makeEnvelopeSection ({}, ValueFormatters::formatWidth, {"200%", "100%", "Mono"}, makeFactoryWaves(),
                              &Texts::envelopeFollowerThresholdWarpelRackWidth,
                              &Texts::envelopeFollowerAmountWarpelRackWidth, 0.0f, 1)},
        eachBand (&ports), processor<WidthWarpelProcessor>(),
        {0xffb23b85, 0xffb81e6a, 0xffec4aa1, 0xffff8fd3, 0xff00702c, 0xff13b55e, 0xff47e195});
    // Goes with the processor, which feeds a vector scope with its output.
    module.drawsVectorScope = true;
    return module;
}
} // namespace wr
