#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/core/SamplerateListener.h"
#include "dsp/delay/ChannelRing.h"

#include <cstdint>

namespace wr
{
/** The delay memory of the filter engine's comb filter: a left and a right ring that hold one period of the
    lowest control frequency (20.6 Hz) plus 512 samples of room. The rings are sized and zeroed on every
    sample-rate change, never while audio runs; the filter engine reads and writes them itself. */
class CombFilter : public AudioNode, public SamplerateBroadcaster::Listener
{
public:
    /** Registers with the context's `AudioMath`, which sizes the rings at once. */
    explicit CombFilter (AudioNodeContext* context);

    void sampleRateChanged (double sampleRate) override;

    /** The ring size for a sample rate: the smallest power of two above ceil(rate / 20.6) + 511. */
    static std::int32_t ringSizeFor (float sampleRate) noexcept;

    ChannelRing left, right;
};
} // namespace wr
