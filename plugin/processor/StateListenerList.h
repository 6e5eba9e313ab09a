#pragma once

#include "state/model/StateModel.h"

#include <memory>
#include <utility>
#include <vector>

namespace wr
{
/** State listeners kept alive by their owner; each removes itself from its node when destroyed. */
using StateListenerList = std::vector<std::unique_ptr<StateModel::ListenerBase>>;

/** Calls `function` on every change of `node` (and at once when asked) for as long as `listeners` keeps it.
 */
template <class Node, class F>
void listenTo (StateListenerList& listeners, Node& node, bool callNow, F function)
{
    auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
    node.addListener (listener.get());
    if (callNow)
        (*listener).stateChanged (node.getDefaultContext(), node);
    listeners.push_back (std::move (listener));
}
} // namespace wr
