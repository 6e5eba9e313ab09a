#include "TestResource.h"
#include "ToolkitTestSupport.h"

#include "resources/EmbeddedResourceList.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

namespace wr
{
namespace
{
    using Space = Svg::IndexedColourSpace;

    /** Two squares and a circle: the eight-colour indices 7 (0xff040201), 1 (0xff000007) and 0 (black). */
    const char* const kThreeShapes =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" qvMarkAsOpaque=" yes">
  <rect x="0" y="0" width="6" height="6" fill="#040201"/>
  <rect x="6" y="0" width="6" height="6" fill="#000007"/>
  <circle cx="6" cy="9" r="3" fill="#000000"/>
</svg>)svg";

    /** A half-transparent square with a three-stop gradient square and a gradient stroke. */
    const char* const kGradients = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
  <defs><linearGradient id="g"><stop offset="0" stop-color="#ff0000"/><stop offset="0.5" stop-color="#00ff00"/>
  <stop offset="1" stop-color="#0000ff"/></linearGradient></defs>
  <rect x="0" y="0" width="10" height="10" fill="#ffffff" fill-opacity="0.5019608"/>
  <rect x="10" y="0" width="10" height="10" fill="url(#g)" stroke="url(#g)" stroke-width="1"/>
</svg>)svg";

    std::vector<juce::Colour> solidFills (const Svg& svg)
    {
        std::vector<juce::Colour> fills;
        for (const auto& slot : svg.getColourSlots())
            if (!slot.stroke && slot.stopIndex < 0)
                fills.push_back (slot.shape->getFill().colour);
        return fills;
    }

    /** A dashed stroke and a clip path, beside the embedded pictures' plain strokes. */
    const char* const kDashedAndClipped =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
  <defs><clipPath id="c"><circle cx="8" cy="8" r="6"/></clipPath></defs>
  <path d="M1 1 L15 3 L9 15" fill="none" stroke="#336699" stroke-width="1.5" stroke-dasharray="2 1"/>
  <rect x="2" y="2" width="12" height="12" fill="#aa3300" clip-path="url(#c)"/>
</svg>)svg";

    /** The picture painted at its own size. */
    juce::Image paintedAlone (juce::Drawable& picture, juce::Rectangle<int> bounds)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, bounds.getWidth()),
                           juce::jmax (1, bounds.getHeight()), true);
        juce::Graphics g (image);
        picture.drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
        return image;
    }

    /** The paths, strokes and bounds of two drawable trees are the same, node by node. */
    void expectSameTree (const juce::Component& made, const juce::Component& reference,
                         const juce::String& name)
    {
        ASSERT_EQ (made.getNumChildComponents(), reference.getNumChildComponents()) << name;
        EXPECT_EQ (made.getBounds(), reference.getBounds()) << name;
        EXPECT_EQ (made.isVisible(), reference.isVisible()) << name;
        const auto* madePath = dynamic_cast<const juce::DrawablePath*> (&made);
        const auto* referencePath = dynamic_cast<const juce::DrawablePath*> (&reference);
        ASSERT_EQ (madePath != nullptr, referencePath != nullptr) << name;
        if (madePath != nullptr)
        {
            EXPECT_TRUE (madePath->getPath() == referencePath->getPath()) << name;
            EXPECT_TRUE (madePath->getStrokePath() == referencePath->getStrokePath()) << name;
            EXPECT_TRUE (madePath->getStrokeType() == referencePath->getStrokeType()) << name;
            EXPECT_TRUE (madePath->getFill() == referencePath->getFill()) << name;
            EXPECT_TRUE (madePath->getStrokeFill() == referencePath->getStrokeFill()) << name;
            EXPECT_TRUE (madePath->getTransform() == referencePath->getTransform()) << name;
        }
        for (int i = 0; i < made.getNumChildComponents(); ++i)
            expectSameTree (*made.getChildComponent (i), *reference.getChildComponent (i), name);
    }

    class SvgTest : public test::ToolkitFixture
    {
    protected:
        std::unique_ptr<Svg> make (const char* text, const Space* space)
        {
            m_resources.push_back (std::make_unique<test::TestResource> ("picture.svg", juce::String (text)));
            return createSvg ({&m_resources.back()->get(), space}, m_cache);
        }

        SvgSourceCache m_cache;
        std::vector<std::unique_ptr<test::TestResource>> m_resources;
    };
} // namespace

TEST (SvgColourSpace, FileNamesChooseTheSpaceBySuffix)
{
    const std::pair<const char*, const Space*> cases[] = {
        {"button_reset.1a.svg", Space::SINGLE_JOIN_ALPHA()},
        {"slider_handle_8.8a.svg", Space::EIGHT_JOIN_ALPHA()},
        {"icon.1.svg", Space::SINGLE()},
        {"ICON.1.SVG", Space::SINGLE()},
        {"icon.8.Svg", Space::EIGHT()},
        {"8.svg", Space::EIGHT()},
        {"sub_menu_caret.svg", Space::EMPTY()},
        {"icon.1b.svg", Space::EMPTY()},
        {"icon.1a", Space::EMPTY()},
        {"", Space::EMPTY()},
    };
    for (const auto& [name, space] : cases)
        EXPECT_EQ (Space::fromFileName (name), space) << name;
}

TEST (SvgColourSpace, EightIndicesComeFromTheLowChannelBits)
{
    const std::pair<juce::uint32, int> cases[] = {{0xff040201, 7}, {0xff000007, 1}, {0xffffffff, 7},
                                                  {0xff000000, 0}, {0x00010000, 0}, {0x80040000, 4}};
    for (const auto& [argb, index] : cases)
        EXPECT_EQ (Space::EIGHT()->indexOf (juce::Colour (argb)), index) << std::hex << argb;
    EXPECT_EQ (Space::SINGLE()->numIndices(), 1);
    EXPECT_EQ (Space::EMPTY()->indexOf (juce::Colours::red), -1);
}

TEST_F (SvgTest, SingleSpaceRecoloursEverySlotWhateverTheIndex)
{
    auto byFive = make (kThreeShapes, Space::SINGLE());
    auto byZero = make (kThreeShapes, Space::SINGLE());
    byFive->setColour (5, juce::Colour (0xff336699));
    byZero->setColour (0, juce::Colour (0xff336699));
    EXPECT_EQ (solidFills (*byFive), std::vector<juce::Colour> (3, juce::Colour (0xff336699)));
    EXPECT_EQ (solidFills (*byFive), solidFills (*byZero));
}

TEST_F (SvgTest, EightSpaceRecoloursOnlyTheSlotsOfTheIndex)
{
    auto svg = make (kThreeShapes, Space::EIGHT());
    svg->setColour (1, juce::Colours::red);
    svg->setColour (9, juce::Colours::blue); // outside the space: ignored
    EXPECT_EQ (solidFills (*svg), (std::vector<juce::Colour>{juce::Colour (0xff040201), juce::Colours::red,
                                                             juce::Colour (0xff000000)}));
}

TEST_F (SvgTest, JoinedAlphaMultipliesTheAuthoredAlphaAlsoThroughACopy)
{
    auto svg = make (kGradients, Space::SINGLE_JOIN_ALPHA());
    svg->setColour (0, juce::Colour (0xff102030));
    EXPECT_EQ (solidFills (*svg).front(), juce::Colour (0x80102030));
    svg->setColour (0, juce::Colour (0x80102030));
    EXPECT_EQ (solidFills (*svg).front(), juce::Colour (0x40102030));

    // A copy of the recoloured picture still joins with the authored alpha (0x80), not with 0x40.
    std::unique_ptr<Svg> copy (dynamic_cast<Svg*> (svg->createCopy().release()));
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getIndexedColourSpace(), Space::SINGLE_JOIN_ALPHA());
    copy->setColour (0, juce::Colour (0xff000000));
    EXPECT_EQ (solidFills (*copy).front(), juce::Colour (0x80000000));
}

TEST_F (SvgTest, GradientFillStopsAreSlotsAndGradientStrokesAreNot)
{
    auto svg = make (kGradients, Space::SINGLE());
    int stops = 0, strokes = 0;
    for (const auto& slot : svg->getColourSlots())
    {
        stops += slot.stopIndex >= 0;
        strokes += slot.stroke;
    }
    EXPECT_EQ (stops, 3);
    EXPECT_EQ (strokes, 1); // the plain square's (invisible) solid stroke only

    svg->setColour (0, juce::Colours::yellow);
    for (const auto& slot : svg->getColourSlots())
    {
        if (slot.stopIndex >= 0)
        {
            EXPECT_EQ (slot.shape->getFill().gradient->getColour (slot.stopIndex), juce::Colours::yellow);
        }
    }
}

TEST_F (SvgTest, ChangingTheSpaceKeepsTheColoursUntilTheNextRecolouring)
{
    auto svg = make (kThreeShapes, Space::SINGLE());
    svg->setColour (0, juce::Colours::green);
    svg->setIndexedColourSpace (Space::EMPTY());
    EXPECT_EQ (solidFills (*svg), std::vector<juce::Colour> (3, juce::Colours::green));
    svg->setColour (0, juce::Colours::red); // EMPTY writes the authored colours back
    EXPECT_EQ (solidFills (*svg).front(), juce::Colour (0xff040201));
}

TEST_F (SvgTest, EachResourceIsParsedOnceWithItsBoundsAndOpaqueMark)
{
    test::TestResource resource ("three.8.svg", juce::String (kThreeShapes));
    auto& first = getParsedSvgSource (m_cache, resource.get());
    auto& second = getParsedSvgSource (m_cache, resource.get());
    EXPECT_EQ (&first, &second);
    EXPECT_EQ (m_cache.size(), 1u);
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 12, 12));
    EXPECT_TRUE (first.isOpaque());
    EXPECT_FALSE (first.getPath().isEmpty());

    auto svg = createSvg (makeSvgSource (resource.get()), m_cache);
    EXPECT_EQ (svg->getIndexedColourSpace(), Space::EIGHT());
    EXPECT_EQ (svg->getContentBounds().getWidth(), 12);
    EXPECT_EQ (m_cache.size(), 1u);
}

TEST_F (SvgTest, EmbeddedPicturesAreParsedOncePerRunAndOthersOncePerCache)
{
    // An editor opened again finds the program's own pictures parsed; a resource made at run time may be
    // replaced by another at the same address, so each cache parses it anew.
    const auto* embedded = findEmbeddedSvg ("background.svg");
    ASSERT_NE (embedded, nullptr);
    test::TestResource made ("three.8.svg", juce::String (kThreeShapes));
    auto& embeddedFirst = getParsedSvgSource (m_cache, *embedded);
    auto& madeFirst = getParsedSvgSource (m_cache, made.get());

    SvgSourceCache second;
    auto& embeddedAgain = getParsedSvgSource (second, *embedded);
    EXPECT_EQ (&embeddedAgain, &embeddedFirst);
    EXPECT_FALSE (embeddedAgain.getBounds().isEmpty());
    auto& madeAgain = getParsedSvgSource (second, made.get());
    EXPECT_NE (&madeAgain, &madeFirst);
    EXPECT_EQ (madeAgain.getBounds(), madeFirst.getBounds());
    EXPECT_EQ (second.size(), 2u);
}

TEST_F (SvgTest, BytesThatAreNoSvgGiveAnEmptyPicture)
{
    const std::pair<const char*, juce::String> cases[] = {
        {"broken.svg", "<svg width=\"10\" height=\"10\"><rect"},
        {"notsvg.svg", "<html></html>"},
        {"empty.svg", ""}};
    for (const auto& [name, text] : cases)
    {
        test::TestResource resource (name, text);
        auto svg = createSvg (makeSvgSource (resource.get()), m_cache);
        EXPECT_TRUE (svg->getContentBounds().isEmpty()) << name;
        EXPECT_TRUE (svg->getColourSlots().empty()) << name;
    }
}

TEST_F (SvgTest, SourcesBecomeSvgsOrBitmaps)
{
    test::TestResource svgText ("a.svg", juce::String (kThreeShapes));
    EXPECT_NE (dynamic_cast<Svg*> (createDrawableFromSource (m_cache, svgText.get()).get()), nullptr);

    juce::Image image (juce::Image::ARGB, 4, 2, true);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (image, png);
    test::TestResource bitmap ("a.png", png.getData(), png.getDataSize());
    auto drawable = createDrawableFromSource (m_cache, bitmap.get());
    auto* picture = dynamic_cast<juce::DrawableImage*> (drawable.get());
    ASSERT_NE (picture, nullptr);
    EXPECT_EQ (picture->getImage().getWidth(), 4);

    test::TestResource garbage ("a.bin", "\x01\x02\x03", 3);
    const auto undecoded = createDrawableFromSource (m_cache, garbage.get());
    auto* empty = dynamic_cast<juce::DrawableImage*> (undecoded.get());
    ASSERT_NE (empty, nullptr);
    EXPECT_FALSE (empty->getImage().isValid());
}

TEST_F (SvgTest, StatesShareOneSourceAndPathsAreCollectedInOrder)
{
    test::TestResource resource ("tick.1a.svg", juce::String (kThreeShapes));
    SvgStates states;
    makeUniformSvgStates (states, resource.get());
    for (const auto& state : states)
    {
        EXPECT_EQ (state.resource, &resource.get());
        EXPECT_EQ (state.colourSpace, Space::SINGLE_JOIN_ALPHA());
    }
    juce::Path outline;
    collectDrawablePaths (*createSvg (states[0], m_cache), outline);
    EXPECT_EQ (outline.getBounds(), juce::Rectangle<float> (0, 0, 12, 12));
}
} // namespace wr

namespace wr
{
TEST_F (SvgTest, PicturesAndTheirCopiesAreTheParsersPicturesNodeByNode)
{
    // A picture is made for every icon an editor shows: its copy must be the parser's picture as a fresh
    // parse and JUCE's own copy of it give it, strokes, dashes and clip paths included.
    std::vector<const BinaryObject*> resources (EmbeddedResourceList::svg.begin(),
                                                EmbeddedResourceList::svg.end());
    test::TestResource gradients ("gradients.svg", juce::String (kGradients));
    test::TestResource dashed ("dashed.svg", juce::String (kDashedAndClipped));
    resources.push_back (&gradients.get());
    resources.push_back (&dashed.get());
    ASSERT_GT (resources.size(), 10u);
    for (const auto* resource : resources)
    {
        const auto name = juce::String (resource->name);
        const auto xml = juce::parseXML (juce::String::createStringFromData (resource->data, resource->size));
        ASSERT_NE (xml, nullptr) << name;
        const auto parsed = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (parsed, nullptr) << name;
        const auto reference = parsed->createCopy();
        auto made = createSvg ({resource, Space::EMPTY()}, m_cache);
        const auto copied = made->createCopy();
        const auto bounds = made->getContentBounds();

        const auto referenceImage = paintedAlone (*reference, bounds);
        for (auto* picture : {static_cast<juce::Drawable*> (made.get()), copied.get()})
        {
            expectSameTree (*picture, *reference, name);
            EXPECT_TRUE (test::samePixels (paintedAlone (*picture, bounds), referenceImage)) << name;
        }
    }
}
} // namespace wr
