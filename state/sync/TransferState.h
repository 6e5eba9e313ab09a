#pragma once

#include "state/model/StateModel.h"
#include "state/model/StateModelModificationModifier.h"
#include "state/model/SimpleStateModel.h"
#include "state/sync/SimpleValue.h"
#include "state/sync/StateModelModificationReceiver.h"
#include "state/sync/ZoneContext.h"
#include "state/types/DiverseTypeDescriptor.h"

#include <functional>
#include <memory>
#include <utility>

namespace wr
{
template <class T> class TransferState;

/** The modifier interface of a transfer state: the node modifier plus `setValue`. */
template <class T> class TransferStateModifier : public StateModelModifier
{
public:
    virtual void setValue (std::shared_ptr<T> object, StateUpdateContext context) = 0;
};

/** Sets the object of a transfer state through any modifier of the node. */
template <class T> class TransferStateModification : public StateModelModification
{
public:
    TransferStateModification (int node, std::shared_ptr<T> value)
        : StateModelModification (node), m_value (std::move (value))
    {
    }

    void apply (StateModelModifier& target, StateUpdateContext context) override
    {
        static_cast<TransferStateModifier<T>&> (target).setValue (m_value, context);
    }

    std::shared_ptr<T> m_value;
};

/** Applies changes of a transfer state: the replaced object goes to the zone's disposer. */
template <class T> class DirectTransferStateModifier : public TransferStateModifier<T>
{
public:
    explicit DirectTransferStateModifier (TransferState<T>& node) : m_node (&node) {}

    void assign (const StateModel& source, StateUpdateContext context) override
    {
        if (context.getKind() == StateUpdateContext::Kind::forced)
            return; // a load leaves the object in place
        m_node->swapValue (static_cast<const TransferState<T>&> (source).m_value);
        m_node->notifyListeners (directContext (context));
    }

    void notify (StateUpdateContext context) override { m_node->notifyListeners (m_node->resolve (context)); }

    void setSimpleValue (const SimpleValue& value, StateUpdateContext context) override
    {
        m_node->swapValue (value.getObject<T>());
        m_node->notifyListeners (directContext (context));
    }

    void setValue (std::shared_ptr<T> object, StateUpdateContext context) override
    {
        m_node->swapValue (std::move (object));
        m_node->notifyListeners (directContext (context));
    }

    StateModel* getModel() const override { return m_node; }

private:
    /** Every change of the object carries the not-dirtying flag. */
    StateUpdateContext directContext (StateUpdateContext context) const
    {
        return m_node->resolve (context).withFlags (StateUpdateContext::notDirtyingFlag);
    }

    TransferState<T>* m_node;
};

/** The recording modifier of a bound transfer state: the object travels as a simple change. */
template <class T>
class TransferStateModificationModifier
    : public StateModelModificationModifier<TransferStateModifier<T>, TransferState<T>>
{
public:
    using Base = StateModelModificationModifier<TransferStateModifier<T>, TransferState<T>>;
    using Base::Base;

    void assign (const StateModel& source, StateUpdateContext context) override
    {
        if (context.getKind() == StateUpdateContext::Kind::forced)
            return;
        setValue (static_cast<const TransferState<T>&> (source).m_value, context);
    }

    void setValue (std::shared_ptr<T> object, StateUpdateContext context) override
    {
        auto& node = *this->m_node;
        if (node.m_value == object)
            return;

        auto c = context.getValue();
        if (context.getKind() == StateUpdateContext::Kind::forced)
        {
            // A forced hand-over: marked so that the other side applies it as forced too, whatever its
            // revision.
            const auto flags = (c & 0xff0000u) | StateUpdateContext::applyAcrossDocumentsFlag;
            c = StateUpdateContext::packKind (node.m_defaultKind) |
                (StateUpdateContext::handOverDetail << 8) | flags;
        }
        const auto resolved =
            node.resolve (StateUpdateContext (c)).withFlags (StateUpdateContext::notDirtyingFlag);

        this->m_dispatcher->receiveSimpleModification (resolved, *this,
                                                       SimpleValue::fromObject (std::move (object)));
    }

    void setSimpleValue (const SimpleValue& value, StateUpdateContext context) override
    {
        auto& node = *this->m_node;
        auto c = context;
        if (context.getDetail() == StateUpdateContext::handOverDetail &&
            context.getKind() != node.m_defaultKind)
        {
            const auto flags = context.getValue() & 0xff0000u & ~StateUpdateContext::applyAcrossDocumentsFlag;
            c = StateUpdateContext (StateUpdateContext::packKind (StateUpdateContext::Kind::forced) | flags);
        }
        this->m_dispatcher->receiveSimpleModification (c, *this, value);
    }

    std::shared_ptr<StateModelModification> createModification (const SimpleValue& value) override
    {
        return std::make_shared<TransferStateModification<T>> (this->m_node->m_index, value.getObject<T>());
    }

    std::shared_ptr<StateModelModification> createInverseModification() override
    {
        return std::make_shared<TransferStateModification<T>> (this->m_node->m_index, this->m_node->m_value);
    }
};

/** A state node whose value is a shared pointer to a large object (a delay line, an impulse response, a
    noise definition) that reaches the other document copy without copying and is never freed on the audio
    thread. Never stored in a document. */
template <class T> class TransferState : public StateModel, public StateValue<std::shared_ptr<T>>
{
public:
    using Pointer = std::shared_ptr<T>;

    /** Calls a function with the node's object on every notification. */
    class StateValueFunctionListener : public AbstractBroadcaster<StateModelListener>::Listener,
                                       public StateValueListener
    {
    public:
        explicit StateValueFunctionListener (std::function<void (const Pointer&)> function)
            : m_function (std::move (function))
        {
        }
        void stateChanged (const StateUpdateContext&, StateModel& node) override
        {
            m_function (static_cast<TransferState&> (node).m_value);
        }

    private:
        std::function<void (const Pointer&)> m_function;
    };

    template <class F>
    class TransferStateFunctionListener : public AbstractBroadcaster<StateModelListener>::Listener,
                                          public StateValueListener
    {
    public:
        explicit TransferStateFunctionListener (F function) : m_function (std::move (function)) {}
        void stateChanged (const StateUpdateContext&, StateModel& node) override
        {
            m_function (static_cast<TransferState&> (node).m_value);
        }

    private:
        F m_function;
    };

    TransferState() : m_directModifier (*this) { initModifier (&m_directModifier); }

    ~TransferState() override
    {
        // The node's own reference is released directly, not through the disposer.
        this->m_value.reset();
    }

    TransferStateModifier<T>* getDirectModifier() override { return &m_directModifier; }

    StateModelModifier* createModificationModifier (const ModificationModifierSettings& settings) override
    {
        return new TransferStateModificationModifier<T> (*this, settings);
    }

    StateModel* clone() const override
    {
        auto* copy = new TransferState();
        copy->m_value = this->m_value;
        return copy;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return createDescriptor(); }

    StateValueListener* addValueListener (bool callNow, std::function<void (Pointer)> function) override
    {
        auto* listener = new StateValueFunctionListener ([function] (const Pointer& p) { function (p); });
        addListener (listener);
        if (callNow)
            function (this->m_value);
        return listener;
    }

    int getIndex() const override { return m_index; }

    /** The current modifier viewed as a transfer-state modifier (for `setValue`). */
    TransferStateModifier<T>& getTransferModifier()
    {
        return static_cast<TransferStateModifier<T>&> (*getModifier());
    }

    /** Replaces the object; the old one goes to the disposer of the node's zone. */
    void swapValue (Pointer replacement)
    {
        auto& disposer = getModifier()->getZoneContext().getDisposer();
        std::shared_ptr<void> old =
            std::const_pointer_cast<std::remove_const_t<T>> (std::move (this->m_value));
        this->m_value.reset();
        disposer.dispose (old);
        this->m_value = std::move (replacement);
    }

    /** The descriptor of a value that is never stored; it answers true for the transient flag only. */
    static const TypeDescriptor& createDescriptor() { return TransientNullDescriptor::getInstance(); }
    static const TypeDescriptor& getStaticTypeDescriptor() { return createDescriptor(); }

private:
    DirectTransferStateModifier<T> m_directModifier;
};
} // namespace wr
