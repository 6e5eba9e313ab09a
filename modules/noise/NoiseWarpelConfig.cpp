#include "modules/noise/NoiseWarpelConfig.h"

#include "modules/noise/MissingNoiseNotifier.h"
#include "modules/noise/NoiseWarpelProcessor.h"
#include "modules/noise/NoiseWarpelServices.h"

#include "plugin/params/ValueReadings.h"
#include "plugin/params/ChoiceReadings.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/NoiseWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Section 0 (Volume): six groups starting with silence and full level; any other section (Pitch): seven
        groups starting with the centre. */
    std::vector<WarpelFactoryWave> makeNoiseFactoryWaves (int sectionIndex)
    {
        const WaveEntries basic{wave ("basics_sine_full", "Sine-like"), wave ("noise_basic_2", "Ramp up"),
                                wave ("noise_basic_3", "Ramp down"),    wave ("noise_basic_4", "Square 1"),
                                wave ("noise_basic_5", "Square 2"),     wave ("noise_basic_6", "Arc"),
                                wave ("basics_adsr", adsrName)};
        if (sectionIndex == 0)
        {
            const WaveEntries flat{wave ("flat_bottom", ValueFormatters::minusInfinity()),
                                   wave ("flat_top", "0dB")};
            const juce::String pumpNote = " (works best with LFO Length at 1/4 or 1/2)";
            const auto [rhythm1, rhythm2] = twoGroups ("Rhythm", flat, "noise_volume_rhythm_", 1);
            return {
                makeGroup ("Basic", flat, basic),
                makeGroup ("Hit", flat, numberedWaves ("noise_volume_hits_", 1, "Hit ", 1, 7)),
                makeGroup ("Pump", flat, numberedWaves ("noise_volume_pump_", 1, "Pump ", 1, 7, pumpNote)),
                makeGroup ("Sweep", flat, numberedWaves ("noise_volume_sweeps_", 1, "Sweep ", 1, 7)),
                rhythm1,
                rhythm2};
        }

        const WaveEntries center{wave ("flat_center", "Center")};
        const auto [rhythm1, rhythm2] = twoGroups ("Rhythm", center, "noise_pitch_rhythm_", 1);
        return {makeGroup ("Basic", center,
                           join ({wave ("flat_top", ValueFormatters::formatPitchSemitones (1.0f))}, basic)),
                makeGroup ("Accent", center, numberedWaves ("noise_pitch_accent_", 1, "Accent ", 1, 8)),
                makeGroup ("Subtle", center, numberedWaves ("noise_pitch_subtle_", 1, "Subtle ", 1, 8)),
                makeGroup ("Riser", center, numberedWaves ("noise_pitch_riser_", 1, "Riser ", 1, 8)),
                makeGroup ("Sweep", center, numberedWaves ("noise_pitch_sweep_", 1, "Sweep ", 1, 8)),
                rhythm1,
                rhythm2};
    }

    /** The LP reads as the HP where it lies below it: the filter runs from the higher of the two. */
    juce::String lowPassReading (float x, const SettingsBeside& band)
    {
        return ValueReadings::lowPassAbove (x, band, "hpCutoff");
    }

    BandPorts ports (NoiseWarpelBandState& band)
    {
        return portsInOrder (
            choice ("Mono", band.isMono, &ChoiceReadings::onOff),
            labelled (smoothedParameter ("Gain", band.gain, &ValueFormatters::formatNoiseTrim),
                      noiseGainCaption),
            choice ("Solo", band.solo, &ChoiceReadings::onOff),
            smoothedParameter ("HP", band.hpCutoff, &ValueFormatters::formatNormalisedFrequency),
            smoothedParameter ("LP", band.lpCutoff, ValueReading::following (&lowPassReading)), reserved (1));
    }
} // namespace

WarpelDescription describeNoiseModule()
{
    // The level section is named as the module, and "Volume" in labels and host parameter names.
    auto volume = makeEnvelopeSection (
        {}, ValueFormatters::formatGainDb, {"0\n[dB]", "-6", ValueFormatters::minusInfinity()},
        makeNoiseFactoryWaves (0), &Texts::envelopeFollowerThresholdWarpelRackNoiseVolume,
        &Texts::envelopeFollowerAmountWarpelRackNoiseVolume, 1.0f);
    volume.parameterName = "Volume ";
    volume.label = "Volume";
    volume.envelopeFilters = volume.envelopeShift = false;
    volume.followDuckModes = true;

    auto pitch =
        makeEnvelopeSection ("Pitch", ValueFormatters::formatPitchSemitones, {"24\n[st]", "0", "-24"},
                             makeNoiseFactoryWaves (1), &Texts::envelopeFollowerThresholdWarpelRackNoisePitch,
                             &Texts::envelopeFollowerAmountWarpelRackNoisePitch);
    pitch.followerModeShown = pitch.envelopeFilters = false;
    pitch.followerDepthFactors = {1, 2, 4};

    WarpelDescription module (
        WarpelId::Noise, "Noise", &Texts::warpelRackWarpelScreenTeaserNoise, TriggerSmoothing::modulation,
        {volume, pitch}, eachBand (&ports), processor<NoiseWarpelProcessor>(),
        {0xff5163af, 0xff4e51f5, 0xff6b6eff, 0xff949eff, 0xff776903, 0xff949100, 0xffe1ae0a});
    module.bandPorts = &bandPortSources<noisePorts>;
    // The bands' sounds are decoded from the user's noise files.
    module.createDocumentServices = &createNoiseWarpelServices;
    // A band's missing file is shown as a notification.
    module.createUserSideServices = &createMissingNoiseNotifier;
    module.userSoundFiles = UserSoundFiles::noises;
    return module;
}
} // namespace wr
