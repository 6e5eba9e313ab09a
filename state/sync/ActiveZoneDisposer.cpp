#include "state/sync/ActiveZoneDisposer.h"

#include "state/sync/SimpleValue.h"
#include "state/sync/StateModelModificationReceiver.h"
#include "state/types/DiverseTypeDescriptor.h"

#include <cstdint>

namespace wr
{
namespace
{
    constexpr std::uint32_t disposalFlags =
        StateUpdateContext::notDirtyingFlag | StateUpdateContext::applyAcrossDocumentsFlag;

    Deletable* rawObjectOf (const SimpleValue& value)
    {
        if (!value.holds (SimpleValue::word))
            return nullptr;
        return reinterpret_cast<Deletable*> (static_cast<std::uintptr_t> (value.getWord()));
    }
} // namespace

// --- direct modifier

ActiveZoneDisposerDirectModifier::ActiveZoneDisposerDirectModifier (ActiveZoneDisposer& node)
    : DirectStateModelModifier (node)
{
}

void ActiveZoneDisposerDirectModifier::assign (const StateModel&, StateUpdateContext context)
{
    // Nothing to copy: whether a disposer is enabled belongs to its document side.
    m_node->notifyListeners (m_node->resolve (context));
}

void ActiveZoneDisposerDirectModifier::setSimpleValue (const SimpleValue& value, StateUpdateContext)
{
    // A raw object handed to the audio copy's disposer is applied there too (the audio dispatcher applies
    // every change locally as well as posting it). Only the copy that is not the audio side frees it, so it
    // is deleted exactly once, on the message thread. Shared references are released by whoever destroys
    // the simple value.
    if (m_node->m_defaultKind == StateUpdateContext::Kind::audio)
        return;
    delete rawObjectOf (value);
}

// --- recording modifier

void ActiveZoneDisposerModificationModifier::setSimpleValue (const SimpleValue& value,
                                                             StateUpdateContext context)
{
    m_dispatcher->receiveSimpleModification (m_node->resolve (context), *this, value);
}

void ActiveZoneDisposerModificationModifier::dispose (SimpleValue&& value, StateUpdateContext context)
{
    m_dispatcher->receiveDisposal (m_node->resolve (context), *this, std::move (value));
}

// --- node

ActiveZoneDisposer::ActiveZoneDisposer() : m_directModifier (*this)
{
    initModifier (&m_directModifier);
}

ActiveZoneDisposer::~ActiveZoneDisposer() = default;

void ActiveZoneDisposer::dispose (std::shared_ptr<void>& object)
{
    if (!isEnabled() || object == nullptr)
        return; // the caller drops its reference itself

    // The reference is taken from the caller and moved on into the update for the user side: a copy kept
    // on this thread could turn out to be the last one if the user side runs that update at once.
    const auto context = StateUpdateContext::make (m_defaultKind, 0, disposalFlags);
    auto value = SimpleValue::fromObject (std::move (object));
    object.reset();
    if (auto* recording = dynamic_cast<ActiveZoneDisposerModificationModifier*> (getModifier()))
        recording->dispose (std::move (value), context);
    else
        getModifier()->setSimpleValue (value, context);
}

void ActiveZoneDisposer::dispose (Deletable* object)
{
    if (object == nullptr)
        return;

    if (!isEnabled())
    {
        delete object;
        return;
    }

    const auto value =
        SimpleValue::fromWord (static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (object)));
    getModifier()->setSimpleValue (value, StateUpdateContext::make (m_defaultKind, 0, disposalFlags));
}

StateModelModifier*
ActiveZoneDisposer::createModificationModifier (const ModificationModifierSettings& settings)
{
    return new ActiveZoneDisposerModificationModifier (*this, settings);
}

StateModel* ActiveZoneDisposer::clone() const
{
    auto* copy = new ActiveZoneDisposer();
    copy->setEnabled (isEnabled());
    return copy;
}

class ActiveZoneDisposer::ActiveZoneDisposerDescriptor final : public DiverseTypeDescriptor
{
public:
    ActiveZoneDisposerDescriptor() : DiverseTypeDescriptor ("ActiveZoneDisposerDescriptor") {}

    void* create() const override { return toDescribedPointer (new ActiveZoneDisposer()); }
};

const TypeDescriptor& ActiveZoneDisposer::getStaticTypeDescriptor()
{
    static const ActiveZoneDisposerDescriptor descriptor;
    return descriptor;
}

const TypeDescriptor& ActiveZoneDisposer::getTypeDescriptor() const
{
    return getStaticTypeDescriptor();
}
} // namespace wr
