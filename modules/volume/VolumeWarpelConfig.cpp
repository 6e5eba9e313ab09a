#include "modules/volume/VolumeWarpelConfig.h"

#include "modules/volume/VolumeWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "resources/EmbeddedResources.h"
#include "state/schema/modules/VolumeWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{

    /** One gain per band, packed without placeholders so that the Pan block starts where hosts expect it. The
        band client reads the gain through its smoothed port, so the port is registered here. */
    BandPorts ports (VolumeWarpelBandState& band)
    {
        return portsInOrder (labelled (
            smoothedParameter ("Gain", band.gain, &ValueFormatters::formatGain24Db), volumeGainCaption));
    }
} // namespace

std::vector<WarpelFactoryWave> makeVolumeFactoryWaves (const juce::String& bottomName,
                                                       const juce::String& topName)
{
    const WaveEntries flat{wave ("flat_bottom", bottomName), wave ("flat_top", topName)};
    const auto [rhythm1, rhythm2] = twoGroups ("Rhythm", flat, "volume_rhythm_", 0);
    return {makeGroup ("Basic", flat, basicWaves()),
            makeGroup ("Sidechain", flat, numberedWaves ("volume_ducking_", 0, "Sidechain ", 1, 7)),
            makeGroup ("Trim", flat, numberedWaves ("volume_trimming_", 0, "Trimming ", 1, 7)), rhythm1,
            rhythm2};
}

WarpelDescription describeVolumeModule()
{
    // Follower controls without an envelope follower of its own.
    auto volume =
        makeSection ({}, ValueFormatters::formatGainDb, {"0\n[dB]", "-6", ValueFormatters::minusInfinity()},
                     makeVolumeFactoryWaves (ValueFormatters::minusInfinity(), "0dB"), 1.0f);
    volume.lfoSmoothing = true;
    volume.defaultLfoSmoothing = 0.4f;
    volume.collectsJumps = true;
    WarpelDescription module (
        WarpelId::Volume, "Volume", &Texts::warpelRackWarpelScreenTeaserVolume, TriggerSmoothing::cubic,
        {volume}, eachBand (&ports), processor<VolumeWarpelProcessor>(),
        {0xffbfa228, 0xfffab509, 0xffffe12e, 0xfff8ff65, 0xff0000a6, 0xff2e4dff, 0xff054af6});
    module.bandPorts = &bandPortSources<volumePorts>;
    // It delays its signal while one of its LFOs is retriggered with trigger smoothing on.
    module.latencyFollowsLfoTriggers = true;
    module.quickPresets = {
        {"Sidechain", &Resources::quick_preset_volume_sidechain_fxb, "warpelRackQuickPresetVolumeSidechain"},
        {"Trim", &Resources::quick_preset_volume_trim_fxb, "warpelRackQuickPresetVolumeTrim"}};
    return module;
}
} // namespace wr
