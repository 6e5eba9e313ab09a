#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/filter/FilterMath.h"

namespace wr
{
/** What every filter kind of the engine reads and filters: the band's cutoff, stereo-offset and resonance
    blocks (per sample or constant for the chunk) and its stereo block, filtered in place. */
struct FilterPorts
{
    const MonoPort& cutoff;
    const MonoPort& stereoOffset;
    const MonoPort& resonance;
    StereoBlock& io;

    filtermath::ParameterBlocks parameters() const noexcept { return {cutoff, stereoOffset, resonance}; }
};
} // namespace wr
