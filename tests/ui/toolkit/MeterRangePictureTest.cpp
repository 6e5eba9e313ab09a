/*
 * Checks the elements that draw levels, range sliders, pictures and curves, mostly by reading
 * pixels on both sides of an expected edge. Meters pull their level from a function when painted;
 * with an atomic peak as the source, that paint also takes the peak, so the order of publishing,
 * refreshing and taking a snapshot decides what a test sees. Range slider elements read geometry,
 * state and active part from the slider set as their parent control. Picture elements are given
 * encoded data or SVG resources, and are checked for shared decoding, colours by state and
 * pictures made on demand.
 */
#include "ElementTestSupport.h"
#include "TestResource.h"

#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/MeterElement.h"
#include "ui/toolkit/elements/PngBackgroundElement.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "ui/toolkit/elements/SvgElement.h"

#include <atomic>
#include <thread>

namespace wr
{
namespace
{
    using namespace test;

    class MeterElementTest : public ElementFixture
    {
    protected:
        // Red is the normal colour and blue the one above the threshold, so a single pixel tells
        // which part of the bar covers it.
        MeterElement& makeMeter (MeterElement::LevelSource level, MeterElement::Geometry geometry,
                                 AttributeList list, int width, int height)
        {
            list.set (MeterElement::COLOURS.NORMAL, juce::Colour (kRed));
            list.set (MeterElement::ABOVE_COLOURS.NORMAL, juce::Colour (kBlue));
            return adopt (std::make_unique<MeterElement> (&carrier, std::move (level), std::move (geometry),
                                                          style (list)),
                          width, height);
        }
    };
} // namespace

TEST_F (MeterElementTest, BordersRoundToTheContentArea)
{
    AttributeList list;
    list.set (MeterElement::BORDERS, juce::BorderSize<float> (1.5f));
    auto& meter = makeMeter ([] { return 1.0f; }, MeterElement::vertical (0, 1), list, 20, 100);
    const auto image = snapshot (meter);
    // Borders of 1.5 a side leave 17 × 97 starting at 1.5, which lands on whole pixels at 2.
    // Columns 2 to 18 are filled, so columns 1 and 19 must stay clear.
    EXPECT_EQ (meter.getContentArea(), juce::Rectangle<int> (2, 2, 17, 97));
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (kRed));
    EXPECT_EQ (image.getPixelAt (1, 2).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (19, 50).getAlpha(), 0);
}

TEST_F (MeterElementTest, LevelAboveTheThresholdTakesTheAboveColour)
{
    // The control's value is the threshold. Of 100 rows, level 0.8 fills rows 20 to 99 and the
    // threshold of 0.5 splits them at row 50: red from 50 down, blue from 20 to 49.
    setValue (0.5f);
    auto& meter = makeMeter ([] { return 0.8f; }, MeterElement::verticalWithAbove (0, 1), {}, 10, 100);
    const auto image = snapshot (meter);
    EXPECT_EQ (image.getPixelAt (5, 99), juce::Colour (kRed));
    EXPECT_EQ (image.getPixelAt (5, 50), juce::Colour (kRed));
    EXPECT_EQ (image.getPixelAt (5, 49), juce::Colour (kBlue));
    EXPECT_EQ (image.getPixelAt (5, 20), juce::Colour (kBlue));
    EXPECT_EQ (image.getPixelAt (5, 19).getAlpha(), 0);
}

TEST_F (MeterElementTest, MissingFunctionsAndAnEmptyRangeDrawNothing)
{
    auto& noLevel = makeMeter ({}, MeterElement::vertical (0, 1), {}, 10, 10);
    EXPECT_EQ (snapshot (noLevel).getPixelAt (5, 9).getAlpha(), 0);
    // Equal ends give a span of 0, by which a level cannot be divided; the meter stays empty
    // although its level is 1.
    auto& emptyRange = makeMeter ([] { return 1.0f; }, MeterElement::vertical (1, 1), {}, 10, 10);
    EXPECT_EQ (snapshot (emptyRange).getPixelAt (5, 9).getAlpha(), 0);
    // A level far outside the range fills the meter up to its top row instead of overflowing on
    // the way to pixels.
    auto& hugeLevel = makeMeter ([] { return 3.0e38f; }, MeterElement::verticalBipolar (-1, 1), {}, 10, 10);
    EXPECT_EQ (snapshot (hugeLevel).getPixelAt (5, 0), juce::Colour (kRed));
}

TEST_F (MeterElementTest, APeakWrittenBetweenPaintsShowsAtTheNextPaint)
{
    AtomicPeakValue peak (0.0f, 1);
    auto& meter = makeMeter (MeterElement::atomicPeak (peak), MeterElement::vertical (0, 1), {}, 10, 100);
    // This paint takes the starting value of 0, which draws no bar.
    EXPECT_EQ (snapshot (meter).getPixelAt (5, 99).getAlpha(), 0);

    // The audio side publishes a high peak and then a lower level before the next paint: the peak shows.
    peak.publishMax (0.9f);
    peak.publishMax (0.2f);
    // Level 0.9 fills rows 10 to 99. Rows 11 and 9 are checked rather than the edge row itself,
    // which leaves room for float rounding.
    auto image = snapshot (meter);
    EXPECT_EQ (image.getPixelAt (5, 11), juce::Colour (kRed));
    EXPECT_EQ (image.getPixelAt (5, 9).getAlpha(), 0);

    // Taken by that paint: the next write replaces it.
    peak.publishMax (0.3f);
    image = snapshot (meter);
    EXPECT_EQ (image.getPixelAt (5, 71), juce::Colour (kRed));
    EXPECT_EQ (image.getPixelAt (5, 69).getAlpha(), 0);
}

TEST_F (MeterElementTest, ATickRepaintsTheMeterOnlyWhenWhatItDrawsChanged)
{
    AtomicPeakValue peak (0.0f, 1);
    auto& meter = makeMeter (MeterElement::atomicPeak (peak), MeterElement::vertical (0, 1), {}, 10, 100);
    // JUCE passes no repaint on from a component that is not visible, so without this the probe
    // would have nothing to record.
    control.setVisible (true);
    auto& probe = RepaintProbe::attachTo (control);
    // The meter lies at the control's origin, so its bounds are also the area that the control is
    // asked to repaint.
    const std::vector<juce::Rectangle<int>> itself{meter.getBounds()};
    meter.refresh(); // not painted yet
    EXPECT_EQ (probe.take(), itself);
    peak.publishMax (0.5f);
    // Painting 0.5 sets the picture that the first cases are compared with.
    snapshot (meter);

    struct Case
    {
        const char* what;
        float published; // below 0: nothing published
        bool repaints;
    };
    // On 100 rows, 0.501 gives 50.1 and 0.5 gives 50, the same pixel row, so no repaint is due.
    // The cases build on one another and must keep their order.
    for (const auto& c :
         {Case{"nothing published", -1.0f, false}, Case{"the same level (silence)", 0.5f, false},
          Case{"a level in the same pixel row", 0.501f, false}, Case{"a higher level", 0.7f, true},
          Case{"a lower one", 0.2f, true}})
    {
        if (c.published >= 0.0f)
            peak.publishMax (c.published);
        meter.refresh();
        EXPECT_EQ (probe.take(), c.repaints ? itself : std::vector<juce::Rectangle<int>>{}) << c.what;
        // Paints after each case, so that the next one is compared with this level. It also takes
        // the peak: otherwise the 0.2 of the last case would be hidden behind the 0.7 before it.
        snapshot (meter);
    }

    // A source that cannot be looked at without taking its value always repaints.
    auto& plain = makeMeter ([] { return 0.5f; }, MeterElement::vertical (0, 1), {}, 10, 100);
    snapshot (plain);
    // Drops what adding the second meter recorded, so that the count below is that of refresh()
    // alone.
    probe.take();
    plain.refresh();
    EXPECT_EQ (probe.take().size(), 1u);
}

// Nothing is checked while both threads run, since the level at a given paint depends on timing.
// The test shows that painting and publishing can overlap and that the meter still works
// afterwards.
TEST_F (MeterElementTest, PaintsWhileTheAudioSidePublishes)
{
    AtomicPeakValue peak (0.0f, 1);
    auto& meter = makeMeter (MeterElement::atomicPeak (peak), MeterElement::vertical (0, 1), {}, 4, 50);
    std::atomic<bool> stop{false};
    std::thread writer (
        [&]
        {
            for (int i = 0; !stop.load(); ++i)
                peak.publishMax ((float)(i % 100) / 100.0f);
        });
    for (int i = 0; i < 50; ++i)
        snapshot (meter);
    // The writer refers to `peak` and `stop` on this stack, so it must be joined before they go
    // away.
    stop = true;
    writer.join();
    // The writer reaches 0.99 at most, so 1.0 wins over whatever it left behind and the bar
    // reaches the top row in every run.
    peak.publishMax (1.0f);
    EXPECT_EQ (snapshot (meter).getPixelAt (2, 0), juce::Colour (kRed));
}

namespace
{
    /** A range slider control with the worked geometry: 200 wide, handles 10, middle 4, distance 0.1. */
    class ProbeSlider : public ProbeControl, public RangeSliderElementBase::Slider
    {
    public:
        using ProbeControl::ProbeControl;

        // The parts read their geometry here rather than from their own bounds, so a test sizes
        // them 200 × 10 to match.
        RangeSliderGeometry::Input getRangeGeometryInput() const override { return input; }
        juce::BorderSize<float> getRangeBorders() const override { return {}; }
        int getActivePart() const override { return active; }

        RangeSliderGeometry::Input input{200, 10, 4, 0.1f, 0.0f, 0.0f, 0.0f, 1.0f};
        // In the tests below 1 lights the low handle and 2 the band between the handles.
        int active = 0;
    };

    class RangeSliderTest : public ElementFixture
    {
    protected:
        // Used in place of the fixture's `control`, which is not a slider.
        ProbeSlider slider{&carrier};
    };
} // namespace

TEST_F (RangeSliderTest, HandlesAndRangeOfTheWorkedControl)
{
    AttributeList list;
    list.set (RangeSliderElement::RANGE_COLOURS.NORMAL, juce::Colour (kGreen));
    list.set (RangeSliderElement::HANDLE_COLOURS.NORMAL, juce::Colour (kRed));
    list.set (RangeSliderElement::HANDLE_COLOURS.OVER, juce::Colour (kBlue));
    auto front = std::make_unique<RangeSliderElement> (&carrier, style (list));
    front->setBounds (0, 0, 200, 10);

    // Before a slider adopts it the element draws nothing.
    EXPECT_EQ (snapshot (*front).getPixelAt (5, 5).getAlpha(), 0);

    // This only links the element to the slider; it does not become a child. The state is
    // therefore written directly, as setState() would find no part to tell, and the next snapshot
    // picks it up.
    front->setParentControl (&slider);
    slider.state = OVER;
    slider.active = 1;
    // The low handle covers columns 0 to 9, the range 10 to 189 and the high handle 190 to 199.
    // The OVER colour goes to the active part alone, although the state belongs to the whole
    // slider.
    const auto image = snapshot (*front);
    EXPECT_EQ (image.getPixelAt (0, 5), juce::Colour (kBlue)); // the lit low handle
    EXPECT_EQ (image.getPixelAt (9, 5), juce::Colour (kBlue));
    EXPECT_EQ (image.getPixelAt (10, 5), juce::Colour (kGreen));
    EXPECT_EQ (image.getPixelAt (189, 5), juce::Colour (kGreen));
    EXPECT_EQ (image.getPixelAt (190, 5), juce::Colour (kRed)); // the high handle, not lit
    EXPECT_EQ (image.getPixelAt (199, 5), juce::Colour (kRed));
}

TEST_F (RangeSliderTest, BackBandsMeetAtTheHandlesMovedByTheOffsets)
{
    AttributeList list;
    list.set (RangeSliderBackElement::COLOURS.NORMAL, juce::Colour (kRed));
    list.set (RangeSliderBackElement::COLOURS.DOWN, juce::Colour (kBlue));
    // Moves the lower boundary from the handle's inner edge at 10 to 10 - 5 = 5. The upper one has
    // no offset and stays at 190.
    list.set (RangeSliderBackElement::LOW_OFFSET, -5);
    auto back = std::make_unique<RangeSliderBackElement> (&carrier, style (list));
    back->setBounds (0, 0, 200, 10);
    EXPECT_EQ (snapshot (*back).getPixelAt (5, 5).getAlpha(), 0);
    back->setParentControl (&slider);
    slider.state = DOWN;
    // The middle band is active, so it alone takes the DOWN colour: columns 5 to 189 are blue,
    // with red on both sides.
    slider.active = 2;
    const auto image = snapshot (*back);
    EXPECT_EQ (image.getPixelAt (4, 5), juce::Colour (kRed));
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (kBlue)); // the middle band starts 5 inside the handle
    EXPECT_EQ (image.getPixelAt (189, 5), juce::Colour (kBlue));
    EXPECT_EQ (image.getPixelAt (190, 5), juce::Colour (kRed));
}

class PictureTest : public ElementFixture
{
protected:
    /** Every state showing a 12 x 12 black square. */
    SvgStates blackSquareStates()
    {
        // The square is black, so a red or blue pixel in a snapshot can only come from the colours
        // in the element's style.
        SvgStates states;
        makeUniformSvgStates (states, blackSquare.get());
        return states;
    }

    TestResource blackSquare{
        "square.1.svg", juce::String (R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12">
        <rect x="0" y="0" width="12" height="12" fill="#000000"/></svg>)svg")};
};

TEST_F (PictureTest, PngIsDrawnAtHalfSizeAndDecodedOnce)
{
    juce::Image picture (juce::Image::ARGB, 200, 100, true);
    picture.clear (picture.getBounds(), juce::Colour (kRed));
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (picture, png);

    // Both elements get the same data pointer and size. The comparison of pixel data below shows
    // that they share one decoded image rather than holding equal copies.
    PngBackgroundElement first (&carrier, png.getData(), (int)png.getDataSize(), style ({}));
    PngBackgroundElement second (&carrier, png.getData(), (int)png.getDataSize(), style ({}));
    // The preferred size is the picture's full pixel size, although it is drawn at half of that,
    // in columns 0 to 99 and rows 0 to 49.
    EXPECT_EQ (first.getDefaultSize(), juce::Point<int> (200, 100));
    EXPECT_EQ (first.getPicture().getPixelData(), second.getPicture().getPixelData());

    first.setBounds (0, 0, 200, 100);
    const auto image = snapshot (first);
    EXPECT_EQ (image.getPixelAt (99, 49), juce::Colour (kRed));
    EXPECT_EQ (image.getPixelAt (101, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 51).getAlpha(), 0);

    // Data that cannot be decoded leaves an element without a picture, and so without a preferred
    // size.
    const char garbage[] = "not a picture";
    PngBackgroundElement broken (&carrier, garbage, (int)sizeof (garbage), style ({}));
    EXPECT_FALSE (broken.getDefaultSize().has_value());
}

TEST_F (PictureTest, SvgElementShowsTheCurrentStateInItsColours)
{
    const auto states = blackSquareStates();
    AttributeList list;
    list.set (SvgElement::COLOURS.NORMAL, SvgColours{{0, juce::Colour (kRed)}});
    list.set (SvgElement::COLOURS.ON, SvgColours{{0, juce::Colour (kBlue)}});
    // The preferred size stays 12 × 12: 0.4 a side is dropped, where the sum of 12.8 would have
    // rounded up to 13.
    list.set (SvgElement::BORDERS, juce::BorderSize<float> (0.4f));
    auto& icon = adopt (std::make_unique<SvgElement> (&carrier, states, style (list)), 20, 20);
    EXPECT_EQ (icon.getDefaultSize(), juce::Point<int> (12, 12));

    // Just NORMAL and ON have colours. DOWN and DISABLED fall back to NORMAL, and ON_DOWN falls
    // back to ON rather than to NORMAL.
    const std::pair<int, juce::uint32> cases[] = {
        {NORMAL, kRed}, {DOWN, kRed}, {DISABLED, kRed}, {ON, kBlue}, {ON_DOWN, kBlue}};
    for (const auto& [state, colour] : cases)
    {
        control.setState (state);
        EXPECT_EQ (icon.getShownSvg(), icon.getStateSvg (state));
        EXPECT_EQ (snapshot (icon).getPixelAt (10, 10), juce::Colour (colour)) << state;
    }
}

TEST_F (PictureTest, SvgElementMakesAStatesPictureWhenTheStateIsFirstShownInTheColoursOfTheStyleThen)
{
    const auto states = blackSquareStates();
    AttributeList list;
    list.set (SvgElement::COLOURS.NORMAL, SvgColours{{0, juce::Colour (kRed)}});
    auto& icon = adopt (std::make_unique<SvgElement> (&carrier, states, style (list)), 20, 20);
    // Each picture made is a child component, so the number of children tells how many states have
    // been built.
    EXPECT_EQ (icon.getNumChildComponents(), 1) << "only the shown state's picture";

    // A style change before the state is first shown: the picture made then has the new colours.
    list.set (SvgElement::COLOURS.ON, SvgColours{{0, juce::Colour (kBlue)}});
    // ON has not been shown yet, so there is no picture of it that could have kept the old
    // colours.
    icon.setStyle (style (list));
    control.setState (ON);
    EXPECT_EQ (icon.getNumChildComponents(), 2);
    EXPECT_EQ (snapshot (icon).getPixelAt (10, 10), juce::Colour (kBlue));
    // Going back and forth shows pictures that already exist; a third child would mean that one
    // had been built again.
    control.setState (NORMAL);
    control.setState (ON);
    EXPECT_EQ (icon.getNumChildComponents(), 2) << "made once";
}

TEST_F (PictureTest, SvgColoursStoredAsAnotherKindAreIgnored)
{
    const auto text = juce::String (R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12">
        <rect x="0" y="0" width="12" height="12" fill="#00ff00"/></svg>)svg");
    TestResource resource ("square.1.svg", text);
    SvgStates states;
    makeUniformSvgStates (states, resource.get());
    // A merge or a direct write can leave a colour under an indexed-colour key: it is not read as a list.
    AttributeList list;
    // Writing through the bare identifier gets round the typed key, so a single colour can sit
    // where a list of colours is expected.
    list.set (SvgElement::COLOURS.NORMAL.getIdentifier(),
              AttributeValue::of<AttributeType::Colour> (juce::Colour (kRed)));
    list.set (SvgElement::COLOURS.ON, SvgColours{{0, juce::Colour (kBlue)}});
    auto& icon = adopt (std::make_unique<SvgElement> (&carrier, states, style (list)), 12, 12);
    // With the misplaced colour ignored, the drawing keeps its own green fill. The proper list
    // under ON still works.
    EXPECT_EQ (snapshot (icon).getPixelAt (6, 6), juce::Colour (kGreen));
    control.setState (ON);
    EXPECT_EQ (snapshot (icon).getPixelAt (6, 6), juce::Colour (kBlue));
}

TEST_F (PictureTest, SmoothingHandleAndWaveOutline)
{
    AttributeList curveStyle;
    curveStyle.set (SmoothingCurveElement::HANDLE_COLOURS.NORMAL, juce::Colour (kRed));
    // In a box of 40 × 30 a radius of 3 puts the handle's centre at (3, 27), touching the left and
    // bottom edges.
    curveStyle.set (SmoothingCurveElement::HANDLE_RADIUS, 3.0f);
    auto& curve = adopt (std::make_unique<SmoothingCurveElement> (&carrier, style (curveStyle)), 40, 30);
    const auto image = snapshot (curve);
    EXPECT_EQ (image.getPixelAt (3, 27), juce::Colour (kRed)); // the handle's centre: (r, H - r)
    EXPECT_EQ (image.getPixelAt (20, 15).getAlpha(), 0);

    AttributeList waveStyle;
    waveStyle.set (WaveElement::THICKNESS, 1.5f);
    waveStyle.set (WaveElement::THICKNESS_ON, 2.5f);
    auto& wave = adopt (std::make_unique<WaveElement> (&carrier, style (waveStyle)), 51, 23);
    const float samples[] = {1.0f, -1.0f};
    wave.setWave (samples, 2);
    // An inset of 2 a side leaves 47 × 19 of the 51 × 23. Two samples take 47 / 2 = 23.5 each, so
    // the outline runs from x = 2 to 25.5, and the samples 1 and -1 make it span the full height.
    EXPECT_EQ (wave.getOutline().getBounds(), juce::Rectangle<float> (2, 2, 23.5f, 19));
    // A null pointer with a count of 0 is a valid way to clear the wave.
    wave.setWave (nullptr, 0);
    EXPECT_TRUE (wave.getOutline().isEmpty());
}
} // namespace wr
