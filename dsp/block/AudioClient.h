#pragma once

#include "dsp/core/AudioNode.h"

namespace wr
{
/** An audio-side object that processes its own block in place, one stretch of at most `maxBlockSize`
    samples at a time. Every operation runs on the audio thread and must not allocate. */
class AudioClient : public AudioNode
{
public:
    using AudioNode::AudioNode;

    /** Processes `count` samples (1 to `maxBlockSize`) of the client's block. */
    virtual void process (int count) = 0;

    /** Clears the client's history. */
    virtual void reset() {}

    /** Drops large buffers that the client can do without until it is used again. */
    virtual void releaseResources() {}

    /** True while the client still sounds after its input has fallen silent. */
    virtual bool hasTail() const { return false; }

    /** True for a client that delays its output; its dry path is then delayed to match. */
    virtual bool hasLatency() const { return false; }
    virtual int getLatencySamples() const { return 0; }
};
} // namespace wr
