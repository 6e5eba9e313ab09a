#pragma once

#include "state/model/SimpleStateModel.h"

#include <utility>

namespace wr
{
/** A simple node that keeps its value through loads: its direct modifier ignores every forced (kind 5)
    assignment, so replacing the document as a whole never overwrites it. The document's dirty flag is one;
    it changes only through `setValue`. */
template <class S> class BlockLoadStateModel : public S
{
public:
    using ValueType = typename S::ValueType;

    /** The direct modifier, except that a forced assignment does nothing; any other assignment stores and
        notifies only a different value. */
    class BlockLoadModifier final : public DirectSimpleStateModelModifier<ValueType>
    {
    public:
        explicit BlockLoadModifier (BlockLoadStateModel& node)
            : DirectSimpleStateModelModifier<ValueType> (node)
        {
        }

        void assign (const StateModel& source, StateUpdateContext context) override
        {
            if (context.isForced())
                return;
            auto* simple = dynamic_cast<const SimpleStateModel<ValueType>*> (&source);
            auto* node = this->m_node;
            if (simple == nullptr || simple->m_value == node->m_value)
                return;
            node->m_value = simple->m_value;
            node->notifyListeners (node->resolve (context));
        }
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
} // namespace wr
