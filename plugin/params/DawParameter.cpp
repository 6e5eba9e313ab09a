#include "plugin/params/DawParameter.h"

#include "state/types/PrimitiveTypeDescriptor.h"

#include "state/sync/StateModelTreeTargetProvider.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace wr
{
DawParameter::DawParameter (int index, const juce::String& name, bool automatable,
                            DawParameterUpdateFactory* factory)
    : m_name (name), m_isAutomatable (automatable), m_clock (&juce::Time::getApproximateMillisecondCounter)
{
    m_index = index;
    m_connected = true;
    m_updateFactory = factory;
    m_receiver = [] (float) {};
    m_getSendValue = [] (float) { return 0.0f; };
    m_getDocumentValue = [] { return 0.0f; };
    m_documentHolds = [] (float) { return true; };
    m_writeValue = [] (StateModel&, float) {};
}

DawParameter::~DawParameter()
{
    m_uiListener.reset();
}

void DawParameter::setValue (float newValue)
{
    postHostValue (newValue);
}

void DawParameter::hostValuePosted() noexcept
{
    // Counted after the value is stored, so whoever sees the count reads this value or a later one, and
    // before it is posted, so the delivery that takes it sees the count.
    m_hostValuesSet.fetch_add (1);
}

void DawParameter::noteShown (std::uint64_t set) noexcept
{
    auto shown = m_hostValuesShown.load();
    while (shown < set && !m_hostValuesShown.compare_exchange_weak (shown, set))
    {
    }
}

bool DawParameter::hasUnsavedHostValue()
{
    // The count first, then what was delivered, then the value: the value read is the one counted or a later
    // one.
    const auto set = m_hostValuesSet.load();
    if (set == m_hostValuesShown.load())
        return false;
    // A value counted that the audio side has not taken yet: the user side may hold the host's latest value
    // now, by chance, and still take an older one that is on its way before it.
    if (m_hostValuesDelivered.load() != set)
        return true;
    // Every value counted is on the audio side, and whatever the user side takes from there from now on is
    // the latest the audio side holds: holding the host's latest value, the user side keeps it.
    if (!m_documentHolds (m_value.load()))
        return true;
    noteShown (set);
    return false;
}

bool DawParameter::writeHostValueInto (StateModel& node) const
{
    m_writeValue (node, m_value.load());
    return m_twin != nullptr && m_twin->getModifier()->marksDirty();
}

juce::String DawParameter::getName (int maximumStringLength) const
{
    if (maximumStringLength <= 0)
        return {};
    return m_name.substring (0, maximumStringLength);
}

float DawParameter::getValueForText (const juce::String& text) const
{
    // Strictly a number, as a document's number is read (JUCE's own reading takes "abc" as 0 and "0.5x" as
    // 0.5), and a finite one: an infinity is no text `getText` writes.
    if (!PrimitiveForms::isNumberText (text) || text.containsIgnoreCase ("inf"))
        return getValue();
    // A number past a double's range reads as infinite, and is held to the range as any other.
    return static_cast<float> (std::clamp (text.getDoubleValue(), 0.0, 1.0));
}

int DawParameter::getNumSteps() const
{
    return m_numSteps > 0 ? m_numSteps : INT_MAX;
}

void DawParameter::setDiscrete (int numSteps)
{
    m_isAutomatable = true;
    m_isDiscrete = true;
    m_numSteps = numSteps;
}

float DawParameter::normalise (int value, int numValues) noexcept
{
    return numValues < 2 ? 0.0f : static_cast<float> (value) / static_cast<float> (numValues - 1);
}

int DawParameter::denormalise (float value, int numValues) noexcept
{
    const int i = static_cast<int> (static_cast<float> (numValues - 1) * value + 0.5f);
    return std::min (i, numValues - 1);
}

template <class F> void DawParameter::addUiListener (StateModel& twin, F function)
{
    auto listener = std::make_unique<StateModel::FunctionListener<F>> (std::move (function));
    twin.addListener (listener.get());
    m_uiListener = std::move (listener);
}

template <class Apply> void DawParameter::deliver (Apply apply)
{
    // The count first, then the value (not the one the factory read a moment before): the value applied is
    // the one counted or a later one.
    const auto set = m_hostValuesSet.load();
    apply (m_value.load());
    // Once the audio side has set it, which puts it where every update of the user side still on its way
    // reads the node's latest value from.
    m_hostValuesDelivered.store (set);
}

namespace
{
    template <class Interface> Interface& findTwin (Interface& state, StateModelTreeTargetProvider* provider)
    {
        if (provider == nullptr)
            return state;
        auto* node = provider->getNode (state.getIndex());
        auto* twin = dynamic_cast<Interface*> (node);
        if (twin == nullptr)
            throw std::logic_error ("host parameter bound to a value whose user-side twin differs in type");
        return *twin;
    }
} // namespace

void DawParameter::connectWith (LimitedIntState& state, StateModelTreeTargetProvider* provider)
{
    m_stateModel = state.getModel();
    m_receiver = [this, &state] (float)
    {
        deliver (
            [&state] (float x)
            {
                state.setValue (denormalise (x, state.getLimit()),
                                StateUpdateContext::make (StateUpdateContext::Kind::audioUnacknowledged));
            });
    };
    auto& twin = findTwin (state, provider);
    m_twin = twin.getModel();
    addUiListener (*twin.getModel(),
                   [this, &twin] (StateUpdateContext context)
                   {
                       if (context.getKind() == StateUpdateContext::Kind::audioUnacknowledged)
                           hasUnsavedHostValue();
                       sendToHost (context, normalise (twin.getValue(), twin.getLimit()));
                   });
    m_getDocumentValue = [&twin] { return normalise (twin.getValue(), twin.getLimit()); };
    m_documentHolds = [&twin] (float x) { return denormalise (x, twin.getLimit()) == twin.getValue(); };
    m_writeValue = [] (StateModel& node, float x)
    {
        if (auto* copy = dynamic_cast<LimitedIntState*> (&node))
            copy->setValue (denormalise (x, copy->getLimit()), node.getDefaultContext());
    };
    m_getSendValue = [this, &twin] (float x)
    { return denormalise (x, twin.getLimit()) == twin.getValue() ? x : m_getDocumentValue(); };
}

void DawParameter::connectWith (GestureFloatState& state, StateModelTreeTargetProvider* provider)
{
    m_stateModel = state.getModel();
    m_receiver = [this, &state] (float)
    {
        deliver (
            [&state] (float x) {
                state.setValue (x, StateUpdateContext::make (StateUpdateContext::Kind::audioUnacknowledged));
            });
    };
    auto& twin = findTwin (state, provider);
    m_twin = twin.getModel();
    addUiListener (*twin.getModel(),
                   [this, &twin] (StateUpdateContext context)
                   {
                       if (context.getKind() == StateUpdateContext::Kind::audioUnacknowledged)
                           hasUnsavedHostValue();
                       sendToHost (context, twin.getValue());
                   });
    m_getDocumentValue = [&twin] { return twin.getValue(); };
    m_documentHolds = [&twin] (float x) { return twin.getValue() == x; };
    m_writeValue = [] (StateModel& node, float x)
    {
        if (auto* copy = dynamic_cast<GestureFloatState*> (&node))
            copy->setValue (x, node.getDefaultContext());
    };
    m_getSendValue = [this] (float) { return m_getDocumentValue(); };
}

void DawParameter::openGesture()
{
    if (m_gestureDepth++ == 0)
        beginChangeGesture();
}

void DawParameter::closeGesture()
{
    if (m_gestureDepth == 1)
        endChangeGesture();
    --m_gestureDepth;
}

void DawParameter::sendToHost (StateUpdateContext context, float x)
{
    const auto kind = context.getKind();
    const auto phase = context.getDetail();
    const auto now = m_clock();
    if (kind == StateUpdateContext::Kind::audioUnacknowledged)
        return;

    if (phase == StateUpdateContext::gestureBeginDetail)
    {
        m_holdUntil.store (kind == StateUpdateContext::Kind::forced ? now : now + holdMs);
        if (m_connected)
            openGesture();
        return;
    }
    if (kind == StateUpdateContext::Kind::forced)
        m_holdUntil.store (now);

    if (phase == StateUpdateContext::gestureEndDetail || phase == StateUpdateContext::connectedEditEndDetail)
    {
        if (m_connected && m_gestureDepth > 0)
            closeGesture();
        return;
    }

    if (getValue() == x)
        return;
    if (kind == StateUpdateContext::Kind::forced)
    {
        if (m_connected)
        {
            m_value.store (x);
            setValueNotifyingHost (x);
        }
        return;
    }

    m_holdUntil.store (now + holdMs);
    if (!m_connected)
        return;
    const bool ownGesture = m_gestureDepth == 0;
    if (ownGesture)
        openGesture();
    // Stored first: the host's echo through setValue then sees no change and posts nothing back.
    m_value.store (x);
    setValueNotifyingHost (x);
    if (ownGesture)
        closeGesture();
}

void DawParameter::showDocumentValue()
{
    // The loaded document replaces what the host set before it: those values are no longer the host's to
    // save (the audio side delivers the parameter's value from here on, the loaded one).
    noteShown (m_hostValuesSet.load());
    const float held = m_value.load();
    const float shown = m_getDocumentValue();
    if (shown == held)
        return;
    m_value.store (shown);
    sendValueChangedMessageToListeners (shown);
}

void DawParameter::setConnected (bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    if (!connected)
        return;
    const float y = m_getSendValue (m_value.load());
    if (y == m_value.load())
        return;
    openGesture();
    sendToHost (StateUpdateContext::make (StateUpdateContext::Kind::user), y);
    closeGesture();
}
} // namespace wr
