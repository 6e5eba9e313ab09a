/*
 * Checks what text a label shows and where it is drawn, and how a text element lays out, hit-tests
 * and restyles marked-up links. The labels are parts of the fixture's control and take their text
 * from its value adapter until a caption is set, so those tests swap the adapter and read the
 * shown text again. The text elements hang on a second control that also reports a region under
 * the mouse. Drawing is judged from snapshots by exact pixel colour, with the geometry the element
 * itself reports as the guide to where to look.
 */
#include "ElementTestSupport.h"

#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr
{
namespace
{
    using namespace test;

    class LabelTest : public ElementFixture
    {
    protected:
        // Takes the list by value, so the red set here does not reach the caller's list. Red is
        // opaque, which lets a test find the text by looking for pixels with alpha above 0.
        LabelElement& makeLabel (const LabelText& text, AttributeList list, int width, int height)
        {
            list.set (LabelElement::COLOURS.NORMAL, juce::Colour (kRed));
            return adopt (std::make_unique<LabelElement> (&carrier, text, style (list)), width, height);
        }
    };
} // namespace

TEST_F (LabelTest, ValuesShowTheirAdapterText)
{
    // A default text shows the value itself: an empty string while the control has no adapter,
    // then the adapter's own text. A plain caption set later wins over the adapter, which is still
    // in place at the end.
    auto& label = makeLabel (LabelText(), {}, 50, 20);
    EXPECT_EQ (label.getShownText(), "");
    setValue (0.5f);
    EXPECT_EQ (label.getShownText(), "0.50");
    control.adapter = std::make_unique<ValueAdapter> (-12, 30);
    EXPECT_EQ (label.getShownText(), "-12");
    label.setText ("Caption");
    EXPECT_EQ (label.getShownText(), "Caption");
}

TEST (LabelTextSteps, FloatsBecomeStepsWithinTheCount)
{
    // The expected steps fit value × (steps - 1), rounded and held within 0 to steps - 1: 0.6 of 5
    // steps is 0.6 × 4 = 2.4, so step 2, while 0.6 × 5 would have given 3. A count of 0 or 1
    // leaves step 0 alone. The NaN and -3.0e38 rows matter because converting such floats to int
    // is undefined in C++, so they must be dealt with before the conversion.
    const struct
    {
        float value;
        int steps, step;
    } cases[] = {{0.6f, 5, 2},
                 {1.0f, 5, 4},
                 {1.3f, 5, 4},
                 {-0.7f, 5, 0},
                 {0.5f, 0, 0},
                 {0.5f, 1, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 5, 0},
                 {-3.0e38f, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ (LabelText::stepOf (c.value, c.steps), c.step) << c.value << " of " << c.steps;
}

TEST_F (LabelTest, FormattersReadTheAdapter)
{
    auto& label =
        makeLabel (LabelText::fromInt ([] (int step) { return "#" + juce::String (step); }), {}, 50, 20);
    EXPECT_EQ (label.getShownText(), ""); // no adapter
    setValue (0.6f);                      // a local float: two steps
    EXPECT_EQ (label.getShownText(), "#1");
    // A negative value with no steps reaches the formatter as step 0, unlike the default text
    // above, which shows -12 as it is.
    control.adapter = std::make_unique<ValueAdapter> (-1, 0);
    EXPECT_EQ (label.getShownText(), "#0");
    label.setText (LabelText::fromFloat ([] (float v) { return juce::String (v, 3); }));
    control.adapter = std::make_unique<ValueAdapter> (1, 1);
    EXPECT_EQ (label.getShownText(), "0.000"); // one step reads as 0
    // An empty function gives a text of the plain value kind, so there is no empty formatter to
    // call later.
    EXPECT_EQ (LabelText::fromFloat ({}).getKind(), LabelText::value);
}

TEST_F (LabelTest, BordersBoundTheDrawnText)
{
    AttributeList list;
    // The order is top, left, bottom, right. In a label of 100 × 20 this leaves x from 4 to 96 and
    // y from 2 to 18, the 92 × 16 rectangle checked below.
    list.set (LabelElement::BORDERS, juce::BorderSize<float> (2.0f, 4.0f, 2.0f, 4.0f));
    list.set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::left));
    list.set (LabelElement::FONT, std::optional<juce::Font> (juce::Font (14.0f)));
    auto& label = makeLabel ("MMMMMMMMMMMMMMMMMMMMMM", list, 100, 20);
    const auto image = snapshot (label);
    // Grows to the smallest box around the pixels that have any ink. It starts from the first such
    // pixel, so the box does not depend on the empty rectangle's position at the origin.
    auto drawn = juce::Rectangle<int>();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                drawn = drawn.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : drawn.getUnion ({x, y, 1, 1});
    EXPECT_FALSE (drawn.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (4, 2, 92, 16).contains (drawn)) << drawn.toString();
    EXPECT_GT (drawn.getRight(), 80) << drawn.toString(); // the long text is shortened at the right border
}

TEST_F (LabelTest, PreferredSizeOfAnEmptyTextIsItsBordersPlusTwo)
{
    AttributeList list;
    list.set (LabelElement::BORDERS, juce::BorderSize<float> (1.0f, 3.0f, 1.0f, 5.0f));
    auto& empty = makeLabel ("", list, 10, 10);
    // Width is left 3 + right 5 + 2 = 10. Height is top 1 + bottom 1 = 2, so an empty text adds no
    // line height.
    EXPECT_EQ (empty.getDefaultSize(), juce::Point<int> (10, 2));
    auto& text = makeLabel ("Hello", {}, 10, 10);
    // This label sets no font, so its text is measured against JUCE's default one. The tolerance
    // of 1 leaves room for rounding the text width.
    const auto width = juce::Font().getStringWidth ("Hello");
    EXPECT_NEAR (text.getDefaultSize()->x, width + 2, 1);
}

namespace
{
    /** A control that reports the segment under the mouse, as a region-click control does. */
    class ProbeRegionControl : public ProbeControl, public TextElement::RegionSource
    {
    public:
        using ProbeControl::ProbeControl;
        // Set `region` before calling setState(): the state change is what tells the parts to look
        // again.
        std::optional<int> getRegionUnderMouse() const override { return region; }
        std::optional<int> region;
    };

    class TextElementTest : public ElementFixture
    {
    protected:
        // Does the work of adopt() with `regions` as the parent, because hovering a link needs a
        // control that is also a region source. `regions` itself gets no size; the tests take
        // snapshots of the element alone.
        TextElement& makeText (AttributeList list, int width, int height)
        {
            list.set (TextElement::COLOUR, juce::Colour (kRed));
            list.set (TextElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft));
            list.set (TextElement::FONT, std::optional<juce::Font> (juce::Font (20.0f)));
            auto element = std::make_unique<TextElement> (&carrier, style (list));
            element->setBounds (0, 0, width, height);
            element->setParentControl (&regions);
            auto& result = *element;
            regions.addAndMakeVisible (element.release());
            return result;
        }

        // The two looks, rest first and hover second, differ in colour but share the font size.
        // Hovering therefore leaves the layout as it was, and rectangles measured at rest still
        // hold.
        static AttributeListSet linkLook()
        {
            AttributeList rest, hover;
            rest.set (TextElementKind::KIND_COLOUR, juce::Colour (kGreen));
            rest.set (TextElementKind::KIND_FONT, std::optional<juce::Font> (juce::Font (20.0f)));
            hover.set (TextElementKind::KIND_COLOUR, juce::Colour (kBlue));
            hover.set (TextElementKind::KIND_FONT, std::optional<juce::Font> (juce::Font (20.0f)));
            return {rest, hover};
        }

        static bool isLink (const TextSegment& segment) { return segment.tag == "link"; }

        ProbeRegionControl regions{&carrier};
    };
} // namespace

TEST_F (TextElementTest, LinkIsHitWhereItIsDrawn)
{
    AttributeList list;
    // Top 10 and left 30. Segment rectangles are reported without the borders, so the test adds
    // (30, 10) to reach the element's own coordinates.
    list.set (TextElement::BORDERS, juce::BorderSize<float> (10.0f, 30.0f, 0.0f, 0.0f));
    auto& text = makeText (list, 300, 60);
    EXPECT_TRUE (text.setMarkupStyle ("link", linkLook()));
    // The markup reads as shown text, tag and argument. It makes two segments: the link \"Help\"
    // with the argument \"page\", and the plain rest.
    text.setText ("[Help|link|page] me");

    const auto& segments = text.getSegments();
    ASSERT_EQ (segments.size(), 2u);
    EXPECT_EQ (segments[0].arguments, juce::StringArray ("page"));
    const auto& rectangles = text.getSegmentRectangles();
    ASSERT_EQ (rectangles[0].size(), 1u);

    // The link is drawn in its rest colour, offset by the borders; the element's own point finds it there.
    const auto drawn = rectangles[0][0].translated (30, 10);
    const auto image = snapshot (text);
    // One pure green pixel along the middle row is enough, since smoothed glyph edges blend to
    // other colours.
    bool green = false;
    for (int x = drawn.getX(); x < drawn.getRight(); ++x)
        green = green || image.getPixelAt (x, drawn.getCentreY()) == juce::Colour (kGreen);
    EXPECT_TRUE (green);
    EXPECT_EQ (text.findSegmentAt (drawn.getCentre(), isLink), std::optional<int> (0));
    // The first line's centre is about 10 down with a font of 20, so going up by 20 leaves the
    // element at the top and nothing is hit.
    EXPECT_EQ (text.findSegmentAt (rectangles[0][0].getCentre() - juce::Point<int> (0, 20), isLink),
               std::nullopt);
    // An empty predicate accepts no segment, even at a point that lies on the link.
    EXPECT_EQ (text.findSegmentAt (drawn.getCentre(), {}), std::nullopt);
}

TEST_F (TextElementTest, HoverRestylesTheLinkAndEmptySetsAreRefused)
{
    auto& text = makeText ({}, 300, 40);
    EXPECT_FALSE (text.setMarkupStyle ("link", {}));
    text.setMarkupStyle ("link", linkLook());
    text.setText ("[Go|link] on");
    // No borders are set here, so the rectangle can be used in the snapshot without an offset.
    const auto drawn = text.getSegmentRectangles()[0][0];
    const auto countOf = [&] (juce::uint32 colour)
    {
        const auto image = snapshot (text);
        int count = 0;
        for (int x = drawn.getX(); x < drawn.getRight(); ++x)
            for (int y = drawn.getY(); y < drawn.getBottom(); ++y)
                count += image.getPixelAt (x, y) == juce::Colour (colour);
        return count;
    };
    EXPECT_GT (countOf (kGreen), 0);
    // Segment 0 is the link. The region comes first and the state change second, because only the
    // latter notifies the element.
    regions.region = 0;
    regions.setState (OVER);
    EXPECT_EQ (countOf (kGreen), 0);
    EXPECT_GT (countOf (kBlue), 0);
}

TEST_F (TextElementTest, PreferredSizeFollowsTheWidthLimit)
{
    AttributeList list;
    list.set (TextElement::MAX_TEXT_WIDTH, 100);
    auto& limited = makeText (list, 10, 10);
    limited.setText ("a long text that wraps over several lines of the element");
    // The element is just 10 × 10, so the preferred size comes from the text and the limit, not
    // from the current bounds. A height above 40 means more than two lines at a font size of 20.
    const auto size = limited.getDefaultSize();
    EXPECT_LE (size->x, 100);
    EXPECT_GT (size->y, 40);

    auto& free = makeText ({}, 10, 10);
    free.setText ("short");
    EXPECT_NEAR (free.getDefaultSize()->x, juce::Font (20.0f).getStringWidth ("short") + 2, 2);
}
} // namespace wr
