#include "state/sync/MultiStateModelEnvironment.h"

namespace wr
{
MultiStateModelEnvironment::~MultiStateModelEnvironment()
{
    // Last added first: a later environment may refer to an earlier one.
    while (!m_owned.empty())
        m_owned.pop_back();
}

void MultiStateModelEnvironment::addSharedEnvironment (StateModelEnvironment* environment)
{
    m_environments.add (environment);
}

void MultiStateModelEnvironment::apply (StateModel& node, const juce::String& name, const Context& context)
{
    for (auto* environment : m_environments)
        environment->apply (node, name, context);
}
} // namespace wr
