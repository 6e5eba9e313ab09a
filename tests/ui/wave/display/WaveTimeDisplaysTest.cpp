/*
 * Paints the time background and the time offset strip into images and judges them by single
 * pixels and by counts of pixels in an exact colour. The fixture owns the atomics that the strip
 * reads through pointers, so a test changes a value and takes another snapshot without telling the
 * strip. Small traces supply the peaks: one checks the indices it is asked for, another has a
 * level the test can raise. The repaint test calls the timer callback by hand and asks a probe on
 * the parent which areas were repainted.
 */
#include "ui/wave/display/WaveTimeDisplays.h"

#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace wr::test
{
namespace
{
    // Opaque colours that differ in at least one whole channel, so an exact comparison tells them
    // apart and pixels blended at an edge do not count.
    constexpr juce::uint32 kLine = 0xffff0000, kPattern = 0xff00ff00, kPosition = 0xff0000ff,
                           kPointer = 0xffffff00;

    /** A ring of `count` entries, each spanning -0.5 .. 0.5. */
    class Ring : public WaveOffsetTrace
    {
    public:
        explicit Ring (int count) : m_count (count) {}
        bool isActive() const override { return true; }
        bool isUnusable() const override { return false; }
        int size() const override { return m_count; }
        // Checks the index on each call. With a count of 0 no index can pass, so a display that
        // reads an empty ring fails the test.
        std::pair<float, float> peak (int, int index) const override
        {
            EXPECT_GE (index, 0);
            EXPECT_LT (index, m_count);
            return {-0.5f, 0.5f};
        }

    private:
        int m_count;
    };

    int countColour (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y) == colour ? 1 : 0;
        return count;
    }
} // namespace

class WaveTimeDisplaysTest : public ToolkitFixture
{
protected:
    // The strip keeps reading these atomics, which belong to the fixture and therefore outlive the
    // strips that the tests create as locals.
    WaveTimeOffset::Sources sources() { return {&position, &speed, &rate, &hidden, &playing}; }

    // Both pointer keys get the same colour, so a test can look for the pointer without knowing
    // which of the two was used.
    StyleWrapper offsetStyle()
    {
        using K = WaveTimeOffsetKeys;
        return styles().give (StyleListBuilder()
                                  .set (K::OSCILLOSCOPE, juce::Colour (kLine))
                                  .set (K::CURRENT_POSITION, juce::Colour (kPosition))
                                  .set (K::POINTER, juce::Colour (kPointer))
                                  .set (K::POINTER_PAST_END, juce::Colour (kPointer))
                                  .build());
    }

    // With these defaults the pointer lands on the play position: 0.5 + 1.0 wraps to 0.5. Tests
    // that need to see the position line change `speed` first.
    std::atomic<float> position{0.5f}, speed{1.0f}, rate{1.0f}, hidden{0.0f};
    std::atomic<bool> playing{true};
};

// The line starts at the top left and falls by scale * height over the full width. Scale 0.5 meets
// the right edge at y = 50, scale 2 meets the bottom at x = 200. Zero, negative and NaN scales
// have no end point.
TEST_F (WaveTimeDisplaysTest, TheTimeLineEndsWhereItsScaleSays)
{
    using Point = juce::Point<float>;
    EXPECT_EQ (WaveTimeBackground::lineEnd (0.5f, 400.0f, 100.0f), Point (400.0f, 50.0f));
    EXPECT_EQ (WaveTimeBackground::lineEnd (2.0f, 400.0f, 100.0f), Point (200.0f, 100.0f));
    for (const float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE (WaveTimeBackground::lineEnd (scale, 400.0f, 100.0f).has_value()) << scale;
}

TEST_F (WaveTimeDisplaysTest, OnlyTheAreaUnderTheLineIsHatched)
{
    WaveTimeBackground background (
        &carrier, styles().give (StyleListBuilder()
                                     .set (WaveTimeBackgroundKeys::LINE, juce::Colour (kLine))
                                     .set (WaveTimeBackgroundKeys::PATTERN, juce::Colour (kPattern))
                                     .build()));
    background.setSize (400, 100);
    EXPECT_EQ (countColour (snapshot (background), juce::Colour (kPattern), {0, 0, 400, 100}), 0); // scale -1

    background.setTimeScale (2.0f); // the triangle (0, 0), (200, 100), (0, 100)
    const auto image = snapshot (background);
    // The line runs along y = x / 2, so at x = 60 it is at y = 30 and this whole rectangle lies
    // below it. The count is a lower bound because a hatch leaves gaps.
    EXPECT_GT (countColour (image, juce::Colour (kPattern), {0, 60, 60, 40}), 100);
    EXPECT_EQ (countColour (image, juce::Colour (kPattern), {210, 0, 190, 100}), 0);
    // From x = 60 on the line is at y = 30 or lower, so rows 0 to 19 are above it.
    EXPECT_EQ (countColour (image, juce::Colour (kPattern), {60, 0, 340, 20}), 0); // above the line
    EXPECT_GT (image.getPixelAt (100, 50).getRed(), 100);                          // on the line
}

TEST_F (WaveTimeDisplaysTest, APointerOnThePlayPositionDrawsTwoLinesAndNoBand)
{
    WaveTimeOffset offset (&carrier, sources(), offsetStyle());
    offset.setSize (211, 46); // display area (5, 3, 200, 40)
    offset.setTimeScale (1.0f);
    auto image = snapshot (offset);
    EXPECT_EQ (image.getPixelAt (105, 20), juce::Colour (kPointer)); // drawn over the position line
    // One column over the full height of 40 rows; a band in the pointer's colour would add to the
    // count.
    EXPECT_EQ (countColour (image, juce::Colour (kPointer), {5, 3, 200, 40}), 40);

    // A quarter period behind at 0.1 wraps: bands from the pointer to the right end and from the left end.
    position = 0.1f;
    speed = 0.75f;
    image = snapshot (offset);
    // The pointer is at position + speed, wrapped: 0.1 + 0.75 = 0.85, so x = 5 + 170 = 175. The
    // position line is at 5 + 0.1 * 200 = 25.
    const int pointer = 5 + (int)(0.85f * 200.0f), line = 5 + 20;
    EXPECT_EQ (image.getPixelAt (line, 20), juce::Colour (kPosition));
    EXPECT_GT (image.getPixelAt (pointer + 10, 20).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (line - 10, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 20).getAlpha(), 0); // between play line and pointer: nothing
}

TEST_F (WaveTimeDisplaysTest, NoPointerWithoutPlayOrWithValuesThatAreNotFinite)
{
    WaveTimeOffset offset (&carrier, sources(), offsetStyle());
    offset.setSize (211, 46);
    offset.setTimeScale (1.0f);
    const juce::Rectangle<int> area (5, 3, 200, 40);
    // Counts the pixels of the position line, which vanishes together with the pointer and so
    // shows whether either is drawn.
    auto pointerPixels = [&] { return countColour (snapshot (offset), juce::Colour (kPosition), area); };
    EXPECT_EQ (pointerPixels(), 0); // the pointer covers the position line; move it away
    // The pointer wraps to 0.5 + 0.5 = 1.0, the start of the area, and uncovers the position line
    // at x = 105.
    speed = 0.5f;
    EXPECT_EQ (pointerPixels(), 40);
    for (auto* source : {&position, &rate, &speed})
    {
        // Each source is restored before the next one is spoilt, so a single NaN has to be enough
        // to suppress the drawing.
        const float kept = source->load();
        *source = std::numeric_limits<float>::quiet_NaN();
        EXPECT_EQ (pointerPixels(), 0);
        *source = kept;
    }
    hidden = 1.0f;
    EXPECT_EQ (pointerPixels(), 0);
    hidden = 0.0f;
    playing = false;
    EXPECT_EQ (pointerPixels(), 0);
    // Without sources there is nothing to read, and the strip must still paint, just without a
    // position line.
    WaveTimeOffset unsourced (&carrier, {}, offsetStyle());
    unsourced.setSize (211, 46);
    unsourced.setTimeScale (1.0f);
    EXPECT_EQ (countColour (snapshot (unsourced), juce::Colour (kPosition), area), 0);
}

TEST_F (WaveTimeDisplaysTest, EmptyRingsAndAreasAreSkipped)
{
    WaveTimeOffset offset (&carrier, sources(), offsetStyle());
    offset.setTimeScale (1.0f);
    offset.setTrace (std::make_unique<Ring> (0));
    offset.setSize (211, 46);
    snapshot (offset); // an empty ring is not indexed
    offset.setTrace (std::make_unique<Ring> (64));
    EXPECT_EQ (snapshot (offset).getPixelAt (50, 23), juce::Colour (kLine)); // the trace at the centre

    rate = 100.0f;          // trail mode
    // The margins take 11 pixels of the width and 6 of the height (211 x 46 leaves 200 x 40), so
    // 10 x 6 leaves no area.
    offset.setSize (10, 6); // no display area: no trail images either
    snapshot (offset);
    EXPECT_FALSE (offset.hasTrailImages());
    offset.setSize (211, 46);
    snapshot (offset);
    EXPECT_TRUE (offset.hasTrailImages());
}

TEST_F (WaveTimeDisplaysTest, ATickRepaintsTheStripOnlyWhenItsPictureChanges)
{
    /** A ring whose entries all span -level .. level. */
    struct Level : WaveOffsetTrace
    {
        bool isActive() const override { return true; }
        bool isUnusable() const override { return false; }
        int size() const override { return 64; }
        std::pair<float, float> peak (int, int) const override { return {-level, level}; }
        float level = 0.0f;
    };
    juce::Component parent;
    parent.setBounds (0, 0, 211, 46);
    parent.setVisible (true);
    WaveTimeOffset offset (&carrier, sources(), offsetStyle());
    offset.setBounds (parent.getLocalBounds());
    parent.addAndMakeVisible (offset);
    offset.setTimeScale (1.0f);
    auto ring = std::make_unique<Level>();
    // The strip takes the ring over below; this pointer lets the cases change the level and is
    // valid as long as the strip holds that trace.
    auto* trace = ring.get();
    offset.setTrace (std::move (ring));
    playing = false;
    // Sits on the parent, so the areas it reports are in the parent's coordinates and compare
    // directly with the strip's bounds.
    auto& probe = RepaintProbe::attachTo (parent);
    offset.timerCallback(); // the first tick paints what there is
    // Discards the repaints of the setup, so the first case starts from a painted, unchanged
    // picture.
    probe.take();

    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool repaints;
    };
    // The cases run in order and each builds on the state the one before left, so moving or
    // removing one changes what the later ones test.
    const Case cases[] = {
        {"silence, the host stopped", [] {}, false},
        {"silence again", [] {}, false},
        {"a louder trace", [&] { trace->level = 0.25f; }, true},
        {"the same trace", [] {}, false},
        {"the LFO moving on, the pointer not shown", [&] { position = 0.7f; }, false},
        {"the host playing: the pointer shows", [&] { playing = true; }, true},
        {"the pointer where it was", [] {}, false},
        {"the pointer moving", [&] { position = 0.8f; }, true},
        {"the host stopped again", [&] { playing = false; }, true},
        {"another time scale", [&] { offset.setTimeScale (2.0f); }, true},
    };
    for (const auto& c : cases)
    {
        c.change();
        offset.timerCallback();
        const auto areas = probe.take();
        EXPECT_EQ (!areas.empty(), c.repaints) << c.what;
        for (const auto& area : areas)
            EXPECT_EQ (area, offset.getBounds()) << c.what;
    }
}

TEST (WaveTimeOffsetBlur, SpreadsEachRowOverTheRadius)
{
    // This test does not use the fixture and has to start JUCE itself.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Image in (juce::Image::ARGB, 5, 1, true), out (juce::Image::ARGB, 5, 1, true);
    {
        // The inner scope ends the write access before blurRows reads the image.
        juce::Image::BitmapData pixels (in, juce::Image::BitmapData::writeOnly);
        for (int channel = 0; channel < 4; ++channel)
            pixels.getPixelPointer (2, 0)[channel] = 200;
    }
    WaveTimeOffset::blurRows (in, out, 1);
    // Radius 1: the pixel itself weighs 1/2, its left neighbour 1/4.
    const juce::Image::BitmapData pixels (out, juce::Image::BitmapData::readOnly);
    // The 200 at x = 2 leaves 200 / 2 = 100 in place and gives 200 / 4 = 50 to x = 3. x = 1 stays
    // 0, because a pixel takes from its left side and not from its right.
    const int expected[] = {0, 0, 100, 50, 0};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ (pixels.getPixelPointer (x, 0)[3], expected[x]) << x;
}
} // namespace wr::test
