#pragma once

#include "ui/toolkit/editor/TimerSlave.h"
#include "ui/wave/WaveControlGesture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace wr
{
class WaveBreakpointTable;

/** The wave control's dealings with single points: which point is under the mouse (the hovered point) and,
    when none is, where a press on the curve would insert one (the insert candidate); the tip for either;
    the point popup; type changes (at once, or 300 ms after a plain click so that a double-click can delete
    the point first); deleting points; and telling every holder of a point when an edit replaced it.

    Lives as long as its wave control. Message thread only. */
class WavePointsController final : public WavePointsOwner, public TimerSlave
{
public:
    using Predicate = std::function<bool (juce::ModifierKeys)>;
    using Formatter = std::function<juce::String (float)>;

    /** `penPredicate` tells whether the pen preview replaces hovering for the given keys. */
    WavePointsController (WaveControl& control, WaveStateModel& wave, WaveGuiUtil& geometry,
                          const WaveEditConstraints& constraints, Predicate penPredicate);
    ~WavePointsController() override;

    /** Hovered point and insert candidate for the mouse at `position` (control pixels). */
    void updateHover (juce::ModifierKeys modifiers, juce::Point<int> position);

    /** Posts the tip of the hovered point, the insert candidate or, without either, the control's tip;
        unless forced, only while the mouse is over the mouse area. */
    void postPointTip (bool force);

    /** The tip text of a wave position (x 0 .. 8192, y -1 .. 1) with the formatters given (plain numbers
        without them: x as 0 .. 1 with 3 decimals, y as 0 .. 1 with 2). */
    static juce::String formatTip (const WavePoint& point, const Formatter& xFormatter,
                                   const juce::String& yLabel, const Formatter& yFormatter);

    void changePointFactor (WavePointRef point, int factor);
    void deletePoint (WavePointRef point);
    /** Applies a deferred type change whose point is still in the wave; clears it in any case. */
    void commitPendingFactor();
    /** Defers a type change of `point` to 300 ms after `pressTime` (ms since 1970). */
    void requestFactor (WavePointRef point, int factor, juce::int64 pressTime);

    /** The point popup for the hovered point, at `position` (control pixels). */
    void showPointPopup (juce::Point<int> position);
    /** The point popup's menu for `point`: its type ticked; Delete enabled unless the point is the first one
        and the first point is anchored. */
    juce::PopupMenu createPointPopup (WavePointRef point) const;
    /** What a choice of the point popup does (1 soft, 2 medium, 3 hard, 4 delete; anything else nothing). */
    void applyPopupChoice (int choice);

    void notifyPointReplaced (WavePointRef oldPoint, WavePointRef newPoint);

    /** Applies a deferred type change once 300 ms have passed. */
    void timerCallback() override;

    void setValueFormatter (const juce::String& yLabel, Formatter yFormatter);
    /** The text of a point's x (0 .. 1) in the tip; the wave panel's timing sets it. */
    void setXFormatter (Formatter xFormatter) { m_xFormatter = std::move (xFormatter); }

    WaveControlSafePoint& getHoverPoint() noexcept { return m_hoverPoint; }
    WaveControlSafePoint& getPopupPoint() noexcept { return m_popupPoint; }
    WaveControlSafePoint& getPendingPoint() noexcept { return m_pendingPoint; }
    int getPendingFactor() const noexcept { return m_pendingFactor; }
    const std::optional<WavePoint>& getInsertCandidate() const noexcept { return m_insertCandidate; }
    void clearInsertCandidate() noexcept { m_insertCandidate.reset(); }
    int getHitRadius() const noexcept { return m_hitRadius; }

    /** The press that inserted the last point by a click, for telling that click's double-click apart. */
    const juce::MouseEvent* getLastInsertEvent() const noexcept { return m_lastInsertEvent.get(); }
    void setLastInsertEvent (const juce::MouseEvent& e);

    /** The curve's value at an x of the current wave (x taken modulo the period). */
    float sampleCurve (int x);
    /** Rebuilds the curve table from the current wave (before a series of `sampleCurve`). */
    void rebuildCurve();

private:
    bool isFirstPoint (WavePointRef point) const;
    void findInsertCandidate (juce::Point<int> mouse);

    WaveControl& m_control;
    WaveStateModel& m_wave;
    WaveGuiUtil& m_geometry;
    const WaveEditConstraints& m_constraints;
    Predicate m_penPredicate;
    int m_hitRadius = 7;
    Formatter m_xFormatter;
    juce::String m_yLabel;
    Formatter m_yFormatter;
    WaveControlSafePoint m_hoverPoint;
    std::unique_ptr<juce::MouseEvent> m_lastInsertEvent;
    std::optional<WavePoint> m_insertCandidate;
    std::unique_ptr<WaveBreakpointTable> m_curve;
    WaveControlSafePoint m_popupPoint;
    WaveControlSafePoint m_pendingPoint;
    juce::int64 m_pendingTime = 0;
    int m_pendingFactor = -1;
};
} // namespace wr
