/*
 * Checks the main menu's entries as text and runs the user folder dialog against a temporary
 * folder. The menu tests set module visibility and selection, then build the menu anew and compare
 * entries and their order. The dialog tests take the real noise settings, redirect them to a
 * folder of their own and press the dialog's buttons. Files to be revealed go into a list instead
 * of to the platform's file browser, so the tests can count them.
 */
#include "EditorFixture.h"

#include "plugin/context/ProductBaseContext.h"
#include "plugin/registry/WarpelRegistry.h"
#include "ui/editor/MainMenu.h"
#include "ui/editor/MainScreen.h"
#include "ui/editor/UserFolderDialog.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/menus/MenuFactory.h"
#include "ui/toolkit/menus/MenuTestSupport.h"

#include "support/TemporaryEnvironment.h"

namespace wr::test
{
namespace
{
    class SettingsMenuTest : public EditorFixture
    {
    protected:
        SettingsMenuTest() : editor (openReady())
        {
            // Replaces the revealer for the editor's lifetime. It writes to a member of the
            // fixture, so the editor must be gone before that member is.
            editor->getEditorUiContext().setFileRevealer ([this] (const juce::File& file)
                                                          { revealed.push_back (file); });
        }

        // Members are destroyed in reverse order, which would take the provider and the revealed
        // list away before the editor. Resetting it here turns that round, so nothing in the
        // editor outlives what it points to.
        ~SettingsMenuTest() override { editor.reset(); }

        juce::StringArray menu() const
        {
            // The menu is created afresh on each call, so a list fetched before a state change
            // does not follow it; fetch again after changing visibility or selection. In the
            // result, "S:" starts a submenu with its entries in braces and "H:" a section header.
            return describeMenu (*editor->getMainScreen()->getMainMenu().createMenu());
        }

        void setVisible (WarpelId id, bool visible)
        {
            user().getModuleState (id)->VISIBLE.getSimpleModifier()->setValue (visible,
                                                                               StateUpdateContext (0));
        }

        /** The noise folder's dialog settings, for a folder of the test's own. */
        WarpelRackContext::DialogSettings settingsFor (const juce::File& folder)
        {
            // The settings hold a plain pointer to the provider, which the fixture owns. A further
            // call replaces the provider, so settings from an earlier call must not be used after
            // it.
            auto providerSettings = WarpelRackFilePathProvider::makeNoiseSettings (true);
            providerSettings.userFolder = folder;
            provider = std::make_unique<WarpelRackFilePathProvider> (nullptr, providerSettings);
            auto settings = processor().getBaseContext().getWarpelRackContext().getNoiseDialogSettings();
            settings.provider = provider.get();
            return settings;
        }

        /** Whether a dialog on the layer shows `text` as a label. */
        bool dialogShows (const juce::String& text) const
        {
            // Searches the component tree depth first and stops at the first label whose whole
            // text matches. The lambda needs a std::function with a name so that it can call
            // itself for the children.
            std::function<bool (juce::Component&)> shows = [&] (juce::Component& c)
            {
                if (auto* label = dynamic_cast<LabelElement*> (&c);
                    label != nullptr && label->getShownText() == text)
                    return true;
                for (auto* child : c.getChildren())
                    if (shows (*child))
                        return true;
                return false;
            };
            return shows (editor->getMainScreen()->getDialogLayer());
        }

        std::unique_ptr<TickedEditor> editor;
        std::vector<juce::File> revealed;
        std::unique_ptr<WarpelRackFilePathProvider> provider;
        // Not there yet: the dialog makes it.
        TemporaryFolder temporary;
        // Built from the folder declared just above, so the order of these two members matters.
        juce::File root = temporary.getChildFile ("wr-user-folder");
    };
} // namespace

TEST_F (SettingsMenuTest, TheResetSubMenuListsTheSelectedModulesQuickPresetsOnlyWhileItIsInTheRack)
{
    setVisible (WarpelId::Volume, true);
    user().selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Volume, 0},
                                                          StateUpdateContext (0));

    // The marks, then the module's quick presets in the context's order.
    juce::PopupMenu expected;
    // The expected submenu gets its marks from the same factory as the editor's menus, so the test
    // depends on preset names and order, not on how the marks look.
    const MenuFactory factory (editor->getCarrier());
    factory.addColumnTopMark (expected);
    const auto& presets = processor().getBaseContext().getWarpelRackContext().getQuickPresets (
        static_cast<int> (WarpelId::Volume));
    ASSERT_GE (presets.size(), 3u);
    for (const auto& preset : presets)
        expected.addItem (1, preset.m_name);
    factory.addColumnBottomMark (expected);

    auto items = menu();
    // The whole submenu is compared as one string: a missing, extra or reordered preset makes
    // indexOf return -1.
    const int reset = items.indexOf ("S:Reset Volume{" + joined (expected) + "}");
    ASSERT_GE (reset, 0);
    EXPECT_GT (reset, items.indexOf (Texts::get().warpelRackMenuEntryExportWaves.text));
    EXPECT_LT (reset, items.indexOf ("H:NOISE & REVERB FILES"));

    // The selection still points to the volume module here. Hiding it must be enough to remove the
    // submenu.
    setVisible (WarpelId::Volume, false);
    items = menu();
    for (const auto& item : items)
        EXPECT_FALSE (item.startsWith ("S:Reset ")) << item;
}

TEST_F (SettingsMenuTest, TheFolderEntriesHaveTheirSectionAndAdministratorEntriesStayHidden)
{
    PreferenceKeys::username.setValue ("");
    const auto& texts = Texts::get();
    const auto items = menu();
    const int files = items.indexOf ("H:NOISE & REVERB FILES");
    // Stops on -1, since files + 1 would then read the menu's first entry.
    ASSERT_GE (files, 0);
    EXPECT_EQ (items[files + 1], texts.warpelRackCustomNoiseMainMenuEntry.text);
    EXPECT_EQ (items[files + 2], texts.warpelRackCustomReverbMainMenuEntry.text);
    EXPECT_LT (files, items.indexOf ("H:SCALING"));
    // Import comes before export.
    EXPECT_EQ (items.indexOf (texts.warpelRackMenuEntryExportWaves.text),
               items.indexOf (texts.warpelRackMenuEntryImportWaves.text) + 1);
    // -1 means that no entry has this text.
    EXPECT_EQ (items.indexOf ("H:ADMIN: SETUP"), -1);
    EXPECT_EQ (items.indexOf ("Normalize User IRs"), -1);
}

TEST_F (SettingsMenuTest, TheFolderDialogCreatesNothingUntilConfirmedThenWritesThePlaceholderOnce)
{
    // Neither the root nor the two levels below it exist yet, so confirming has to create the
    // whole chain, and checking the root alone shows whether cancelling created anything.
    const auto folder = root.getChildFile ("Quorvane").getChildFile ("Noises");
    const auto settings = settingsFor (folder);
    auto& dialogs = editor->getEditorUiContext().getDialogs();
    const auto placeholder = folder.getChildFile ("PLACE YOUR NOISES HERE.txt");

    auto* dialog = UserFolderDialog::open (dialogs, settings, editor->getEditorUiContext().getFileRevealer());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getPanelWidth(), 700);
    EXPECT_EQ (dialog->getButtonTexts(), juce::StringArray ("Cancel", settings.confirmButtonText));
    // Button 0 cancels and button 1 confirms, as the texts checked above show.
    dialog->getButtons()[0]->performClick ({});
    EXPECT_FALSE (root.exists()) << "cancelled: nothing created";
    EXPECT_TRUE (revealed.empty());

    // The first round creates the folder and the placeholder; the second finds both in place and
    // must leave the text alone.
    for (int confirmation = 1; confirmation <= 2; ++confirmation)
    {
        dialog = UserFolderDialog::open (dialogs, settings, editor->getEditorUiContext().getFileRevealer());
        ASSERT_NE (dialog, nullptr);
        dialog->getButtons()[1]->performClick ({});
        ASSERT_TRUE (placeholder.existsAsFile());
        // Each confirmation reveals the placeholder exactly once, also when it already existed.
        ASSERT_EQ (revealed.size(), static_cast<size_t> (confirmation));
        EXPECT_EQ (revealed.back(), placeholder);
        if (confirmation == 1)
        {
            juce::MemoryBlock written;
            ASSERT_TRUE (placeholder.loadFileAsData (written));
            // Line ends are first reduced to LF and then widened. Widening directly would turn an
            // existing "\r\n" into "\r\r\n".
            const auto expected = settings.text.replace ("\r\n", "\n").replace ("\n", "\r\n");
            EXPECT_EQ (written.toString(), expected) << "CR LF, 8-bit, no byte-order mark";
            // Different words make an overwrite in the second round visible; rewriting the same
            // text would go unnoticed.
            ASSERT_TRUE (placeholder.replaceWithText ("the user's own words"));
        }
    }
    EXPECT_EQ (placeholder.loadFileAsString(), "the user's own words")
        << "an existing placeholder is not touched";
}

TEST_F (SettingsMenuTest, AFolderThatCannotBeCreatedOpensTheErrorDialogAndRevealsNothing)
{
    // A plain file stands where the new folder's parent should be, so creating the folder fails
    // whatever the user's rights are. The root has to exist first for that file to be written.
    ASSERT_TRUE (root.createDirectory().wasOk());
    const auto blocker = root.getChildFile ("a file");
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    const auto settings = settingsFor (blocker.getChildFile ("Noises"));

    auto* dialog = UserFolderDialog::open (editor->getEditorUiContext().getDialogs(), settings,
                                           editor->getEditorUiContext().getFileRevealer());
    ASSERT_NE (dialog, nullptr);
    // The title must be absent before the click, so that finding it afterwards can only come from
    // the failure.
    ASSERT_FALSE (dialogShows (settings.cannotCreateFolderTitle));
    dialog->getButtons()[1]->performClick ({});
    EXPECT_TRUE (dialogShows (settings.cannotCreateFolderTitle));
    EXPECT_TRUE (revealed.empty());
    // The file in the way must survive: it may not be replaced by a folder.
    EXPECT_TRUE (blocker.existsAsFile());
    EXPECT_FALSE (blocker.getChildFile ("Noises").exists());
}
} // namespace wr::test
