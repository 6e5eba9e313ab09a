#pragma once

#include "runtime/Deletable.h"
#include "state/model/StateModel.h"

#include <memory>

namespace wr
{
/** A recorded change that can be applied through a modifier of type M with a context of type C. */
template <class M, class C> class Modification
{
public:
    virtual void apply (M& modifier, C context) = 0;
    virtual ~Modification() = default;
};

/** A recorded change of one node, held by shared pointer. It names its target node by number, so that the
    other document side can find the corresponding node. */
class StateModelModification : public Modification<StateModelModifier, StateUpdateContext>, public Deletable
{
public:
    explicit StateModelModification (int target) noexcept : m_target (target) {}
    ~StateModelModification() override = default;

    int getTarget() const noexcept { return m_target; }

    int m_target = -1;
};

/** Makes a node equal to a snapshot (owned, made by `clone`). */
class FullStateModelModification : public StateModelModification
{
public:
    /** Takes ownership of the snapshot. */
    FullStateModelModification (int target, StateModel* snapshot) noexcept
        : StateModelModification (target), m_snapshot (snapshot)
    {
    }

    ~FullStateModelModification() override { delete m_snapshot; }

    FullStateModelModification (const FullStateModelModification&) = delete;
    FullStateModelModification& operator= (const FullStateModelModification&) = delete;

    void apply (StateModelModifier& modifier, StateUpdateContext context) override
    {
        if (m_snapshot != nullptr)
            modifier.assign (*m_snapshot, context);
    }

    const StateModel* getSnapshot() const noexcept { return m_snapshot; }

private:
    StateModel* m_snapshot = nullptr;
};
} // namespace wr
