/*
 * Tests a control that picks one of several values from a popup menu: the menu's answer, the arrow
 * keys, item texts, its use as a file chooser, and who holds the keyboard focus around the popup.
 * An item's identifier is the value's index plus one, and 0 means that the menu was dismissed. The
 * first tests call the control directly. The pointer tests need a display and a real window, as
 * popups and focus changes come through the message loop, so they wait for a condition before
 * checking.
 */
#include "ControlTestSupport.h"

#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/LabelElement.h"

namespace wr::test
{
namespace
{
    struct Item
    {
        int id;
        const char* text;
        bool enabled = true;
    };

    // Identifiers are given item by item, so a test can leave gaps, repeat one or go past the
    // number of values.
    juce::PopupMenu makeMenu (std::initializer_list<Item> items)
    {
        juce::PopupMenu menu;
        for (const auto& item : items)
            menu.addItem (item.id, item.text, item.enabled);
        return menu;
    }

    // The control starts at value `index` of `count`. The menu may offer fewer or more items than
    // there are values, as several tests need.
    std::unique_ptr<SelectControl> makeSelect (const UicCarrier& carrier, int index, int count,
                                               juce::PopupMenu menu)
    {
        return std::make_unique<SelectControl> (&carrier, std::make_unique<ValueAdapter> (index, count),
                                                nullptr, std::move (menu));
    }

    /** The identifiers of the ticked items. */
    std::vector<int> tickedIds (const juce::PopupMenu& menu)
    {
        std::vector<int> ids;
        // The second argument makes the iterator go into submenus too.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().isTicked)
                ids.push_back (it.getItem().itemID);
        return ids;
    }

    const juce::KeyPress downArrow (juce::KeyPress::downKey);
    const juce::KeyPress upArrow (juce::KeyPress::upKey);
} // namespace

using SelectControlTest = ToolkitFixture;
using SelectControlPointerTest = PointerFixture;

TEST_F (SelectControlTest, ChoosingAnItemSetsTheValueAndItsText)
{
    // Index 1 belongs to identifier 2, so "Mid" is the text shown, the ticked item and the one the
    // popup starts on.
    auto select = makeSelect (carrier, 1, 3, makeMenu ({{1, "Low"}, {2, "Mid"}, {3, "High"}}));
    auto* adapter = select->getValueAdapter();
    EXPECT_EQ (adapter->getText(), "Mid");
    EXPECT_EQ (tickedIds (select->createPopupMenu()), std::vector<int>{2});
    EXPECT_EQ (select->getCurrentItemId(), 2) << "the initially selected item";

    // JUCE answers 0 when a menu is closed without a choice. Read as an identifier it would give
    // index -1.
    select->menuResult (0);
    EXPECT_EQ (adapter->getIndex(), 1) << "dismissed";

    select->menuResult (3);
    EXPECT_EQ (adapter->getIndex(), 2);
    EXPECT_EQ (adapter->getText(), "High");
}

TEST_F (SelectControlTest, IdentifiersOutsideTheValuesChooseNothing)
{
    // Identifier 7 is in the menu, but it stands for index 6 and there are just three values, so
    // it has neither a text nor an effect.
    auto select = makeSelect (carrier, 1, 3, makeMenu ({{1, "Low"}, {2, "Mid"}, {3, "High"}, {7, "Far"}}));
    EXPECT_FALSE (select->getItemText (6).has_value());
    // 4 is the first identifier past the three values, 7 is offered but out of range, and the
    // other two are far off on either side.
    for (int id : {4, 7, -1, 0x7fffffff})
    {
        select->menuResult (id);
        EXPECT_EQ (select->getValueAdapter()->getIndex(), 1) << id;
    }
}

TEST_F (SelectControlTest, ArrowKeysStepOverDisabledItemsAndNeverWrap)
{
    auto select = makeSelect (carrier, 0, 3, makeMenu ({{1, "A"}, {2, "B", false}, {3, "C"}}));
    auto* adapter = select->getValueAdapter();
    // From index 0 the step passes the disabled item at 1 and lands on 2.
    EXPECT_TRUE (select->keyPressed (downArrow));
    EXPECT_EQ (adapter->getIndex(), 2);
    // The key still counts as handled at the end of the list, so it is not passed on to another
    // component even though the value stays.
    EXPECT_TRUE (select->keyPressed (downArrow));
    EXPECT_EQ (adapter->getIndex(), 2) << "no wrap at the end";

    EXPECT_FALSE (
        select->keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (adapter->getIndex(), 2) << "shift + arrow is not the control's";

    // Three values but two items: below index 0 there is a disabled item and then a value without
    // an item, and neither may be chosen.
    auto blocked = makeSelect (carrier, 0, 3, makeMenu ({{1, "A"}, {2, "B", false}}));
    blocked->keyPressed (downArrow);
    EXPECT_EQ (blocked->getValueAdapter()->getIndex(), 0) << "nothing enabled below";
    blocked->keyPressed (upArrow);
    EXPECT_EQ (blocked->getValueAdapter()->getIndex(), 0) << "nothing above the first";
}

TEST_F (SelectControlTest, WrappingStepsGoRoundToTheNextEnabledItem)
{
    auto select =
        makeSelect (carrier, 2, 4, makeMenu ({{1, "A", false}, {2, "B"}, {3, "C"}, {4, "D", false}}));
    // From 2 the step passes 3 (disabled), goes round to 0 (disabled) and stops at 1. The step
    // back passes 0 and 3 and returns to 2.
    select->selectStep (1, true);
    EXPECT_EQ (select->getValueAdapter()->getIndex(), 1);
    select->selectStep (-1, true);
    EXPECT_EQ (select->getValueAdapter()->getIndex(), 2);
}

TEST_F (SelectControlTest, TheTablesKeepTheFirstItemAndTheTextTheLast)
{
    // Two items share identifier 2. The control's own table answers with the first, while the
    // adapter's text was set by each in turn and keeps the last.
    auto select = makeSelect (carrier, 1, 3, makeMenu ({{2, "X"}, {2, "Y"}}));
    EXPECT_EQ (select->getItemText (1), juce::String ("X"));
    EXPECT_EQ (select->getValueAdapter()->getText(), "Y");

    // The second list gives texts by index, not by identifier. Index 0 has no item and takes its
    // text from there; index 1 has one, and the item's text wins.
    select->setMenu (makeMenu ({{2, "Two"}}), {{0, "Nothing"}, {1, "ignored"}});
    EXPECT_EQ (select->getItemText (0), juce::String ("Nothing"));
    EXPECT_EQ (select->getItemText (1), juce::String ("Two"));
}

TEST_F (SelectControlTest, TheControlShowsItemTextsWithoutTheirMarkup)
{
    auto select =
        makeSelect (carrier, 2, 3, makeMenu ({{1, "#(30)Low"}, {2, "#{24}#(12)Mid"}, {3, "#{8}High"}}));
    EXPECT_EQ (select->getItemText (0), juce::String ("Low"));
    EXPECT_EQ (select->getItemText (1), juce::String ("Mid"));
    EXPECT_EQ (select->getValueAdapter()->getText(), "High");
}

TEST_F (SelectControlTest, AsAFileChooserItsPartsShowTextsRangesAndLooks)
{
    auto select = makeSelect (carrier, 2, 5, makeMenu ({{1, "none"}, {2, "a.wav"}, {3, "b.wav"}}));
    // The control takes ownership of both parts below. The plain pointers stay for reading what
    // the parts show.
    auto* value = new LabelElement (&carrier, LabelText(), {});
    auto* left = new FlipControl (&carrier, std::make_unique<ValueAdapter> (1, 5), nullptr, 1, false);
    select->addElement ("VALUE", std::unique_ptr<LabelElement> (value));
    select->addElement ("LEFT", std::unique_ptr<FlipControl> (left));
    select->setStyle (styles().give ({})); // one look
    // The rest goes through the base interface, which reaches the parts by name.
    FileChooserControl& chooser = *select;

    EXPECT_TRUE (chooser.hasPart ("VALUE"));
    EXPECT_FALSE (chooser.hasPart ("RIGHT"));
    EXPECT_FALSE (chooser.hasPart (""));
    EXPECT_EQ (chooser.getItemCount(), 5);

    EXPECT_EQ (value->getShownText(), "b.wav");
    // The given text replaces the value's text in the part until setPartNormalText lets the part
    // follow the value again.
    chooser.setPartText ("VALUE", "gone.wav");
    EXPECT_EQ (value->getShownText(), "gone.wav");
    chooser.setPartNormalText ("VALUE");
    EXPECT_EQ (value->getShownText(), "b.wav");

    // The arrow has its own adapter, which stands at index 1, the lower end of this range. Value 0
    // is the "none" item, so it is left out.
    chooser.setPartRange ("LEFT", 1, 5);
    EXPECT_FALSE (left->isEnabled()) << "the arrow never steps onto the state without a file";

    EXPECT_EQ (chooser.getNumLooks(), 1);
    // With one look, 0 is the only index there is, so the request for 3 leaves it at 0.
    chooser.setLook (3);
    EXPECT_EQ (chooser.getLook(), 0) << "a look that does not exist";

    // Here the pairs carry identifiers: 4 names the text of index 3. The control's own setMenu
    // above takes indices instead.
    chooser.setMenu (FileMenu(), {{4, "lost.wav"}});
    EXPECT_EQ (select->getItemText (3), juce::String ("lost.wav"));
}

TEST_F (SelectControlTest, AnEmptyMenuOffersOneDisabledNoChoice)
{
    auto select = makeSelect (carrier, 0, 3, {});
    // The menu is kept in a variable, as the iterator points into it and a temporary would be gone
    // before next() is called.
    const auto shown = select->createPopupMenu();
    juce::PopupMenu::MenuItemIterator it (shown);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().text, "No choice");
    EXPECT_FALSE (it.getItem().isEnabled);
    EXPECT_FALSE (it.next());
}

TEST_F (SelectControlPointerTest, ReturnOpensOneMenuAndTheOpenMenuTogglesTheControl)
{
    if (!PointerWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";
    PointerWindow window;
    // The window gets the control as a plain pointer, and the test goes on using the one that add
    // returns.
    auto* select = window.add (
        makeSelect (carrier, 0, 3, makeMenu ({{1, "A"}, {2, "B"}, {3, "C"}})).release(), {10, 10, 80, 20});
    ASSERT_TRUE (window.focus (*select));
    int opened = 0;
    select->setBeforePopup ([&opened] { ++opened; });

    EXPECT_TRUE (select->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    // The second Return comes while the menu is open. It counts as handled but opens nothing, so
    // the callback has run once.
    EXPECT_TRUE (select->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (opened, 1);
    EXPECT_TRUE (select->isPopupOpen());
    runMessageLoop (50);
    EXPECT_GE (select->getStateIndex(), ON);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);

    // Closing is not finished when this returns. The modal component goes in the message loop, and
    // the further 20 ms leave time for the menu's answer to reach the control.
    select->hidePopup();
    runMessageLoopUntil (
        [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
    runMessageLoop (20);
    EXPECT_FALSE (select->isPopupOpen());
    EXPECT_LT (select->getStateIndex(), ON) << "left the ON states";
    EXPECT_EQ (select->getValueAdapter()->getIndex(), 0) << "a dismissed menu changes nothing";
}

TEST_F (SelectControlPointerTest, AControlDeletedWhileItsMenuIsOpenIsNotTouched)
{
    if (!PointerWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";
    PointerWindow window;
    auto* select =
        window.add (makeSelect (carrier, 0, 2, makeMenu ({{1, "A"}, {2, "B"}})).release(), {10, 10, 80, 20});
    select->showPopup();
    // The Component destructor takes the control out of its parent, while the popup it opened is
    // still up.
    delete select;
    // The popup's answer arrives in the message loop, after the control is gone. There is no value
    // left to compare: the test passes by getting through the loop.
    juce::PopupMenu::dismissAllActiveMenus();
    runMessageLoop (50);
    SUCCEED();
}
} // namespace wr::test

namespace wr::test
{
namespace
{
    /** Presses and releases the button at `at` (in `target`'s coordinates) through its window's peer, as the
        system delivers a click. */
    void clickThroughPeer (juce::Component& target, juce::Point<int> at)
    {
        auto* peer = target.getPeer();
        ASSERT_NE (peer, nullptr);
        auto& top = peer->getComponent();
        const auto local = top.getLocalPoint (&target, at).toFloat();
        // The main mouse source is moved as well, so that code asking JUCE where the mouse is gets
        // the same place as the event.
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (top.localPointToGlobal (local));
        // No button, the left button, no button: the peer reads these as a move to the place, a
        // press and a release. The message loop runs after each, so what one sets off is done
        // before the next.
        for (const auto buttons :
             {juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
              juce::ModifierKeys()})
        {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local, buttons,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
            runMessageLoop (5);
        }
    }

    /** The window of the open popup menu: the one on the desktop that is not `own`. */
    juce::Component* popupWindow (const juce::Component& own)
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != &own && c->isShowing())
                return c;
        return nullptr;
    }
} // namespace

// The keys stay with a menu while its popup is open: the click that picks an item lands on the popup, the
// one that closes it outside the control, and neither takes the keys away; the arrows then step that menu.
TEST_F (SelectControlPointerTest, TheKeysStayWithAMenuThroughTheClicksThatCloseItsPopup)
{
    if (!PointerWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";
    struct Case
    {
        const char* what;
        bool onAnItem;
        /** The value after the click, and after the arrow down that follows it. */
        int picked, stepped;
    };
    // An item picked gives index 1 and the arrow then 2. A click outside leaves 0 and the arrow
    // gives 1.
    for (const auto& c : {Case{"an item picked", true, 1, 2}, Case{"a click outside", false, 0, 1}})
    {
        PointerWindow window;
        auto select = makeSelect (carrier, 0, 3, makeMenu ({{1, "A"}, {2, "B"}, {3, "C"}}));
        // The control shows this part while it holds the keys, which is what the last check of the
        // loop reads.
        auto* frame = &select->addElement (SelectControl::focusPartName,
                                           std::make_unique<FrameElement> (&carrier, StyleWrapper()));
        auto* menu = window.add (select.release(), {10, 10, 80, 20});
        window.window.toFront (true);
        // Without the foreground the window may not get the system's focus, and the focus checks
        // below would say nothing about the control.
        ASSERT_TRUE (runMessageLoopUntil ([] { return juce::Process::isForegroundProcess(); }, 2000));

        menu->performClick ({});
        ASSERT_TRUE (menu->isPopupOpen()) << c.what;
        ASSERT_TRUE (
            runMessageLoopUntil ([&window] { return popupWindow (window.window) != nullptr; }, 2000));
        // The keys must still be with the menu itself while the popup is open; false leaves its
        // children out of the question.
        EXPECT_TRUE (menu->hasKeyboardFocus (false)) << c.what;
        if (c.onAnItem)
        {
            auto* popup = popupWindow (window.window);
            juce::Component* item = nullptr;
            // Counts the visible children only and stops at the second, which is item "B" with
            // identifier 2.
            for (int i = 0, found = 0; i < popup->getNumChildComponents() && item == nullptr; ++i)
                if (popup->getChildComponent (i)->isVisible() && found++ == 1)
                    item = popup->getChildComponent (i);
            ASSERT_NE (item, nullptr);
            clickThroughPeer (*item, item->getLocalBounds().getCentre());
            // The popup picks an item once the pointer has rested on it, which a synthetic click does not
            // wait for: its answer is handed over as it would hand it, after the click.
            juce::PopupMenu::dismissAllActiveMenus();
            menu->menuResult (2);
        }
        else
        {
            // The control covers x 10 to 89 and y 10 to 29, so this point is in the window but on
            // neither the control nor its popup.
            clickThroughPeer (window.window, {200, 150});
        }
        ASSERT_TRUE (runMessageLoopUntil (
            [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }, 2000))
            << c.what << ": the click closes the popup";
        runMessageLoop (20);
        EXPECT_FALSE (menu->isPopupOpen()) << c.what;
        EXPECT_EQ (menu->getValueAdapter()->getIndex(), c.picked) << c.what;

        // The key goes to the window's peer, not to the control, so it reaches whichever component
        // really has the focus.
        window.window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));
        runMessageLoop (5);
        EXPECT_EQ (menu->getValueAdapter()->getIndex(), c.stepped) << c.what << ": the arrow steps the menu";
        EXPECT_TRUE (menu->hasKeyboardFocus (false)) << c.what;
        EXPECT_TRUE (frame->isVisible()) << c.what << ": and it shows that it holds the keys";
    }
}

// The keys a menu holds go with its window when another window takes them: the open popup's window takes
// them on a click once it has been open a moment, and so may another window. They come back when an item of
// the popup is picked, when the popup is closed with Escape, and when the window has the focus again, unless
// a click in the window meanwhile went elsewhere. A window that takes the keys itself when told it has the
// focus again and remembers no component to hand them to (a standalone window) hands them to the menu.
TEST_F (SelectControlPointerTest, KeysThatLeaveWithTheWindowComeBackToTheMenu)
{
    if (!PointerWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";
    // How the keys leave the menu and what happens before the window has the focus again. The
    // first three go by way of the popup, the others by way of a second window.
    enum class Away
    {
        toThePopupThenPicked,
        toThePopupThenPickedAndTheSystemAnswers,
        toThePopupThenEscape,
        toAnotherWindowAndBack,
        toAnotherWindowThenAClickElsewhere,
        toAnotherWindowThenCovered
    };
    struct Case
    {
        const char* what;
        Away away;
        bool keysBack;
    };
    for (const auto& c :
         {Case{"a click on the popup, then an item picked", Away::toThePopupThenPicked, true},
          Case{"a click on the popup, an item picked, then the system's word that the window has the focus",
               Away::toThePopupThenPickedAndTheSystemAnswers, true},
          Case{"a click on the popup beside its items, then Escape", Away::toThePopupThenEscape, true},
          Case{"another window takes the keys and the window takes them back", Away::toAnotherWindowAndBack,
               true},
          Case{"a click elsewhere in the window while the keys are away",
               Away::toAnotherWindowThenAClickElsewhere, false},
          Case{"a dialog opened over it while the keys are away", Away::toAnotherWindowThenCovered, false}})
    {
        PointerWindow window;
        // A separator is a part of the popup that picks nothing when clicked.
        auto items = makeMenu ({{1, "A"}});
        // The separator goes between "A" and "B" and so becomes the popup's second child, the one
        // clicked further down. In the other popup cases that child is "B".
        if (c.away == Away::toThePopupThenEscape)
            items.addSeparator();
        items.addItem (2, "B");
        items.addItem (3, "C");
        auto select = makeSelect (carrier, 0, 3, items);
        auto* frame = &select->addElement (SelectControl::focusPartName,
                                           std::make_unique<FrameElement> (&carrier, StyleWrapper()));
        auto* menu = window.add (select.release(), {10, 10, 80, 20});
        auto* peer = window.window.getPeer();
        ASSERT_NE (peer, nullptr);
        const bool toThePopup = c.away == Away::toThePopupThenPicked ||
                                c.away == Away::toThePopupThenPickedAndTheSystemAnswers ||
                                c.away == Away::toThePopupThenEscape;
        // In this one case the window accepts the keys itself, as a standalone window does.
        // Elsewhere it must not, or it could take keys that are meant for the menu.
        window.window.setWantsKeyboardFocus (c.away == Away::toThePopupThenPickedAndTheSystemAnswers);
        window.window.toFront (true);
        ASSERT_TRUE (runMessageLoopUntil ([peer] { return peer->isFocused(); }, 2000)) << c.what;

        menu->performClick ({});
        ASSERT_TRUE (
            runMessageLoopUntil ([&window] { return popupWindow (window.window) != nullptr; }, 2000));
        ASSERT_TRUE (menu->hasKeyboardFocus (false)) << c.what;
        // Declared out here so that the second window stays open until the end of the round. It
        // goes on the desktop only when the popup is closed, as popupWindow would otherwise find
        // it.
        juce::Component other;
        juce::Component* popup = nullptr;
        if (toThePopup)
        {
            popup = popupWindow (window.window);
            // A standalone window hears that it lost the system's focus only once the popup holds the keys,
            // so it remembers no component to hand them back to. The popup here takes them at once, before
            // the window can hear of the loss while the menu still holds them.
            if (c.away == Away::toThePopupThenPickedAndTheSystemAnswers)
                popup->setWantsKeyboardFocus (true);
            // A click before this would leave the keys with the menu, and the round would not test
            // their return.
            ASSERT_TRUE (runMessageLoopUntil ([popup] { return popup->getWantsKeyboardFocus(); }, 2000))
                << c.what << ": the popup takes the keys once it has been open a moment";
            clickThroughPeer (*popup->getChildComponent (1), {5, 5});
            if (c.away == Away::toThePopupThenPickedAndTheSystemAnswers)
            {
                ASSERT_NE (peer->getLastFocusedSubcomponent(), menu)
                    << c.what << ": as a standalone window, it remembers no menu to hand the keys back to";
            }
        }
        else
        {
            // The popup is closed first and waited for, so that the keys leave because of the
            // other window and not because of the popup.
            menu->hidePopup();
            ASSERT_TRUE (runMessageLoopUntil (
                [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; },
                2000));
            other.setWantsKeyboardFocus (true);
            other.setBounds (500, 500, 60, 40);
            other.addToDesktop (0);
            other.setVisible (true);
            other.toFront (true);
        }
        // Makes sure that the keys are really gone. Otherwise the last checks would pass without
        // anything having come back.
        ASSERT_TRUE (runMessageLoopUntil ([menu] { return !menu->hasKeyboardFocus (false); }, 2000))
            << c.what << ": the keys left with the window";

        if (c.away == Away::toThePopupThenEscape)
        {
            // Escape goes to the popup's own window, which holds the keys at this point.
            popup->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
        }
        else if (toThePopup)
        {
            // As the popup hands over its answer (see above).
            juce::PopupMenu::dismissAllActiveMenus();
            menu->menuResult (2);
            // The system's answer to the window's request for the focus comes after the popup has gone.
            if (c.away == Away::toThePopupThenPickedAndTheSystemAnswers)
                peer->handleFocusGain();
        }
        else
        {
            // The click gives the focus within the window to something other than the menu, so the
            // window's return must not hand the keys back.
            if (c.away == Away::toAnotherWindowThenAClickElsewhere)
                clickThroughPeer (window.window, {200, 150});
            if (c.away == Away::toAnotherWindowThenCovered)
                window.add (new juce::Component(), window.window.getLocalBounds()); // takes every click
            window.window.toFront (true);
        }
        ASSERT_TRUE (runMessageLoopUntil (
            [peer] {
                return peer->isFocused() &&
                       juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
            },
            2000))
            << c.what << ": the window has the focus again";
        runMessageLoop (20);
        // The index differs by case: 1 after "B" was picked, 0 otherwise. So the arrow's effect is
        // measured from here: 1 goes to 2, and 0 goes to 1 or stays.
        const int before = menu->getValueAdapter()->getIndex();
        peer->handleKeyPress (downArrow);
        runMessageLoop (5);
        EXPECT_EQ (menu->getValueAdapter()->getIndex(), c.keysBack ? before + 1 : before) << c.what;
        EXPECT_EQ (menu->hasKeyboardFocus (false), c.keysBack) << c.what;
        EXPECT_EQ (frame->isVisible(), c.keysBack) << c.what << ": it shows whether it holds the keys";
    }
}

// A menu without a part to show that it holds the keys takes none: neither a click nor JUCE's Tab order
// hands it the arrows.
TEST_F (SelectControlPointerTest, AMenuThatCannotShowItHoldsTheKeysTakesNone)
{
    if (!PointerWindow::hasDisplay())
        GTEST_SKIP() << "needs a display";
    PointerWindow window;
    auto* bare = window.add (makeSelect (carrier, 0, 3, makeMenu ({{1, "A"}, {2, "B"}, {3, "C"}})).release(),
                             {10, 10, 80, 20});
    // JUCE asks this flag both when a click would give focus and when Tab looks for the next
    // component, so one answer covers both ways.
    EXPECT_FALSE (bare->getWantsKeyboardFocus());
    auto shown = makeSelect (carrier, 0, 3, makeMenu ({{1, "A"}, {2, "B"}, {3, "C"}}));
    // Adding the part is enough to turn the flag on. This control is never put in a window, as
    // just the flag is read.
    shown->addElement (SelectControl::focusPartName,
                       std::make_unique<FrameElement> (&carrier, StyleWrapper()));
    EXPECT_TRUE (shown->getWantsKeyboardFocus());

    // The control still opens its menu on a click. The popup is closed and waited for, so that the
    // focus is read after things have settled.
    bare->performClick ({});
    bare->hidePopup();
    runMessageLoopUntil (
        [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
    // True includes the children, so no part of the control may have taken the keys either.
    EXPECT_FALSE (bare->hasKeyboardFocus (true));
}
} // namespace wr::test
