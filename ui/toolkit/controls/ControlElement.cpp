/*
 * Reduces mouse input, toggle value and enablement to one state index from 0 to 6 that styling can
 * look up. An event goes from the element to its handler, whose `update` reports a changed mouse
 * state through `mouseStateChanged`; that leads to `updateControlState`, `setStateIndex` and
 * `stateIndexChanged`, which repaints and runs the callback. An element without a handler computes
 * nothing and reads its state through the parent link. The handler keeps raw "over" and "down"
 * flags apart from the published state, so rules such as modality can hide the flags without
 * losing them.
 */
#include "ui/toolkit/controls/ControlElement.h"

#include "plugin/context/ProductBaseContext.h"

namespace wr
{
bool isDisabledInChain (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (!c->isEnabled())
            return true;
    return false;
}

bool isParameterGesture (const juce::ModifierKeys& mods) noexcept
{
    return mods.isCtrlDown() && mods.isAltDown() && mods.isCommandDown();
}

// The reference and the safe pointer name the same control. The pointer turns null when the
// component is deleted, so `update` tests it before it uses the reference.
MouseStateHandler::MouseStateHandler (ControlElement& control) : m_control (control), m_component (&control)
{
}

void MouseStateHandler::mouseEnter (const juce::MouseEvent&)
{
    m_over = true;
    update();
}

void MouseStateHandler::mouseExit (const juce::MouseEvent&)
{
    m_over = false;
    update();
}

void MouseStateHandler::mouseDown (const juce::MouseEvent&)
{
    m_down = true;
    update();
}

// The press stays recorded while the pointer is outside. Dragging off the control therefore shows
// none, and dragging back on shows down again without a new press.
void MouseStateHandler::mouseDrag (const juce::MouseEvent& e)
{
    m_over = m_keepOverWhileDragging || isMouseOverEvent (e);
    m_down = true;
    update();
}

void MouseStateHandler::mouseUp (const juce::MouseEvent& e)
{
    m_over = isMouseOverEvent (e);
    m_down = false;
    update();
}

// For when the control moved, appeared or was uncovered under a still pointer, where no enter or
// exit event has set the flag. The pressed flag stays as it was.
void MouseStateHandler::updateMouseOver()
{
    if (auto* component = m_component.getComponent())
    {
        const auto position = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
        // The bounds test is only the first filter; `reallyContains` also rejects a point covered
        // by another component. Its `true` lets a point over a child count as over the control.
        m_over = component->isShowing() && component->getScreenBounds().toFloat().contains (position) &&
                 component->reallyContains (component->getLocalPoint (nullptr, position).roundToInt(), true);
    }
    update();
}

// Overrides the flags and also the disabled, visibility and modal rules in `update`. Mouse events
// go on updating the flags meanwhile, so releasing returns to what the mouse really does. A
// disabled control still ends up in DISABLED, since `updateControlState` checks that separately.
void MouseStateHandler::forceState (MouseState state)
{
    m_forced = true;
    m_forcedState = state;
    update();
}

void MouseStateHandler::releaseForcedState()
{
    m_forced = false;
    m_forcedState = mouseStateNone;
    update();
}

bool MouseStateHandler::isMouseOverEvent (const juce::MouseEvent& e) const
{
    auto* component = m_component.getComponent();
    if (component == nullptr)
        return false;
    // A real mouse has a hover state that JUCE tracks. Touch and pen input are judged by the
    // event's own position instead.
    if (e.source.isMouse())
        return component->isMouseOver (false);
    // The bounds are half open: in a control 20 wide, x = 19 is inside and x = 20 is outside.
    const auto p = e.getEventRelativeTo (component).getPosition();
    return p.x >= 0 && p.y >= 0 && p.x < component->getWidth() && p.y < component->getHeight() &&
           component->reallyContains (p, false);
}

void MouseStateHandler::update()
{
    auto* component = m_component.getComponent();
    if (component == nullptr)
        return;

    MouseState candidate = mouseStateNone;
    // The first matching rule wins: forced state, disabled or hidden, blocked by a modal
    // component, then the flags. A press without "over" gives none, so down implies over. A modal
    // component does not block itself, its descendants or components it lets events through to.
    if (m_forced)
        candidate = m_forcedState;
    else if (isDisabledInChain (*component) || !component->isVisible())
        candidate = mouseStateNone;
    else if (auto* modal = juce::Component::getCurrentlyModalComponent();
             modal != nullptr && modal != component && !modal->isParentOf (component) &&
             !modal->canModalEventBeSentToComponent (component))
        candidate = mouseStateNone;
    else
        candidate = m_over ? (m_down ? mouseStateDown : mouseStateOver) : mouseStateNone;

    // Only a real change is reported, so repeated drag events cost no repaint. The state is stored
    // before the call because the control reads it back. The call must stay last: a callback may
    // delete the control, and this handler with it.
    if (candidate != m_state)
    {
        m_state = candidate;
        m_control.mouseStateChanged();
    }
}

ControlElement::ControlElement (const UicCarrier* carrier) : ConfigurableElement (carrier)
{
    // A new element lets clicks pass through to whatever lies behind it, until
    // `setMouseStateHandler` installs a handler.
    setVisible (true);
    setInterceptsMouseClicks (false, false);
}

ControlElement::~ControlElement()
{
    // The callbacks are emptied before the handler goes, so destroying it cannot reach them.
    m_onMouseStateChange = nullptr;
    m_onStateIndexChange = nullptr;
    m_mouseStateHandler.reset();
}

// Calling through a member pointer still dispatches virtually, so a derived handler's override
// runs. Without a handler the event is dropped.
void ControlElement::forwardToHandler (void (MouseStateHandler::*event) (const juce::MouseEvent&),
                                       const juce::MouseEvent& e)
{
    if (m_mouseStateHandler != nullptr)
        ((*m_mouseStateHandler).*event) (e);
}

void ControlElement::mouseEnter (const juce::MouseEvent& e)
{
    forwardToHandler (&MouseStateHandler::mouseEnter, e);
}
void ControlElement::mouseExit (const juce::MouseEvent& e)
{
    forwardToHandler (&MouseStateHandler::mouseExit, e);
}
void ControlElement::mouseDown (const juce::MouseEvent& e)
{
    forwardToHandler (&MouseStateHandler::mouseDown, e);
}
void ControlElement::mouseDrag (const juce::MouseEvent& e)
{
    forwardToHandler (&MouseStateHandler::mouseDrag, e);
}
void ControlElement::mouseUp (const juce::MouseEvent& e)
{
    forwardToHandler (&MouseStateHandler::mouseUp, e);
}

void ControlElement::enablementChanged()
{
    // The handler's mouse state reads 0 while disabled; without a handler the state is the parent's.
    if (m_mouseStateHandler != nullptr)
        m_mouseStateHandler->update();
    updateControlState();
}

// Passing null removes the handler and makes the element, including its children, transparent to
// clicks again.
void ControlElement::setMouseStateHandler (std::unique_ptr<MouseStateHandler> handler)
{
    m_mouseStateHandler = std::move (handler);
    setInterceptsMouseClicks (m_mouseStateHandler != nullptr, m_mouseStateHandler != nullptr);
}

// With a handler, the new parent may supply another value, so the state is recomputed and
// announced only if it differs. Without one, `getStateIndex` now reads from another parent and
// there is no stored state to compare, so the change is announced unconditionally.
void ControlElement::setParentControl (ControlElement* parent)
{
    m_parentControl = parent;
    if (m_mouseStateHandler != nullptr)
        updateControlState();
    else
        stateIndexChanged();
}

// Climbs the parent links until an override supplies an adapter; null when none does.
ValueAdapter* ControlElement::getValueAdapter() const
{
    return m_parentControl != nullptr ? m_parentControl->getValueAdapter() : nullptr;
}

int ControlElement::getMouseState() const
{
    if (m_mouseStateHandler != nullptr)
        return m_mouseStateHandler->getMouseState();
    return m_parentControl != nullptr ? m_parentControl->getMouseState() : mouseStateNone;
}

// The flag is tested at each level, so a part that is not toggleable reads as off even under a
// parent that is on. With a handler, any index other than 0 counts as on, index 2 as much as index
// 1.
bool ControlElement::isToggled() const
{
    if (!m_toggleable)
        return false;
    if (m_mouseStateHandler != nullptr)
    {
        auto* adapter = getValueAdapter();
        return adapter != nullptr && adapter->getIndex() != 0;
    }
    return m_parentControl != nullptr && m_parentControl->isToggled();
}

int ControlElement::getStateIndex() const
{
    if (m_mouseStateHandler != nullptr)
        return m_controlState;
    return m_parentControl != nullptr ? m_parentControl->getStateIndex() : NORMAL;
}

void ControlElement::setStateIndex (int newState, int current)
{
    if (newState == current)
        return;
    // Stored before the notification, because `stateIndexChanged` passes the callback what
    // `getStateIndex` returns.
    m_controlState = newState;
    stateIndexChanged();
}

void ControlElement::updateControlState()
{
    if (m_mouseStateHandler == nullptr)
        return;
    int mouse = getMouseState();
    // `getMouseState` is virtual and returns a plain int. Any value besides over and down is taken
    // as none, which keeps the sum below within the enum.
    if (mouse != mouseStateOver && mouse != mouseStateDown)
        mouse = mouseStateNone;
    // The ON states lie three above their plain counterparts, so the sum picks the right one: over
    // (1) plus ON (3) is 4, ON_OVER. DISABLED replaces the sum and hides the toggle.
    const int state = isDisabledInChain (*this) ? DISABLED : mouse + (isToggled() ? ON : NORMAL);
    setStateIndex (state, m_controlState);
}

void ControlElement::mouseStateChanged()
{
    if (m_onMouseStateChange)
    {
        // The callback may delete this element, so no member may be touched after it until the
        // safe pointer has been checked.
        juce::Component::SafePointer<ControlElement> self (this);
        m_onMouseStateChange (getMouseState());
        if (self == nullptr)
            return;
    }
    updateControlState();
}

void ControlElement::stateIndexChanged()
{
    repaint();
    if (m_onStateIndexChange)
        m_onStateIndexChange (getStateIndex());
}

void ControlElement::repaintElement()
{
    repaint();
}

void ControlElement::styleChanged()
{
    repaintElement();
}

void ControlElement::valueAdapterChanged (ValueAdapter&, const StateUpdateContext&)
{
    // Repainted even if the state index stays the same: a toggled control going from index 1 to 2
    // remains ON while its value has changed.
    repaint();
    updateControlState();
}

// An explicitly set index wins, 0 included; only a negative one falls through to the adapter's
// parameter.
int ControlElement::getParameterIndex() const
{
    if (m_parameterIndex >= 0)
        return m_parameterIndex;
    return getParameterIndexFor (getValueAdapter());
}

int ControlElement::getParameterIndexFor (const ValueAdapter* adapter) const
{
    // Either lookup may give null, for an adapter without a state model or a base context of
    // another type. Both cases yield -1, which means unbound.
    auto* model = adapter != nullptr ? adapter->getStateModel() : nullptr;
    auto* context = dynamic_cast<ProductBaseContext*> (getBaseContext());
    if (model == nullptr || context == nullptr)
        return -1;
    return context->findParameterIndex (model->getNodeIndex());
}

void ControlElement::setOnMouseStateChange (StateCallback callback, bool callNow)
{
    // Replaces any earlier callback. An empty one clears it, and `callNow` then has no effect.
    m_onMouseStateChange = std::move (callback);
    if (callNow && m_onMouseStateChange)
        m_onMouseStateChange (getMouseState());
}

void ControlElement::setOnStateIndexChange (StateCallback callback, bool callNow)
{
    m_onStateIndexChange = std::move (callback);
    if (callNow && m_onStateIndexChange)
        m_onStateIndexChange (getStateIndex());
}

void ControlElement::setToggleable (bool toggleable)
{
    if (toggleable == m_toggleable)
        return;
    m_toggleable = toggleable;
    updateControlState();
}
} // namespace wr
