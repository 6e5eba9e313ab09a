/*
 * Marks the zero breakpoints of a wave with dots and lights up the one near the hovered point.
 * Wave changes and becoming visible rebuild a cached list of positions; painting maps that list to
 * pixels through the wave control's geometry. The hover is not cached but asked for again for each
 * dot, and a hover whose point has left the wave is dropped on the way.
 */
#include "ui/wave/display/ZeroBreakpointMarkerLine.h"

#include "modulation/wave/WaveShapeAnalysis.h"
#include "state/plugin/wave/WaveStateModel.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/wave/display/WaveGuiUtil.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** How near (in pixels, truncated) the hovered point must be for its dot to light up. */
    constexpr int hoverReach = 7;
} // namespace

ZeroBreakpointMarkerLine::ZeroBreakpointMarkerLine (const UicCarrier* carrier, const WaveGuiUtil& geometry,
                                                    Hover hover, const StyleWrapper& style)
    : ConfigurableElement (carrier), m_geometry (geometry), m_hover (std::move (hover))
{
    m_geometry.getWave().addListener (this);
    setStyle (style);
    setInterceptsMouseClicks (false, false);
    refresh();
}

ZeroBreakpointMarkerLine::~ZeroBreakpointMarkerLine() = default; // the listener base leaves the wave

void ZeroBreakpointMarkerLine::refresh()
{
    m_zeroBreakpoints.clear();
    findZeroBreakpoints (m_geometry.getWave().getPoints(), m_zeroBreakpoints);
    repaint();
}

// Catches up on wave changes that were skipped while the strip was hidden.
void ZeroBreakpointMarkerLine::visibilityChanged()
{
    if (isVisible())
        refresh();
}

void ZeroBreakpointMarkerLine::stateChanged (const StateUpdateContext&, StateModel&)
{
    if (isVisible())
        refresh();
}

float ZeroBreakpointMarkerLine::dotX (int x) const noexcept
{
    return m_geometry.toPixelX ((float)x);
}

std::optional<juce::Point<int>> ZeroBreakpointMarkerLine::hoveredPixel()
{
    // The point is looked up by address among the wave's points before its coordinates are read,
    // because it may have been removed since it was hovered.
    const WavePointRef point = m_hover.get ? m_hover.get() : nullptr;
    if (point == nullptr)
        return std::nullopt;
    const auto& points = m_geometry.getWave().getPoints();
    const bool inWave = std::any_of (points.begin(), points.end(),
                                     [point] (const WavePointPtr& p) { return p.get() == point; });
    if (!inWave)
    {
        if (m_hover.clear)
            m_hover.clear();
        return std::nullopt;
    }
    return m_geometry.toRoundedPixel ({point->x, point->y});
}

// The x values are compared without an offset, so the strip and the wave control must share their
// left edge; the y values are brought into the parent's coordinates first.
bool ZeroBreakpointMarkerLine::isDotHovered (int x)
{
    const auto hovered = hoveredPixel();
    if (!hovered)
        return false;
    const float px = dotX (x);
    // A cheap way out that agrees with the test below, where a truncated distance of up to 7 means
    // less than 8.
    if (std::abs (px - (float)hovered->x) >= 8.0f)
        return false;
    // Distance between the hovered point and the dot row, in the parent both share.
    const float rowY = (float)getHeight() - 5.0f;
    const int dy = (hovered->y + m_geometry.getComponent().getY()) - ((int)rowY + getY());
    const int dx = hovered->x - (int)px;
    // An offset of 5 by 6 gives 7.81, truncated to 7, and lights the dot; 6 by 6 gives 8.49 and
    // does not.
    return (int)std::sqrt ((double)dx * dx + (double)dy * dy) <= hoverReach;
}

void ZeroBreakpointMarkerLine::paint (juce::Graphics& g)
{
    using K = ZeroBreakpointMarkerLineKeys;
    if (m_zeroBreakpoints.empty())
        return;
    const float rowY = (float)getHeight() - 5.0f;
    for (const int x : m_zeroBreakpoints)
    {
        const float px = dotX (x);
        auto colour = getAttribute (K::MARKER, {});
        // This may call the hover's clear function in the middle of painting, so that function has
        // to tolerate being called from here.
        if (isDotHovered (x))
        {
            g.setColour (getAttribute (K::HOVERED_OUTLINE, {}));
            // Drawn first and one pixel larger all round, so that it shows as a ring about the
            // dot; both are centred at rowY + 1.5.
            g.fillEllipse (px - 2.5f, rowY - 1.0f, 5.0f, 5.0f);
            colour = getAttribute (K::HOVERED_MARKER, {});
        }
        g.setColour (colour);
        g.fillEllipse (px - 1.5f, rowY, 3.0f, 3.0f);
    }
}

const StyleClass& ZeroBreakpointMarkerLine::getStyleClass() const
{
    return mergedStyleClass<ZeroBreakpointMarkerLineKeys> (Configurable::getStyleClassId());
}
} // namespace wr
