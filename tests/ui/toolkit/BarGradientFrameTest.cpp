#include "ElementTestSupport.h"

#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/GradientElement.h"

namespace wr
{
namespace
{
    using namespace test;

    class BarElementTest : public ElementFixture
    {
    protected:
        BarElement& makeBar (BarElement::Geometry geometry, AttributeList list, int width, int height)
        {
            return adopt (std::make_unique<BarElement> (&carrier, std::move (geometry), style (list)), width,
                          height);
        }
    };

    AttributeList barColours()
    {
        AttributeList list;
        list.set (BarElement::COLOURS.NORMAL, juce::Colour (kRed));
        return list;
    }
} // namespace

TEST_F (BarElementTest, BipolarBarSpansFromTheCentreWithItsMovingEndRounded)
{
    auto list = barColours();
    list.set (BarElement::CORNERS, Corners{4.0f});
    setValue (0.25f);
    auto& bar = makeBar (BarElement::horizontal (true), list, 100, 20);
    const auto image = snapshot (bar);
    EXPECT_EQ (bar.getOutline().getBounds(), juce::Rectangle<float> (25, 0, 25, 20));
    EXPECT_EQ (image.getPixelAt (30, 10), juce::Colour (kRed));
    EXPECT_EQ (image.getPixelAt (55, 10).getAlpha(), 0);
    // Left corners rounded, right corners square.
    EXPECT_LT (image.getPixelAt (25, 0).getAlpha(), 0x80);
    EXPECT_EQ (image.getPixelAt (49, 0), juce::Colour (kRed));
}

TEST_F (BarElementTest, HalfSideRadiusAndIgnoredZeroSumBorders)
{
    auto list = barColours();
    list.set (BarElement::CORNERS, Corners{Corners::halfOfSmallerSide});
    list.set (BarElement::IN_ADD_BORDERS, juce::BorderSize<float> (0.0f, 2.0f, 0.0f, -2.0f));
    setValue (1.0f);
    auto& bar = makeBar (BarElement::vertical (false), list, 6, 40);
    const auto image = snapshot (bar);
    EXPECT_EQ (bar.getOutline().getBounds(), juce::Rectangle<float> (0, 0, 6, 40));
    // Radius 3 (a radius of 2 would hold (0.8, 0.8)); the rounding leaves the corner pixel nearly empty.
    EXPECT_FALSE (bar.getOutline().contains (0.8f, 0.8f));
    EXPECT_TRUE (bar.getOutline().contains (1.0f, 1.5f));
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 0x20);
    EXPECT_EQ (image.getPixelAt (3, 3), juce::Colour (kRed));
}

TEST_F (BarElementTest, AddBordersGrowTheBarAndHandlesRideOnItsEnd)
{
    auto list = barColours();
    list.set (BarElement::IN_ADD_BORDERS, juce::BorderSize<float> (1.0f, 0.0f, 0.0f, 0.0f));
    list.set (BarElement::HANDLE_WIDTH, 4);
    auto& bar = makeBar (BarElement::horizontal (false), list, 100, 20);
    snapshot (bar);
    // No adapter: value 0, the bar is the handle alone, one pixel taller upward.
    EXPECT_EQ (bar.getOutline().getBounds(), juce::Rectangle<float> (0, -1, 4, 21));
}

TEST_F (BarElementTest, AnEmptyGeometryDrawsNothing)
{
    auto& bar = makeBar ({}, barColours(), 10, 10);
    EXPECT_EQ (snapshot (bar).getPixelAt (5, 5).getAlpha(), 0);
}

class GradientElementTest : public ElementFixture
{
};

TEST_F (GradientElementTest, ToLeftRunsFromTheRightEdgeWithTheStateColours)
{
    AttributeList list;
    list.set (GradientElement::A_COLOURS.ON, juce::Colour (kRed));
    list.set (GradientElement::B_COLOURS.NORMAL, juce::Colour (kBlue));
    list.set (GradientElement::BORDERS, juce::BorderSize<float> (5.0f, 10.0f, 0.0f, 0.0f));
    auto& gradient = adopt (
        std::make_unique<GradientElement> (&carrier, GradientElement::toLeft(), style (list)), 110, 25);
    control.setState (ON_DOWN);
    const auto image = snapshot (gradient);
    ASSERT_TRUE (gradient.getFill().has_value());
    const auto& fill = *gradient.getFill()->gradient;
    EXPECT_EQ (fill.point1, juce::Point<float> (110, 5));
    EXPECT_EQ (fill.point2, juce::Point<float> (10, 5));
    EXPECT_EQ (fill.getColour (0), juce::Colour (kRed));
    EXPECT_EQ (fill.getColour (1), juce::Colour (kBlue));
    EXPECT_EQ (image.getPixelAt (5, 2).getAlpha(), 0); // the borders stay empty
    EXPECT_GT (image.getPixelAt (108, 10).getRed(), 0xf0);
}

TEST_F (GradientElementTest, AStateChangeRebuildsTheFill)
{
    AttributeList list;
    list.set (GradientElement::A_COLOURS.NORMAL, juce::Colour (kRed));
    list.set (GradientElement::A_COLOURS.OVER, juce::Colour (kGreen));
    auto& gradient = adopt (
        std::make_unique<GradientElement> (&carrier, GradientElement::toRight(), style (list)), 20, 10);
    snapshot (gradient);
    EXPECT_EQ (gradient.getFill()->gradient->getColour (0), juce::Colour (kRed));
    control.setState (OVER);
    EXPECT_FALSE (gradient.getFill().has_value());
    snapshot (gradient);
    EXPECT_EQ (gradient.getFill()->gradient->getColour (0), juce::Colour (kGreen));
}

class FrameElementTest : public ElementFixture
{
};

TEST_F (FrameElementTest, RoundedFrameShowsHalfItsThicknessAndPlainFrameAll)
{
    const struct
    {
        Corners corners;
        float thickness;
        int band;
    } cases[] = {
        {Corners{5.0f}, 4.0f, 2}, {Corners{5.0f, false, false, false, false}, 4.0f, 4}, {Corners{}, 1.0f, 1}};
    for (const auto& c : cases)
    {
        AttributeList list;
        list.set (FrameElement::COLOURS.NORMAL, juce::Colour (kRed));
        list.set (FrameElement::CORNERS, c.corners);
        list.set (FrameElement::THICKNESS, c.thickness);
        auto& frame = adopt (std::make_unique<FrameElement> (&carrier, style (list)), 40, 40);
        const auto image = snapshot (frame);
        EXPECT_EQ (image.getPixelAt (c.band - 1, 20), juce::Colour (kRed)) << c.thickness;
        EXPECT_EQ (image.getPixelAt (c.band, 20).getAlpha(), 0) << c.thickness;
        EXPECT_EQ (image.getPixelAt (20, 39 - c.band).getAlpha(), 0) << c.thickness;
        control.deleteAllChildren();
    }
}
} // namespace wr
