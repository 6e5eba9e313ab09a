/*
 * Fills the element with a gradient between two state colours, either along a line or built by a
 * function handed in. Paint refills two caches when they are empty: first the inner area with its
 * outline, then the fill laid over that area. A resize or repaintElement drops both, while a new
 * value or state drops only the fill. Changed borders or corners therefore need one of the first
 * two to show.
 */
#include "ui/toolkit/elements/GradientElement.h"

#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
GradientElement::GradientElement (const UicCarrier* carrier, LineFunction line, const StyleWrapper& style)
    : ControlElement (carrier), m_line (std::move (line))
{
    m_outline.setUsingNonZeroWinding (true);
    setStyle (style);
}

GradientElement::GradientElement (const UicCarrier* carrier, GradientFunction gradient,
                                  const StyleWrapper& style)
    : ControlElement (carrier), m_gradient (std::move (gradient))
{
    m_outline.setUsingNonZeroWinding (true);
    setStyle (style);
}

GradientElement::~GradientElement() = default;

GradientElement::LineFunction GradientElement::toRight()
{
    return [] (float, const juce::Rectangle<float>& area)
    {
        // A linear gradient varies only along its line, so a line on the top edge colours the full
        // height.
        return std::make_pair (juce::Line<float> (area.getX(), area.getY(), area.getRight(), area.getY()),
                               false);
    };
}

GradientElement::LineFunction GradientElement::toLeft()
{
    return [] (float, const juce::Rectangle<float>& area)
    {
        return std::make_pair (juce::Line<float> (area.getRight(), area.getY(), area.getX(), area.getY()),
                               false);
    };
}

StyleClass& GradientElement::getStyleClassId()
{
    static StyleClass record ("GradientElement");
    return record;
}

const StyleClass& GradientElement::getStyleClass() const
{
    return mergedStyleClass<GradientElement> (Configurable::getStyleClassId());
}

void GradientElement::resized()
{
    m_innerArea.reset();
    m_fill.reset();
}

void GradientElement::stateIndexChanged()
{
    // Dropped before the base class reacts, so that a paint after it picks the new state's
    // colours.
    m_fill.reset();
    ControlElement::stateIndexChanged();
}

void GradientElement::repaintElement()
{
    m_innerArea.reset();
    m_fill.reset();
    repaint();
}

void GradientElement::valueAdapterChanged (ValueAdapter&, const StateUpdateContext&)
{
    // The line and gradient functions receive the value, so the fill built from the old one cannot
    // be kept.
    m_fill.reset();
    repaint();
    updateControlState();
}

float GradientElement::getValue() const
{
    auto* adapter = getValueAdapter();
    return adapter != nullptr ? adapter->getNormalisedValue() : 0.0f;
}

void GradientElement::computeInnerArea()
{
    const auto b = getAttribute (BORDERS, {});
    m_innerArea = innerAreaFloat (b, getWidth(), getHeight());
    m_hasBorders = b.getTop() + b.getLeft() + b.getBottom() + b.getRight() != 0.0f;
    const auto corners = getAttribute (CORNERS, Corners());
    m_rounded = !corners.isPlain();
    if (m_rounded)
    {
        // addRoundedArea appends to the path, so the former outline has to go first.
        m_outline.clear();
        addRoundedArea (m_outline, *m_innerArea, corners);
    }
}

void GradientElement::paint (juce::Graphics& g)
{
    // This has to come before the fill, which reads the inner area, and it also sets the flags
    // that choose the drawing call below.
    if (!m_innerArea)
        computeInnerArea();
    if (!m_fill)
    {
        // Calling an empty function would throw, so nothing is drawn when neither was given.
        if (!m_line && !m_gradient)
            return;
        const auto state = getStateIndex();
        const auto a = getStateAttribute<AttributeType::Colour> (state, juce::Colour(), A_COLOURS.keys());
        const auto b = getStateAttribute<AttributeType::Colour> (state, juce::Colour(), B_COLOURS.keys());
        if (m_line)
        {
            // For a radial gradient the line's start is the centre and its length the radius.
            const auto [line, radial] = m_line (getValue(), *m_innerArea);
            m_fill = juce::FillType (juce::ColourGradient (a, line.getStart(), b, line.getEnd(), radial));
        }
        else
        {
            m_fill = juce::FillType (
                m_gradient (getValue(), *m_innerArea, static_cast<ControlState> (state), a, b));
        }
    }
    g.setFillType (*m_fill);
    if (m_rounded)
        g.fillPath (m_outline);
    else if (m_hasBorders)
        g.fillRect (*m_innerArea);
    else
        g.fillAll();
}
} // namespace wr
