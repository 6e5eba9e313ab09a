/*
 * Finds where a chunk's stereo input and output lie and moves the samples between them, through
 * the constant latency where there is one. A finder that returns false leaves `route` untouched,
 * so `run` may only follow one that returned true.
 */
#include "plugin/processor/PassThrough.h"

#include "dsp/block/AudioBlock.h"
#include "plugin/processor/ConstantLatencyDelay.h"

#include <algorithm>

namespace wr
{
bool PassThrough::findHostChannels (juce::AudioBuffer<float>& buffer, int mainInputs, int mainOutputs,
                                    int start, Route& route) noexcept
{
    if (mainInputs < 2 || mainOutputs < 2 || buffer.getNumChannels() < 2)
        return false;
    route.left = buffer.getWritePointer (0, start);
    route.right = buffer.getWritePointer (1, start);
    route.inLeft = route.left;
    route.inRight = route.right;
    return true;
}

bool PassThrough::findPortRoute (const StereoBlock& mainInput, juce::AudioBuffer<float>& outputBus, int start,
                                 Route& route) noexcept
{
    if (!mainInput.perSample || outputBus.getNumChannels() < 2)
        return false;
    // `start` moves only the output pointers; the port is read from its beginning.
    route = {mainInput.left, mainInput.right, outputBus.getWritePointer (0, start),
             outputBus.getWritePointer (1, start)};
    return true;
}

void PassThrough::run (ConstantLatencyDelay& constantLatency, int delay, const Route& route,
                       int count) noexcept
{
    // A delay of 0 still goes through `constantLatency`; only a negative one bypasses it.
    if (delay >= 0)
        constantLatency.processTo (route.inLeft, route.inRight, route.left, route.right, count, delay);
    else
    {
        // Equal pointers mean the route is in place and the samples already lie in the output.
        if (route.inLeft != route.left)
            std::copy_n (route.inLeft, count, route.left);
        if (route.inRight != route.right)
            std::copy_n (route.inRight, count, route.right);
    }
}
} // namespace wr
