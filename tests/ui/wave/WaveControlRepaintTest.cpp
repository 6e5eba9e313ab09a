// What a step of the wave editor repaints: a point drag on a wave of hundreds of points asks for the areas
// around the point, its crosshairs and the changed piece of line only, and painting just those areas over
// the last picture gives the picture a full paint of the new state gives.

#include "WaveControlTestSupport.h"

#include <cmath>

namespace wr::test
{
namespace
{
    /** Keeps the control's last picture and repaints only the areas invalidated since, as a window does;
        records those areas. */
    class IncrementalPicture final : public juce::CachedComponentImage
    {
    public:
        explicit IncrementalPicture (juce::Component& owner) : m_owner (owner) {}

        void paint (juce::Graphics& g) override
        {
            const auto bounds = m_owner.getLocalBounds();
            if (m_image.isNull())
            {
                m_image = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
                m_valid.clear();
            }
            if (!m_valid.containsRectangle (bounds))
            {
                juce::Graphics imageGraphics (m_image);
                auto& context = imageGraphics.getInternalContext();
                for (const auto& r : m_valid)
                    context.excludeClipRectangle (r);
                context.setFill (juce::Colours::transparentBlack);
                context.fillRect (bounds, true);
                context.setFill (juce::Colours::black);
                m_owner.paintEntireComponent (imageGraphics, true);
            }
            m_valid = bounds;
            g.drawImageAt (m_image, 0, 0);
        }
        bool invalidateAll() override
        {
            m_wholeInvalidated = true;
            m_valid.clear();
            return true;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            m_invalidated.add (area);
            m_valid.subtract (area);
            return true;
        }
        void releaseResources() override { m_image = {}; }

        /** The areas invalidated since the last call, and whether the whole control was. */
        std::pair<juce::RectangleList<int>, bool> takeInvalidated()
        {
            auto result = std::make_pair (m_invalidated, m_wholeInvalidated);
            m_invalidated.clear();
            m_wholeInvalidated = false;
            return result;
        }

    private:
        juce::Component& m_owner;
        juce::Image m_image;
        juce::RectangleList<int> m_valid;
        juce::RectangleList<int> m_invalidated;
        bool m_wholeInvalidated = false;
    };

    /** The number of pixels in which two pictures of one size differ by more than the last bits of blending
        (which depend on the shape of the clip): a marker or line left behind or missing differs by far more.
     */
    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                if (std::abs (p.getAlpha() - q.getAlpha()) > 3 || std::abs (p.getRed() - q.getRed()) > 3 ||
                    std::abs (p.getGreen() - q.getGreen()) > 3 || std::abs (p.getBlue() - q.getBlue()) > 3)
                    ++count;
            }
        return count;
    }

    std::int64_t coveredPixels (const juce::RectangleList<int>& areas)
    {
        std::int64_t sum = 0;
        for (const auto& r : areas)
            sum += static_cast<std::int64_t> (r.getWidth()) * r.getHeight();
        return sum;
    }
} // namespace

class WaveControlRepaintTest : public WaveControlFixture
{
protected:
    WaveControlRepaintTest()
    {
        control->getCurve().setStyle (StyleWrapper (&ProductStyles::editedWaveStyle,
                                                    std::make_tuple (WarpelId::Volume, Defs::Band::Mid)));
        control->getGrid().setStyle (StyleWrapper (&ProductStyles::waveGridStyle));
        // 500 points on a sine, alternately soft and hard.
        std::vector<WavePoint> many;
        for (int i = 0; i < 500; ++i)
            many.push_back (
                {i * (8192 / 500), 0.8f * std::sin (0.05f * static_cast<float> (i)), i % 2 == 0 ? 1 : 3});
        setPoints (many);
        control->getCurve().timerCallback(); // the editor's tick after the new wave
        picture = new IncrementalPicture (*control);
        control->setCachedComponentImage (picture); // owned by the control
    }

    juce::Image paintIncrementally()
    {
        juce::Image image (juce::Image::ARGB, control->getWidth(), control->getHeight(), true);
        juce::Graphics g (image);
        picture->paint (g);
        return image;
    }

    juce::Image paintAfresh()
    {
        // The line and the grid keep pictures of their own: drop them, so that this paint draws everything.
        for (auto* child : control->getChildren())
            if (auto* kept = child->getCachedComponentImage())
                kept->invalidateAll();
        juce::Image image (juce::Image::ARGB, control->getWidth(), control->getHeight(), true);
        juce::Graphics g (image);
        control->paintEntireComponent (g, true);
        return image;
    }

    IncrementalPicture* picture = nullptr;
};

TEST_F (WaveControlRepaintTest, ADragStepRepaintsAroundThePointAndMatchesAFullPaint)
{
    const auto start = pixelOf (points()[250]);
    move (start);
    press (start);
    paintIncrementally();
    picture->takeInvalidated();

    struct Step
    {
        const char* name;
        juce::Point<int> offset;
    };
    for (const auto& step :
         {Step{"up", {0, -3}}, Step{"down", {0, 6}}, Step{"right", {1, 6}}, Step{"back", {0, 0}}})
    {
        drag (start + step.offset);
        control->getCurve().timerCallback(); // the editor's tick after the edit changes nothing more
        const auto [areas, whole] = picture->takeInvalidated();
        EXPECT_FALSE (whole) << step.name;
        EXPECT_GT (coveredPixels (areas), 0) << step.name;
        EXPECT_LT (coveredPixels (areas), 1040 * 395 / 20)
            << step.name << ": " << areas.getBounds().toString();
        if (step.offset.x == 0 && step.offset.y != 0)
        {
            EXPECT_LT (areas.getBounds().getHeight(), 60)
                << step.name << ": an upright move leaves the upright crosshair where it is";
        }
        const auto incremental = paintIncrementally();
        EXPECT_EQ (differingPixels (incremental, paintAfresh()), 0) << step.name;
    }
    release (start);
}

TEST_F (WaveControlRepaintTest, EditsNearThePeriodsEndsAndJumpsRepaintWhatTheyChange)
{
    // The first point's column also closes the line, and the line runs on into the margins; a jump past a
    // neighbour moves two markers.
    struct Case
    {
        const char* name;
        size_t point;
        juce::Point<int> offset;
    };
    for (const auto& c :
         {Case{"first point", 0, {0, -20}}, Case{"last point", 499, {0, 25}}, Case{"jump", 100, {60, 0}}})
    {
        const auto start = pixelOf (points()[c.point]);
        move (start);
        press (start);
        paintIncrementally();
        for (int i = 1; i <= 3; ++i)
        {
            drag (start + c.offset * i / 3);
            control->getCurve().timerCallback();
            EXPECT_EQ (differingPixels (paintIncrementally(), paintAfresh()), 0) << c.name << " step " << i;
        }
        release (start + c.offset);
        time += 1000;
    }
}
TEST_F (WaveControlRepaintTest, HoveringAlongTheWaveRepaintsTheRingsAndDotsItMoves)
{
    paintIncrementally();
    picture->takeInvalidated();
    // Onto a point, off it into the free area (the insert dot), and onto the line between points.
    const auto onPoint = pixelOf (points()[120]);
    for (const auto at : {onPoint, onPoint + juce::Point<int> (0, 60), pixelOf (points()[300]),
                          onPoint + juce::Point<int> (1, 0)})
    {
        move (at);
        const auto [areas, whole] = picture->takeInvalidated();
        EXPECT_FALSE (whole) << at.toString();
        EXPECT_LT (coveredPixels (areas), 1040 * 395 / 20) << at.toString();
        EXPECT_EQ (differingPixels (paintIncrementally(), paintAfresh()), 0) << at.toString();
    }
}
} // namespace wr::test
