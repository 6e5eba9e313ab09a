#include "ToolkitTestSupport.h"

#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/elements/Box.h"

namespace wr::test
{
namespace
{
    const juce::Colour normal (0xff102030), on (0xff405060), over (0xff708090);

    AttributeList backgroundList (std::initializer_list<std::pair<const ColourKey*, juce::Colour>> colours)
    {
        AttributeList list;
        for (auto& [key, colour] : colours)
            list.set (*key, colour);
        return list;
    }
} // namespace

using BoxAndBackground = ToolkitFixture;

TEST_F (BoxAndBackground, StateColoursFollowTheFallbackChain)
{
    struct Case
    {
        const char* name;
        AttributeList list;
        std::array<juce::Colour, numControlStates> expected;
    };
    const juce::Colour none;
    const Case cases[] = {
        {"only NORMAL",
         backgroundList ({{&BackgroundElement::NORMAL, normal}}),
         {normal, normal, normal, normal, normal, normal, normal}},
        {"NORMAL and ON",
         backgroundList ({{&BackgroundElement::NORMAL, normal}, {&BackgroundElement::ON, on}}),
         {normal, normal, normal, on, on, on, normal}},
        {"only OVER",
         backgroundList ({{&BackgroundElement::OVER, over}}),
         {none, over, over, none, none, none, none}},
    };

    for (auto& c : cases)
    {
        CompositeControl control (&carrier, nullptr, nullptr);
        control.setBounds (0, 0, 10, 10);
        auto* background =
            &control.addElement (0, std::make_unique<BackgroundElement> (&carrier, styles().give (c.list)));
        background->setBounds (0, 0, 10, 10);
        for (int state = 0; state < numControlStates; ++state)
        {
            control.setStateIndex (state, control.getStateIndex());
            ASSERT_EQ (background->getStateIndex(), state);
            EXPECT_EQ (snapshot (*background).getPixelAt (5, 5), c.expected[static_cast<std::size_t> (state)])
                << c.name << ", state " << state;
        }
    }
}

TEST_F (BoxAndBackground, CornersRoundByTheirRadiusOrHalfTheSmallerSide)
{
    const juce::Colour back (0xff336699);
    struct Case
    {
        const char* name;
        std::optional<Corners> corners;
        bool cornerPixelFilled;
    };
    const Case cases[] = {
        {"half the smaller side", Corners{Corners::halfOfSmallerSide, true, true, true, true}, false},
        {"radius 0", Corners{0.0f, true, true, true, true}, true},
        {"no corner flag", Corners{8.0f, false, false, false, false}, true},
        {"absent", std::nullopt, true},
    };
    for (auto& c : cases)
    {
        AttributeList list;
        list.set (Box::BACK, back);
        if (c.corners)
            list.set (Box::CORNERS, *c.corners);
        Box box (carrier, styles().give (list));
        box.setBounds (0, 0, 40, 100);
        const auto image = snapshot (box);
        EXPECT_EQ (image.getPixelAt (1, 1) == back, c.cornerPixelFilled) << c.name;
        EXPECT_EQ (image.getPixelAt (20, 50), back) << c.name;
        if (c.corners && c.corners->radius == Corners::halfOfSmallerSide)
        {
            // Radius 20: the straight left edge runs from y 20 to 80; at y 10 the arc starts 2.7 pixels in.
            EXPECT_EQ (image.getPixelAt (0, 30), back);
            EXPECT_EQ (image.getPixelAt (0, 10).getAlpha(), 0);
            EXPECT_EQ (image.getPixelAt (3, 10).getAlpha(), 0xff);
            EXPECT_EQ (image.getPixelAt (20, 1), back);
        }
    }
}

TEST_F (BoxAndBackground, ATransparentOrMissingBackDrawsNothing)
{
    for (auto colour :
         {std::optional<juce::Colour> (juce::Colour (0x00ffffff)), std::optional<juce::Colour>()})
    {
        AttributeList list;
        if (colour)
            list.set (Box::BACK, *colour);
        list.set (Box::CORNERS, Corners{4.0f, true, true, true, true});
        Box box (carrier, styles().give (list));
        box.setBounds (0, 0, 20, 20);
        EXPECT_EQ (snapshot (box).getPixelAt (10, 10).getAlpha(), 0);
    }
}

TEST_F (BoxAndBackground, ABoxTakesNoClickButItsChildrenDo)
{
    Box box (carrier, StyleWrapper());
    bool self = true, children = false;
    box.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    EXPECT_EQ (box.getStyleClass().getAttributes().size(), 2u);
    EXPECT_NE (box.getStyleClass().find (Box::CORNERS.getId()), nullptr);
}
} // namespace wr::test
