#pragma once

#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/MouseMovable.h"
#include "ui/toolkit/core/Observed.h"

#include <functional>
#include <memory>

namespace wr
{
/** Drags the value of a reactive control: every drag value is written into the control's value adapter, each
    drag of a control bound to a continuous state is one gesture on that state, and after the release the
    control re-reads whether the (hidden and warped) pointer is over it. */
class MoveControlBase : public MouseMovable
{
public:
    /** Moves the release position (owner coordinates) and says whether it did. */
    using MouseUpPositioner = std::function<bool (juce::Point<int>&, float)>;
    /** Told where (owner coordinates) and at which value a drag starts. */
    using DragStartCallback = std::function<void (juce::Point<int>, float)>;

    MoveControlBase (const UicCarrier* carrier, ReactiveControl* owner);
    ~MoveControlBase() override;

    ReactiveControl* getOwner() const noexcept { return m_owner; }

    void setMouseUpPositioner (MouseUpPositioner positioner) { m_mouseUpPositioner = std::move (positioner); }
    void setDragStartCallback (DragStartCallback callback) { m_dragStartCallback = std::move (callback); }

    void dragStarted() override;
    void valueChanged (float v) override;
    void dragEnded() override;
    void positionChanged (juce::Point<float>& restorePosition) override;

    /** Queues a re-check of the mouse-over state of the owner (skipped when the owner is gone). */
    virtual void warpMouseStateCorrection();

private:
    class ValueListener : public AbstractBroadcaster<ValueAdapterListener>::Listener
    {
    public:
        explicit ValueListener (MoveControlBase& owner) : m_owner (owner) {}
        void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context) override;

    private:
        MoveControlBase& m_owner;
    };

    GestureFloatState* getOwnerFloatState() const;

    Observed<ReactiveControl> m_owner = nullptr;
    ValueListener m_valueListener{*this};
    MouseUpPositioner m_mouseUpPositioner;
    DragStartCallback m_dragStartCallback;
};

/** The control of every slider and knob: a composite control whose value is dragged (presses on any part
    drive it). */
class MoveControl : public CompositeControl, public MoveControlBase
{
public:
    MoveControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                 std::unique_ptr<ControlLayout> layout);
    ~MoveControl() override;

    using CompositeControl::getValueAdapter;
};

/** Where the pointer reappears after a drag. */
struct MousePositioning
{
    /** A drag that starts on the handle part `handleId` (its bounds less `border`) ends with the pointer on
       the same spot of the handle, wherever it went; other drags end where they began. Without such a handle
       the pointer returns to the press point. `onDragStart` is told of every drag start. */
    static void viaHandle (MoveControlBase* control, const ElementId& handleId,
                           const juce::BorderSize<int>& border,
                           std::function<void (juce::Point<int>, float)> onDragStart);
};

/** Binds a bare movable (one that is not a control) to a continuous state both ways, each drag being one
    gesture. The movable holds it: it goes with the movable; once the movable's target has gone it is idle. */
class MouseMovableStateAdapter : public UicCarrier,
                                 private juce::ComponentListener,
                                 public MouseMovable::Listener
{
public:
    /** A new adapter between the movable and the state, held by the movable. */
    static MouseMovableStateAdapter& attach (const UicCarrier* carrier, GestureFloatState& state,
                                             MouseMovable& movable);
    /** An adapter that its maker keeps no longer than the movable lives (`attach` hands it to the movable).
     */
    MouseMovableStateAdapter (const UicCarrier* carrier, GestureFloatState& state, MouseMovable& movable);
    ~MouseMovableStateAdapter() override;

    void dragStarted() override;
    void valueChanged (float newValue) override;
    void dragEnded() override;

private:
    /** The target went: the gesture ends and the state is no longer followed. */
    void componentBeingDeleted (juce::Component& component) override;

    GestureFloatState& m_state;
    std::unique_ptr<StateValueListener> m_stateListener;
    MouseMovable& m_movable;
    juce::Component::SafePointer<juce::Component> m_target;
};
} // namespace wr
