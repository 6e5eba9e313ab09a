/*
 * Loads an embedded resource as a picture and sizes the panel to it. setImage() chooses the path:
 * an SVG becomes a child component that draws itself and ignores the half-size flag, while a
 * bitmap is kept in m_image for paint() to draw.
 */
#include "ui/toolkit/views/ImagePanel.h"

#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

namespace wr
{
ImagePanel::~ImagePanel()
{
    m_image = {};
    // Cleared before the children are deleted, since it points at one of them.
    m_svg = nullptr;
    deleteChildrenLastFirst (*this);
}

void ImagePanel::setImage (const BinaryObject& resource, bool halfSize)
{
    auto* cache = getUiContext() != nullptr ? getUiContext()->getData().getSvgSourceCache() : nullptr;
    // Without a cache the panel keeps its present picture and size.
    if (cache == nullptr)
        return;

    juce::Point<int> size;
    auto drawable = createDrawableFromSource (*cache, resource);
    if (auto* svg = dynamic_cast<Svg*> (drawable.get()))
    {
        size = {svg->getContentBounds().getWidth(), svg->getContentBounds().getHeight()};
        drawable.release(); // the same object, now typed as the picture it is
        m_svg = &addOwnedAndMakeVisible (*this, std::unique_ptr<Svg> (svg), 0);
    }
    else
    {
        // The drawable decoded the bitmap through JUCE's image cache, so panels showing it share one image.
        m_image = static_cast<juce::DrawableImage&> (*drawable).getImage();
        m_halfSize = halfSize;
        size = {m_image.getWidth(), m_image.getHeight()};
        if (halfSize)
            size = {size.x / 2, size.y / 2};
    }
    setSize (size.x, size.y);
}

void ImagePanel::paint (juce::Graphics& g)
{
    // A panel that holds only an SVG has no valid image and paints nothing itself.
    if (!m_image.isValid() || g.getClipBounds().isEmpty())
        return;
    if (m_halfSize)
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (m_image, juce::AffineTransform::scale (0.5f));
    }
    else
    {
        g.drawImageAt (m_image, 0, 0);
    }
}
} // namespace wr
