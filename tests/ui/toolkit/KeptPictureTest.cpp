// An opaque component kept as a picture shows, pixel for pixel, what painting it shows, paints again only
// what was invalidated, and paints directly where a copy could not be one of whole pixels.

#include "ui/toolkit/core/KeptPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace wr::test
{
namespace
{
    /** Opaque but for its right column, which it covers only in part: there a paint blends with what lies
        under it. A see-through child over a pattern no two pixels of which are alike; records its clips. */
    class Screen final : public juce::Component
    {
    public:
        Screen()
        {
            setOpaque (true);
            addAndMakeVisible (child);
            child.setBounds (40, 30, 25, 25);
        }
        void paint (juce::Graphics& g) override
        {
            clips.push_back (g.getClipBounds());
            // Left unpainted: there the screen shows what lies under it.
            for (const auto& hole : holes)
                g.excludeClipRegion (hole);
            g.setColour (juce::Colour (0xff101820));
            g.fillRect (getLocalBounds().toFloat().withTrimmedRight (0.5f));
            for (int y = 0; y < getHeight(); y += 5)
                for (int x = 0; x < getWidth(); x += 5)
                {
                    g.setColour (juce::Colour ((juce::uint8) (x * 2), (juce::uint8) (y * 3),
                                               (juce::uint8) ((x + y) % 256),
                                               (juce::uint8) (128 + (x + y) % 128)));
                    g.fillEllipse ((float)x + 0.3f, (float)y, 5.5f, 4.5f);
                }
        }
        struct Child final : juce::Component
        {
            void paint (juce::Graphics& g) override
            {
                g.setColour (colour);
                g.fillEllipse (getLocalBounds().toFloat().reduced (2.5f));
            }
            juce::Colour colour{0xc0204060u};
        } child;
        std::vector<juce::Rectangle<int>> clips;
        juce::RectangleList<int> holes;
    };

    /** A screen in a window that paints black where no opaque child covers it, as the editor does. */
    struct Window final : juce::Component
    {
        Window()
        {
            setSize (200, 120);
            screen.setSize (200, 120);
            addAndMakeVisible (screen);
        }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
        Screen screen;
    };

    juce::Image paint (juce::Component& window, float scale = 1.0f,
                       juce::Colour backdrop = juce::Colours::transparentBlack)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float)window.getWidth() * scale),
                           juce::roundToInt ((float)window.getHeight() * scale), true);
        juce::Graphics g (image);
        g.fillAll (backdrop);
        g.addTransform (juce::AffineTransform::scale (scale));
        window.paintEntireComponent (g, false);
        return image;
    }

    /** Pixels that differ at all, or (with a tolerance) by more than the last bits of blending, which JUCE's
        paint clipped to an area (a window's repaint of what changed) gives the pixels along the area's edge.
     */
    int differingPixels (const juce::Image& a, const juce::Image& b, int tolerance = 0)
    {
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                count += std::abs (p.getAlpha() - q.getAlpha()) > tolerance ||
                         std::abs (p.getRed() - q.getRed()) > tolerance ||
                         std::abs (p.getGreen() - q.getGreen()) > tolerance ||
                         std::abs (p.getBlue() - q.getBlue()) > tolerance;
            }
        return count;
    }

    KeptPicture* keptPictureOf (juce::Component& c)
    {
        return dynamic_cast<KeptPicture*> (c.getCachedComponentImage());
    }
} // namespace

TEST (KeptPicture, ShowsExactlyWhatAPaintShowsAndPaintsAgainOnlyWhatChanged)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Window direct, kept;
    KeptPicture::attachTo (kept.screen);

    EXPECT_EQ (differingPixels (paint (kept), paint (direct)), 0);
    ASSERT_TRUE (keptPictureOf (kept.screen)->isKept());
    ASSERT_EQ (kept.screen.clips.size(), 1u);

    // Nothing changed: a copy, no paint, the same pixels.
    EXPECT_EQ (differingPixels (paint (kept), paint (direct)), 0);
    EXPECT_EQ (kept.screen.clips.size(), 1u);

    // A change of a child shows, and only its part is painted again.
    for (auto* window : {&direct, &kept})
    {
        window->screen.child.colour = juce::Colour (0xe0f0a010u);
        window->screen.child.repaint();
    }
    const auto changed = paint (kept);
    EXPECT_EQ (differingPixels (changed, paint (direct), 3), 0);
    EXPECT_EQ (changed.getPixelAt (52, 42), paint (direct).getPixelAt (52, 42));
    ASSERT_EQ (kept.screen.clips.size(), 2u);
    EXPECT_EQ (kept.screen.clips.back(), kept.screen.child.getBounds());

    // Off the screen JUCE repaints nothing for a child moved, hidden behind another or taken away: the
    // picture is painted again when the layout changed.
    for (auto* window : {&direct, &kept})
        window->screen.child.setTopLeftPosition (120, 60);
    EXPECT_EQ (differingPixels (paint (kept), paint (direct)), 0);
    for (auto* window : {&direct, &kept})
        window->screen.removeChildComponent (&window->screen.child);
    EXPECT_EQ (differingPixels (paint (kept), paint (direct)), 0);
    const auto painted = kept.screen.clips.size();
    EXPECT_EQ (differingPixels (paint (kept), paint (direct)), 0);
    EXPECT_EQ (kept.screen.clips.size(), painted);
}

TEST (KeptPicture, ACopyOverAnUnchangedPictureShowsWhatBlendingThePictureShows)
{
    // Over a backdrop a picture that is not opaque everywhere shows through where it is not; a copy that took
    // those pixels for opaque would hide it. One hole, and more holes than the copy clips around (one a row).
    juce::RectangleList<int> rows;
    for (int y = 10; y < 100; y += 3)
        rows.add ({60 + y, y, 20, 1});
    for (const auto& holes : {juce::RectangleList<int> ({70, 40, 30, 20}), rows})
    {
        juce::ScopedJuceInitialiser_GUI gui;
        Window direct, kept;
        KeptPicture::attachTo (kept.screen);
        const auto backdrop = juce::Colour (0xff3070b0);
        const auto compare = [&] (const char* step)
        {
            const juce::String what =
                juce::String (step) + ", " + juce::String (holes.getNumRectangles()) + " holes";
            // A picture's first paint blends all of it; its second copies it: the same pixels.
            Window fresh;
            fresh.screen.holes = kept.screen.holes;
            KeptPicture::attachTo (fresh.screen);
            const auto blended = paint (fresh, 1.0f, backdrop);
            EXPECT_EQ (differingPixels (paint (fresh, 1.0f, backdrop), blended), 0) << what;
            // A picture painted again in part differs by the last bits of blending along the part's edge.
            for (int round = 0; round < 2; ++round)
            {
                EXPECT_EQ (differingPixels (paint (kept, 1.0f, backdrop), blended, 3), 0) << what;
                EXPECT_EQ (differingPixels (paint (kept), paint (direct), 3), 0) << what;
            }
        };
        compare ("opaque but for its right column");

        for (auto* window : {&direct, &kept})
        {
            window->screen.holes = holes;
            window->screen.repaint (holes.getBounds());
        }
        const auto painted = kept.screen.clips.size();
        compare ("with holes");
        EXPECT_EQ (kept.screen.clips.size(), painted + 1) << "the holes' area painted again once";

        for (auto* window : {&direct, &kept})
        {
            window->screen.holes.clear();
            window->screen.repaint (holes.getBounds());
        }
        compare ("holes filled again");
    }
}

TEST (KeptPicture, AScaledPaintOrAKeepingAncestorPaintsDirectly)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Window direct, kept;
    KeptPicture::attachTo (kept.screen);
    for (const float scale : {1.5f, 2.0f})
    {
        const auto before = kept.screen.clips.size();
        EXPECT_EQ (differingPixels (paint (kept, scale), paint (direct, scale)), 0) << scale;
        EXPECT_FALSE (keptPictureOf (kept.screen)->isKept()) << scale;
        EXPECT_EQ (kept.screen.clips.size(), before + 1) << scale;
    }

    // The window kept as a picture of its own (as an OpenGL context keeps it): the screen keeps none.
    paint (kept);
    ASSERT_TRUE (keptPictureOf (kept.screen)->isKept());
    kept.setBufferedToImage (true);
    juce::Image image (juce::Image::ARGB, 200, 120, true);
    juce::Graphics g (image);
    kept.screen.repaint();
    juce::Component outer;
    outer.addAndMakeVisible (kept);
    outer.setSize (200, 120);
    outer.paintEntireComponent (g, false);
    EXPECT_FALSE (keptPictureOf (kept.screen)->isKept());
    EXPECT_EQ (differingPixels (image, paint (direct)), 0);
    outer.removeChildComponent (&kept);
}
} // namespace wr::test
