#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace wr
{
class ConstantLatencyDelay;
struct StereoBlock;

/** The way of a chunk through a rack where no module runs and the output is written: the main input goes to
    the output through the constant base latency alone. The chain's copy of the input and the copy of the
    chain into the output would cost as much as the rest of such a chunk.

    Where the audio trigger is off and both main buses have two channels or more, the input stays in the
    host's first two channels, which the output overwrites in place (the host's buses share their channels),
    and the main input port is only filled where the chain needs it after all; otherwise the main input port
    is written into the main output bus. A constant input, or an output bus of fewer than two channels, is
    left to the chain. Audio side; nothing here allocates. */
class PassThrough
{
public:
    /** Two input channels and the two output channels they go to (the same ones in place). */
    struct Route
    {
        const float* inLeft = nullptr;
        const float* inRight = nullptr;
        float* left = nullptr;
        float* right = nullptr;
    };

    /** The chunk's first two channels of the host's buffer, where the main buses both have two or more
        (`mainInputs`, `mainOutputs`): both main buses begin at the buffer's first channel. */
    static bool findHostChannels (juce::AudioBuffer<float>& buffer, int mainInputs, int mainOutputs,
                                  int start, Route& route) noexcept;
    /** The main input port into the first two channels of the main output bus from `start`, where the port
        varies and the bus has two channels. */
    static bool findPortRoute (const StereoBlock& mainInput, juce::AudioBuffer<float>& outputBus, int start,
                               Route& route) noexcept;
    /** Delays the route's `count` input samples by `delay` into its outputs; a negative delay (no constant
        latency) copies them. */
    static void run (ConstantLatencyDelay& constantLatency, int delay, const Route& route,
                     int count) noexcept;
};
} // namespace wr
