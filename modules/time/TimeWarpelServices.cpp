/*
 * Ties the delay rings of the Time bands to the module's VISIBLE flag for as long as the service
 * object lives. One callback handles both directions, and the constructor also runs it once by
 * hand.
 */
#include "modules/time/TimeWarpelServices.h"

#include "dsp/delay/RingBuffer.h"
#include "plugin/context/DocumentServices.h"
#include "plugin/context/WarpelDocumentServices.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
namespace
{
    class TimeWarpelServices final : public WarpelDocumentServices
    {
    public:
        explicit TimeWarpelServices (TimeWarpelState& time)
        {
            auto& visible = listen (
                time.VISIBLE,
                [&time] (StateUpdateContext context)
                {
                    // Read when the callback runs, so the manual call and later changes share one
                    // path. The context is passed on to each ring change.
                    const bool shown = time.VISIBLE.m_value;
                    for (int band = 0; band < Defs::kNumBands; ++band)
                    {
                        auto& ring = time.getTypedBand (band)->ringBufferContainer;
                        if (!shown)
                            ring.getTransferModifier().setValue (nullptr, context);
                        else if (ring.m_value == nullptr)
                            ring.getTransferModifier().setValue (
                                std::make_shared<RingBuffer> (DocumentServices::timeRingFrames), context);
                    }
                });
            // Brings the rings in line with a flag that was set before listening began.
            visible.stateChanged (time.VISIBLE.getDefaultContext(), time.VISIBLE);
        }
    };
} // namespace

std::unique_ptr<WarpelDocumentServices> createTimeWarpelServices (ProductBaseContext&, PluginState& document)
{
    return std::make_unique<TimeWarpelServices> (document.time);
}
} // namespace wr
