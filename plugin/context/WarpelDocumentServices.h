#pragma once

#include "state/model/StateModel.h"

#include <memory>
#include <utility>
#include <vector>

namespace wr
{
/** What a module keeps running for the user document with the help of the instance's context (background
    loaders, decoded user files, delay rings). A module's `createDocumentServices` makes it when the context
    attaches its document services; the context keeps it until it goes, and deletes it before its own parts
    (the workers, the file path manager) that the services use. */
class WarpelDocumentServices
{
public:
    virtual ~WarpelDocumentServices() = default;

protected:
    /** Calls `function` with the update's context whenever `node` changes, for as long as the services live;
        the listener is returned, so that a caller may run it once at once. */
    template <class F> StateModel::ListenerBase& listen (StateModel& node, F function)
    {
        auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
        node.addListener (listener.get());
        m_listeners.push_back (std::move (listener));
        return *m_listeners.back();
    }

    /** Adds a listener made elsewhere (already added to its node), kept as long as the services live. */
    void keep (StateModel::ListenerBase* listener) { m_listeners.emplace_back (listener); }

private:
    std::vector<std::unique_ptr<StateModel::ListenerBase>> m_listeners;
};
} // namespace wr
