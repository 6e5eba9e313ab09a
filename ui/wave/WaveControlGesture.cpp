/*
 * Turns clicks on the wave into point edits and keeps hold of points while edits replace the
 * objects behind them. An idle click looks up its neighbours, snaps the position if asked, inserts
 * the point and makes it the hovered one; a double-click deletes the hovered point. Gestures reach
 * the wave, grid and control through one shared context and can wrap a longer interaction in an
 * undoable edit, which ends with the gesture at the latest. Points are raw pointers compared by
 * address, so a held one is looked up in the current list when it is read.
 */
#include "ui/wave/WaveControlGesture.h"

#include "state/document/WaveSettingsState.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "texts/Texts.h"
#include "ui/toolkit/controls/MouseMovable.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/WavePointsController.h"
#include "ui/wave/WaveTransactions.h"
#include "ui/wave/display/WaveGridUtil.h"
#include "ui/wave/display/WaveGuiUtil.h"

#include <cmath>

namespace wr
{
PointerAccess& WaveControlGestureContext::pointer() const
{
    // Asked from the control at each call, so an access replaced by setPointerAccess also reaches
    // a gesture that is already running.
    return control->getPointerAccess();
}

//==============================================================================
WaveControlGesture::WaveControlGesture (const WaveControlGestureContext& context) : m_context (context) {}

// Defined here because the header only forward-declares WaveUndoableEdit, and the unique_ptr needs
// the full type to delete it.
WaveControlGesture::~WaveControlGesture() = default;

void WaveControlGesture::beginUndoableEdit()
{
    // The new edit is constructed before an open one would be destroyed, so end the previous edit
    // before beginning another.
    m_edit = std::make_unique<WaveUndoableEdit> (*m_context.wave);
}

void WaveControlGesture::endUndoableEdit()
{
    m_edit.reset();
}

void WaveControlGesture::abandonUndoableEdit()
{
    // abandon() must come before the reset, since destroying the edit without it is how
    // endUndoableEdit() records a step.
    if (m_edit != nullptr)
        m_edit->abandon();
    m_edit.reset();
}

//==============================================================================
void WaveControlDefaultGesture::mouseUp (const juce::MouseEvent& e)
{
    auto& control = *m_context.control;
    auto& wave = *m_context.wave;
    auto& points = *m_context.points;
    if (wave.getNumPoints() >= WaveConstants::maxPoints)
    {
        control.postMessage (
            Texts::get().waveTooManyPoints.format ({{"maxPoints", juce::String (WaveConstants::maxPoints)}}));
    }
    else if (auto position = m_context.geometry->toWavePosition (e.getPosition()))
    {
        // Looked up at the unsnapped x. A neighbour inside the grid cell is at least as near as
        // the cell edge behind it, so snapping does not carry the point past that neighbour.
        const auto neighbours = WaveEditing::findNeighbours (wave, position->x);
        // Shift inverts the snap setting: it snaps when snapping is off and places freely when it
        // is on.
        if (e.mods.isShiftDown() != m_context.settings->isSnapped.m_value)
        {
            position->x = WaveEditing::snapX (position->x, m_context.grid->getCellCount(),
                                              {neighbours.previous, neighbours.next});
            position->y = WaveEditing::snapY (position->y, m_context.grid->isNoteMode());
        }
        // The opposite default of a press on the curve: a click in the free area makes a corner.
        const int factor = e.mods.isCtrlDown() ? 1 : 3;
        const auto* inserted =
            WaveEditing::insertPoint (wave, neighbours.next, WavePoint{position->x, position->y, factor});
        // With a selection the point is created in a scratch wave, so it becomes the hovered point
        // only if that same object is in the live wave.
        points.getHoverPoint().set (WaveEditing::contains (wave, inserted) ? inserted : nullptr);
        points.setLastInsertEvent (e);
        if (inserted != nullptr)
            control.warpPointer (m_context.geometry->toRoundedPixel ({inserted->x, inserted->y}));
        control.repaint();
    }
    control.showCursor();
}

void WaveControlDefaultGesture::mouseDoubleClick (const juce::MouseEvent& e)
{
    auto& points = *m_context.points;
    const auto* point = points.getHoverPoint().get();
    if (point == nullptr)
        return;
    const auto& wave = *m_context.wave;
    // Compared by object, not by x, so another point at the same x can still be deleted.
    if (m_context.constraints->anchoredFirstPoint && wave.getPoints().front().get() == point)
        return;
    // The second click of the double-click that has just created the point finishes that click.
    if (const auto* inserted = points.getLastInsertEvent();
        inserted != nullptr && (e.eventTime - inserted->eventTime).inMilliseconds() <= 400 &&
        e.getNumberOfClicks() != 3)
        return;
    points.clearInsertCandidate();
    points.deletePoint (point);
}

//==============================================================================
WaveControlSafePoint::WaveControlSafePoint (WavePointsOwner& owner, WaveStateModel& wave)
    : m_owner (owner), m_wave (wave)
{
    m_owner.addListener (this);
}

WaveControlSafePoint::~WaveControlSafePoint() = default;

void WaveControlSafePoint::pointReplaced (WavePointRef oldPoint, WavePointRef newPoint)
{
    // Without the null check an empty holder would match a null oldPoint and pick up a point it
    // never held. A null newPoint empties the holder.
    if (oldPoint != nullptr && oldPoint == m_point)
        m_point = newPoint;
}

WavePointRef WaveControlSafePoint::get()
{
    // Only addresses are compared, so the held point is not read before it is known to be in the
    // list.
    if (m_point != nullptr && !WaveEditing::contains (m_wave, m_point))
        m_point = nullptr;
    return m_point;
}

//==============================================================================
namespace WaveEditing
{
    bool contains (const WaveStateModel& wave, WavePointRef point)
    {
        if (point == nullptr)
            return false;
        for (const auto& p : wave.getPoints())
            if (p.get() == point)
                return true;
        return false;
    }

    Neighbours findNeighbours (const WaveStateModel& wave, int x)
    {
        Neighbours n;
        // Relies on points in ascending x. Points exactly at x count as neither: for x = 100 in 0,
        // 100, 100, 200 the result is 0 and 200, and a new point goes in after both at 100.
        for (const auto& p : wave.getPoints())
        {
            if (p->x < x)
                n.previous = p.get();
            else if (p->x > x && n.next == nullptr)
                n.next = p.get();
        }
        return n;
    }

    WavePointRef insertPoint (WaveStateModel& wave, WavePointRef next, const WavePoint& value)
    {
        if (wave.getSelection() == nullptr)
            return next != nullptr ? wave.getWaveModifier().insertPoint (next, value, 0)
                                   : wave.getWaveModifier().addPoint (value, 0);

        WavePointRef inserted = nullptr;
        // Insertion and selection update happen on the same scratch wave, so they reach the live
        // wave as one change.
        performWaveModification (wave,
                                 [&] (WaveStateModel& scratch)
                                 {
                                     auto& modifier = scratch.getDirectWaveModifier();
                                     inserted = next != nullptr ? modifier.insertPoint (next, value, 0)
                                                                : modifier.addPoint (value, 0);
                                     if (scratch.getSelection() == nullptr)
                                         return;
                                     WaveSelectionData selection (*scratch.getSelection());
                                     std::vector<WavePointRef> all;
                                     for (const auto& p : scratch.getPoints())
                                         all.push_back (p.get());
                                     WaveSelectionData::addPoints (selection, all);
                                     modifier.setSelection (&selection, 0);
                                 });
        return inserted;
    }

    int snapX (int x, int cellCount, std::initializer_list<WavePointRef> neighbours)
    {
        constexpr int period = WaveConstants::periodLength;
        const int n = std::max (1, cellCount);
        // With a period of 1000, 8 cells and x = 300, the cell is 2, from 250 to 375, and x snaps
        // to 250. A neighbour at 310 would win, being only 10 away.
        const int cell = static_cast<int> (
            std::floor (static_cast<float> (n) * static_cast<float> (x) / static_cast<float> (period)));
        const int start = (cell * period) / n;
        const int end = std::max (start, (cell * period + period) / n);

        int best = start;
        bool found = false;
        auto consider = [&] (int candidate)
        {
            // The strict comparison keeps the earlier candidate on a tie: neighbours first, then
            // the start, then the end.
            if (!found || std::abs (candidate - x) < std::abs (best - x))
                best = candidate;
            found = true;
        };
        for (const auto* neighbour : neighbours)
            if (neighbour != nullptr && neighbour->x >= start && neighbour->x < end)
                consider (neighbour->x);
        consider (start);
        consider (end);
        return best;
    }

    float snapY (float y, bool noteGrid)
    {
        const float steps = noteGrid ? 12.0f : 8.0f;
        // In eighths, 0.3 lies between 0.25 and 0.375 and becomes 0.25. floor also rounds negative
        // values down, so -0.3 lies between -0.375 and -0.25 and becomes -0.25.
        const float lower = std::floor (steps * y) / steps;
        const float upper = (std::floor (steps * y) + 1.0f) / steps;
        return (upper - y) < (y - lower) ? upper : lower;
    }
} // namespace WaveEditing
} // namespace wr
