#pragma once

#include <juce_core/juce_core.h>
#include "state/schema/StoredEnumeration.h"

#include <cstdint>

namespace wr
{
namespace Defs
{
    // The three frequency bands of a module. Every per-band array, port set and band number of the
    // program uses this order.
    enum class Band : int32_t
    {
        Low = 0,
        Mid,
        High
    };

    constexpr int kNumBands = 3;

    // "Low", "Mid", "High"; an index outside 0..2 is clamped.
    const juce::String& getBandName (int band);

    // The text-catalogue keys of the band names.
    const char* getBandTextKey (int band);
} // namespace Defs

// The steepness of one crossover.
enum class CrossoverFilterSlope : int32_t
{
    FirstOrder = 0, // 6 dB per octave
    SecondOrder,    // 12 dB per octave
    FourthOrder     // 24 dB per octave
};

constexpr int kNumCrossoverFilterSlopes = 3;

// The normalised frequency axis of crossovers, follower detection edges and filter cutoffs
// (wr::FrequencyScale): a position x in 0..1 stands for lowestHz * 2^(10 x); 0.1 is one octave.
namespace NormalisedFrequency
{
    double toHz (double position);
    double fromHz (double hz);
} // namespace NormalisedFrequency

WR_STORED_ENUMERATION (Defs::Band, Defs::kNumBands)
WR_STORED_ENUMERATION (CrossoverFilterSlope, kNumCrossoverFilterSlopes)
} // namespace wr
