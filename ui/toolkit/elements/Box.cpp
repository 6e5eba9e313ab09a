/*
 * Paints rectangular backgrounds with optional rounded corners, for a plain container and for a
 * control whose colour follows its state. Both set the colour first and leave the shape to
 * CornerFill, which caches its outline. The cache does not notice changes itself, so both owners
 * invalidate it in resized and styleChanged.
 */
#include "ui/toolkit/elements/Box.h"

namespace wr
{
void CornerFill::fill (juce::Graphics& g, juce::Rectangle<int> area, const Corners& corners)
{
    if (corners.isPlain())
    {
        // fillAll covers the whole clip region and does not look at the area, so plain corners
        // need no outline.
        g.fillAll();
        return;
    }
    // An outline already built is reused without comparing area or corners; one left over from
    // another size would be drawn unchanged.
    if (m_outline.isEmpty())
    {
        const auto bounds = area.toFloat();
        const float radius = corners.radiusFor (bounds.getWidth(), bounds.getHeight());
        m_outline.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                                       radius, radius, corners.topLeft, corners.topRight, corners.bottomLeft,
                                       corners.bottomRight);
    }
    if (g.getClipBounds().isEmpty() || m_outline.isEmpty())
        return;
    g.fillPath (m_outline);
}

Box::Box (const UicCarrier& carrier, const StyleWrapper& style) : ConfigurableElement (carrier)
{
    // The box itself lets clicks through to what lies behind it, while its children still receive
    // them.
    setInterceptsMouseClicks (false, true);
    setStyle (style);
}

Box::~Box() = default;

StyleClass& Box::getStyleClassId()
{
    static StyleClass record ("Box");
    return record;
}

const StyleClass& Box::getStyleClass() const
{
    return mergedStyleClass<Box> (Configurable::getStyleClassId());
}

void Box::paint (juce::Graphics& g)
{
    const auto back = getAttribute (BACK, juce::Colour());
    // The default colour is transparent, so a box whose style sets no BACK stops here and builds
    // no outline.
    if (back.getAlpha() == 0)
        return;
    g.setColour (back);
    m_cornerFill.fill (g, getLocalBounds(), getAttribute (CORNERS, Corners()));
}

void Box::resized()
{
    m_cornerFill.invalidate();
    repaint();
}

void Box::styleChanged()
{
    m_cornerFill.invalidate();
    repaint();
}

BackgroundElement::BackgroundElement (const UicCarrier* carrier, const StyleWrapper& style)
    : ControlElement (carrier)
{
    setStyle (style);
}

StyleClass& BackgroundElement::getStyleClassId()
{
    static StyleClass record ("BackgroundElement");
    return record;
}

const StyleClass& BackgroundElement::getStyleClass() const
{
    return mergedStyleClass<BackgroundElement> (Configurable::getStyleClassId());
}

const StateKeys<AttributeType::Colour>& BackgroundElement::stateColours()
{
    static const StateKeys<AttributeType::Colour> keys{&NORMAL,  &OVER,    &DOWN,    &ON,
                                                       &ON_OVER, &ON_DOWN, &DISABLED};
    return keys;
}

void BackgroundElement::paint (juce::Graphics& g)
{
    g.setColour (getStateAttribute (getStateIndex(), juce::Colour(), stateColours()));
    m_cornerFill.fill (g, getLocalBounds(), getAttribute (CORNERS, Corners()));
}

void BackgroundElement::resized()
{
    m_cornerFill.invalidate();
}

void BackgroundElement::styleChanged()
{
    // The outline still has the old style's corners, so it is dropped before the base class
    // reacts.
    m_cornerFill.invalidate();
    ControlElement::styleChanged();
}
} // namespace wr
