#include "../editor/EditorFixture.h"
#include "LibraryDialogSupport.h"
#include "../toolkit/controls/ControlTestSupport.h"
#include "library/LibraryCommandTable.h"
#include "texts/Texts.h"
#include "library/LibraryFileStore.h"
#include "library/PresetLibraryDatabase.h"
#include "library/PresetManager.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/context/WarpelRackCustomPresetColumnHandler.h"
#include "plugin/registry/WarpelRegistry.h"
#include "state/document/PluginState.h"
#include "state/document/PluginStateMetaData.h"
#include "ui/editor/MainScreen.h"
#include "ui/library/LibraryView.h"
#include "ui/library/PresetBrowserControl.h"
#include "ui/library/PresetChooser.h"
#include "ui/library/PresetLine.h"
#include "ui/library/PresetPackFilterControl.h"
#include "ui/library/PresetSearchControl.h"
#include "ui/library/PresetTableView.h"
#include "ui/library/WarpelTags.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/FlipControl.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/PngBackgroundElement.h"
#include "resources/EmbeddedResourceList.h"
#include "ui/toolkit/elements/TextMarkup.h"
#include "library/LibraryConstants.h"
#include "ui/toolkit/fields/SearchControl.h"
#include "ui/toolkit/fields/TextEditors.h"
#include "ui/toolkit/lookandfeel/QvLookAndFeel.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"

namespace wr::test
{
namespace
{
    class PresetBrowserTest : public EditorFixture
    {
    protected:
        PresetBrowserTest() : editor (openReady (1280, 800)) { view().setLibraryVisible (true); }
        ~PresetBrowserTest() override { editor.reset(); }

        LibraryView& view() const { return *editor->getLibraryView(); }
        PresetBrowserControl& browser() const { return view().getPresetBrowser(); }
        PresetTableView& table() const { return browser().getTableView(); }
        PresetManager& manager() { return processor().getBaseContext().getPresetManager(); }
        PresetLibraryDatabase& library() { return manager().getLibraryDatabase(); }
        PresetFilter& filter() { return manager().getPresetFilter(); }
        WarpelRackCustomPresetColumnFilter& columnFilter()
        {
            return dynamic_cast<WarpelRackCustomPresetColumnFilter&> (*filter().customColumnFilter);
        }

        template <class T> void set (SimpleStateModel<T>& state, const T& value)
        {
            state.getSimpleModifier()->setValue (value, StateUpdateContext (0));
        }

        /** `count` rows "<prefix> 000" ... without files (names sort as numbered), the only ones listed. The
            tests of the program share one library: each test's rows and packs carry a prefix of their own. */
        juce::StringArray addRows (int count, const juce::String& author = {},
                                   const juce::String& custom = {})
        {
            juce::StringArray hashes;
            for (int i = 0; i < count; ++i)
            {
                const auto hash = (prefix + juce::String (i)).paddedLeft ('0', 32);
                EXPECT_TRUE (library()
                                 .getPresets()
                                 .insert ({hash, prefix + " " + juce::String (i).paddedLeft ('0', 3), author,
                                           false, 71, custom})
                                 .isNoValue());
                hashes.add (hash);
            }
            listOnly (prefix + " ");
            return hashes;
        }

        /** The shown labels of the category lines that belong to this test. */
        juce::StringArray ownCategoryLabels() const
        {
            juce::StringArray labels;
            for (auto* label : browser().getPackFilterControl().getCategoryLabels())
            {
                const auto text = static_cast<LabelElement*> (label)->getShownText();
                if (text.startsWith (prefix.toUpperCase()) || text == "BASICS")
                    labels.add (text);
            }
            return labels;
        }

        /** Lists every preset whose name holds `text`, whatever pack. */
        void listOnly (const juce::String& text)
        {
            set (filter().packFilter, PackFilter{PackFilter::ALL, {}});
            set (filter().showLegacyPresets, true);
            set (filter().searchText, text);
        }

        void makeCurrent (const juce::String& hash) { set (manager().m_currentPresetHash, hash); }

        /** The row shown on each visible line, top to bottom. */
        juce::StringArray shownNames() const
        {
            juce::StringArray names;
            for (auto* line : table().getLines())
                if (line->isVisible())
                    names.add (line->getPreset().name);
            return names;
        }

        std::unique_ptr<TickedEditor> editor;
        const juce::String prefix = nextPrefix();

    private:
        static juce::String nextPrefix()
        {
            static int tests = 0;
            const auto n = tests++;
            return juce::String ("Zq") +
                   juce::String::charToString (static_cast<juce::juce_wchar> ('a' + n / 26)) +
                   juce::String::charToString (static_cast<juce::juce_wchar> ('a' + n % 26));
        }
    };
} // namespace

TEST_F (PresetBrowserTest, TheBrowserAndItsPartsTakeTheirPlaces)
{
    auto& b = browser();
    EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (0, 3, 1040, 511));
    EXPECT_EQ (b.getPackFilterControl().getBounds(), juce::Rectangle<int> (0, 55, 605, 456));
    EXPECT_EQ (b.getSearchControl().getBounds(), juce::Rectangle<int> (639, 65, 221, 26));
    EXPECT_EQ (b.getTableView().getBounds(), juce::Rectangle<int> (611, 110, 429, 401));
    EXPECT_EQ (b.getPicturePanel().getBounds(), juce::Rectangle<int> (608, 0, 432, 110));
    EXPECT_EQ (b.getWarpelTags().getBounds(), juce::Rectangle<int> (874, 73, 142, 12));
    EXPECT_EQ (b.getWarpelCaption().getBounds(), juce::Rectangle<int> (874, 60, 142, 10));
    EXPECT_EQ (b.getWarpelResetButton().getPosition(), juce::Point<int> (1019, 73));
    EXPECT_EQ (b.getLikedFilterButton().getPosition(), juce::Point<int> (611, 65));
    EXPECT_EQ (b.getCloseButton().getPosition(), juce::Point<int> (994, 11));
    EXPECT_FALSE (b.getWarpelResetButton().isVisible()) << "no module marked";
    EXPECT_EQ (b.getSearchControl().getSearchField().getBounds(), juce::Rectangle<int> (3, 0, 218, 26));

    // The close button gives the rack back.
    b.getCloseButton().performClick ({});
    EXPECT_FALSE (view().isVisible());
    EXPECT_TRUE (editor->getMainScreen()->isVisible());
}

TEST_F (PresetBrowserTest, PressAndDragOverTheTagsMarkModules)
{
    auto& tags = browser().getWarpelTags();
    auto& required = columnFilter().requiredWarpels;
    auto& excluded = columnFilter().excludedWarpels;
    const auto at = [&] (int tag) { return juce::Point<float> (13.0f * tag + 6.0f, 6.0f); };

    // A plain press on Time, then a drag over six more tags: all seven required.
    tags.mouseEnter (mouseEventAt (tags, at (0)));
    tags.mouseMove (mouseEventAt (tags, at (0)));
    EXPECT_EQ (browser().getWarpelCaption().getShownText(), getWarpelConfig (WarpelId::Time).listName);
    tags.mouseDown (mouseEventAt (tags, at (0)));
    EXPECT_EQ (required.m_value, WarpelIdSet{WarpelId::Time});
    EXPECT_TRUE (browser().getWarpelResetButton().isVisible());
    tags.mouseDrag (mouseEventAt (tags, at (6)));
    tags.mouseUp (mouseEventAt (tags, at (6)));
    EXPECT_EQ (required.m_value.size(), 7u);
    for (int tag = 0; tag < 7; ++tag)
        EXPECT_EQ (required.m_value.count (WarpelTagGeometry::warpelOf (tag)), 1u) << tag;

    // A right press on a required tag excludes it; a plain press on it clears it.
    tags.mouseMove (mouseEventAt (tags, at (3)));
    tags.mouseDown (mouseEventAt (tags, at (3), juce::ModifierKeys::rightButtonModifier));
    const auto filterId = WarpelTagGeometry::warpelOf (3);
    EXPECT_EQ (excluded.m_value, WarpelIdSet{filterId});
    EXPECT_EQ (required.m_value.count (filterId), 0u);
    tags.mouseUp (mouseEventAt (tags, at (3)));
    tags.mouseDown (mouseEventAt (tags, at (3)));
    EXPECT_TRUE (excluded.m_value.empty());
    tags.mouseExit (mouseEventAt (tags, at (3)));
    EXPECT_TRUE (browser().getWarpelCaption().getShownText().isEmpty());

    browser().getWarpelResetButton().performClick ({});
    EXPECT_TRUE (required.m_value.empty());
    EXPECT_TRUE (excluded.m_value.empty());
    EXPECT_FALSE (browser().getWarpelResetButton().isVisible());
}

TEST_F (PresetBrowserTest, ALineLaysOutItsPartsAndMarksTheModulesItsPresetUses)
{
    addRows (1, {}, "time,crush");
    ASSERT_FALSE (table().getLines().empty());
    auto& line = *table().getLines().front();
    EXPECT_EQ (line.getBounds(), juce::Rectangle<int> (0, 0, 414, 26));
    EXPECT_EQ (line.getNameLabel().getBounds(), juce::Rectangle<int> (31, 6, 198, 13));
    EXPECT_EQ (line.getMenuButton().getBounds(), juce::Rectangle<int> (233, 0, 26, 26));
    EXPECT_EQ (line.getTags().getBounds(), juce::Rectangle<int> (263, 7, 142, 12));
    EXPECT_EQ (line.getNameLabel().getShownText(), prefix + " 000");

    struct Case
    {
        const char* custom;
        std::vector<WarpelId> used;
    };
    for (const auto& c : {Case{"time,crush", {WarpelId::Time, WarpelId::Crush}}, Case{"Time,Crush", {}},
                          Case{"", {}}, Case{"reverb", {WarpelId::Reverb}}})
    {
        auto preset = line.getPreset();
        preset.custom = c.custom;
        line.setPreset (preset);
        std::vector<WarpelId> used;
        for (auto id : getPresetFilterWarpelIds())
            if (line.getTags().isUsed (id))
                used.push_back (id);
        EXPECT_EQ (used, c.used) << c.custom;
    }
}

TEST_F (PresetBrowserTest, ALinesTipNamesTheAuthorAndForAdministratorsThePacks)
{
    const auto hash = addRows (1)[0];
    auto& line = *table().getLines().front();
    EXPECT_EQ (line.getTipText(), "By you");
    EXPECT_TRUE (line.getMenuButton().isVisible() == false) << "the menu button shows on hover only";

    library().setPresetAuthor (hash, "Studio");
    set (manager().m_userName, juce::String ("Curator"));
    manager().useAdministrators ({"Curator"});
    table().reload (true);
    EXPECT_EQ (line.getTipText(), "By Studio.  In no pack.");

    library().setPresetPositionInPack (hash, "Bass", 100);
    library().setPresetPositionInPack (hash, "Leads", 3);
    table().reload (true);
    EXPECT_EQ (line.getTipText(), "By Studio.  [Packs:|e] Bass, Leads (position 3)");

    // Texts from the library service are never read as markup.
    library().setPresetAuthor (hash, "[x|e]");
    table().reload (true);
    EXPECT_TRUE (line.getTipText().startsWith ("By " + escapeTextMarkup ("[x|e]") + "."));
    EXPECT_NE (escapeTextMarkup ("[x|e]"), "[x|e]");
}

TEST_F (PresetBrowserTest, TheAdministratorsMenuPlacesAPresetInPacksAndRemovesItFromOne)
{
    const auto hash = addRows (1)[0];
    const auto bass = prefix + "Bass", leads = prefix + "Leads";
    for (const auto& pack : {bass, leads})
        ASSERT_TRUE (library().getPacks().insert ({pack, {}, {}}).isNoValue());
    library().setPresetPositionInPack (hash, leads, 7);

    // The menu's entries, "(off)" after a disabled one.
    const auto entries = [this, &hash]
    {
        CallbackPopupMenu menu (browser());
        browser().fillRightClickMenu (menu, hash);
        juce::StringArray out;
        for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        {
            const auto& item = it.getItem();
            out.add ((item.isSectionHeader ? "H:" : "") + item.text +
                     (!item.isSectionHeader && !item.isEnabled ? " (off)" : ""));
        }
        return out;
    };
    EXPECT_TRUE (entries().isEmpty()) << "nothing for a user who is no administrator";

    set (manager().m_userName, juce::String ("Curator"));
    manager().useAdministrators ({"Curator"});
    auto items = entries();
    ASSERT_GE (items.size(), 6);
    EXPECT_EQ (items[0], "H:" + prefix + " 000 by ");
    EXPECT_EQ (items[1], hash + " (off)");
    EXPECT_EQ (items[2], "Delete Preset");
    EXPECT_EQ (items[3], "Rename Preset");
    EXPECT_EQ (items[4], "Set Creator");
    // Adding offers the packs that do not hold the preset yet.
    const int add = items.indexOf ("H:ADD TO PACK");
    ASSERT_GE (add, 0);
    EXPECT_TRUE (items.contains (bass));
    EXPECT_FALSE (items.contains (leads));
    // The pack at position 7 greys "7" alone, and offers the removal last.
    const int section = items.indexOf ("H:SET POSITION IN PACK " + leads);
    ASSERT_GT (section, add);
    EXPECT_EQ (items[section + 1], "1");
    EXPECT_EQ (items[section + 7], "7 (off)");
    EXPECT_EQ (items[section + 8], "8");
    EXPECT_EQ (items[section + 21], "100 (Default)");
    EXPECT_EQ (items[section + 22], "101");
    EXPECT_EQ (items[section + 23], "102");
    EXPECT_EQ (items[section + 24], "Remove from " + leads);
    EXPECT_EQ (items.size(), section + 25);

    // Library names are shown as they are, never read as markup.
    const auto marked = prefix + "[x|e]";
    ASSERT_TRUE (library().getPacks().insert ({marked, {}, {}}).isNoValue());
    EXPECT_TRUE (entries().contains (QvLookAndFeel::escapeText (marked)));

    browser().placeInPack (hash, bass, 2);
    EXPECT_EQ (library().getPresetPositionInPack (hash, bass), 2);
    browser().removeFromPack (hash, leads);
    EXPECT_EQ (library().getPacksOfPreset (hash), juce::StringArray ({bass}));
    items = entries();
    EXPECT_FALSE (items.contains ("Remove from " + leads));
    EXPECT_TRUE (items.contains ("Remove from " + bass));
    EXPECT_TRUE (items.contains (leads)) << "offered for adding again";

    // Only presets of packs have a creator to set.
    browser().removeFromPack (hash, bass);
    EXPECT_EQ (entries()[4], "Set Creator (For Pack Presets Only) (off)");
}

TEST_F (PresetBrowserTest, AdministratorsRenameAPresetAndGiveItAKnownCreatorOrNothingChanges)
{
    const auto studio = prefix + "Studio";
    const auto hashes = addRows (2, studio);
    const auto& hash = hashes[0];
    ASSERT_TRUE (library()
                     .getPresets()
                     .insert ({prefix + "known", "Other", prefix + "Ann", false, 71, ""})
                     .isNoValue());
    set (manager().m_userName, juce::String ("Curator"));
    manager().useAdministrators ({"Curator"});
    auto& layer = editor->getMainScreen()->getDialogLayer();
    ReportRecorder recorder (*processor().getBaseContext().getEventDispatcher());
    const auto answer = [&] (const juce::String& text)
    {
        auto* field = findTextEditor (layer);
        ASSERT_NE (field, nullptr);
        field->setText (text, false);
        pushButton (layer, "OK");
        drain();
    };
    const auto commands = [&]
    {
        return DatabaseTableView<LibraryCommand> (library().getDatabase(), true)
            .count (DatabaseTableFilterWrapper())
            .getValue();
    };

    browser().renamePreset (hash, "title");
    EXPECT_EQ (findTextEditor (layer)->getText(), prefix + " 000");
    answer (prefix + " Bass");
    EXPECT_EQ (library().getPreset (hash).name, prefix + " Bass");
    EXPECT_TRUE (shownNames().contains (prefix + " Bass")) << "the line shows the new name";

    // A creator must be known: a name nobody has is reported, with a similar one when there is one.
    const auto before = commands();
    for (const auto& [typed, expected] :
         {std::pair<juce::String, juce::String> (
              prefix + "Nobody",
              Texts::get().errorPresetAuthorNotFound.format ({{"name", prefix + "Nobody"}})),
          std::pair<juce::String, juce::String> (
              (prefix + "ann").toLowerCase(),
              Texts::get().errorPresetAuthorNotFoundSuggestion.format (
                  {{"name", (prefix + "ann").toLowerCase()}, {"similarName", prefix + "Ann"}}))})
    {
        recorder.reports.clear();
        browser().setCreator (hash, "title");
        EXPECT_EQ (findTextEditor (layer)->getText(), studio);
        answer (typed);
        EXPECT_EQ (recorder.reports, juce::StringArray ({expected}));
        EXPECT_EQ (library().getPreset (hash).author, studio);
    }
    EXPECT_EQ (commands(), before);
    browser().setCreator (hash, "title");
    answer (prefix + "Ann");
    EXPECT_EQ (library().getPreset (hash).author, prefix + "Ann");
    EXPECT_EQ (commands(), before + 1);

    // A name whose sync command cannot be recorded is not stored either, and says so.
    recorder.reports.clear();
    browser().renamePreset (hashes[1], "title");
    ASSERT_TRUE (library().getDatabase().execute (SqlText::raw ("ALTER TABLE queue RENAME TO kept;")).isOk());
    answer (prefix + " Lost");
    ASSERT_TRUE (library().getDatabase().execute (SqlText::raw ("ALTER TABLE kept RENAME TO queue;")).isOk());
    EXPECT_TRUE (recorder.reports.contains ("Error\nThe change of the preset was not saved."))
        << recorder.reports.joinIntoString ("|");
    EXPECT_EQ (library().getPreset (hashes[1]).name, prefix + " 001");
    EXPECT_FALSE (shownNames().contains (prefix + " Lost"));
    EXPECT_EQ (commands(), before + 1);
}

TEST_F (PresetBrowserTest, RenamingThePresetTheDocumentHoldsRenamesTheHeaderAndChangesNothingElse)
{
    const auto hashes = addRows (2);
    auto& metaData = user().metaData;
    auto& layer = editor->getMainScreen()->getDialogLayer();
    const auto header = [&] { return view().getPresetChooser()->getNameLabel().getShownText(); };
    struct Case
    {
        int renamed;
        bool dirty;
        const char* shown; // the header after the rename; "{new}" stands for the new name
    };
    for (const auto& c : {Case{0, false, "{new}"}, Case{0, true, "{new} *"}, Case{1, false, "{old}"}})
    {
        const auto oldName = library().getPreset (hashes[0]).name;
        const auto newName = prefix + " Renamed " + juce::String (c.renamed) + (c.dirty ? " d" : "");
        makeCurrent (hashes[0]);
        set (metaData.programName, oldName);
        set (metaData.pluginStateDirty, c.dirty);

        browser().showRenameDialog (hashes[c.renamed]);
        auto* field = findTextEditor (layer);
        ASSERT_NE (field, nullptr);
        field->setText (newName, false);
        pushButton (layer, "Rename");
        drain();

        const auto trace = juce::String (c.renamed) + (c.dirty ? " dirty" : " clean");
        EXPECT_EQ (library().getPreset (hashes[c.renamed]).name, newName) << trace;
        EXPECT_EQ (header(), juce::String (c.shown).replace ("{new}", newName).replace ("{old}", oldName))
            << trace;
        EXPECT_EQ (metaData.pluginStateDirty.m_value, c.dirty) << trace << ": a name is no change of sound";
        EXPECT_EQ (manager().m_currentPresetHash.m_value, hashes[0]) << trace;
    }
}

namespace
{
    /** The editor in a window, whose peer hands keys to the focused component (the test program's own X
       server keeps the focus there). */
    class NameDialogKeys : public PresetBrowserTest
    {
    protected:
        NameDialogKeys()
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
        }
        ~NameDialogKeys() override
        {
            if (editor != nullptr)
                editor->removeFromDesktop();
        }

        /** Keys as the window's peer hands them on: to the focused component, else to the window. */
        void press (const juce::KeyPress& key)
        {
            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            peer->handleKeyPress (key);
            drain();
        }
        void type (const juce::String& text)
        {
            for (const auto c : text)
                press (juce::KeyPress (0, {}, c));
        }

        juce::Component& dialogLayer() const { return editor->getMainScreen()->getDialogLayer(); }

        /** Opens the rename dialog of `hash` or the save dialog; its field, null without one. */
        juce::TextEditor* openNameDialog (const juce::String& dialog, const juce::String& hash)
        {
            if (dialog == "rename")
                browser().showRenameDialog (hash);
            else
                view().savePreset();
            return findTextEditor (dialogLayer());
        }

        /** The name of the preset listed first when only `name` is searched for, empty without one. */
        juce::String savedAs (const juce::String& name)
        {
            listOnly (name);
            return table().getLines().empty() || !table().getLines()[0]->isVisible()
                       ? juce::String()
                       : table().getLines()[0]->getPreset().name;
        }

        /** Presses Return or Escape in the open name dialog; it closes, and `typed` is the preset's new name
           or the saved one with Return, while Escape leaves the name `before` and saves nothing. */
        void answerAndExpect (int key, const juce::String& dialog, const juce::String& hash,
                              const juce::String& typed, const juce::String& before,
                              const juce::String& trace)
        {
            const bool confirm = key == juce::KeyPress::returnKey;
            press (juce::KeyPress (key));
            // The editor hands Return and Escape on through its message queue.
            EXPECT_TRUE (runUntil ([&] { return findTextEditor (dialogLayer()) == nullptr; }))
                << trace << ": closed";
            drain();
            if (dialog == "rename")
                EXPECT_EQ (library().getPreset (hash).name, confirm ? typed : before) << trace;
            else
                EXPECT_EQ (savedAs (typed), confirm ? typed : juce::String()) << trace;
            listOnly (prefix + " ");
        }
    };
} // namespace

TEST_F (NameDialogKeys, TheFieldTakesTheKeyboardWithItsTextSelectedReturnConfirmsAndEscapeCancels)
{
    const auto hashes = addRows (1);
    makeCurrent (hashes[0]);
    struct Case
    {
        const char* dialog;
        int key;
    };
    for (const auto& c :
         {Case{"rename", juce::KeyPress::returnKey}, Case{"rename", juce::KeyPress::escapeKey},
          Case{"save", juce::KeyPress::escapeKey}, Case{"save", juce::KeyPress::returnKey}})
    {
        const juce::String dialog (c.dialog);
        const bool confirm = c.key == juce::KeyPress::returnKey;
        const auto trace = dialog + (confirm ? " Return" : " Escape");
        const auto before = library().getPreset (hashes[0]).name;
        set (user().metaData.programName, before);
        const auto typed = prefix + " " + dialog + (confirm ? " ok" : " no");

        auto* field = openNameDialog (dialog, hashes[0]);
        ASSERT_NE (field, nullptr) << trace;
        EXPECT_TRUE (runUntil ([&] { return field->hasKeyboardFocus (false); })) << trace;
        runMessageLoop (50); // what the opening left queued, before a person's first key
        EXPECT_EQ (field->getText(), before) << trace;
        EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, before.length()))
            << trace << ": all of it, so that the first key replaces it";

        type (typed);
        EXPECT_EQ (field->getText(), typed) << trace;
        answerAndExpect (c.key, dialog, hashes[0], typed, before, trace);
        EXPECT_EQ (view().getPresetChooser()->getNameLabel().getShownText(), confirm ? typed : before)
            << trace << ": the header";
    }
}

TEST_F (NameDialogKeys, TheFieldTakesTheKeyboardBackWhenTheWindowGivesItToItselfWhileTheDialogIsOpen)
{
    const auto hashes = addRows (1);
    makeCurrent (hashes[0]);
    auto& layer = editor->getMainScreen()->getDialogLayer();
    browser().showRenameDialog (hashes[0]);
    auto* field = findTextEditor (layer);
    ASSERT_NE (field, nullptr);
    ASSERT_TRUE (runUntil ([&] { return field->hasKeyboardFocus (false); }));

    // What the window does when it gains the system's focus with no field focused before (the system's answer
    // to the field's request can arrive later, with the first key): its top component takes the keyboard. The
    // key handled next must still reach the field, with no message handled in between.
    editor->grabKeyboardFocus();
    EXPECT_TRUE (field->hasKeyboardFocus (false));
    press (juce::KeyPress (0, {}, 'q'));
    EXPECT_EQ (field->getText(), "q");
    press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (runUntil ([&] { return findTextEditor (layer) == nullptr; }));
}

TEST_F (NameDialogKeys, TheFieldTakesTheKeyboardBackWhenTheSystemsFocusLeavesTheProgramJustAfterItOpened)
{
    const auto hashes = addRows (1);
    makeCurrent (hashes[0]);
    auto& layer = editor->getMainScreen()->getDialogLayer();
    view().savePreset();
    auto* field = findTextEditor (layer);
    ASSERT_NE (field, nullptr);
    ASSERT_TRUE (runUntil ([&] { return field->hasKeyboardFocus (false); }));

    // The menu the dialog was chosen from closes after the field took the keyboard: its window takes the
    // system's focus back for a moment and hands it to the desktop as it goes. The window is told it lost it.
    editor->getPeer()->handleFocusLoss();
    EXPECT_FALSE (field->hasKeyboardFocus (false));
    EXPECT_TRUE (runUntil ([&] { return field->hasKeyboardFocus (false); }));
    press (juce::KeyPress (0, {}, 'q'));
    EXPECT_EQ (field->getText(), "q");
    press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (runUntil ([&] { return findTextEditor (layer) == nullptr; }));
}

TEST_F (NameDialogKeys, TheKeysReachTheFieldWhenTheWindowGetsTheSystemsFocusOnlyAfterTheDialogOpened)
{
    const auto hashes = addRows (1);
    makeCurrent (hashes[0]);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    juce::Component& search = browser().getSearchControl().getSearchField().getEditorControl().getEditor();
    struct Case
    {
        const char* dialog;
        bool searchHadIt; // else the editor itself
        int key;
    };
    for (const auto& c :
         {Case{"rename", true, juce::KeyPress::returnKey}, Case{"save", false, juce::KeyPress::returnKey},
          Case{"rename", false, juce::KeyPress::escapeKey}, Case{"save", true, juce::KeyPress::escapeKey}})
    {
        const juce::String dialog (c.dialog);
        const bool confirm = c.key == juce::KeyPress::returnKey;
        const auto trace = dialog + (c.searchHadIt ? " after the search field" : " after the editor") +
                           (confirm ? ", Return" : ", Escape");
        const auto before = library().getPreset (hashes[0]).name;
        set (user().metaData.programName, before);

        // The window had the keyboard on a component of its own when the system's focus left it for the menu
        // the dialog is chosen from (the menu's window takes it on the click). No dialog was open: none takes
        // the keys under one (the editor opens with a question about sounds to download, and a save reports).
        for (auto* open : dialogLayer().getChildren())
            open->setVisible (false);
        juce::Component& had = c.searchHadIt ? search : static_cast<juce::Component&> (*editor);
        had.grabKeyboardFocus();
        ASSERT_TRUE (runUntil ([&] { return had.hasKeyboardFocus (false); })) << trace;
        peer->handleFocusLoss();

        auto* field = openNameDialog (dialog, hashes[0]);
        ASSERT_NE (field, nullptr) << trace;
        ASSERT_TRUE (field->hasKeyboardFocus (false)) << trace << ": at once";

        // The field asked the system for the window's focus; the answer arrives with the first key typed, and
        // with a second one after it (a window manager's own focus change): each time the window hands the
        // keyboard on as it does when it gains the focus. No message is handled before the keys: what the
        // opening left queued (the field's own initial text among it) comes after them.
        const auto typed = prefix + " late " + dialog + (confirm ? " ok" : " no");
        peer->handleFocusGain();
        type (typed.substring (0, 1));
        peer->handleFocusGain();
        type (typed.substring (1));
        EXPECT_EQ (field->getText(), typed) << trace << ": no key lost, none replaced";
        EXPECT_EQ (filter().searchText.m_value, prefix + " ") << trace << ": nothing typed into the search";
        answerAndExpect (c.key, dialog, hashes[0], typed, before, trace);
    }
}

TEST_F (PresetBrowserTest, TheTableShowsOnlyTheRowsInViewAndKeepsTheCurrentPresetInSight)
{
    const auto hashes = addRows (100);
    table().setSize (429, 270);
    EXPECT_EQ (table().getLines().size(), 11u);
    EXPECT_EQ (browser().getCountLabel().getShownText(), "100");

    makeCurrent (hashes[40]);
    table().reload (false);
    EXPECT_EQ (table().getFirstRow(), 39) << "the current preset on the second line";
    EXPECT_EQ (shownNames()[1], prefix + " 040");

    // The current preset moves in view: from line 9 to line 8, lines 8 and 1 stay, line 0 goes to line 1.
    struct Case
    {
        int line;
        int firstRowAfter;
    };
    for (const auto& c : {Case{9, 40}, Case{8, 39}, Case{1, 39}, Case{0, 38}})
    {
        makeCurrent (hashes[40]);
        table().reload (false);
        ASSERT_EQ (table().getFirstRow(), 39);
        makeCurrent (hashes[39 + c.line]);
        EXPECT_EQ (table().getFirstRow(), c.firstRowAfter) << "line " << c.line;
    }
    // At the top nothing moves.
    makeCurrent (hashes[1]);
    table().reload (false);
    EXPECT_EQ (table().getFirstRow(), 0);
    makeCurrent (hashes[0]);
    EXPECT_EQ (table().getFirstRow(), 0);

    // The current line shows the ON look.
    auto* current = table().getLines()[0];
    EXPECT_TRUE (current->isToggled());
    EXPECT_FALSE (table().getLines()[1]->isToggled());

    // The end of the list: the line after the last preset holds the end label.
    makeCurrent (hashes[99]);
    EXPECT_EQ (table().getFirstRow(), 100 - 11 + 2);
    EXPECT_EQ (shownNames().size(), 9u);
    EXPECT_TRUE (table().getEndLabel().isVisible());
    EXPECT_EQ (table().getEndLabel().getY(), table().getLines()[9]->getY() + 1);

    // Deleting a row under the same filter keeps the first row; a new search jumps to the current preset.
    makeCurrent (hashes[50]);
    const int kept = table().getFirstRow();
    library().removePreset (hashes[52]);
    filter().filterChanged (1);
    EXPECT_EQ (table().getFirstRow(), kept);
    EXPECT_EQ (browser().getCountLabel().getShownText(), "99");
}

TEST_F (PresetBrowserTest, ScrollingMovesTheLinesAndReadsRowsOnlyWhenTheFirstRowChanges)
{
    addRows (100);
    table().setSize (429, 270);
    makeCurrent ({});
    table().reload (false);
    auto& bar = table().getScrollBar();
    bar.setCurrentRange (10.0, bar.getCurrentRangeSize(), juce::sendNotificationSync);
    EXPECT_EQ (table().getFirstRow(), 0);
    EXPECT_EQ (table().getLines()[0]->getY(), -10);
    bar.setCurrentRange (27.0 * 5 + 3, bar.getCurrentRangeSize(), juce::sendNotificationSync);
    EXPECT_EQ (table().getFirstRow(), 5);
    EXPECT_EQ (shownNames()[0], prefix + " 005");
    EXPECT_EQ (table().getLines()[0]->getY(), -3);

    // The wheel scrolls as over the scroll bar.
    const auto before = table().getScrollPosition();
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = -1.0f;
    table().mouseWheelMove (mouseEventAt (table(), {100.0f, 100.0f}), wheel);
    runUntil ([&] { return table().getScrollPosition() != before; });
    EXPECT_GT (table().getScrollPosition(), before);
}

TEST_F (PresetBrowserTest, AnEmptyListShowsZeroAndTheEndLabelAtTheTop)
{
    listOnly ("no preset is named like this");
    EXPECT_EQ (browser().getCountLabel().getShownText(), "0");
    EXPECT_TRUE (shownNames().isEmpty());
    EXPECT_TRUE (table().getEndLabel().isVisible());
    EXPECT_EQ (table().getEndLabel().getY(), 1);
}

TEST_F (PresetBrowserTest, PackButtonsFollowThePacksTableInCategoryLines)
{
    const auto motion = prefix + "Motion", color = prefix + "Color";
    for (const auto& name : {motion + "@Alpha", motion + "@Beta", color + "@Gamma", prefix + "Plain"})
        ASSERT_TRUE (library().getPacks().insert ({name, "Teaser of " + name, {}}).isNoValue());
    auto& packs = browser().getPackFilterControl();
    packs.rebuildButtons();

    const auto& buttons = packs.getButtons();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (buttons[static_cast<size_t> (i)]->getBounds(),
                   juce::Rectangle<int> (19 + 188 * i, 0, 180, 47));

    // The default library's category comes first, then the new ones in table order; a pack without a
    // category gets no button.
    EXPECT_EQ (ownCategoryLabels(), (juce::StringArray{"BASICS", motion.toUpperCase(), color.toUpperCase()}));
    const auto labels = packs.getCategoryLabels();
    const int motionLine = static_cast<int> (labels.size()) - 2;
    EXPECT_EQ (buttons[3]->getBounds(), juce::Rectangle<int> (19, 74, 45, 45));
    EXPECT_EQ (labels[0]->getBounds(), juce::Rectangle<int> (76, 74, 150, 14));
    EXPECT_EQ (buttons[4]->getY(), 91);
    EXPECT_EQ (buttons[4]->getX(), 76);
    // Every category line of the packs table (other tests of the program add theirs to the shared library):
    // its button and one per pack.
    juce::StringArray categories;
    size_t categorised = 0;
    for (const auto& name : library().getPackNames())
        if (name.containsChar ('@'))
        {
            categories.addIfNotAlreadyThere (name.upToFirstOccurrenceOf ("@", false, false));
            ++categorised;
        }
    ASSERT_EQ (labels.size(), static_cast<size_t> (categories.size()));
    ASSERT_EQ (buttons.size(), 3u + labels.size() + categorised);

    // Motion's line: its category button, then Alpha and Beta side by side; Color's below.
    const auto at = [&] (size_t fromEnd) { return buttons[buttons.size() - fromEnd]; };
    auto* motionButton = at (5);
    EXPECT_EQ (motionButton->getBounds().getPosition(), juce::Point<int> (19, 74 + 53 * motionLine));
    EXPECT_EQ (at (4)->getY(), 91 + 53 * motionLine);
    EXPECT_EQ (at (3)->getX(), at (4)->getRight() + 5);
    EXPECT_EQ (at (1)->getY(), 91 + 53 * (motionLine + 1));
    EXPECT_EQ (static_cast<LabelElement*> (labels[static_cast<size_t> (motionLine)])->getY(),
               74 + 53 * motionLine);

    // A pack button filters to its pack and titles the header in upper case; the category button to all
    // of the category's packs.
    at (3)->performClick ({});
    EXPECT_EQ (filter().packFilter.m_value, (PackFilter{PackFilter::NORMAL, motion + "@Beta"}));
    EXPECT_EQ (browser().getTitleLabel().getShownText(), "BETA");
    EXPECT_EQ (packs.getSelection(), at (3)->getIndex());
    motionButton->performClick ({});
    EXPECT_EQ (filter().packFilter.m_value, (PackFilter{PackFilter::CATEGORY, motion}));
    EXPECT_EQ (browser().getTitleLabel().getShownText(), motion.toUpperCase());

    // Indices restart with every build, so a button stays selectable however often the packs change.
    for (int i = 0; i < 30; ++i)
        packs.rebuildButtons();
    EXPECT_LT (packs.getButtons().back()->getIndex(), 100);
    EXPECT_EQ (packs.getSelection(), packs.getButtons()[packs.getButtons().size() - 5]->getIndex())
        << "the chosen category stays selected";
}

TEST_F (PresetBrowserTest, ACategoryMatchesOnlyItsOwnPacksWhateverItsName)
{
    for (const auto& name : {prefix + "_b@One", prefix + "Xb@Two", prefix + "%@Three", prefix + "D@Four"})
        ASSERT_TRUE (library().getPacks().insert ({name, {}, {}}).isNoValue());
    auto& packs = browser().getPackFilterControl();
    packs.rebuildButtons();
    const auto p = prefix.toUpperCase();
    EXPECT_EQ (ownCategoryLabels(), (juce::StringArray{"BASICS", p + "_B", p + "XB", p + "%", p + "D"}));
    // One pack button after each of these category buttons: "_" and "%" match themselves only.
    const auto& buttons = packs.getButtons();
    ASSERT_GE (buttons.size(), 8u);
    for (size_t i = buttons.size() - 8; i < buttons.size(); i += 2)
        EXPECT_EQ (buttons[i]->getX(), 19) << i;
}

TEST_F (PresetBrowserTest, TheSearchFieldRefusesPatternCharactersAndA25thCharacter)
{
    auto& editorField = browser().getSearchControl().getSearchField().getEditorControl().getEditor();
    editorField.setText ({}, true);
    for (const auto* typed : {"%", "_", "'", "abcdefghijklmnopqrstuvwxyz"})
        editorField.insertTextAtCaret (typed);
    runUntil ([&] { return filter().searchText.m_value == editorField.getText(); });
    EXPECT_EQ (editorField.getText(), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ (filter().searchText.m_value, "abcdefghijklmnopqrstuvwx");
}

TEST_F (PresetBrowserTest, TheLikedSwitchTogglesTheFilterAndTheHeartTheRow)
{
    const auto hashes = addRows (3);
    auto& liked = browser().getLikedFilterButton();
    liked.performClick ({});
    EXPECT_TRUE (filter().likedOnly.m_value);
    EXPECT_EQ (browser().getCountLabel().getShownText(), "0");
    liked.performClick ({});
    EXPECT_FALSE (filter().likedOnly.m_value);
    EXPECT_TRUE (liked.isEnabled());

    // The heart of the current preset's line reaches the chooser's heart too.
    makeCurrent (hashes[1]);
    auto* line = table().getLines()[1];
    ASSERT_EQ (line->getPreset().hash, hashes[1]);
    line->getLikeButton().performClick ({});
    EXPECT_TRUE (library().getPreset (hashes[1]).liked);
    EXPECT_EQ (view().getPresetChooser()->getLikeButton().getValueAdapter()->getIndex(), 1);
}

TEST_F (PresetBrowserTest, EveryFactoryPresetMarksTheModulesItUses)
{
    const auto rows = library().getPresets().getRows (DatabaseTableFilterWrapper(), 0, 1000);
    ASSERT_TRUE (rows.hasValue());
    int factory = 0;
    WarpelTags tags (nullptr, StyleWrapper());
    for (const auto& row : rows.getValue())
    {
        if (row.author != "WarpelRack" || row.hash == LibraryConstants::initialPresetKey)
            continue;
        ++factory;
        tags.setUsedFromColumn (row.custom);
        bool any = false;
        for (auto id : getPresetFilterWarpelIds())
            any = any || tags.isUsed (id);
        EXPECT_TRUE (any) << row.name << ": " << row.custom;
    }
    EXPECT_GT (factory, 0);
}

TEST_F (PresetBrowserTest, TypingBassAndDoubleClickingAResultLoadsItsSound)
{
    processor().prepareToPlay (48000.0, 512);
    const auto level = [this]
    {
        // The level of a steady input after the document reached the audio side and settled.
        float magnitude = 0.0f;
        for (int i = 0; i < 40; ++i)
        {
            auto buffer = block (512, 0.5f);
            run (buffer);
            magnitude = buffer.getMagnitude (0, 0, 512);
        }
        return magnitude;
    };

    // 300 generated presets, every tenth a bass: the Volume module on, its gain a little lower each time.
    auto& document = user();
    juce::StringArray bassHashes;
    for (int i = 0; i < 300; ++i)
    {
        test::showOnly (document, WarpelId::Volume);
        for (int band = 0; band < 3; ++band)
            document.volume.getTypedBand (band)->gain.setValue (0.3f - 0.0005f * static_cast<float> (i),
                                                                StateUpdateContext (0));
        const bool bass = i % 10 == 3;
        const auto name = prefix + (bass ? " Bass " : " Lead ") + juce::String (i).paddedLeft ('0', 3);
        ASSERT_EQ (manager().saveAsNewPreset (name), PresetManager::saved) << name;
        if (bass)
            bassHashes.add (manager().m_currentPresetHash.m_value);
    }

    manager().loadInitialPreset();
    runUntil ([&] { return manager().m_currentPresetHash.m_value == LibraryConstants::initialPresetKey; });
    const auto initialTag = document.metaData.programTag.m_value;
    const float before = level();
    EXPECT_NEAR (before, 0.5f, 0.05f) << "the empty rack passes the input";
    set (filter().packFilter, PackFilter{PackFilter::ALL, {}});

    auto& field = browser().getSearchControl().getSearchField().getEditorControl().getEditor();
    field.setText ({}, true);
    field.insertTextAtCaret ("bass");
    runUntil ([&] { return filter().searchText.m_value == "bass"; });
    ASSERT_EQ (filter().searchText.m_value, "bass");

    PresetLine* chosen = nullptr;
    for (auto* line : table().getLines())
        if (line->isVisible() && line->getPreset().name.startsWith (prefix))
        {
            chosen = line;
            break;
        }
    ASSERT_NE (chosen, nullptr);
    for (auto* line : table().getLines())
    {
        if (line->isVisible())
        {
            EXPECT_TRUE (line->getPreset().name.containsIgnoreCase ("bass")) << line->getPreset().name;
        }
    }
    const auto hash = chosen->getPreset().hash;
    const auto name = chosen->getPreset().name;
    EXPECT_TRUE (bassHashes.contains (hash));

    chosen->mouseDoubleClick (mouseEventAt (*chosen, {50.0f, 13.0f}, {}, juce::Time::getCurrentTime(), 2));
    runUntil ([&] { return manager().m_currentPresetHash.m_value == hash; });

    EXPECT_EQ (manager().m_currentPresetHash.m_value, hash);
    EXPECT_EQ (document.metaData.programName.m_value, name);
    EXPECT_TRUE (document.volume.VISIBLE.m_value != 0);
    EXPECT_NE (document.metaData.programTag.m_value, initialTag);
    EXPECT_TRUE (document.metaData.programTag.m_value.contains (hash));
    EXPECT_TRUE (chosen->isToggled()) << "the loaded preset's line shows itself current";
    const float after = level();
    EXPECT_LT (after, before * 0.8f) << "the Volume module of the preset turns the sound down";
}
TEST_F (PresetBrowserTest, PackPicturesAreDecodedOnceInARunAndTheLargeButtonsCarryTheShadowOnACopy)
{
    auto& packs = browser().getPackFilterControl();
    const auto backOfFirstButton = [&]
    {
        packs.rebuildButtons();
        auto* back = dynamic_cast<PngBackgroundElement*> (packs.getButtons().front()->findElement ("BACK"));
        EXPECT_NE (back, nullptr);
        return back != nullptr ? back->getPicture() : juce::Image();
    };
    const auto first = backOfFirstButton();
    const auto again = backOfFirstButton();
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (first.getPixelData(), again.getPixelData()) << "the picture was decoded again";

    // The showcase button shows its small picture with the shadow drawn in; the picture itself stays as
    // stored.
    const BinaryObject* stored = nullptr;
    for (const auto* resource : EmbeddedResourceList::png)
        if (resource->name == "lib_showcase.png")
            stored = resource;
    ASSERT_NE (stored, nullptr);
    const auto plain = juce::ImageFileFormat::loadFrom (stored->data, static_cast<size_t> (stored->size));
    ASSERT_EQ (plain.getBounds(), first.getBounds());
    int shaded = 0;
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            shaded += plain.getPixelAt (x, y) != first.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (shaded, plain.getWidth() * plain.getHeight() / 10);
}

TEST_F (PresetBrowserTest, PackButtonsShowTheirPicturesAtTwiceTheirSizeAndTheHeaderTheLargeOnes)
{
    ASSERT_TRUE (library().getPacks().insert ({"Rhythmic@" + prefix, {}, {}}).isNoValue());
    auto& packs = browser().getPackFilterControl();
    packs.rebuildButtons();
    const auto pictureSize = [] (SetControl& button)
    {
        auto* back = button.findElement ("BACK");
        return back != nullptr ? back->getDefaultSize().value_or (juce::Point<int>()) : juce::Point<int>();
    };
    const auto choose = [&] (SetControl& button)
    {
        button.performClick ({});
        const auto* large = filter().packImage;
        EXPECT_NE (large, nullptr);
        if (large == nullptr)
            return juce::String();
        const auto image = juce::ImageFileFormat::loadFrom (large->data, static_cast<size_t> (large->size));
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 432, 110)) << large->name;
        EXPECT_EQ (browser().getPicturePanel().getBounds(), juce::Rectangle<int> (608, 0, 432, 110));
        return juce::String (large->name);
    };

    struct Case
    {
        int button;
        const char* largePicture;
    };
    for (const auto& c :
         {Case{0, "lib_showcase_large.png"}, Case{1, "lib_all_large.png"}, Case{2, "lib_user_large.png"}})
    {
        auto& button = *packs.getButtons()[static_cast<size_t> (c.button)];
        EXPECT_EQ (button.getBounds().getWidth(), 180);
        EXPECT_EQ (pictureSize (button), juce::Point<int> (360, 94));
        EXPECT_EQ (choose (button), c.largePicture);
    }

    // The category's square button, found by the title it gives the header.
    bool found = false;
    for (auto* button : packs.getButtons())
        if (button->getWidth() == 45 && button->getHeight() == 45)
        {
            button->performClick ({});
            if (filter().packTitle.m_value != "RHYTHMIC")
                continue;
            found = true;
            EXPECT_EQ (pictureSize (*button), juce::Point<int> (90, 90));
            EXPECT_EQ (choose (*button), "lib_category_rhythmic_large.png");
        }
    EXPECT_TRUE (found);

    // The shades lie over the built-in buttons and the header at their sizes.
    for (const auto& [name, size] :
         {std::pair<const char*, juce::Point<int>> ("lib_category_shadow.svg", {180, 47}),
          std::pair<const char*, juce::Point<int>> ("lib_category_shadow_large.svg", {432, 110})})
    {
        const auto* svg = findEmbeddedSvg (name);
        ASSERT_NE (svg, nullptr) << name;
        const auto drawable =
            juce::Drawable::createFromImageData (svg->data, static_cast<size_t> (svg->size));
        ASSERT_NE (drawable, nullptr) << name;
        EXPECT_EQ (drawable->getDrawableBounds().toNearestInt(), juce::Rectangle<int> (0, 0, size.x, size.y))
            << name;
    }
}
} // namespace wr::test

namespace wr::test
{
namespace
{
    class LibraryFirstShowing : public EditorFixture
    {
    };
} // namespace

TEST_F (LibraryFirstShowing, TheTableReadsItsRowsWhenTheLibraryFirstShowsAsItWouldHaveAtTheOpen)
{
    auto editor = openReady (1280, 800);
    auto& view = *editor->getLibraryView();
    auto& browser = view.getPresetBrowser();
    auto& table = browser.getTableView();
    ASSERT_FALSE (view.isVisible());
    EXPECT_TRUE (table.getLines().empty()) << "nothing read while the library is closed";

    // Rows listed and a current preset chosen while the library is closed.
    auto& manager = processor().getBaseContext().getPresetManager();
    auto& filter = manager.getPresetFilter();
    const juce::String prefix ("Zqfirst");
    juce::StringArray hashes;
    for (int i = 0; i < 100; ++i)
    {
        hashes.add ((prefix + juce::String (i)).paddedLeft ('0', 32));
        ASSERT_TRUE (
            manager.getLibraryDatabase()
                .getPresets()
                .insert ({hashes[i], prefix + " " + juce::String (i).paddedLeft ('0', 3), {}, false, 71, {}})
                .isNoValue());
    }
    const auto set = [] (auto& state, const auto& value)
    { state.getSimpleModifier()->setValue (value, StateUpdateContext (0)); };
    set (filter.packFilter, PackFilter{PackFilter::ALL, {}});
    set (filter.showLegacyPresets, true);
    set (filter.searchText, prefix + " ");
    set (manager.m_currentPresetHash, hashes[40]);
    EXPECT_TRUE (table.getLines().empty());

    view.setLibraryVisible (true);
    // A pool of lines covering the height, the current preset on the second line, the count in the label.
    const auto lines = table.getLines();
    ASSERT_EQ (static_cast<int> (lines.size()),
               static_cast<int> (std::ceil (table.getHeight() / float (PresetTableView::rowPitch))) + 1);
    EXPECT_EQ (table.getRowCount(), 100);
    EXPECT_EQ (table.getFirstRow(), 39);
    EXPECT_EQ (browser.getCountLabel().getShownText(), "100");
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ (lines[i]->getBounds(),
                   juce::Rectangle<int> (0, PresetTableView::rowPitch * static_cast<int> (i),
                                         table.getWidth() - 15, PresetTableView::lineHeight))
            << i;
        EXPECT_TRUE (lines[i]->isVisible()) << i;
        EXPECT_EQ (lines[i]->getPreset().name, prefix + " " + juce::String (39 + (int)i).paddedLeft ('0', 3));
        EXPECT_EQ (lines[i]->getParentComponent(), &table);
    }
    EXPECT_TRUE (lines[1]->isToggled());
    // Drawn over the end label and the scroll bar, which stay at the table's right edge.
    EXPECT_EQ (table.getIndexOfChildComponent (lines.front()), 2);
    EXPECT_EQ (table.getScrollBar().getBounds(),
               juce::Rectangle<int> (table.getWidth() - PresetTableView::scrollBarWidth, 0,
                                     PresetTableView::scrollBarWidth, table.getHeight()));

    // Closing and showing again keeps the lines.
    view.setLibraryVisible (false);
    view.setLibraryVisible (true);
    EXPECT_EQ (table.getLines(), lines);
    editor.reset();
}
} // namespace wr::test
