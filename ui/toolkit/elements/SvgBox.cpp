/*
 * Makes, measures and places SVG children, and builds from these steps a box that holds one of
 * them. The free functions look pictures up through the SVG source cache of the carrier's UI
 * context. The box makes its child once, in its constructor; later style changes recolour and
 * place it, while a resize only places it again.
 */
#include "ui/toolkit/elements/SvgBox.h"

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/elements/ElementGeometry.h"
#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
std::unique_ptr<Svg> createSvg (const UicCarrier& carrier, const SvgSource& source)
{
    auto* context = carrier.getUiContext();
    auto* cache = context != nullptr ? context->getData().getSvgSourceCache() : nullptr;
    if (cache == nullptr)
    {
        // Only the colour space is carried over; the null resource is what makes the picture
        // empty.
        SvgSourceCache local;
        return createSvg (SvgSource{nullptr, source.colourSpace}, local);
    }
    return createSvg (source, *cache);
}

juce::Rectangle<int> getSvgContentBounds (const UicCarrier& carrier, const SvgSource& source)
{
    auto* context = carrier.getUiContext();
    auto* cache = context != nullptr ? context->getData().getSvgSourceCache() : nullptr;
    if (cache == nullptr || source.resource == nullptr)
        return {};
    return getParsedSvgSource (*cache, *source.resource).getBounds();
}

void placeSvg (Svg& svg, const juce::Component& owner, const juce::BorderSize<float>& borders,
               juce::Justification justification)
{
    const auto size = svg.getContentBounds();
    const auto at = alignPicture (owner.getWidth(), owner.getHeight(), borders.getTop(), borders.getLeft(),
                                  borders.getBottom(), borders.getRight(), justification, size.getWidth(),
                                  size.getHeight());
    // The drawing may start away from its component's corner, so the origin is taken off: aligned
    // at x = 10 with an origin of 3, the component goes to 7 and the drawing lands at 10.
    const auto origin = svg.getOrigin();
    svg.setBounds (at.x - origin.x, at.y - origin.y, svg.getWidth(), svg.getHeight());
}

SvgBox::SvgBox (const UicCarrier* carrier, const SvgSource& source, const StyleWrapper& style)
    : ConfigurableElement (carrier)
{
    setInterceptsMouseClicks (false, false);
    // The child has to exist before the style is set, since styleChanged and updateSvgPosition
    // dereference m_svg.
    m_svg = &addOwnedAndMakeVisible (*this, createSvg (getCarrier(), source));
    setStyle (style);
}

SvgBox::~SvgBox() = default;

StyleClass& SvgBox::getStyleClassId()
{
    static StyleClass record ("SvgBox");
    return record;
}

const StyleClass& SvgBox::getStyleClass() const
{
    return mergedStyleClass<SvgBox> (Configurable::getStyleClassId());
}

void SvgBox::resized()
{
    updateSvgPosition();
    repaint();
}

std::optional<juce::Point<int>> SvgBox::getDefaultSize() const
{
    const auto borders = getAttribute (BORDERS, {});
    const auto size = m_svg->getContentBounds();
    // Borders of 2.3 on both sides of a picture 16 wide sum to 20.6 and give 21.
    return juce::Point<int> (
        juce::roundToInt (borders.getLeft() + borders.getRight() + (float)size.getWidth()),
        juce::roundToInt (borders.getTop() + borders.getBottom() + (float)size.getHeight()));
}

void SvgBox::styleChanged()
{
    // Nothing is reset first: this loop leaves alone the indices that the palette does not list.
    if (const auto* palette = getAttributes().find (PALETTE))
        for (const auto& [index, colour] : *palette)
            m_svg->setColour (index, colour);
    updateSvgPosition();
    repaint();
}

void SvgBox::updateSvgPosition()
{
    placeSvg (*m_svg, *this, getAttribute (BORDERS, {}),
              getAttribute (JUSTIFICATION, juce::Justification (juce::Justification::centred)));
}
} // namespace wr
