/*
 * Finds what lies under the mouse in the wave control, a point or a spot on the curve, and carries
 * out type changes and deletions of points. updateHover picks the nearest point in reach and,
 * failing that, searches the curve for an insert candidate; the tip text follows from these two. A
 * type change asked for by a click is held as pending until the timer or commitPendingFactor
 * applies it. The popup menu remembers its own point, because its answer arrives later. Type
 * changes and deletions go to the wave first and are then announced to the listeners.
 */
#include "ui/wave/WavePointsController.h"

#include "modulation/wave/WaveBreakpointTable.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "texts/Texts.h"
#include "ui/toolkit/controls/MouseMovable.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/MenuFactory.h"
#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"
#include "ui/toolkit/tips/ControlTips.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/WaveTransactions.h"
#include "ui/wave/display/WaveGuiUtil.h"

#include <cmath>
#include <limits>

namespace wr
{
namespace
{
    /** A type change or a removal of `point` as one change of the wave, carrying the point's entry in the
        selection record over to its replacement. Returns the replacement (none for a removal). */
    WavePointRef replaceInWave (WaveStateModel& wave, WavePointRef point, const WavePoint* value)
    {
        // Without a selection record there is no entry to carry over, so one direct modifier call
        // does the whole job and the scratch model is not needed.
        if (wave.getSelection() == nullptr)
        {
            if (value == nullptr)
            {
                wave.getWaveModifier().removePoint (point, 0);
                return nullptr;
            }
            return wave.getWaveModifier().changePoint (point, *value, 0);
        }
        WavePointRef replacement = nullptr;
        performWaveModification (wave,
                                 [&] (WaveStateModel& scratch)
                                 {
                                     auto& modifier = scratch.getDirectWaveModifier();
                                     WaveSelectionData selection (*scratch.getSelection());
                                     if (value != nullptr)
                                         replacement = modifier.changePoint (point, *value, 0);
                                     else
                                         modifier.removePoint (point, 0);
                                     WaveSelectionData::movePointState (selection, point, replacement);
                                     modifier.setSelection (&selection, 0);
                                 });
        return replacement;
    }
} // namespace

WavePointsController::WavePointsController (WaveControl& control, WaveStateModel& wave, WaveGuiUtil& geometry,
                                            const WaveEditConstraints& constraints, Predicate penPredicate)
    : TimerSlave (&control), m_control (control), m_wave (wave), m_geometry (geometry),
      m_constraints (constraints), m_penPredicate (std::move (penPredicate)), m_hoverPoint (*this, wave),
      m_curve (std::make_unique<WaveBreakpointTable>()), m_popupPoint (*this, wave),
      m_pendingPoint (*this, wave)
{
}

WavePointsController::~WavePointsController() = default;

bool WavePointsController::isFirstPoint (WavePointRef point) const
{
    return !m_wave.getPoints().empty() && m_wave.getPoints().front().get() == point;
}

void WavePointsController::updateHover (juce::ModifierKeys modifiers, juce::Point<int> mouse)
{
    const bool blocked = m_penPredicate (modifiers);
    const auto* previous = m_hoverPoint.get();

    WavePointRef best = nullptr;
    if (!blocked)
    {
        int bestDistance = std::numeric_limits<int>::max();
        for (const auto& p : m_wave.getPoints())
        {
            const auto pixel = m_geometry.toRoundedPixel ({p->x, p->y});
            // The cast drops the fraction, so with a hit radius of 8 a point 8.9 pixels away is
            // still hit. The strict comparison below lets the earlier point in the list win a tie.
            const auto distance = static_cast<int> (pixel.toDouble().getDistanceFrom (mouse.toDouble()));
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = p.get();
            }
        }
        if (bestDistance > m_hitRadius)
            best = nullptr;
    }

    if (best != previous)
    {
        m_hoverPoint.set (best);
        // Leaving a point applies its waiting type change at once. This can replace points in the
        // wave, so the code below asks m_hoverPoint again and does not use best.
        commitPendingFactor();
    }

    const bool hadCandidate = m_insertCandidate.has_value();
    m_insertCandidate.reset();
    if (m_hoverPoint.peek() == nullptr && !blocked)
        findInsertCandidate (mouse);

    if (previous != nullptr || m_hoverPoint.peek() != nullptr || hadCandidate ||
        m_insertCandidate.has_value())
    {
        postPointTip (false);
        m_control.repaintMarkerChanges();
    }
}

void WavePointsController::rebuildCurve()
{
    m_curve->build (m_wave.getPoints(), 1, nullptr);
}

float WavePointsController::sampleCurve (int x)
{
    constexpr int period = WaveConstants::periodLength;
    // Wraps x into one period, negative values included: -1 becomes period - 1 and period becomes
    // 0. The table is the one last built by rebuildCurve, so a caller must rebuild after the wave
    // has changed.
    return m_curve->valueAt (((x % period) + period) % period);
}

void WavePointsController::findInsertCandidate (juce::Point<int> mouse)
{
    const int w = m_geometry.getInnerWidth();
    const int h = m_geometry.getInnerHeight();
    if (w < 1 || h < 1)
        return;
    const auto& insets = m_geometry.getWaveInsets();
    const int left = insets.getLeft(), top = insets.getTop();
    const int r = m_hitRadius;
    constexpr int period = WaveConstants::periodLength;
    // Only the columns within the hit radius of the mouse are scanned, converted from pixels to
    // wave units. With w 500, a radius of 5 and the mouse 100 pixels from the left inset, these
    // are 95/500 to 105/500 of the period.
    const int from = juce::jlimit (0, period, ((mouse.x - r - left) * period) / w);
    const int to = juce::jlimit (0, period, ((mouse.x + r - left) * period) / w);

    rebuildCurve();
    float best = std::numeric_limits<float>::max();
    for (int x = from; x < to; ++x)
    {
        const float y = m_curve->valueAt (x);
        const float fx = static_cast<float> (left) + static_cast<float> (w) * static_cast<float> (x) / period;
        const float fy = static_cast<float> (top) + (0.5f - 0.5f * y) * static_cast<float> (h);
        const float d = juce::Point<float> (fx, fy).getDistanceFrom (mouse.toFloat());
        // The column range alone would accept a square or taller area; this test narrows it to a
        // circle around the mouse. If no curve position lies inside it, the candidate stays empty.
        if (d <= static_cast<float> (r) && d < best)
        {
            best = d;
            m_insertCandidate = WavePoint{x, y, 1};
        }
    }
}

juce::String WavePointsController::formatTip (const WavePoint& point, const Formatter& xFormatter,
                                              const juce::String& yLabel, const Formatter& yFormatter)
{
    // Both values are shown as fractions from 0 to 1. A point at a quarter of the period with y
    // -0.5 reads x 0.250 and y 0.25 when no formatters are set; without a y formatter the given
    // label is also ignored.
    const float x = static_cast<float> (point.x) / static_cast<float> (WaveConstants::periodLength);
    const float y = 0.5f * point.y + 0.5f;
    return Texts::get().wavePosition.format ({
        {"yLabel", yFormatter ? yLabel : juce::String ("y")},
        {"xValue", xFormatter ? xFormatter (x) : juce::String (x, 3)},
        {"yValue", yFormatter ? yFormatter (y) : juce::String (y, 2)},
    });
}

void WavePointsController::postPointTip (bool force)
{
    if (!m_control.isShowing())
        return;
    const auto mouse =
        m_control.getLocalPoint (nullptr, m_control.getPointerAccess().getScreenPosition().roundToInt());
    // A drag passes force, so its tip keeps updating when the pointer runs past the edge of the
    // mouse area.
    if (!force && !m_geometry.isInMouseArea (mouse))
        return;
    juce::String text;
    if (const auto* point = m_hoverPoint.get())
        text = formatTip (*point, m_xFormatter, m_yLabel, m_yFormatter);
    else if (m_insertCandidate.has_value())
        text = formatTip (*m_insertCandidate, m_xFormatter, m_yLabel, m_yFormatter);
    else
        text = Texts::get().waveTip.text;
    m_control.postMessage (text);
}

void WavePointsController::setValueFormatter (const juce::String& yLabel, Formatter yFormatter)
{
    m_yLabel = yLabel;
    m_yFormatter = std::move (yFormatter);
    postPointTip (false);
}

void WavePointsController::changePointFactor (WavePointRef point, int factor)
{
    // The request may come from the timer or the popup, long after the point was picked, and the
    // point can have left the wave by then.
    if (!WaveEditing::contains (m_wave, point))
        return;
    const WavePoint value{point->x, point->y, factor};
    notifyPointReplaced (point, replaceInWave (m_wave, point, &value));
}

void WavePointsController::deletePoint (WavePointRef point)
{
    if (!WaveEditing::contains (m_wave, point))
        return;
    replaceInWave (m_wave, point, nullptr);
    notifyPointReplaced (point, nullptr);
}

void WavePointsController::commitPendingFactor()
{
    if (const auto* point = m_pendingPoint.get())
    {
        // Cleared before the change, because that change calls the listeners: a commit reached
        // from there finds nothing pending and cannot apply the factor twice.
        m_pendingPoint.clear();
        changePointFactor (point, m_pendingFactor);
    }
    m_pendingPoint.clear();
}

void WavePointsController::requestFactor (WavePointRef point, int factor, juce::int64 pressTime)
{
    m_pendingPoint.set (point);
    m_pendingFactor = factor;
    m_pendingTime = pressTime;
}

void WavePointsController::timerCallback()
{
    const auto* point = m_pendingPoint.get();
    // The wait counts from the press and must exceed 300 ms: for a press at 1000 a run at 1300
    // still returns and one at 1301 applies the change. Leaving the point or starting a drag
    // commits it earlier.
    if (point == nullptr || m_control.getPointerAccess().getCurrentTimeMillis() - m_pendingTime <= 300)
        return;
    m_pendingPoint.clear();
    changePointFactor (point, m_pendingFactor);
    const auto mouse =
        m_control.getLocalPoint (nullptr, m_control.getPointerAccess().getScreenPosition().roundToInt());
    updateHover (m_control.getCurrentModifiers(), mouse);
}

void WavePointsController::setLastInsertEvent (const juce::MouseEvent& e)
{
    m_lastInsertEvent = std::make_unique<juce::MouseEvent> (e);
}

void WavePointsController::notifyPointReplaced (WavePointRef oldPoint, WavePointRef newPoint)
{
    // A null newPoint is a valid message and means that the point was removed; a null oldPoint
    // gives the listeners nothing to match, so it is dropped.
    if (oldPoint == nullptr)
        return;
    callListeners ([=] (WavePointListener& l) { l.pointReplaced (oldPoint, newPoint); });
}

juce::PopupMenu WavePointsController::createPointPopup (WavePointRef point) const
{
    const bool deletable = !(m_constraints.anchoredFirstPoint && isFirstPoint (point));
    MenuFactory factory (m_control);
    juce::PopupMenu menu;
    factory.addSectionHeader (menu, "ANGLE");
    // The item ids 1 to 3 are the factor values themselves, and applyPopupChoice passes them on
    // unchanged. Renumbering the items would set wrong types.
    menu.addItem (1, "Soft (click to toggle)", true, point->factor == 1);
    menu.addItem (2, "Medium (Shift-click)", true, point->factor == 2);
    menu.addItem (3, "Hard (click to toggle)", true, point->factor == 3);
    factory.addSectionHeader (menu, "DELETE");
    menu.addItem (4, "Delete (double-click)", deletable, false);
    factory.addColumnBottomMark (menu);
    return menu;
}

void WavePointsController::showPointPopup (juce::Point<int> position)
{
    // Applied before the point is read, so that the menu ticks the type the user has just clicked
    // and m_popupPoint refers to the replacement.
    commitPendingFactor();
    const auto* point = m_hoverPoint.get();
    m_popupPoint.set (point);
    if (point == nullptr)
        return;

    auto menu = createPointPopup (point);
    if (auto* ui = m_control.getUiContext())
    {
        menu.setLookAndFeel (ui->getLookAndFeel());
        if (auto* absorber = ui->getPopupCloseClickAbsorber())
            absorber->openFor (m_control, nullptr, nullptr);
    }

    const auto screen = m_control.localPointToGlobal (position);
    // The menu returns at once and answers later, when the control may be gone. The callback
    // therefore reaches the controller through this pointer, which turns null with the control,
    // and captures no this.
    juce::Component::SafePointer<WaveControl> control (&m_control);
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&m_control)
                            .withTargetScreenArea ({screen.x, screen.y, 80, 1}),
                        [control] (int choice)
                        {
                            if (auto* c = control.getComponent())
                                c->getPointsController().applyPopupChoice (choice);
                        });
}

void WavePointsController::applyPopupChoice (int choice)
{
    if (const auto* point = m_popupPoint.get())
    {
        // A dismissed menu answers 0, which changes nothing but still clears the popup point and
        // refreshes the hover. The anchored check is repeated for a deletion because the wave can
        // change while the menu is open.
        if (choice >= 1 && choice <= 3)
            changePointFactor (point, choice);
        else if (choice == 4 && !(m_constraints.anchoredFirstPoint && isFirstPoint (point)))
            deletePoint (point);
    }
    m_popupPoint.clear();
    m_control.refreshHover();
}
} // namespace wr
