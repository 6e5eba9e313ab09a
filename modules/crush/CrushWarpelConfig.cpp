#include "modules/crush/CrushWarpelConfig.h"

#include "modules/crush/CrushWarpelProcessor.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/schema/modules/CrushWarpelState.h"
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
            auto& band = creator.getBand<CrushWarpelBandState> (b);
            addSmoothedFloatParameter (creator, b, "Bits Push", band.bitsDcOffset);
            creator.addLimitedIntParameter (getBandParameterName (config, b, "Bits Dither"), band.dither);
            addSmoothedFloatParameter (creator, b, "Resample Jitter", band.jitter);
            creator.addLimitedIntParameter (getBandParameterName (config, b, "Resample Pre-Filter"),
                                            band.damp);
            addSmoothedFloatParameter (creator, b, "Treble", band.treble);
            creator.addReservedParameters (3);
        }
    }

    /** Six groups per section; each starts with the flat bottom and top waves, named as the section reads
        them. The resources are listed without their ".wave". */
    std::vector<WarpelFactoryWave> makeFactoryWaves (bool bits)
    {
        const WaveEntries flat{
            wave ("flat_bottom", bits ? juce::String ("1 Bit") : ValueFormatters::formatResampleRate (0.0f)),
            wave ("flat_top", bits ? juce::String ("Max") : ValueFormatters::formatResampleRate (1.0f))};
        const auto named = [] (std::initializer_list<const char*> resources, const juce::String& namePrefix,
                               int firstNumber, const juce::String& nameSuffix)
        {
            WaveEntries entries;
            int number = firstNumber;
            for (const auto* resource : resources)
                entries.push_back (wave (resource, namePrefix + juce::String (number++) + nameSuffix));
            return entries;
        };
        const juce::String hitNote = " (works best with LFO Length at 1/4 or 1/2)";
        const juce::String sweepNote = " (works best at slower LFO Length values)";
        const juce::String pumpNote = " (works best with LFO Length at 1/4)";

        auto basic = basicWaves();
        basic[2] = wave ("basics_ramp_up_edge", "Ramp up");
        basic[3] = wave ("basics_ramp_down_edge", "Ramp down");
        basic[4] = wave ("basics_square_edge", "Square");
        basic[6] = wave ("bits_adsr", adsrName);

        if (bits)
            return {makeGroup ("Basic", flat, basic),
                    makeGroup ("Rhythm 1", flat,
                               named ({"crush_bits_11", "crush_bits_1", "volume_rhythm_1", "crush_bits_3",
                                       "crush_bits_2", "crush_bits_4", "crush_accent_2"},
                                      "Rhythm ", 1, "")),
                    makeGroup ("Rhythm 2", flat,
                               named ({"crush_bits_5", "crush_bits_7", "crush_bits_8", "crush_bits_9",
                                       "crush_bits_10", "crush_bits_6", "crush_rhythm_9"},
                                      "Rhythm ", 8, "")),
                    makeGroup ("Hit", flat,
                               named ({"bits_hits_4", "bits_hits_5", "bits_hits_6", "bits_hits_0",
                                       "bits_hits_2", "bits_hits_3", "bits_hits_7"},
                                      "Hit ", 1, hitNote)),
                    makeGroup ("Sweep", flat,
                               named ({"crush_bits_sweep_1", "crush_bits_sweep_2", "crush_bits_sweep_3",
                                       "crush_bits_sweep_4", "crush_bits_sweep_5", "pan_creative_2",
                                       "pan_creative_1"},
                                      "Sweep ", 1, sweepNote)),
                    makeGroup ("Pump", flat, numberedWaves ("bits_ducking_", 0, "Pump ", 1, 7, pumpNote))};

        return {
            makeGroup ("Basic", flat, basic),
            makeGroup ("Rhythm 1", flat,
                       named ({"crush_resample_8", "crush_resample_1", "crush_resample_2", "crush_resample_9",
                               "crush_resample_3", "crush_resample_4", "resample_edge_4"},
                              "Rhythm ", 1, "")),
            makeGroup ("Rhythm 2", flat,
                       named ({"crush_resample_10", "resample_edge_3", "crush_bits_8", "crush_bits_9",
                               "crush_bits_10", "crush_bits_6", "crush_rhythm_9"},
                              "Rhythm ", 8, "")),
            makeGroup ("Hit", flat,
                       named ({"resample_hit_1", "resample_hit_2", "resample_hit_3", "resample_hit_4",
                               "resample_hit_5", "crush_resample_6", "crush_resample_7"},
                              "Hit ", 1, hitNote)),
            makeGroup ("Sweep", flat,
                       named ({"crush_bits_sweep_1", "crush_bits_sweep_2", "crush_bits_sweep_3",
                               "crush_bits_sweep_4", "resample_edge_2", "pan_creative_2", "pan_creative_1"},
                              "Sweep ", 1, sweepNote)),
            makeGroup ("Pump", flat, numberedWaves ("resample_ducking_", 0, "Pump ", 1, 7, pumpNote))};
    }

    WarpelSectionConfig makeCrushSection (int index, const juce::String& word, TextMember threshold,
                                          TextMember amount)
    {
        auto section =
            makeEnvelopeSection (WarpelId::Crush, index, word + " ", word, word, threshold, amount);
        section.firstValue = 1.0f;
        section.defaultLfoSmoothing = 0.0f;
        section.factoryWaves = makeFactoryWaves (index == 0);
        return section;
    }

    std::unique_ptr<WarpelConfig> build()
    {
        auto config = makeConfig (WarpelId::Crush, "crush", "CrushWarpel", "CrushWarpel", "Crush", "Crush",
                                  &Texts::warpelRackWarpelScreenTeaserCrush);
        config->audioTriggerSmoothing = true;
        config->hasFavouriteWaves = true;
        config->enabled = true;

        auto bits = makeCrushSection (0, "Bits", &Texts::envelopeFollowerThresholdWarpelRackCrushBits,
                                      &Texts::envelopeFollowerAmountWarpelRackCrushBits);
        bits.valueFormatter = ValueFormatters::formatBitDepth;
        bits.labels = {"16\n[bit]", "4", "1"};
        config->sections.push_back (bits);

        auto resample =
            makeCrushSection (1, "Resample", &Texts::envelopeFollowerThresholdWarpelRackCrushDecimate,
                              &Texts::envelopeFollowerAmountWarpelRackCrushDecimate);
        resample.valueFormatter = ValueFormatters::formatResampleRate;
        resample.labels = {"44.1k\n[Hz]", "3k", "8"};
        resample.defaultLfoSmoothing = 0.4f;
        config->sections.push_back (resample);

        config->displaySectionIndex = 1;
        config->createParameters = createParameters;
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<CrushWarpelProcessor> (setup)); };
        config->colours = {0xff7f43dd, 0xff7d3bb8, 0xffa552ff, 0xffbb87ff,
                           0xff447800, 0xff5aad00, 0xff82c447};
        return config;
    }
} // namespace

const WarpelConfig& getCrushWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
