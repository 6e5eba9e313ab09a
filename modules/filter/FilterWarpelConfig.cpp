#include "modules/filter/FilterWarpelConfig.h"

#include "modules/filter/FilterWarpelProcessor.h"
#include "plugin/registry/ValueFormatters.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/FilterWarpelState.h"

namespace wr
{
using namespace WarpelConfigBuilding;

namespace
{
    /** Six groups, the same named waves for both sections; each group starts with the flat waves at the
        bottom and the top, named as the section reads them. */
    std::vector<WarpelFactoryWave> makeFactoryWaves (const juce::String& bottomName,
                                                     const juce::String& topName)
    {
        const WaveEntries flat{wave ("flat_bottom", bottomName), wave ("flat_top", topName)};
        const auto [rhythm1, rhythm2] = twoGroups ("Rhythm", flat, "filter_rhythm_", 0);
        return {makeGroup ("Basic", flat, basicWaves()),
                makeGroup ("Edge", flat,
                           join (numberedWaves ("filter_edge_", 0, "Sharp ", 1, 3),
                                 numberedWaves ("filter_edge_", 3, "Flat ", 1, 4))),
                rhythm1,
                rhythm2,
                makeGroup ("Sweep", flat,
                           join (numberedWaves ("filter_sweep_", 0, "Sharp ", 1, 3),
                                 numberedWaves ("filter_sweep_", 3, "Smooth ", 1, 4))),
                makeGroup ("Creative", flat, numberedWaves ("filter_creative_", 0, "Creative ", 1, 7))};
    }

    BandPorts ports (FilterWarpelBandState& band)
    {
        return portsInOrder (
            smoothedParameter ("Stereo Offset", band.stereoOffset, &ValueFormatters::formatStereoOffset),
            parameter ("Res. Dist", band.drive, &ValueFormatters::formatPercent));
    }
} // namespace

namespace
{
    /** The stereo offset's port, and the values the band client reads directly. */
    BandPortSources filterBandPorts (WarpelBandStateBase& band)
    {
        auto sources = bandPortSources<filterPorts> (band);
        auto& filter = static_cast<FilterWarpelBandState&> (band);
        sources.direct = {&filter.safeResonance, &filter.drive, &filter.clippingCurve};
        return sources;
    }
} // namespace

WarpelDescription describeFilterModule()
{
    auto cutoff =
        makeEnvelopeSection ("Cutoff", ValueFormatters::formatNormalisedFrequency, makeFrequencyLabels(),
                             makeFactoryWaves (ValueFormatters::formatNormalisedFrequency (0.0f),
                                               ValueFormatters::formatNormalisedFrequency (1.0f)),
                             &Texts::envelopeFollowerThresholdWarpelRackFilterCutoff,
                             &Texts::envelopeFollowerAmountWarpelRackFilterCutoff, 1.0f, 1);
    auto resonance = makeEnvelopeSection ("Resonance", ValueFormatters::formatPercent, makePercentLabels(),
                                          makeFactoryWaves ("0%", "100%"),
                                          &Texts::envelopeFollowerThresholdWarpelRackFilterResonance,
                                          &Texts::envelopeFollowerAmountWarpelRackFilterResonance, -1.0f, 1);

    WarpelDescription filter (
        WarpelId::Filter, "Filter", &Texts::warpelRackWarpelScreenTeaserFilter, TriggerSmoothing::audio,
        {cutoff, resonance}, eachBand (&ports), processor<FilterWarpelProcessor>(),
        {0xff3294c6, 0xff0d75d6, 0xff47acf5, 0xff85d4ff, 0xff7a2b00, 0xffb8530a, 0xfff28a29});
    filter.legacyName = "FilterWarpel Core";
    filter.bandPorts = &filterBandPorts;
    return filter;
}
} // namespace wr
