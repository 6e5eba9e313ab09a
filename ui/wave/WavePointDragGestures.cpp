/*
 * Turns mouse drags on the wave control into moves of one wave point. The base class opens an
 * undoable edit on construction; each mouseDrag then reads the hovered point, works out a target
 * position, writes it to the wave and reports the replacement. A change can yield a different
 * WavePointRef, so the point is looked up again on each drag and not kept in the gesture. The
 * derived classes either insert a point or pick up the hovered one, and both measure the grab
 * offset that the base adds to the pointer position.
 */
#include "ui/wave/WavePointDragGestures.h"

#include "state/document/WaveSettingsState.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "ui/toolkit/controls/MouseMovable.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/WavePointsController.h"
#include "ui/wave/WaveTransactions.h"

namespace wr
{
namespace
{
    constexpr int period = WaveConstants::periodLength;

    int roundedDistanceFromPress (const juce::MouseEvent& e)
    {
        return juce::roundToInt (e.position.getDistanceFrom (e.mouseDownPosition));
    }

    /** Moves `point` to `value` as one change; with a hint it is taken out and put back before the hint
        (after a jump over a neighbour). Carries its selection state along. */
    WavePointRef movePoint (WaveStateModel& wave, WavePointRef point, const WavePoint& value, bool jump,
                            WavePointRef hint)
    {
        if (!jump && wave.getSelection() == nullptr)
            return wave.getWaveModifier().changePoint (point, value, 0);
        WavePointRef moved = nullptr;
        performWaveModification (wave,
                                 [&] (WaveStateModel& scratch)
                                 {
                                     auto& modifier = scratch.getDirectWaveModifier();
                                     if (jump)
                                     {
                                         // Points can share an x, so the list position decides on
                                         // which side of the neighbour the point lands. It goes
                                         // directly before the hint, or through addPoint when
                                         // there is none: with points A, B, C and A jumping right
                                         // over B, the hint is C and the result is B, A, C.
                                         modifier.removePoint (point, 0);
                                         moved = hint != nullptr ? modifier.insertPoint (hint, value, 0)
                                                                 : modifier.addPoint (value, 0);
                                     }
                                     else
                                     {
                                         moved = modifier.changePoint (point, value, 0);
                                     }
                                     if (scratch.getSelection() == nullptr)
                                         return;
                                     WaveSelectionData selection (*scratch.getSelection());
                                     WaveSelectionData::movePointState (selection, point, moved);
                                     std::vector<WavePointRef> all;
                                     for (const auto& p : scratch.getPoints())
                                         all.push_back (p.get());
                                     WaveSelectionData::addPoints (selection, all);
                                     modifier.setSelection (&selection, 0);
                                 });
        return moved;
    }

    bool snapping (const WaveControlGestureContext& context, bool shift)
    {
        return shift != context.settings->isSnapped.m_value;
    }
} // namespace

WaveControlGestureDragPointBase::WaveControlGestureDragPointBase (const WaveControlGestureContext& context)
    : WaveControlGesture (context)
{
    beginUndoableEdit();
}

WaveControlGestureDragPointBase::~WaveControlGestureDragPointBase()
{
    // Closing the edit here and not in mouseUp also ends the undo step when the gesture is
    // destroyed without a release.
    endUndoableEdit();
}

void WaveControlGestureDragPointBase::mouseDrag (const juce::MouseEvent& e)
{
    auto& control = *m_context.control;
    auto& points = *m_context.points;
    auto& wave = *m_context.wave;
    const auto& geometry = *m_context.geometry;
    // A pending type change replaces its point, so it is committed before the hover point is read
    // below. Movement of up to 2 pixels still counts as a click and leaves the request waiting.
    if (roundedDistanceFromPress (e) > 2)
        points.commitPendingFactor();
    control.hideCursor();

    const auto* point = points.getHoverPoint().get();
    const int w = geometry.getInnerWidth(), h = geometry.getInnerHeight();
    if (point == nullptr || w < 1 || h < 1)
        return;

    // After a jump, eight drag events are swallowed while the counter runs from 8 down to 1. The
    // eighth puts the pointer on the point; the grab offset is then cleared, or the next drag
    // would shift the point by it.
    if (m_skipDrags > 0)
    {
        if (m_skipDrags == 1)
        {
            control.warpPointer (geometry.toRoundedPixel ({point->x, point->y}));
            m_grabOffset = {};
        }
        --m_skipDrags;
        return;
    }

    const auto& insets = geometry.getWaveInsets();
    const int left = insets.getLeft(), top = insets.getTop();
    const int jump = m_context.jumpDistance;
    // The range reaches jump pixels past both edges, so that a neighbour lying on an edge can
    // still be jumped over. Outside it the pointer is pulled back to the target, which makes the
    // offset zero.
    const int tx =
        juce::jlimit (left - jump, control.getWidth() - insets.getRight() + jump, e.x + m_grabOffset.x);
    const int ty = juce::jlimit (top - 1, control.getHeight() - insets.getBottom() + 1, e.y + m_grabOffset.y);
    if (tx != e.x + m_grabOffset.x || ty != e.y + m_grabOffset.y)
    {
        control.warpPointer ({tx, ty});
        m_grabOffset = {};
    }

    const bool shift = control.getPointerAccess().isShiftDown();
    const bool snap = snapping (m_context, shift);
    const auto& list = wave.getPoints();
    size_t index = 0;
    while (index < list.size() && list[index].get() != point)
        ++index;
    const WavePointRef next = index + 1 < list.size() ? list[index + 1].get() : nullptr;
    const WavePointRef previous = index > 0 ? list[index - 1].get() : nullptr;
    const bool anchored = m_context.constraints->anchoredFirstPoint;
    auto pixelX = [&geometry] (WavePointRef p) { return geometry.toRoundedPixel ({p->x, p->y}).x; };

    int x = point->x;
    bool jumps = false;
    WavePointRef hint = nullptr;
    if (anchored && index == 0)
    {
        // The anchored first point moves only up and down.
    }
    else if (next != nullptr && pixelX (next) <= tx)
    {
        // The point rests on the neighbour's x until the target is jump pixels past it. With the
        // neighbour at pixel 100 and a jump of 12, targets 100 to 111 hold it there and 112 swaps
        // the two.
        x = next->x;
        if (tx >= pixelX (next) + jump)
        {
            jumps = true;
            hint = index + 2 < list.size() ? list[index + 2].get() : nullptr;
        }
    }
    else if (previous != nullptr && tx <= pixelX (previous) && !(anchored && index == 1))
    {
        // Mirrors the case above, with the previous point itself as the hint. The condition
        // excludes the second point of an anchored wave, so it cannot get ahead of the first in
        // the list.
        x = previous->x;
        if (tx <= pixelX (previous) - jump)
        {
            jumps = true;
            hint = previous;
        }
    }
    else
    {
        x = juce::jlimit (0, period, ((tx - left) * period) / w);
        if (snap)
            x = WaveEditing::snapX (x, m_context.grid->getCellCount(), {previous, next});
    }
    if (jumps)
        m_skipDrags = 8;

    // Pixels grow downwards while y falls from 1 at the top to -1 at the bottom. With top 10 and h
    // 200, a ty of 10 gives 1, 110 gives 0 and 210 gives -1.
    float y =
        juce::jlimit (-1.0f, 1.0f, static_cast<float> (top - ty) / (0.5f * static_cast<float> (h)) + 1.0f);
    const bool noteGrid = m_context.grid->isNoteMode();
    // In note mode y snaps even when the setting is off, with or without Shift; only Shift with
    // the setting on frees it. The x above follows the snap flag alone.
    if (snap || (noteGrid && !shift))
        y = WaveEditing::snapY (y, noteGrid);

    const auto* moved = movePoint (wave, point, WavePoint{x, y, point->factor}, jumps, hint);
    points.notifyPointReplaced (point, moved);
    points.postPointTip (true);
}

void WaveControlGestureDragPointBase::release (bool onPoint)
{
    auto& control = *m_context.control;
    if (const auto* point = m_context.points->getHoverPoint().get(); point != nullptr && onPoint)
        control.warpPointer (m_context.geometry->toRoundedPixel ({point->x, point->y}));
    control.showCursor();
    control.repaint();
}

//==============================================================================
WaveControlGestureDragNewPoint::WaveControlGestureDragNewPoint (const WaveControlGestureContext& context,
                                                                const juce::MouseEvent& e)
    : WaveControlGestureDragPointBase (context)
{
    auto& points = *m_context.points;
    auto& wave = *m_context.wave;
    const auto candidate = *points.getInsertCandidate();
    const auto neighbours = WaveEditing::findNeighbours (wave, candidate.x);
    WavePoint value{candidate.x, candidate.y, e.mods.isCtrlDown() ? 3 : 1};
    if (snapping (m_context, e.mods.isShiftDown()))
    {
        value.x = WaveEditing::snapX (value.x, m_context.grid->getCellCount(),
                                      {neighbours.previous, neighbours.next});
        value.y = WaveEditing::snapY (value.y, m_context.grid->isNoteMode());
    }
    // Distance from the pointer to the point's pixel. With the point at 120 and the press at 118
    // it is 2, so a drag to 125 aims at 127 and the point does not leap to the pointer.
    m_grabOffset = m_context.geometry->toRoundedPixel ({value.x, value.y}) - e.getPosition();

    const auto* inserted = WaveEditing::insertPoint (wave, neighbours.next, value);
    points.getHoverPoint().set (WaveEditing::contains (wave, inserted) ? inserted : nullptr);
    points.setLastInsertEvent (e);
    m_context.control->hideCursor();
    m_context.control->repaint();
}

void WaveControlGestureDragNewPoint::mouseUp (const juce::MouseEvent&)
{
    release (true);
}

//==============================================================================
WaveControlGestureDragExistingPoint::WaveControlGestureDragExistingPoint (
    const WaveControlGestureContext& context, const juce::MouseEvent& e)
    : WaveControlGestureDragPointBase (context)
{
    if (const auto* point = m_context.points->getHoverPoint().get())
        m_grabOffset = m_context.geometry->toRoundedPixel ({point->x, point->y}) - e.getPosition();
    m_context.control->hideCursor();
    m_context.control->repaint();
}

void WaveControlGestureDragExistingPoint::mouseUp (const juce::MouseEvent& e)
{
    auto& points = *m_context.points;
    const auto* point = points.getHoverPoint().get();
    if (point != nullptr)
    {
        const bool anchoredFirst =
            m_context.constraints->anchoredFirstPoint && m_context.wave->getPoints().front().get() == point;
        // The click count of 1 keeps the second press of a double-click from asking for another
        // type change. An anchored first point keeps its type.
        const bool click = roundedDistanceFromPress (e) <= 2 &&
                           (e.eventTime - e.mouseDownTime).inMilliseconds() <= 399 && !anchoredFirst &&
                           e.getNumberOfClicks() == 1;
        if (click)
        {
            const bool anyKey =
                e.mods.isShiftDown() || e.mods.isCtrlDown() || e.mods.isAltDown() || e.mods.isCommandDown();
            const int factor = anyKey ? 2 : (point->factor == 3 ? 1 : 3);
            // The time passed is that of the press, not the release: after a press held for 350 ms
            // the 300 ms wait in timerCallback is already over, and its next run applies the
            // change.
            points.requestFactor (point, factor, e.mouseDownTime.toMilliseconds());
        }
    }
    release (point != nullptr);
}
} // namespace wr
