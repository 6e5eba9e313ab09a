#pragma once

#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ConfigurableElement.h"

#include <array>
#include <functional>
#include <memory>

namespace wr
{
/** The visual state of a control part; it indexes every per-state style key. */
enum ControlState : int
{
    NORMAL = 0,
    OVER = 1,
    DOWN = 2,
    ON = 3,
    ON_OVER = 4,
    ON_DOWN = 5,
    DISABLED = 6
};

constexpr int numControlStates = 7;

/** Where a state without a value of its own takes it from; NORMAL ends the chain. */
constexpr std::array<ControlState, numControlStates> controlStateFallback{NORMAL, NORMAL,  OVER,  NORMAL,
                                                                          ON,     ON_OVER, NORMAL};

/** Seven values, one per control state in `ControlState` order. */
template <class T> using ControlStateValuesProvider = std::array<T, numControlStates>;

/** The seven per-state keys of one kind. */
template <AttributeType N> using StateKeys = ControlStateValuesProvider<const ConfigurableAttribute<N>*>;

/** The mouse over a control: 0 not over, 1 over, 2 pressed while over. */
enum MouseState : int
{
    mouseStateNone = 0,
    mouseStateOver = 1,
    mouseStateDown = 2
};

/** A component that may stand for a host parameter. */
class ParameterControl
{
public:
    virtual ~ParameterControl() = default;

    /** The host parameter index, or a negative number when unbound. */
    virtual int getParameterIndex() const = 0;
};

class ControlElement;

/** Follows the mouse over one control and tells the control when the mouse state changes. Owned by its
   control, which hands it its mouse events. */
class MouseStateHandler : public juce::MouseListener
{
public:
    explicit MouseStateHandler (ControlElement& control);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    virtual MouseState getMouseState() const noexcept { return m_state; }

    /** Recomputes the state and tells the control when it changed. */
    virtual void update();

    /** Reads "over" from the main mouse source's current position. */
    void updateMouseOver();

    /** During a drag the mouse counts as over without hit testing (dragging parts). */
    void setKeepOverWhileDragging (bool keep) noexcept { m_keepOverWhileDragging = keep; }

    void forceState (MouseState state);
    void releaseForcedState();

private:
    bool isMouseOverEvent (const juce::MouseEvent& e) const;

    ControlElement& m_control;
    juce::Component::SafePointer<juce::Component> m_component;
    bool m_keepOverWhileDragging = false;
    bool m_over = false;
    bool m_down = false;
    MouseState m_state = mouseStateNone;
    bool m_forced = false;
    MouseState m_forcedState = mouseStateNone;
};

/** A styled part of a control that follows the control's visual state. A part without a mouse-state handler
   of its own shows its parent control's state; a reactive control computes its own. */
class ControlElement : public ConfigurableElement,
                       public AbstractBroadcaster<ValueAdapterListener>::Listener,
                       public ParameterControl
{
public:
    using StateCallback = std::function<void (int)>;

    explicit ControlElement (const UicCarrier* carrier);
    explicit ControlElement (const UicCarrier& carrier) : ControlElement (&carrier) {}
    ~ControlElement() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void enablementChanged() override;

    virtual void setParentControl (ControlElement* parent);
    ControlElement* getParentControl() const noexcept { return m_parentControl; }

    virtual ValueAdapter* getValueAdapter() const;
    virtual int getMouseState() const;
    virtual bool isToggled() const;
    virtual int getStateIndex() const;

    /** Stores `newState` and runs `stateIndexChanged` when it differs from `current`. */
    virtual void setStateIndex (int newState, int current);

    /** Recomputes the state from the mouse, the toggle and the enablement (only with an own handler). */
    virtual void updateControlState();

    /** Called by the own handler when the mouse state changed. */
    virtual void mouseStateChanged();

    /** Repaints, then calls the state callback. */
    virtual void stateIndexChanged();

    virtual void repaintElement();

    void styleChanged() override;
    void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context) override;
    int getParameterIndex() const override;

    /** The host parameter of `adapter`'s bound state, or -1. */
    int getParameterIndexFor (const ValueAdapter* adapter) const;

    /** Stores the callback; with `callNow` calls it at once with the current mouse state (or control state).
     */
    void setOnMouseStateChange (StateCallback callback, bool callNow);
    void setOnStateIndexChange (StateCallback callback, bool callNow);

    void setToggleable (bool toggleable);
    bool isToggleable() const noexcept { return m_toggleable; }

    /** An explicit host parameter index (panels that bind a control directly). */
    void setParameterIndex (int index) noexcept { m_parameterIndex = index; }

    MouseStateHandler* getMouseStateHandler() const noexcept { return m_mouseStateHandler.get(); }

    /** The value of the first state along the fallback chain that has a key in the current list, or
        `fallback` when none has. */
    template <AttributeType N>
    AttributeValueType<N> getStateAttribute (int state, AttributeValueType<N> fallback,
                                             const StateKeys<N>& keys) const
    {
        if (auto* value = findStateAttribute (state, keys))
            return *value;
        return fallback;
    }

    template <AttributeType N>
    const AttributeValueType<N>* findStateAttribute (int state, const StateKeys<N>& keys) const
    {
        const auto& list = getAttributes();
        int s = juce::jlimit (0, numControlStates - 1, state);
        for (;;)
        {
            if (auto* key = keys[static_cast<std::size_t> (s)])
                if (auto* value = list.find (*key))
                    return value;
            const int next = controlStateFallback[static_cast<std::size_t> (s)];
            if (next == s)
                return nullptr;
            s = next;
        }
    }

    /** True for the states whose key the current list holds. */
    template <AttributeType N> std::function<bool (int)> attributeChecker (const StateKeys<N>& keys) const
    {
        return [this, keys] (int state)
        {
            auto* key = keys[static_cast<std::size_t> (juce::jlimit (0, numControlStates - 1, state))];
            return key != nullptr && getAttributes().find (*key) != nullptr;
        };
    }

protected:
    /** Installs the element's own handler (deleting an earlier one); the element then takes mouse clicks. */
    void setMouseStateHandler (std::unique_ptr<MouseStateHandler> handler);

private:
    void forwardToHandler (void (MouseStateHandler::*event) (const juce::MouseEvent&),
                           const juce::MouseEvent& e);

    std::unique_ptr<MouseStateHandler> m_mouseStateHandler;
    Observed<ControlElement> m_parentControl = nullptr;
    bool m_toggleable = false;
    int m_controlState = NORMAL;
    StateCallback m_onMouseStateChange;
    StateCallback m_onStateIndexChange;
    int m_parameterIndex = -1;
};

/** True when the component or one of its ancestors is disabled. */
bool isDisabledInChain (const juce::Component& component);

/** True when control, option and command are all held: the host-parameter gesture, which neither clicks nor
    drags. (Where command is control, as on Linux and Windows, control with option is enough.) */
bool isParameterGesture (const juce::ModifierKeys& mods) noexcept;
} // namespace wr
