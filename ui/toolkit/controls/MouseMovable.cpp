/*
 * Turns mouse events on a target component into a float value, hiding the pointer during a press
 * and warping it back to an anchor so that the screen edge does not stop a drag. mouseDown records
 * the start state, mouseDrag maps the distance from the anchor to a value, and mouseUp puts the
 * pointer back and ends the drag. Drag, wheel and reset input all end in applyValue, while
 * setValue takes changes from the program and skips the listeners. Warps are queued behind the
 * current event, and reanchor then moves the ignore time forward so that the jump is not read as
 * movement.
 */
#include "ui/toolkit/controls/MouseMovable.h"

#include "ui/toolkit/controls/ControlElement.h"

#include <algorithm>
#include <cmath>

namespace wr
{
juce::Point<float> PointerAccess::getScreenPosition() const
{
    return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
}

void PointerAccess::setScreenPosition (juce::Point<float> position)
{
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (position);
}

void PointerAccess::hideCursor (juce::Component& target)
{
    target.setMouseCursor (juce::MouseCursor::NoCursor);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    source.hideCursor();
    source.forceMouseCursorUpdate();
}

void PointerAccess::showCursor (juce::Component& target, const juce::MouseCursor& cursor)
{
    target.setMouseCursor (cursor);
    juce::Desktop::getInstance().getMainMouseSource().showMouseCursor (cursor);
}

bool PointerAccess::isDragButtonDown() const
{
    const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
    return mods.isLeftButtonDown() || mods.isRightButtonDown();
}

bool PointerAccess::isShiftDown() const
{
    return juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown();
}

juce::Rectangle<int> PointerAccess::getDisplayArea (juce::Point<float> position) const
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (position.roundToInt()))
        return display->totalArea;
    return {};
}

// mouseDrag compares event times with a limit made from this, so a replacement has to count on the
// same scale as JUCE's event times.
juce::int64 PointerAccess::getCurrentTimeMillis() const
{
    return juce::Time::currentTimeMillis();
}

std::shared_ptr<PointerAccess> PointerAccess::standard()
{
    static const auto access = std::make_shared<PointerAccess>();
    return access;
}

/** Holds the state of the running drag. Re-anchoring steps are queued to run after the current event and
    reach it through a weak reference: a movable deleted meanwhile is not touched. */
class MouseMovable::MouseListener : public juce::MouseListener, public UicCarrier
{
public:
    MouseListener (const UicCarrier* carrier, MouseMovable& owner)
        : UicCarrier (carrier != nullptr ? *carrier : UicCarrier()), m_owner (owner)
    {
    }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    std::shared_ptr<PointerAccess> pointer = PointerAccess::standard();
    juce::MouseCursor restoreCursor;
    // Compared with the distance cut to whole pixels: 0 lets a drag start after one pixel, 3 needs
    // a distance of at least 4.
    int dragThreshold = 0;
    float dragSensitivity = 0.005f;
    float wheelSensitivity = 0.005f;

private:
    void hidePointer();
    /** Queues a re-anchoring: `change` runs first, then the pointer goes back to the anchor and the
        accumulation starts over. */
    void postReanchor (std::function<void (MouseListener&)> change);
    void reanchor();

    MouseMovable& m_owner;
    juce::Point<float> m_pressScreenPosition;
    juce::Point<int> m_anchor;
    // Makes up for the gap between the pointer and the clamped anchor until the first warp; zero
    // afterwards.
    juce::Point<int> m_anchorOffset;
    bool m_moving = false;
    bool m_ignoringPress = false;
    // Value at the anchor. The drag adds the whole distance to it rather than summing steps, so
    // rounding does not build up.
    float m_startValue = 0.0f;
    float m_accumulatedDelta = 0.0f;
    int m_direction = vertical;
    juce::Point<float> m_smoothedDirection;
    bool m_horizontal = false;
    juce::Rectangle<int> m_warpArea;
    bool m_fineMode = false;
    bool m_atPressPosition = false;
    juce::int64 m_ignoreEventsBefore = 0;
    juce::Point<int> m_lastScreenPosition;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MouseListener)
};

void MouseMovable::MouseListener::hidePointer()
{
    if (auto* target = m_owner.m_target)
        pointer->hideCursor (*target);
}

// dragStarted runs before a control-press resets the value, so the reset falls inside the
// started/ended pair. The start value is read after the reset, so the drag goes on from the
// default.
void MouseMovable::MouseListener::mouseDown (const juce::MouseEvent& e)
{
    // A press claimed here starts no drag. The flag makes mouseDrag and mouseUp skip it too, so
    // dragEnded is not sent without a dragStarted.
    if (isParameterGesture (e.mods))
    {
        m_ignoringPress = true;
        return;
    }
    hidePointer();
    m_owner.dragStarted();
    m_owner.m_listeners.call ([] (Listener& l) { l.dragStarted(); });
    if (e.mods.isCtrlDown())
        m_owner.applyValue (m_owner.m_defaultValue);

    m_pressScreenPosition = pointer->getScreenPosition();
    m_anchor = m_lastScreenPosition = e.getScreenPosition();
    m_anchorOffset = {};
    m_moving = false;
    m_startValue = m_owner.m_value;
    m_direction = m_owner.m_dragDirection;
    m_smoothedDirection = {};
    m_horizontal = m_direction == horizontal;
    m_accumulatedDelta = 0.0f;
    m_owner.m_lastIncrement = 0.0f;
    m_fineMode = false;
    m_atPressPosition = true;
    m_ignoreEventsBefore = e.eventTime.toMilliseconds();

    // A 1920 by 1080 display at the origin gives x 10 to 1910 and y 10 to 1070. The max keeps the
    // size from going negative when the display is tiny or the area is empty.
    const auto display = pointer->getDisplayArea (m_pressScreenPosition);
    m_warpArea = {display.getX() + 10, display.getY() + 10, std::max (display.getWidth(), 20) - 20,
                  std::max (display.getHeight(), 20) - 20};
}

// Waits for the threshold, fixes the anchor, settles axis and fine mode, then maps the distance to
// a value. A change of axis or fine mode only queues a re-anchoring and drops the rest of the
// event, because the old distance read in the new way would make the value jump.
void MouseMovable::MouseListener::mouseDrag (const juce::MouseEvent& e)
{
    if (m_ignoringPress || e.eventTime.toMilliseconds() < m_ignoreEventsBefore)
        return;

    const bool wasAtPressPosition = m_atPressPosition;
    if (e.getPosition() != e.getMouseDownPosition())
        m_atPressPosition = false;

    if (!m_moving)
    {
        const auto p = e.getScreenPosition();
        if (static_cast<int> (m_anchor.getDistanceFrom (p)) <= dragThreshold)
            return;
        // The anchor lies at least 100 px inside the display's edges.
        m_anchor = {juce::jlimit (m_warpArea.getX() + 90,
                                  m_warpArea.getX() + 90 + std::max (m_warpArea.getWidth() - 180, 0), p.x),
                    juce::jlimit (m_warpArea.getY() + 90,
                                  m_warpArea.getY() + 90 + std::max (m_warpArea.getHeight() - 180, 0), p.y)};
        // Keeps the clamp from counting as movement: with p.x at 30 the anchor is 100 and the
        // offset 70, so at s.x 35 dx is 35 + 70 - 100 = 5.
        m_anchorOffset = m_anchor - p;
        m_lastScreenPosition = p;
        m_moving = true;
    }

    // Asks for the live state, so a drag event handled after the buttons are up does not change
    // the value.
    if (!pointer->isDragButtonDown())
        return;

    hidePointer();

    const auto s = e.getScreenPosition();
    const int dx = s.x + m_anchorOffset.x - m_anchor.x;
    // Screen y grows downwards; the swapped signs make an upward drag positive.
    const int dy = m_anchor.y - s.y - m_anchorOffset.y;
    const auto step = s - m_lastScreenPosition;
    m_lastScreenPosition = s;

    if (m_direction == automatic)
    {
        juce::Point<float> d (std::abs ((float)step.x), std::abs ((float)step.y));
        const float length = d.getDistanceFromOrigin();
        d /= length == 0.0f ? 1.0f : length;
        if (wasAtPressPosition)
        {
            m_smoothedDirection = d;
            m_horizontal = d.x > d.y;
        }
        else
        {
            // Each component moves by at most 0.05 per event, so one stray step does not flip the
            // axis. From a settled (0, 1), a purely horizontal drag needs about ten events before
            // x exceeds y.
            m_smoothedDirection.x += juce::jlimit (-0.05f, 0.05f, d.x - m_smoothedDirection.x);
            m_smoothedDirection.y += juce::jlimit (-0.05f, 0.05f, d.y - m_smoothedDirection.y);
        }
        const bool nowHorizontal = m_smoothedDirection.x > m_smoothedDirection.y;
        if (nowHorizontal != m_horizontal)
        {
            postReanchor (
                [nowHorizontal] (MouseListener& l)
                {
                    l.m_horizontal = nowHorizontal;
                    l.m_startValue = l.m_owner.m_value;
                });
            return;
        }
    }

    // Fine mode restarts from the current value. Otherwise an offset of 40 pixels at 0.005 would
    // shrink from 0.2 to 0.01 as soon as shift went down.
    if (m_fineMode != pointer->isShiftDown())
    {
        postReanchor (
            [] (MouseListener& l)
            {
                l.m_fineMode = !l.m_fineMode;
                l.m_startValue = l.m_owner.m_value;
            });
        return;
    }

    const int delta = m_horizontal ? dx : dy;
    // Outside the warp area even a zero distance goes on, so that the pointer can still be brought
    // back.
    if (delta == 0 && m_warpArea.contains (s))
        return;

    float v = (float)delta * dragSensitivity;
    if (m_fineMode)
        v /= 20.0f;
    m_owner.m_lastIncrement = v - m_accumulatedDelta;
    m_accumulatedDelta = v;
    float c = juce::jlimit (0.0f, 1.0f, m_startValue + v);

    const bool insideAlongAxis = m_horizontal ? (m_warpArea.getX() < s.x && s.x < m_warpArea.getRight())
                                              : (m_warpArea.getY() < s.y && s.y < m_warpArea.getBottom());
    // At a limit the limit becomes the new start value, so turning back acts at once. From 0.9, 60
    // pixels at 0.005 reach 1.2 and c is 1; ten pixels back then give 0.95, where the old anchor
    // would still give 1. The lambda copies c before snapping, so the unsnapped position carries
    // on.
    if (c == 0.0f || c == 1.0f || !insideAlongAxis)
        postReanchor ([c] (MouseListener& l) { l.m_startValue = c; });

    if (e.mods.isAltDown() || m_owner.m_snapping)
        c = m_owner.findSnapValue (0, c);
    m_owner.applyValue (c);
}

void MouseMovable::MouseListener::postReanchor (std::function<void (MouseListener&)> change)
{
    juce::WeakReference<MouseListener> weak (this);
    juce::MessageManager::callAsync (
        [weak, change = std::move (change)]
        {
            if (auto* listener = weak.get())
            {
                change (*listener);
                listener->reanchor();
            }
        });
}

// The anchor stays where it is and the pointer moves to it, so the next distance counts from zero.
// m_lastScreenPosition follows, or the jump would enter the direction smoothing as a step. After a
// warp at 5000 ms, drag events stamped up to 5000 are dropped and 5001 is the first accepted.
void MouseMovable::MouseListener::reanchor()
{
    m_anchorOffset = {};
    m_lastScreenPosition = m_anchor;
    m_accumulatedDelta = 0.0f;
    m_owner.m_lastIncrement = 0.0f;
    pointer->setScreenPosition (m_anchor.toFloat());
    // The warp's own movement is not a drag.
    m_ignoreEventsBefore = pointer->getCurrentTimeMillis() + 1;
}

void MouseMovable::MouseListener::mouseUp (const juce::MouseEvent&)
{
    if (m_ignoringPress)
    {
        m_ignoringPress = false;
        return;
    }
    // The hook may change this copy. The pointer moves before the cursor is shown, so it reappears
    // at its final place, and it is already there when dragEnded runs.
    auto position = m_pressScreenPosition;
    m_owner.positionChanged (position);
    pointer->setScreenPosition (position);
    if (auto* target = m_owner.m_target)
        pointer->showCursor (*target, restoreCursor);
    m_owner.dragEnded();
    m_owner.m_listeners.call ([] (Listener& l) { l.dragEnded(); });
    m_moving = false;
}

void MouseMovable::MouseListener::mouseDoubleClick (const juce::MouseEvent&)
{
    m_owner.setValueFromUser (m_owner.m_defaultValue);
}

// Control takes precedence over shift. At sensitivity 0.005 a deltaY of 1 moves the value by
// 0.025, with control by 0.125 and with shift alone by 0.00125.
void MouseMovable::MouseListener::mouseWheelMove (const juce::MouseEvent& e,
                                                  const juce::MouseWheelDetails& wheel)
{
    if (!m_owner.m_wheelEnabled)
        return;
    float d = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    d *= (e.mods.isCtrlDown() ? 25.0f : 5.0f) * wheelSensitivity;
    if (e.mods.isShiftDown() && !e.mods.isCtrlDown())
        d /= 20.0f;
    m_accumulatedDelta = d;
    const float value = m_owner.m_value;
    // With snapping, the size of the step is ignored: one event moves one place in the list.
    const float c = m_owner.m_snapping ? m_owner.findSnapValue (d > 0.0f ? 1 : -1, value)
                                       : juce::jlimit (0.0f, 1.0f, value + d);
    m_owner.m_lastIncrement = d;
    m_owner.m_fromWheel = true;
    m_owner.applyValue (c);
    m_owner.m_fromWheel = false;
}

MouseMovable::MouseMovable (const UicCarrier* carrier, juce::Component* target, float defaultValue)
    : m_defaultValue (defaultValue), m_target (target),
      m_mouseListener (std::make_unique<MouseListener> (carrier, *this))
{
    // Nested children are covered as well, so a press on one of them drives the value too.
    if (m_target != nullptr)
        m_target->addMouseListener (m_mouseListener.get(), true);
}

MouseMovable::~MouseMovable()
{
    // The listeners it holds go first, the newest first, each out of the list before it is deleted.
    while (!m_ownedListeners.empty())
    {
        auto last = std::move (m_ownedListeners.back());
        m_ownedListeners.pop_back();
        removeListener (last.get());
    }
    // The derived part of the movable is already destroyed here, so listeners cannot count on its
    // overrides.
    m_listeners.call ([this] (Listener& l) { l.movableDeleted (*this); });
    if (m_target != nullptr)
        m_target->removeMouseListener (m_mouseListener.get());
}

// Unlike applyValue, this runs the hook even when v equals the stored value, and it does not
// constrain v.
void MouseMovable::setValue (float v)
{
    m_value = v;
    valueChanged (v);
}

float MouseMovable::getValue() const
{
    return m_value;
}

void MouseMovable::setDefaultValue (float v)
{
    m_defaultValue = v;
}

void MouseMovable::setDragSensitivities (float drag, float wheel)
{
    m_mouseListener->dragSensitivity = drag;
    m_mouseListener->wheelSensitivity = wheel;
}

float MouseMovable::getDragSensitivity() const noexcept
{
    return m_mouseListener->dragSensitivity;
}

float MouseMovable::getWheelSensitivity() const noexcept
{
    return m_mouseListener->wheelSensitivity;
}

void MouseMovable::setSnapValues (const juce::Array<float>& values)
{
    m_snapValues = values;
    // The binary search in findSnapValue needs ascending order.
    m_snapValues.sort();
}

void MouseMovable::setSnapMode (bool snapping)
{
    m_snapping = snapping;
}

// With 0, 0.25, 0.5 and 1, v = 0.3 first finds 0.5, then takes 0.25 as the nearer; direction 1
// gives 0.5 and -1 gives 0. Steps stop at the ends of the list.
float MouseMovable::findSnapValue (int direction, float v) const
{
    const int count = m_snapValues.size();
    if (count == 0)
        return v;
    // The first snap value not below v; the nearest is it or the one before (ties to the upper).
    const auto* begin = m_snapValues.begin();
    int nearest = (int)(std::lower_bound (begin, begin + count, v) - begin);
    if (nearest == count)
        nearest = count - 1;
    else if (nearest > 0 && v - m_snapValues[nearest - 1] < m_snapValues[nearest] - v)
        --nearest;
    if (direction > 0)
        nearest = std::min (nearest + 1, count - 1);
    else if (direction < 0)
        nearest = std::max (nearest - 1, 0);
    return m_snapValues[nearest];
}

float MouseMovable::constrainValue (float v)
{
    return v;
}

void MouseMovable::setValueFromUser (float v)
{
    m_fromUser = true;
    applyValue (v);
    m_fromUser = false;
}

// The comparison comes after constraining, so input that is mapped back onto the current value
// stays silent. The value is stored before the hook and the listeners run, so both can read the
// new one from getValue. No clamp to 0..1 happens here.
void MouseMovable::applyValue (float v)
{
    v = constrainValue (v);
    if (v == m_value)
        return;
    m_value = v;
    valueChanged (v);
    m_listeners.call ([v] (Listener& l) { l.valueChanged (v); });
}

void MouseMovable::setDragThreshold (int pixels) noexcept
{
    m_mouseListener->dragThreshold = pixels;
}

void MouseMovable::setRestoreCursor (const juce::MouseCursor& cursor)
{
    m_mouseListener->restoreCursor = cursor;
}

PointerAccess& MouseMovable::getPointerAccess() const noexcept
{
    return *m_mouseListener->pointer;
}

juce::MouseListener& MouseMovable::getMouseListener() const noexcept
{
    return *m_mouseListener;
}

// Null brings back the standard access, so the mouse listener can use its pointer without a check.
void MouseMovable::setPointerAccess (std::shared_ptr<PointerAccess> access)
{
    m_mouseListener->pointer = access != nullptr ? std::move (access) : PointerAccess::standard();
}
} // namespace wr
