#pragma once

#include "runtime/Deletable.h"
#include "runtime/broadcast/AbstractBroadcaster.h"
#include "state/model/StateUpdateContext.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace wr
{
class StateModel;
class StateModelModification;
class StateModelModificationReceiver;
class StoredRangeReport;
class SimpleValue;
class TypeDescriptor;
class VariableDescriptor;
class ZoneContext;

/** The callback of state-node listeners. */
class StateModelListener
{
public:
    virtual void stateChanged (const StateUpdateContext& context, StateModel& node) = 0;
    virtual ~StateModelListener() = default;
};

/** The walk over a state tree (numbering, binding, file collection). `member` is null for array elements. */
class StateModelVisitor
{
public:
    /** Answers true to walk into the node. */
    virtual bool enter (StateModel& node, const juce::String& name, const VariableDescriptor* member) = 0;
    virtual void leave (StateModel& node, const juce::String& name, const VariableDescriptor* member) = 0;
    virtual ~StateModelVisitor() = default;
};

/** The first and one past the last number of the nodes a node covers. */
struct StateModelIndexRange
{
    int first = -1;
    int end = 0;

    bool operator== (const StateModelIndexRange& o) const noexcept
    {
        return first == o.first && end == o.end;
    }
    bool operator!= (const StateModelIndexRange& o) const noexcept { return !(*this == o); }
};

/** The interface through which a node is changed. One modifier serves one node.

    The defaults here are those every direct modifier shares: `performModification` does nothing,
    `setSimpleValue` does nothing, the modification factories return empty, `getData` null,
    `getSharedData` empty, `marksDirty` true, and `getZoneContext` asks the node's current modifier when this
    one is not current, otherwise the process-wide local zone context.
*/
class StateModelModifier
{
public:
    /** Per-subtree data an environment hands to recording modifiers (undo log, in-flight count). */
    class Data
    {
    public:
        virtual ~Data() = default;
    };

    virtual ~StateModelModifier() = default;

    /** Makes the node equal to `source`, a node of the same type. */
    virtual void assign (const StateModel& source, StateUpdateContext context) = 0;

    /** Broadcasts to the node's listeners without changing anything. */
    virtual void notify (StateUpdateContext context) = 0;

    /** Hands a ready-made modification to the node's dispatcher (a direct modifier ignores it). */
    virtual void performModification (std::shared_ptr<StateModelModification> modification,
                                      StateUpdateContext context);

    /** Sets the value from a simple value (simple nodes only). */
    virtual void setSimpleValue (const SimpleValue& value, StateUpdateContext context);

    /** A recorded modification that would set that value; empty unless a recording simple modifier. */
    virtual std::shared_ptr<StateModelModification> createModification (const SimpleValue& value);

    /** A recorded modification that would restore the current value; empty unless a recording simple
     * modifier. */
    virtual std::shared_ptr<StateModelModification> createInverseModification();

    virtual ZoneContext& getZoneContext();

    virtual StateModel* getModel() const = 0;

    virtual Data* getData() const { return nullptr; }
    virtual std::shared_ptr<Data> getSharedData() const { return {}; }
    virtual bool marksDirty() const { return true; }
};

/** What an environment hands to `createModificationModifier`. `m_parent` and `m_member`, where given, are the
    node's parent and the member it is of: whether a change marks the document dirty is then asked of them
    at the change, as what the member shows can depend on the parent's other values. */
struct ModificationModifierSettings
{
    std::shared_ptr<StateModelModificationReceiver> m_dispatcher;
    std::shared_ptr<StateModelModifier::Data> m_data;
    bool m_recordsUndo = false;
    bool m_marksDirty = false;
    const StateModel* m_parent = nullptr;
    const VariableDescriptor* m_member = nullptr;
};

/** A node of the observable state tree.

    Carries its listeners (it is their broadcaster), its number in the tree (`m_index`, -1 until numbered),
    the update kind its changes carry when a caller gives kind 0 (`m_defaultKind`), and its current modifier.
    A node is always changed through its current modifier: at construction its embedded direct modifier; an
    environment may install a recording modifier (`setModifier`), which the node then owns.

    Single-threaded: a node, its listeners and modifiers belong to the thread of their document.
*/
class StateModel : public AbstractBroadcaster<StateModelListener>, public Deletable
{
public:
    using ListenerBase = AbstractBroadcaster<StateModelListener>::Listener;

    /** A listener calling a function object with the context, and the node too when it takes it. */
    template <class F> class FunctionListener : public ListenerBase
    {
    public:
        explicit FunctionListener (F function) : m_function (std::move (function)) {}

        void stateChanged (const StateUpdateContext& context, StateModel& node) override
        {
            if constexpr (std::is_invocable_v<F&, StateUpdateContext, StateModel&>)
                m_function (context, node);
            else
                m_function (context);
        }

    private:
        F m_function;
    };

    StateModel() = default;
    ~StateModel() override;

    virtual StateModelIndexRange getIndexRange() const;
    virtual std::uint32_t getTypeFlags() const { return 0; }
    virtual StateModelModifier* getModifier() const
    {
        return m_modifier != nullptr ? m_modifier : const_cast<StateModel*> (this)->getDirectModifier();
    }
    virtual StateModelModifier* getDirectModifier() = 0;
    virtual StateModelModifier* createModificationModifier (const ModificationModifierSettings& settings);

    /** A snapshot: same value type and value; unnumbered, no listeners, no name, kind 1, direct modifier. */
    virtual StateModel* clone() const = 0;

    virtual const TypeDescriptor& getTypeDescriptor() const = 0;

    /** Lets a visitor walk the node's children (a leaf has none). */
    virtual void accept (StateModelVisitor& visitor) {}

    /** Whether `child`, this node's member as `member` describes it, holds only what a display shows, here
        and now: its description flags it `NoDirtyFlag`, and this node does not hear it. A change of it is no
        edit of the document (it marks nothing dirty, and a save compared with an earlier one looks past it).
     */
    bool showsOnly (const StateModel& child, const VariableDescriptor& member) const;

    /** Holds the values a document was read into to the ranges the node declares (a number outside them is
        clamped, one that is no number takes the default) and tells the report of each change. Nodes without a
        range keep what they hold. Called on a freshly read document, before anything else sees it. */
    virtual void holdToStoredRange (StoredRangeReport&) {}

    /** Broadcasts the (already resolved) context to the listeners in registration order. */
    void notifyListeners (StateUpdateContext context);

    /** Installs a modifier. A modifier other than the embedded direct one is owned by the node from now on;
        the previous one is deleted unless it is the direct one. Null restores the direct modifier. */
    void setModifier (StateModelModifier* modifier);

    /** Installs the direct modifier again (default kind back to 1). */
    void restoreDirectModifier();

    /** Kind 0 resolved to this node's default kind. */
    StateUpdateContext resolve (StateUpdateContext context) const noexcept
    {
        return context.resolved (m_defaultKind);
    }

    /** A context holding only this node's default kind. */
    StateUpdateContext getDefaultContext() const noexcept { return StateUpdateContext::make (m_defaultKind); }

    int getNodeIndex() const noexcept { return m_index; }

protected:
    /** Whether `child`, a member of this node flagged `NoDirtyFlag`, is heard all the same while this node
        holds the values it holds now. None is, unless the node's class says so. */
    virtual bool hears (const StateModel& child) const { return false; }

public:
    int m_index = -1;
    StateUpdateContext::Kind m_defaultKind = StateUpdateContext::Kind::plain;

private:
    // Beside the one-byte kind rather than after the pointers: a document holds thousands of nodes, and each
    // of them would carry eight bytes of padding for this flag.
    bool m_ownsModifier = false;

public:
    juce::String m_name;
    StateModelModifier* m_modifier = nullptr;

protected:
    /** For a concrete class's constructor: points `m_modifier` at the embedded direct modifier. */
    void initModifier (StateModelModifier* direct) noexcept { m_modifier = direct; }
};

/** Base of every direct modifier: remembers its node; notify resolves kind 0 and broadcasts. */
class DirectStateModelModifier : public StateModelModifier
{
public:
    explicit DirectStateModelModifier (StateModel& node) : m_node (&node) {}

    void notify (StateUpdateContext context) override { m_node->notifyListeners (m_node->resolve (context)); }
    StateModel* getModel() const override { return m_node; }

protected:
    StateModel* m_node;
};
} // namespace wr
