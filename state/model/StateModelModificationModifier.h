#pragma once

#include "state/model/StateModel.h"
#include "state/model/StateModelModification.h"
#include "state/sync/StateModelModificationReceiver.h"
#include "state/sync/ZoneContext.h"

#include <memory>
#include <utility>

namespace wr
{
/** The recording modifier of a node of type S with modifier interface M: every change is handed to the
    receiver of its document side (the dispatcher), which applies it through the node's direct modifier,
    records it and posts it to the other side. The base instance is
    `StateModelModificationModifier<StateModelModifier, StateModel>`. */
template <class M, class S> class StateModelModificationModifier : public M
{
public:
    StateModelModificationModifier (S& node, const ModificationModifierSettings& settings)
        : m_node (&node), m_dispatcher (settings.m_dispatcher), m_data (settings.m_data),
          m_recordsUndo (settings.m_recordsUndo), m_marksDirty (settings.m_marksDirty),
          m_parent (settings.m_parent), m_member (settings.m_member)
    {
    }

    ~StateModelModificationModifier() override = default;

    void assign (const StateModel& source, StateUpdateContext context) override
    {
        auto redo = std::make_shared<FullStateModelModification> (m_node->m_index, source.clone());
        std::shared_ptr<StateModelModification> undo;
        if (m_recordsUndo)
            undo = std::make_shared<FullStateModelModification> (m_node->m_index, m_node->clone());
        m_dispatcher->receiveModification (m_node->resolve (context), *this, std::move (redo),
                                           std::move (undo));
    }

    void performModification (std::shared_ptr<StateModelModification> modification,
                              StateUpdateContext context) override
    {
        std::shared_ptr<StateModelModification> undo;
        if (m_recordsUndo)
            undo = std::make_shared<FullStateModelModification> (m_node->m_index, m_node->clone());
        m_dispatcher->receiveModification (context, *this, std::move (modification), std::move (undo));
    }

    void notify (StateUpdateContext context) override
    {
        m_dispatcher->receiveInform (m_node->resolve (context), *this);
    }

    ZoneContext& getZoneContext() override { return m_dispatcher->getZoneContext(); }
    StateModel* getModel() const override { return m_node; }
    StateModelModifier::Data* getData() const override { return m_data.get(); }
    std::shared_ptr<StateModelModifier::Data> getSharedData() const override { return m_data; }
    bool marksDirty() const override
    {
        // Asked at each change rather than settled once: a member the parent hears at times is an edit only
        // then, and so is everything below it.
        if (!m_marksDirty || m_parent == nullptr || m_member == nullptr)
            return m_marksDirty;
        return m_parent->getModifier()->marksDirty() && !m_parent->showsOnly (*m_node, *m_member);
    }

    S& getNode() const noexcept { return *m_node; }
    StateModelModificationReceiver& getDispatcher() const noexcept { return *m_dispatcher; }
    bool recordsUndo() const noexcept { return m_recordsUndo; }

protected:
    S* m_node;
    std::shared_ptr<StateModelModificationReceiver> m_dispatcher;
    std::shared_ptr<StateModelModifier::Data> m_data;
    bool m_recordsUndo = false;
    bool m_marksDirty = false;
    const StateModel* m_parent = nullptr;
    const VariableDescriptor* m_member = nullptr;
};
} // namespace wr
