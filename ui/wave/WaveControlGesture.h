#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"
#include "state/plugin/wave/WavePoint.h"
#include "state/sync/StateModelModificationLog.h"
#include "ui/toolkit/core/Observed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr
{
class PointerAccess;
class WaveControl;
class WaveGridUtil;
class WaveGuiUtil;
class WavePenController;
class WaveSelectionController;
class WavePointsController;
class WaveSettingsState;
class WaveStateModel;
class WaveUndoableEdit;

/** What the wave editor's objects share about the edited wave: the first-point rule and the grid that new
    and moved points snap to. */
struct WaveEditConstraints
{
    /** The wave's first point can be neither deleted nor moved sideways. */
    bool anchoredFirstPoint = false;
    Observed<WaveStateModel> wave = nullptr;
    Observed<WaveGridUtil> grid = nullptr;
};

/** The objects every gesture of a wave control works with; filled once by the control. */
struct WaveControlGestureContext
{
    Observed<WaveControl> control = nullptr;
    Observed<WaveStateModel> wave = nullptr;
    Observed<WaveGuiUtil> geometry = nullptr;
    Observed<WaveGridUtil> grid = nullptr;
    Observed<const WaveEditConstraints> constraints = nullptr;
    Observed<WavePointsController> points = nullptr;
    Observed<WavePenController> pen = nullptr;
    Observed<WaveSelectionController> selection = nullptr;
    Observed<WaveSettingsState> settings = nullptr;
    /** Pixels the mouse may go beyond the drawing area's sides, and past a neighbour before a dragged point
        jumps over it. */
    int jumpDistance = 50;

    PointerAccess& pointer() const;
};

/** One mouse interaction of the wave control, from the press to the release; between interactions the
    control runs its idle `WaveControlDefaultGesture`. Held by shared pointer: the control's current gesture
    owns it, and replacing it destroys it, which ends its undoable edit. Message thread only. */
class WaveControlGesture
{
public:
    explicit WaveControlGesture (const WaveControlGestureContext& context);
    virtual ~WaveControlGesture();

    WaveControlGesture (const WaveControlGesture&) = delete;
    WaveControlGesture& operator= (const WaveControlGesture&) = delete;

    /** With no key held, an idle gesture lets the pen take over. */
    virtual bool isIdle() const { return false; }
    /** A running pen stroke keeps the pen whatever keys are held. */
    virtual bool isPenGesture() const { return false; }
    /** The hovered point is drawn pressed, and the curve follows each drag step at once. */
    virtual bool movesPoint() const { return false; }
    virtual bool showsCrosshairs() const { return false; }
    /** Whether a drag may turn this interaction into a rubber band. */
    virtual bool allowsNewSelection() const { return false; }
    /** The recorded change a rubber band started now takes back before it records its selection, so that the
        two end as one step; none by default. */
    virtual std::weak_ptr<StateModelModification> replacedModification (const juce::MouseEvent&) const
    {
        return {};
    }

    virtual void mouseDrag (const juce::MouseEvent&) {}
    virtual void mouseUp (const juce::MouseEvent&) {}
    virtual void mouseDoubleClick (const juce::MouseEvent&) {}

    /** The wave was changed by someone else during the interaction: its undoable edit closes without a step,
        since the wave no longer holds this interaction's result. */
    void abandonUndoableEdit();

protected:
    /** Starts one undo step for the changes of the whole interaction. */
    void beginUndoableEdit();
    /** Records that step (none when the wave is back as it was). */
    void endUndoableEdit();

    const WaveControlGestureContext m_context;

private:
    std::unique_ptr<WaveUndoableEdit> m_edit;
};

/** The gesture between interactions: a click in the free area inserts a hard point (soft with Control), a
    double-click on a point deletes it. */
class WaveControlDefaultGesture final : public WaveControlGesture
{
public:
    using WaveControlGesture::WaveControlGesture;

    bool isIdle() const override { return true; }
    bool allowsNewSelection() const override { return true; }
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
};

/** Told when an edit replaced a point object by another (or removed it: null). */
class WavePointListener
{
public:
    virtual void pointReplaced (WavePointRef oldPoint, WavePointRef newPoint) = 0;
    virtual ~WavePointListener() = default;
};

using WavePointsOwner = AbstractBroadcaster<WavePointListener>;

/** A point held by the wave editor across events. It follows the replacements its owner announces, and it
    is looked up in the wave's current points at every read: a point that is gone reads as none (and is
    dropped). */
class WaveControlSafePoint final : public AbstractBroadcaster<WavePointListener>::Listener
{
public:
    WaveControlSafePoint (WavePointsOwner& owner, WaveStateModel& wave);
    ~WaveControlSafePoint() override;

    void pointReplaced (WavePointRef oldPoint, WavePointRef newPoint) override;

    /** The held point when it is still in the wave, else none (and the holder is cleared). */
    WavePointRef get();
    /** The held point as it is held, not looked up (for drawing). */
    WavePointRef peek() const noexcept { return m_point; }
    void set (WavePointRef point) noexcept { m_point = point; }
    void clear() noexcept { m_point = nullptr; }

private:
    WavePointsOwner& m_owner;
    WaveStateModel& m_wave;
    WavePointRef m_point = nullptr;
};

namespace WaveEditing
{
    /** Whether the point object is in the wave's current point list. */
    bool contains (const WaveStateModel& wave, WavePointRef point);

    /** The neighbours of a new point at `x`: the last point below it and the first above it. */
    struct Neighbours
    {
        WavePointRef previous = nullptr;
        WavePointRef next = nullptr;
    };
    Neighbours findNeighbours (const WaveStateModel& wave, int x);

    /** Inserts a point as one change of the wave (before `next`, or appended), carrying it into the
        selection record when there is one. Returns the new point. */
    WavePointRef insertPoint (WaveStateModel& wave, WavePointRef next, const WavePoint& value);

    /** Grid snapping of a new or moved point: x to the nearer edge of its grid cell or to a neighbour inside
        that cell (the earliest candidate on ties), y to eighths (twelfths on the note grid), the lower on
        ties. */
    int snapX (int x, int cellCount, std::initializer_list<WavePointRef> neighbours);
    float snapY (float y, bool noteGrid);
} // namespace WaveEditing
} // namespace wr
