/*
 * Draws the track, the filled range and the handles of a two-handle slider. `setParentControl`
 * must have found a `Slider` before either `paint` draws; each paint then asks it afresh for the
 * geometry input and the active part, so no positions are cached. The active part decides which
 * bands are passed to `resolveColour` as lit, and the others lose hover and press. Both elements
 * round only the outer ends of the slider's parts.
 */
#include "ui/toolkit/elements/RangeSliderElements.h"

#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
namespace
{
    /** The state a part that is not lit shows: hover and press do not reach it. */
    int reducedState (int state) noexcept
    {
        if (state == OVER || state == DOWN)
            return NORMAL;
        // The on state survives the reduction: ON_DOWN becomes ON, not NORMAL.
        if (state == ON_OVER || state == ON_DOWN)
            return ON;
        return state;
    }

    /** (min(start, end), y, max(end − start, 0), h): an extent that came out negative draws nothing. */
    juce::Rectangle<int> span (int start, int end, int y, int h) noexcept
    {
        // A start of 30 and an end of 20 give x 20 and width 0, which fills nothing.
        return {juce::jmin (start, end), y, juce::jmax (end - start, 0), h};
    }

    /** Fills `area` rounded at the given corners only (plain when nothing rounds). */
    void fillBand (juce::Graphics& g, juce::Rectangle<int> area, Corners corners)
    {
        if (!roundsAnything (corners))
        {
            g.fillRect (area);
            return;
        }
        juce::Path band;
        addRoundedArea (band, area.toFloat(), corners);
        g.fillPath (band);
    }

    Corners onlyLeft (Corners c) noexcept
    {
        // `c` is a copy, so the caller can pass the same corners to `onlyRight` afterwards.
        c.topRight = c.bottomRight = false;
        return c;
    }

    Corners onlyRight (Corners c) noexcept
    {
        c.topLeft = c.bottomLeft = false;
        return c;
    }
} // namespace

void RangeSliderElementBase::setParentControl (ControlElement* parent)
{
    // This casts across to an interface that `ControlElement` does not itself implement, so it
    // succeeds only when the parent's actual class has both. A null or unrelated parent leaves
    // `m_slider` null. It is set before the base call, so anything that call triggers sees the new
    // slider.
    m_slider = dynamic_cast<const Slider*> (parent);
    ControlElement::setParentControl (parent);
}

juce::Colour RangeSliderElementBase::resolveColour (const StateColourKeys& keys, bool lit) const
{
    const auto state = getStateIndex();
    return getStateAttribute<AttributeType::Colour> (lit ? state : reducedState (state), juce::Colour(),
                                                     keys.keys());
}

RangeSliderBackElement::RangeSliderBackElement (const UicCarrier* carrier, const StyleWrapper& style)
    : RangeSliderElementBase (carrier)
{
    setStyle (style);
}

StyleClass& RangeSliderBackElement::getStyleClassId()
{
    static StyleClass record ("RangeSliderBackElement");
    return record;
}

const StyleClass& RangeSliderBackElement::getStyleClass() const
{
    return mergedStyleClass<RangeSliderBackElement> (Configurable::getStyleClassId());
}

void RangeSliderBackElement::paint (juce::Graphics& g)
{
    if (m_slider == nullptr)
        return;
    const auto geometry = RangeSliderGeometry::compute (m_slider->getRangeGeometryInput());
    const auto active = m_slider->getActivePart();
    const auto b = getAttribute (BORDERS, {});
    const auto y = juce::roundToInt (b.getTop());
    const auto h = juce::roundToInt ((float)getHeight() - (b.getTop() + b.getBottom()));
    const auto left = juce::roundToInt (b.getLeft());
    const auto width = juce::roundToInt ((float)getWidth() - (b.getLeft() + b.getRight()));
    // The outer and middle bands share this edge, so an offset moves both and opens no gap: a
    // `lowRight` of 40 with an offset of -5 ends the left band and starts the middle one at 35.
    const auto a = geometry.lowRight + getAttribute (LOW_OFFSET, 0);
    const auto c = geometry.highLeft + getAttribute (HIGH_OFFSET, 0);
    const auto corners = getAttribute (CORNERS, Corners());

    // Order matters when the offsets push `a` past `c`: the middle band is then empty, and the
    // right band is painted over the left where they overlap.
    g.setColour (resolveColour (COLOURS, active == 2));
    g.fillRect (span (a, c, y, h));
    g.setColour (resolveColour (COLOURS, active == 1));
    fillBand (g, span (left, a, y, h), onlyLeft (corners));
    g.setColour (resolveColour (COLOURS, active == 3));
    fillBand (g, span (c, left + width, y, h), onlyRight (corners));
}

RangeSliderElement::RangeSliderElement (const UicCarrier* carrier, const StyleWrapper& style)
    : RangeSliderElementBase (carrier)
{
    setStyle (style);
}

StyleClass& RangeSliderElement::getStyleClassId()
{
    static StyleClass record ("RangeSliderElement");
    return record;
}

const StyleClass& RangeSliderElement::getStyleClass() const
{
    return mergedStyleClass<RangeSliderElement> (Configurable::getStyleClassId());
}

void RangeSliderElement::paint (juce::Graphics& g)
{
    if (m_slider == nullptr)
        return;
    const auto geometry = RangeSliderGeometry::compute (m_slider->getRangeGeometryInput());
    const auto active = m_slider->getActivePart();
    // The vertical extent comes from the slider's borders, whereas the track element reads its own
    // style.
    const auto borders = m_slider->getRangeBorders();
    const auto y = juce::roundToInt (borders.getTop());
    const auto h = juce::roundToInt ((float)getHeight() - (borders.getTop() + borders.getBottom()));

    g.setColour (resolveColour (RANGE_COLOURS, active == 2));
    g.fillRect (span (geometry.lowRight, geometry.highLeft, y, h));

    // Pointing at the centre leaves both handles in their reduced colours unless the style asks
    // otherwise, with separate keys for press and hover.
    bool centreLightsHandles = false;
    if (active == 2 && getMouseState() == mouseStateDown)
        centreLightsHandles = getAttribute (CENTER_DOWN_IMPLIES_HANDLE_DOWN, false);
    else if (active == 2 && getMouseState() == mouseStateOver)
        centreLightsHandles = getAttribute (CENTER_OVER_IMPLIES_HANDLE_OVER, false);

    const auto corners = getAttribute (HANDLE_CORNERS, Corners());
    // Integer division: a handle width of 9 gives a half of 4, so a low handle centred at 50
    // starts at 46 and ends at `lowRight`. The high handle instead takes the full width from
    // `highLeft`.
    const auto half = geometry.handleWidth / 2;
    g.setColour (resolveColour (HANDLE_COLOURS, centreLightsHandles || active == 1));
    fillBand (g, span (geometry.lowCentre - half, geometry.lowRight, y, h), onlyLeft (corners));
    g.setColour (resolveColour (HANDLE_COLOURS, centreLightsHandles || active == 3));
    fillBand (g, span (geometry.highLeft, geometry.highLeft + geometry.handleWidth, y, h),
              onlyRight (corners));
}
} // namespace wr
