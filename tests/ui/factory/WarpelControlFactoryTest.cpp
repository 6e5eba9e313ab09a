/*
 * Checks the factory that assembles sliders, menus, options and meters out of named parts, and the
 * layouts that place those parts. The earlier tests mostly build controls by hand, give them a
 * size and compare part rectangles and attributes with literal numbers. The later ones call the
 * factory's finished-control methods and check part order, binding to a state, clicks and shown
 * texts. Parts are looked up by name, such as SLOT or HANDLE, and a control needs a size before
 * their bounds mean anything.
 */
#include "../panels/PanelTestSupport.h"

#include "plugin/registry/WarpelRegistry.h"
#include "state/plugin/SectionBandId.h"
#include "ui/factory/WarpelControlFactory.h"
#include "ui/factory/WarpelControlLayouts.h"
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "state/schema/lfo/LfoEnums.h"
#include "state/model/EnumState.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/core/QvComponent.h"

namespace wr::test
{
namespace
{
    /** A part with a preferred size (10 x 12 by default), standing where a step button or a selector goes. */
    struct SizedPart : BackgroundElement
    {
        explicit SizedPart (const UicCarrier* carrier, juce::Point<int> size = {10, 12})
            : BackgroundElement (carrier, StyleWrapper()), size (size)
        {
        }
        // Layouts read this size when they place the part; the expected x positions of step
        // buttons and selectors below follow from the width of 10.
        std::optional<juce::Point<int>> getDefaultSize() const override { return size; }
        juce::Point<int> size;
    };
} // namespace

// Offers a slider put together part by part, so that a test can look at geometry and attributes
// before a style pass or a bound state comes into play.
class ControlFactory : public PanelFixture
{
protected:
    /** A slider-like control over a local value with the factory's parts and the given layout. */
    std::unique_ptr<CompositeControl> makeSlider (std::unique_ptr<ControlLayout> layout, float value,
                                                  bool compact, bool vertical, bool bipolar = false)
    {
        auto control = std::make_unique<CompositeControl> (&carrier, std::make_unique<ValueAdapter> (value),
                                                           std::move (layout));
        // The order of these calls is the stacking order from back to front, so the handle ends up
        // above the texts and the bar. The part names differ from the method names in places:
        // addBackgroundPart makes SLOT and addLabelPart makes CAPTION.
        factory.addBackPart (*control, Corners{3.0f}, compact);
        factory.addBackgroundPart (*control);
        const auto axis = vertical ? WarpelControlFactory::SliderAxis::vertical
                                   : WarpelControlFactory::SliderAxis::horizontal;
        factory.addBarPart (*control, axis, bipolar, compact);
        factory.addValuePart (*control, vertical);
        factory.addLabelPart (*control, "Mix", vertical);
        factory.addHandlePart (*control, axis, compact, false);
        return control;
    }

    static juce::Rectangle<int> part (const CompositeControl& control, const char* name)
    {
        // A missing part gives a rectangle of -1s, which no literal expectation contains, so a
        // wrong name shows up as a mismatch instead of a crash.
        auto* element = control.findElement (name);
        return element != nullptr ? element->getBounds() : juce::Rectangle<int> (-1, -1, -1, -1);
    }

    // The parents own what the factory adds to them, as a panel does (a plain juce::Component would not).
    QvComponent parent{carrier};
    // Built for module Drive and band 1, which is Defs::Band::Mid in the style lookups below. It
    // is given parent, so parent has to be declared first.
    WarpelControlFactory factory{carrier, static_cast<int> (WarpelId::Drive), 1, parent, true};
};

// The slot starts at 20 and is h - 42 high. The handle overhangs it by 3 pixels at both ends: at
// height 100 the slot runs from 20 to 78, and the 14-pixel handle goes from 17 at value 1 to 67 at
// value 0, where it ends at 81. At height 43 the slot is 1 pixel high, the travel is 1 + 6 - 15 =
// -8, and value 0 puts the handle at 17 - 8 = 9.
TEST_F (ControlFactory, VerticalSliderGeometry)
{
    struct Case
    {
        int w, h;
        bool compact;
        float value;
        juce::Rectangle<int> slot, handle;
    };
    const Case cases[] = {
        {77, 102, false, 0.5f, {36, 20, 5, 60}, {31, 42, 15, 15}},
        {14, 100, true, 1.0f, {5, 20, 4, 58}, {0, 17, 14, 14}}, // a compact slot is 4 pixels wide
        {14, 100, true, 0.0f, {5, 20, 4, 58}, {0, 67, 14, 14}},
        {77, 42, false, 0.3f, {36, 20, 5, 0}, {31, 11, 15, 15}}, // 42 pixels or less: no slot
        {77, 43, false, 0.0f, {36, 20, 5, 1}, {31, 9, 15, 15}},
    };
    for (const auto& c : cases)
    {
        auto slider = makeSlider (WarpelControlLayouts::createVerticalSliderLayout (c.compact), c.value,
                                  c.compact, true);
        slider->setSize (c.w, c.h);
        EXPECT_EQ (part (*slider, "SLOT"), c.slot) << c.w << "x" << c.h;
        // The bar gets the slot's full rectangle whatever the value is; the filled share is a
        // matter of painting, not of layout.
        EXPECT_EQ (part (*slider, "BAR"), c.slot);
        EXPECT_EQ (part (*slider, "HANDLE"), c.handle) << c.w << "x" << c.h << " at " << c.value;
        EXPECT_EQ (part (*slider, "CAPTION"), juce::Rectangle<int> (0, 5, c.w, 13));
        // The slot ends at h - 22, so the value text starts 2 pixels below it.
        EXPECT_EQ (part (*slider, "VALUE"), juce::Rectangle<int> (0, c.h - 20, c.w, 16));
    }
}

TEST_F (ControlFactory, HorizontalSliderGeometryAndHandleOnlyPasses)
{
    auto slider = makeSlider (WarpelControlLayouts::createHorizontalSliderLayout (false), 0.5f, false, false);
    slider->setSize (100, 40);
    EXPECT_EQ (part (*slider, "SLOT"), juce::Rectangle<int> (7, 18, 86, 4));
    EXPECT_EQ (part (*slider, "CAPTION"), juce::Rectangle<int> (7, 5, 86, 13));
    EXPECT_EQ (part (*slider, "VALUE"), juce::Rectangle<int> (7, 20, 86, 16));
    EXPECT_EQ (part (*slider, "HANDLE"), juce::Rectangle<int> (43, 13, 14, 14)); // 7 + ceil (78 * 0.5) - 3

    // A value change moves only the handle (rounded up); the other parts keep their places.
    slider->findElement ("VALUE")->setBounds (0, 0, 1, 1);
    // The odd bounds given to VALUE just before would be overwritten by a full layout, so their
    // survival shows that a value change takes the handle-only path. The handle lands at 7 + ceil
    // (0.78) - 3 = 5.
    slider->getValueAdapter()->setNormalisedValue (0.01f);
    EXPECT_EQ (part (*slider, "HANDLE"), juce::Rectangle<int> (5, 13, 14, 14));
    EXPECT_EQ (part (*slider, "VALUE"), juce::Rectangle<int> (0, 0, 1, 1));

    // A width of 14 leaves nothing for the slot, and its width must then be exactly 0.
    auto narrow = makeSlider (WarpelControlLayouts::createHorizontalSliderLayout (true), 0.0f, false, false);
    narrow->setSize (14, 30);
    EXPECT_EQ (part (*narrow, "SLOT").getWidth(), 0);
}

// The inner borders move the bar's ends to the centre of the handle at its end positions: half the
// handle minus its 3-pixel overhang, so 7.5 - 3 = 4.5 for a 15-pixel handle and 7 - 3 = 4 for a
// 14-pixel one. The radius is half the slot's thickness, 2.5 for 5 pixels and 2 for 4.
TEST_F (ControlFactory, BarAttributesAndTheBipolarMiddle)
{
    struct Case
    {
        bool compact, vertical, bipolar;
        // BorderSize takes top, left, bottom, right. The added border sits at the end where the
        // value is 0, the bottom of a vertical bar or the left of a horizontal one; a bipolar bar
        // grows from the middle and has none.
        juce::BorderSize<float> inBorders, added;
        float radius;
    };
    const Case cases[] = {
        {false, true, false, {4.5f, 0, 4.5f, 0}, {0, 0, 4.5f, 0}, 2.5f},
        {true, true, false, {4, 0, 4, 0}, {0, 0, 4, 0}, 2.0f},
        {false, false, false, {0, 4, 0, 4}, {0, 4, 0, 0}, 2.0f},
        {false, true, true, {4.5f, 0, 4.5f, 0}, {0, 0, 0, 0}, 2.5f},
    };
    for (const auto& c : cases)
    {
        // As the part builder sets them, before a style pass merges the sheet's bar style over them.
        auto slider = makeSlider (WarpelControlLayouts::createVerticalSliderLayout (c.compact), 0.5f,
                                  c.compact, c.vertical, c.bipolar);
        auto& bar = *slider->findElement ("BAR");
        // The bar holds several attribute lists, and the same geometry has to be in each of them,
        // or the bar would change shape when another list applies.
        for (int kind = 0; kind < (int)bar.getAttributeLists().size(); ++kind)
        {
            const auto& list = bar.getAttributeLists()[(size_t)kind];
            EXPECT_EQ (list.get (BarElement::IN_BORDERS, {}), c.inBorders) << kind;
            EXPECT_EQ (list.get (BarElement::IN_ADD_BORDERS, {}), c.added) << kind;
            EXPECT_EQ (list.get (BarElement::CORNERS, {}).radius, c.radius) << kind;
        }
    }

    // A bipolar bar at the middle draws nothing; off the middle it draws.
    const auto& styles = static_cast<const ProductStyles&> (*context.getStyles());
    const auto colour = styles.getWarpelBandColour (WarpelId::Drive, Defs::Band::Mid);
    for (auto [value, drawn] : {std::pair{0.5f, false}, std::pair{0.9f, true}})
    {
        auto slider =
            makeSlider (WarpelControlLayouts::createVerticalSliderLayout (false), value, false, true, true);
        // The bar's colour comes from this pass, so it has to run before the snapshot for the
        // pixel comparison to find anything.
        factory.applySliderStyles (*slider, false, true);
        slider->setSize (77, 102);
        const auto image = snapshot (*slider->findElement ("BAR"));
        int coloured = 0;
        // Counts pixels of exactly the band colour down the middle column, which leaves out
        // blended edge pixels. One match is enough to say that the bar was drawn.
        for (int y = 0; y < image.getHeight(); ++y)
            coloured += image.getPixelAt (image.getWidth() / 2, y) == colour ? 1 : 0;
        EXPECT_EQ (coloured > 0, drawn) << value;
    }
}

TEST_F (ControlFactory, SliderStylesFollowModuleBandAndActivity)
{
    const auto& styles = static_cast<const ProductStyles&> (*context.getStyles());
    for (bool active : {true, false})
    {
        auto slider =
            makeSlider (WarpelControlLayouts::createVerticalSliderLayout (false), 0.5f, false, true);
        // The pass merges the sheet's styles into what the part builder set and must not replace
        // it. The justification checked last is 20, which is JUCE's horizontallyCentred (4) plus
        // bottom (16).
        factory.applySliderStyles (*slider, false, active);
        EXPECT_EQ (slider->findElement ("BAR")->getAttribute (BarElement::COLOURS.NORMAL, {}),
                   styles.sliderBarStyle (WarpelId::Drive, Defs::Band::Mid, active)
                       .get (BarElement::COLOURS.NORMAL, {}));
        EXPECT_EQ (slider->findElement ("VALUE")->getAttribute (LabelElement::COLOURS.NORMAL, {}),
                   styles.sliderValueStyle (WarpelId::Drive, Defs::Band::Mid, active)
                       .get (LabelElement::COLOURS.NORMAL, {}));
        // The justification the part builder set survives the style pass.
        EXPECT_EQ (slider->findElement ("VALUE")
                       ->getAttribute (LabelElement::JUSTIFICATION, juce::Justification (0))
                       .getFlags(),
                   20);
    }
}

TEST_F (ControlFactory, MenuAndOptionLayouts)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> value;
    };
    // At a height of 10 there is no room for the value: it collapses to zero height at y 5 instead
    // of going negative, while the caption keeps its 13 pixels.
    for (auto c : {Case{100, 40, {7, 17, 86, 16}}, Case{100, 10, {7, 5, 86, 0}}})
    {
        CompositeControl menu (&carrier, std::make_unique<ValueAdapter> (0, 4),
                               WarpelControlLayouts::createMenuLayout (true));
        factory.addBackPart (menu, Corners{3.0f}, false);
        factory.addLabelPart (menu, "Type", false);
        factory.addValuePart (menu, false);
        menu.setSize (c.w, c.h);
        EXPECT_EQ (part (menu, "VALUE"), c.value) << c.h;
        EXPECT_EQ (part (menu, "CAPTION"), juce::Rectangle<int> (7, 5, c.w - 14, 13));
    }

    // Step buttons share the top-right corner, "RIGHT" outermost; a menu narrower than 3 pixels leaves them
    // at x with zero width.
    for (auto [width, rightX, leftX, buttonWidth] : {std::tuple{100, 87, 77, 10}, std::tuple{2, 0, 0, 0}})
    {
        CompositeControl menu (&carrier, std::make_unique<ValueAdapter> (0, 4),
                               WarpelControlLayouts::createMenuLayout (true));
        // LEFT is added first, yet RIGHT is placed first from the edge: with a 3-pixel margin and
        // 10-pixel buttons, RIGHT starts at 100 - 3 - 10 = 87 and LEFT at 87 - 10 = 77.
        for (auto* name : {"LEFT", "RIGHT"})
            menu.addElement (name, std::make_unique<SizedPart> (&carrier));
        menu.setSize (width, 40);
        EXPECT_EQ (part (menu, "RIGHT").getX(), rightX) << width;
        EXPECT_EQ (part (menu, "LEFT").getX(), leftX) << width;
        EXPECT_EQ (part (menu, "RIGHT").getWidth(), buttonWidth) << width;
    }

    CompositeControl option (&carrier, std::make_unique<ValueAdapter> (0, 2),
                             WarpelControlLayouts::createIconOptionLayout());
    factory.addLabelPart (option, "Power", true);
    option.setSize (50, 60);
    // An icon option's caption uses the full width, without the 7-pixel side margins of the menu.
    EXPECT_EQ (part (option, "CAPTION"), juce::Rectangle<int> (0, 5, 50, 16));
}

TEST_F (ControlFactory, EnvelopeAndValuesSliderLayouts)
{
    // The layout finds its parts by name and asks nothing more of them, so plain background
    // elements can stand in for meters and texts. True asks for two meters side by side, and false
    // below for a single one.
    CompositeControl large (&carrier, std::make_unique<ValueAdapter> (0.5f),
                            WarpelControlLayouts::createLargeEnvSliderLayout (true));
    for (auto* name : {"BACK", "SLOT", "LEFT", "RIGHT", "CENTER", "CAPTION", "HANDLE", "VALUE"})
        large.addElement (name, std::make_unique<BackgroundElement> (&carrier, StyleWrapper()));
    large.setSize (60, 200);
    // The 14-pixel slot is centred, (60 - 14) / 2 = 23. LEFT covers 23 to 30 and RIGHT 31 to 37,
    // which fills the slot except for the gap.
    EXPECT_EQ (part (large, "SLOT"), juce::Rectangle<int> (23, 9, 14, 149));
    EXPECT_EQ (part (large, "LEFT"), juce::Rectangle<int> (23, 9, 7, 149)); // 7, a gap of 1, 6
    EXPECT_EQ (part (large, "RIGHT"), juce::Rectangle<int> (31, 9, 6, 149));
    // The centre line is at 9 + 149 / 2 = 83 in whole numbers. The 9-pixel handle is centred on
    // the same row, 79 + 4 = 83, and stands 1 pixel to the right of the slot's end at 37.
    EXPECT_EQ (part (large, "CENTER"), juce::Rectangle<int> (23, 83, 14, 1));
    EXPECT_EQ (part (large, "HANDLE"), juce::Rectangle<int> (38, 79, 8, 9));
    EXPECT_EQ (part (large, "CAPTION"), juce::Rectangle<int> (0, 166, 60, 13));

    CompositeControl single (&carrier, std::make_unique<ValueAdapter> (1.0f),
                             WarpelControlLayouts::createLargeEnvSliderLayout (false));
    single.addElement ("LEFT", std::make_unique<BackgroundElement> (&carrier, StyleWrapper()));
    single.addElement ("SLOT", std::make_unique<BackgroundElement> (&carrier, StyleWrapper()));
    single.setSize (60, 200);
    EXPECT_EQ (part (single, "LEFT"), part (single, "SLOT")); // one meter over the whole slot

    CompositeControl small (&carrier, std::make_unique<ValueAdapter> (0.5f),
                            WarpelControlLayouts::createEnvSliderLayout());
    for (auto* name : {"SLOT", "CAPTION", "VALUE"})
        small.addElement (name, std::make_unique<BackgroundElement> (&carrier, StyleWrapper()));
    small.setSize (77, 40);
    // The slot is a narrow strip 4 pixels from the right edge, 77 - 4 - 3 = 70, with 3 pixels free
    // above and below: 40 - 6 = 34.
    EXPECT_EQ (part (small, "SLOT"), juce::Rectangle<int> (70, 3, 3, 34));
    EXPECT_EQ (part (small, "VALUE"), juce::Rectangle<int> (5, 16, 54, 12));

    // Selector centres spread evenly from 4 past the slot's start to 3 before its end.
    struct Case
    {
        int count;
        std::vector<int> x;
    };
    // With the slot from 5 to 195, the centres run from 9 to 192. Selectors are 10 wide, so they
    // start at 4 and 187, and the middle one at 100.5 - 5, cut to 95. A single selector takes the
    // first place, a case with no distance to divide.
    for (const auto& c : {Case{3, {4, 95, 187}}, Case{1, {4}}})
    {
        CompositeControl values (&carrier, std::make_unique<ValueAdapter> (0, c.count),
                                 WarpelControlLayouts::createHorizontalValuesSliderLayout());
        values.addElement ("SLOT", std::make_unique<BackgroundElement> (&carrier, StyleWrapper()));
        // An integer key instead of a name makes the element a positional part, which
        // getPositionalParts() returns in that order.
        for (int i = 0; i < c.count; ++i)
            values.addElement (i, std::make_unique<SizedPart> (&carrier));
        values.setSize (200, 40);
        EXPECT_EQ (part (values, "SLOT"), juce::Rectangle<int> (5, 22, 190, 3)) << c.count;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ (values.getPositionalParts()[(size_t)i]->getBounds(),
                       juce::Rectangle<int> (c.x[(size_t)i], 0, 10, 40))
                << c.count << " " << i;
    }

    // A selector has no value of its own, so its adapter is null. Before it has any size it
    // reports the preferred size of its VALUE part, which is how a slider learns how wide to make
    // it.
    CompositeControl selector (&carrier, nullptr, WarpelControlLayouts::createValuesSliderSelectorLayout());
    selector.addElement ("VALUE", std::make_unique<SizedPart> (&carrier, juce::Point<int> (20, 14)));
    selector.addElement ("HANDLE", std::make_unique<BackgroundElement> (&carrier, StyleWrapper()));
    EXPECT_EQ (selector.getDefaultSize(), std::optional<juce::Point<int>> (juce::Point<int> (20, 14)));
    selector.setSize (30, 40);
    EXPECT_EQ (part (selector, "VALUE"), juce::Rectangle<int> (5, 20, 20, 14));
    // The 7-pixel handle is centred at (30 - 7) / 2 = 11. Its middle row is 23, the same as that
    // of the slider's slot at 22 to 24 for a height of 40.
    EXPECT_EQ (part (selector, "HANDLE"), juce::Rectangle<int> (11, 20, 7, 7));
}

// The value's position in the area is 10 + value * 100, 8 less than the full width of 108. Below
// the middle the gradient runs from that position to the right end, so 0.25 gives 35 to 118. From
// the middle up it runs from the left end to that position, so 0.5 gives 10 to 60 and 1 gives 10
// to 110.
TEST_F (ControlFactory, GradientFadesTowardTheFarEndOnlyAtTheEndsOfTheTravel)
{
    const auto gradient = WarpelControlLayouts::createSliderGradient();
    const juce::Rectangle<float> area (10.0f, 5.0f, 108.0f, 4.0f);
    const auto a = juce::Colour (0xffff0000), b = juce::Colour (0xff0000ff);
    struct Case
    {
        float value;
        float startX, endX;
        juce::Colour start, end;
    };
    // At 0.5 both ends have the same colour, so the bar is plain there; at 1 the colours have
    // changed sides, with b at the far end from the value.
    for (const auto& c :
         {Case{0.0f, 10.0f, 118.0f, a, b}, Case{0.25f, 35.0f, 118.0f, a, b.interpolatedWith (a, 0.125f)},
          Case{0.5f, 10.0f, 60.0f, a, a}, Case{1.0f, 10.0f, 110.0f, b, a}})
    {
        const auto g = gradient (c.value, area, ControlState::NORMAL, a, b);
        EXPECT_FALSE (g.isRadial);
        EXPECT_EQ (g.getNumColours(), 2);
        EXPECT_FLOAT_EQ (g.point1.x, c.startX) << c.value;
        EXPECT_FLOAT_EQ (g.point2.x, c.endX) << c.value;
        EXPECT_EQ (g.getColour (0), c.start) << c.value;
        EXPECT_EQ (g.getColour (1), c.end) << c.value;
    }
}

TEST_F (ControlFactory, PanelBoxAndSectionBandNames)
{
    parent.setSize (300, 200);
    auto* box = factory.addPanelBox ({10, 20, 100, 50}, Corners{3.0f}, true);
    EXPECT_EQ (box->getParentComponent(), &parent);
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (10, 20, 100, 50));
    EXPECT_EQ (box->getAttribute (Box::CORNERS, {}).radius, 3.0f);
    // Deleting a JUCE component also takes it out of its parent's list of children, so parent does
    // not meet it again when it is destroyed.
    delete box;

    const auto& volume = getWarpelConfig (WarpelId::Volume);
    // A module with one section leaves the section name out of the display name. The two size
    // checks guard the cases: this one keeps the short form valid, and the next makes sections[1]
    // exist.
    ASSERT_EQ (volume.sections.size(), 1u);
    EXPECT_EQ (WarpelControlFactory::getSectionBandDisplayName ({WarpelId::Volume, 0, Defs::Band::Mid}),
               volume.listName + " (mid band)");
    const auto& crush = getWarpelConfig (WarpelId::Crush);
    ASSERT_GT (crush.sections.size(), 1u);
    EXPECT_EQ (WarpelControlFactory::getSectionBandDisplayName ({WarpelId::Crush, 1, Defs::Band::Low}),
               crush.listName + " " + crush.sections[1].name + " (low band)");
}
} // namespace wr::test

namespace wr::test
{
TEST_F (ControlFactory, ParameterDotsOnlyOnBoundControls)
{
    struct Case
    {
        const char* what;
        // A function and not a finished adapter, because the control takes ownership of the
        // adapter and the fixture's document can be reached only once the test runs.
        std::function<std::unique_ptr<ValueAdapter>()> adapter;
        bool withState;
        bool dotted;
    };
    const Case cases[] = {
        {"master mix", [&] { return std::make_unique<ValueAdapter> (document().masterMix, nullptr); }, false,
         true},
        {"a setting no host sees",
         [&] { return std::make_unique<ValueAdapter> (document().showFilteredSidechain, nullptr); }, false,
         false},
        {"a local value, named state bound", [] { return std::make_unique<ValueAdapter> (0.5f); }, true,
         true},
        {"a local value", [] { return std::make_unique<ValueAdapter> (0.5f); }, false, false},
    };
    for (const auto& c : cases)
    {
        CompositeControl control (&carrier, c.adapter(), nullptr);
        // The dot appears when the control's own value or the state named here is a host
        // parameter. With neither, the result is null and nothing is added to the control.
        auto* dot =
            factory.addParameterDot (&control, c.withState ? &document().bypassed : nullptr, TopLeft (2, 2));
        EXPECT_EQ (dot != nullptr, c.dotted) << c.what;
        if (dot == nullptr)
            continue;
        EXPECT_EQ (dot->getParentComponent(), &control) << c.what;
        EXPECT_EQ (dot->getPosition(), juce::Point<int> (2, 2)) << c.what;
        // A new dot starts out hidden but is already registered with the context's markers.
        EXPECT_FALSE (dot->isVisible()) << c.what;
        EXPECT_TRUE (context.getParameterMarkers().contains (dot)) << c.what;
    }
}
} // namespace wr::test

#include "plugin/registry/ValueFormatters.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/SelectControl.h"

namespace wr::test
{
namespace
{
    juce::StringArray partNames (const CompositeControl& control)
    {
        juce::StringArray names;
        // Walks the parts in stacking order and finds the name of each by trying the known ones. A
        // part whose name is not in this list is silently left out of the result, so a new part
        // name has to be added here before a test can see it.
        for (auto* part : control.getParts())
            for (auto* name : {"BACK", "SLOT", "BAR", "FRONT", "VALUE", "CAPTION", "HANDLE", "VALUE1",
                               "CAPTION1", "LABEL", "LEFT", "RIGHT"})
                if (control.findElement (name) == part)
                    names.add (name);
        return names;
    }
} // namespace

TEST_F (ControlFactory, SlidersAreBoundStackedDraggableAndDotted)
{
    parent.setSize (400, 200);
    // The three sliders of this test share this one state, so the value set further down also
    // decides the texts of the two built after it.
    auto& mix = document().getModuleState (WarpelId::Drive)->getBand (1)->mix;
    set (mix, 0.5f);
    auto* vertical = factory.createVerticalSlider ({10, 0, 77, 102}, ControlCorners::all, mix, false,
                                                   ValueFormatters::formatPercent, "Mix", "tip");
    EXPECT_EQ (vertical->getParentComponent(), &parent);
    EXPECT_EQ (vertical->getBounds(), juce::Rectangle<int> (10, 0, 77, 102));
    EXPECT_EQ (partNames (*vertical).joinIntoString (","), "BACK,SLOT,BAR,VALUE,CAPTION,HANDLE");
    EXPECT_EQ (vertical->getDragDirection(), MouseMovable::automatic);
    EXPECT_EQ (static_cast<LabelElement*> (vertical->findElement ("VALUE"))->getShownText(), "50%");
    // The same rectangle as in the geometry test for 77 x 102 at 0.5, here reached through the
    // complete factory method and a bound state.
    EXPECT_EQ (vertical->findElement ("HANDLE")->getBounds(), juce::Rectangle<int> (31, 42, 15, 15));
    // The band's mix is a host parameter: the slider carries a (hidden) dot.
    EXPECT_EQ (context.getParameterMarkers().size(), 1u);

    // A change of the state moves the handle.
    set (mix, 1.0f);
    // Value 1 puts the handle 3 pixels above the slot's start: 20 - 3 = 17.
    EXPECT_EQ (vertical->findElement ("HANDLE")->getBounds().getY(), 17);

    // Both texts come from the same state through different formatters; at 1.0 one reads 100% and
    // the other 0%. FRONT takes the place that BAR has in the other sliders.
    auto* gradient = factory.addHorizontalGradientSlider ({0, 110, 200, 40}, ControlCorners::all, mix,
                                                          ValueFormatters::formatPanShare, "Pan",
                                                          ValueFormatters::formatHaasShare, "Haas", "tip");
    EXPECT_EQ (partNames (*gradient).joinIntoString (","),
               "BACK,SLOT,FRONT,VALUE,CAPTION,HANDLE,VALUE1,CAPTION1");
    EXPECT_EQ (static_cast<LabelElement*> (gradient->findElement ("VALUE1"))->getShownText(), "0%");
    EXPECT_EQ (static_cast<LabelElement*> (gradient->findElement ("VALUE"))->getShownText(), "100%");

    QvComponent strip (carrier);
    strip.setSize (70, 30);
    // The master slider goes into the component it is given, not into the factory's parent, and
    // fills it. It has no handle.
    auto* master =
        factory.addMasterSlider (strip, mix, false, ValueFormatters::formatPercent, "MIX", "tip", true);
    EXPECT_EQ (master->getBounds(), strip.getLocalBounds());
    EXPECT_EQ (partNames (*master).joinIntoString (","), "BACK,SLOT,BAR,VALUE,CAPTION");
    // The default of -1 would reveal an unset attribute, so 0 must have been set explicitly to
    // match the missing handle.
    EXPECT_EQ (master->findElement ("BAR")->getAttribute (BarElement::HANDLE_WIDTH, -1), 0);
    // "100%" in the value's own font lies inside the value's part (it was cut off at the bottom).
    auto* value = static_cast<LabelElement*> (master->findElement ("VALUE"));
    EXPECT_EQ (value->getShownText(), "100%");
    EXPECT_EQ (value->getBounds(), juce::Rectangle<int> (5, 15, 54, 15));
    // find() returns a pointer to an optional, so both levels are checked before the double
    // dereference below.
    const auto* styledFont = value->getAttributes().find (LabelElement::FONT);
    ASSERT_TRUE (styledFont != nullptr && styledFont->has_value());
    const juce::Font font = **styledFont;
    juce::GlyphArrangement glyphs;
    // Putting the baseline at the font's ascent makes the line start at y 0, as in the part. The
    // bottom of the glyphs can then be compared directly with the part's height of 15.
    glyphs.addLineOfText (font, value->getShownText(), 0.0f, font.getAscent());
    EXPECT_LE (glyphs.getBoundingBox (0, -1, true).getBottom(), static_cast<float> (value->getHeight()));
}

TEST_F (ControlFactory, MenuStepButtonsStepAndDisableAtTheEnds)
{
    parent.setSize (400, 200);
    // The enum has three values, Beat at 0, Hz at 1 and Note at 2, so both ends and a middle value
    // can be reached.
    EnumState<LfoTimingMode> state{LfoTimingMode::Beat};
    auto* menu = factory.addMenu ({0, 0, 120, 40}, ControlCorners::all, state, "Type", "tip");
    EXPECT_EQ (partNames (*menu).joinIntoString (","), "BACK,CAPTION,VALUE,LEFT,RIGHT");
    auto* left = dynamic_cast<FlipControl*> (menu->findElement ("LEFT"));
    auto* right = dynamic_cast<FlipControl*> (menu->findElement ("RIGHT"));
    ASSERT_NE (left, nullptr);
    ASSERT_NE (right, nullptr);

    EXPECT_FALSE (left->isEnabled()); // on the first value
    EXPECT_TRUE (right->isEnabled());
    right->performClick ({});
    EXPECT_EQ (state.getValue(), 1);
    // On the middle value both directions are open, so leaving the first value must enable this
    // button again.
    EXPECT_TRUE (left->isEnabled());
    left->performClick ({});
    EXPECT_EQ (state.getValue(), 0);

    // Changes the state from outside the menu; the buttons have to follow the state and not just
    // their own clicks.
    set (state, LfoTimingMode::Note);
    EXPECT_FALSE (right->isEnabled()); // on the last value
    EXPECT_FALSE (right->isToggled());
}

TEST_F (ControlFactory, OptionsToggleAndShowTheirPictures)
{
    parent.setSize (400, 200);
    auto& on = document().getModuleState (WarpelId::Drive)->on;
    set (on, false);
    auto* option = factory.addBoolOption ({0, 0, 60, 30}, ControlCorners::all, on, true, "ON", "tip");
    EXPECT_EQ (partNames (*option).joinIntoString (","), "BACK,LABEL");
    EXPECT_FALSE (option->isToggled());
    option->performClick ({});
    // Reads the stored value itself, which shows that the click reached the bound state and did
    // not just toggle the control.
    EXPECT_TRUE (on.m_value);
    EXPECT_TRUE (option->isToggled());
    option->performClick ({});
    EXPECT_FALSE (on.m_value);

    auto* icon = factory.addIconBoolOption ({0, 40, 60, 60}, ControlLook (ControlCorners::all).withCompact(),
                                            nullptr, nullptr, on, "Power", "tip");
    EXPECT_EQ (partNames (*icon).joinIntoString (","), "BACK,CAPTION,FRONT");
    // No pictures given: one picture for both states, styled as such.
    const auto& styles = static_cast<const ProductStyles&> (*context.getStyles());
    // Without pictures of its own for on and off, the option tells the two states apart by the
    // colours of one picture, so both the ON and the NORMAL colour are compared.
    const auto oneStyle = styles.iconOptionFrontStyle (WarpelId::Drive, Defs::Band::Mid, true);
    const auto& front = *icon->findElement ("FRONT");
    EXPECT_EQ (front.getAttribute (SvgElement::COLOURS.ON, {}), oneStyle.get (SvgElement::COLOURS.ON, {}));
    EXPECT_EQ (front.getAttribute (SvgElement::COLOURS.NORMAL, {}),
               oneStyle.get (SvgElement::COLOURS.NORMAL, {}));
}
} // namespace wr::test

namespace wr::test
{
namespace
{
    juce::MouseEvent releaseAt (juce::Component& target, juce::Point<int> at, juce::ModifierKeys mods,
                                bool dragged)
    {
        // A drag is faked by a press position 30 pixels to the left together with the final flag,
        // which is what JUCE reports as moved since the press. The target is both event component
        // and originator, so the position counts in its own coordinates.
        const auto now = juce::Time::getCurrentTime();
        const auto position = at.toFloat();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods, 0.0f,
                                 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now,
                                 dragged ? position.translated (-30.0f, 0.0f) : position, now, 1, dragged);
    }
} // namespace

TEST_F (ControlFactory, ValuesSliderSnapsAndSelectsTheClickedValue)
{
    parent.setSize (400, 200);
    EnumState<LfoTimingMode> mode{LfoTimingMode::Beat};
    auto* slider = factory.addHorizontalValuesSlider ({0, 0, 200, 40}, ControlCorners::all, mode,
                                                      {"Beat", "Hz", "Note"}, "Mode", "tip");
    ASSERT_EQ (slider->getPositionalParts().size(), 3u);
    // Three values divide the range into two equal steps, hence 0, 0.5 and 1.
    EXPECT_EQ (slider->getSnapValues(), juce::Array<float> ({0.0f, 0.5f, 1.0f}));
    EXPECT_TRUE (slider->isSnapping());
    EXPECT_TRUE (slider->isWheelEnabled());

    // Part bounds are relative to the slider, the same coordinates that releaseAt() expects.
    auto centreOf = [&] (int i) { return slider->getPositionalParts()[(size_t)i]->getBounds().getCentre(); };
    // Selection happens on release, so no press needs to be sent first.
    slider->mouseUp (releaseAt (*slider, centreOf (2), {}, false));
    EXPECT_EQ (mode.getValue(), 2);
    EXPECT_TRUE (slider->getPositionalParts()[2]->isToggled());

    // A press that became a drag, or the host-parameter gesture, selects nothing.
    slider->mouseUp (releaseAt (*slider, centreOf (0), {}, true));
    EXPECT_EQ (mode.getValue(), 2);
    // On Windows and Linux JUCE's command modifier is the same as ctrl, while on macOS it is a key
    // of its own. Naming the three together gives the full combination on each platform.
    const juce::ModifierKeys combination (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier |
                                          juce::ModifierKeys::commandModifier);
    slider->mouseUp (releaseAt (*slider, centreOf (0), combination, false));
    EXPECT_EQ (mode.getValue(), 2);
    // A plain click still selects after the two refused ones, so those left no lasting state
    // behind.
    slider->mouseUp (releaseAt (*slider, centreOf (1), {}, false));
    EXPECT_EQ (mode.getValue(), 1);
}

TEST_F (ControlFactory, LargeEnvelopeSliderWithOneOrTwoMeters)
{
    // Declared before the sliders that are given them, so that they outlive the meters.
    AtomicPeakValue left, right;
    // The cast gives both entries of the braced list the same pointer type; a bare nullptr would
    // keep the loop's type from being deduced.
    for (auto* second : {&right, static_cast<AtomicPeakValue*> (nullptr)})
    {
        auto slider = factory.createLargeEnvSlider ("Input", std::make_unique<ValueAdapter> (0.5f),
                                                    MeterElement::vertical (0.0f, 1.0f), left, second,
                                                    StyleWrapper(), StyleWrapper(), second == nullptr, true);
        EXPECT_EQ (slider->getParentComponent(), nullptr); // the caller places it
        slider->setSize (60, 200);
        EXPECT_EQ (slider->findElement ("RIGHT") != nullptr, second != nullptr);
        // The centre line belongs to the form with one meter; with two, there is none.
        EXPECT_EQ (slider->findElement ("CENTER") != nullptr, second == nullptr);
        if (second == nullptr)
            EXPECT_EQ (slider->findElement ("LEFT")->getBounds(), slider->findElement ("SLOT")->getBounds());
        else
            EXPECT_EQ (slider->findElement ("RIGHT")->getBounds(), juce::Rectangle<int> (31, 9, 6, 149));
    }

    QvComponent strip (carrier);
    strip.setSize (70, 31);
    FloatState depth{0.5f};
    auto* small =
        factory.addEnvSlider (strip, depth, true, ValueFormatters::formatBipolar, "Depth", "tip", true);
    EXPECT_EQ (small->getBounds(), strip.getLocalBounds());
    // The middle of the normalised range is zero for a bipolar text.
    EXPECT_EQ (static_cast<LabelElement*> (small->findElement ("VALUE"))->getShownText(), "0.00");
}
} // namespace wr::test

#include "ui/toolkit/controls/RangeSliderControl.h"

namespace wr::test
{
TEST_F (ControlFactory, BandSlidersAndTheirParts)
{
    parent.setSize (400, 200);
    FloatState low{0.0f}, high{1.0f};
    // The first empty caption is that of the whole band, and the last that of the high side. Each
    // side is a composite control with its own value text, and an empty caption leaves the caption
    // part out altogether instead of adding a blank one.
    auto* band = factory.addHorizontalBandSlider ({0, 0, 200, 40}, ControlCorners::all, {}, low,
                                                  ValueFormatters::formatNormalisedFrequency, "HP", high,
                                                  ValueFormatters::formatNormalisedFrequency, {}, "tip");
    EXPECT_EQ (band->findElement ("CAPTION"), nullptr); // no caption given
    auto* left = dynamic_cast<CompositeControl*> (band->findElement ("LEFT"));
    auto* right = dynamic_cast<CompositeControl*> (band->findElement ("RIGHT"));
    ASSERT_NE (left, nullptr);
    ASSERT_NE (right, nullptr);
    EXPECT_NE (left->findElement ("CAPTION"), nullptr);
    EXPECT_EQ (right->findElement ("CAPTION"), nullptr); // empty high caption
    EXPECT_EQ (static_cast<LabelElement*> (left->findElement ("VALUE"))->getShownText(), "20.6Hz");
    EXPECT_EQ (static_cast<LabelElement*> (right->findElement ("VALUE"))->getShownText(), "21.1kHz");
    // The handles sit on the slider's handle positions.
    EXPECT_EQ (left->findElement ("HANDLE")->getBounds().getCentreX(), band->getLowHandlePosition());
    EXPECT_EQ (right->findElement ("HANDLE")->getBounds().getCentreX(), band->getHighHandlePosition());

    // The envelope band: low handle on the second state, high on the first, "Off" at the ends, no handles.
    QvComponent strip (carrier);
    strip.setSize (120, 60);
    // The values are crossed on purpose: the low side reads the second state, 0, and the high side
    // the first, 1. Both stand at their ends, so both read Off.
    FloatState first{1.0f}, second{0.0f};
    auto* envelope = factory.addEnvBandSlider (strip, first, second, true, false);
    // The band sits at the bottom of the strip and leaves 1 pixel free: 35 + 24 = 59 of 60.
    EXPECT_EQ (envelope->getBounds(), juce::Rectangle<int> (0, 35, 120, 24));
    auto* lowPart = dynamic_cast<CompositeControl*> (envelope->findElement ("LEFT"));
    auto* highPart = dynamic_cast<CompositeControl*> (envelope->findElement ("RIGHT"));
    ASSERT_NE (lowPart, nullptr);
    ASSERT_NE (highPart, nullptr);
    EXPECT_EQ (lowPart->findElement ("HANDLE"), nullptr);
    EXPECT_EQ (static_cast<LabelElement*> (lowPart->findElement ("VALUE"))->getShownText(), "Off");
    EXPECT_EQ (static_cast<LabelElement*> (highPart->findElement ("VALUE"))->getShownText(), "Off");
    // The band and its left part share one adapter object, so a change made through either shows
    // in both.
    EXPECT_EQ (&envelope->getLowAdapter(), lowPart->getValueAdapter());
    // Writing through the low adapter must change the second state and leave the first alone,
    // which a mix-up of the two would reverse.
    envelope->getLowAdapter().setNormalisedValue (0.5f);
    EXPECT_EQ (second.getValue(), 0.5f);
    EXPECT_EQ (first.getValue(), 1.0f);
}
} // namespace wr::test
