#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"

namespace wr
{
/** Told the sample rate once when it registers with `AudioMath` and again after every change. */
class SamplerateListener
{
public:
    virtual ~SamplerateListener() = default;
    virtual void sampleRateChanged (double sampleRate) = 0;
};

using SamplerateBroadcaster = AbstractBroadcaster<SamplerateListener>;
} // namespace wr
