/*
 * Draws a level as up to two filled rectangles, which a geometry function computes from the
 * control's value, the level and the area inside the borders. `paint` rebuilds the content area
 * and clip outline when they are missing, takes the level and keeps the resulting parts in
 * `m_drawn`. `refresh` runs the same geometry on a peeked level and compares the parts, while
 * `resized` and `repaintElement` drop the cached areas.
 */
#include "ui/toolkit/elements/MeterElement.h"

#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
MeterElement::MeterElement (const UicCarrier* carrier, LevelSource level, Geometry geometry,
                            const StyleWrapper& style)
    : ControlElement (carrier), m_level (std::move (level)), m_geometry (std::move (geometry))
{
    setStyle (style);
}

MeterElement::~MeterElement() = default;

float MeterElement::AtomicPeakReader::operator()() const
{
    float level = 0.0f;
    value->read (level);
    return level;
}

MeterElement::LevelSource MeterElement::atomicPeak (AtomicPeakValue& value)
{
    return AtomicPeakReader{&value};
}

void MeterElement::refresh()
{
    if (!m_geometry || !m_level)
        return; // draws nothing, now as before
    // `target` matches the exact stored type, so it is null for a source not made by `atomicPeak`.
    // Such a source could only be compared by calling it, which might use up its level.
    const auto* reader = m_level.target<AtomicPeakReader>();
    if (reader == nullptr || !m_contentArea || !m_drawn)
    {
        repaint();
        return;
    }
    // Nothing published since the last paint took the value leaves it as it was drawn; a new value may
    // still draw the same parts.
    auto* adapter = getValueAdapter();
    const auto t = adapter != nullptr ? adapter->getNormalisedValue() : 0.0f;
    // The inputs must match those of `paint`, or the comparison means nothing; `peek` leaves the
    // peak for `paint` to take.
    if (m_geometry (t, reader->value->peek(), *m_contentArea) != *m_drawn)
        repaint();
}

StyleClass& MeterElement::getStyleClassId()
{
    static StyleClass record ("MeterElement");
    return record;
}

const StyleClass& MeterElement::getStyleClass() const
{
    return mergedStyleClass<MeterElement> (Configurable::getStyleClassId());
}

void MeterElement::resized()
{
    m_drawn.reset();
    m_contentArea.reset();
    m_clipOutline.reset();
}

void MeterElement::repaintElement()
{
    // `m_drawn` may stay: with no content area, `refresh` repaints without comparing.
    m_contentArea.reset();
    m_clipOutline.reset();
    repaint();
}

void MeterElement::paint (juce::Graphics& g)
{
    if (!m_contentArea)
        m_contentArea = innerArea (getAttribute (BORDERS, {}), getWidth(), getHeight());
    if (!m_clipOutline)
    {
        // An empty path is kept when nothing rounds: it records that the corners were looked up
        // and that no clipping is needed.
        m_clipOutline.emplace();
        const auto corners = getAttribute (CORNERS, Corners());
        if (roundsAnything (corners))
            addRoundedArea (*m_clipOutline, getLocalBounds().toFloat(), corners);
    }
    if (!m_clipOutline->isEmpty())
        g.reduceClipRegion (*m_clipOutline);

    auto* adapter = getValueAdapter();
    const auto t = adapter != nullptr ? adapter->getNormalisedValue() : 0.0f;
    if (!m_geometry || !m_level)
        return;
    m_drawn = m_geometry (t, m_level(), *m_contentArea);
    const auto [main, above] = *m_drawn;
    const auto state = getStateIndex();
    if (main.getWidth() > 0 && main.getHeight() > 0)
    {
        g.setColour (getStateAttribute<AttributeType::Colour> (state, juce::Colour(), COLOURS.keys()));
        g.fillRect (main);
    }
    if (above.getWidth() > 0 && above.getHeight() > 0)
    {
        g.setColour (getStateAttribute<AttributeType::Colour> (state, juce::Colour(), ABOVE_COLOURS.keys()));
        g.fillRect (above);
    }
}
} // namespace wr
