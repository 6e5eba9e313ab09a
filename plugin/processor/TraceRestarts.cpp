/*
 * Registers listeners that restart or resynchronise the trace view. The selection listener acts on
 * every change, while those on LFO timing and follower switches are attached in each band but act
 * only if their section is the one shown at that moment. `listenTo` keeps nothing itself: the
 * listeners live in the caller's list and hold references to the document and the trace, so both
 * must outlive those listeners.
 */
#include "plugin/processor/TraceRestarts.h"

#include "modulation/trace/TraceViewProcessor.h"
#include "plugin/registry/WarpelConfig.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"

namespace wr
{
void TraceRestarts::listenTo (PluginState& document, TraceViewProcessor& trace, StateListenerList& listeners)
{
    // Called at once too, so the trace restarts during registration.
    wr::listenTo (listeners, document.selectedSection, true,
                  [&trace] (StateUpdateContext) { trace.restart(); });

    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        auto& module = *document.getModuleState (id);
        for (const auto& config : getWarpelConfig (id).sections)
        {
            if (!config.hasEnvelopeFollower)
                continue;
            for (int b = 0; b < Defs::kNumBands; ++b)
            {
                auto* section = module.getBand (b)->getSection (config.sectionIndex);
                if (section == nullptr)
                    continue;
                // Only the selected section's shown band is traced.
                auto shown = [&document, &module, &config, b]
                {
                    // Evaluated at each change, not fixed at registration, so a new selection
                    // needs no new listeners. Section configs are compared by address, so `config`
                    // has to be the registry's own object, not a copy.
                    return document.isAnyModuleVisible() &&
                           &getSectionConfig (document.selectedSection.m_value) == &config &&
                           module.split.getShownBand() == b;
                };
                auto resync = [&trace, shown] (StateUpdateContext)
                {
                    if (shown())
                        trace.requestResync();
                };
                auto& lfo = section->lfo;
                wr::listenTo (listeners, lfo.speed, false, resync);
                wr::listenTo (listeners, lfo.pitchOffset, false, resync);
                wr::listenTo (listeners, lfo.length, false, resync);
                wr::listenTo (listeners, lfo.timingMode, false, resync);
                wr::listenTo (listeners, lfo.triggerMode, false, resync);

                // Every section with envelope parameters carries its own follower.
                if (auto* follower = section->getEnvelopeFollowerState())
                    wr::listenTo (listeners, follower->active, true,
                                  [&trace, shown] (StateUpdateContext)
                                  {
                                      // Also checked once at registration, where only the shown
                                      // section restarts the trace.
                                      if (shown())
                                          trace.restart();
                                  });
            }
        }
    }
}
} // namespace wr
