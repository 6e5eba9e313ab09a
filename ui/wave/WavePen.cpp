/*
 * Previews a pen shape on the grid and stamps it into the wave. The controller keeps a rectangle
 * in fractions of the drawing area, with rows growing downwards: hovering moves its anchor,
 * dragging changes its extent. Stamping scales the shape into that rectangle, merges it with the
 * current points and replaces the wave's points in one change. The extent last stamped is
 * remembered and fitted to each new anchor. The drag gesture drives this from press to release,
 * moving the pointer along with the rectangle.
 */
#include "ui/wave/WavePen.h"

#include "state/document/WaveSettingsState.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "texts/Texts.h"
#include "ui/toolkit/controls/MouseMovable.h"
#include "ui/wave/WaveControl.h"
#include "ui/wave/WavePointsController.h"
#include "ui/wave/WaveTransactions.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    constexpr int period = WaveConstants::periodLength;

    // Zero gives 0, so a width of zero stays zero when it is snapped.
    float sign (float v) noexcept
    {
        return v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f);
    }

    /** A stroke point from fractions of the drawing area, held within the period and the value range. */
    WavePoint strokePoint (float xFraction, float row, int factor)
    {
        const int x = juce::jlimit (0, period, static_cast<int> (static_cast<float> (period) * xFraction));
        // Row 0 is the top edge with value 1 and row 1 the bottom with -1, so row 0.25 gives 0.5.
        return {x, juce::jlimit (-1.0f, 1.0f, 1.0f - 2.0f * row), factor};
    }

    bool near (float a, float b) noexcept
    {
        return std::abs (a - b) < 0.01f;
    }
} // namespace

std::vector<WavePoint> WavePenStroke::apply (const WavePointList& current, const PenShape& shape,
                                             const PenRectangle& r, const std::function<float (int)>& curveAt)
{
    const float w = r.width, h = r.height;
    const auto& shapePoints = shape.m_points;

    // An empty rectangle leaves just this one point. Inner shape points need both a width and a
    // height, so a flat or vertical stroke has two points. Anchor (0.25, 0.5), width 0.25, height
    // -0.25 and a last shape value of 1 run from value 0 at a quarter of the period to 0.5 at its
    // half.
    std::vector<WavePoint> stroke{strokePoint (r.anchorX, r.anchorY, 3)};
    if (w != 0.0f && h != 0.0f && shapePoints.size() >= 3)
        for (size_t i = 1; i + 1 < shapePoints.size(); ++i)
            stroke.push_back (strokePoint (shapePoints[i].position * w + r.anchorX,
                                           shapePoints[i].value * h + r.anchorY, shapePoints[i].factor));
    if ((w != 0.0f || h != 0.0f) && !shapePoints.empty())
        stroke.push_back (strokePoint (r.anchorX + w, r.anchorY + shapePoints.back().value * h, 3));
    // Drawn to the left, the shape is mirrored; its points still go in from left to right.
    if (w < 0.0f)
        std::reverse (stroke.begin(), stroke.end());

    const size_t n = stroke.size();
    const bool vertical = w == 0.0f && n == 2;
    const auto& start = stroke.front();
    const auto& end = stroke.back();

    std::vector<WavePoint> result;
    size_t i = 0;
    // Needs current in ascending x. Points strictly between the stroke's ends are taken by neither
    // this loop nor the one for the tail, which is how the stroke replaces them.
    for (; i < current.size() && current[i]->x < start.x; ++i)
        result.push_back (*current[i]);

    // The points at the stroke's start: soft ones stay; a corner keeps the old value where the stroke begins.
    bool metCorner = false;
    for (; i < current.size() && current[i]->x == start.x; ++i)
    {
        if (current[i]->factor == 1)
        {
            result.push_back (*current[i]);
            continue;
        }
        metCorner = true;
        // An old corner at -0.2 under a stroke starting at 0.5 leaves two points at the same x, so
        // the wave arrives at its old value and then jumps.
        if (!vertical && !near (current[i]->y, start.y))
            result.push_back ({start.x, current[i]->y, 3});
        break;
    }
    // Without a corner here the old curve's value is sampled instead, so the part left of the
    // stroke still ends where it did. A single point adds no such corner.
    if (!metCorner && n != 1 && !vertical)
        if (const float y0 = curveAt (start.x); !near (y0, start.y))
            result.push_back ({start.x, y0, 3});

    const size_t insertAt = result.size();
    std::vector<WavePoint> tail;
    size_t j = current.size();
    // Walks from the right and inserts at the front, which keeps the tail in ascending x.
    for (; j > 0 && current[j - 1]->x > end.x; --j)
        tail.insert (tail.begin(), *current[j - 1]);

    bool endCorner = false;
    // The mirror of the start: soft points stay, and the first corner met from the right keeps its
    // old value after the stroke's end.
    if (!vertical)
        for (; j > 0 && current[j - 1]->x == end.x; --j)
        {
            const auto& p = *current[j - 1];
            if (p.factor == 1 && n != 1)
            {
                tail.insert (tail.begin(), p);
                continue;
            }
            endCorner = p.factor != 1;
            if (n != 1 && !near (p.y, end.y))
                tail.insert (tail.begin(), WavePoint{end.x, p.y, 3});
            break;
        }
    if (!endCorner && n != 1 && !vertical)
        if (const float y1 = curveAt (end.x); !near (y1, end.y))
            tail.insert (tail.begin(), WavePoint{end.x, y1, 3});
    result.insert (result.end(), tail.begin(), tail.end());

    std::vector<WavePoint> inserted;
    // This check needs head and tail already joined, because the neighbour on either side may lie
    // across the period's border. Heights are compared exactly here, not with near().
    if (h == 0.0f && n == 2)
    {
        // A flat stroke beside a corner of its own height adds no second corner there; the wave is periodic.
        const WavePoint* before =
            insertAt > 0 ? &result[insertAt - 1] : (result.empty() ? nullptr : &result.back());
        const WavePoint* after =
            insertAt < result.size() ? &result[insertAt] : (insertAt > 0 ? &result.front() : nullptr);
        if (!(before != nullptr && before->factor == 3 && before->y == start.y))
            inserted.push_back (start);
        if (!(after != nullptr && after->factor == 3 && after->y == end.y))
            inserted.push_back (end);
    }
    else
    {
        inserted = stroke;
    }
    result.insert (result.begin() + static_cast<std::ptrdiff_t> (insertAt), inserted.begin(), inserted.end());
    return result;
}

//==============================================================================
WavePenController::WavePenController (const PenProvider& pens, WaveStateModel& wave, WaveGuiUtil& geometry,
                                      WaveGridUtil& grid, WavePointsController& points,
                                      WaveSettingsState& settings)
    : m_pens (pens), m_wave (wave), m_geometry (geometry), m_grid (grid), m_points (points),
      m_settings (settings)
{
}

int WavePenController::getShapeIndex() const
{
    // Modes 0 and 1 both give the first pen; mode 3 gives index 2.
    return std::max (m_settings.editMode.m_value, 1) - 1;
}

const PenShape* WavePenController::getShape() const
{
    const int index = getShapeIndex();
    return index < static_cast<int> (m_pens.size()) ? &m_pens[static_cast<size_t> (index)] : nullptr;
}

float WavePenController::snapStoredWidth (float width, int cells) const
{
    const float n = static_cast<float> (cells);
    // With 8 cells, -0.3 is 2.4 cells and becomes -0.25. Less than half a cell becomes 0.
    return sign (width) * juce::jlimit (0.0f, 1.0f, std::round (std::abs (width) * n) / n);
}

void WavePenController::update (int x, int y, bool dragging)
{
    const auto* shape = getShape();
    const int w = m_geometry.getInnerWidth(), h = m_geometry.getInnerHeight();
    if (shape == nullptr || w < 1 || h < 1)
        return;
    const auto& insets = m_geometry.getWaveInsets();
    const int cells = std::max (1, m_grid.getCellCount());
    const float n = static_cast<float> (cells);
    // The full height spans values from 1 to -1, so 16 rows are eighths of the value and 24 are
    // twelfths, the same steps as snapY.
    const float v = m_grid.isNoteMode() ? 24.0f : 16.0f;
    const float fx = juce::jlimit (
        0.0f, 1.0f, std::round (static_cast<float> (x - insets.getLeft()) / static_cast<float> (w) * n) / n);
    const float fy = std::round (static_cast<float> (y - insets.getTop()) / static_cast<float> (h) * v) / v;

    // Overwrites the remembered width, so one rounded on a coarser grid does not come back with
    // the finer one: 0.125 becomes 0 on 2 cells.
    m_storedWidth = snapStoredWidth (m_storedWidth, cells);

    PenRectangle next = m_rectangle;
    if (dragging)
    {
        next.width = fx - next.anchorX;
        next.height = juce::jlimit (-next.anchorY, 1.0f - next.anchorY, fy - next.anchorY);
    }
    else
    {
        next.anchorX = fx;
        next.anchorY = juce::jlimit (0.0f, 1.0f, fy);
        float w0 = m_storedWidth, h0 = m_storedHeight;
        // Only a pen other than the one last stamped gets default extents for zeros; with the same
        // pen a remembered zero height is kept. The default height is negative, which is upwards.
        if (getShapeIndex() != m_lastPenIndex)
        {
            if (w0 == 0.0f)
                w0 = static_cast<float> (m_grid.getDivisions().narrowPerMedium) / n;
            if (h0 == 0.0f)
                h0 = -0.25f;
        }
        next.width = juce::jlimit (-next.anchorX, 1.0f - next.anchorX, w0);
        next.height = juce::jlimit (-next.anchorY, 1.0f - next.anchorY, h0);
    }
    // Comes after the clamping, which can itself give zero: at the right border a stored width of
    // 0.25 is cut to 0 and then becomes one cell to the left.
    if (next.width == 0.0f && !shape->m_allowZeroWidth)
        next.width = next.anchorX >= 1.0f ? -1.0f / n : 1.0f / n;

    if (next == m_rectangle)
        return;
    m_rectangle = next;
    m_geometry.getComponent().repaint();
}

juce::Point<int> WavePenController::getFarCorner() const
{
    const auto& insets = m_geometry.getWaveInsets();
    const float w = static_cast<float> (m_geometry.getInnerWidth());
    const float h = static_cast<float> (m_geometry.getInnerHeight());
    return {static_cast<int> (static_cast<float> (insets.getLeft()) +
                              w * (m_rectangle.anchorX + m_rectangle.width)),
            static_cast<int> (static_cast<float> (insets.getTop()) +
                              h * (m_rectangle.anchorY + m_rectangle.height))};
}

void WavePenController::applyPen()
{
    const auto* shape = getShape();
    auto& control = dynamic_cast<WaveControl&> (m_geometry.getComponent());
    if (shape == nullptr)
        return;
    m_points.getHoverPoint().clear();
    // A copy, because update() below changes m_rectangle while the old rectangle is still needed.
    const auto r = m_rectangle;
    // The pen and extent are stored before update() runs, so the next preview has the size of this
    // stamp, even if the point limit stops the stamp itself.
    m_lastPenIndex = getShapeIndex();
    m_storedWidth = snapStoredWidth (r.width, std::max (1, m_grid.getCellCount()));
    m_storedHeight = r.height;

    // The stroke samples the old curve at its ends, so the curve has to match the wave before
    // apply() runs.
    m_points.rebuildCurve();
    const auto result = WavePenStroke::apply (m_wave.getPoints(), *shape, r,
                                              [this] (int x) { return m_points.sampleCurve (x); });
    if (static_cast<int> (result.size()) > WaveConstants::maxPoints)
    {
        control.postMessage (
            Texts::get().waveTooManyPoints.format ({{"maxPoints", juce::String (WaveConstants::maxPoints)}}));
    }
    else
    {
        // The result holds the kept points as well as the stroke, so all of them are added again
        // within one replacement.
        performWaveReplacement (m_wave,
                                [&result] (WaveStateModel& scratch)
                                {
                                    for (const auto& p : result)
                                        scratch.getDirectWaveModifier().addPoint (p, 0);
                                });
    }

    // The preview moves on to one pixel past the stroke's far end, so that repeated clicks tile the shape.
    m_active = true;
    const auto& insets = m_geometry.getWaveInsets();
    const float far = r.anchorX + r.width;
    // Anchor 0.25 and width 0.25 on 800 pixels give pixel 401, which snaps back to 0.5 on 8 cells,
    // so the next shape starts where this one ended. At a border the preview stays at the old
    // anchor.
    const float e = far > 0.0f && far < 1.0f ? far : r.anchorX;
    const int x = static_cast<int> (static_cast<float> (insets.getLeft()) +
                                    static_cast<float> (m_geometry.getInnerWidth()) * e) +
                  (r.width >= 0.0f ? 1 : -1);
    const int y = static_cast<int> (static_cast<float> (insets.getTop()) +
                                    static_cast<float> (m_geometry.getInnerHeight()) * r.anchorY);
    update (x, y, false);
    control.warpPointer ({x, y});
    control.showCursor();
}

//==============================================================================
WaveControlGestureDragPen::WaveControlGestureDragPen (const WaveControlGestureContext& context,
                                                      const juce::MouseEvent& e)
    : WaveControlGesture (context), m_savedWidth (context.pen->getRectangle().width),
      m_savedHeight (context.pen->getRectangle().height)
{
    auto& pen = *m_context.pen;
    m_context.control->hideCursor();
    pen.update (e.x, e.y, false);
    // A drag sets the extent from the pointer, so starting at the far corner lets it resize the
    // shown rectangle instead of collapsing it to the anchor.
    m_context.control->warpPointer (pen.getFarCorner());
    pen.setActive (true);
}

void WaveControlGestureDragPen::mouseDrag (const juce::MouseEvent& e)
{
    // The distance is cut to whole pixels, so 2.9 still counts as no drag.
    if (static_cast<int> (e.mouseDownPosition.roundToInt().toFloat().getDistanceFrom (e.position)) < 3)
        return;
    const auto& control = *m_context.control;
    const auto& mouse = m_context.geometry->getMouseInsets();
    const juce::Point<int> clamped{
        juce::jlimit (mouse.getLeft(), control.getWidth() - mouse.getRight(), e.x),
        juce::jlimit (mouse.getTop(), control.getHeight() - mouse.getBottom(), e.y)};
    // The pointer is held at the edge of the mouse area, so moving back takes effect at once.
    if (clamped != e.getPosition())
        m_context.control->warpPointer (clamped);
    m_context.pen->update (clamped.x, clamped.y, true);
}

void WaveControlGestureDragPen::mouseUp (const juce::MouseEvent& e)
{
    if (!m_context.geometry->isInMouseArea (e.mouseDownPosition.roundToInt()))
        return;
    auto& pen = *m_context.pen;
    if ((e.eventTime - e.mouseDownTime).inMilliseconds() < 100)
    {
        // A quick click stamps the rectangle shown before it, held inside the drawing area at the new anchor.
        const auto& r = pen.getRectangle();
        // Drag events during the click may have changed the extent, so the one saved before the
        // press is put back. applyPen() then stores it for the next preview.
        pen.setExtent (juce::jlimit (-r.anchorX, 1.0f - r.anchorX, m_savedWidth),
                       juce::jlimit (-r.anchorY, 1.0f - r.anchorY, m_savedHeight));
    }
    pen.applyPen();
}
} // namespace wr
