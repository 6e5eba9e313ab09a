#include "state/sync/MultiStateModelEnvironment.h"

MultiStateModelEnvironment::~MultiStateModelEnvironment()
{
    for (int i = m_owned.size(); --i >= 0;)
    {
        auto* environment = m_owned.removeAndReturn (i);
        delete environment;
    }
}

void MultiStateModelEnvironment::addEnvironment (StateModelEnvironment* environment)
{
    m_environments.add (environment);
    m_owned.add (environment);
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
