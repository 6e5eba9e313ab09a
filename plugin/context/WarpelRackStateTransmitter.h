#pragma once

#include "state/persist/PluginStateTraits.h"

namespace wr
{
class PluginStateSideUpdateTarget;
class QuickPresetService;

/** The product's state transmitter: the plug-in document's transmitter with the product's preparation of a
    loaded document. A document the preset library loads keeps the current MIDI input settings and base
    latency choice, which belong to the user's set-up rather than to the preset.

    A load whose services hold a `QuickPresetService` is partial: only the state of the service's module is
    taken from the loaded document, the rest of the running document stays as it is. */
class WarpelRackStateTransmitter : public PluginStateTransmitter
{
public:
    explicit WarpelRackStateTransmitter (Context& context) : PluginStateTransmitter (context) {}

    /** Where partial loads are posted: the bound side's update target (not owned; null while unbound). */
    void setTransferTarget (PluginStateSideUpdateTarget* target) { m_transferTarget = target; }

    void prepareLoadedState (Result& result) override;
    void applyLoadedState (Result& result) override;
    /** A partial load replaces what its module's subtree kept unread, and keeps the rest's. */
    void keepUnreadElements (Result& result) override;

private:
    /** Whether a partial load of the module preset applies its module. */
    bool appliesPart (const Result& result, const QuickPresetService& quickPreset) const;

    PluginStateSideUpdateTarget* m_transferTarget = nullptr;
};
} // namespace wr
