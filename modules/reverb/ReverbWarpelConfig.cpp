#include "modules/reverb/ReverbWarpelConfig.h"

#include "modules/reverb/ReverbWarpelProcessor.h"

#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "state/schema/modules/ReverbWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Reverb has no parameters of its own; its band width still reaches the DSP smoothed. */
    void createParameters (WarpelParameterCreator& creator)
    {
        for (int b = 0; b < Defs::kNumBands; ++b)
            creator.addSmoothedValue (b, creator.getBand<ReverbWarpelBandState> (b).width);
    }

    /** Six groups, the same for both sections; each starts with the flat bottom and top waves. */
    std::vector<WarpelFactoryWave> makeFactoryWaves()
    {
        const WaveEntries flat{wave ("flat_bottom", "0%"), wave ("flat_top", "100%")};
        return {makeGroup ("Basic", flat, numberedWaves ("reverb_basic_", 0, "Basic ", 1, 7)),
                makeGroup ("Hit", flat, numberedWaves ("reverb_hit_", 0, "Hit ", 1, 7)),
                makeGroup ("Pump", flat, numberedWaves ("reverb_pump_", 0, "Pump ", 1, 7)),
                makeGroup ("Sweep", flat, numberedWaves ("reverb_sweep_", 0, "Sweep ", 1, 7)),
                makeGroup ("Rhythm 1", flat, numberedWaves ("reverb_rhythm_", 0, "Rhythm ", 1, 7)),
                makeGroup ("Rhythm 2", flat, numberedWaves ("reverb_rhythm_", 7, "Rhythm ", 8, 7))};
    }

    WarpelSectionConfig makeReverbSection (int index, const juce::String& word, const juce::String& name,
                                           TextMember threshold, TextMember amount)
    {
        auto section = makeEnvelopeSection (WarpelId::Reverb, index, word + " ", name, "Reverb " + name,
                                            threshold, amount);
        section.valueFormatter = ValueFormatters::formatPercent;
        section.labels = {"100%", "50%", "0%"};
        section.firstValue = 1.0f;
        section.defaultLfoSmoothing = 0.0f;
        section.factoryWaves = makeFactoryWaves();
        section.envelopeShift = false;
        section.followDuckModes = true;
        return section;
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Reverb, "reverb", "ReverbWarpel", "ReverbWarpel", "Reverb",
                                  "Reverb", &Texts::warpelRackWarpelScreenTeaserReverb);
        config->dryWetCaption = true;
        config->audioTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        config->sections.push_back (makeReverbSection (0, "In", "Send",
                                                       &Texts::envelopeFollowerThresholdWarpelRackReverbSend,
                                                       &Texts::envelopeFollowerAmountWarpelRackReverbSend));
        auto volume =
            makeReverbSection (1, "Out", "Volume", &Texts::envelopeFollowerThresholdWarpelRackReverbVolume,
                               &Texts::envelopeFollowerAmountWarpelRackReverbVolume);
        volume.wrappedValue = true;
        config->sections.push_back (volume);

        config->displaySectionIndex = 1;
        config->createParameters = createParameters;
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<ReverbWarpelProcessor> (setup)); };
        config->colours = {0xff50a05c, 0xff31af4c, 0xff44e274, 0xff8bfca0,
                           0xffaf1e89, 0xffe83dc8, 0xfff47fe9};
        return config;
    }
} // namespace

const WarpelConfig& getReverbWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
