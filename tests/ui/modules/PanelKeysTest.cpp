// The keys reach only a control that shows it holds them: Tab walks, in every module's panel, only controls
// that paint a sign of holding the keys, and the arrows then change the control that holds them and nothing
// else. Keys come through the window's peer, as the system delivers them.
#include "ui/modules/PanelGestures.h"
#include "support/MessageLoop.h"
#include "support/WindowManagerAtoms.h"

#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/document/PluginState.h"
#include "ui/toolkit/controls/SelectControl.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace wr::test
{
namespace
{
    // Being a namespace-scope initialiser, the call runs with static initialisation, ahead of the
    // test body below.
    const bool windowManagerNames = createWindowManagerAtoms();

    class PanelKeys : public PanelGestureFixture
    {
    protected:
        /** The whole user-side document as text: what an arrow may change. */
        juce::String documentText()
        {
            // The encoder is given a pointer to these settings, so they are declared first and
            // outlive it.
            ValueTreeTranscoderSettings settings;
            ValueTreeEncoder encoder (&settings);
            return encoder.encode (toDescribedPointer (&document()), document().getTypeDescriptor())
                .toXmlString();
        }

        void press (int keyCode)
        {
            // getPeer() is null until `area` is on the desktop, so the test must call addToDesktop
            // before the first press.
            area.getPeer()->handleKeyPress (juce::KeyPress (keyCode));
            runMessageLoop (5);
        }

        /** Every component inside `parent` that takes the keys and shows, in no particular order. */
        static void collectKeyTakers (juce::Component& parent, std::vector<juce::Component*>& found)
        {
            for (auto* child : parent.getChildren())
            {
                // isShowing() is also false when a parent is hidden, which keeps out controls of a
                // hidden part of the panel.
                if (child->getWantsKeyboardFocus() && child->isShowing())
                    found.push_back (child);
                // The descent goes on whether or not the child itself was taken, so a control
                // nested in a plain container is found too.
                collectKeyTakers (*child, found);
            }
        }

        static void closePopups()
        {
            // A menu that is still modal would hold back the keys meant for the panel, so this
            // waits until no component is modal.
            juce::PopupMenu::dismissAllActiveMenus();
            runMessageLoopUntil (
                [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
            runMessageLoop (10);
        }
    };
} // namespace

TEST_F (PanelKeys, TabWalksOnlyControlsThatShowTheyHoldTheKeysAndTheArrowsChangeOnlyThatOne)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";
    area.addToDesktop (0);
    area.setVisible (true);
    area.toFront (true);
    // A window gets the keyboard focus only in the foreground process; without it every later
    // focus check would fail for a reason unrelated to the panels.
    ASSERT_TRUE (runMessageLoopUntil ([] { return juce::Process::isForegroundProcess(); }, 5000));
    int walked = 0;
    for (int id = 0; id < kNumWarpelIds; ++id)
    {
        const auto module = static_cast<WarpelId> (id);
        if (!hasModulePanel (module))
            continue;
        const juce::String name = getWarpelConfig (module).name;
        SCOPED_TRACE (name);
        openPanel (module);
        runMessageLoop (20);
        tick();

        std::vector<juce::Component*> takers;
        collectKeyTakers (area, takers);
        // Reference pictures, taken before the click below gives a control the keys. Each control
        // is later compared with its own picture, both while it holds the keys and after Tab has
        // left it.
        std::map<juce::Component*, juce::Image> unfocused;
        for (auto* taker : takers)
        {
            auto* menu = dynamic_cast<SelectControl*> (taker);
            // The static_casts to SelectControl further down rely on this check.
            ASSERT_TRUE (menu != nullptr && menu->findElement (SelectControl::focusPartName) != nullptr)
                << typeid (*taker).name() << " at " << taker->getBounds().toString()
                << " takes the keys with no part to show it";
            unfocused[taker] = snapshot (*taker);
        }
        // A panel without such controls has nothing to walk, and order.front() below needs an
        // element.
        if (takers.empty())
            continue;

        // The walk starts where a click gave the keys, as the user starts it, on the first control of the Tab
        // order, and Tab walks it to its last.
        const auto order = juce::KeyboardFocusTraverser().getAllComponents (&area);
        ASSERT_EQ (order.size(), takers.size()) << "the Tab order holds every control that takes the keys";
        auto& first = static_cast<SelectControl&> (*order.front());
        first.performClick ({});
        // The click is made for the focus alone; a menu left open would take the arrow keys
        // itself.
        closePopups();
        ASSERT_TRUE (first.hasKeyboardFocus (false));

        std::set<juce::Component*> visited;
        // One step more than there are controls: with three, the fourth step lands on a visited
        // one if Tab wraps round, and the insert below ends the walk.
        for (size_t step = 0; step <= takers.size(); ++step)
        {
            auto* current = juce::Component::getCurrentlyFocusedComponent();
            // This also catches a null `current`, when nothing holds the keys, before it is
            // dereferenced.
            ASSERT_TRUE (std::find (takers.begin(), takers.end(), current) != takers.end())
                << "the keys went to a control that is none of the panel's menus";
            if (!visited.insert (current).second)
                break; // round to where the walk began, where the order goes round
            auto& menu = static_cast<SelectControl&> (*current);
            const auto caption = partText (menu, "CAPTION") + partText (menu, "LABEL");
            SCOPED_TRACE (caption);
            EXPECT_FALSE (same (snapshot (menu), unfocused[current])) << "holds the keys and shows nothing";

            std::map<SelectControl*, int> others;
            for (auto* taker : takers)
                if (taker != current)
                    others[static_cast<SelectControl*> (taker)] =
                        static_cast<SelectControl*> (taker)->getValueAdapter()->getIndex();
            const auto before = documentText();
            const int index = menu.getValueAdapter()->getIndex();
            int key = juce::KeyPress::downKey, back = juce::KeyPress::upKey;
            press (key);
            // Down does nothing on the last item, so Up is tried instead. With three enabled items
            // and index 2, Down leaves 2, the swap makes Up the key, the index becomes 1, and
            // `back` is now Down, which returns it to 2.
            if (menu.getValueAdapter()->getIndex() == index)
            {
                std::swap (key, back);
                press (key);
            }
            int enabled = 0;
            for (int i = 0; i < menu.getValueAdapter()->getCount(); ++i)
                enabled += menu.isItemEnabled (i) ? 1 : 0;
            // With one enabled item or none the arrows have nowhere to go, so no step is demanded.
            if (enabled > 1)
            {
                EXPECT_NE (menu.getValueAdapter()->getIndex(), index)
                    << "the arrows step the menu that holds the keys";
            }
            for (const auto& [other, value] : others)
                EXPECT_EQ (other->getValueAdapter()->getIndex(), value)
                    << partText (*other, "CAPTION") + partText (*other, "LABEL") << " stepped too";
            // Reversed only after a real step, since otherwise this press could itself move the
            // menu.
            if (menu.getValueAdapter()->getIndex() != index)
                press (back);
            EXPECT_EQ (menu.getValueAdapter()->getIndex(), index);
            // Comparing the whole text also catches a changed value that no menu in this panel
            // displays.
            EXPECT_EQ (documentText(), before) << "an arrow and its reverse changed more than the menu";
            tick();

            ++walked;
            press (juce::KeyPress::tabKey);
            // Where the Tab order does not wrap, the focus stays put at the end, which is accepted
            // only on the last control.
            if (juce::Component::getCurrentlyFocusedComponent() == current)
            {
                EXPECT_EQ (current, order.back()) << "Tab moves the keys on before the last control";
                break;
            }
            // The picture can match only because the arrow step was undone above; another chosen
            // item would change it as well.
            EXPECT_TRUE (same (snapshot (menu), unfocused[current])) << "still shows the keys it gave away";
        }
        // `visited` holds only members of `takers`, so equal sizes mean that none was missed.
        EXPECT_EQ (visited.size(), takers.size()) << "Tab walks every control that takes the keys";
        // The next module's reference pictures must be taken with no control holding the keys.
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
            focused->giveAwayKeyboardFocus();
    }
    // Without this the test would pass even if no panel had a control to walk.
    EXPECT_GT (walked, 0);
    closePanel();
}
} // namespace wr::test
