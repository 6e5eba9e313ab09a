#include <gtest/gtest.h>

#include "FlockFaults.h"
#include "LibraryTestSupport.h"
#include "library/LibraryCommandTable.h"
#include "library/LibraryFileStore.h"
#include "library/PresetManager.h"
#include "library/archive/DefaultLibraryArchive.h"
#include "resources/constants/PreferenceKeys.h"
#include "state/context/BaseContext.h"
#include "state/document/PluginStateMetaData.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/text/OutsideText.h"
#include "support/TemporaryEnvironment.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wr
{
using namespace wr::test;

namespace
{
    /** Tells when it is destroyed. */
    struct ProbeColumnHandler final : CustomPresetColumnHandler
    {
        explicit ProbeColumnHandler (bool& destroyed) : m_destroyed (destroyed) {}
        ~ProbeColumnHandler() override { m_destroyed = true; }

        juce::String getColumnValue (const PluginState&) const override { return {}; }
        std::shared_ptr<DatabaseDynamicTableRowFilter<Preset>>
        createColumnFilter (DatabaseDynamicTableFilter&) override
        {
            return {};
        }

        bool& m_destroyed;
    };

    struct ManagerFixture : ::testing::Test
    {
        std::unique_ptr<PresetManager> makeManager (PresetManager::DatabaseHook hook)
        {
            return std::make_unique<PresetManager> (
                context, std::make_unique<ProbeColumnHandler> (handlerDestroyed), std::move (hook),
                PresetManager::SoundFileFolders{{"noise", "files"}, {"reverb", "files_reverb"}},
                &getDefaultLibraryArchive(), folder.getChildFile ("Maker/WarpelRack3"));
        }

        juce::File libraryFile() const { return folder.getChildFile ("Maker/WarpelRack3/presets.db"); }

        TemporaryConfigHome prefs;
        TemporaryFolder folder;
        BaseContext context{std::make_unique<BaseContextData>()};
        bool handlerDestroyed = false;
    };
} // namespace

TEST_F (ManagerFixture, OpensTheLibraryInItsDataFolderWithTheHookOnceAndOwnsTheHandler)
{
    PreferenceKeys::username.setValue ("Ada");
    std::vector<Database*> hookCalls;

    {
        auto manager = makeManager (
            [&] (Database& db)
            {
                hookCalls.push_back (&db);
                return false;
            });

        ASSERT_TRUE (libraryFile().existsAsFile()) << "the default library was unpacked";
        ASSERT_EQ (hookCalls.size(), 1u);
        EXPECT_EQ (hookCalls[0], &manager->getDatabase());
        EXPECT_EQ (manager->getDatabaseInitializer().getDatabaseFile(), libraryFile());
        EXPECT_EQ (context.getCollectingEventFactory()->getNumCollected(), 0);

        // The tables are on the opened library: the initial preset is there, and changes are queued.
        auto& library = manager->getLibraryDatabase();
        EXPECT_EQ (&library.getDatabase(), &manager->getDatabase());
        EXPECT_FALSE (library.getPreset (LibraryConstants::initialPresetKey).name.isEmpty());
        library.setPresetLiked (LibraryConstants::initialPresetKey, true);
        EXPECT_TRUE (library.getPreset (LibraryConstants::initialPresetKey).liked);
        const auto queued = DatabaseTableView<LibraryCommand> (manager->getDatabase(), true)
                                .getRows (DatabaseTableFilterWrapper(), 0, 10);
        ASSERT_TRUE (queued.hasValue());
        ASSERT_EQ (queued.getValue().size(), 1u);
        EXPECT_EQ (queued.getValue()[0].command, "update");
        EXPECT_EQ (queued.getValue()[0].value, "1");

        EXPECT_EQ (manager->m_userName.m_value, "Ada");
        EXPECT_EQ (manager->m_currentPresetHash.m_value, LibraryConstants::initialPresetKey);
        EXPECT_EQ (manager->getInitialPresetHash(), LibraryConstants::initialPresetKey);
        EXPECT_FALSE (manager->m_libraryAdmin);
        EXPECT_TRUE (manager->m_syncAccount.isEmpty());
        EXPECT_EQ (manager->getSoundFileFolder ("reverb"),
                   folder.getChildFile ("Maker/WarpelRack3/files_reverb"));
        EXPECT_EQ (manager->getSoundFileFolder ("noise"), folder.getChildFile ("Maker/WarpelRack3/files"));
        EXPECT_EQ (manager->getSoundFileFolder ("other"), juce::File());
        EXPECT_FALSE (handlerDestroyed);
    }

    EXPECT_TRUE (handlerDestroyed) << "the manager owns the handler";

    // A second instance finds the library: no unpacking, the like kept, the hook once more.
    auto again = makeManager (
        [&] (Database& db)
        {
            hookCalls.push_back (&db);
            return false;
        });
    EXPECT_EQ (hookCalls.size(), 2u);
    EXPECT_FALSE (again->getDatabaseInitializer().wasCreated());
    EXPECT_TRUE (again->getLibraryDatabase().getPreset (LibraryConstants::initialPresetKey).liked);
}

TEST_F (ManagerFixture, ALibraryFileThatIsNoDatabaseIsMovedAsideReportedOnceAndReplaced)
{
    ASSERT_TRUE (libraryFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (libraryFile().replaceWithText ("this is not a database, but it may be the user's"));
    bool hookCalled = false;

    auto manager = makeManager ([&] (Database&) { return hookCalled = true; });

    EXPECT_EQ (context.getCollectingEventFactory()->getNumCollected(), 1);
    EXPECT_TRUE (hookCalled) << "on the new library";
    EXPECT_TRUE (manager->getDatabaseInitializer().isReadable());
    EXPECT_FALSE (
        manager->getLibraryDatabase().getPreset (LibraryConstants::initialPresetKey).hash.isEmpty());
    const auto aside = manager->getDatabaseInitializer().getDamagedFile();
    EXPECT_EQ (aside.loadFileAsString(), "this is not a database, but it may be the user's");
    EXPECT_EQ (aside.getParentDirectory(), libraryFile().getParentDirectory());
}

// Another connection (another instance, another program) holds the library in a write: an instance made
// meanwhile is made without waiting for it, and opens the whole library once the write has ended.
TEST_F (ManagerFixture, ALibraryHeldByAnotherConnectionOpensWholeOnceTheWriteHasEnded)
{
    int hookCalls = 0;
    const auto countingHook = [&] (Database&) { return ++hookCalls, false; };
    makeManager (countingHook).reset(); // the first instance unpacks the library
    ASSERT_TRUE (libraryFile().existsAsFile());
    hookCalls = 0;

    Database other (libraryFile().getFullPathName(), false);
    ASSERT_TRUE (other.execute (SqlText::raw ("BEGIN EXCLUSIVE;")).isOk());

    // Made and deleted while the library is held: neither waits for it.
    makeManager (countingHook).reset();

    auto manager = makeManager (countingHook);
    EXPECT_FALSE (manager->isLibraryOpen());
    EXPECT_EQ (hookCalls, 0);
    // The modules' file lists know the folders and list no library file yet.
    const auto* files = manager->getLibraryFiles();
    ASSERT_NE (files, nullptr);
    EXPECT_EQ (files->getFolderForKind ("noise"),
               folder.getChildFile ("Maker/WarpelRack3/files").getFullPathName());
    int count = -1;
    EXPECT_TRUE (files->countFiles ("noise", count));
    EXPECT_EQ (count, 0);

    ASSERT_TRUE (other.execute (SqlText::raw ("ROLLBACK;")).isOk());

    // The first use waits for the library: sound, with its presets and files, and nothing reported.
    EXPECT_TRUE (manager->getDatabaseInitializer().isReadable());
    EXPECT_TRUE (manager->isLibraryOpen());
    EXPECT_EQ (hookCalls, 1);
    EXPECT_FALSE (
        manager->getLibraryDatabase().getPreset (LibraryConstants::initialPresetKey).name.isEmpty());
    EXPECT_EQ (manager->getDatabaseInitializer().getDatabaseFile(), libraryFile());
    const auto* openFiles = manager->getLibraryFiles();
    ASSERT_NE (openFiles, nullptr);
    EXPECT_TRUE (openFiles->countFiles ("noise", count));
    EXPECT_GT (count, 0);
    // The view handed out before answers from the library now.
    int countThroughEarlierView = -1;
    EXPECT_TRUE (files->countFiles ("noise", countThroughEarlierView));
    EXPECT_EQ (countThroughEarlierView, count);
    EXPECT_EQ (context.getCollectingEventFactory()->getNumCollected(), 0);
}
// Another instance is making the library (here: a missing one, unpacked, its hook running): an instance made
// meanwhile is made without waiting for it, and opens the library once the other is done.
TEST_F (ManagerFixture, ALibraryAnotherInstanceIsMakingOpensOnceItIsMade)
{
    std::mutex lock;
    std::condition_variable changed;
    bool making = false, done = false;
    std::thread other (
        [&]
        {
            DatabaseInitializer init (libraryFile().getParentDirectory(),
                                      [&] (Database&)
                                      {
                                          std::unique_lock<std::mutex> guard (lock);
                                          making = true;
                                          changed.notify_all();
                                          changed.wait (guard, [&] { return done; });
                                          return false;
                                      },
                                      &getDefaultLibraryArchive(), {});
        });
    {
        std::unique_lock<std::mutex> guard (lock);
        changed.wait (guard, [&] { return making; });
    }
    EXPECT_TRUE (DatabaseInitializer::isTurnTaken (libraryFile().getParentDirectory()));

    int hookCalls = 0;
    auto manager = makeManager ([&] (Database&) { return ++hookCalls, false; });
    EXPECT_FALSE (manager->isLibraryOpen()) << "made while the other instance holds its turn";
    {
        const std::lock_guard<std::mutex> guard (lock);
        done = true;
    }
    changed.notify_all();
    other.join();

    // The manager's own turn may follow at once; it has ended once the library is open.
    EXPECT_TRUE (manager->getDatabaseInitializer().isReadable());
    EXPECT_FALSE (DatabaseInitializer::isTurnTaken (libraryFile().getParentDirectory()));
    EXPECT_EQ (hookCalls, 1);
    EXPECT_FALSE (manager->getDatabaseInitializer().wasCreated()) << "the other instance's library";
    EXPECT_FALSE (
        manager->getLibraryDatabase().getPreset (LibraryConstants::initialPresetKey).name.isEmpty());
    EXPECT_EQ (context.getCollectingEventFactory()->getNumCollected(), 0);
}

// Another instance has its turn at the library (it makes or repairs it): the instance made meanwhile answers
// a question about one library file while the other still holds its turn (not known yet, and says so), and
// one taken away then ends its wait at once, reporting nothing of a library it never opened.
TEST_F (ManagerFixture, AnInstanceMadeWhileAnotherHoldsTheTurnNeitherWaitsNorReportsWhenTakenAway)
{
    makeManager ({}).reset(); // the library is there
    const HeldLibraryTurn other (libraryFile().getParentDirectory());
    ASSERT_TRUE (other.isHeld());

    auto manager = makeManager ({});
    EXPECT_FALSE (manager->isLibraryOpen());
    const auto* files = manager->getLibraryFiles();
    ASSERT_NE (files, nullptr);
    bool found = true;
    WarpelRackFilePathProvider::LibraryFiles::Row row;
    EXPECT_FALSE (files->findFile ("noise", "1 NOISE/1 Basic/1 White Noise 110.generated", found, row));
    EXPECT_FALSE (found);
    EXPECT_TRUE (files->isOpening());
    EXPECT_TRUE (other.isHeld()) << "answered while the other instance holds its turn";

    manager.reset();
    EXPECT_TRUE (other.isHeld()) << "taken away while the other instance holds its turn";
    EXPECT_EQ (context.getCollectingEventFactory()->getNumCollected(), 0)
        << "a report of a library never opened";
}

// Once the other instance's turn ends, the library opens on its own thread; the view handed out before then
// answers questions about one file.
TEST_F (ManagerFixture, AQuestionAboutOneFileIsAnsweredOnceTheLibraryHasOpened)
{
    makeManager ({}).reset();
    auto other = std::make_unique<HeldLibraryTurn> (libraryFile().getParentDirectory());
    ASSERT_TRUE (other->isHeld());
    auto manager = makeManager ({});
    ASSERT_FALSE (manager->isLibraryOpen());
    const auto* files = manager->getLibraryFiles();
    ASSERT_NE (files, nullptr);
    std::vector<WarpelRackFilePathProvider::LibraryFiles::Row> rows;
    ASSERT_TRUE (files->selectFiles ("noise", 1, rows));
    EXPECT_TRUE (rows.empty());

    other.reset();
    EXPECT_TRUE (manager->getDatabaseInitializer().isReadable()); // waits for the opening here, on purpose
    EXPECT_FALSE (files->isOpening());
    const auto* openFiles = manager->getLibraryFiles();
    ASSERT_NE (openFiles, nullptr);
    ASSERT_TRUE (openFiles->selectFiles ("noise", 1, rows));
    ASSERT_EQ (rows.size(), 1u);
    bool found = false;
    WarpelRackFilePathProvider::LibraryFiles::Row row;
    EXPECT_TRUE (files->findFile ("noise", rows[0].path, found, row));
    EXPECT_TRUE (found);
    EXPECT_EQ (row.path, rows[0].path);
    EXPECT_EQ (context.getCollectingEventFactory()->getNumCollected(), 0);
}

TEST (PresetManagerHelpers, ProgramTagsKindWordsAndAdministrators)
{
    EXPECT_EQ (makeProgramTag ("0123", {PackFilter::NORMAL, "Showcase"}), "|0123|NORMAL|Showcase");
    EXPECT_EQ (makeProgramTag ("", {PackFilter::ALL, {}}), "||ALL|");

    for (auto kind : {PackFilter::ALL, PackFilter::USER, PackFilter::NORMAL, PackFilter::CATEGORY})
        EXPECT_EQ (PackFilter::getKindFromName (PackFilter::getKindName (kind)), kind);
    EXPECT_EQ (PackFilter::getKindFromName ("normal"), PackFilter::ALL);
    EXPECT_EQ (PackFilter::getKindFromName ("BOGUS"), PackFilter::ALL);

    // Names count only for the kinds that select by name.
    EXPECT_EQ ((PackFilter{PackFilter::USER, "A"}), (PackFilter{PackFilter::USER, "B"}));
    EXPECT_NE ((PackFilter{PackFilter::NORMAL, "A"}), (PackFilter{PackFilter::NORMAL, "B"}));
    EXPECT_NE ((PackFilter{PackFilter::ALL, "A"}), (PackFilter{PackFilter::USER, "A"}));

    const juce::StringArray admins{"Curator"};
    EXPECT_TRUE (isLibraryAdmin ("Curator", admins));
    EXPECT_FALSE (isLibraryAdmin ("curator", admins));
    EXPECT_FALSE (isLibraryAdmin ("", admins));
    EXPECT_FALSE (isLibraryAdmin ("Curator")) << "no administrator is built in";
}

TEST (DatabaseInitializer, InstancesThatStartAtOnceShareOneUnpackedLibrary)
{
    TemporaryConfigHome prefs;

    for (int round = 0; round < 5; ++round)
    {
        TemporaryFolder folder;
        constexpr int instances = 6;
        std::atomic<int> reports{0}, unpacked{0}, readable{0}, presets{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;

        for (int i = 0; i < instances; ++i)
            threads.emplace_back (
                [&]
                {
                    while (!go)
                        std::this_thread::yield();

                    DatabaseInitializer init (folder.getFolder(), {}, &getDefaultLibraryArchive(),
                                              [&] (const juce::String& m)
                                              {
                                                  ++reports;
                                                  ADD_FAILURE() << m;
                                              });
                    unpacked += init.wasUnpacked() ? 1 : 0;
                    readable += init.isReadable() ? 1 : 0;
                    presets += DatabaseTableView<Preset> (init.getDatabase(), true)
                                   .count (DatabaseTableFilterWrapper())
                                   .getValue();
                });

        go = true;

        for (auto& t : threads)
            t.join();

        SCOPED_TRACE (round);
        EXPECT_EQ (unpacked.load(), 1);
        EXPECT_EQ (readable.load(), instances);
        EXPECT_EQ (reports.load(), 0);
        EXPECT_EQ (presets.load() % instances, 0);
        EXPECT_GT (presets.load(), 0);
        EXPECT_EQ (folder.getFolder()
                       .findChildFiles (juce::File::findDirectories, false, ".presets-unpacking*")
                       .size(),
                   0);
    }
}

TEST (LibraryCommandTableQueue, RowsOfEachChangeAndTakenRowsLeftAlone)
{
    Database db ({});
    ASSERT_TRUE (LibraryCommandTableQueue::createTable (db));
    ASSERT_TRUE (LibraryCommandTableQueue::createTable (db)) << "a second instance finds the table";
    LibraryCommandTableQueue queue (db);
    const auto rows = [&]
    {
        juce::StringArray texts;
        const auto result =
            DatabaseTableView<LibraryCommand> (db, true).getRows (DatabaseTableFilterWrapper(), 0, 100);
        for (auto& r : result.getValue())
            texts.add (r.command + " " + r.table_name + " " + r.row_key + " " + r.row_subkey + " " +
                       r.column + "=" + r.value + (r.state ? " taken" : ""));
        return texts.joinIntoString (";");
    };

    queue.putNew ({"presets", "h1", {}}, {{"name", "It's"}, {"author", ""}});
    EXPECT_EQ (rows(), "new__begin presets h1  =;new__part presets h1  author=;new__part presets h1  "
                       "name=It's;new__end presets h1  =");

    run (db, "DELETE FROM queue;");
    queue.putUpdates ({"presets", "h1", {}}, {{"liked", "1"}});
    run (db, "UPDATE queue SET state = 1;"); // a running synchronisation took it
    queue.putUpdates ({"presets", "h1", {}}, {{"liked", "0"}});
    queue.putUpdates ({"pack_positions", "h1", "P"}, {{"position", "3"}});
    queue.putUpdates ({"presets", "h1", {}}, {{"liked", "1"}});
    queue.putUpdates ({"presets", "h1", {}}, {});
    EXPECT_EQ (
        rows(),
        "update presets h1  liked=1 taken;update pack_positions h1 P position=3;update presets h1  liked=1");

    queue.putDelete ({"presets", "h1", {}});
    EXPECT_EQ (rows(),
               "update presets h1  liked=1 taken;update pack_positions h1 P position=3;delete presets h1  =");
}
} // namespace wr

namespace wr
{
namespace
{
    template <class T, class Node>
    void set (Node& node, const T& value, StateUpdateContext context = StateUpdateContext (0))
    {
        node.getSimpleModifier()->setValue (value, context);
    }

    struct HookedManager : ManagerFixture
    {
        void SetUp() override
        {
            manager = makeManager ({});
            unhookedListeners = metaData.getNumListeners() + metaData.pluginStateDirty.getNumListeners();
            manager->hookDocument (metaData);
        }

        /** A whole document was applied (a load or a host restore) with the tag. */
        void applyDocument (const juce::String& tag)
        {
            metaData.programTag.m_value = tag;
            metaData.notifyListeners (StateUpdateContext::make (StateUpdateContext::Kind::forced));
        }

        juce::StringArray tagFields() const
        {
            return juce::StringArray::fromTokens (metaData.programTag.m_value, "|", "");
        }

        PluginStateMetaData metaData;
        std::unique_ptr<PresetManager> manager;
        int unhookedListeners = 0;
        const juce::String h = LibraryConstants::initialPresetKey;
    };
} // namespace

TEST_F (HookedManager, ANewDocumentIsTaggedOnceAndItsTagIsStarredWhileItDiffers)
{
    applyDocument ({});
    EXPECT_EQ (tagFields(), (juce::StringArray{"", h, "ALL", ""}));
    EXPECT_EQ (manager->m_currentPresetHash.m_value, h);

    set (metaData.pluginStateDirty, true);
    EXPECT_EQ (tagFields(), (juce::StringArray{"*", h, "ALL", ""}));
    set (metaData.pluginStateDirty, false);
    EXPECT_EQ (tagFields(), (juce::StringArray{"", h, "ALL", ""}));

    // Only once in the manager's life.
    applyDocument ({});
    EXPECT_TRUE (metaData.programTag.m_value.isEmpty());
    set (metaData.pluginStateDirty, true);
    EXPECT_EQ (metaData.programTag.m_value, "*");
}

TEST_F (HookedManager, AppliedDocumentsRestoreTheirPresetAndPackFromTheTag)
{
    struct Case
    {
        juce::String tag;
        bool restored, dirty;
        PackFilter pack;
    };

    const PackFilter before{PackFilter::NORMAL, "before"};

    for (const auto& c : {Case{"*|" + h + "|USER|", true, true, {PackFilter::USER, ""}},
                          Case{"|" + h + "|BOGUS|Name", true, false, {PackFilter::ALL, "Name"}},
                          Case{"|" + h + "|NORMAL|Rock|Pop", true, false, {PackFilter::NORMAL, "Rock|Pop"}},
                          Case{"|" + h + "|CATEGORY|", true, false, {PackFilter::CATEGORY, ""}},
                          Case{"*|0123456789abcdef0123456789abcdef|NORMAL|P", false, false, {}},
                          Case{"|" + h + "|NORMAL", false, false, {}}})
    {
        SCOPED_TRACE (c.tag);
        set (manager->m_packFilter, before);
        set (manager->m_currentPresetHash, juce::String ("before"));
        metaData.pluginStateDirty.m_value = false;

        applyDocument (c.tag);

        EXPECT_EQ (metaData.pluginStateDirty.m_value, c.restored && c.dirty);
        EXPECT_EQ (manager->m_packFilter.m_value.kind, c.restored ? c.pack.kind : before.kind);
        EXPECT_EQ (manager->m_packFilter.m_value.name, c.restored ? c.pack.name : before.name);
        EXPECT_EQ (manager->m_currentPresetHash.m_value, c.restored ? h : juce::String ("before"));
    }

    // Other kinds of notification restore nothing.
    set (manager->m_currentPresetHash, juce::String ("before"));
    metaData.programTag.m_value = "|" + h + "|USER|";
    metaData.notifyListeners (StateUpdateContext (1));
    EXPECT_EQ (manager->m_currentPresetHash.m_value, "before");
}

// A preset just loaded from a program file is unchanged, whatever mark its tag was saved with, and whether or
// not its tag names a preset this library has; a project the host restores keeps its mark.
TEST_F (HookedManager, AProgramFileLoadedIsUnmarkedWhereverItsTagLeads)
{
    struct Case
    {
        juce::String tag;
        LoadingRequester requester;
        juce::String stored;
    };
    const juce::String absent ("0123456789abcdef0123456789abcdef");
    for (const auto& c :
         {Case{"*|" + h + "|USER|", LoadingRequester::PresetManager, "|" + h + "|USER|"},
          Case{"*|" + absent + "|NORMAL|P", LoadingRequester::PresetManager, "|" + absent + "|NORMAL|P"},
          Case{"*||ALL|", LoadingRequester::PresetManager, "||ALL|"},
          Case{"*|" + h + "|NORMAL", LoadingRequester::PresetManager, "|" + h + "|NORMAL"},
          Case{"*|" + absent + "|NORMAL|P", LoadingRequester::Daw, "*|" + absent + "|NORMAL|P"}})
    {
        SCOPED_TRACE (c.tag);
        metaData.pluginStateDirty.m_value = false;
        metaData.requester.m_value = c.requester;
        applyDocument (c.tag);
        EXPECT_EQ (metaData.programTag.m_value, c.stored);
        EXPECT_FALSE (metaData.pluginStateDirty.m_value);
    }
}

TEST_F (HookedManager, HookingAgainReplacesTheListenersInsteadOfAddingMore)
{
    PluginStateMetaData fresh;
    const int node = fresh.getNumListeners(), dirty = fresh.pluginStateDirty.getNumListeners();

    manager->hookDocument (fresh);
    manager->hookDocument (fresh);
    manager->hookDocument (fresh);

    EXPECT_EQ (fresh.getNumListeners(), node + 1);
    EXPECT_EQ (fresh.pluginStateDirty.getNumListeners(), dirty + 1);
    EXPECT_EQ (metaData.getNumListeners() + metaData.pluginStateDirty.getNumListeners(), unhookedListeners)
        << "the first document is let go";

    // One star per change, not one per hook.
    set (fresh.pluginStateDirty, true);
    EXPECT_EQ (fresh.programTag.m_value, "*");
}

TEST_F (HookedManager, ChoosingAPresetLoadsItsFileWithinTheCapAndMakesItCurrent)
{
    std::vector<std::pair<size_t, juce::String>> loads;
    bool loaderSucceeds = true;
    manager->setPresetLoader (
        [&] (const juce::MemoryBlock& data, const juce::String& name)
        {
            loads.emplace_back (data.getSize(), name);
            return loaderSucceeds;
        });

    const auto file = getHashedFilePath (manager->getDataFolder(), h);
    ASSERT_TRUE (file.existsAsFile()) << "the default library brings the initial preset's file";
    const auto name = manager->getLibraryDatabase().getPreset (h).name;

    manager->choosePreset (h, {PackFilter::NORMAL, "Showcase"});
    ASSERT_EQ (loads.size(), 1u);
    EXPECT_EQ (loads[0], std::make_pair (static_cast<size_t> (file.getSize()), name));
    EXPECT_EQ (tagFields(), (juce::StringArray{"", h, "NORMAL", "Showcase"}));

    // A failed load, an empty hash, an unknown preset, a file not there or larger than a preset can be:
    // nothing changes, and only the failed load reaches the loader.
    const juce::String big ("00000000000000000000000000000001"), absent ("00000000000000000000000000000002");
    for (auto& hash : {big, absent})
        ASSERT_TRUE (
            manager->getLibraryDatabase().getPresets().insert ({hash, "P", "", false, 71, ""}).isNoValue());
    juce::MemoryBlock huge (static_cast<size_t> (PresetManager::maxPresetFileBytes + 1), true);
    ASSERT_TRUE (getHashedFilePath (manager->getDataFolder(), big).getParentDirectory().createDirectory());
    ASSERT_TRUE (
        getHashedFilePath (manager->getDataFolder(), big).replaceWithData (huge.getData(), huge.getSize()));

    loaderSucceeds = false;
    const auto tag = metaData.programTag.m_value;

    for (auto& hash : {h, juce::String(), juce::String ("ffffffffffffffffffffffffffffffff"), absent, big})
        manager->choosePreset (hash, {PackFilter::USER, {}});

    EXPECT_EQ (loads.size(), 2u);
    EXPECT_EQ (metaData.programTag.m_value, tag);
    EXPECT_EQ (manager->m_currentPresetHash.m_value, h);
}
} // namespace wr

namespace wr
{
// A library that cannot be read restores nothing from a program file's tag, yet the file's preset is as
// unchanged as any other just loaded.
TEST_F (ManagerFixture, AProgramFileLoadedWithAnUnreadableLibraryIsUnmarked)
{
    // A folder where the library file belongs: the library cannot be opened.
    ASSERT_TRUE (libraryFile().createDirectory());
    auto manager = makeManager ({});
    ASSERT_FALSE (manager->getDatabaseInitializer().isReadable());
    PluginStateMetaData metaData;
    manager->hookDocument (metaData);
    const juce::String h = LibraryConstants::initialPresetKey, before = manager->m_currentPresetHash.m_value;

    metaData.pluginStateDirty.m_value = false;
    metaData.requester.m_value = LoadingRequester::PresetManager;
    metaData.programTag.m_value = "*|" + h + "|USER|";
    metaData.notifyListeners (StateUpdateContext::make (StateUpdateContext::Kind::forced));

    EXPECT_EQ (metaData.programTag.m_value, "|" + h + "|USER|");
    EXPECT_FALSE (metaData.pluginStateDirty.m_value);
    EXPECT_EQ (manager->m_currentPresetHash.m_value, before);
}
} // namespace wr

namespace wr
{
namespace
{
    /** A manager whose saves encode a fixed text per name and save time, with the save clock held. */
    struct SavingManager : HookedManager
    {
        void SetUp() override
        {
            HookedManager::SetUp();
            manager->setSaveClock ([this] { return clock; });
            manager->setPresetEncoder (
                [this] (const juce::String& name, const juce::String& tag, std::int64_t time)
                {
                    encodedTags.add (tag);
                    PresetManager::EncodedPreset encoded;
                    const auto text = "preset " + name + " at " + juce::String (time);
                    encoded.bytes.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
                    return encoded;
                });
            metaData.programName.m_value = "Before";
            metaData.pluginStateDirty.m_value = true;
            metaData.programTag.m_value = "*|" + h + "|ALL|";
        }

        static juce::MemoryBlock bytesOf (const juce::String& name, std::int64_t time)
        {
            const auto text = "preset " + name + " at " + juce::String (time);
            return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
        }

        int countRows() const
        {
            return manager->getLibraryDatabase().getPresets().count (DatabaseTableFilterWrapper()).getValue();
        }

        std::vector<LibraryCommand> commands() const
        {
            return DatabaseTableView<LibraryCommand> (manager->getDatabase(), true)
                .getRows (DatabaseTableFilterWrapper(), 0, 1000)
                .getValue();
        }

        void refuseRowInserts()
        {
            test::run (manager->getDatabase(), "CREATE TRIGGER refuse BEFORE INSERT ON presets "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        }

        std::int64_t clock = 1700000000123;
        /** The program tag each save handed the encoder. */
        juce::StringArray encodedTags;
    };
} // namespace

TEST_F (SavingManager, ASaveAddsTheRowItsFileAndCommandAndMarksTheDocument)
{
    const int rowsBefore = countRows();
    ASSERT_EQ (manager->saveAsNewPreset ("Bass"), PresetManager::saved);

    const auto bytes = bytesOf ("Bass", clock);
    const auto hash = LibraryFileStore::nameOf (bytes);
    const auto row = manager->getLibraryDatabase().getPreset (hash);
    EXPECT_EQ (row.name, "Bass");
    EXPECT_TRUE (row.author.isEmpty());
    EXPECT_FALSE (row.liked);
    EXPECT_EQ (row.version, 71);
    EXPECT_EQ (countRows(), rowsBefore + 1);

    juce::MemoryBlock stored;
    ASSERT_TRUE (getHashedFilePath (manager->getDataFolder(), hash).loadFileAsData (stored));
    EXPECT_EQ (stored, bytes);

    const auto queued = commands();
    ASSERT_FALSE (queued.empty());
    for (const auto& command : queued)
    {
        EXPECT_EQ (command.table_name, "presets");
        EXPECT_EQ (command.row_key, hash);
    }
    EXPECT_EQ (queued.front().command, "new__begin");

    EXPECT_EQ (tagFields(), (juce::StringArray{"", hash, "USER", ""}));
    EXPECT_EQ (manager->m_currentPresetHash.m_value, hash);
    EXPECT_EQ (metaData.programName.m_value, "Bass");
    EXPECT_FALSE (metaData.pluginStateDirty.m_value);
    // The changed document's tag went into the preset without its mark: a preset is stored unchanged.
    EXPECT_EQ (encodedTags.joinIntoString (", "), "|" + h + "|ALL|");

    // The same bytes again (the clock held): already known, nothing added.
    const auto commandCount = queued.size();
    EXPECT_EQ (manager->saveAsNewPreset ("Bass"), PresetManager::alreadyKnown);
    EXPECT_EQ (countRows(), rowsBefore + 1);
    EXPECT_EQ (commands().size(), commandCount);
}

TEST_F (SavingManager, AFailedSaveAddsNoRowCommandOrFileAndKeepsTheDocument)
{
    const auto hash = LibraryFileStore::nameOf (bytesOf ("Bass", clock));
    const auto file = getHashedFilePath (manager->getDataFolder(), hash);

    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        /** What the reason holds: the file's path and the file system's words, or the database's. */
        juce::StringArray said;
    };
    const Case cases[]{
        // A plain file where the hashed sub-folder goes: no file can be written (also as root).
        {"file",
         [&]
         {
             ASSERT_TRUE (file.getParentDirectory().getParentDirectory().createDirectory());
             ASSERT_TRUE (file.getParentDirectory().replaceWithText ("in the way"));
         },
         {"its file " + OutsideText::quoted (file.getFullPathName()) + " could not be written (\"",
          juce::String (std::strerror (EEXIST))}},
        {"row",
         [&]
         {
             file.getParentDirectory().deleteRecursively();
             refuseRowInserts();
         },
         {"its library entry could not be written (\"refused\")"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.arrange();
        const int rowsBefore = countRows();
        const auto commandsBefore = commands().size();

        juce::String whyNot;
        EXPECT_EQ (manager->saveAsNewPreset ("Bass", {}, &whyNot), PresetManager::notSaved);
        for (const auto& part : c.said)
            EXPECT_TRUE (whyNot.contains (part)) << part << " not in " << whyNot;

        EXPECT_EQ (countRows(), rowsBefore);
        EXPECT_EQ (commands().size(), commandsBefore);
        EXPECT_FALSE (file.existsAsFile());
        EXPECT_TRUE (manager->getLibraryDatabase().getPreset (hash).hash.isEmpty());
        EXPECT_EQ (metaData.programTag.m_value, "*|" + h + "|ALL|");
        EXPECT_EQ (metaData.programName.m_value, "Before");
        EXPECT_TRUE (metaData.pluginStateDirty.m_value);
    }
}

TEST_F (SavingManager, AFileLeftWithOtherContentUnderTheHashIsReplacedNotReused)
{
    const auto bytes = bytesOf ("Bass", clock);
    const auto file = getHashedFilePath (manager->getDataFolder(), LibraryFileStore::nameOf (bytes));
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("pres")) << "what a write cut short leaves";

    ASSERT_EQ (manager->saveAsNewPreset ("Bass"), PresetManager::saved);

    juce::MemoryBlock stored;
    ASSERT_TRUE (file.loadFileAsData (stored));
    EXPECT_EQ (stored, bytes);
}

TEST_F (SavingManager, SaveAndOverwriteMovesAuthorLikeAndPackPlacesOnlyOnceTheNewPresetIsStored)
{
    auto& library = manager->getLibraryDatabase();
    const juce::String old ("0123456789abcdef0123456789abcdef");
    ASSERT_TRUE (library.getPresets().insert ({old, "TODO Bass", "Studio", true, 71, "time"}).isNoValue());
    library.setPresetPositionInPack (old, "Bass", 3);
    library.setPresetPositionInPack (old, "Leads", 5);

    // A failed save keeps the old preset whole.
    refuseRowInserts();
    EXPECT_EQ (manager->saveAsNewPreset ("Bass", old), PresetManager::notSaved);
    const auto kept = library.getPreset (old);
    EXPECT_EQ (kept.author, "Studio");
    EXPECT_TRUE (kept.liked);
    EXPECT_EQ (library.getPresetPositionInPack (old, "Leads"), 5);

    test::run (manager->getDatabase(), "DROP TRIGGER refuse;");
    ASSERT_EQ (manager->saveAsNewPreset ("Bass", old), PresetManager::saved);

    const auto hash = manager->m_currentPresetHash.m_value;
    EXPECT_TRUE (library.getPreset (old).hash.isEmpty());
    const auto now = library.getPreset (hash);
    EXPECT_EQ (now.name, "Bass");
    EXPECT_EQ (now.author, "Studio");
    EXPECT_TRUE (now.liked);
    EXPECT_EQ (library.getPresetPositionInPack (hash, "Bass"), 3);
    EXPECT_EQ (library.getPresetPositionInPack (hash, "Leads"), 5);
}
} // namespace wr
