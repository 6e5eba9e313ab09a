#pragma once

#include "resources/tables/PenShape.h"
#include "state/plugin/wave/WavePoint.h"
#include "ui/wave/WaveControlGesture.h"

#include <functional>
#include <vector>

namespace wr
{
/** The pen shapes of the wave editor, in the order of the edit modes 1, 2, 3 (line, triangle, ducking). */
using PenProvider = std::vector<PenShape>;

/** The pen rectangle in fractions of the drawing area: x 0 (left) .. 1 (right) of one period, y 0 (top) ..
    1 (bottom). The extent is signed (negative: to the left, upwards). */
struct PenRectangle
{
    float anchorX = 0.0f, anchorY = 0.0f;
    float width = 0.0f, height = 0.0f;

    bool operator== (const PenRectangle& o) const noexcept
    {
        return anchorX == o.anchorX && anchorY == o.anchorY && width == o.width && height == o.height;
    }
};

namespace WavePenStroke
{
    /** The points of a wave after stamping `shape` into `rectangle`: the stroke replaces the points inside
        its x range, hard points keep the old curve's value at the stroke's ends (`curveAt`, x within one
        period) unless it already meets the stroke there, and soft points at the ends stay. */
    std::vector<WavePoint> apply (const WavePointList& current, const PenShape& shape,
                                  const PenRectangle& rectangle, const std::function<float (int)>& curveAt);
} // namespace WavePenStroke

/** The wave control's pen: while an edit mode of 1 or more is chosen, the mouse carries a rectangle snapped
    to the grid (`update`), and a click or a drag stamps the mode's shape into it (`applyPen`). It keeps the
    last stroke's size for the next preview. Message thread only. */
class WavePenController
{
public:
    WavePenController (const PenProvider& pens, WaveStateModel& wave, WaveGuiUtil& geometry,
                       WaveGridUtil& grid, WavePointsController& points, WaveSettingsState& settings);

    /** The rectangle for the mouse at (x, y) in control pixels: anchored there (snapped), or, while
        `dragging`, stretched from the anchor to there. Repaints the control when it changed. */
    void update (int x, int y, bool dragging);

    /** Stamps the current shape; refused with "waveTooManyPoints" when the wave would exceed 500 points. */
    void applyPen();

    /** The shape of the current edit mode, or none (no mode, or no such pen). */
    const PenShape* getShape() const;
    int getShapeIndex() const;

    bool isActive() const noexcept { return m_active; }
    void setActive (bool active) noexcept { m_active = active; }
    const PenRectangle& getRectangle() const noexcept { return m_rectangle; }
    void setExtent (float width, float height) noexcept
    {
        m_rectangle.width = width;
        m_rectangle.height = height;
    }

    /** The far corner of the rectangle in control pixels (truncated). */
    juce::Point<int> getFarCorner() const;

private:
    float snapStoredWidth (float width, int cells) const;

    const PenProvider& m_pens;
    WaveStateModel& m_wave;
    WaveGuiUtil& m_geometry;
    WaveGridUtil& m_grid;
    WavePointsController& m_points;
    WaveSettingsState& m_settings;
    bool m_active = false;
    PenRectangle m_rectangle;
    int m_lastPenIndex = -1;
    float m_storedWidth = 0.0f, m_storedHeight = 0.0f;
};

/** One pen stroke from the press to the release. */
class WaveControlGestureDragPen final : public WaveControlGesture
{
public:
    WaveControlGestureDragPen (const WaveControlGestureContext& context, const juce::MouseEvent& e);

    bool isPenGesture() const override { return true; }
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    float m_savedWidth, m_savedHeight;
};
} // namespace wr
