/*
 * Exercises the toolkit's buttons from SVG pictures built in memory: size and layout, the choice
 * of picture and colour by state, clicks, linked buttons, underlines and the adapter that ties a
 * toggle to a state value. The fixture makes the pictures and keeps them alive, and its click
 * helper pumps the message loop until the click has been handled. Visual states are plain indices:
 * 0 to 2 for normal, over and down, 3 to 5 for the same while on, and 6 for disabled. Lifetime is
 * a recurring theme, since buttons are deleted inside callbacks, while linked, and while an
 * adapter or underline hangs on them.
 */
#include "support/MessageLoop.h"
#include "ui/toolkit/TestResource.h"
#include "ui/toolkit/ToolkitTestSupport.h"

#include "state/model/IntState.h"
#include "ui/toolkit/buttons/Buttons.h"
#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/svg/Svg.h"

namespace wr
{
namespace
{
    // The black rectangle fills the whole picture, so a pixel sampled anywhere inside it shows the
    // picture's colour.
    juce::String pictureOfSize (int width, int height)
    {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + juce::String (width) + "\" height=\"" +
               juce::String (height) + "\"><rect x=\"0\" y=\"0\" width=\"" + juce::String (width) +
               "\" height=\"" + juce::String (height) + "\" fill=\"#000000\"/></svg>";
    }

    class ButtonsTest : public test::ToolkitFixture
    {
    protected:
        const BinaryObject& picture (int width, int height)
        {
            // Each resource sits behind its own pointer, so growth of the vector does not move it
            // and references handed out earlier stay valid.
            m_resources.push_back (
                std::make_unique<test::TestResource> ("picture.1.svg", pictureOfSize (width, height)));
            return m_resources.back()->get();
        }

        std::unique_ptr<SvgButton> button (bool toggles = false)
        {
            return SvgSet (picture (24, 16)).createSvgButton (carrier, toggles);
        }

        /** Clicks as JUCE does (toggling first when the button toggles), with the given modifiers held. */
        static void click (juce::Button& target, juce::ModifierKeys modifiers = {})
        {
            // The modifiers are global to the process, so the old value is kept and put back once
            // the click has run.
            const auto held = juce::ModifierKeys::currentModifiers;
            juce::ModifierKeys::currentModifiers = modifiers;
            // This only posts a message, so the modifiers must stay in place until the loop below
            // has delivered it.
            target.triggerClick();
            // Messages run in order: once this one has run, so has the click.
            bool done = false;
            juce::MessageManager::callAsync ([&done] { done = true; });
            EXPECT_TRUE (test::runMessageLoopUntil ([&done] { return done; }));
            juce::ModifierKeys::currentModifiers = held;
        }

        // A fixture member outlives the local buttons of a test body, so the pictures are still
        // there while those buttons are destroyed.
        std::vector<std::unique_ptr<test::TestResource>> m_resources;
    };
} // namespace

TEST_F (ButtonsTest, SvgSetSizesTheButtonByItsPicturesPaddingAndPaths)
{
    juce::Path wide;
    wide.addRectangle (5.0f, 5.0f, 40.0f, 10.0f);
    struct Case
    {
        const char* name;
        SvgSet set;
        juce::Point<int> size;
    };
    // Padding 2 adds 4 to each dimension, giving 28 x 20. The minimum raises the width from 24 to
    // 30 but leaves the height at 16, which already exceeds 10. A hit path overrides both picture
    // and padding with its own 40 x 10 extent, without its offset of 5.
    const Case cases[] = {
        {"pictures only", SvgSet (picture (24, 16)), {24, 16}},
        {"padding 2", SvgSet (picture (24, 16)).withPadding (juce::BorderSize<int> (2)), {28, 20}},
        {"minimum size", SvgSet (picture (24, 16)).withMinimumSize (30, 10), {30, 16}},
        {"hit path",
         SvgSet (picture (24, 16)).withPadding (juce::BorderSize<int> (2)).withHitPath (wide),
         {40, 10}},
    };
    // The bottom right corner equals the size when the button sits at the origin, so this covers
    // the position as well.
    for (const auto& c : cases)
        EXPECT_EQ (c.set.createSvgButton (carrier, false)->getBounds().getBottomRight(), c.size) << c.name;
}

TEST_F (ButtonsTest, PicturesSitInsideThePaddingByTheJustification)
{
    // The border order is top, left, bottom, right. The minimum applies to the inside, before the
    // padding: 20 + 2 + 4 = 26 wide and 20 + 1 + 3 = 24 high.
    auto b = SvgSet (picture (10, 10))
                 .withPadding (juce::BorderSize<int> (1, 2, 3, 4))
                 .withMinimumSize (20, 20)
                 .createSvgButton (carrier, false);
    ASSERT_EQ (b->getBounds(), juce::Rectangle<int> (0, 0, 26, 24));
    // A 10 x 10 picture leaves 5 free on each side of the inside, so it lands at 2 + 5 = 7 and 1 +
    // 5 = 6.
    auto* svg = b->getCurrentSvg();
    ASSERT_NE (svg, nullptr);
    // Centred in the 20 x 20 inside that starts at (2, 1).
    EXPECT_EQ (svg->getPosition() + svg->getOrigin(), juce::Point<int> (7, 6));
}

TEST_F (ButtonsTest, VisualStateFollowsToggleMouseEnablementAndSteadyWhenOn)
{
    auto b = button();
    struct Case
    {
        bool on;
        juce::Button::ButtonState mouse;
        bool steady;
        bool enabled;
        int expected;
    };
    // Being on adds 3 to the mouse state, so over becomes 4 and down becomes 5. Steady ignores the
    // mouse while on and stays at 3, and disabled gives 6 even when the button is on, steady and
    // pressed.
    const Case cases[] = {
        {false, juce::Button::buttonNormal, false, true, 0},
        {false, juce::Button::buttonOver, false, true, 1},
        {false, juce::Button::buttonDown, false, true, 2},
        {true, juce::Button::buttonOver, false, true, 4},
        {true, juce::Button::buttonDown, false, true, 5},
        {true, juce::Button::buttonOver, true, true, 3},
        {true, juce::Button::buttonDown, true, true, 3},
        {true, juce::Button::buttonDown, true, false, 6},
    };
    for (const auto& c : cases)
    {
        b->setEnabled (c.enabled);
        b->setSteadyWhenOn (c.steady);
        b->setToggleState (c.on, juce::dontSendNotification);
        // Set last, because JUCE works out the mouse state afresh when a button's enablement
        // changes and would overwrite it.
        b->setState (c.mouse);
        EXPECT_EQ (b->getVisualStateIndex(), c.expected) << c.on << " " << c.mouse << " " << c.steady;
    }
}

TEST_F (ButtonsTest, AStateWithoutAPictureShowsNothing)
{
    auto b = SvgSet (picture (24, 16)).withState (DISABLED, nullptr).createSvgButton (carrier, false);
    EXPECT_NE (b->getCurrentSvg(), nullptr);
    b->setEnabled (false);
    EXPECT_EQ (b->getCurrentStateIndex(), DISABLED);
    EXPECT_EQ (b->getCurrentSvg(), nullptr);
    // The shown picture is a child component, so a state without one must also remove the child of
    // the state before.
    EXPECT_EQ (b->getNumChildComponents(), 0);
    b->setEnabled (true);
    EXPECT_EQ (b->getCurrentSvg(), b->getStateSvg (NORMAL));
}

TEST_F (ButtonsTest, PictureTakesTheColourOfItsStateOnPaint)
{
    auto b = button();
    b->setColour (7, juce::Colours::red);
    auto image = snapshot (*b);
    // The picture is authored in black, so red at its centre can only come from the colour applied
    // during the paint that the snapshot triggers.
    EXPECT_EQ (image.getPixelAt (12, 8), juce::Colours::red);
    // Opaque black is where every state starts: the authored colours stay until another colour was applied.
    b->setColour (7, juce::Colour (0xff000000));
    // Red has been applied by now, so black must be painted as a change although it equals the
    // starting value.
    image = snapshot (*b);
    EXPECT_EQ (image.getPixelAt (12, 8), juce::Colour (0xff000000));
}

TEST_F (ButtonsTest, ClicksRunTheirListStopWhenTheButtonGoesAndKeepOnWhenAsked)
{
    auto b = button (true);
    std::vector<juce::String> ran;
    b->addClickCallback ([&] { ran.push_back ("click"); });
    b->addShiftClickCallback ([&] { ran.push_back ("shift"); });

    click (*b);
    click (*b, juce::ModifierKeys::shiftModifier);
    // Two entries for two clicks: the shift click runs its own list and not the plain one as well.
    EXPECT_EQ (ran, (std::vector<juce::String>{"click", "shift"}));

    // Keep-on: a click that would switch the button off leaves it on and runs no callback.
    b->setToggleState (true, juce::dontSendNotification);
    b->setKeepOnWhenClicked (true);
    click (*b);
    EXPECT_TRUE (b->getToggleState());
    EXPECT_EQ (ran.size(), 2u);

    // Released from its pointer because the first callback deletes the button; a second owner
    // would delete it twice.
    auto* doomed = button().release();
    int after = 0;
    doomed->addClickCallback ([&] { delete doomed; });
    doomed->addClickCallback ([&] { ++after; });
    click (*doomed);
    // The rest of the list belongs to the deleted button, so the loop over it has to stop after
    // the first callback.
    EXPECT_EQ (after, 0);
}

TEST_F (ButtonsTest, LinkedButtonsMirrorTheMasterUntilItGoes)
{
    auto master = button (true);
    auto first = button();
    auto second = button();
    first->linkTo (master.get());
    second->linkTo (master.get());

    // Only the master is touched; the linked buttons must follow even though its toggle change
    // sends no notification.
    master->setState (juce::Button::buttonDown);
    master->setToggleState (true, juce::dontSendNotification);
    for (auto* linked : {first.get(), second.get()})
    {
        EXPECT_EQ (linked->getExternalMouseState(), 2);
        EXPECT_TRUE (linked->getToggleState());
        EXPECT_EQ (linked->getVisualStateIndex(), ON_DOWN);
    }

    master.reset();
    for (auto* linked : {first.get(), second.get()})
    {
        EXPECT_EQ (linked->getLinkMaster(), nullptr);
        EXPECT_EQ (linked->getExternalMouseState(), 0);
        // The mirrored mouse state falls back to 0 but the toggle state stays, so the button ends
        // at ON rather than NORMAL.
        EXPECT_EQ (linked->getVisualStateIndex(), ON);
    }
}

TEST_F (ButtonsTest, UnderlineSitsAtTheBottomFollowsTheWidthAndGoesWithItsTarget)
{
    struct Colouring : AbstractStyleClass::Style<BackgroundButton>
    {
        void applyTo (BackgroundButton& target) const override { target.setColour (0, juce::Colours::red); }
    };
    auto target = button();
    target->setBounds (0, 0, 40, 20);
    auto* underline = makeButtonUnderline (target.get(), 3, Colouring());
    ASSERT_NE (underline, nullptr);
    EXPECT_EQ (underline->getParentComponent(), target.get());
    // The 3 pixel line sits at 20 - 3 = 17.
    EXPECT_EQ (underline->getBounds(), juce::Rectangle<int> (0, 17, 40, 3));
    EXPECT_EQ (underline->findColour (0), juce::Colours::red);
    // Refusing hits lets a click on the line reach the button beneath it.
    EXPECT_FALSE (underline->hitTest (5, 1));

    target->setSize (60, 2);
    // The button is now lower than the line is thick, so the height is cut to 2 and the top stays
    // at 0 instead of -1.
    EXPECT_EQ (underline->getBounds(), juce::Rectangle<int> (0, 0, 60, 2));

    target->setState (juce::Button::buttonOver);
    EXPECT_EQ (static_cast<AbstractButton*> (underline)->getExternalMouseState(), 1);

    // A safe pointer turns null when its component is deleted, which shows that the underline is
    // destroyed together with its target.
    juce::Component::SafePointer<juce::Component> watch (underline);
    target.reset();
    EXPECT_EQ (watch.getComponent(), nullptr);
}

TEST_F (ButtonsTest, ToggleAdapterMirrorsItsValueAndWritesItOrZero)
{
    IntState<4> state (0);
    auto b = button (true);
    // The button is on exactly while the state equals 2; a state of 1 counts as off just as 0
    // does.
    ButtonToggleStateAdapter::attach (&carrier, state, *b, 2);
    EXPECT_FALSE (b->getToggleState());
    state.setValue (2);
    EXPECT_TRUE (b->getToggleState());
    state.setValue (1);
    EXPECT_FALSE (b->getToggleState());

    // Switching on writes the adapter's value 2. Switching off then writes 0 and does not restore
    // the 1 that was there before.
    click (*b);
    EXPECT_EQ (state.getValue(), 2);
    click (*b);
    EXPECT_EQ (state.getValue(), 0);

    // The adapter goes with its button: later changes of the state reach nobody.
    b.reset();
    state.setValue (2);
    EXPECT_EQ (state.getValue(), 2);
}
} // namespace wr
