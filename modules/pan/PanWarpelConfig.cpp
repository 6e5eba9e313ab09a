#include "modules/pan/PanWarpelConfig.h"

#include "modules/pan/PanWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/PanWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Five groups; each starts with the centre. Some rhythms are the Width and Filter modules' own. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        const WaveEntries center{wave ("flat_center", "Center")};
        // The basic shapes, the ramps named by the side they move to, and the full triangle.
        auto basic = basicWaves();
        basic[2].name = "Right to left";
        basic[3].name = "Left to right";
        basic.insert (basic.end() - 1, wave ("basics_triangle_full", "Triangle-like"));
        return {makeGroup ("Basic", center, basic),
                makeGroup ("Edge", center,
                           {wave ("pan_edge_0", "1/4 CLCR"), wave ("pan_edge_1", "1/4 LLRR"),
                            wave ("pan_edge_2", "1/4 LRLR"), wave ("pan_edge_3", "Syncopes"),
                            wave ("pan_edge_4", "1/4d"), wave ("pan_edge_5", "1/4t"),
                            wave ("pan_edge_6", "1/8"), wave ("pan_edge_7", "1/8t")}),
                makeGroup ("Rhythm 1", center, numberedWaves ("pan_rhythm_", 0, "Rhythm ", 1, 8)),
                makeGroup ("Rhythm 2", center,
                           join (join (numberedWaves ("pan_rhythm_", 8, "Rhythm ", 9, 1),
                                       numberedWaves ("width_rhythm_", 0, "Rhythm ", 10, 4)),
                                 numberedWaves ("filter_rhythm_", 0, "Rhythm ", 14, 3))),
                makeGroup ("Creative", center, numberedWaves ("pan_creative_", 1, "Creative ", 1, 8))};
    }

    BandPorts ports (PanWarpelBandState& band)
    {
        // The mix reads as the Haas delay's share, as its slider's value; the pan's share beside it is what
        // is left of the whole.
        return portsInOrder (
            labelled (parameter ("Haas Time", band.haasTime, &ValueFormatters::formatHaasTime),
                      panHaasTimeCaption),
            smoothedParameter ("Haas Mix", band.haasMix, &ValueFormatters::formatHaasShare), reserved (2));
    }
} // namespace

WarpelDescription describePanModule()
{
    auto pan = makeEnvelopeSection ({}, ValueFormatters::formatPanPosition, {"L", "C", "R"},
                                    makeFactoryWaves(), &Texts::envelopeFollowerThresholdWarpelRackPan,
                                    &Texts::envelopeFollowerAmountWarpelRackPan, 0.0f, 1);
    pan.followerModeShown = false;
    WarpelDescription module (
        WarpelId::Pan, "Pan", &Texts::warpelRackWarpelScreenTeaserPan, TriggerSmoothing::audio, {pan},
        eachBand (&ports), processor<PanWarpelProcessor>(),
        {0xffaf3b1c, 0xffb03c1c, 0xffe85c38, 0xffff9066, 0xff006f99, 0xff17a3c7, 0xff4fc3e3});
    module.bandPorts = &bandPortSources<panPorts>;
    module.drawsVectorScope = true;
    return module;
}
} // namespace wr
