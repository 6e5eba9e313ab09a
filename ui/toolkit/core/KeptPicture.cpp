#include "ui/toolkit/core/KeptPicture.h"

#include "ui/toolkit/core/SpareImages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace wr
{
void KeptPicture::attachTo (juce::Component& component)
{
    jassert (component.isOpaque());
    // The component owns what it is handed and deletes it with itself or the next cache.
    component.setCachedComponentImage (std::make_unique<KeptPicture> (component).release());
}

bool KeptPicture::isUnderAKeepingAncestor() const
{
    for (auto* parent = m_owner.getParentComponent(); parent != nullptr;
         parent = parent->getParentComponent())
        if (parent->getCachedComponentImage() != nullptr)
            return true;
    return false;
}

namespace
{
    void addToDigest (size_t& digest, size_t value)
    {
        digest ^= value + 0x9e3779b97f4a7c15ull + (digest << 6) + (digest >> 2);
    }

    void digestLayout (const juce::Component& c, size_t& digest)
    {
        addToDigest (digest, reinterpret_cast<std::uintptr_t> (&c));
        addToDigest (digest, static_cast<size_t> (c.isVisible()));
        if (!c.isVisible())
            return;
        const auto b = c.getBounds();
        for (const int v : {b.getX(), b.getY(), b.getWidth(), b.getHeight(), c.getNumChildComponents()})
            addToDigest (digest, static_cast<size_t> (static_cast<unsigned> (v)));
        const auto t = c.getTransform();
        for (const float v : {t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12, c.getAlpha()})
            addToDigest (digest, std::hash<float>{}(v));
        for (const auto* child : c.getChildren())
            digestLayout (*child, digest);
    }
} // namespace

size_t KeptPicture::layoutDigest() const
{
    size_t digest = 0;
    for (const auto* child : m_owner.getChildren())
        digestLayout (*child, digest);
    return digest;
}

void KeptPicture::update()
{
    const auto bounds = m_owner.getLocalBounds();
    // On the screen JUCE repaints what a layout change uncovers and covers; the walk costs little against a
    // paint, but runs only where it is needed.
    if (!m_owner.isShowing())
    {
        const auto layout = layoutDigest();
        if (layout != m_layout)
            m_invalid = bounds;
        m_layout = layout;
    }
    if (m_image.isNull() || m_image.getBounds() != bounds)
    {
        releaseResources();
        m_image = SpareImages::take (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), false);
        m_invalid = bounds;
    }
    m_invalid.clipTo (bounds);
    if (m_invalid.isEmpty())
        return;
    for (const auto& area : m_invalid)
        m_image.clear (area);
    {
        juce::Graphics ig (m_image);
        if (ig.getInternalContext().clipToRectangleList (m_invalid))
            m_owner.paintEntireComponent (ig, true);
    }
    if (m_opaqueCopy.isValid())
        updateOpaqueCopy (m_invalid);
    m_invalid.clear();
}

void KeptPicture::updateOpaqueCopy (const juce::RectangleList<int>& areas)
{
    for (const auto& area : areas)
    {
        m_seeThrough.subtract (area);
        const juce::Image::BitmapData from (m_image, area.getX(), area.getY(), area.getWidth(),
                                            area.getHeight(), juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData to (m_opaqueCopy, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
        {
            int first = -1, last = -1;
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto& pixel = *reinterpret_cast<const juce::PixelARGB*> (from.getPixelPointer (x, y));
                reinterpret_cast<juce::PixelRGB*> (to.getPixelPointer (x, y))->set (pixel);
                if (pixel.getAlpha() != 0xff)
                {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
            if (first >= 0)
                m_seeThrough.add ({area.getX() + first, area.getY() + y, last - first + 1, 1});
        }
    }
    m_seeThrough.consolidate();
}

void KeptPicture::drawPicture (juce::Graphics& g) const
{
    // Past a few areas a clip made of them costs more than the blend it saves.
    constexpr int mostSeeThroughAreas = 16;
    if (!m_opaqueCopy.isValid() || m_seeThrough.getNumRectangles() > mostSeeThroughAreas)
    {
        g.drawImageAt (m_image, 0, 0);
        return;
    }
    {
        const juce::Graphics::ScopedSaveState state (g);
        for (const auto& area : m_seeThrough)
            g.excludeClipRegion (area);
        g.drawImageAt (m_opaqueCopy, 0, 0);
    }
    if (m_seeThrough.isEmpty())
        return;
    const juce::Graphics::ScopedSaveState state (g);
    if (g.reduceClipRegion (m_seeThrough))
        g.drawImageAt (m_image, 0, 0);
}

void KeptPicture::paint (juce::Graphics& g)
{
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f || m_owner.getWidth() <= 0 ||
        m_owner.getHeight() <= 0 || isUnderAKeepingAncestor())
    {
        releaseResources();
        m_owner.paintEntireComponent (g, false);
        return;
    }
    const bool wasKept = isKept();
    update();
    // The opaque copy is made once the picture serves a second paint: a first paint gains nothing from it.
    if (wasKept && !m_opaqueCopy.isValid())
    {
        m_opaqueCopy = SpareImages::take (juce::Image::RGB, m_image.getWidth(), m_image.getHeight(), false);
        m_seeThrough.clear();
        updateOpaqueCopy (m_image.getBounds());
    }
    // A copy of whole pixels, clipped to what the paint covers.
    g.setColour (juce::Colours::black.withAlpha (m_owner.getAlpha()));
    drawPicture (g);
}

bool KeptPicture::invalidateAll()
{
    m_invalid = m_owner.getLocalBounds();
    return true;
}

bool KeptPicture::invalidate (const juce::Rectangle<int>& area)
{
    m_invalid.add (area.getIntersection (m_owner.getLocalBounds()));
    // Many small areas before a paint (edits faster than the screen) cost more to keep apart than to paint.
    if (m_invalid.getNumRectangles() > 16)
        m_invalid = m_invalid.getBounds();
    return true;
}

KeptPicture::~KeptPicture()
{
    releaseResources();
}

void KeptPicture::releaseResources()
{
    // A closed editor's picture serves the next one opened: taken afresh, its megabytes would be faulted in
    // page by page by the first paint, at several times the cost of that paint.
    SpareImages::giveBack (std::exchange (m_image, {}));
    SpareImages::giveBack (std::exchange (m_opaqueCopy, {}));
}
} // namespace wr
