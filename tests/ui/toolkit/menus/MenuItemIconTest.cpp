/*
 * Turns an item's set of pictures into one JUCE drawable or into companion elements and checks the
 * outcome. Most tests give a MenuBuilder an attribute list, pass it with squareIcon() to
 * createItemIcon(), and read back slot colours, bounding boxes and the component name, which
 * carries the placement as text. The last test hands the icon to addItemIcon() and looks at the
 * places it takes in a control.
 */
#include "ui/toolkit/menus/MenuBuilder.h"

#include "MenuTestSupport.h"
#include "ui/toolkit/TestResource.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/svg/Svg.h"

namespace wr::test
{
namespace
{
    const char* const kSquare = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect x="0" y="0" width="16" height="16" fill="#000000"/>
</svg>)svg";

    /** The test's style sheet with one more style: three kinds, the second colouring icons blue. */
    struct IconStyles : CountingStyles
    {
        // Kind 1 holds blue for colour slot 0 while kinds 0 and 2 are empty, so a blue picture
        // proves that kind 1 was used.
        AttributeListSet threeKinds() const
        {
            AttributeList blue;
            blue.set (MenuBuilderKeys::ICON_NORMAL, SvgColours{{0, juce::Colour (0xff0000ff)}});
            return {AttributeList(), blue, AttributeList()};
        }
    };

    class MenuItemIconTest : public ToolkitFixture
    {
    protected:
        struct IconData : UiContextData
        {
            std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<IconStyles>(); }
        };

        MenuItemIconTest()
        {
            context = std::make_unique<UiContext> (std::make_unique<IconData>());
            // The carrier is made from the raw context pointer, so it has to be set again after
            // the context is replaced, in this order.
            carrier = UicCarrier (nullptr, context.get());
        }

        MenuItemIcon squareIcon() const
        {
            MenuItemIcon icon;
            icon.icons.emplace();
            makeUniformSvgStates (*icon.icons, square.get());
            return icon;
        }

        static SvgColours colours (juce::uint32 argb) { return {{0, juce::Colour (argb)}}; }

        /** The colour each slot's picture was given (its first colour slot), slot by slot. */
        static std::vector<juce::uint32> slotColours (const juce::DrawableComposite& composite)
        {
            std::vector<juce::uint32> out;

            for (int i = 0; i < composite.getNumChildComponents(); ++i)
            {
                auto* child = composite.getChildComponent (i);
                auto* svg = dynamic_cast<Svg*> (child);

                // A picture with borders is the first child of a wrapper, one without is the
                // slot's child itself. Either way an Svg with at least one colour slot must be
                // found, because its front slot is read.
                if (svg == nullptr && child->getNumChildComponents() > 0)
                    svg = dynamic_cast<Svg*> (child->getChildComponent (0));

                const auto& slot = svg->getColourSlots().front();
                out.push_back (slot.shape->getFill().colour.getARGB());
            }

            return out;
        }

        TestResource square{"square.1.svg", juce::String (kSquare)};
    };

    TEST_F (MenuItemIconTest, SlotsAreColouredAlongTheirFallbackChains)
    {
        const juce::uint32 normal = 0xff112233, hover = 0xff445566;
        const juce::uint32 authored = 0xff000000;

        struct Case
        {
            const char* name;
            std::vector<std::pair<const SvgColoursKey*, juce::uint32>> keys;
            std::vector<juce::uint32> expected;
        };

        // Expected colours stand in slot order. With both keys, slots 0, 2, 4 and 6 are normal and
        // 1, 3, 5 and 7 are hover; with the normal key alone the odd slots fall back to it.
        const Case cases[] = {
            {"no keys", {}, std::vector<juce::uint32> (8, authored)},
            {"normal only", {{&MenuBuilder::ICON_NORMAL, normal}}, std::vector<juce::uint32> (8, normal)},
            {"hover and normal",
             {{&MenuBuilder::ICON_NORMAL, normal}, {&MenuBuilder::ICON_HOVER, hover}},
             {normal, hover, normal, hover, normal, hover, normal, hover}},
        };

        for (const auto& c : cases)
        {
            AttributeList list;
            for (const auto& [key, argb] : c.keys)
                list.set (*key, colours (argb));

            MenuBuilder builder (carrier, styles().give (list));
            const auto icon = MenuBuilder::createItemIcon (squareIcon(), builder);
            ASSERT_NE (icon, nullptr);
            EXPECT_EQ (slotColours (*icon), c.expected) << c.name;
            // 34 is juce::Justification::centredRight, right (2) plus verticallyCentred (32): the
            // placement when the list names none.
            EXPECT_EQ (icon->getName(), "34") << c.name;
        }
    }

    TEST_F (MenuItemIconTest, BordersWrapEachPictureAndTheNameCarriesThePlacement)
    {
        AttributeList list;
        // juce::BorderSize takes top, left, bottom, right. The 16 x 16 picture becomes 16 + 3 + 5
        // = 24 wide and 16 + 2 + 4 = 22 high, and is shifted by left 3 and top 2.
        list.set (MenuBuilder::BORDERS, juce::BorderSize<float> (2.0f, 3.0f, 4.0f, 5.0f));
        list.set (MenuBuilder::REPLACES_TICK, true);
        list.set (MenuBuilder::USE_FULL_AREA, true);
        list.set (MenuBuilder::JUSTIFICATION, juce::Justification (juce::Justification::centred));
        MenuBuilder builder (carrier, styles().give (list));

        const auto icon = MenuBuilder::createItemIcon (squareIcon(), builder);
        ASSERT_EQ (icon->getNumChildComponents(), 8);

        for (int i = 0; i < 8; ++i)
        {
            auto* wrapper = dynamic_cast<juce::DrawableComposite*> (icon->getChildComponent (i));
            ASSERT_NE (wrapper, nullptr);
            EXPECT_EQ (wrapper->getBoundingBox(),
                       juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 24, 22)));
            // Identity means that the wrapper's box equals its content area: borders add room
            // around the picture without scaling it.
            EXPECT_TRUE (wrapper->getTransform().isIdentity());
            auto* picture = dynamic_cast<juce::Drawable*> (wrapper->getChildComponent (0));
            EXPECT_EQ (picture->getTransform(), juce::AffineTransform::translation (3.0f, 2.0f));
        }

        // 36 is juce::Justification::centred, 4 plus 32; the characters before it stand for the
        // two flags set above.
        EXPECT_EQ (icon->getName(), "%!36");
        EXPECT_EQ (icon->getBoundingBox(),
                   juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 24, 22)));
        EXPECT_TRUE (icon->getTransform().isIdentity());
    }

    TEST_F (MenuItemIconTest, AnItemWithAnIconIsWiderByItsWidthAndItsStyleComesFromItsOwnKind)
    {
        MenuBuilder builder (carrier);
        builder.addItem ("Sine", squareIcon());
        EXPECT_EQ (joined (builder.takeMenu()), "H:##t,#{16}Sine,H:##b");

        // An item style of three kinds used by a builder at kind 4 contributes its kind 1.
        MenuBuilder fiveKinds (carrier);
        fiveKinds.replaceStyle (AttributeListSet (5));
        // Five kinds make index 4 valid. The item style has three, and 4 modulo 3 is 1, the blue
        // list; stopping at its last kind would leave the picture black.
        ASSERT_TRUE (fiveKinds.setKindIndex (4));
        const StyleWrapper wrapper (&IconStyles::threeKinds);
        auto icon = squareIcon();
        icon.style = &wrapper;
        EXPECT_EQ (slotColours (*MenuBuilder::createItemIcon (icon, fiveKinds)).front(), 0xff0000ffu);
    }

    TEST_F (MenuItemIconTest, CompanionElementsGoToTheItemsPlaceOrAfterThePositionalParts)
    {
        CompositeControl control (&carrier, nullptr, nullptr);
        const AttributeListSet builderLists (1);

        auto icon = squareIcon();
        MenuBuilder::addItemIcon (icon, &control, builderLists, false, 1);
        EXPECT_TRUE (control.getParts().empty()) << "not shown by default";

        // Places count from 1, and 0 means no place. Place 2 in an empty control fills index 1 and
        // leaves index 0 null; the icon without a place follows at index 2. The null counts as a
        // positional part but not as a part, hence 3 against 2.
        MenuBuilder::addItemIcon (icon, &control, builderLists, true, 2);
        MenuBuilder::addItemIcon (icon, &control, builderLists, true, 0);
        ASSERT_EQ (control.getPositionalParts().size(), 3u);
        EXPECT_EQ (control.getPositionalParts()[0], nullptr);
        EXPECT_NE (dynamic_cast<SvgElement*> (control.getPositionalParts()[1]), nullptr);
        EXPECT_NE (control.getPositionalParts()[2], nullptr);
        EXPECT_EQ (control.getParts().size(), 2u);
    }
} // namespace
} // namespace wr::test
