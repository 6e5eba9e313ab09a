#include "../TestResource.h"
#include "../ToolkitTestSupport.h"

#include "ui/toolkit/svg/Svg.h"
#include "ui/toolkit/svg/SvgSourceCache.h"
#include "ui/toolkit/views/ImagePanel.h"

namespace wr::test
{
namespace
{
    /** PNG bytes of a picture of the given size, red at the top left pixel and blue elsewhere. */
    juce::MemoryBlock pngOf (int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        image.clear (image.getBounds(), juce::Colours::blue);
        image.clear ({0, 0, 2, 2}, juce::Colours::red);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }

    const char* const opaqueSvg =
        "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" "
        "height=\"20\" qvMarkAsOpaque=\" yes\"><rect width=\"30\" height=\"20\" fill=\"#ff0000\"/></svg>";
} // namespace

using ImagePanels = ToolkitFixture;

TEST_F (ImagePanels, ABitmapAtHalfSizeHalvesThePanelAndIsDrawnScaled)
{
    struct Case
    {
        int width, height;
        bool half;
        juce::Rectangle<int> panel;
    };
    // JUCE's image cache knows a picture by the address of its bytes: every picture's resource (which holds a
    // copy of the bytes) stays alive to the end, so that no later one reuses an earlier one's address and is
    // served the earlier picture.
    std::vector<std::unique_ptr<TestResource>> resources;
    for (auto c : {Case{2080, 1270, true, {5, 6, 1040, 635}}, Case{101, 11, true, {5, 6, 50, 5}},
                   Case{101, 11, false, {5, 6, 101, 11}}})
    {
        const auto png = pngOf (c.width, c.height);
        const auto& resource = *resources.emplace_back (
            std::make_unique<TestResource> ("background.png", png.getData(), png.getSize()));
        ImagePanel panel (carrier);
        panel.setTopLeftPosition (5, 6);
        panel.setImage (resource.get(), c.half);
        EXPECT_EQ (panel.getBounds(), c.panel) << c.width;
        EXPECT_EQ (panel.getNumChildComponents(), 0);
    }

    const auto png = pngOf (2080, 1270);
    const auto& resource = *resources.emplace_back (
        std::make_unique<TestResource> ("background.png", png.getData(), png.getSize()));
    ImagePanel panel (carrier);
    panel.setImage (resource.get(), true);
    const auto pixels = snapshot (panel);
    EXPECT_EQ (pixels.getPixelAt (0, 0), juce::Colours::red);  // the 2 x 2 red corner, scaled to one pixel
    EXPECT_EQ (pixels.getPixelAt (1, 1), juce::Colours::blue); // unscaled this pixel would be red
}

TEST_F (ImagePanels, TheFirstBytesDecideBetweenSvgAndBitmapAndAnSvgIsParsedOncePerContext)
{
    TestResource svg ("picture.svg", opaqueSvg);
    ImagePanel first (carrier), second (carrier);
    first.setImage (svg.get(), true); // half size plays no part for an SVG
    second.setImage (svg.get(), false);
    EXPECT_EQ (context->getData().getSvgSourceCache()->size(), 1u);
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 30, 20));
    ASSERT_EQ (first.getNumChildComponents(), 1);
    EXPECT_NE (dynamic_cast<Svg*> (first.getChildComponent (0)), nullptr);
    EXPECT_TRUE (getParsedSvgSource (*context->getData().getSvgSourceCache(), svg.get()).isOpaque());

    TestResource notSvg ("picture.png", juce::String ("<html>not a picture</html>"));
    ImagePanel broken (carrier);
    broken.setBounds (3, 4, 10, 10);
    broken.setImage (notSvg.get(), false);
    EXPECT_EQ (broken.getBounds(), juce::Rectangle<int> (3, 4, 0, 0));
    EXPECT_EQ (broken.getNumChildComponents(), 0);
    EXPECT_EQ (context->getData().getSvgSourceCache()->size(), 1u);
}

TEST_F (ImagePanels, AClickOnTheSplashHidesIt)
{
    Splash splash (carrier);
    splash.setVisible (true);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    splash.mouseUp (juce::MouseEvent (source, {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &splash, &splash, now, {},
                                      now, 1, false));
    EXPECT_FALSE (splash.isVisible());
}
} // namespace wr::test
