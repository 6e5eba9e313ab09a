#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"
#include "state/model/StateValueListener.h"

#include <list>
#include <memory>
#include <utility>

namespace wr
{
/** One recorded step: redo applies the modification, undo its inverse. */
template <class Modification> class ModificationLogStep
{
public:
    ModificationLogStep (std::shared_ptr<Modification> modification, std::shared_ptr<Modification> inverse)
        : m_modification (std::move (modification)), m_inverse (std::move (inverse)), m_valid (true)
    {
    }
    virtual ~ModificationLogStep() = default;

    std::shared_ptr<Modification> m_modification;
    std::shared_ptr<Modification> m_inverse;
    bool m_valid = false;
};

/** Finds the node a modification belongs to, and the context undo and redo are applied with. */
template <class Modifier, class Context, class Modification> class ModificationTargetProvider
{
public:
    /** The direct modifier of the node the modification names. */
    virtual Modifier& getTarget (const Modification& modification) = 0;

    /** A context of the target node's own kind, with no detail and no flags. */
    virtual Context getContext (Modifier& target) = 0;

    virtual ~ModificationTargetProvider() = default;
};

/** What a log tells its listeners. Both callbacks do nothing unless overridden. */
template <class Modifier, class Context, class Modification>
class AbstractModificationLogListener : public StateValueListener
{
public:
    ~AbstractModificationLogListener() override = default;

    virtual void canRedoUndoStateChanged (bool canRedo, bool canUndo) {}

    /** Heard before the modification is applied. */
    virtual void modificationPerformed (Context context, Modifier& target,
                                        const std::shared_ptr<Modification>& modification, bool isUndo)
    {
    }
};

/** The undo and redo history of one subtree of the user-side document.

    Steps share their modification objects with the updates that carry them to the other side; nothing is
    copied. A gesture (one mouse interaction) is recorded as one step by `commitGesture`.
*/
template <class Modifier, class Context, class Modification>
class ModificationLog
    : public AbstractBroadcaster<AbstractModificationLogListener<Modifier, Context, Modification>>
{
public:
    using Listener = AbstractModificationLogListener<Modifier, Context, Modification>;
    using Step = ModificationLogStep<Modification>;
    using Steps = std::list<std::unique_ptr<Step>>;

    /** Calls F (canRedo, canUndo) whenever the undo/redo state may have changed. */
    template <class F>
    class FunctionCanRedoUndoStateChangeListener : public AbstractBroadcaster<Listener>::Listener
    {
    public:
        explicit FunctionCanRedoUndoStateChangeListener (F function) : m_function (std::move (function)) {}
        void canRedoUndoStateChanged (bool canRedo, bool canUndo) override { m_function (canRedo, canUndo); }

    private:
        F m_function;
    };

    explicit ModificationLog (int limit) : m_position (m_steps.end()), m_limit (limit < 1 ? 1 : limit) {}
    ~ModificationLog() override = default;

    bool canUndo() const { return m_position != m_steps.begin(); }
    bool canRedo() const { return m_position != m_steps.end(); }
    int getNumSteps() const { return static_cast<int> (m_steps.size()); }
    int getLimit() const { return m_limit; }
    bool isRecording() const { return m_recording; }
    bool isGestureOpen() const { return m_gestureOpen; }

    /** The modification of the step that undo reverts next, or null when there is none. */
    std::shared_ptr<Modification> getCurrentModification() const
    {
        return canUndo() ? (*std::prev (m_position))->m_modification : nullptr;
    }

    /** Records a step without applying it; discards everything that could have been redone. */
    void pushStep (std::shared_ptr<Modification> modification, std::shared_ptr<Modification> inverse)
    {
        if (m_limit == 0)
            return;

        m_steps.erase (m_position, m_steps.end());
        m_steps.push_back (std::make_unique<Step> (std::move (modification), std::move (inverse)));

        while (static_cast<int> (m_steps.size()) > m_limit)
            m_steps.pop_front();

        m_position = std::prev (m_steps.end());
        notifyUndoRedoState();
    }

    void beginGesture()
    {
        m_recording = false;
        m_gestureOpen = true;
    }

    /** Closes a gesture by recording its net effect as one step; the step is already in the document. */
    void commitGesture (std::shared_ptr<Modification> modification, std::shared_ptr<Modification> inverse)
    {
        m_gestureOpen = false;
        pushStep (std::move (modification), std::move (inverse));
        if (m_position != m_steps.end())
            ++m_position;
        notifyUndoRedoState();
        m_recording = true;
    }

    /** Closes a gesture that changed nothing: no step. */
    void endGestureWithoutChange()
    {
        m_gestureOpen = false;
        m_recording = true;
    }

    void clear()
    {
        m_steps.clear();
        m_position = m_steps.end();
        notifyUndoRedoState();
    }

    void notifyUndoRedoState()
    {
        const bool redo = canRedo();
        const bool undo = canUndo();
        forEachListener ([redo, undo] (Listener& l) { l.canRedoUndoStateChanged (redo, undo); });
    }

    void notifyModification (Context context, Modifier& target,
                             const std::shared_ptr<Modification>& modification, bool isUndo)
    {
        notifyAndCheckAlive (context, target, modification, isUndo);
    }

protected:
    /** The removal-safe loop of the broadcaster; stops at once when the log dies inside a callback. */
    template <class Call> bool forEachListener (Call&& call)
    {
        return this->callListeners (std::forward<Call> (call));
    }

    /** False when the log was destroyed by a listener: the caller must not touch it any more. */
    bool notifyAndCheckAlive (Context context, Modifier& target,
                              const std::shared_ptr<Modification>& modification, bool isUndo)
    {
        return forEachListener ([&] (Listener& l)
                                { l.modificationPerformed (context, target, modification, isUndo); });
    }

    Steps m_steps;
    typename Steps::iterator m_position;
    bool m_recording = true;
    int m_limit = 1;
    bool m_gestureOpen = false;
};

/** A log that finds the nodes of its modifications through a target provider. */
template <class Modifier, class Context, class Modification>
class TargetedModificationLog : public ModificationLog<Modifier, Context, Modification>
{
public:
    using Base = ModificationLog<Modifier, Context, Modification>;
    using Provider = ModificationTargetProvider<Modifier, Context, Modification>;

    TargetedModificationLog (int limit, Provider* target) : Base (limit), m_target (target) {}
    ~TargetedModificationLog() override = default;

    /** Applies a modification and records it with its inverse when recording.
        Listeners always hear of the modification before it is applied. */
    void perform (Context context, std::shared_ptr<Modification> modification,
                  std::shared_ptr<Modification> inverse)
    {
        Modifier& target = m_target->getTarget (*modification);

        if (this->m_recording && this->m_limit > 0)
        {
            this->pushStep (std::move (modification), std::move (inverse));
            const auto step = this->m_position;
            auto recorded = (*step)->m_modification;
            if (!this->notifyAndCheckAlive (context, target, recorded, false))
                return;
            recorded->apply (target, context);
            this->m_position = std::next (step);
            this->notifyUndoRedoState();
        }
        else
        {
            if (!this->notifyAndCheckAlive (context, target, modification, false))
                return;
            modification->apply (target, context);
        }
    }

    /** Applies the inverse of the step before the position. Call only when canUndo() holds. */
    void undo()
    {
        if (!this->canUndo())
            return;

        auto step = std::prev (this->m_position);
        auto inverse = (*step)->m_inverse;
        Modifier& target = m_target->getTarget (*inverse);
        const Context context = m_target->getContext (target);
        this->m_position = step;
        if (!this->notifyAndCheckAlive (context, target, inverse, true))
            return;
        inverse->apply (target, context);
        this->notifyUndoRedoState();
    }

    /** Applies the step at the position. Call only when canRedo() holds. */
    void redo()
    {
        if (!this->canRedo())
            return;

        auto step = this->m_position;
        auto modification = (*step)->m_modification;
        Modifier& target = m_target->getTarget (*modification);
        const Context context = m_target->getContext (target);
        if (!this->notifyAndCheckAlive (context, target, modification, false))
            return;
        modification->apply (target, context);
        this->m_position = std::next (step);
        this->notifyUndoRedoState();
    }

    Provider* getTargetProvider() const { return m_target; }

private:
    Provider* m_target = nullptr;
};
} // namespace wr
