/*
 * Checks how a control with clickable text regions finds the link under the mouse, lights it up
 * and hands its target on when clicked. LinkText puts a text element into the control and records
 * links, clicks and state changes. The tests move the mouse to the centre of a drawn segment,
 * which sets the active region, and then call performClick, which takes no position and so acts on
 * that region. A move must therefore come before the click.
 */
#include "ControlTestSupport.h"

#include "ui/toolkit/controls/RegionClickControl.h"

namespace wr::test
{
namespace
{
    /** A region-click control holding a text element at `textBounds`, with a link handler that records links.
     */
    struct LinkText
    {
        // The callbacks set here capture this, so a LinkText must stay where it was built and not
        // be copied or moved.
        LinkText (const UicCarrier& carrier, CountingStyles& styles, const juce::String& markup,
                  juce::Rectangle<int> textBounds = {0, 0, 300, 60}, bool withHandler = true)
            : control (&carrier, nullptr, nullptr)
        {
            AttributeList list;
            list.set (TextElement::COLOUR, juce::Colours::white);
            list.set (TextElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft));
            list.set (TextElement::FONT, std::optional<juce::Font> (juce::Font (20.0f)));
            list.set (TextElement::BORDERS, juce::BorderSize<float> (4.0f, 6.0f, 0.0f, 0.0f));
            // The control owns the element once addElement has taken it. The plain pointer is kept
            // for the tests and is good as long as the control keeps the element.
            text = new TextElement (&carrier, styles.give (list));
            AttributeList rest, hover;
            rest.set (TextElementKind::KIND_COLOUR, juce::Colours::green);
            hover.set (TextElementKind::KIND_COLOUR, juce::Colours::blue);
            text->setMarkupStyle ("link", {rest, hover});
            text->setText (markup);
            control.setBounds (0, 0, 400, 100);
            control.addElement ("TEXT", std::unique_ptr<TextElement> (text));
            text->setBounds (textBounds);
            if (withHandler)
                control.setRegionHandler (std::make_unique<LinkRegionClickHandler> (
                    text, [this] (const juce::String& link) { links.add (link); }));
            control.setOnClick ([this] { ++clicks; });
            control.setOnStateIndexChange ([this] (int) { ++stateChanges; }, false);
            control.mouseEnter (mouseEventAt (control, {}));
        }

        /** The centre of segment `index` as drawn, in the control's coordinates. */
        juce::Point<int> centreOf (int index)
        {
            // Takes the segment's first rectangle, so the segment must exist and have been drawn.
            // The rectangle is relative to the layout, so the layout's origin in the element and
            // then the element's place in the control are added.
            const auto rectangle = text->getSegmentRectangles()[(std::size_t)index].front();
            return (rectangle.toFloat() + text->getLayoutOrigin()).getCentre().roundToInt() +
                   text->getPosition();
        }

        void moveTo (juce::Point<int> p) { control.mouseMove (mouseEventAt (control, p.toFloat())); }

        RegionClickControl control;
        TextElement* text = nullptr;
        juce::StringArray links;
        int clicks = 0;
        int stateChanges = 0;
    };
} // namespace

using RegionClickControlTest = ToolkitFixture;

TEST_F (RegionClickControlTest, ALinkUnderTheMouseLightsUpAndAClickHandsOnItsTarget)
{
    // The text lies inside the control, away from its origin, with borders: points are converted to it.
    LinkText t (carrier, styles(),
                "Read [the page|link|https://example.com/a] or [more|link|https://example.com/b]",
                {20, 10, 360, 60});
    // The markup splits into four segments: 0 is the text before the first link, 1 the first link,
    // 2 the text between and 3 the second link. Regions use the same numbers.
    t.moveTo (t.centreOf (1));
    EXPECT_EQ (t.control.getStateIndex(), OVER);
    EXPECT_EQ (t.control.getActiveRegion(), std::optional<int> (1));
    EXPECT_EQ (t.control.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    // The state index is OVER before and after this move, so a callback that came only with a new
    // index would leave the old link lit.
    const int before = t.stateChanges;
    t.moveTo (t.centreOf (3));
    EXPECT_EQ (t.control.getActiveRegion(), std::optional<int> (3));
    EXPECT_GT (t.stateChanges, before) << "a new link in the same state redraws";

    t.control.performClick ({});
    EXPECT_EQ (t.links, juce::StringArray ("https://example.com/b"));
    EXPECT_EQ (t.clicks, 1);

    t.moveTo (t.centreOf (0));
    EXPECT_EQ (t.control.getActiveRegion(), std::nullopt);
    EXPECT_EQ (t.control.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::ParentCursor));
    t.control.performClick ({});
    EXPECT_EQ (t.links.size(), 1) << "plain text is no link";
    EXPECT_EQ (t.clicks, 2) << "but the control still clicks";

    // The mouse goes back onto a link first, so that leaving the control has an active region to
    // clear.
    t.moveTo (t.centreOf (1));
    t.control.mouseExit (mouseEventAt (t.control, {}));
    EXPECT_EQ (t.control.getStateIndex(), NORMAL);
    EXPECT_EQ (t.control.getActiveRegion(), std::nullopt);
}

TEST_F (RegionClickControlTest, ALinkWithoutTargetLightsUpButOpensNothing)
{
    // The markup has a text and a style but no third field, so the segment is a region with
    // nothing to hand on.
    LinkText t (carrier, styles(), "[bare|link] text");
    t.moveTo (t.centreOf (0));
    EXPECT_EQ (t.control.getActiveRegion(), std::optional<int> (0));
    t.control.performClick ({});
    EXPECT_TRUE (t.links.isEmpty());
}

TEST_F (RegionClickControlTest, WithoutAFunctionOrAHandlerNoLinkIsFollowed)
{
    LinkText t (carrier, styles(), "[one|link|first] and [two|link|second]");
    // This handler is used on its own and not given to the control. It is told the component whose
    // coordinates getRegionAt receives.
    LinkRegionClickHandler handler (t.text, nullptr);
    handler.setComponent (&t.control);
    EXPECT_EQ (handler.getRegionAt (t.centreOf (2)), std::optional<int> (2));
    handler.regionClicked (2, {}); // no function: nothing
    // The text has segments 0 to 2, so 7 lies past the end and must be ignored as well.
    handler.regionClicked (7, {});

    // The same kind of text without a handler: the link is drawn, but the control knows no regions
    // and just counts the click.
    LinkText plain (carrier, styles(), "[one|link|first]", {0, 0, 300, 60}, false);
    plain.moveTo (plain.centreOf (0));
    EXPECT_EQ (plain.control.getActiveRegion(), std::nullopt);
    plain.control.performClick ({});
    EXPECT_EQ (plain.clicks, 1);
}
} // namespace wr::test
