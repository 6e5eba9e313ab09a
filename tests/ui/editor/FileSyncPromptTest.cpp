/*
 * Checks when the editor offers to download missing sound files and what each answer leads to, by
 * searching the main screen's dialog layer for label texts. Stored answers and the download table
 * are prepared before an editor opens, because the tests expect the question to be there or not as
 * soon as it is ready. Buttons are pushed through the control around their caption, and messages
 * that come or go later are awaited with runUntil. The last test holds the hint's wording against
 * the main menu's entries.
 */
#include "EditorFixture.h"
#include "../toolkit/menus/MenuTestSupport.h"
#include "library/LibraryConstants.h"
#include "library/PresetLibraryDatabase.h"
#include "library/PresetManager.h"
#include "plugin/context/ProductBaseContext.h"
#include "resources/constants/PreferenceKeys.h"
#include "runtime/files/ProductFolders.h"
#include "texts/Texts.h"
#include "ui/editor/MainMenu.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/editor/MainScreen.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/elements/LabelElement.h"

namespace wr::test
{
namespace
{
    /** The shown label of that text under `root`, or null. */
    LabelElement* findLabel (juce::Component& root, const juce::String& text)
    {
        // The search goes depth first, the root before its children, and the first match wins.
        // Visibility is not looked at, so a hidden label is found too; `showing` below adds that
        // check.
        if (auto* label = dynamic_cast<LabelElement*> (&root);
            label != nullptr && label->getShownText() == text)
            return label;
        for (auto* child : root.getChildren())
            if (auto* found = findLabel (*child, text))
                return found;
        return nullptr;
    }

    class FileSyncPromptTest : public EditorFixture
    {
    protected:
        juce::Component& dialogLayer() const { return editor->getMainScreen()->getDialogLayer(); }

        bool asks() const
        {
            return findLabel (dialogLayer(), Texts::get().warpelRackDownloadFilesDialogTitle.text) != nullptr;
        }

        /** Pushes the button of that caption in the open dialogs. */
        void push (const juce::String& caption)
        {
            auto* label = findLabel (dialogLayer(), caption);
            ASSERT_NE (label, nullptr) << caption;
            // The caption is a label inside the button, so the click goes to the nearest
            // ClickControl around it.
            auto* button = label->findParentComponentOfClass<ClickControl>();
            ASSERT_NE (button, nullptr);
            button->performClick ({});
        }

        void reopen()
        {
            // The old editor goes before the new one is built; assigning alone would have both
            // alive for a while. The processor stays, so the second editor belongs to the same
            // instance.
            editor.reset();
            editor = openReady (1280, 800);
        }

        std::unique_ptr<TickedEditor> editor;
    };
} // namespace

TEST_F (FileSyncPromptTest, WithoutMissingFilesNothingIsAsked)
{
    // With no stored answer, a decline cannot be the reason that nothing is asked; only the
    // emptied table can.
    PreferenceKeys::downloadFileDialog.setValue ({});
    auto& library = processor().getBaseContext().getPresetManager().getLibraryDatabase();
    const DatabaseView files (library.getPresets().getDatabase(), false);
    ASSERT_TRUE (
        files.execute (SqlText::raw ("DELETE FROM " + LibraryConstants::downloadTable + ";")).isOk());
    editor = openReady (1280, 800);
    EXPECT_FALSE (asks());
}

TEST_F (FileSyncPromptTest, ACancelIsRememberedForTheInstanceUntilANewVersion)
{
    const auto& texts = Texts::get();
    // A decline stored in this version does not keep the instance's first editor from asking.
    PreferenceKeys::downloadFileDialog.setValue ("1");
    editor = openReady (1280, 800);
    ASSERT_TRUE (asks()) << "the default library's sound files are not downloaded yet";

    push (texts.warpelRackDownloadFilesDialogButtonCancel.text);
    // The dialog may need messages handled before it is gone. The result is dropped because the
    // next line checks the same condition.
    runUntil ([&] { return !asks(); });
    EXPECT_FALSE (asks());
    EXPECT_NE (findLabel (dialogLayer(), texts.warpelRackDownloadFilesCancelledTitle.text), nullptr);
    const auto minutes = PreferenceKeys::downloadFileDialog.getValue().getLargeIntValue();
    // The answer is stored as whole minutes since 1970. The tolerance covers a minute turning
    // between the push and this line: 119999 ms divides to 1, 120000 ms to 2.
    EXPECT_NEAR (static_cast<double> (minutes), static_cast<double> (juce::Time::currentTimeMillis() / 60000),
                 2.0);
    EXPECT_TRUE (PreferenceKeys::downloadFileDialog.getStoredName().contains (ProductInfo::programVersion))
        << "a new version reads a key of its own";

    // This is the instance's second editor: unlike the first, it obeys the stored answer.
    reopen();
    EXPECT_FALSE (asks()) << "declined in this version";

    // A new version finds its key empty and asks again.
    PreferenceKeys::downloadFileDialog.setValue ({});
    reopen();
    EXPECT_TRUE (asks());
}
} // namespace wr::test

namespace wr::test
{
TEST_F (FileSyncPromptTest, AStartThatFailsReplacesTheStartedMessageWithWhy)
{
    const auto& texts = Texts::get();
    // Nothing listens there: the download's first request fails, and nothing leaves the machine.
    PreferenceKeys::webServiceAddress.setValue ("https://127.0.0.1:9");
    PreferenceKeys::downloadFileDialog.setValue ({});
    editor = openReady (1280, 800);
    ASSERT_TRUE (asks());
    const auto showing = [this] (const juce::String& text)
    {
        // Shown: visible up to the layer (the editor is on no screen here).
        juce::Component* c = findLabel (dialogLayer(), text);
        // Climbs from the label towards the layer. Arriving there means every step was visible; a
        // label that was not found starts as null, skips the loop and gives false.
        for (; c != nullptr && c != &dialogLayer(); c = c->getParentComponent())
            if (!c->isVisible())
                return false;
        return c != nullptr;
    };

    // Serves the failure messages only: lists the labels a user could see, leaving out everything
    // under a hidden component.
    const auto shownTitles = [this]
    {
        juce::StringArray titles;
        // A std::function, because the lambda has to call itself by name.
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (!c.isVisible())
                return;
            if (auto* label = dynamic_cast<LabelElement*> (&c))
                titles.add (label->getShownText());
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (dialogLayer());
        return titles.joinIntoString (" | ");
    };
    push (texts.warpelRackDownloadFilesDialogButtonDownload.text);
    // No messages are run after the push, so the started message must already be up when the click
    // returns.
    EXPECT_TRUE (showing (texts.warpelRackDownloadFilesConfirmedTitle.text)) << shownTitles();
    ASSERT_TRUE (runUntil ([&] { return showing (texts.errorInternetNoConnection.text); })) << shownTitles();
    EXPECT_FALSE (showing (texts.warpelRackDownloadFilesConfirmedTitle.text))
        << "the started message stays under the failure";
    // Being hidden is not enough here: findLabel ignores visibility, so this waits until the label
    // has left the layer.
    runUntil (
        [&]
        { return findLabel (dialogLayer(), texts.warpelRackDownloadFilesConfirmedTitle.text) == nullptr; });
    EXPECT_EQ (findLabel (dialogLayer(), texts.warpelRackDownloadFilesConfirmedTitle.text), nullptr);
    PreferenceKeys::webServiceAddress.setValue ({});
}
// The hint after a declined download names the entry that starts it later, as the main menu shows it: a
// hint names only what the user can find.
TEST_F (FileSyncPromptTest, TheDeclinedDownloadsHintNamesAnEntryOfTheMainMenu)
{
    editor = openReady (1280, 800);
    const auto hint = Texts::get().warpelRackDownloadFilesCancelledHint.text;
    juce::StringArray named;
    // Matching is by substring, so an empty entry would match any hint and has to be left out.
    for (const auto& entry : describeMenu (*editor->getMainScreen()->getMainMenu().createMenu()))
        if (entry.isNotEmpty() && !entry.startsWith ("H:") && hint.contains (entry))
            named.add (entry);
    EXPECT_EQ (named, juce::StringArray{"Sync Presets"}) << hint;
}
} // namespace wr::test
