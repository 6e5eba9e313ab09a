/*
 * Runs the menu updater against a recording control, an in-memory library and a real temporary
 * user folder. The provider merges library rows and user files, the updater turns the result into
 * a menu, and the fake control keeps what it was last given. A rebuild is provoked by calling
 * open() on the control or by delivering a library event, and a choice travels through the shared
 * file state. Files and settings must be in place before makeUpdater(), because building the
 * updater already fills the menu.
 */
#include <gtest/gtest.h>

#include "state/context/WarpelRackFileMenuAutoUpdater.h"

#include "runtime/events/Event.h"

#include <memory>

namespace wr
{
namespace
{
    // Stands in for the real select control and stores each call's arguments, so a test reads the
    // outcome from plain fields. Counters such as m_menusSet tell a rebuild with equal content
    // apart from no rebuild at all.
    class FakeControl : public FileChooserControl
    {
    public:
        void setMenuOpeningCallback (std::function<void()> callback) override
        {
            m_opening = std::move (callback);
        }

        void setMenu (const FileMenu& menu, const std::map<int, juce::String>& texts) override
        {
            m_menu = menu;
            m_texts = texts;
            ++m_menusSet;
        }

        void attachColumnHighlighter() override { ++m_highlighters; }
        // VALUE is present whatever the flag says; any other part name, such as LEFT or RIGHT,
        // depends on m_hasStepButtons.
        bool hasPart (const juce::String& name) const override { return name == "VALUE" || m_hasStepButtons; }
        void setPartText (const juce::String& name, const juce::String& text) override
        {
            m_partTexts[name] = text;
        }
        // The marker text lets a test tell "back to the normal text" from a concrete name, since
        // both end up in the same map under the same part.
        void setPartNormalText (const juce::String& name) override { m_partTexts[name] = "<normal>"; }
        void setPartRange (const juce::String& name, int minimum, int maximum) override
        {
            m_ranges[name] = {minimum, maximum};
        }
        int getNumLooks() const override { return m_numLooks; }
        int getLook() const override { return m_look; }
        void setLook (int look) override { m_look = look; }
        void setTip (const juce::String& tip) override { m_tip = tip; }
        int getItemCount() const override { return m_menu.countItems(); }

        // Plays the user opening the menu. The check is needed because no callback is stored until
        // an updater has registered one, and calling an empty std::function throws.
        void open()
        {
            if (m_opening)
                m_opening();
        }

        std::function<void()> m_opening;
        FileMenu m_menu;
        std::map<int, juce::String> m_texts;
        int m_menusSet = 0;
        int m_highlighters = 0;
        bool m_hasStepButtons = true;
        std::map<juce::String, juce::String> m_partTexts;
        std::map<juce::String, std::pair<int, int>> m_ranges;
        int m_numLooks = 2;
        int m_look = 0;
        juce::String m_tip;
    };

    // One set of rows answers for each kind that is asked, so the kind argument is ignored here.
    // The m_opening switch hides the rows without clearing them, which lets a test finish the
    // opening by flipping a single flag.
    class FakeLibrary : public WarpelRackFilePathProvider::LibraryFiles
    {
    public:
        juce::String getFolderForKind (const juce::String&) const override { return m_folder; }

        // While it opens the library lists no files and answers no question about one (as the library's own
        // view does then).
        bool countFiles (const juce::String&, int& count) const override
        {
            // Counting and selecting succeed with nothing while the library opens, whereas
            // findFile reports failure. The updater therefore can't tell an opening library from
            // an empty one by the count and has to ask isOpening().
            count = m_opening ? 0 : static_cast<int> (m_rows.size());
            return true;
        }

        bool selectFiles (const juce::String&, int, std::vector<Row>& rows) const override
        {
            rows = m_opening ? std::vector<Row>() : m_rows;
            return true;
        }

        bool findFile (const juce::String&, const juce::String& path, bool& found, Row& row) const override
        {
            // Cleared before the early return, so the caller never reads a stale answer when the
            // question fails.
            found = false;
            if (m_opening)
                return false;

            for (const auto& r : m_rows)
                if (r.path == path)
                {
                    found = true;
                    row = r;
                }

            return true;
        }

        bool isOpening() const override { return m_opening; }

        juce::String m_folder;
        std::vector<Row> m_rows;
        bool m_opening = false;
    };

    // Wires provider, file state and control together but leaves the updater to each test. The
    // settings hold raw pointers to the other members, so these must stay alive as long as the
    // updater does.
    class MenuFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // createTempFile only picks an unused name; the directory itself has to be made in the
            // next step.
            m_root = juce::File::createTempFile ("menus");
            m_root.createDirectory();
            m_library.m_folder = m_root.getChildFile ("library").getFullPathName();

            auto providerSettings = WarpelRackFilePathProvider::makeReverbSettings (true);
            // Replaces the default user folder so that the tests read and write below the
            // temporary root only.
            providerSettings.userFolder = m_root.getChildFile ("User Reverbs");
            m_provider = std::make_unique<WarpelRackFilePathProvider> (&m_library, providerSettings);
            // The state is created under the provider's own id and then given the provider, so
            // path texts can be turned into positions and back.
            m_state = std::make_unique<FileStateModel> (providerSettings.providerId);
            m_state->setProvider (m_provider.get());

            m_settings.control = &m_control;
            m_settings.fileState = m_state.get();
            m_settings.provider = m_provider.get();
            m_settings.userSectionTitle = "User";
            m_settings.moreTitle = "More...";
            // Each text carries the path of the state it was called with, so the tip shows both
            // which of the two callbacks ran and for which file.
            m_settings.onAvailable = [] (const FileStateModel& s) { return "plays " + s.getPathText(); };
            m_settings.onUnavailable = [] (const FileStateModel& s) { return "missing " + s.getPathText(); };
            // The line break matters: the note is expected as two separate coloured items, one for
            // each line.
            m_settings.missingNote = "Some files are not downloaded.\nOpen the library to fetch them.";
            m_settings.missingNoteColour = 0xff336699;
        }

        void TearDown() override
        {
            // The updater goes first, while the control, state and provider it points to still
            // exist; the files are removed afterwards.
            m_updater.reset();
            m_root.deleteRecursively();
        }

        // Accepts a relative path such as "Rain/Drops.wav" and creates the folders on the way. One
        // byte of content is enough, as listing a file does not require it to be valid audio.
        void userFile (const juce::String& name)
        {
            const auto file = m_root.getChildFile ("User Reverbs").getChildFile (name);
            file.getParentDirectory().createDirectory();
            file.replaceWithText ("x");
        }

        void makeUpdater() { m_updater = std::make_unique<WarpelRackFileMenuAutoUpdater> (m_settings); }

        static std::vector<FileMenu::Item::Kind> kinds (const std::vector<FileMenu::Item>& items)
        {
            std::vector<FileMenu::Item::Kind> result;

            for (const auto& item : items)
                result.push_back (item.kind);

            return result;
        }

        juce::File m_root;
        FakeLibrary m_library;
        FakeControl m_control;
        std::unique_ptr<WarpelRackFilePathProvider> m_provider;
        std::unique_ptr<FileStateModel> m_state;
        WarpelRackFileMenuAutoUpdater::Settings m_settings;
        // Declared last and so destroyed first, ahead of the objects its settings point to.
        std::unique_ptr<WarpelRackFileMenuAutoUpdater> m_updater;
    };

    using Kind = FileMenu::Item::Kind;
} // namespace

TEST_F (MenuFixture, EmptyProviderGivesThePlaceholderItem)
{
    // The user folder exists but holds nothing and the library has no rows, so neither source can
    // supply an item.
    m_root.getChildFile ("User Reverbs").createDirectory();
    makeUpdater();

    ASSERT_EQ (m_control.m_menu.items.size(), 1u);
    EXPECT_EQ (m_control.m_menu.items[0].text, juce::String ("Should not be empty at all"));
    EXPECT_EQ (m_control.m_texts.at (0), juce::String ("No id"));
    // The upper end of the range does not drop below the lower one: no files give 1 to 1, while
    // two files give 1 to 2 in the next test.
    EXPECT_EQ (m_control.m_ranges.at ("LEFT"), std::make_pair (1, 1));
}

TEST_F (MenuFixture, OpeningRebuildsOnlyAfterAChange)
{
    userFile ("Hall.wav");
    makeUpdater();
    ASSERT_NE (m_control.m_menu.findItem ("Hall"), nullptr);
    // Later checks compare against this number, so they don't depend on how often the menu is set
    // during construction.
    const int built = m_control.m_menusSet;

    m_control.open();
    // Nothing on disk has changed since the build, so opening must leave the existing menu alone.
    EXPECT_EQ (m_control.m_menusSet, built);

    // Listeners of the file state hear about the renumbering with the rescan context.
    std::vector<std::uint32_t> contexts;
    // Passing false means registering does not call the listener; otherwise the single expected
    // context below would not add up. The listener is declared after the vector it writes to and
    // is therefore destroyed before it.
    std::unique_ptr<StateValueListener> listener (m_state->createLimitedIntListener (
        false, [&] (StateUpdateContext c, int) { contexts.push_back (c); }));

    juce::Thread::sleep (20); // file times are coarser than a millisecond
    userFile ("Room.wav");
    m_control.open();

    EXPECT_EQ (m_control.m_menusSet, built + 1);
    EXPECT_NE (m_control.m_menu.findItem ("Room"), nullptr);
    ASSERT_EQ (contexts.size(), 1u);
    EXPECT_EQ (contexts[0], 0x701u); // kind 0 resolved to the node's default kind
    EXPECT_EQ (m_control.m_ranges.at ("RIGHT"), std::make_pair (1, 2));

    // Item ids are the entry number plus 2.
    EXPECT_EQ (m_control.m_menu.findItem ("Hall")->id, m_provider->findEntry (":custom/Hall.wav")->index + 2);
}

TEST_F (MenuFixture, ManyUserFilesOverflowIntoMore)
{
    // Padding to two digits makes the alphabetical order equal the numeric one, so ir00 to ir31
    // come first and ir32 is the first name to overflow.
    for (int i = 0; i < 40; ++i)
        userFile ("ir" + juce::String (i).paddedLeft ('0', 2) + ".wav");

    makeUpdater();

    const auto& items = m_control.m_menu.items;
    int direct = 0;

    // Looks at the top level only; items inside submenus are not counted, unlike countItems()
    // further down, which includes them.
    for (const auto& item : items)
        direct += item.kind == Kind::item ? 1 : 0;

    EXPECT_EQ (direct, 32);
    const auto* more = m_control.m_menu.findSubMenu ("More...");
    ASSERT_NE (more, nullptr);
    // Of the 40 files 32 stay in the main menu, so 40 - 32 = 8 remain for the submenu.
    EXPECT_EQ (more->children.size(), 8u);
    EXPECT_EQ (more->children.front().text, juce::String ("ir32"));
    EXPECT_EQ (m_control.m_menu.countItems(), 40);
}

TEST_F (MenuFixture, NotDownloadedLibraryFilesAreDisabledAndNotedOnceBeforeTheUserSection)
{
    // Two files are missing, in two different folders, so the check for a single note would catch
    // one being added per file or per folder.
    m_library.m_rows = {{"01 HALL/00 Standard/00 Standard Hall 1 0.generated", true},
                        {"01 HALL/00 Standard/01 Big Hall 1 0.wav", false},
                        {"02 ROOM/00 Small/00 Booth 1 0.wav", false}};
    userFile ("Mine.wav");
    makeUpdater();

    const auto& items = m_control.m_menu.items;
    const auto* big = m_control.m_menu.findItem ("Big Hall 1");
    ASSERT_NE (big, nullptr);
    EXPECT_FALSE (big->enabled);
    // Unavailable items share one fixed id instead of an id derived from an entry number, because
    // such entries have no position to choose.
    EXPECT_EQ (big->id, WarpelRackFileMenuAutoUpdater::unavailableItemId);
    EXPECT_TRUE (m_control.m_menu.findItem ("Standard Hall 1")->enabled);

    int notes = 0;
    // Both start at 0, so if the user heading is never found the comparison noteAt < userAt fails
    // rather than passing by accident.
    size_t noteAt = 0, userAt = 0;

    for (size_t i = 0; i < items.size(); ++i)
    {
        // The note is recognised by its leading markup item with id 19; its text lines follow
        // directly as coloured items.
        if (items[i].kind == Kind::markup && items[i].id == 19)
        {
            ++notes;
            noteAt = i;
        }

        if (items[i].kind == Kind::heading && items[i].text == "USER")
            userAt = i;
    }

    EXPECT_EQ (notes, 1);
    EXPECT_LT (noteAt, userAt);
    EXPECT_EQ (items[noteAt + 1].kind, Kind::colouredText);
    EXPECT_EQ (items[noteAt + 1].colour, 0xff336699u);
    EXPECT_EQ (items[noteAt + 2].text, juce::String ("Open the library to fetch them."));
    EXPECT_EQ (items[userAt + 1].kind, Kind::markup);
    EXPECT_EQ (items[userAt + 1].id, 11);

    // Library folders: a column per top-level folder under its upper-case name, subfolders as headings.
    EXPECT_EQ (items[0].kind, Kind::heading);
    // The leading number only sorts the folder and is dropped: "01 HALL" becomes "HALL", and the
    // subfolder "00 Standard" becomes "STANDARD".
    EXPECT_EQ (items[0].text, juce::String ("HALL"));
    EXPECT_EQ (items[1].text, juce::String ("STANDARD"));
}

TEST_F (MenuFixture, WithoutAUserSectionTheNoteComesLast)
{
    m_library.m_rows = {{"01 HALL/00 Standard/00 Standard Hall 1 0.generated", true},
                        {"01 HALL/00 Standard/01 Big Hall 1 0.wav", false}};
    makeUpdater();

    const auto& items = m_control.m_menu.items;
    // Must hold before the last three items are taken, since end() - 3 is undefined on a shorter
    // vector.
    ASSERT_GE (items.size(), 3u);
    EXPECT_EQ (kinds ({items.end() - 3, items.end()}),
               (std::vector<Kind>{Kind::markup, Kind::colouredText, Kind::colouredText}));
}

TEST_F (MenuFixture, MissingChosenFileSwitchesLookAndShowsItsShortName)
{
    userFile ("Rain/Drops.wav");
    makeUpdater();

    // The updater listens to the state, so the control's look, text and tip follow at once without
    // the menu being opened.
    m_state->getSimpleModifier()->setValue (":custom/Rain/Drops.wav", StateUpdateContext (0));
    EXPECT_EQ (m_control.m_look, 0);
    EXPECT_EQ (m_control.m_partTexts.at ("VALUE"), juce::String ("<normal>"));
    EXPECT_EQ (m_control.m_tip, juce::String ("plays :custom/Rain/Drops.wav"));

    juce::Thread::sleep (20); // file times are coarser than a millisecond
    m_root.getChildFile ("User Reverbs/Rain/Drops.wav").deleteFile();
    m_control.open(); // the folder changed: rebuild and refresh
    // The state still holds the same path; only its availability changed. The rebuild therefore
    // has to refresh the display too, not just the item list.
    EXPECT_EQ (m_control.m_look, 1);
    EXPECT_EQ (m_control.m_partTexts.at ("VALUE"), juce::String ("Drops"));
    EXPECT_EQ (m_control.m_tip, juce::String ("missing :custom/Rain/Drops.wav"));

    juce::Thread::sleep (20); // file times are coarser than a millisecond
    userFile ("Rain/Drops.wav");
    m_control.open();
    EXPECT_EQ (m_control.m_look, 0);
    EXPECT_EQ (m_control.m_partTexts.at ("VALUE"), juce::String ("<normal>"));

    // A control with a single look never shows the unavailable look.
    m_control.m_numLooks = 1;
    m_state->getSimpleModifier()->setValue (":custom/Gone.wav", StateUpdateContext (0));
    EXPECT_EQ (m_control.m_look, 0);
    EXPECT_EQ (m_control.m_partTexts.at ("VALUE"), juce::String ("Gone"));
}

TEST_F (MenuFixture, ACallbackThatOutlivesTheUpdaterDoesNothing)
{
    userFile ("Hall.wav");
    makeUpdater();
    const int built = m_control.m_menusSet;
    // The control keeps the registered callback after the updater is gone, so the callback must
    // notice this by itself and must not touch the destroyed object.
    m_updater.reset();

    juce::Thread::sleep (20); // file times are coarser than a millisecond
    userFile ("Room.wav");
    m_control.open();
    EXPECT_EQ (m_control.m_menusSet, built);

    m_state->getSimpleModifier()->setValue (":custom/Hall.wav", StateUpdateContext (0));
    // The updater must also have removed its listeners from the state, or this change would call
    // into freed memory.
    EXPECT_EQ (m_state->getNumListeners(), 0);
}
namespace
{
    /** Every item of a menu and its submenus, depth first. */
    void collectItems (const std::vector<FileMenu::Item>& items, std::vector<const FileMenu::Item*>& found)
    {
        for (const auto& item : items)
        {
            if (item.kind == FileMenu::Item::Kind::item)
                found.push_back (&item);
            collectItems (item.children, found);
        }
    }
} // namespace

// Picking an item goes as the select control takes it: an id from 1 to the file state's limit chooses the
// position one below it (position 0 being no file); any other id chooses nothing.
TEST_F (MenuFixture, NoItemOfAMenuWithoutTheLibrarysFilesEmptiesTheChosenFile)
{
    const juce::String chosen ("01 HALL/00 Standard/01 Big Hall 1 0.wav");
    for (const bool opening : {false, true})
    {
        SCOPED_TRACE (opening ? "while the library opens" : "a library without files");
        m_library.m_rows.clear();
        m_library.m_opening = opening;
        m_settings.openingNote = "The library is opening...";
        // Chosen before the updater exists and listed by nobody: the state has to keep the path
        // text even though no entry matches it.
        m_state->getSimpleModifier()->setValue (chosen, StateUpdateContext (0));
        makeUpdater();

        std::vector<const FileMenu::Item*> items;
        collectItems (m_control.m_menu.items, items);
        ASSERT_FALSE (items.empty());
        for (const auto* item : items)
        {
            SCOPED_TRACE (item->text);
            // An item with id 1 would set position 0 and so empty the chosen file, which is
            // exactly what the expectation below rules out.
            if (item->id >= 1 && item->id <= m_state->getLimit())
                m_state->setValue (item->id - 1);
            EXPECT_EQ (m_state->getPathText(), chosen);
        }
        EXPECT_EQ (items.front()->text,
                   juce::String (opening ? "The library is opening..." : "Should not be empty at all"));
        EXPECT_EQ (items.front()->enabled, !opening);
        // The next pass needs an updater that builds its menu from scratch under the other library
        // condition.
        m_updater.reset();
    }
}

TEST_F (MenuFixture, WhileTheLibraryOpensItsFileIsShownByNameAndAllIsAskedAgainOnceItHasOpened)
{
    EventDispatcher events;
    m_settings.events = &events;
    m_settings.openingNote = "The library is opening...";
    m_library.m_rows = {{"01 HALL/00 Standard/01 Big Hall 1 0.wav", true}};
    // The rows are already filled but the fake hides them, so the provider sees only the user's
    // file for now.
    m_library.m_opening = true;
    userFile ("Mine.wav");
    m_state->getSimpleModifier()->setValue (juce::String ("01 HALL/00 Standard/01 Big Hall 1 0.wav"),
                                            StateUpdateContext (0));
    makeUpdater();

    // Not known yet, so not said to be missing: its name, the first look, the note as the tip.
    EXPECT_EQ (m_control.m_look, 0);
    EXPECT_EQ (m_control.m_partTexts.at ("VALUE"), juce::String ("Big Hall 1"));
    EXPECT_EQ (m_control.m_tip, juce::String ("The library is opening..."));
    EXPECT_EQ (m_control.m_menu.findItem ("Big Hall 1"), nullptr);
    ASSERT_NE (m_control.m_menu.findItem ("Mine"), nullptr) << "the user's own files are known";
    // The built-in file plays without the library, and is not listed before it has opened: shown by its name.
    m_state->getSimpleModifier()->setValue (
        juce::String ("01 HALL/00 Standard/00 Standard Hall 1 0.generated"), StateUpdateContext (0));
    EXPECT_EQ (m_control.m_look, 0);
    EXPECT_EQ (m_control.m_partTexts.at ("VALUE"), juce::String ("Standard Hall 1"));
    m_state->getSimpleModifier()->setValue (juce::String ("01 HALL/00 Standard/01 Big Hall 1 0.wav"),
                                            StateUpdateContext (0));

    m_library.m_opening = false;
    // Clearing the flag alone informs nobody; the event is what makes the updater ask again.
    // Delivery is expected to be finished on return, as the checks follow immediately.
    events.deliver (ActionEvent (libraryOpenedActionId));

    const auto* hall = m_control.m_menu.findItem ("Big Hall 1");
    ASSERT_NE (hall, nullptr);
    EXPECT_TRUE (hall->enabled);
    EXPECT_EQ (m_control.m_menu.findItem ("The library is opening..."), nullptr);
    // Same id rule as above: the item's id minus one is the state's position, which has to be
    // renumbered once the library's files are listed.
    EXPECT_EQ (m_state->getValue(), hall->id - 1) << "the chosen file is the ticked item";
    EXPECT_EQ (m_control.m_look, 0);
    EXPECT_EQ (m_control.m_partTexts.at ("VALUE"), juce::String ("<normal>"));
    EXPECT_EQ (m_control.m_tip, juce::String ("plays 01 HALL/00 Standard/01 Big Hall 1 0.wav"));
}

// Another menu of the same provider may have listed the opened library's files first: this one, built while
// the library opened, is built again as it opens all the same.
TEST_F (MenuFixture, AMenuBuiltWhileTheLibraryOpenedIsBuiltAgainAsItOpensAfterwards)
{
    m_settings.openingNote = "The library is opening...";
    m_library.m_rows = {{"01 HALL/00 Standard/01 Big Hall 1 0.wav", true}};
    m_library.m_opening = true;
    makeUpdater();
    ASSERT_NE (m_control.m_menu.findItem ("The library is opening..."), nullptr);

    m_library.m_opening = false;
    // This rescan uses up the change, so the provider has nothing new to report when the menu
    // opens. The updater must remember that its own menu was built during the opening and rebuild
    // for that reason.
    ASSERT_TRUE (m_provider->rescanFiles()); // as the other menu's opening did
    m_control.open();
    EXPECT_NE (m_control.m_menu.findItem ("Big Hall 1"), nullptr);
    EXPECT_EQ (m_control.m_menu.findItem ("The library is opening..."), nullptr);
}
} // namespace wr
