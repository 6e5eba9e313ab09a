/*
 * Checks the geometry, painting, hit area and dragging of a slider that shows a phase as a
 * vertical line with a handle on its left. The value is laid over the width between the left and
 * right borders, and the handle's place, the painted line and the drag sensitivity all follow from
 * that width. The drag test sends made-up mouse events to the slider's listener and watches a
 * recording pointer.
 */
#include "ui/wave/display/WavePhaseSlider.h"

#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/controls/ControlTestSupport.h"
#include "ui/toolkit/controls/ValueAdapter.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    // Three opaque, distinct colours, so that a single pixel tells which part painted it.
    constexpr juce::uint32 kMarker = 0xffff0000, kBack = 0xff00ff00, kOverlay = 0xff0000ff;
} // namespace

class WavePhaseSliderTest : public ToolkitFixture
{
protected:
    // The borders are top, left, bottom, right; without them the track is the full 400 pixels.
    std::unique_ptr<WavePhaseSlider> make (float value, juce::BorderSize<float> borders = {})
    {
        using K = WavePhaseSliderKeys;
        auto slider =
            std::make_unique<WavePhaseSlider> (&carrier, std::make_unique<ValueAdapter> (value),
                                               styles().give (StyleListBuilder()
                                                                  .set (K::MARKER, juce::Colour (kMarker))
                                                                  .set (K::MARKER_BACK, juce::Colour (kBack))
                                                                  .set (K::OVERLAY, juce::Colour (kOverlay))
                                                                  .set (K::BORDERS, borders)
                                                                  .build()));
        slider->setSize (400, 100);
        return slider;
    }
};

TEST_F (WavePhaseSliderTest, TheHandleEndsOnePixelLeftOfTheValuesPlace)
{
    struct Case
    {
        float value;
        int handleX;
    };
    // A phase below 1/32 is drawn at 1/32: 400 / 32 = 12.5, truncated.
    for (const auto& c :
         {Case{0.0f, 12 - 20}, Case{0.03125f, 12 - 20}, Case{0.5f, 200 - 20}, Case{1.0f, 400 - 20}})
    {
        auto slider = make (c.value);
        // At 0.5 the handle covers x 180 to 198 and the line stands at 199. At 0 its x is -8, so
        // it partly leaves the component.
        EXPECT_EQ (slider->getHandleBounds(), juce::Rectangle<int> (c.handleX, 13, 19, 16)) << c.value;
    }
    auto inset = make (0.5f, {3.0f, 12.0f, 3.0f, 5.0f}); // track 12 .. 395
    // The track is 400 - 12 - 5 = 383 wide. The value's place, 203.5, is truncated to 203 before
    // the 20 are taken off, which gives 183.
    EXPECT_EQ (inset->getHandleBounds().getX(), (int)(12.0f + 383.0f * 0.5f) - 20);
}

TEST_F (WavePhaseSliderTest, PaintsTheLineTheHandleAndTheOverlayAfterTheLine)
{
    auto slider = make (0.5f);
    const auto image = snapshot (*slider);
    EXPECT_EQ (image.getPixelAt (199, 0), juce::Colour (kMarker)); // the line over the full height
    EXPECT_EQ (image.getPixelAt (199, 99), juce::Colour (kMarker));
    EXPECT_EQ (image.getPixelAt (185, 16), juce::Colour (kMarker)); // a grip: handle x 180 + 5
    EXPECT_EQ (image.getPixelAt (182, 20), juce::Colour (kBack));
    EXPECT_EQ (image.getPixelAt (250, 50), juce::Colour (kOverlay));
    EXPECT_EQ (image.getPixelAt (150, 50).getAlpha(), 0); // before the line: uncovered
}

TEST_F (WavePhaseSliderTest, OnlyTheHandleTakesPresses)
{
    auto slider = make (0.5f);
    // The handle spans x 180 to 198 and y 13 to 28. The other two points lie below it and to its
    // right, the last one over the overlay.
    EXPECT_TRUE (slider->hitTest (185, 20));
    EXPECT_FALSE (slider->hitTest (185, 40));
    EXPECT_FALSE (slider->hitTest (250, 20));
}

TEST_F (WavePhaseSliderTest, ADragAcrossTheInnerWidthSpansThePhase)
{
    auto slider = make (0.5f, {0.0f, 12.0f, 0.0f, 8.0f});
    // The phase one pixel is worth: 400 - 12 - 8 leaves 380 pixels for the whole range.
    EXPECT_FLOAT_EQ (slider->getDragSensitivity(), 1.0f / 380.0f);
    // The borders use up all 20 pixels, and 1 / 0 would be no usable sensitivity.
    slider->setSize (20, 100); // no inner width: the last sensitivity stays
    EXPECT_FLOAT_EQ (slider->getDragSensitivity(), 1.0f / 380.0f);
    // The value's place then counts as 0 and not as the left border's 12, hence 0 - 20.
    EXPECT_EQ (slider->getHandleBounds().getX(), -20); // an empty track
}
TEST_F (WavePhaseSliderTest, AfterADragThePointerReappearsOnTheHandleWhereTheDragLeftIt)
{
    struct Case
    {
        // In the last case the value runs from 0 to 0.25, which is at x 100, but the handle was
        // drawn at 12, so the pointer shifts by only 88.
        float start;
        int pixels;
        float end;
        /** Where the pointer reappears, from where it was pressed. */
        float pointerShift;
    };
    // 400 wide: a pixel is 1/400 of the phase; a start below 1/32 counts from where it is drawn (x 12).
    for (const auto c : {Case{0.5f, 100, 0.75f, 100.0f}, Case{0.5f, -100, 0.25f, -100.0f},
                         Case{0.0f, 100, 0.25f, 100.0f - 12.0f}})
    {
        SCOPED_TRACE (c.start);
        auto slider = make (c.start);
        // Shared with the slider, so the test can set the button and read the position after
        // handing it over.
        auto pointer = std::make_shared<RecordingPointer>();
        slider->setPointerAccess (pointer);
        const auto press = slider->getHandleBounds().getCentre().toFloat();
        pointer->position = press;
        auto& mouse = slider->getMouseListener();
        // The first pixel, in the direction of the drag, only starts it and adds nothing to the
        // value: 101 pixels are moved and 100 count.
        const float step = c.pixels < 0 ? -1.0f : 1.0f;
        mouse.mouseDown (mouseEventAt (*slider, press));
        mouse.mouseDrag (mouseEventAt (*slider, press.translated (step, 0.0f)));
        const auto end = press.translated (step + static_cast<float> (c.pixels), 0.0f);
        mouse.mouseDrag (mouseEventAt (*slider, end));
        // Cleared before mouseUp, so the slider finds the button already up while it handles the
        // release.
        pointer->buttonDown = false;
        mouse.mouseUp (mouseEventAt (*slider, end));

        EXPECT_NEAR (slider->MouseMovable::getValue(), c.end, 1e-6f);
        // The pointer follows the handle and not the last event: in the first case it is at the
        // press + 100, while the event was at + 101.
        EXPECT_EQ (pointer->position, press.translated (c.pointerShift, 0.0f));
        EXPECT_FALSE (pointer->hidden);
    }
}
} // namespace wr::test
