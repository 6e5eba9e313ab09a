/*
 * Draws a bar whose rectangle is computed from a control's normalised value by a replaceable
 * geometry function. The factories horizontal and vertical supply such functions in relative
 * units, and paint turns their result into pixels in stages, each cached: the inner area depends
 * on size and style, the outline also on the value. A new value therefore drops only the outline,
 * whereas resized and repaintElement drop everything.
 */
#include "ui/toolkit/elements/BarElement.h"

#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
BarElement::BarElement (const UicCarrier* carrier, Geometry geometry, const StyleWrapper& style)
    : ControlElement (carrier), m_geometry (std::move (geometry))
{
    m_outline.setUsingNonZeroWinding (true);
    setStyle (style);
}

BarElement::~BarElement() = default;

BarElement::Geometry BarElement::horizontal (bool fromCentre, bool collapsed)
{
    if (fromCentre)
        return [] (float v) -> std::pair<juce::Rectangle<float>, int>
        {
            // The bar spans from the value to the centre: 0.2 gives x 0.2 and width 0.3, 0.8 gives
            // x 0.5 and the same width, and 0.5 gives no width.
            if (v < 0.5f)
                return {{v, 0.0f, 0.5f - v, 1.0f}, 3};
            return {{0.5f, 0.0f, v - 0.5f, 1.0f}, 1};
        };
    return [collapsed] (float v) -> std::pair<juce::Rectangle<float>, int> {
        return {{0.0f, 0.0f, collapsed ? 0.0f : v, 1.0f}, 6};
    };
}

BarElement::Geometry BarElement::vertical (bool fromCentre, bool collapsed)
{
    if (fromCentre)
        return [] (float v) -> std::pair<juce::Rectangle<float>, int>
        {
            if (v < 0.5f)
                return {{0.0f, 0.5f, 1.0f, 0.5f - v}, 2};
            // y grows downwards, so 0.8 starts at 0.2 and is 0.3 high, ending at the centre.
            return {{0.0f, 1.0f - v, 1.0f, v - 0.5f}, 0};
        };
    return [collapsed] (float v) -> std::pair<juce::Rectangle<float>, int> {
        // A collapsed bar still moves its top with the value, so a HANDLE_HEIGHT shows as a strip
        // travelling along the element.
        return {{0.0f, 1.0f - v, 1.0f, collapsed ? 0.0f : v}, 6};
    };
}

StyleClass& BarElement::getStyleClassId()
{
    static StyleClass record ("BarElement");
    return record;
}

const StyleClass& BarElement::getStyleClass() const
{
    return mergedStyleClass<BarElement> (Configurable::getStyleClassId());
}

void BarElement::dropCaches()
{
    m_cachedGeometry.reset();
    m_innerArea.reset();
    m_outline.clear();
}

void BarElement::resized()
{
    dropCaches();
}

void BarElement::repaintElement()
{
    // repaint only marks the area for a later paint, so the caches may be dropped after it.
    repaint();
    dropCaches();
}

void BarElement::computeInnerArea()
{
    m_handleWidth = (float)getAttribute (HANDLE_WIDTH, 0);
    m_handleHeight = (float)getAttribute (HANDLE_HEIGHT, 0);
    const auto b = getAttribute (BORDERS, {});
    const auto in = getAttribute (IN_BORDERS, {});
    const auto extra = getAttribute (IN_ADD_BORDERS, {});
    if (extra.getTop() + extra.getLeft() + extra.getBottom() + extra.getRight() != 0.0f)
        m_extraBorders = extra;
    else
        m_extraBorders.reset();

    const auto w = (float)getWidth(), h = (float)getHeight();
    // The handle is taken off the span here and added back in buildOutline. With 100 pixels, no
    // borders and a handle of 10, a horizontal edge bar runs from 10 wide at value 0 to 90 + 10 =
    // 100 at value 1.
    m_innerArea = juce::Rectangle<float> (
        b.getLeft() + in.getLeft(), b.getTop() + in.getTop(),
        juce::jmax (0.0f, w - (b.getLeft() + b.getRight()) - (in.getLeft() + in.getRight()) - m_handleWidth),
        juce::jmax (0.0f,
                    h - (b.getTop() + b.getBottom()) - (in.getTop() + in.getBottom()) - m_handleHeight));
}

void BarElement::buildOutline()
{
    const auto& area = *m_innerArea;
    const auto& r = *m_cachedGeometry;
    juce::Rectangle<float> bar;
    // When RELATIVE_AREA is off, the geometry's numbers are taken as pixels and only shifted to
    // the inner area.
    if (getAttribute (RELATIVE_AREA, true))
        bar = {r.getX() * area.getWidth() + area.getX(), r.getY() * area.getHeight() + area.getY(),
               r.getWidth() * area.getWidth(), r.getHeight() * area.getHeight()};
    else
        bar = r.translated (area.getX(), area.getY());

    auto corners = getAttribute (CORNERS, Corners());
    if (getAttribute (ADAPT_CORNERS, true))
        corners = keepTargetCorners (corners, m_cachedTarget);

    bar.setWidth (juce::jmax (0.0f, bar.getWidth() + m_handleWidth));
    bar.setHeight (juce::jmax (0.0f, bar.getHeight() + m_handleHeight));
    // These borders were not subtracted from the inner area, so they push the bar outwards beyond
    // it.
    if (m_extraBorders)
        bar = {bar.getX() - m_extraBorders->getLeft(), bar.getY() - m_extraBorders->getTop(),
               bar.getWidth() + m_extraBorders->getLeft() + m_extraBorders->getRight(),
               bar.getHeight() + m_extraBorders->getTop() + m_extraBorders->getBottom()};
    addRoundedArea (m_outline, bar, corners);
}

void BarElement::paint (juce::Graphics& g)
{
    if (!m_geometry)
        return;
    auto* adapter = getValueAdapter();
    // A control without a value adapter is drawn as if its value were 0.
    const auto [rectangle, target] = m_geometry (adapter != nullptr ? adapter->getNormalisedValue() : 0.0f);
    if (!m_cachedGeometry || *m_cachedGeometry != rectangle || target != m_cachedTarget)
    {
        m_outline.clear();
        m_cachedGeometry = rectangle;
        m_cachedTarget = target;
    }
    // Has to come before buildOutline, which dereferences m_innerArea and uses the handle size
    // read here.
    if (!m_innerArea)
        computeInnerArea();
    if (m_outline.isEmpty())
        buildOutline();

    // The colour is looked up on every paint, so a change of state needs no new outline.
    g.setColour (getStateAttribute<AttributeType::Colour> (getStateIndex(), juce::Colour(), COLOURS.keys()));
    g.fillPath (m_outline);
}
} // namespace wr
