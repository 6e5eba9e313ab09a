#pragma once

#include "state/persist/PluginStateTraits.h"
#include "state/sync/StateModelUpdateFactory.h"

#include <memory>
#include <utility>

namespace wr
{
/** The side of the plug-in a transmitter loads into, reached through the side's update factory: a loaded
    document replaces the side's document as one forced root update (kind 5), which the factory hands on to
    the other side like any root update. The replacement also brings the side's dirty flag to the loaded
    document's, which the transmitter has cleared: a forced assignment alone leaves the flag as it was, and
    a document that has just been loaded has no unsaved changes. */
class PluginStateSideUpdateTarget final : public PluginStateUpdateTarget<PluginStateTraits>
{
public:
    explicit PluginStateSideUpdateTarget (StateModelUpdateFactory& factory) : m_factory (factory) {}

    void postRootUpdate (std::shared_ptr<PluginState> source) override
    {
        m_factory.postRootUpdate (StateUpdateContext::make (StateUpdateContext::Kind::forced),
                                  std::move (source), &PluginStateTraits::applyLoadedDocument);
    }

    /** Posts a forced root update (kind 5) that runs `transfer` in place of the whole copy (a load of part
        of the document) and installs `revisionBlock` on both sides. */
    void postTransfer (std::shared_ptr<PluginState> source, StateModelUpdateFactory::UpdateFunction transfer,
                       StateModelUpdateFactory::RevisionBlockFunction revisionBlock)
    {
        m_factory.postRootUpdate (StateUpdateContext::make (StateUpdateContext::Kind::forced),
                                  std::move (source), std::move (transfer), std::move (revisionBlock));
    }

private:
    StateModelUpdateFactory& m_factory;
};
} // namespace wr
