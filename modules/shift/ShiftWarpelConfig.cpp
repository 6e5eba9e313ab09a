#include "modules/shift/ShiftWarpelConfig.h"

#include "modules/shift/ShiftWarpelProcessor.h"

#include "modules/volume/VolumeWarpelConfig.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "plugin/registry/WarpelParameterCreator.h"
#include "state/schema/modules/ShiftWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** No named parameters: the spread reaches the DSP smoothed, and one index per band is kept. */
    void createParameters (WarpelParameterCreator& creator)
    {
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            creator.addSmoothedValue (b, creator.getBand<ShiftWarpelBandState> (b).spread);
            creator.addReservedParameters (1);
        }
    }

    WarpelSectionConfig makeShiftSection (int index, const juce::String& word, TextMember threshold,
                                          TextMember amount)
    {
        auto section =
            makeEnvelopeSection (WarpelId::Shift, index, word + " ", word, word, threshold, amount);
        section.valueFormatter = ValueFormatters::formatSignedPercent;
        section.labels = {"100%", "0%", "-100%"};
        section.firstValue = 1.0f;
        section.factoryWaves = makeVolumeFactoryWaves ("Bottom", "Top");
        return section;
    }

    std::unique_ptr<WarpelConfig> build()
    {
        // Switched off in this build: configured and persisted, never created, shown or given parameters.
        // Nothing reads its key; "shift" follows the others.
        auto config = makeConfig (WarpelId::Shift, "shift", "ShiftWarpel", "ShiftWarpel", "Shift", "Shift",
                                  &Texts::warpelRackWarpelScreenTeaserShift);
        config->audioTriggerSmoothing = true;
        config->audioTriggerSmoothingValue = 1;
        config->hasFavouriteWaves = true;
        config->enabled = false;

        config->sections.push_back (makeShiftSection (0, "Shift",
                                                      &Texts::envelopeFollowerThresholdWarpelRackShiftShift,
                                                      &Texts::envelopeFollowerAmountWarpelRackShiftShift));
        config->sections.push_back (
            makeShiftSection (1, "Feedback", &Texts::envelopeFollowerThresholdWarpelRackShiftFeedback,
                              &Texts::envelopeFollowerAmountWarpelRackShiftFeedback));

        config->createParameters = createParameters;
        config->createProcessor = [] (const WarpelProcessorSetup& setup)
        { return std::unique_ptr<WarpelProcessor> (std::make_unique<ShiftWarpelProcessor> (setup)); };
        config->colours = {0xff9e37b7, 0xff932da8, 0xffcd40dd, 0xffdf81ef,
                           0xff207e10, 0xff32bf22, 0xff6cd257};
        return config;
    }
} // namespace

const WarpelConfig& getShiftWarpelConfig()
{
    static const std::unique_ptr<const WarpelConfig> config = build();
    return *config;
}
} // namespace wr
