/*
 * Describes the Reverb module to the registry: two modulated sections, Send and Volume, built by
 * one helper from the same factory waves, and a smoothed width per band. The description starts
 * from the arguments every module gives and is then extended with what Reverb needs beyond them,
 * such as document services, a step for loaded documents, user impulse responses and a quick
 * preset. The order of the sections matters, since the main one is named by its index.
 */
#include "modules/reverb/ReverbWarpelConfig.h"

#include "modules/reverb/ReverbWarpelProcessor.h"
#include "modules/reverb/ReverbWarpelServices.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "resources/EmbeddedResources.h"
#include "state/schema/modules/ReverbWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Reverb has no parameters of its own; its band width still reaches the DSP smoothed. */
    BandPorts ports (ReverbWarpelBandState& band)
    {
        return portsInOrder (smoothedValue (band.width));
    }

    /** Six groups, the same for both sections; each starts with the flat bottom and top waves. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        const WaveEntries flat{wave ("flat_bottom", "0%"), wave ("flat_top", "100%")};
        // One call yields both rhythm groups, each with the flat waves in front like the groups
        // made below.
        const auto [rhythm1, rhythm2] = twoGroups ("Rhythm", flat, "reverb_rhythm_", 0);
        // The numbers are the first resource index, the first number shown and the count:
        // "reverb_basic_0" to "reverb_basic_6" appear as "Basic 1" to "Basic 7".
        return {makeGroup ("Basic", flat, numberedWaves ("reverb_basic_", 0, "Basic ", 1, 7)),
                makeGroup ("Hit", flat, numberedWaves ("reverb_hit_", 0, "Hit ", 1, 7)),
                makeGroup ("Pump", flat, numberedWaves ("reverb_pump_", 0, "Pump ", 1, 7)),
                makeGroup ("Sweep", flat, numberedWaves ("reverb_sweep_", 0, "Sweep ", 1, 7)),
                rhythm1,
                rhythm2};
    }

    /** Levels: send and volume ("In" and "Out" in host parameter names), whose followers follow or duck. */
    WarpelSectionConfig makeReverbSection (const juce::String& word, const juce::String& name,
                                           TextMember threshold, TextMember amount)
    {
        auto section = makeEnvelopeSection (name, ValueFormatters::formatPercent, makePercentLabels(),
                                            makeFactoryWaves(), threshold, amount, 1.0f);
        // The space separates the prefix from the parameter name that follows it, so host names
        // begin with "In " or "Out ", while the panel label reads "Reverb Send" or "Reverb
        // Volume".
        section.parameterName = word + " ";
        section.label = "Reverb " + name;
        section.defaultLfoSmoothing = 0.0f;
        section.envelopeShift = false;
        section.followDuckModes = true;
        return section;
    }
} // namespace

WarpelDescription describeReverbModule()
{
    auto volume = makeReverbSection ("Out", "Volume", &Texts::envelopeFollowerThresholdWarpelRackReverbVolume,
                                     &Texts::envelopeFollowerAmountWarpelRackReverbVolume);
    // Set before the section is copied into the description below; a later change to this local
    // would not reach it. Send keeps the defaults for both flags.
    volume.zeroBreakpointMarks = volume.collectsJumps = true;

    WarpelDescription reverb (
        WarpelId::Reverb, "Reverb", &Texts::warpelRackWarpelScreenTeaserReverb, TriggerSmoothing::audio,
        {makeReverbSection ("In", "Send", &Texts::envelopeFollowerThresholdWarpelRackReverbSend,
                            &Texts::envelopeFollowerAmountWarpelRackReverbSend),
         volume},
        eachBand (&ports), processor<ReverbWarpelProcessor>(),
        {0xff50a05c, 0xff31af4c, 0xff44e274, 0xff8bfca0, 0xffaf1e89, 0xffe83dc8, 0xfff47fe9});
    reverb.dryWetCaption = true;
    // Index 1 is Volume in the list above, so reordering the sections means changing this too.
    reverb.mainSectionIndex = 1;
    reverb.bandPorts = &bandPortSources<reverbPorts>;
    // Rings, a hidden module's released responses and the responses' background loaders.
    reverb.createDocumentServices = &createReverbWarpelServices;
    reverb.prepareLoadedDocument = &ReverbWarpelServices::prepareLoadedDocument;
    reverb.userSoundFiles = UserSoundFiles::impulseResponses;
    reverb.quickPresets = {
        {"Send", &Resources::quick_preset_reverb_send_fxb, "warpelRackQuickPresetReverbSend"}};
    return reverb;
}
} // namespace wr
