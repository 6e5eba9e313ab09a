/*
 * Draws two stroked curves for controls: one computed from the control's value in every paint, the
 * other kept as a path between paints. The coordinates come from the geometry functions, while the
 * colours are looked up by the control's state index. The kept path takes the size and the border
 * attributes that hold when the samples arrive, so the element needs its bounds and style before
 * that call.
 */
#include "ui/toolkit/elements/CurveElements.h"

#include "ui/toolkit/elements/ElementGeometry.h"
#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
namespace
{
    juce::PathStrokeType strokeOf (float thickness)
    {
        // Butt ends stop exactly at the path's end points and mitred joints keep the corners
        // sharp.
        return juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    }
} // namespace

SmoothingCurveElement::SmoothingCurveElement (const UicCarrier* carrier, const StyleWrapper& style)
    : ControlElement (carrier)
{
    setStyle (style);
}

SmoothingCurveElement::~SmoothingCurveElement() = default;

StyleClass& SmoothingCurveElement::getStyleClassId()
{
    static StyleClass record ("SmoothingCurveElement");
    return record;
}

const StyleClass& SmoothingCurveElement::getStyleClass() const
{
    return mergedStyleClass<SmoothingCurveElement> (Configurable::getStyleClassId());
}

void SmoothingCurveElement::repaintElement()
{
    repaint();
}

void SmoothingCurveElement::paint (juce::Graphics& g)
{
    const auto r = getAttribute (HANDLE_RADIUS, 1.0f);
    auto* adapter = getValueAdapter();
    // Without an adapter the value counts as 0, which draws the edge with a sharp corner.
    const auto v = adapter != nullptr ? adapter->getNormalisedValue() : 0.0f;
    const auto w = (float)getWidth(), h = (float)getHeight();
    const auto state = getStateIndex();

    g.setColour (getStateAttribute<AttributeType::Colour> (state, juce::Colour(), COLOURS.keys()));
    g.strokePath (makeSmoothingCurve (v, w, h, r), strokeOf (getAttribute (THICKNESS, 1.0f)));

    // The handle sits at the foot of the edge, (o, o + inner height) with o = r, whatever the value.
    g.setColour (getStateAttribute<AttributeType::Colour> (state, juce::Colour(), HANDLE_COLOURS.keys()));
    // With a height of 50 and r = 4 the foot is 4 + 42 = 46, so the handle spans 42 to 50 and just
    // touches the bottom edge.
    const auto o = r, foot = o + (h - 2.0f * r);
    g.fillEllipse (o - r, foot - r, 2.0f * r, 2.0f * r);
}

WaveElement::WaveElement (const UicCarrier* carrier, const StyleWrapper& style) : ControlElement (carrier)
{
    m_outline.setUsingNonZeroWinding (true);
    setStyle (style);
}

WaveElement::~WaveElement() = default;

StyleClass& WaveElement::getStyleClassId()
{
    static StyleClass record ("WaveElement");
    return record;
}

const StyleClass& WaveElement::getStyleClass() const
{
    return mergedStyleClass<WaveElement> (Configurable::getStyleClassId());
}

void WaveElement::setWave (const float* samples, int count)
{
    const auto b = getAttribute (BORDERS, {});
    const auto geometry =
        WaveOutlineGeometry::compute (getWidth(), getHeight(), getAttribute (BASE_BORDER, 2.0f), b.getTop(),
                                      b.getLeft(), b.getBottom(), b.getRight());
    m_outline = geometry.makePath (samples, count);
    // The assignment replaces the winding flag along with the points, so the flag is set again on
    // the new path.
    m_outline.setUsingNonZeroWinding (true);
    repaint();
}

void WaveElement::paint (juce::Graphics& g)
{
    if (m_outline.isEmpty())
        return;
    const auto state = getStateIndex();
    g.setColour (getStateAttribute<AttributeType::Colour> (state, juce::Colour(), COLOURS.keys()));
    // NORMAL, OVER, DOWN and DISABLED use "THICKNESS"; the ON states "THICKNESS_ON", falling back to it.
    const StateKeys<AttributeType::Float> thickness{&THICKNESS,    &THICKNESS,    &THICKNESS, &THICKNESS_ON,
                                                    &THICKNESS_ON, &THICKNESS_ON, &THICKNESS};
    // Colour and thickness are looked up at each paint, so a change of state needs a repaint but
    // no new outline.
    g.strokePath (m_outline, strokeOf (getStateAttribute<AttributeType::Float> (state, 0.0f, thickness)));
}
} // namespace wr
