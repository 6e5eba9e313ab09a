#pragma once

#include "state/persist/PluginStateTraits.h"

namespace wr
{
/** The product's state transmitter: the plug-in document's transmitter with the product's preparation of a
    loaded document. A document the preset library loads keeps the current MIDI input settings and base
    latency choice, which belong to the user's set-up rather than to the preset. */
class WarpelRackStateTransmitter : public PluginStateTransmitter
{
public:
    explicit WarpelRackStateTransmitter (Context& context) : PluginStateTransmitter (context) {}

    void prepareLoadedState (Result& result) override;
};
} // namespace wr
