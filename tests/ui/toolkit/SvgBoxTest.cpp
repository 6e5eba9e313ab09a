#include "ToolkitTestSupport.h"
#include "TestResource.h"

#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    /** A 12 x 12 picture: the left half in eight-colour index 0 (black), the right half in index 2
     * (0xff000200). */
    const char* const kHalves = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12">
  <rect x="0" y="0" width="6" height="12" fill="#000000"/>
  <rect x="6" y="0" width="6" height="12" fill="#000200"/>
</svg>)svg";

    class SvgBoxTest : public test::ToolkitFixture
    {
    protected:
        std::unique_ptr<SvgBox> make (const char* name, AttributeList list,
                                      juce::Rectangle<int> bounds = {0, 0, 20, 15})
        {
            m_resources.push_back (std::make_unique<test::TestResource> (name, juce::String (kHalves)));
            auto box = std::make_unique<SvgBox> (&carrier, makeSvgSource (m_resources.back()->get()),
                                                 styles().give (list));
            box->setBounds (bounds);
            return box;
        }

        std::vector<std::unique_ptr<test::TestResource>> m_resources;
    };
} // namespace

TEST_F (SvgBoxTest, PaletteRecoloursTheIndicesOfAnEightColourPicture)
{
    AttributeList list;
    list.set (SvgBox::PALETTE, SvgColours{{0, juce::Colours::red}, {2, juce::Colours::blue}});
    list.set (SvgBox::JUSTIFICATION, juce::Justification (0));
    auto box = make ("halves.8.svg", list);
    const auto image = snapshot (*box);
    EXPECT_EQ (image.getPixelAt (2, 5), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (9, 5), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (14, 5).getAlpha(), 0);
}

TEST_F (SvgBoxTest, OnASingleColourPictureTheLastPairWins)
{
    AttributeList list;
    list.set (SvgBox::PALETTE, SvgColours{{0, juce::Colours::red}, {2, juce::Colours::blue}});
    auto box = make ("halves.1.svg", list);
    const auto image = snapshot (*box);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (14, 5), juce::Colours::blue);
}

TEST_F (SvgBoxTest, PictureSitsAtItsJustifiedPlace)
{
    const struct
    {
        int flags;
        juce::Point<int> at;
    } cases[] = {{36, {4, 1}}, {2 | 16, {8, 3}}, {0, {0, 0}}};
    for (const auto& c : cases)
    {
        AttributeList list;
        list.set (SvgBox::JUSTIFICATION, juce::Justification (c.flags));
        list.set (SvgBox::PALETTE, SvgColours{{0, juce::Colours::white}});
        auto box = make ("halves.1.svg", list);
        EXPECT_EQ (box->getSvg().getBounds().getPosition() + box->getSvg().getOrigin(), c.at) << c.flags;
        const auto image = snapshot (*box);
        EXPECT_EQ (image.getPixelAt (c.at.x, c.at.y), juce::Colours::white) << c.flags;
        EXPECT_EQ (image.getPixelAt (c.at.x + 12, c.at.y + 11).getAlpha(), 0) << c.flags;
    }
}

TEST_F (SvgBoxTest, DefaultSizeRoundsThePictureWithItsBorders)
{
    for (const auto& [border, side] : {std::pair<float, int>{0.4f, 13}, {0.5f, 13}, {0.0f, 12}, {2.0f, 16}})
    {
        AttributeList list;
        list.set (SvgBox::BORDERS, juce::BorderSize<float> (border));
        auto box = make ("halves.svg", list);
        EXPECT_EQ (box->getDefaultSize(), juce::Point<int> (side, side)) << border;
    }
}

TEST_F (SvgBoxTest, WithoutAContextTheBoxHoldsAnEmptyPicture)
{
    const UicCarrier none;
    test::TestResource resource ("halves.1.svg", juce::String (kHalves));
    SvgBox box (&none, makeSvgSource (resource.get()), StyleWrapper());
    EXPECT_EQ (box.getDefaultSize(), juce::Point<int> (0, 0));
}

TEST (StyleValueHelpers, WithoutDropsListedKeysOnce)
{
    AttributeList source;
    source.set (SvgBox::BORDERS, juce::BorderSize<float> (1.0f));
    source.set (SvgBox::JUSTIFICATION, juce::Justification (4));
    const auto result = without (source, {SvgBox::BORDERS.getIdentifier(), SvgBox::BORDERS.getIdentifier(),
                                          SvgBox::PALETTE.getIdentifier()});
    EXPECT_EQ (result.size(), 1u);
    EXPECT_TRUE (result.contains (SvgBox::JUSTIFICATION.getIdentifier()));
    EXPECT_EQ (source.size(), 2u);
    EXPECT_EQ (without (source, {}).size(), 2u);
}

TEST (StyleValueHelpers, FontsOfSizeIndices)
{
    EXPECT_FLOAT_EQ (makeFont (7)->getHeight(), 13.2f);
    EXPECT_FALSE (makeFont (7)->isBold());
    EXPECT_EQ (makeFont (7)->getTypefaceName(), "Verdana");
    for (auto index : {0, 10, -3})
    {
        EXPECT_FLOAT_EQ (makeBoldFont (index)->getHeight(), 10.0f);
        EXPECT_TRUE (makeBoldFont (index)->isBold());
    }
}
} // namespace wr
