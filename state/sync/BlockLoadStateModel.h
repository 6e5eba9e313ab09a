#pragma once

#include "state/model/SimpleStateModel.h"

#include <utility>

/** A simple node that keeps its value through loads: its direct modifier ignores every forced (kind 5)
    assignment, so replacing the document as a whole never overwrites it. The document's dirty flag is one;
    it changes only through `setValue`. */
template <class S> class BlockLoadStateModel : public S
{
public:
    using ValueType = typename S::ValueType;

    class BlockLoadModifier final : public SimpleStateModelModifier<ValueType>
    {
    public:
        explicit BlockLoadModifier (BlockLoadStateModel& node) : m_node (&node) {}

        void setValue (const ValueType& value, StateUpdateContext context) override
        {
            const StateUpdateContext resolved = m_node->resolve (context);
            if (m_node->m_value == value && !resolved.isForced())
                return;
            m_node->m_value = value;
            m_node->notifyListeners (resolved);
        }

        /** A forced assignment does nothing; any other stores and notifies only a different value. */
        void assign (const StateModel& source, StateUpdateContext context) override
        {
            if (context.isForced())
                return;
            auto* simple = dynamic_cast<const SimpleStateModel<ValueType>*> (&source);
            if (simple == nullptr || simple->m_value == m_node->m_value)
                return;
            m_node->m_value = simple->m_value;
            m_node->notifyListeners (m_node->resolve (context));
        }

        void notify (StateUpdateContext context) override
        {
            m_node->notifyListeners (m_node->resolve (context));
        }

        void setSimpleValue (const SimpleValue& value, StateUpdateContext context) override
        {
            if constexpr (SimpleValueForm<ValueType>::travels)
                setValue (SimpleValueForm<ValueType>::fromSimple (value), context);
        }

        StateModel* getModel() const override { return m_node; }

    private:
        BlockLoadStateModel* m_node;
    };

    template <class... Args>
    explicit BlockLoadStateModel (Args&&... args)
        : S (std::forward<Args> (args)...), m_blockLoadModifier (*this)
    {
        this->initModifier (&m_blockLoadModifier);
    }

    SimpleStateModelModifier<ValueType>* getDirectModifier() override { return &m_blockLoadModifier; }

    BlockLoadModifier& getBlockLoadModifier() { return m_blockLoadModifier; }

private:
    BlockLoadModifier m_blockLoadModifier;
};
