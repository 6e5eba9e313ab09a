#pragma once

#include "state/sync/StateModelEnvironment.h"
#include "state/sync/StateModelModificationLog.h"

#include <vector>

namespace wr
{
/** Numbers a document copy in walk order and finds its nodes again by number.

    One per document copy, first in that copy's environment list. Its node count sizes the side's queues;
    its table is where updates and undo logs look nodes up.
*/
class StateModelTreeTargetProvider : public StateModelTargetProviderBase, public StateModelEnvironment
{
public:
    StateModelTreeTargetProvider (const juce::String& separator, const juce::String& name)
        : m_separator (separator), m_name (name)
    {
    }
    ~StateModelTreeTargetProvider() override = default;

    /** The direct modifier of the node the modification names. */
    StateModelModifier& getTarget (const StateModelModification& modification) override;

    /** A context of the node's own kind, no detail, no flags. */
    StateUpdateContext getContext (StateModelModifier& target) override;

    /** Numbers the node: its number is its position in the walk. */
    void apply (StateModel& node, const juce::String& name, const Context& context) override;

    int getNumNodes() const { return static_cast<int> (m_nodes.size()); }
    StateModel* getNode (int number) const { return m_nodes[static_cast<size_t> (number)]; }
    const std::vector<StateModel*>& getNodes() const { return m_nodes; }
    const juce::String& getName() const { return m_name; }

private:
    juce::String m_separator;
    juce::String m_name;
    std::vector<StateModel*> m_nodes;
};
} // namespace wr
