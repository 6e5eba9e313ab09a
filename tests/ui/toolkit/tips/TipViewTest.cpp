/*
 * Checks a tip view from the posted event to the pixel positions of its parts. Texts arrive
 * through the context and drain(), or a part of fixed size stands in for the text so that the
 * geometry does not depend on font metrics. The view reads time through a function supplied by the
 * fixture, so a test moves `clock` and calls timerCallback() itself to reach an exact moment in
 * the scroll cycle.
 */
#include "TipFixture.h"

#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/TextElement.h"
#include "ui/toolkit/tips/TipView.h"

namespace wr::test
{
namespace
{
    /** A part of a fixed preferred size. */
    struct Part : ControlElement
    {
        Part (const UicCarrier& carrier, juce::Point<int> size) : ControlElement (&carrier), size (size) {}
        std::optional<juce::Point<int>> getDefaultSize() const override { return size; }
        juce::Point<int> size;
    };
} // namespace

class TipViewFixture : public TipFixture
{
protected:
    /** A tip view `width` wide with the four parts; the text part is a real text element or a fixed-size one.
     */
    TipView& makeView (AttributeList style, int width,
                       std::optional<juce::Point<int>> fixedText = std::nullopt)
    {
        view = std::make_unique<TipView> (&carrier, styles().give (std::move (style)),
                                          [this]
                                          {
                                              // The count shows how often a layout started: a text
                                              // wider than the view makes the layout ask for the
                                              // time.
                                              ++clockReads;
                                              return clock;
                                          });
        for (const char* name : {"BACK_ELEMENT", "LEFT_GRADIENT_ELEMENT", "RIGHT_GRADIENT_ELEMENT"})
            view->addElement (juce::Identifier (name),
                              std::make_unique<Part> (carrier, juce::Point<int> (1, 1)));
        if (fixedText.has_value())
            view->addElement (juce::Identifier ("TEXT_ELEMENT"),
                              std::make_unique<Part> (carrier, *fixedText));
        else
        {
            AttributeList textStyle;
            textStyle.set (TextElement::FONT, std::optional<juce::Font> (juce::Font (20.0f)));
            view->addElement (juce::Identifier ("TEXT_ELEMENT"),
                              std::make_unique<TextElement> (&carrier, styles().give (textStyle)));
        }
        // Set last, when all four parts are in place, so this sizing lays them out together.
        view->setBounds (0, 0, width, 20);
        return *view;
    }

    juce::Rectangle<int> boundsOf (const char* name) const
    {
        return view->findElement (juce::Identifier (name))->getBounds();
    }

    // Members of this class are destroyed before the base fixture, so the view goes while its
    // context and styles still exist.
    std::unique_ptr<TipView> view;
    juce::int64 clock = 1000000;
    int clockReads = 0;
};

TEST_F (TipViewFixture, ShowsTheLastTextOfADrainOnceOnOneLineAndHidesOnAnEmptyText)
{
    auto& tipView = makeView ({}, 40); // every text below is wider than the line: each layout reads the clock
    auto& text = static_cast<TextElement&> (*tipView.findElement (juce::Identifier ("TEXT_ELEMENT")));

    postTipEvent (context.get(), "first tip");
    postTipEvent (context.get(), "second\ntip\r!");
    drain();
    EXPECT_EQ (tipView.getShownText(), "second\ntip\r!");
    EXPECT_EQ (text.getText(), "second tip !");
    EXPECT_TRUE (tipView.isVisible());
    // Two texts were posted but only one layout ran, because the view takes just the last text of
    // a drain. Sizing the view without a text had not read the clock either.
    EXPECT_EQ (clockReads, 1);

    postTipEvent (context.get(), "second\ntip\r!");
    drain();
    EXPECT_EQ (clockReads, 1); // the same text again: no new layout

    drain(); // nothing pending
    postTipEvent (context.get(), {});
    drain();
    EXPECT_FALSE (tipView.isVisible());
    EXPECT_EQ (text.getText(), "");
}

TEST_F (TipViewFixture, AWideTextScrollsThroughTheCycleAtTheStyledSpeed)
{
    makeView ({}, 200, juce::Point<int> (300, 20));
    auto& layout = view->getTipLayout();
    // The text is 300 - 200 = 100 pixels too wide and takes 1700 ms to scroll, so 17 ms per pixel;
    // a fade of 15 pixels takes 15 x 17 = 255 ms. The order is: wait 1500, left fade in, wait 255,
    // scroll, right fade out, wait 1500, together 5465 ms.
    ASSERT_EQ (layout.getCycleLength(), 1500 + 255 + 255 + 1700 + 255 + 1500);

    struct Step
    {
        // Scrolling starts at 1500 + 255 + 255 = 2010 and makes its first step at once, hence -1
        // there. It ends at 3710, and the right fade has moved one pixel 17 ms later, at 3727. The
        // last step lies 10 ms into the next cycle, where everything is back at its start.
        int t, textX, leftX, rightX;
    };
    // The left fade slides in from -15 to 0, the right one from 185 out to 200.
    const juce::int64 start = clock;
    for (auto step : {Step{0, 0, -15, 185}, Step{1500, 0, -14, 185}, Step{2000, 0, 0, 185},
                      Step{2010, -1, 0, 185}, Step{3708, -100, 0, 185}, Step{3709, -100, 0, 185},
                      Step{3727, -100, 0, 186}, Step{5464, -100, 0, 200}, Step{5465 + 10, 0, -15, 185}})
    {
        // Counted from the start rather than from the previous step, so the steps do not add up.
        clock = start + step.t;
        layout.timerCallback();
        EXPECT_EQ (boundsOf ("TEXT_ELEMENT").getX(), step.textX) << step.t;
        EXPECT_EQ (boundsOf ("BACK_ELEMENT").getX(), step.textX) << step.t;
        EXPECT_EQ (boundsOf ("LEFT_GRADIENT_ELEMENT").getX(), step.leftX) << step.t;
        EXPECT_EQ (boundsOf ("RIGHT_GRADIENT_ELEMENT").getX(), step.rightX) << step.t;
        // The part prefers a width of 1; the layout gives it the blend width instead.
        EXPECT_EQ (boundsOf ("LEFT_GRADIENT_ELEMENT").getWidth(), 15);
    }
}

TEST_F (TipViewFixture, AZeroSpeedCountsAsOneMillisecondPerPixel)
{
    AttributeList style;
    style.set (TipViewKeys::MILLISECONDS_PER_PIXEL, 0);
    style.set (TipViewKeys::BLEND_WIDTH, 10);
    style.set (TipViewKeys::SCROLL_DELAY, 100);
    makeView (style, 200, juce::Point<int> (300, 20));
    auto& layout = view->getTipLayout();
    EXPECT_EQ (layout.getMillisecondsPerPixel(), 1);
    // At 1 ms per pixel the times equal the distances: wait 100, fade 10, wait 10, scroll 100,
    // fade 10, wait 100, together 330 ms.
    EXPECT_EQ (layout.getCycleLength(), 100 + 10 + 10 + 100 + 10 + 100);
    clock += 150;
    layout.timerCallback();
    // Scrolling starts at 100 + 10 + 10 = 120. At 150 it has run for 30 ms, and with the immediate
    // first step that makes 31 pixels.
    EXPECT_EQ (boundsOf ("TEXT_ELEMENT").getX(), -31);
}

TEST_F (TipViewFixture, AFittingTextSitsByTheJustificationWithoutFadesOrAnimation)
{
    AttributeList style;
    style.set (TipViewKeys::JUSTIFICATION, juce::Justification (juce::Justification::centred));
    makeView (style, 200, juce::Point<int> (120, 10));
    // Centred both ways: (200 - 120) / 2 = 40 and (20 - 10) / 2 = 5.
    EXPECT_EQ (boundsOf ("TEXT_ELEMENT"), juce::Rectangle<int> (40, 5, 120, 10));
    // Both fades are parked just outside the view, the left one ending at 0 and the right one
    // beginning at 200.
    EXPECT_EQ (boundsOf ("LEFT_GRADIENT_ELEMENT").getRight(), 0);
    EXPECT_EQ (boundsOf ("RIGHT_GRADIENT_ELEMENT").getX(), 200);
    // A position of -1 means that no cycle is running, so the later timer call moves nothing.
    EXPECT_EQ (view->getTipLayout().getCyclePosition(), -1);
    clock += 500;
    view->getTipLayout().timerCallback();
    EXPECT_EQ (boundsOf ("TEXT_ELEMENT").getX(), 40);
}
} // namespace wr::test
