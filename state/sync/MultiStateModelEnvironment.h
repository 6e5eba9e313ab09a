#pragma once

#include "state/sync/StateModelEnvironment.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace wr
{
class StateModelTreeTargetProvider;

/** A list of environments applied in order to every node. */
class MultiStateModelEnvironment : public StateModelEnvironment
{
public:
    MultiStateModelEnvironment() = default;
    ~MultiStateModelEnvironment() override;

    /** Appends an environment that the list keeps. */
    template <class T> T& addEnvironment (std::unique_ptr<T> environment)
    {
        T& added = *environment;
        m_environments.add (&added);
        m_owned.push_back (std::move (environment));
        return added;
    }

    /** Appends an environment shared with other lists; the list does not own it. */
    void addSharedEnvironment (StateModelEnvironment* environment);

    void apply (StateModel& node, const juce::String& name, const Context& context) override;

    int getNumEnvironments() const { return m_environments.size(); }

private:
    juce::Array<StateModelEnvironment*> m_environments;
    std::vector<std::unique_ptr<StateModelEnvironment>> m_owned;
};

/** The environment list of one document copy: its tree target provider first, then shared environments
    (the file path manager), then the side's modifier environment. */
class ModuleStateModelEnvironment : public MultiStateModelEnvironment
{
public:
    ModuleStateModelEnvironment() = default;
    ~ModuleStateModelEnvironment() override = default;

    StateModelTreeTargetProvider* m_targetProvider = nullptr;
};
} // namespace wr
