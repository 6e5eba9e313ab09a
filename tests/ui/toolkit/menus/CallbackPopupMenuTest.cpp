/*
 * Checks that a menu whose items carry functions runs the chosen item's function and no other. The
 * numbering test reads the built menus as text. The other tests open real menu windows, steer them
 * with key presses and then run the message loop, since a choice is reported asynchronously.
 */
#include "ui/toolkit/menus/CallbackPopupMenu.h"

#include "MenuWindowFixture.h"

namespace wr::test
{
namespace
{
    using CallbackPopupMenuTest = MenuWindowFixture;
    using Key = juce::KeyPress;

    TEST_F (CallbackPopupMenuTest, SubMenuItemsAreRenumberedIntoTheParentAtEveryDepth)
    {
        CallbackPopupMenu inner (carrier);
        inner.addItem ([] {}, "Z");

        CallbackPopupMenu sub (carrier);
        sub.addItem ([] {}, "X");
        sub.addItem ([] {}, "Y");
        sub.addSubMenu ("Deeper", inner);

        CallbackPopupMenu menu (carrier);
        menu.addItem ([] {}, "A");
        menu.addItem ([] {}, "B");
        menu.addSubMenu ("S", sub);

        // Items of an added sub-menu are shifted by the number of functions the parent already
        // has. Z is 1 in its own menu, 1 + 2 = 3 inside "S" and 3 + 2 = 5 here; the sub-menu
        // entries themselves take no number.
        EXPECT_EQ (joined (menu, true), "A/1,B/2,S:S{X/3,Y/4,S:Deeper{Z/5}}");
        EXPECT_EQ (menu.getNumCallbacks(), 5);
        // The sub-menu given is left as it was.
        EXPECT_EQ (joined (sub, true), "X/1,Y/2,S:Deeper{Z/3}");
    }

    TEST_F (CallbackPopupMenuTest, ChoosingASubMenuItemRunsItsOwnFunctionEvenAfterTheMenuObjectIsGone)
    {
        // Declared outside the block because the functions refer to it and run after the menus are
        // destroyed.
        juce::StringArray ran;

        {
            CallbackPopupMenu sub (carrier);
            sub.addItem ([&] { ran.add ("X"); }, "X");
            sub.addItem ([&] { ran.add ("Y"); }, "Y");

            CallbackPopupMenu menu (carrier);
            menu.addItem ([&] { ran.add ("A"); }, "A");
            menu.addSubMenu ("S", sub);
            menu.addItem ([&] { ran.add ("B"); }, "B");
            // Both menu objects go at the end of this block while the window is still open, so the
            // functions must be kept alive independently of them.
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (target.get()));
        }

        // A, S; into S (X), then Y.
        pressKeys ({Key::downKey, Key::downKey, Key::rightKey, Key::downKey, Key::returnKey});
        ASSERT_TRUE (runMessageLoopUntil ([&] { return !ran.isEmpty(); }));
        EXPECT_EQ (ran.joinIntoString (","), "Y");
    }

    TEST_F (CallbackPopupMenuTest, NothingRunsForADeletedTargetAnEmptyFunctionOrADismissal)
    {
        struct Case
        {
            const char* name;
            bool deleteTarget;
            bool emptyFunction;
            int finalKey;
        };

        const Case cases[] = {
            {"target deleted while open", true, false, Key::returnKey},
            {"empty function", false, true, Key::returnKey},
            {"dismissed", false, false, Key::escapeKey},
        };

        for (const auto& c : cases)
        {
            // The first case deletes the target, so the following one needs a new target on the
            // screen.
            if (target == nullptr)
            {
                target = std::make_unique<juce::Component>();
                screen.addAndMakeVisible (*target);
            }

            int runs = 0;
            CallbackPopupMenu menu (carrier);

            if (c.emptyFunction)
                menu.addItem ({}, "Empty");
            else
                menu.addItem ([&] { ++runs; }, "A");

            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (target.get()));
            // Highlights the single item while the target still exists, so that the return key has
            // something to choose.
            pressKeys ({Key::downKey});

            if (c.deleteTarget)
                target.reset();

            pressKeys ({c.finalKey});
            runMessageLoopUntil ([&] { return topMenuWindow() == nullptr; });
            // That nothing runs cannot be waited for as a condition; the extra 50 ms give a late
            // callback the chance to show up in the count.
            runMessageLoop (50);
            EXPECT_EQ (runs, 0) << c.name;
        }
    }
} // namespace
} // namespace wr::test
