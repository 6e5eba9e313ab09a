#include "modules/drive/DriveWarpelConfig.h"
#include "modules/drive/DriveWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/modules/DriveWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    void createParameters (WarpelParameterCreator& creator)
    {
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto& band = creator.getBand<DriveWarpelBandState> (b);
            const std::pair<const char*, FloatState*> parameters[]{{"Push", &band.push},
                                                                   {"Grip", &band.grip},
                                                                   {"Tone", &band.tone},
                                                                   {"Accent", &band.accent},
                                                                   {"Input Gain", &band.inputGain},
                                                                   {"Output Gain", &band.outputGain}};
            for (auto& [suffix, value] : parameters)
                addSmoothedFloatParameter (creator, b, suffix, *value);
            creator.addReservedParameters (2);
        }
    }

    /** Eight pages; each starts with the flat bottom wave. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        const WaveEntries flat{wave ("flat_bottom", "0%")};
        const juce::String note = " (works best with LFO Length at 1/4 or 1/2)";
        return {
            makeGroup ("Basic", flat,
                       waves ({{"basics_sine", "Sine"},
                               {"basics_sine_full", "Sine-like"},
                               {"basics_ramp_up_edge", "Ramp up"},
                               {"basics_ramp_down_edge", "Ramp down"},
                               {"basics_square_edge", "Square 1"},
                               {"basics_square_edge_2", "Square 2"},
                               {"basics_triangle", "Triangle"},
                               {"basics_adsr", adsrName}})),
            makeGroup ("Sweep 1", flat,
                       waves ({{"volume_rhythm_4", "Sweep 1"},
                               {"drive_sweep_4", "Sweep 2"},
                               {"drive_sweep_0", "Sweep 3"},
                               {"drive_sweep_15", "Sweep 4"},
                               {"drive_sweep_8", "Sweep 5"},
                               {"drive_sweep_9", "Sweep 6"},
                               {"drive_sweep_2", "Sweep 7"},
                               {"drive_sweep_12", "Sweep 8"}})),
            makeGroup ("Sweep 2", flat,
                       waves ({{"drive_sweep_6", "Sweep 9"},
                               {"drive_sweep_7", "Sweep 10"},
                               {"crush_smooth_1", "Sweep 11"},
                               {"drive_sweep_11", "Sweep 12"},
                               {"drive_sweep_1", "Sweep 13"},
                               {"drive_sweep_3", "Sweep 14"},
                               {"drive_sweep_10", "Sweep 15"},
                               {"pan_creative_1", "Sweep 16"}})),
            makeGroup ("1-Beat", flat,
                       waves ({{"drive_1beat_1", "1-Beat 1"},
                               {"drive_1beat_2", "1-Beat 2"},
                               {"drive_1beat_3", "1-Beat 3"},
                               {"drive_1beat_4", "1-Beat 4"},
                               {"drive_1beat_5", "1-Beat 5"},
                               {"drive_1beat_6", "1-Beat 6"},
                               {"drive_1beat_0", "1-Beat 7"},
                               {"drive_1beat_7", "1-Beat 8"}},
                              note)),
            makeGroup ("Hit 1", flat,
                       [&]
                       {
                           auto first = waves ({{"drive_hit_0", "Hit 1"},
                                                {"drive_hit_1", "Hit 2"},
                                                {"drive_hit_2", "Hit 3"},
                                                {"drive_hit_13", "Hit 4"},
                                                {"drive_hit_3", "Hit 5"},
                                                {"drive_hit_4", "Hit 6"}},
                                               note);
                           const auto last = waves ({{"drive_hit_11", "Hit 7"}, {"drive_hit_10", "Hit 8"}});
                           first.insert (first.end(), last.begin(), last.end());
                           return first;
                       }()),
            makeGroup ("Hit 2", flat,
                       waves ({{"drive_hit_12", "Hit 9"},
                               {"drive_hit_5", "Hit 10"},
                               {"drive_hit_6", "Hit 11"},
                               {"drive_hit_7", "Hit 12"},
                               {"drive_hit_8", "Hit 13"},
                               {"drive_hit_9", "Hit 14"},
                               {"drive_hit_15", "Hit 15"},
                               {"drive_hit_16", "Hit 16"}})),
            makeGroup ("Rhythm 1", flat,
                       waves ({{"drive_rhythm_0", "Rhythm 1"},
                               {"drive_rhythm_8", "Rhythm 2"},
                               {"drive_rhythm_1", "Rhythm 3"},
                               {"drive_rhythm_5", "Rhythm 4"},
                               {"drive_rhythm_12", "Rhythm 5"},
                               {"crush_rhythm_10", "Rhythm 6"},
                               {"drive_rhythm_4", "Rhythm 7"},
                               {"drive_rhythm_11", "Rhythm 8"}})),
            makeGroup ("Rhythm 2", flat,
                       waves ({{"drive_rhythm_10", "Rhythm 9"},
                               {"drive_rhythm_13", "Rhythm 10"},
                               {"crush_accent_2", "Rhythm 11"},
                               {"drive_rhythm_14", "Rhythm 12"},
                               {"drive_rhythm_edge_0", "Rhythm Edge 13"},
                               {"drive_rhythm_edge_1", "Rhythm Edge 14"},
                               {"drive_rhythm_edge_5", "Rhythm 15"},
                               {"drive_rhythm_edge_3", "Rhythm 16"}})),
        };
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Drive, "drive", "DriveWarpel", "DriveWarpel", "Drive", "Drive",
                                  &Texts::warpelRackWarpelScreenTeaserDrive);
        config->audioTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        auto drive = makeEnvelopeSection (WarpelId::Drive, 0, "", "Drive", "Drive",
                                          &Texts::envelopeFollowerThresholdWarpelRackDrive,
                                          &Texts::envelopeFollowerAmountWarpelRackDrive);
        drive.valueFormatter = ValueFormatters::formatPercent;
        drive.labels = {"100%", "50%", "0%"};
        drive.factoryWaves = makeFactoryWaves();
        drive.intValue = 2;
        config->sections.push_back (drive);

        config->createParameters = createParameters;
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<wr::DriveWarpelProcessor> (setup)); };
        config->colours = {0xffb53030, 0xffba3131, 0xffff4040, 0xffff6666,
                           0xff009999, 0xff00bfbf, 0xff7cd1cd};
        return config;
    }
} // namespace

const WarpelConfig& getDriveWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
