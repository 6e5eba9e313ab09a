#include "modules/noise/NoiseWarpelConfig.h"

#include "modules/noise/NoiseWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/modules/NoiseWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    void createParameters (WarpelParameterCreator& creator)
    {
        const auto& config = creator.getConfig();
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto& band = creator.getBand<NoiseWarpelBandState> (b);
            creator.addLimitedIntParameter (getBandParameterName (config, b, "Mono"), band.isMono);
            addSmoothedFloatParameter (creator, b, "Gain", band.gain);
            creator.addLimitedIntParameter (getBandParameterName (config, b, "Solo"), band.solo);
            addSmoothedFloatParameter (creator, b, "HP", band.hpCutoff);
            addSmoothedFloatParameter (creator, b, "LP", band.lpCutoff);
            creator.addReservedParameters (1);
        }
    }

    /** Section 0 (Volume): six groups starting with silence and full level; any other section (Pitch): seven
        groups starting with the centre. */
    std::vector<WarpelFactoryWave> makeNoiseFactoryWaves (int sectionIndex)
    {
        const auto basic = waves ({{"basics_sine_full", "Sine-like"},
                                   {"noise_basic_2", "Ramp up"},
                                   {"noise_basic_3", "Ramp down"},
                                   {"noise_basic_4", "Square 1"},
                                   {"noise_basic_5", "Square 2"},
                                   {"noise_basic_6", "Arc"},
                                   {"basics_adsr", adsrName}});
        if (sectionIndex == 0)
        {
            const WaveEntries flat{wave ("flat_bottom", ValueFormatters::minusInfinity()),
                                   wave ("flat_top", "0dB")};
            const juce::String pumpNote = " (works best with LFO Length at 1/4 or 1/2)";
            return {
                makeGroup ("Basic", flat, basic),
                makeGroup ("Hit", flat, numberedWaves ("noise_volume_hits_", 1, "Hit ", 1, 7)),
                makeGroup ("Pump", flat, numberedWaves ("noise_volume_pump_", 1, "Pump ", 1, 7, pumpNote)),
                makeGroup ("Sweep", flat, numberedWaves ("noise_volume_sweeps_", 1, "Sweep ", 1, 7)),
                makeGroup ("Rhythm 1", flat, numberedWaves ("noise_volume_rhythm_", 1, "Rhythm ", 1, 7)),
                makeGroup ("Rhythm 2", flat, numberedWaves ("noise_volume_rhythm_", 8, "Rhythm ", 8, 7))};
        }

        const WaveEntries center{wave ("flat_center", "Center")};
        WaveEntries pitchBasic{wave ("flat_top", ValueFormatters::formatPitchSemitones (1.0f))};
        pitchBasic.insert (pitchBasic.end(), basic.begin(), basic.end());
        return {makeGroup ("Basic", center, pitchBasic),
                makeGroup ("Accent", center, numberedWaves ("noise_pitch_accent_", 1, "Accent ", 1, 8)),
                makeGroup ("Subtle", center, numberedWaves ("noise_pitch_subtle_", 1, "Subtle ", 1, 8)),
                makeGroup ("Riser", center, numberedWaves ("noise_pitch_riser_", 1, "Riser ", 1, 8)),
                makeGroup ("Sweep", center, numberedWaves ("noise_pitch_sweep_", 1, "Sweep ", 1, 8)),
                makeGroup ("Rhythm 1", center, numberedWaves ("noise_pitch_rhythm_", 1, "Rhythm ", 1, 8)),
                makeGroup ("Rhythm 2", center, numberedWaves ("noise_pitch_rhythm_", 9, "Rhythm ", 9, 8))};
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Noise, "noise", "NoiseWarpel", "NoiseWarpel", "Noise", "Noise",
                                  &Texts::warpelRackWarpelScreenTeaserNoise);
        config->modulationTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        auto volume = makeEnvelopeSection (WarpelId::Noise, 0, "Volume ", "Noise", "Volume",
                                           &Texts::envelopeFollowerThresholdWarpelRackNoiseVolume,
                                           &Texts::envelopeFollowerAmountWarpelRackNoiseVolume);
        volume.valueFormatter = ValueFormatters::formatGainDb;
        volume.labels = {"0\n[dB]", "-6", ValueFormatters::minusInfinity()};
        volume.firstValue = 1.0f;
        volume.factoryWaves = makeNoiseFactoryWaves (0);
        volume.envelopeFilters = volume.envelopeShift = false;
        volume.followDuckModes = true;
        config->sections.push_back (volume);

        auto pitch = makeEnvelopeSection (WarpelId::Noise, 1, "Pitch ", "Pitch", "Pitch",
                                          &Texts::envelopeFollowerThresholdWarpelRackNoisePitch,
                                          &Texts::envelopeFollowerAmountWarpelRackNoisePitch);
        pitch.valueFormatter = ValueFormatters::formatPitchSemitones;
        pitch.labels = {"24\n[st]", "0", "-24"};
        pitch.factoryWaves = makeNoiseFactoryWaves (1);
        pitch.followerModeShown = pitch.envelopeFilters = false;
        pitch.followerDepthFactors = {1, 2, 4};
        config->sections.push_back (pitch);

        config->createParameters = createParameters;
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<NoiseWarpelProcessor> (setup)); };
        config->colours = {0xff5163af, 0xff4e51f5, 0xff6b6eff, 0xff949eff,
                           0xff776903, 0xff949100, 0xffe1ae0a};
        return config;
    }
} // namespace

const WarpelConfig& getNoiseWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
