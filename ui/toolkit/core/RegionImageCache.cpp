#include "ui/toolkit/core/RegionImageCache.h"

#include <memory>

namespace wr
{
void RegionImageCache::attachTo (juce::Component& component)
{
    // The component owns what it is handed and deletes it with itself or the next cache.
    component.setCachedComponentImage (std::make_unique<RegionImageCache> (component).release());
}

void RegionImageCache::update (float scale)
{
    const auto bounds = m_owner.getLocalBounds();
    const auto imageBounds = (bounds.toFloat() * scale).getSmallestIntegerContainer();
    if (m_image.isNull() || m_image.getBounds() != imageBounds || scale != m_scale)
    {
        m_image = juce::Image (m_owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB,
                               imageBounds.getWidth(), imageBounds.getHeight(), !m_owner.isOpaque());
        m_scale = scale;
        m_invalid = bounds;
    }
    m_invalid.clipTo (bounds);
    if (m_invalid.isEmpty())
        return;
    juce::Graphics ig (m_image);
    auto& context = ig.getInternalContext();
    context.addTransform (juce::AffineTransform::scale (scale));
    if (context.clipToRectangleList (m_invalid))
    {
        if (!m_owner.isOpaque())
        {
            // What was drawn there before would show through a see-through paint.
            context.setFill (juce::Colours::transparentBlack);
            context.fillRect (m_invalid.getBounds(), true);
            context.setFill (juce::Colours::black);
        }
        m_owner.paintEntireComponent (ig, true);
    }
    m_invalid.clear();
}

void RegionImageCache::paint (juce::Graphics& g)
{
    const auto bounds = m_owner.getLocalBounds();
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto shown = g.getClipBounds().getIntersection (bounds);
    if (shown.isEmpty() || !(scale > 0.0f))
        return;

    // The clip is known only by its bounds and by whether it meets an area: it is probed in tiles of the
    // image, and each row's run of tiles it meets is copied, in the image's own pixels so that no two copies
    // overlap. (A scaled clip answers for its bounds only: then every tile meets it.)
    constexpr int tileWidth = 64, tileHeight = 16;
    const auto physical = (shown.toFloat() * scale).getSmallestIntegerContainer();
    m_runs.clear();
    int tiles = 0, met = 0;
    for (int y = physical.getY(); y < physical.getBottom(); y += tileHeight)
    {
        bool inRun = false;
        for (int x = physical.getX(); x < physical.getRight(); x += tileWidth)
        {
            const auto tile =
                juce::Rectangle<int>::leftTopRightBottom (x, y, std::min (x + tileWidth, physical.getRight()),
                                                          std::min (y + tileHeight, physical.getBottom()));
            ++tiles;
            if (!g.clipRegionIntersects ((tile.toFloat() / scale).getSmallestIntegerContainer()))
            {
                inRun = false;
                continue;
            }
            ++met;
            if (inRun)
                m_runs.back().setRight (tile.getRight());
            else
                m_runs.push_back (tile);
            inRun = true;
        }
    }
    if (m_runs.empty())
        return;
    const auto whole = (bounds.toFloat() * scale).getSmallestIntegerContainer();
    const int wholeTiles = ((whole.getWidth() + tileWidth - 1) / tileWidth) *
                           ((whole.getHeight() + tileHeight - 1) / tileHeight);
    const bool imageOutOfDate = m_image.isNull() || m_image.getBounds() != whole || scale != m_scale ||
                                m_invalid.containsRectangle (shown);
    if (imageOutOfDate && met * 2 >= wholeTiles)
        return m_owner.paintEntireComponent (g, false);

    update (scale);
    g.setColour (juce::Colours::black.withAlpha (m_owner.getAlpha()));
    const auto copy = [&] (juce::Rectangle<int> source)
    {
        source = source.getIntersection (m_image.getBounds());
        if (!source.isEmpty())
            g.drawImageTransformed (m_image.getClippedImage (source),
                                    juce::AffineTransform::translation (static_cast<float> (source.getX()),
                                                                        static_cast<float> (source.getY()))
                                        .scaled (1.0f / scale),
                                    false);
    };
    if (met == tiles)
        return copy (physical);
    for (const auto& run : m_runs)
        copy (run);
}

bool RegionImageCache::invalidateAll()
{
    m_invalid = m_owner.getLocalBounds();
    return true;
}

bool RegionImageCache::invalidate (const juce::Rectangle<int>& area)
{
    m_invalid.add (area.getIntersection (m_owner.getLocalBounds()));
    // Many small areas before a paint (edits faster than the screen) cost more to keep apart than to paint.
    if (m_invalid.getNumRectangles() > 16)
        m_invalid = m_invalid.getBounds();
    return true;
}

void RegionImageCache::releaseResources()
{
    m_image = {};
}
} // namespace wr
