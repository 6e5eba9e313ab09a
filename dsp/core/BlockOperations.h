#pragma once

#include "dsp/block/AudioBlock.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

namespace wr
{
/** Whole-block operations on stereo blocks and ports that honour the constant-block flag: a constant block
    stands for its first value in every sample, never for silence. */
namespace BlockOperations
{
    template <class Block> constexpr int numChannels = 2;
    template <int N, int C> constexpr int numChannels<Port<N, C>> = C;

    /** Per-sample zeros in the first n samples of every channel. */
    template <class Block> void zero (Block& block, int n) noexcept
    {
        for (int c = 0; c < numChannels<Block>; ++c)
            juce::FloatVectorOperations::clear (block.channel (c), std::max (1, n));
        block.perSample = true;
    }

    /** Every channel the constant `value`. */
    template <class Block> void setConstant (Block& block, float value) noexcept
    {
        for (int c = 0; c < numChannels<Block>; ++c)
            block.channel (c)[0] = value;
        block.perSample = false;
    }

    /** Copies n samples and the flag; a constant block copies only its one value per channel. */
    template <class Block> void copy (Block& destination, const Block& source, int n) noexcept
    {
        if (&destination == &source)
            return;
        const int count = source.perSample ? n : 1;
        for (int c = 0; c < numChannels<Block>; ++c)
            juce::FloatVectorOperations::copy (destination.channel (c), source.channel (c), count);
        destination.perSample = source.perSample;
    }

    /** destination += source over n samples. A constant source adds its value to every sample (two constant
        blocks give a constant sum; a constant zero adds nothing); a per-sample source expands the
       destination. */
    template <class Block> void add (Block& destination, const Block& source, int n) noexcept
    {
        if (!source.perSample)
        {
            for (int c = 0; c < numChannels<Block>; ++c)
            {
                const float v = source.channel (c)[0];
                if (!destination.perSample)
                    destination.channel (c)[0] += v;
                else if (v != 0.0f)
                    juce::FloatVectorOperations::add (destination.channel (c), v, n);
            }
            return;
        }
        destination.expand (n);
        for (int c = 0; c < numChannels<Block>; ++c)
            juce::FloatVectorOperations::add (destination.channel (c), source.channel (c), n);
    }

    /** destination -= source over n samples, by the rules of `add`. */
    template <class Block> void subtract (Block& destination, const Block& source, int n) noexcept
    {
        if (!source.perSample)
        {
            for (int c = 0; c < numChannels<Block>; ++c)
            {
                const float v = source.channel (c)[0];
                if (!destination.perSample)
                    destination.channel (c)[0] -= v;
                else if (v != 0.0f)
                    juce::FloatVectorOperations::add (destination.channel (c), -v, n);
            }
            return;
        }
        destination.expand (n);
        for (int c = 0; c < numChannels<Block>; ++c)
            juce::FloatVectorOperations::subtract (destination.channel (c), source.channel (c), n);
    }
} // namespace BlockOperations
} // namespace wr
