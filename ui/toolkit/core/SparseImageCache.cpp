/*
 * Paints a component into an image that is kept between paints, then copies only the bands of rows
 * that hold something visible. Invalidation merely shrinks the valid area; the next paint redraws
 * what is missing from it, rescans the touched rows for their first and last visible pixel, and
 * joins neighbouring rows into bands. The image, the valid area, the row spans and the bands
 * describe the same pixels, so they must change together. Pictures no longer needed go back to
 * SpareImages and may come from there too.
 */
#include "ui/toolkit/core/SparseImageCache.h"

#include "ui/toolkit/core/SpareImages.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace wr
{
namespace
{
    /** Rows joined into one copy at most: enough that a slanted edge costs few copies, few enough that its
        clear part copied along stays small. */
    constexpr int bandHeight = 16;
} // namespace

void SparseImageCache::attachTo (juce::Component& component)
{
    // The component owns what it is handed and deletes it with itself or the next cache.
    component.setCachedComponentImage (std::make_unique<SparseImageCache> (component).release());
}

void SparseImageCache::paint (juce::Graphics& g)
{
    m_scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto compBounds = m_owner.getLocalBounds();
    const auto imageBounds = compBounds * m_scale;
    const bool opaque = m_owner.isOpaque();

    bool cleared = false; // a new image starts clear
    if (m_image.isNull() || m_image.getBounds() != imageBounds)
    {
        // A new see-through image is handed out clear, so the clearing fill further down can be
        // skipped for it.
        cleared = !opaque;
        // The exchange leaves no reference in the member, because giveBack keeps a picture only
        // when the reference it receives is the last one.
        SpareImages::giveBack (std::exchange (m_image, {}));
        m_image = SpareImages::take (opaque ? juce::Image::RGB : juce::Image::ARGB,
                                     juce::jmax (1, imageBounds.getWidth()),
                                     juce::jmax (1, imageBounds.getHeight()), !opaque);
        m_validArea.clear();
        m_rows.assign (static_cast<std::size_t> (m_image.getHeight()), Span{});
    }

    if (!m_validArea.containsRectangle (compBounds))
    {
        // Worked out before the valid area is widened below, since it decides which rows are
        // scanned again.
        juce::RectangleList<int> invalid (compBounds);
        invalid.subtract (m_validArea);
        {
            // The graphics object ends with this block, so drawing is finished before scanRows
            // reads the pixels.
            juce::Graphics imG (m_image);
            auto& lg = imG.getInternalContext();
            lg.addTransform (juce::AffineTransform::scale (m_scale));
            // What is still valid is cut out of the clip, so neither the clearing fill nor the
            // owner's paint touches it.
            for (auto& i : m_validArea)
                lg.excludeClipRectangle (i);
            if (!opaque && !cleared)
            {
                lg.setFill (juce::Colours::transparentBlack);
                // The fill replaces pixels instead of blending; transparent black blended over old
                // content would leave it standing.
                lg.fillRect (compBounds, true);
                lg.setFill (juce::Colours::black);
            }
            m_owner.paintEntireComponent (imG, true);
        }
        // A scaled paint may touch the pixel beside its area.
        const auto rows =
            (invalid.getBounds().toFloat() * m_scale).getSmallestIntegerContainer().expanded (0, 1);
        // The extra row on each side can lie outside the image: rows 0 to 20 arrive here as -1 to
        // 21, and scanRows clamps them.
        scanRows (rows.getY(), rows.getBottom());
    }

    m_validArea = compBounds;

    // An image is drawn with the opacity of the current colour. The owner's alpha was ignored
    // while painting into the image, so it is applied here, once.
    g.setColour (juce::Colours::black.withAlpha (m_owner.getAlpha()));
    // An opaque component gets an RGB image, whose rows are never scanned, so it has no bands to
    // copy.
    if (opaque || m_scale != 1.0f)
    {
        g.drawImageTransformed (
            m_image,
            juce::AffineTransform::scale ((float)compBounds.getWidth() / (float)imageBounds.getWidth(),
                                          (float)compBounds.getHeight() / (float)imageBounds.getHeight()),
            false);
        return;
    }
    // At scale 1 image pixels and component coordinates coincide, so a band serves as clip test,
    // source area and target position alike.
    for (const auto& band : m_bands)
        if (g.clipRegionIntersects (band))
            g.drawImageAt (m_image.getClippedImage (band), band.getX(), band.getY());
}

// Only the given rows are read again, while the bands are rebuilt from the spans of all rows,
// because a changed row can split or join bands beyond the range.
void SparseImageCache::scanRows (int top, int bottom)
{
    if (m_image.getFormat() == juce::Image::ARGB)
    {
        top = std::max (top, 0);
        bottom = std::min (bottom, m_image.getHeight());
        const juce::Image::BitmapData data (m_image, juce::Image::BitmapData::readOnly);
        const int width = m_image.getWidth();
        for (int y = top; y < bottom; ++y)
        {
            // Premultiplied: only an all-zero pixel leaves what is under it as it was.
            const auto* line = reinterpret_cast<const juce::uint32*> (data.getLinePointer (y));
            int left = 0;
            // With a width of 8 and pixels 2 and 5 visible, the span becomes [2, 6). In a clear
            // row left reaches the width and the second loop does not run, which gives the empty
            // span [8, 8).
            while (left < width && line[left] == 0)
                ++left;
            int right = width;
            while (right > left && line[right - 1] == 0)
                --right;
            m_rows[static_cast<std::size_t> (y)] = {left, right};
        }
    }

    m_bands.clear();
    const int height = static_cast<int> (m_rows.size());
    for (int y = 0; y < height;)
    {
        if (m_rows[static_cast<std::size_t> (y)].left >= m_rows[static_cast<std::size_t> (y)].right)
        {
            ++y;
            continue;
        }
        int left = m_rows[static_cast<std::size_t> (y)].left,
            right = m_rows[static_cast<std::size_t> (y)].right;
        const int start = y;
        // A band ends at a clear row or after bandHeight rows, and y then stands on the first row
        // not taken. Twenty visible rows from 0 give bands 0 to 16 and 16 to 20.
        for (++y; y < height && y - start < bandHeight; ++y)
        {
            const auto& row = m_rows[static_cast<std::size_t> (y)];
            if (row.left >= row.right)
                break;
            // The band spans the widest reach of its rows: [2, 6) and [4, 9) give [2, 9).
            left = std::min (left, row.left);
            right = std::max (right, row.right);
        }
        m_bands.push_back (juce::Rectangle<int>::leftTopRightBottom (left, start, right, y));
    }
}

bool SparseImageCache::invalidateAll()
{
    m_validArea.clear();
    // True tells JUCE to repaint the window area as well, which leads to the paint that refills
    // the image.
    return true;
}

bool SparseImageCache::invalidate (const juce::Rectangle<int>& area)
{
    m_validArea.subtract (area);
    return true;
}

void SparseImageCache::releaseResources()
{
    // The valid area can stay as it is, because paint clears it whenever it finds no image.
    SpareImages::giveBack (std::exchange (m_image, {}));
    m_bands.clear();
}
} // namespace wr
