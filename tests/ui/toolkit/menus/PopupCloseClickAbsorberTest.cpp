/*
 * Opens real menu windows and checks what happens around them until they close. In most tests the
 * absorber, registered with the context, covers the screen while a menu is open, takes the click
 * that dismisses it and then runs the closed function. openMenu() and clickAt() drive this through
 * the message loop, so results are waited for before they are checked. The last test follows the
 * look-and-feel's list of menu windows and the column highlighter through opening, a sub-menu,
 * mouse moves and closing.
 */
#include "ui/toolkit/menus/PopupCloseClickAbsorber.h"

#include "MenuWindowFixture.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/menus/MenuBuilder.h"

namespace wr::test
{
namespace
{
    /** Stands for a knob: counts the presses it gets. */
    struct Knob : juce::Component
    {
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        int presses = 0;
    };

    class PopupCloseClickAbsorberTest : public MenuWindowFixture
    {
    protected:
        PopupCloseClickAbsorberTest()
        {
            knob.setBounds (300, 200, 60, 60);
            screen.addAndMakeVisible (knob);
            // Added after the knob, so it lies in front of it, and with addChildComponent(), so it
            // stays hidden until a menu opens.
            screen.addChildComponent (absorber);
            context->setPopupCloseClickAbsorber (&absorber);
        }

        // The context belongs to the base fixture and outlives the absorber, and the base
        // destructor still runs the message loop. Without this the context would keep a pointer to
        // a destroyed component.
        ~PopupCloseClickAbsorberTest() override { context->setPopupCloseClickAbsorber (nullptr); }

        /** A press and a release at a point of the screen, delivered as the window system delivers them. */
        void clickAt (juce::Point<int> point)
        {
            auto* peer = screen.getPeer();
            ASSERT_NE (peer, nullptr);
            const auto time = juce::Time::currentTimeMillis();
            // A move without buttons comes first and puts the pointer at the point; the left
            // button going down is then the press, and its absence in the third event the release.
            // The times rise with each event, and points are relative to the screen's window.
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point.toFloat(), {}, 0.0f,
                                    0.0f, time);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point.toFloat(),
                                    juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f,
                                    time + 1);
            runMessageLoop (20);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point.toFloat(), {}, 0.0f,
                                    0.0f, time + 50);
            runMessageLoop (50);
        }

        void openMenu (std::function<void()> menuClosed = {}, std::function<void()> closed = {})
        {
            // The menu object is gone when this function returns, while its window stays open for
            // the test to work with.
            CallbackPopupMenu menu (carrier);
            menu.addItem ([this] { ++chosen; }, "Item");
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (target.get()),
                                std::move (menuClosed), std::move (closed));
            ASSERT_NE (waitForMenu(), nullptr);
            // JUCE ignores presses in the first moments of a new menu.
            runMessageLoop (300);
        }

        Knob knob;
        PopupCloseClickAbsorber absorber{carrier};
        int chosen = 0;
    };

    TEST_F (PopupCloseClickAbsorberTest, AClickBesideAnOpenMenuClosesItAndLeavesTheKnobAlone)
    {
        int menuClosedRuns = 0, closedRuns = 0;
        openMenu ([&] { ++menuClosedRuns; }, [&] { ++closedRuns; });
        EXPECT_TRUE (absorber.isVisible());
        EXPECT_EQ (absorber.getBounds(), screen.getLocalBounds());
        EXPECT_TRUE (absorber.isMenuShown());

        // The knob covers x 300 to 360 and y 200 to 260, so this point lies on it and outside the
        // menu.
        clickAt ({320, 220});
        ASSERT_TRUE (runMessageLoopUntil ([&] { return closedRuns > 0; }));

        EXPECT_EQ (knob.presses, 0);
        EXPECT_EQ (topMenuWindow(), nullptr);
        EXPECT_FALSE (absorber.isVisible());
        EXPECT_TRUE (absorber.getBounds().isEmpty());
        EXPECT_EQ (menuClosedRuns, 1);
        EXPECT_EQ (closedRuns, 1);
        EXPECT_EQ (chosen, 0);
        // A property that is not there reads as a void var: no listener is left on the target
        // under this id.
        EXPECT_TRUE (target
                         ->getProperties()
                             [absorber.getUiContext()->getLookAndFeel()->getMenuStyle().menuCloseListenerId]
                         .isVoid());

        // The next click reaches the knob.
        clickAt ({320, 220});
        EXPECT_EQ (knob.presses, 1);
    }

    TEST_F (PopupCloseClickAbsorberTest, WithoutTheAbsorberTheDismissingClickPressesTheKnob)
    {
        // The counterpart of the test above: the same click at the same point does reach the knob,
        // so it is the absorber that keeps the press away.
        context->setPopupCloseClickAbsorber (nullptr);
        openMenu();
        clickAt ({320, 220});
        runMessageLoopUntil ([&] { return topMenuWindow() == nullptr; });
        EXPECT_EQ (knob.presses, 1);
    }

    TEST_F (PopupCloseClickAbsorberTest, ChoosingAnItemHidesTheAbsorberWithoutAnotherClick)
    {
        int closedRuns = 0;
        openMenu ({}, [&] { ++closedRuns; });
        pressKeys ({juce::KeyPress::downKey, juce::KeyPress::returnKey});
        // Both counters are waited for together, so the test does not depend on whether the item's
        // function or the closed function runs first.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return closedRuns == 1 && chosen == 1; }));
        EXPECT_FALSE (absorber.isVisible());
    }

    TEST_F (PopupCloseClickAbsorberTest, ASecondOpeningDropsTheFirstClosedFunctionUnrun)
    {
        int firstClosed = 0, secondClosed = 0;
        juce::Component other;
        screen.addAndMakeVisible (other);
        // Opened by hand for a component that has no menu. openMenu() then makes the absorber
        // serve the real target, and the first closed function must be dropped, not run late or
        // together with the second.
        absorber.openFor (other, {}, [&] { ++firstClosed; });
        openMenu ({}, [&] { ++secondClosed; });
        pressKeys ({juce::KeyPress::escapeKey});
        ASSERT_TRUE (runMessageLoopUntil ([&] { return secondClosed == 1; }));
        // Gives a late call the time to show up; checking for zero at once could miss it.
        runMessageLoop (50);
        EXPECT_EQ (firstClosed, 0);
        EXPECT_EQ (secondClosed, 1);
    }

    TEST_F (PopupCloseClickAbsorberTest, ADeletedTargetIsDetachedAndTheAbsorberClosesWithTheMenu)
    {
        int closedRuns = 0;
        openMenu ({}, [&] { ++closedRuns; });
        // The target is deleted while its menu is still open. The absorber must forget it at once,
        // before any message is handled, and still run the closed function later.
        target.reset();
        EXPECT_EQ (absorber.getTarget(), nullptr);
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (runMessageLoopUntil ([&] { return closedRuns == 1; }));
        EXPECT_FALSE (absorber.isVisible());
    }

    using MenuWindowsTest = PopupCloseClickAbsorberTest;

    TEST_F (MenuWindowsTest, TheLookAndFeelTracksItsWindowsAndTheColumnHighlighterItsColumns)
    {
        auto& lookAndFeel = *context->getLookAndFeel();
        // Alpha 0xf2 is less than 0xff, so the background is translucent, which is why the window
        // below must not be opaque.
        lookAndFeel.setColour (QvLookAndFeel::menuBackgroundColourId, juce::Colour (0xf2121214));

        MenuBuilder builder (carrier);
        builder.addColumnHeader ("ONE").addItem ("A").addItem ("B").closeColumn().columnBreak();
        builder.addColumnHeader ("TWO").addItem ("C");
        builder.pushSubMenu ("S").addItem ("X").popSubMenu();
        auto menu = builder.takeMenu();
        menu.setLookAndFeel (&lookAndFeel);

        // This pointer keeps the highlighter alive to the end of the test, where it is still asked
        // for its window after the menu has closed.
        QvLookAndFeel::ColumnHighligther::Ptr highlighter (
            new QvLookAndFeel::ColumnHighligther (lookAndFeel));
        // Columns are collected from the menu before it is shown. Their horizontal ranges are
        // checked further down, once there is a window to measure.
        highlighter->collectColumnHeaders (menu, *target);
        ASSERT_EQ (highlighter->getColumns().size(), 2u);
        EXPECT_EQ (highlighter->getColumns()[1].itemIndex, 4);

        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (target.get()));
        auto* window = waitForMenu();
        ASSERT_NE (window, nullptr);
        runMessageLoop (150);

        EXPECT_EQ (highlighter->getWindow(), window);
        EXPECT_TRUE (highlighter->isActive());
        EXPECT_EQ (lookAndFeel.getWindowHandler().getTopWindow(), window);
        EXPECT_FALSE (window->isOpaque());
        // The window takes the keyboard after a short delay of its own.
        EXPECT_TRUE (runMessageLoopUntil ([&] { return window->getWantsKeyboardFocus(); }));

        // Together the columns span the window from 0 to its full width. They may leave a gap
        // between them but must not overlap, or a mouse position could belong to two columns.
        const auto& columns = highlighter->getColumns();
        EXPECT_EQ (columns[0].xStart, 0);
        EXPECT_EQ (columns[1].xEnd, window->getWidth());
        EXPECT_LE (columns[0].xEnd, columns[1].xStart);
        EXPECT_NE (columns[0].headerComponent, nullptr);

        // A sub-menu on top makes the highlighter inactive; closing it makes it active again.
        pressKeys ({juce::KeyPress::upKey, juce::KeyPress::rightKey});
        ASSERT_TRUE (runMessageLoopUntil (
            [&] { return lookAndFeel.getWindowHandler().getVisibleWindows().size() == 2; }));
        EXPECT_FALSE (highlighter->isActive());
        pressKeys ({juce::KeyPress::leftKey});
        ASSERT_TRUE (runMessageLoopUntil ([&] { return highlighter->isActive(); }));

        // The column under the mouse is highlighted (the mouse on the headers, away from the items); outside
        // the window none is.
        const auto mouseAt = [&] (int x, int y)
        {
            // The move goes through the window system and may arrive late, so the reported
            // position is waited for before the highlight is updated by hand. The header is
            // returned as a copy, with "none" for a null pointer.
            juce::Desktop::setMousePosition (window->localPointToGlobal (juce::Point<int> (x, y)));
            runMessageLoopUntil (
                [&] {
                    return juce::Desktop::getMousePosition() ==
                           window->localPointToGlobal (juce::Point<int> (x, y));
                });
            highlighter->updateHighlight();
            const auto* header = lookAndFeel.getHighlightedColumnHeader();
            return header != nullptr ? *header : juce::String ("none");
        };
        // 2 pixels from the left edge is in the first column, 2 from the right edge in the last,
        // and 20 past the right edge is outside the window.
        EXPECT_EQ (mouseAt (2, 40), "[]ONE");
        EXPECT_EQ (mouseAt (window->getWidth() - 2, 40), "[]TWO");
        EXPECT_EQ (mouseAt (window->getWidth() + 20, 40), "none");

        juce::PopupMenu::dismissAllActiveMenus();
        // From here on the local window pointer must not be used, as the menu window goes away.
        // Highlighter and window handler have to let go of it by themselves.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return highlighter->getWindow() == nullptr; }));
        EXPECT_EQ (lookAndFeel.getWindowHandler().getTopWindow(), nullptr);
    }
} // namespace
} // namespace wr::test
