#pragma once

#include "dsp/block/AudioBlock.h"
#include "state/model/SimpleStateModel.h"

namespace wr
{
/** A control port fed from one state value: the value it follows (read by a value smoother, which writes the
    port once per chunk) and the port itself.

    One cache line holds the source, the port's flag and its first samples: a reader asking whether the
    port moves and where it heads (`getTarget`) reads that line and the source's value. */
struct alignas (64) ValuePort
{
    /** The value the port is heading for: its source's current value, or the port's first sample when it
        has no source. */
    float getTarget() const noexcept { return source != nullptr ? source->m_value : port.channel()[0]; }

    const StateValue<float>* source = nullptr;
    MonoPort port;
};
} // namespace wr
