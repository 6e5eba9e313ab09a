#include "EditorFixture.h"
#include "PixelContrast.h"

#include "ui/editor/MainScreen.h"
#include "ui/editor/notifications/NotificationDisplay.h"
#include "ui/library/LibraryView.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/elements/LabelElement.h"

namespace wr::test
{
namespace
{
    /** The rows and columns of `area` whose pixels stand out from `back`: where a text is drawn. */
    juce::Rectangle<int> inkIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour back)
    {
        int left = area.getRight(), right = area.getX(), top = area.getBottom(), bottom = area.getY();
        area = area.getIntersection (image.getBounds());
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (contrastRatio (image.getPixelAt (x, y), back) > 1.5)
                {
                    left = std::min (left, x);
                    right = std::max (right, x + 1);
                    top = std::min (top, y);
                    bottom = std::max (bottom, y + 1);
                }
        return right > left ? juce::Rectangle<int> (left, top, right - left, bottom - top)
                            : juce::Rectangle<int>();
    }

    class MasterMixCaptionTest : public EditorFixture
    {
    protected:
        juce::Rectangle<int> inEditor (const juce::Component& c) const
        {
            return editor->getLocalArea (&c, c.getLocalBounds());
        }

        std::unique_ptr<TickedEditor> editor = openReady();
    };
} // namespace

TEST_F (MasterMixCaptionTest, TheCaptionFitsItsPartAndTheSliderKeepsClearOfTheHeadersOtherItems)
{
    auto* slider = editor->getMasterSlider();
    ASSERT_NE (slider, nullptr);
    auto* caption = dynamic_cast<LabelElement*> (slider->findElement ("CAPTION"));
    auto* value = dynamic_cast<LabelElement*> (slider->findElement ("VALUE"));
    ASSERT_TRUE (caption != nullptr && value != nullptr);
    EXPECT_EQ (caption->getShownText(), "Master Mix");

    // In its own font the caption fits its part, which lies above the value's and clear of the level bar.
    const auto font = caption->getFont();
    EXPECT_LE (font.getStringWidthFloat (caption->getShownText()), (float)caption->getWidth());
    EXPECT_LE (font.getHeight(), (float)caption->getHeight() + 1.0f);
    EXPECT_LE (caption->getBottom(), value->getY());
    EXPECT_LE (caption->getRight(), slider->findElement ("BAR")->getX());

    // The slider stays in the header, beside the sync button and the notifications.
    const auto mix = inEditor (*slider);
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 1040, 44).contains (mix)) << mix.toString();
    auto* library = editor->getLibraryView();
    ASSERT_NE (library, nullptr);
    for (const juce::Component* other :
         {static_cast<const juce::Component*> (&library->getSyncButton()),
          static_cast<const juce::Component*> (editor->getNotificationDisplay())})
        EXPECT_FALSE (mix.intersects (inEditor (*other)))
            << mix.toString() << " " << inEditor (*other).toString();
}

TEST_F (MasterMixCaptionTest, ItsCapitalsAreEightPixelsHighAt75PercentAndNoTextIsCut)
{
    auto* slider = editor->getMasterSlider();
    ASSERT_NE (slider, nullptr);
    auto* caption = slider->findElement ("CAPTION");
    auto* value = slider->findElement ("VALUE");
    for (float scale : {0.75f, 1.0f, 1.5f})
    {
        SCOPED_TRACE (scale);
        // The slider as the editor paints it at this scale.
        const auto image = slider->createComponentSnapshot (slider->getLocalBounds(), true, scale);
        const auto scaled = [&] (const juce::Component& c) {
            return (slider->getLocalArea (&c, c.getLocalBounds()).toFloat() * scale)
                .getSmallestIntegerContainer();
        };
        // The slider's back, left of its texts.
        const auto back = image.getPixelAt (2, image.getHeight() / 2);
        const auto captionPart = scaled (*caption), valuePart = scaled (*value);
        const auto captionInk = inkIn (image, captionPart, back);
        const auto valueInk = inkIn (image, valuePart, back);
        // "Master Mix" has no descender: its ink is as high as its capitals.
        if (scale < 1.0f)
        {
            EXPECT_GE (captionInk.getHeight(), 8) << captionInk.toString();
        }
        // Ink touching an edge of its part was cut there.
        EXPECT_TRUE (captionPart.reduced (1).contains (captionInk))
            << captionInk.toString() << " in " << captionPart.toString();
        EXPECT_TRUE (valuePart.withTrimmedBottom (1).contains (valueInk))
            << valueInk.toString() << " in " << valuePart.toString();
        EXPECT_LT (captionInk.getBottom(), valueInk.getY());
    }
}
} // namespace wr::test
