#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioMath.h"
#include "dsp/core/AudioNode.h"

#include <memory>

namespace wr::test
{
/** A root node whose context is a real `AudioMath` at the given sample rate. */
class TestAudioNode : public AudioNodeContext, public AudioNode
{
public:
    explicit TestAudioNode (double sampleRate = 48000.0) : AudioNode (this, nullptr)
    {
        math.setSampleRate (512, sampleRate);
    }

    AudioMath& getAudioMath() override { return math; }

    AudioMath math;
};

/** Fills a stereo block with per-sample values. */
template <class F> void fillBlock (StereoBlock& block, int count, F valueAt)
{
    for (int i = 0; i < count; ++i)
    {
        block.left[i] = valueAt (0, i);
        block.right[i] = valueAt (1, i);
    }
    block.perSample = true;
}
} // namespace wr::test
