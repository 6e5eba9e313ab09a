/*
 * Draws an image with the opacity and rounded corners that the style gives at each paint. The clip
 * path is built by the first paint that needs it and then reused, an empty path meaning that it
 * has yet to be built. `resized` and `repaintElement` clear it, since it depends on the bounds and
 * the corners.
 */
#include "ui/toolkit/elements/PngBackgroundElement.h"

#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
PngBackgroundElement::PngBackgroundElement (const UicCarrier* carrier, const juce::Image& picture,
                                            const StyleWrapper& style)
    : ControlElement (carrier), m_picture (picture)
{
    m_clipOutline.setUsingNonZeroWinding (true);
    setStyle (style);
}

// Null data or a size of 0 or less becomes an invalid image without reaching the image cache.
PngBackgroundElement::PngBackgroundElement (const UicCarrier* carrier, const void* pngData, int size,
                                            const StyleWrapper& style)
    : PngBackgroundElement (carrier,
                            pngData != nullptr && size > 0 ? juce::ImageCache::getFromMemory (pngData, size)
                                                           : juce::Image(),
                            style)
{
}

PngBackgroundElement::~PngBackgroundElement() = default;

StyleClass& PngBackgroundElement::getStyleClassId()
{
    static StyleClass record ("PngBackgroundElement");
    return record;
}

const StyleClass& PngBackgroundElement::getStyleClass() const
{
    return mergedStyleClass<PngBackgroundElement> (Configurable::getStyleClassId());
}

void PngBackgroundElement::resized()
{
    m_clipOutline.clear();
}

void PngBackgroundElement::repaintElement()
{
    m_clipOutline.clear();
    repaint();
}

std::optional<juce::Point<int>> PngBackgroundElement::getDefaultSize() const
{
    if (!m_picture.isValid())
        return std::nullopt;
    return juce::Point<int> (m_picture.getWidth(), m_picture.getHeight());
}

void PngBackgroundElement::paint (juce::Graphics& g)
{
    // Images are drawn with the current opacity, so this must come before the drawing call;
    // without the key the picture is opaque.
    g.setOpacity (getAttribute (OPACITY, 1.0f));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const auto corners = getAttribute (CORNERS, Corners());
    if (roundsAnything (corners))
    {
        if (m_clipOutline.isEmpty())
            addRoundedArea (m_clipOutline, getLocalBounds().toFloat(), corners);
        g.reduceClipRegion (m_clipOutline);
    }
    // A picture of 200 by 100 pixels covers 100 by 50 units here.
    if (m_picture.isValid() && !g.isClipEmpty())
        g.drawImageTransformed (m_picture, juce::AffineTransform::scale (0.5f));
}
} // namespace wr
