/*
 * Connects the drag engine to the state that a control or a bare movable shows. In MoveControlBase
 * a dragged value goes through valueChanged into the owner's value adapter, and changes of the
 * adapter come back through ValueListener and setValue. MouseMovableStateAdapter does the same
 * directly between a movable and a state. Both open a gesture when a drag starts and close it when
 * the drag ends, and both pass over updates that isGestureNotice picks out. MousePositioning
 * installs two callbacks that share the handle's start position, so that the pointer can follow
 * the handle.
 */
#include "ui/toolkit/controls/MoveControl.h"

#include "ui/toolkit/core/UiContext.h"

namespace wr
{
namespace
{
    // Updates with detail 1, 2 or 3 carry no value to copy into the movable, so both listeners
    // skip them; 0 or 4 passes.
    bool isGestureNotice (const StateUpdateContext& context) noexcept
    {
        const auto detail = context.getDetail();
        return detail >= 1 && detail <= 3;
    }
} // namespace

// The adapter's value is loaded before the listener is added. Loading runs valueChanged, which
// writes the same value back to the adapter, and m_valueListener is not yet there to hear it.
MoveControlBase::MoveControlBase (const UicCarrier* carrier, ReactiveControl* owner)
    : MouseMovable (carrier, owner,
                    owner != nullptr && owner->getValueAdapter() != nullptr
                        ? owner->getValueAdapter()->getDefault()
                        : 0.0f),
      m_owner (owner)
{
    if (m_owner == nullptr)
        return;
    if (auto* handler = m_owner->getMouseStateHandler())
        handler->setKeepOverWhileDragging (true);
    if (auto* adapter = m_owner->getValueAdapter())
    {
        MouseMovable::setValue (adapter->getNormalisedValue());
        adapter->addListener (&m_valueListener);
    }
}

MoveControlBase::~MoveControlBase()
{
    m_mouseUpPositioner = nullptr;
    m_dragStartCallback = nullptr;
}

// Null without an owner, an adapter or a float state; drags then write values without opening a
// gesture.
GestureFloatState* MoveControlBase::getOwnerFloatState() const
{
    auto* adapter = m_owner != nullptr ? m_owner->getValueAdapter() : nullptr;
    return adapter != nullptr ? adapter->getFloatState() : nullptr;
}

// Runs before a control-press resets the value, so the callback gets the value and the layout from
// before the reset.
void MoveControlBase::dragStarted()
{
    if (m_dragStartCallback && m_owner != nullptr)
    {
        const auto screen = getPointerAccess().getScreenPosition().roundToInt();
        m_dragStartCallback (m_owner->getLocalPoint (nullptr, screen), getValue());
    }
    if (auto* state = getOwnerFloatState())
        state->beginGesture();
}

// Writes getValue() rather than the argument, so an override of getValue decides what reaches the
// adapter.
void MoveControlBase::valueChanged (float)
{
    if (auto* adapter = m_owner != nullptr ? m_owner->getValueAdapter() : nullptr)
        adapter->setNormalisedValue (getValue());
}

// mouseUp has already warped the pointer by now, so the mouse-over state is checked again.
void MoveControlBase::dragEnded()
{
    if (auto* state = getOwnerFloatState())
        state->endGesture();
    warpMouseStateCorrection();
}

// The positioner works in whole pixels, with 12.7 cut to 12. The result is written back only when
// it reports a move, so otherwise the exact press position is kept.
void MoveControlBase::positionChanged (juce::Point<float>& restorePosition)
{
    if (!m_mouseUpPositioner || m_owner == nullptr)
        return;
    auto local = m_owner->getLocalPoint (nullptr, restorePosition);
    juce::Point<int> p (static_cast<int> (local.x), static_cast<int> (local.y));
    if (m_mouseUpPositioner (p, getValue()))
        restorePosition = m_owner->localPointToGlobal (p).toFloat();
}

void MoveControlBase::warpMouseStateCorrection()
{
    juce::Component::SafePointer<ReactiveControl> owner (m_owner);
    juce::MessageManager::callAsync (
        [owner]
        {
            if (auto* control = owner.getComponent())
                if (auto* handler = control->getMouseStateHandler())
                    handler->updateMouseOver();
        });
}

void MoveControlBase::ValueListener::valueAdapterChanged (ValueAdapter& adapter,
                                                          const StateUpdateContext& context)
{
    if (!isGestureNotice (context))
        m_owner.setValue (adapter.getNormalisedValue());
}

// The base order matters: CompositeControl takes the adapter first, and MoveControlBase then reads
// it through the owner. On destruction MoveControlBase goes first, while the control still exists.
MoveControl::MoveControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                          std::unique_ptr<ControlLayout> layout)
    : CompositeControl (carrier, std::move (adapter), std::move (layout)), MoveControlBase (carrier, this)
{
}

MoveControl::~MoveControl() = default;

void MousePositioning::viaHandle (MoveControlBase* control, const ElementId& handleId,
                                  const juce::BorderSize<int>& border,
                                  std::function<void (juce::Point<int>, float)> onDragStart)
{
    auto* composite = control != nullptr ? dynamic_cast<CompositeControl*> (control->getOwner()) : nullptr;
    if (composite == nullptr)
        return;
    // The handle is looked up at each use: it may be added, replaced or deleted after this call.
    juce::Component::SafePointer<CompositeControl> owner (composite);
    auto findHandle = [owner, handleId]() -> juce::Component*
    {
        auto* c = owner.getComponent();
        return c != nullptr ? c->findElement (handleId) : nullptr;
    };
    // Both callbacks need the same start position. Captured by value, each would hold its own copy
    // and the second would not see what the first stored.
    auto handleStart = std::make_shared<std::optional<juce::Point<int>>>();

    control->setDragStartCallback (
        [findHandle, handleStart, border, onDragStart] (juce::Point<int> mouse, float value)
        {
            // Clears the last drag's position, so a press beside the handle returns the pointer to
            // the press point.
            handleStart->reset();
            if (auto* handle = findHandle())
                if (border.subtractedFrom (handle->getBounds()).contains (mouse))
                    *handleStart = handle->getPosition();
            if (onDragStart)
                onDragStart (mouse, value);
        });
    control->setMouseUpPositioner (
        [findHandle, handleStart] (juce::Point<int>& point, float)
        {
            auto* handle = findHandle();
            if (!handleStart->has_value() || handle == nullptr)
                return false;
            // Shifts the press point by the handle's travel: pressed at (108, 58) with the handle
            // moving from (100, 50) to (100, 20), the pointer returns at (108, 28).
            point += handle->getPosition() - **handleStart;
            return true;
        });
}

// The constructor has already registered the adapter. addOwnedListener adds it again, which a JUCE
// listener list ignores, so it is called once per event.
MouseMovableStateAdapter& MouseMovableStateAdapter::attach (const UicCarrier* carrier,
                                                            GestureFloatState& state, MouseMovable& movable)
{
    return movable.addOwnedListener (std::make_unique<MouseMovableStateAdapter> (carrier, state, movable));
}

MouseMovableStateAdapter::MouseMovableStateAdapter (const UicCarrier* carrier, GestureFloatState& state,
                                                    MouseMovable& movable)
    : UicCarrier (carrier != nullptr ? *carrier : UicCarrier()), m_state (state), m_movable (movable),
      m_target (movable.getTarget())
{
    m_movable.removeListener (this);
    m_movable.addListener (this);
    if (auto* target = m_target.getComponent())
    {
        target->addComponentListener (this);
        if (auto* ui = getUiContext())
            if (auto* controls = ui->getData().getStateControls())
                controls->add (m_state.getModel(), target);
    }
    // setValue does not call the movable's listeners, so a change that comes from the state is not
    // written back to it.
    m_stateListener.reset (m_state.createListener (true,
                                                   [this] (StateUpdateContext context, float value)
                                                   {
                                                       if (!isGestureNotice (context))
                                                           m_movable.setValue (value);
                                                   }));
}

// The state has to outlive this adapter. endGesture runs whether or not a drag is open, and a
// second time if the target went first, so the state must accept a call with no open gesture.
MouseMovableStateAdapter::~MouseMovableStateAdapter()
{
    m_movable.removeListener (this);
    if (auto* target = m_target.getComponent())
        target->removeComponentListener (this);
    m_state.endGesture();
    m_stateListener.reset();
}

void MouseMovableStateAdapter::dragStarted()
{
    m_state.beginGesture();
}

void MouseMovableStateAdapter::valueChanged (float newValue)
{
    if (m_stateListener != nullptr)
        m_state.setValue (newValue);
}

void MouseMovableStateAdapter::dragEnded()
{
    m_state.endGesture();
}

// Dropping m_stateListener also stops the other way, since valueChanged writes only while it
// exists.
void MouseMovableStateAdapter::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    m_target = nullptr;
    m_state.endGesture();
    m_stateListener.reset();
}
} // namespace wr
