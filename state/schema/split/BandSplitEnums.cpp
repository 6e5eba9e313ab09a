/*
 * Looks up band names and text keys by clamped index, and converts between hertz and the
 * normalised axis.
 */
#include "state/schema/split/BandSplitEnums.h"
#include "resources/constants/FrequencyScale.h"

#include <cmath>

namespace wr
{
namespace Defs
{
    const juce::String& getBandName (int band)
    {
        // Static, so the returned reference outlives the call.
        static const juce::String names[kNumBands] = {"Low", "Mid", "High"};
        return names[juce::jlimit (0, kNumBands - 1, band)];
    }

    const char* getBandTextKey (int band)
    {
        static const char* const keys[kNumBands] = {"warpelRackBandLow", "warpelRackBandMid",
                                                    "warpelRackBandHigh"};
        return keys[juce::jlimit (0, kNumBands - 1, band)];
    }
} // namespace Defs

namespace NormalisedFrequency
{
    double toHz (double position)
    {
        return wr::FrequencyScale::toHzByPow (position);
    }

    double fromHz (double hz)
    {
        // log2 counts octaves above lowestHz: 8 * lowestHz gives 3 / 10 = 0.3. Needs hz above 0;
        // lower than lowestHz gives a negative position, unclamped.
        return std::log2 (hz / wr::FrequencyScale::lowestHz) / 10.0;
    }
} // namespace NormalisedFrequency
} // namespace wr
