/*
 * Paints a frame in the state's colour, as a plain rectangle or along a cached rounded path. The
 * path is built by the first paint that needs it and dropped on resize and in repaintElement, so
 * new corners take effect only after one of these. Thickness and colour are read at each paint and
 * leave the path alone.
 */
#include "ui/toolkit/elements/FrameElement.h"

#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
FrameElement::FrameElement (const UicCarrier* carrier, const StyleWrapper& style) : ControlElement (carrier)
{
    m_outline.setUsingNonZeroWinding (true);
    setStyle (style);
}

FrameElement::~FrameElement() = default;

StyleClass& FrameElement::getStyleClassId()
{
    static StyleClass record ("FrameElement");
    return record;
}

const StyleClass& FrameElement::getStyleClass() const
{
    return mergedStyleClass<FrameElement> (Configurable::getStyleClassId());
}

void FrameElement::resized()
{
    m_outline.clear();
}

void FrameElement::repaintElement()
{
    m_outline.clear();
    repaint();
}

void FrameElement::paint (juce::Graphics& g)
{
    g.setColour (getStateAttribute<AttributeType::Colour> (getStateIndex(), juce::Colour(), COLOURS.keys()));
    const auto corners = getAttribute (CORNERS, Corners());
    const auto thickness = getAttribute (THICKNESS, 2.0f);
    const auto area = getLocalBounds().toFloat();
    if (corners.isPlain())
    {
        // drawRect keeps its lines inside the area, so no clip is needed here.
        g.drawRect (area, thickness);
        return;
    }
    if (m_outline.isEmpty())
        addRoundedArea (m_outline, area, corners);
    // The stroke is centred on the outline; the clip removes its outer half.
    g.reduceClipRegion (m_outline);
    g.strokePath (m_outline, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered,
                                                   juce::PathStrokeType::butt));
}
} // namespace wr
