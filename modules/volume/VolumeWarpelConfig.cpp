#include "modules/volume/VolumeWarpelConfig.h"

#include "modules/volume/VolumeWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/modules/VolumeWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** One gain per band, packed without placeholders so that the Pan block starts where hosts expect it. The
        band client reads the gain through its smoothed port, so the port is registered here. */
    void createParameters (WarpelParameterCreator& creator)
    {
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            auto& band = creator.getBand<VolumeWarpelBandState> (b);
            addSmoothedFloatParameter (creator, b, "Gain", band.gain);
        }
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Volume, "volume", "VolumeWarpel", "VolumeWarpel", "Volume",
                                  "Volume", &Texts::warpelRackWarpelScreenTeaserVolume);
        config->cubicTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        auto volume = makeSection (WarpelId::Volume, 0, "", "Volume", "Volume");
        volume.valueFormatter = ValueFormatters::formatGainDb;
        volume.labels = {"0\n[dB]", "-6", ValueFormatters::minusInfinity()};
        volume.firstValue = 1.0f;
        volume.lfoSmoothing = true;
        volume.defaultLfoSmoothing = 0.4f;
        volume.factoryWaves = makeVolumeFactoryWaves (ValueFormatters::minusInfinity(), "0dB");
        volume.tips = makeTips();
        volume.followerModeShown = volume.envelopeFilters = volume.envelopeShift = true;
        config->sections.push_back (volume);

        config->createParameters = createParameters;
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<VolumeWarpelProcessor> (setup)); };
        config->colours = {0xffbfa228, 0xfffab509, 0xffffe12e, 0xfff8ff65,
                           0xff0000a6, 0xff2e4dff, 0xff054af6};
        return config;
    }
} // namespace

std::vector<WarpelFactoryWave> makeVolumeFactoryWaves (const juce::String& bottomName,
                                                       const juce::String& topName)
{
    const WaveEntries flat{wave ("flat_bottom", bottomName), wave ("flat_top", topName)};
    return {makeGroup ("Basic", flat, basicWaves()),
            makeGroup ("Sidechain", flat, numberedWaves ("volume_ducking_", 0, "Sidechain ", 1, 7)),
            makeGroup ("Trim", flat, numberedWaves ("volume_trimming_", 0, "Trimming ", 1, 7)),
            makeGroup ("Rhythm 1", flat, numberedWaves ("volume_rhythm_", 0, "Rhythm ", 1, 7)),
            makeGroup ("Rhythm 2", flat, numberedWaves ("volume_rhythm_", 7, "Rhythm ", 8, 7))};
}

const WarpelConfig& getVolumeWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
