#pragma once

#include "state/model/StateModel.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace wr
{
class VariableDescriptor;

/** Gives each node of a document copy its side: its number, its modifier, its file paths.
    Applied to every node, parents before children (`applyToTree`). */
class StateModelEnvironment
{
public:
    /** What the walk tells an environment about the node being visited. */
    class Context
    {
    public:
        virtual ~Context() = default;
        /** 0 in every walk; environments act only in mode 0. */
        virtual int getMode() const = 0;
        /** Null for the root. */
        virtual StateModel* getParent() const = 0;
        virtual void* getQuery() const { return nullptr; }
        /** The node's member descriptor in its parent; null for the root and for array elements. */
        virtual const VariableDescriptor* getMember() const = 0;
    };

    virtual ~StateModelEnvironment() = default;

    virtual void apply (StateModel& node, const juce::String& name, const Context& context) = 0;

    /** Applies the environment to the root (under the given name) and then to every node below it. */
    static void applyToTree (StateModelEnvironment& environment, StateModel& root,
                             const juce::String& rootName);
};

/** Walks a tree and applies an environment to each node as it enters it. */
class StateModelEnvironmentVisitor : public StateModelVisitor, public StateModelEnvironment::Context
{
public:
    explicit StateModelEnvironmentVisitor (StateModelEnvironment& environment);

    bool enter (StateModel& node, const juce::String& name, const VariableDescriptor* member) override;
    void leave (StateModel& node, const juce::String& name, const VariableDescriptor* member) override;

    int getMode() const override { return m_mode; }
    StateModel* getParent() const override { return m_path.back(); }
    const VariableDescriptor* getMember() const override { return m_member; }

    void push (StateModel* node) { m_path.push_back (node); }
    void pop() { m_path.pop_back(); }

private:
    StateModelEnvironment* m_environment;
    int m_mode = 0;
    std::vector<StateModel*> m_path;
    const VariableDescriptor* m_member = nullptr;
};
} // namespace wr
