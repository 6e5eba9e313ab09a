/*
 * Applies an environment to a tree's nodes, parents first, with the visitor itself as the context
 * it reads.
 */
#include "state/sync/StateModelEnvironment.h"

namespace wr
{
StateModelEnvironmentVisitor::StateModelEnvironmentVisitor (StateModelEnvironment& environment)
    : m_environment (&environment)
{
    m_path.reserve (16);
    m_path.push_back (nullptr); // the root has no parent
}

bool StateModelEnvironmentVisitor::enter (StateModel& node, const juce::String& name,
                                          const VariableDescriptor* member)
{
    m_member = member;
    m_environment->apply (node, name, *this);
    // Pushed only after apply, which must still see the parent, not the node itself, on top.
    m_path.push_back (&node);
    return true;
}

void StateModelEnvironmentVisitor::leave (StateModel&, const juce::String&, const VariableDescriptor*)
{
    m_path.pop_back();
}

void StateModelEnvironment::applyToTree (StateModelEnvironment& environment, StateModel& root,
                                         const juce::String& rootName)
{
    StateModelEnvironmentVisitor visitor (environment);
    // Entered by hand so that the root is the parent of the nodes accept visits next.
    visitor.enter (root, rootName, nullptr);
    root.accept (visitor);
    visitor.leave (root, rootName, nullptr);
}
} // namespace wr
