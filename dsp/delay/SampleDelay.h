#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioNode.h"
#include "dsp/core/SamplerateListener.h"
#include "dsp/delay/ChannelRing.h"

#include <vector>

namespace wr
{
/** Delays each channel of a block by a whole number of samples that the owner sets.

    Keeps dry paths in step with processing that has latency. The owner sets `leftDelay` and `rightDelay`
    before each call and keeps them at most the ring size (reading comes before writing, so a delay of
    exactly the ring size works). With a delay of 0 the block passes unchanged but is still recorded, so a
    later change to a delay d returns what was recorded d samples earlier.
*/
class SampleDelay : public AudioNode
{
public:
    /** Each ring holds the smallest power of two at or above `maximumDelay` samples (0 gives an empty
        ring). `ports` may be null for an owner that always passes its blocks. */
    SampleDelay (AudioNode* node, StereoBlock* ports, int maximumDelay);

    /** Delays the block in place; a constant block is expanded first. */
    void process (StereoBlock& block, int count) noexcept;

    /** Delays the owner's block (`ports`). */
    void process (int count) noexcept { process (*ports, count); }

    /** The same with separate input and output arrays (they may be the same arrays). */
    void processTo (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                    int count) noexcept;

    /** Records a block into the history without delaying anything: what `processTo` with both delays 0
        does, for an owner that needs only the history. */
    void record (const float* left, const float* right, int count) noexcept
    {
        leftRing.write (left, count);
        rightRing.write (right, count);
    }

    /** Zeroes both rings. */
    void clear() noexcept;

    int getRingSize() const noexcept { return leftRing.getSize(); }

    StereoBlock* ports = nullptr;
    int leftDelay = 0;
    int rightDelay = 0;

protected:
    /** Re-makes both rings for `maximumDelay` samples, zeroed. Allocates. */
    void resizeRings (int maximumDelay);

private:
    void delayChannel (ChannelRing& ring, int delay, const float* in, float* out, int count) noexcept;

    ChannelRing leftRing, rightRing;
    /** The delayed history a block starts with, set aside while the block overwrites the ring. */
    std::vector<float> m_history;
};

/** A `SampleDelay` that follows the sample rate so that it can hold the largest latency the program
    reports: 24 ms plus 16 samples. The delay lengths are the owner's and are not touched. */
class LatencyCompensationDelay : public SampleDelay, public SamplerateBroadcaster::Listener
{
public:
    /** Registers with the node context's `AudioMath`, which sizes the rings at once. */
    LatencyCompensationDelay (AudioNode* node, StereoBlock* ports);

    void sampleRateChanged (double sampleRate) override;

    /** The ring length asked for at a sample rate: ceil(rate · 0.024) + 16. */
    static int ringSizeFor (double sampleRate) noexcept;
};
} // namespace wr
