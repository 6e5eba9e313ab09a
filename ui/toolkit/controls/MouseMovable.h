#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace wr
{
/** What the drag engine does with the system pointer and the clock. The standard one works on JUCE's main
    mouse source and displays; tests give a movable their own. */
class PointerAccess
{
public:
    virtual ~PointerAccess() = default;

    virtual juce::Point<float> getScreenPosition() const;
    virtual void setScreenPosition (juce::Point<float> position);
    /** The target shows no cursor, and the pointer is hidden at once. */
    virtual void hideCursor (juce::Component& target);
    /** The target and the pointer show `cursor` again. */
    virtual void showCursor (juce::Component& target, const juce::MouseCursor& cursor);
    /** Whether the left or the right button is down now (not as the event says). */
    virtual bool isDragButtonDown() const;
    /** Whether shift is held now. */
    virtual bool isShiftDown() const;
    /** The whole area of the display at (or nearest to) `position`. */
    virtual juce::Rectangle<int> getDisplayArea (juce::Point<float> position) const;
    virtual juce::int64 getCurrentTimeMillis() const;

    /** The standard access, shared by every movable that is given no other. */
    static std::shared_ptr<PointerAccess> standard();
};

/** The drag engine of sliders and knobs: turns drags on its target (vertical, horizontal or by the dominant
    direction, with a hidden pointer that is re-anchored before it reaches the screen edge), wheel steps, a
    control-press and a double-click (both reset) into a float value, optionally snapped to a list of values.
    Drag and wheel keep the value within 0..1. Message thread only. */
class MouseMovable
{
public:
    class Listener
    {
    public:
        virtual void dragStarted() {}
        virtual void valueChanged (float newValue) {}
        virtual void dragEnded() {}
        virtual void movableDeleted (MouseMovable& movable) {}
        virtual ~Listener() = default;
    };

    enum DragDirection
    {
        vertical = 0,
        horizontal = 1,
        automatic = 2
    };

    MouseMovable (const UicCarrier* carrier, juce::Component* target, float defaultValue);
    virtual ~MouseMovable();

    MouseMovable (const MouseMovable&) = delete;
    MouseMovable& operator= (const MouseMovable&) = delete;

    /** Stores `v` unchanged and runs the `valueChanged` hook; listeners are not told. */
    virtual void setValue (float v);
    virtual float getValue() const;
    virtual void setDefaultValue (float v);
    virtual void setDragSensitivities (float drag, float wheel);
    virtual void setSnapValues (const juce::Array<float>& values);
    virtual void setSnapMode (bool snapping);
    /** The snap value nearest to `v` (ties to the upper); `direction` > 0 the one after it, < 0 the one
        before it. `v` itself when the list is empty. */
    virtual float findSnapValue (int direction, float v) const;
    /** Hook on every user input path. */
    virtual float constrainValue (float v);
    /** Applies `v` as the user's (listeners are told). */
    virtual void setValueFromUser (float v);

    virtual void dragStarted() {}
    virtual void valueChanged (float v) {}
    virtual void dragEnded() {}
    /** The screen position at which the pointer is about to reappear after the release; may be moved. */
    virtual void positionChanged (juce::Point<float>& restorePosition) {}

    void addListener (Listener* listener) { m_listeners.add (listener); }
    void removeListener (Listener* listener) { m_listeners.remove (listener); }
    /** Registers `listener` and holds it: a listener that serves this movable (a state adapter, a connector)
        goes with it, before the other listeners are told that the movable goes. Hands it back. */
    template <class T> T& addOwnedListener (std::unique_ptr<T> listener)
    {
        auto& added = *listener;
        addListener (&added);
        m_ownedListeners.push_back (std::move (listener));
        return added;
    }

    void setDragDirection (int direction) noexcept { m_dragDirection = direction; }
    int getDragDirection() const noexcept { return m_dragDirection; }
    void setWheelEnabled (bool enabled) noexcept { m_wheelEnabled = enabled; }
    bool isWheelEnabled() const noexcept { return m_wheelEnabled; }
    /** Pixels the pointer must pass before a press becomes a drag. */
    void setDragThreshold (int pixels) noexcept;
    /** The cursor the target shows after a release. */
    void setRestoreCursor (const juce::MouseCursor& cursor);
    /** Replaces the pointer access (tests). */
    void setPointerAccess (std::shared_ptr<PointerAccess> access);
    PointerAccess& getPointerAccess() const noexcept;
    /** The listener registered on the target (and its children) that turns mouse events into values. */
    juce::MouseListener& getMouseListener() const noexcept;

    float getDefaultValue() const noexcept { return m_defaultValue; }
    float getLastIncrement() const noexcept { return m_lastIncrement; }
    bool isSnapping() const noexcept { return m_snapping; }
    const juce::Array<float>& getSnapValues() const noexcept { return m_snapValues; }
    float getDragSensitivity() const noexcept;
    float getWheelSensitivity() const noexcept;
    /** True only while `setValueFromUser` runs. */
    bool isFromUser() const noexcept { return m_fromUser; }
    /** True only while a wheel step is applied. */
    bool isFromWheel() const noexcept { return m_fromWheel; }
    juce::Component* getTarget() const noexcept { return m_target; }

protected:
    /** The single path by which user input changes the value: constrained, then stored and announced when it
        changed. */
    void applyValue (float v);
    /** Stores the value without any hook (a gesture's start value). */
    void storeValue (float v) noexcept { m_value = v; }

private:
    class MouseListener;
    friend class MouseListener;

    float m_value = 0.0f;
    float m_lastIncrement = 0.0f;
    int m_dragDirection = vertical;
    juce::Array<float> m_snapValues;
    bool m_snapping = false;
    bool m_fromUser = false;
    bool m_fromWheel = false;
    bool m_wheelEnabled = true;
    float m_defaultValue = 0.0f;
    Observed<juce::Component> m_target = nullptr;
    juce::ListenerList<Listener> m_listeners;
    std::vector<std::unique_ptr<Listener>> m_ownedListeners;
    std::unique_ptr<MouseListener> m_mouseListener;
};
} // namespace wr
