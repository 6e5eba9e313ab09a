// A component kept as an image paints again only what was invalidated, and what it shows through any clip
// and at any scale is what painting it directly shows.

#include "ui/toolkit/core/RegionImageCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace wr::test
{
namespace
{
    /** Paints a pattern no two pixels of which are alike (so a copy from the wrong place shows), over a child
        square, and records the clip of every paint. */
    class Pattern final : public juce::Component
    {
    public:
        Pattern()
        {
            addAndMakeVisible (child);
            child.setBounds (40, 30, 25, 25);
        }
        void paint (juce::Graphics& g) override
        {
            clips.push_back (g.getClipBounds());
            for (int y = 0; y < getHeight(); y += 5)
                for (int x = 0; x < getWidth(); x += 5)
                {
                    g.setColour (juce::Colour ((juce::uint8) (x * 2), (juce::uint8) (y * 3),
                                               (juce::uint8) ((x + y) % 256),
                                               (juce::uint8) (128 + (x + y) % 128)));
                    g.fillEllipse ((float)x, (float)y, 5.5f, 4.5f);
                }
        }
        struct Child final : juce::Component
        {
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xc0204060u)); }
        } child;
        std::vector<juce::Rectangle<int>> clips;
    };

    /** A pattern inside a parent of its size: a kept image stands in for its component only when the parent
        paints it. */
    struct Hosted
    {
        Hosted (int width, int height)
        {
            parent.setSize (width, height);
            pattern.setSize (width, height);
            parent.addAndMakeVisible (pattern);
        }
        juce::Component parent;
        Pattern pattern;
    };

    juce::Rectangle<int> physical (juce::Rectangle<int> r, float scale)
    {
        return (r.toFloat() * scale).getSmallestIntegerContainer();
    }

    /** Paints `c` as its parent does, which is where a kept image stands in for the component (taking it out
        of its parent would drop the image). */
    juce::Image paint (juce::Component& c, float scale, std::optional<juce::Rectangle<int>> clip = {})
    {
        auto& parent = *c.getParentComponent();
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float)c.getWidth() * scale),
                           juce::roundToInt ((float)c.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        if (!clip || g.reduceClipRegion (*clip))
            parent.paintEntireComponent (g, false);
        return image;
    }

    /** Pixels that differ by more than the last bits of blending, which depend on where a clip's edge lies.
     */
    int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                if (std::abs (p.getAlpha() - q.getAlpha()) > 3 || std::abs (p.getRed() - q.getRed()) > 3 ||
                    std::abs (p.getGreen() - q.getGreen()) > 3 || std::abs (p.getBlue() - q.getBlue()) > 3)
                    ++count;
            }
        return count;
    }
} // namespace

TEST (RegionImageCache, ShowsWhatAPaintShowsAndPaintsAgainOnlyWhatWasInvalidated)
{
    juce::ScopedJuceInitialiser_GUI gui;
    for (const float scale : {1.0f, 1.5f})
    {
        Hosted directHost (200, 120), keptHost (200, 120);
        auto& direct = directHost.pattern;
        auto& kept = keptHost.pattern;
        RegionImageCache::attachTo (kept);
        const auto expected = paint (direct, scale);

        // The first paint of the whole draws the component: an image made now would only be copied once.
        EXPECT_EQ (differingPixels (paint (kept, scale), expected, expected.getBounds()), 0) << scale;
        ASSERT_EQ (kept.clips.size(), 1u);

        // A part of it makes the image, of the whole, and copies only that part, the right part.
        const juce::Rectangle<int> strip (30, 0, 17, 120);
        const auto clipped = paint (kept, scale, strip);
        EXPECT_EQ (differingPixels (clipped, expected, physical (strip, scale).reduced (1, 0)), 0) << scale;
        EXPECT_EQ (clipped.getPixelAt (juce::roundToInt (100 * scale), 10).getAlpha(), 0) << scale;
        ASSERT_EQ (kept.clips.size(), 2u) << scale;
        EXPECT_EQ (kept.clips.back(), kept.getLocalBounds()) << scale;

        // Shown again: a copy, no paint.
        EXPECT_EQ (differingPixels (paint (kept, scale), expected, expected.getBounds()), 0) << scale;
        EXPECT_EQ (kept.clips.size(), 2u) << scale;

        // An invalidated area is painted again, and only that area.
        const juce::Rectangle<int> area (50, 20, 10, 40);
        kept.repaint (area);
        EXPECT_EQ (differingPixels (paint (kept, scale), expected, expected.getBounds()), 0) << scale;
        ASSERT_EQ (kept.clips.size(), 3u) << scale;
        EXPECT_EQ (kept.clips.back(), area) << scale;

        // A child's repaint reaches the kept image too.
        kept.child.repaint();
        paint (kept, scale);
        ASSERT_EQ (kept.clips.size(), 4u) << scale;
        EXPECT_TRUE (kept.clips.back().contains (kept.child.getBounds())) << scale;
        EXPECT_LE (kept.clips.back().getWidth(), kept.child.getWidth() + 1) << scale;
    }
}

TEST (RegionImageCache, ManySmallAreasBeforeAPaintArePaintedAsOne)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Hosted keptHost (300, 100);
    auto& kept = keptHost.pattern;
    RegionImageCache::attachTo (kept);
    paint (kept, 1.0f);
    for (int i = 0; i < 40; ++i)
        kept.repaint (7 * i, i % 3 * 20, 3, 5);
    const auto expected = []
    {
        Hosted direct (300, 100);
        return paint (direct.pattern, 1.0f);
    }();
    EXPECT_EQ (differingPixels (paint (kept, 1.0f), expected, expected.getBounds()), 0);
    ASSERT_EQ (kept.clips.size(), 2u);
    EXPECT_TRUE (kept.clips.back().contains (juce::Rectangle<int> (0, 0, 276, 45)));
}

TEST (RegionImageCache, ThinStripsFarApartAreCopiedAloneAndAChangedWholeIsDrawnDirectly)
{
    juce::ScopedJuceInitialiser_GUI gui;
    for (const float scale : {1.0f, 1.5f})
    {
        Hosted directHost (400, 300), keptHost (400, 300);
        auto& direct = directHost.pattern;
        auto& kept = keptHost.pattern;
        auto& keptParent = keptHost.parent;
        RegionImageCache::attachTo (kept);
        const auto expected = paint (direct, scale);

        // A crosshair: one row and one column across everything, and a square between them.
        const std::vector<juce::Rectangle<int>> areas{{0, 150, 400, 1}, {200, 0, 1, 300}, {300, 40, 10, 10}};
        const auto paintCrosshair = [&]
        {
            juce::Image image (juce::Image::ARGB, expected.getWidth(), expected.getHeight(), true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            juce::RectangleList<int> cross;
            for (const auto& area : areas)
                cross.add (area);
            if (g.reduceClipRegion (cross))
                keptParent.paintEntireComponent (g, false);
            return image;
        };
        // A scaled clip tells only its bounds, which here cover everything: there the paint is drawn directly
        // (no image yet) or copied whole, and only the pixels are checked.
        const bool tiled = scale == 1.0f;
        for (int round = 0; round < 2; ++round)
        {
            const auto image = paintCrosshair();
            // The image is made for the first, and painted once: the second is copied.
            if (tiled)
            {
                EXPECT_EQ (kept.clips.size(), 1u);
            }
            for (const auto& area : areas)
                EXPECT_EQ (differingPixels (image, expected, physical (area, scale).reduced (1)), 0) << scale;
            // Nothing copied beside them.
            if (tiled)
            {
                EXPECT_EQ (image.getPixelAt (100, 100).getAlpha(), 0);
            }
        }
        if (!tiled)
            continue;

        // A change of the whole, painted whole, is drawn directly; the image is painted again only when a
        // small paint needs it.
        kept.repaint();
        EXPECT_EQ (differingPixels (paint (kept, scale), expected, expected.getBounds()), 0);
        ASSERT_EQ (kept.clips.size(), 2u);
        paintCrosshair();
        EXPECT_EQ (kept.clips.size(), 3u);
        EXPECT_EQ (kept.clips.back(), kept.getLocalBounds());
    }
}
} // namespace wr::test
