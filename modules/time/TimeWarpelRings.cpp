/*
 * Keeps the rings of the Time bands in step with the module's VISIBLE flag through one listener on
 * the document.
 */
#include "modules/time/TimeWarpelRings.h"

#include "dsp/delay/RingBuffer.h"
#include "state/document/PluginState.h"
#include "state/schema/modules/TimeWarpelState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
std::unique_ptr<StateValueListener> createTimeWarpelActiveListener (PluginState& document)
{
    // The callback keeps this reference, so the returned listener must not outlive the document.
    auto& time = document.time;
    return std::unique_ptr<StateValueListener> (time.VISIBLE.addValueListener (
        true,
        [&time] (bool visible)
        {
            for (int b = 0; b < Defs::kNumBands; ++b)
            {
                auto& container = static_cast<TimeWarpelBandState&> (*time.getBand (b)).ringBufferContainer;
                // Equal means the band is already as wanted, so a repeated notification keeps a
                // ring and its content.
                if (visible == (container.m_value != nullptr))
                    continue;
                container.getTransferModifier().setValue (
                    visible ? std::make_shared<RingBuffer> (timeWarpelRingFrames) : nullptr,
                    container.getDefaultContext());
            }
        }));
}
} // namespace wr
