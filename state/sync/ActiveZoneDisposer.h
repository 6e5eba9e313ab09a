#pragma once

#include "state/model/StateModel.h"
#include "state/model/StateModelModificationModifier.h"
#include "state/sync/StateModelTreeLoggingRoot.h"
#include "state/sync/ZoneContext.h"

#include <atomic>

namespace wr
{
class ActiveZoneDisposer;

/** Applies a disposal that reached the disposer node: deletes a raw object on the side that frees. */
class ActiveZoneDisposerDirectModifier : public DirectStateModelModifier
{
public:
    explicit ActiveZoneDisposerDirectModifier (ActiveZoneDisposer& node);

    void assign (const StateModel& source, StateUpdateContext context) override;
    void setSimpleValue (const SimpleValue& value, StateUpdateContext context) override;
};

/** The disposer node's recording modifier: a disposal travels through the side's dispatcher. */
class ActiveZoneDisposerModificationModifier
    : public StateModelModificationModifier<StateModelModifier, ActiveZoneDisposer>
{
public:
    using StateModelModificationModifier<StateModelModifier,
                                         ActiveZoneDisposer>::StateModelModificationModifier;

    void setSimpleValue (const SimpleValue& value, StateUpdateContext context) override;

    /** Hands a disposal, and with it the value's reference, to the side's dispatcher. */
    void dispose (SimpleValue&& value, StateUpdateContext context);
};

/** The disposer of a document copy, and a (transient) node of that document.

    On the audio copy it is enabled: a released object is not freed but sent, as a simple change of this
    node, to the user copy, where the last reference is dropped on the message thread. On the user copy it
    stays disabled: the caller drops the reference at once.
*/
class ActiveZoneDisposer : public Disposer, public StateModelTreeLoggingRoot<StateModel, 0>
{
public:
    class ActiveZoneDisposerDescriptor;

    ActiveZoneDisposer();
    ~ActiveZoneDisposer() override;

    void dispose (std::shared_ptr<void>& object) override;
    void dispose (Deletable* object) override;

    bool isEnabled() const { return m_enabled.load (std::memory_order_acquire); }
    void setEnabled (bool enabled) { m_enabled.store (enabled, std::memory_order_release); }

    StateModelModifier* getDirectModifier() override { return &m_directModifier; }
    StateModelModifier* createModificationModifier (const ModificationModifierSettings& settings) override;
    StateModel* clone() const override;
    const TypeDescriptor& getTypeDescriptor() const override;
    void accept (StateModelVisitor&) override {}

    bool keepsAudioData() const override { return false; }

    /** "ActiveZoneDisposerDescriptor": creates an inactive disposer and stores nothing. */
    static const TypeDescriptor& getStaticTypeDescriptor();

private:
    ActiveZoneDisposerDirectModifier m_directModifier;
    std::atomic<bool> m_enabled{false};
};

/** The zone of one document side: zone 2 (audio) or 3 (user), with that copy's disposer. */
class ActiveZoneContext final : public ZoneContext
{
public:
    ActiveZoneContext (int zone, ActiveZoneDisposer& disposer) : m_zone (zone), m_disposer (&disposer) {}

    int getZone() const override { return m_zone; }
    Disposer& getDisposer() override { return *m_disposer; }

private:
    int m_zone;
    ActiveZoneDisposer* m_disposer;
};
} // namespace wr
