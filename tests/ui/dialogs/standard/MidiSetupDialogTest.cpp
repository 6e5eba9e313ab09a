/*
 * Opens the MIDI setup dialog on a plugin state and checks its menus, its layout and where the
 * keys go. The tests change the input device in the state, not through the menu, and expect the
 * dialog's listener to enable or grey the channel menu at once, without a turn of the message
 * loop. The last test puts the layer on the desktop, since JUCE gives keyboard focus only to
 * components in a window, and it is skipped without a display.
 */
#include "StandardDialogFixture.h"
#include "support/WindowManagerAtoms.h"

#include "state/document/PluginState.h"
#include "ui/toolkit/controls/SelectControl.h"
#include "ui/dialogs/DialogInfoAttachment.h"
#include "ui/dialogs/standard/MidiSetupDialog.h"

namespace wr::test
{
namespace
{
    // Initialised before main runs the tests, so the call is made before a test opens a window.
    const bool windowManagerNames = createWindowManagerAtoms();

    /** The menu's items (not headers, not layout marks) as "id text", "(greyed)" when disabled. */
    juce::StringArray itemsOf (const juce::PopupMenu& menu)
    {
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        {
            const auto& item = it.getItem();
            // JUCE keeps the ID 0 for "nothing chosen", so the items' IDs start at 1, one above
            // the state value: "Direct From DAW" is 0 in the state and 1 in the menu.
            if (item.itemID > 0)
                items.add (juce::String (item.itemID) + " " + item.text +
                           (item.isEnabled ? "" : " (greyed)"));
        }
        return items;
    }

    template <class Node, class Value> void set (Node& node, const Value& value)
    {
        node.getSimpleModifier()->setValue (value, node.getDefaultContext());
    }
} // namespace

class MidiSetupDialogs : public StandardDialogFixture
{
protected:
    // The dialog listens to document, a member of this class, and such members are destroyed
    // before those of the base class. The layer, and with it the dialog, therefore goes first.
    ~MidiSetupDialogs() override { layer.reset(); }

    MidiSetupDialogWarpelRack* open()
    {
        auto* dialog = prepare<MidiSetupDialogWarpelRack, CommonStyleClass::TitleDialog_Default> (
            std::make_unique<MidiSetupDialogWarpelRack> (476, 300, juce::StringArray{"Keys", "Pads", "Drums"},
                                                         document));
        DialogInfoAttachment::attach (*dialog, 3, 292, "About MIDI.");
        dialog->openWithCallback ([this] (const int& index) { results.push_back (index); });
        return dialog;
    }

    PluginState document;
};

TEST_F (MidiSetupDialogs, TheDeviceMenuOffersTheHostTheDevicesAndGreyedFreeSlots)
{
    auto* dialog = open();
    const auto items = itemsOf (dialog->getDeviceMenu()->getMenu());
    ASSERT_EQ (items.size(), 17);
    EXPECT_EQ (items[0], "1 Direct From DAW");
    EXPECT_EQ (items[1], "2 Keys");
    EXPECT_EQ (items[3], "4 Drums");
    EXPECT_EQ (items[4], "5 4 - Inactive (greyed)");
    EXPECT_EQ (items[16], "17 16 - Inactive (greyed)");
    EXPECT_EQ (itemsOf (dialog->getChannelMenu()->getMenu())[16], "17 Channel 16");

    // Two menus of 150 and a gap of 10 make up the box's 310.
    EXPECT_EQ (dialog->getSettingsBox()->getBounds(), juce::Rectangle<int> (0, 47, 310, 46));
    EXPECT_EQ (dialog->getDeviceMenu()->getBounds(), juce::Rectangle<int> (0, 0, 150, 46));
    EXPECT_EQ (dialog->getChannelMenu()->getBounds(), juce::Rectangle<int> (160, 0, 150, 46));
    EXPECT_EQ (dialog->getUsageControl()->getY(), 122);
    EXPECT_EQ (dialog->getButtonTexts(), juce::StringArray{"Done"});
}

TEST_F (MidiSetupDialogs, MidiFromTheHostGreysTheChannelMenuAndADeviceEnablesItAgain)
{
    auto* dialog = open();
    auto* channels = dialog->getChannelMenu();
    // Both start as true, so that the false read below can only come from the call.
    bool self = true, children = true;
    channels->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children); // the default: straight from the host
    // Greyed, it takes no keys: the Tab order passes it by.
    EXPECT_FALSE (channels->getWantsKeyboardFocus());
    EXPECT_TRUE (dialog->getDeviceMenu()->getWantsKeyboardFocus());

    set (document.midi.inDevice, static_cast<MidiDevice> (2));
    channels->getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self && children);
    EXPECT_TRUE (channels->getWantsKeyboardFocus());

    set (document.midi.inDevice, MidiDevice::DirectFromDaw);
    channels->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
    EXPECT_FALSE (channels->getWantsKeyboardFocus());

    auto* overlay = dialog->getOverlay();
    push (*dialog->getButtons()[0]);
    EXPECT_TRUE (closes (overlay));
    EXPECT_EQ (results, (std::vector<int>{0}));
    set (document.midi.inDevice, static_cast<MidiDevice> (3)); // the dialog's listener has gone with it
}

// A control behind the dialog cannot show that it holds the keys: it gives them up as the dialog opens, and
// Tab walks only the dialog's own controls, past the greyed channel menu and back to the port menu.
TEST_F (MidiSetupDialogs, TheKeysStayInTheDialogAndNoControlBehindItHoldsThem)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";
    juce::Component behind;
    behind.setWantsKeyboardFocus (true);
    behind.setBounds (0, 0, 40, 20);
    layer->addAndMakeVisible (behind);
    layer->addToDesktop (0);
    layer->setVisible (true);
    layer->toFront (true);
    // The window system grants the foreground and the focus in its own time, so each is waited
    // for, up to 5000 ms, before the dialog opens.
    ASSERT_TRUE (runMessageLoopUntil ([] { return juce::Process::isForegroundProcess(); }, 5000));
    behind.grabKeyboardFocus();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return behind.hasKeyboardFocus (false); }, 5000));

    auto* dialog = open();
    // Read straight after opening: the focus is given up within the call, not in a later turn.
    EXPECT_FALSE (behind.hasKeyboardFocus (false));
    // The keys come to the port menu by a click, as the user gives them, its popup closed again.
    auto* ports = dialog->getDeviceMenu();
    ports->performClick ({});
    juce::PopupMenu::dismissAllActiveMenus();
    // The popup is modal until its dismissal has gone through; the Tab keys are sent only once the
    // port menu itself holds the focus.
    ASSERT_TRUE (runMessageLoopUntil (
        [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    runMessageLoop (10);
    ASSERT_TRUE (ports->hasKeyboardFocus (false));
    for (int tab = 0; tab < 3; ++tab)
    {
        // The key goes in at the window, as one from the system would, so that JUCE's own focus
        // traversal handles it.
        ports->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
        runMessageLoop (5);
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        ASSERT_NE (focused, nullptr);
        EXPECT_TRUE (dialog->getOverlay()->isParentOf (focused)) << "Tab " << tab << " left the dialog";
        EXPECT_NE (focused, dialog->getChannelMenu()) << "Tab " << tab << " reached the greyed menu";
    }
    // behind ends with the test body, before the layer, which does not own it.
    layer->removeChildComponent (&behind);
}
} // namespace wr::test
