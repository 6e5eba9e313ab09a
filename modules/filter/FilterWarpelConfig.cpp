#include "modules/filter/FilterWarpelConfig.h"

#include "modules/filter/FilterWarpelProcessor.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/modules/FilterWarpelState.h"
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
            auto& band = creator.getBand<FilterWarpelBandState> (b);
            addSmoothedFloatParameter (creator, b, "Stereo Offset", band.stereoOffset);
            creator.addFloatParameter (getBandParameterName (config, b, "Res. Dist"), band.drive);
        }
    }

    /** Six groups, the same named waves for both sections; each group starts with the flat waves at the
        bottom and the top, named as the section reads them. */
    std::vector<WarpelFactoryWave> makeFactoryWaves (const juce::String& bottomName,
                                                     const juce::String& topName)
    {
        const WaveEntries flat{wave ("flat_bottom", bottomName), wave ("flat_top", topName)};
        auto join = [] (WaveEntries a, const WaveEntries& b)
        {
            a.insert (a.end(), b.begin(), b.end());
            return a;
        };
        return {makeGroup ("Basic", flat, basicWaves()),
                makeGroup ("Edge", flat,
                           join (numberedWaves ("filter_edge_", 0, "Sharp ", 1, 3),
                                 numberedWaves ("filter_edge_", 3, "Flat ", 1, 4))),
                makeGroup ("Rhythm 1", flat, numberedWaves ("filter_rhythm_", 0, "Rhythm ", 1, 7)),
                makeGroup ("Rhythm 2", flat, numberedWaves ("filter_rhythm_", 7, "Rhythm ", 8, 7)),
                makeGroup ("Sweep", flat,
                           join (numberedWaves ("filter_sweep_", 0, "Sharp ", 1, 3),
                                 numberedWaves ("filter_sweep_", 3, "Smooth ", 1, 4))),
                makeGroup ("Creative", flat, numberedWaves ("filter_creative_", 0, "Creative ", 1, 7))};
    }

    WarpelSectionConfig makeFilterSection (int index, const juce::String& word, TextMember threshold,
                                           TextMember amount)
    {
        auto section =
            makeEnvelopeSection (WarpelId::Filter, index, word + " ", word, word, threshold, amount);
        section.intValue = 1;
        return section;
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Filter, "filter", "FilterWarpel Core", "FilterWarpel", "Filter",
                                  "Filter", &Texts::warpelRackWarpelScreenTeaserFilter);
        config->audioTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        auto cutoff = makeFilterSection (0, "Cutoff", &Texts::envelopeFollowerThresholdWarpelRackFilterCutoff,
                                         &Texts::envelopeFollowerAmountWarpelRackFilterCutoff);
        cutoff.valueFormatter = ValueFormatters::formatNormalisedFrequency;
        cutoff.labels = makeFrequencyLabels();
        cutoff.firstValue = 1.0f;
        cutoff.factoryWaves = makeFactoryWaves (ValueFormatters::formatNormalisedFrequency (0.0f),
                                                ValueFormatters::formatNormalisedFrequency (1.0f));
        config->sections.push_back (cutoff);

        auto resonance =
            makeFilterSection (1, "Resonance", &Texts::envelopeFollowerThresholdWarpelRackFilterResonance,
                               &Texts::envelopeFollowerAmountWarpelRackFilterResonance);
        resonance.valueFormatter = ValueFormatters::formatPercent;
        resonance.labels = {"100%", "50%", "0%"};
        resonance.firstValue = -1.0f;
        resonance.factoryWaves = makeFactoryWaves ("0%", "100%");
        config->sections.push_back (resonance);

        config->createParameters = createParameters;
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<FilterWarpelProcessor> (setup)); };
        config->colours = {0xff3294c6, 0xff0d75d6, 0xff47acf5, 0xff85d4ff,
                           0xff7a2b00, 0xffb8530a, 0xfff28a29};
        return config;
    }
} // namespace

const WarpelConfig& getFilterWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
