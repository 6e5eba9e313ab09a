#pragma once

#include "state/model/StateUpdateContext.h"
#include "state/sync/StateModelEnvironment.h"

#include <cstdint>
#include <memory>
#include <set>

namespace wr
{
class AudioModificationDispatcher;
class StateModelTreeTargetProvider;
class UserModificationDispatcher;

/** Binds each node to a document side: sets its default kind and installs a recording modifier. */
class StateModelModifierEnvironment : public StateModelEnvironment
{
public:
    StateModelModifierEnvironment (StateUpdateContext::Kind zone, std::set<int> ids);
    ~StateModelModifierEnvironment() override = default;

    void apply (StateModel& node, const juce::String& name, const Context& context) override;

    StateUpdateContext::Kind getZone() const { return m_zone; }

protected:
    virtual StateModelModifier* createModifier (StateModel& node, const juce::String& name,
                                                const Context& context) = 0;

    /** Whether the node starts a modification subtree (a root class, or a listed number). */
    bool startsSubtree (StateModel& node) const;

    StateUpdateContext::Kind m_zone;
    std::intptr_t m_rootZone = 0;
    std::set<int> m_ids;
};

/** The user side: subtrees whose root asks for it get an undo log; dirty marking follows member flags. */
class UserModificationDispatcherEnvironment : public StateModelModifierEnvironment
{
public:
    UserModificationDispatcherEnvironment (StateUpdateContext::Kind zone, std::set<int> ids,
                                           StateModelTreeTargetProvider* targetProvider,
                                           std::shared_ptr<UserModificationDispatcher> dispatcher);
    ~UserModificationDispatcherEnvironment() override;

    UserModificationDispatcher* getDispatcher() const { return m_dispatcher.get(); }

protected:
    StateModelModifier* createModifier (StateModel& node, const juce::String& name,
                                        const Context& context) override;

private:
    StateModelTreeTargetProvider* m_targetProvider;
    std::shared_ptr<UserModificationDispatcher> m_dispatcher;
};

/** The audio side: subtree roots that keep audio data get an in-flight counter; no undo, no dirty marking. */
class AudioModificationDispatcherEnvironment : public StateModelModifierEnvironment
{
public:
    AudioModificationDispatcherEnvironment (StateUpdateContext::Kind zone, std::set<int> ids,
                                            std::shared_ptr<AudioModificationDispatcher> dispatcher);
    ~AudioModificationDispatcherEnvironment() override;

    AudioModificationDispatcher* getDispatcher() const { return m_dispatcher.get(); }

protected:
    StateModelModifier* createModifier (StateModel& node, const juce::String& name,
                                        const Context& context) override;

private:
    std::shared_ptr<AudioModificationDispatcher> m_dispatcher;
};
} // namespace wr
