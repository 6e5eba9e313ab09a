// No control behind a dialog takes the keys: the editor sits in a window of its own that takes the keys
// itself when nothing of it holds them (as a standalone window does), and clicks, focus changes and keys come
// through that window's peer, as the system delivers them.
#include "EditorFixture.h"
#include "support/MessageLoop.h"
#include "support/WindowManagerAtoms.h"

#include "ui/dialogs/Dialogs.h"
#include "ui/editor/HelpMenuSection.h"
#include "ui/editor/MainScreen.h"
#include "ui/library/LibraryView.h"
#include "ui/library/PresetBrowserControl.h"
#include "ui/library/PresetSearchControl.h"
#include "ui/toolkit/fields/SearchControl.h"
#include "ui/toolkit/fields/TextEditors.h"
#include "ui/toolkit/controls/InSight.h"
#include "ui/toolkit/controls/SelectControl.h"

#include <map>

namespace wr::test
{
namespace
{
    const bool dialogKeysWindowNames = createWindowManagerAtoms();

    /** Every menu of `parent` that takes the keys and shows, with its value. */
    void collectKeyMenus (juce::Component& parent, std::map<SelectControl*, int>& found)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* menu = dynamic_cast<SelectControl*> (child);
                menu != nullptr && menu->getWantsKeyboardFocus() && menu->isShowing() &&
                menu->getValueAdapter() != nullptr)
                found.emplace (menu, menu->getValueAdapter()->getIndex());
            collectKeyMenus (*child, found);
        }
    }

    class DialogKeys : public EditorFixture
    {
    protected:
        DialogKeys()
        {
            // The rack holds the filter before the editor opens: an editor that ticks while it opens (its
            // window's timer, on a loaded machine) over an empty rack shows the module browser in the panel
            // area, and the browser stays over the panel that a rack filled afterwards brings.
            showOnly (user(), WarpelId::Filter);
            user().getModuleState (WarpelId::Filter)->on.setValue (1, StateUpdateContext (0));
            user().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Filter, 0},
                                                                  StateUpdateContext (0));
            editor = openReady (1280, 800);
            window.setWantsKeyboardFocus (true);
            window.setBounds (40, 40, editor->getWidth(), editor->getHeight());
            window.addAndMakeVisible (*editor);
            editor->setTopLeftPosition (0, 0);
            window.addToDesktop (0);
            window.setVisible (true);
            editor->tick();
            runMessageLoop (20);
        }
        ~DialogKeys() override
        {
            window.removeFromDesktop();
            window.removeChildComponent (editor.get());
            editor.reset();
        }

        juce::ComponentPeer& peer() { return *window.getPeer(); }
        juce::Component& layer() { return editor->getMainScreen()->getDialogLayer(); }

        void press (int keyCode)
        {
            peer().handleKeyPress (juce::KeyPress (keyCode));
            runMessageLoop (5);
        }

        /** Presses and releases the button at `at` (in the window's coordinates). */
        void click (juce::Point<int> at)
        {
            const auto local = at.toFloat();
            juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (
                window.localPointToGlobal (local));
            for (const auto buttons :
                 {juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                  juce::ModifierKeys()})
            {
                peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local, buttons,
                                         juce::MouseInputSource::defaultPressure,
                                         juce::MouseInputSource::defaultOrientation,
                                         juce::Time::currentTimeMillis());
                runMessageLoop (5);
            }
        }

        juce::Point<int> centreOf (juce::Component& c)
        {
            return window.getLocalPoint (&c, c.getLocalBounds().getCentre());
        }

        /** Whether the component holding the keys, if any, is the editor or lies in it outside every dialog.
         */
        bool keysBehindTheDialogs()
        {
            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            return focused != nullptr && (focused == editor.get() || editor->isParentOf (focused)) &&
                   !layer().isParentOf (focused);
        }

        /** The text field of the library's search. */
        juce::TextEditor& searchField()
        {
            return editor->getLibraryView()
                ->getPresetBrowser()
                .getSearchControl()
                .getSearchField()
                .getEditorControl()
                .getEditor();
        }

        std::unique_ptr<TickedEditor> editor;
        juce::Component window;
    };
} // namespace

TEST_F (DialogKeys, NoControlBehindADialogTakesTheKeysByAClickByTabOrByTheFocusComingBack)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";
    window.toFront (true);
    ASSERT_TRUE (runMessageLoopUntil ([] { return juce::Process::isForegroundProcess(); }));

    std::map<SelectControl*, int> menus;
    collectKeyMenus (*editor, menus);
    ASSERT_GE (menus.size(), 2u) << "the filter's type menu and the LFO's length menu";
    auto* held = menus.begin()->first;

    enum class Before
    {
        nothing,
        aMenuHeldTheKeys,
        /** The library's search field held them when the window lost the system's focus to the menu the
            dialog is chosen from: the window remembers the field. */
        theSearchFieldHeldTheKeys
    };
    enum class Dialog
    {
        systemInformation,
        report
    };
    struct Case
    {
        const char* what;
        Dialog dialog;
        Before before;
        bool overTheLibrary; // the library is shown, its search field behind the dialog
        bool clickBeside;    // a click on the dialog beside its buttons and text
        bool roundTrip;      // the window loses the focus to another program's window and gets it back
    };
    for (const auto& c : {
             Case{"System Information, a click on it, Tab", Dialog::systemInformation, Before::nothing, false,
                  true, false},
             Case{"System Information, a click on it, the focus away and back, Tab",
                  Dialog::systemInformation, Before::nothing, false, true, true},
             Case{"a report, a click on it, the focus away and back, Tab", Dialog::report, Before::nothing,
                  false, true, true},
             Case{"a report over a menu that held the keys, the focus away and back, Tab", Dialog::report,
                  Before::aMenuHeldTheKeys, false, true, true},
             Case{"System Information over the library, a click on it, the focus away and back, Tab",
                  Dialog::systemInformation, Before::nothing, true, true, true},
             Case{"a report opened while the window was away from the search field, the focus back, Tab",
                  Dialog::report, Before::theSearchFieldHeldTheKeys, true, false, true},
         })
    {
        for (auto* stray : layer().getChildren())
            stray->setVisible (
                false); // the first editor's question about missing sounds, or an earlier case's
        editor->getLibraryView()->setLibraryVisible (c.overTheLibrary);
        runMessageLoop (10);
        const auto searched = searchField().getText();
        if (c.before == Before::theSearchFieldHeldTheKeys)
        {
            searchField().grabKeyboardFocus();
            ASSERT_TRUE (searchField().hasKeyboardFocus (false)) << c.what;
            peer().handleFocusLoss();
            ASSERT_EQ (peer().getLastFocusedSubcomponent(), &searchField()) << c.what;
        }
        if (c.before == Before::aMenuHeldTheKeys)
        {
            // The menu takes the keys only while its window has the system's focus.
            ASSERT_TRUE (runMessageLoopUntil ([this] { return peer().isFocused(); })) << c.what;
            ASSERT_TRUE (isInSight (*held)) << c.what << ": something lies over the menu the click is for";
            click (centreOf (*held));
            held->hidePopup();
            ASSERT_TRUE (runMessageLoopUntil (
                [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
            ASSERT_TRUE (runMessageLoopUntil ([held] { return held->hasKeyboardFocus (false); })) << c.what;
        }
        if (c.dialog == Dialog::systemInformation)
            HelpMenuSection::openSystemInformation (*editor->getMainScreen());
        else
            editor->getEditorUiContext().getDialogs().showMessageDialog ("Loaded with repairs", "Two values",
                                                                         "were out of range.", "OK");
        runMessageLoop (20);
        ASSERT_FALSE (keysBehindTheDialogs()) << c.what << ": the opening took them";

        // A click on the dialog beside its buttons and text: JUCE hands the keys to the first component that
        // takes them, the overlay's own first, else the overlay's parents'.
        const auto area = window.getLocalArea (&layer(), layer().getLocalBounds());
        if (c.clickBeside)
            click ({area.getCentreX(), area.getY() + 4});
        if (c.roundTrip)
        {
            peer().handleFocusLoss();
            runMessageLoop (10);
            peer().handleFocusGain();
            runMessageLoop (10);
        }
        EXPECT_FALSE (keysBehindTheDialogs()) << c.what << ": after the click and the focus";
        peer().handleKeyPress (juce::KeyPress (0, {}, 'q'));
        runMessageLoop (5);
        EXPECT_EQ (searchField().getText(), searched) << c.what << ": typed into the search behind";
        press (juce::KeyPress::tabKey);
        EXPECT_FALSE (keysBehindTheDialogs()) << c.what << ": after Tab";
        press (juce::KeyPress::downKey);
        press (juce::KeyPress::tabKey);
        press (juce::KeyPress::downKey);
        peer().handleKeyPress (juce::KeyPress (0, {}, 'q'));
        runMessageLoop (5);
        EXPECT_FALSE (keysBehindTheDialogs()) << c.what << ": at the end";
        EXPECT_EQ (searchField().getText(), searched) << c.what << ": typed into the search behind";
        for (const auto& [menu, index] : menus)
        {
            EXPECT_EQ (menu->getValueAdapter()->getIndex(), index) << c.what << ": a menu behind stepped";
            EXPECT_FALSE (menu->hasKeyboardFocus (true)) << c.what;
        }
    }
}
} // namespace wr::test
