// A see-through component kept as an image that is copied only where it draws shows, over any background,
// through any clip and at any scale, exactly what JUCE's own kept image shows, before and after a change.

#include "ui/toolkit/core/SparseImageCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace wr::test
{
namespace
{
    /** Draws little: a thin line, a translucent slanted corner and a child square, and clear rows between. */
    class Sparse final : public juce::Component
    {
    public:
        Sparse()
        {
            addAndMakeVisible (child);
            child.setBounds (150, 70, 20, 9);
        }
        void paint (juce::Graphics& g) override
        {
            g.setColour (juce::Colour (0xff30c050u));
            g.drawLine (3.0f, lineY, (float)getWidth() - 7.0f, lineY + 0.4f, 1.5f);
            juce::Path corner;
            corner.addTriangle (10.5f, 40.0f, 90.0f, 95.0f, 10.0f, 95.0f);
            g.setColour (juce::Colour (0x90ff8020u));
            g.fillPath (corner);
        }
        struct Child final : juce::Component
        {
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0x60204080u)); }
        } child;
        float lineY = 12.3f;
    };

    /** A parent that paints an opaque background no two rows of which are alike, so that a copy that blended
        wrongly or at the wrong place shows. */
    struct Host final : juce::Component
    {
        Host()
        {
            setSize (230, 130);
            addAndMakeVisible (sparse);
            sparse.setBounds (17, 11, 201, 103);
        }
        void paint (juce::Graphics& g) override
        {
            for (int y = 0; y < getHeight(); ++y)
            {
                g.setColour (
                    juce::Colour ((juce::uint8) (y * 2), (juce::uint8) (255 - y), (juce::uint8) (y * 7)));
                g.fillRect (0, y, getWidth(), 1);
            }
        }
        Sparse sparse;
    };

    juce::Image paint (Host& host, float scale, std::optional<juce::Rectangle<int>> clip)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float)host.getWidth() * scale),
                           juce::roundToInt ((float)host.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        if (!clip || g.reduceClipRegion (*clip))
            host.paintEntireComponent (g, false);
        return image;
    }

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < a.getHeight(); ++y)
            if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y),
                             (std::size_t) (a.getWidth() * 4)) != 0)
                return false;
        return true;
    }

    struct Case
    {
        float scale;
        std::optional<juce::Rectangle<int>> clip;
    };

    class SparseImageCacheTest : public ::testing::TestWithParam<Case>
    {
    protected:
        juce::ScopedJuceInitialiser_GUI gui;
    };
} // namespace

TEST_P (SparseImageCacheTest, ShowsWhatTheStandardKeptImageShowsBeforeAndAfterAChange)
{
    const auto [scale, clip] = GetParam();
    Host standard, sparse;
    standard.sparse.setBufferedToImage (true);
    SparseImageCache::attachTo (sparse.sparse);

    juce::Image before;
    for (int paintNumber = 0; paintNumber < 2; ++paintNumber) // the second copies the kept image unchanged
    {
        before = paint (sparse, scale, clip);
        EXPECT_TRUE (samePixels (paint (standard, scale, clip), before))
            << "scale " << scale << ", paint " << paintNumber;
    }

    // The line moves from one clear row to another, and the child's corner gets a new colour: both show.
    for (auto* host : {&standard, &sparse})
    {
        host->sparse.lineY = 57.0f;
        host->sparse.repaint (0, 0, host->sparse.getWidth(), 60);
        host->sparse.child.setBounds (150, 60, 20, 30);
    }
    const auto changed = paint (sparse, scale, clip);
    EXPECT_TRUE (samePixels (paint (standard, scale, clip), changed)) << "scale " << scale;
    EXPECT_FALSE (samePixels (before, changed));
}

INSTANTIATE_TEST_SUITE_P (ScalesAndClips, SparseImageCacheTest,
                          ::testing::Values (Case{1.0f, std::nullopt},
                                             Case{1.0f, juce::Rectangle<int> (40, 5, 90, 60)},
                                             Case{1.5f, std::nullopt},
                                             Case{1.5f, juce::Rectangle<int> (40, 5, 90, 60)},
                                             Case{1.25f, std::nullopt}));

TEST (SparseImageCache, CopiesOnlyTheRowsThatHoldAPixel)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Rule final : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            if (drawn)
                g.fillRect (20, 40, 100, 2);
        }
        bool drawn = true;
    };
    juce::Component parent;
    parent.setSize (300, 120);
    Rule rule;
    rule.setBounds (0, 0, 300, 120);
    parent.addAndMakeVisible (rule);
    SparseImageCache::attachTo (rule);
    auto* cache = dynamic_cast<SparseImageCache*> (rule.getCachedComponentImage());
    ASSERT_NE (cache, nullptr);

    juce::Image image (juce::Image::ARGB, 300, 120, true);
    {
        juce::Graphics g (image);
        parent.paintEntireComponent (g, false);
    }
    ASSERT_EQ (cache->getDrawnBands().size(), 1u);
    EXPECT_EQ (cache->getDrawnBands()[0], juce::Rectangle<int> (20, 40, 100, 2));

    rule.drawn = false;
    rule.repaint();
    {
        juce::Graphics g (image);
        parent.paintEntireComponent (g, false);
    }
    EXPECT_TRUE (cache->getDrawnBands().empty());
}
} // namespace wr::test
