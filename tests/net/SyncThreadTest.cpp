#include "NetTestSupport.h"
#include "ScriptedService.h"
#include "library/LibraryConstants.h"
#include "library/LibraryTestSupport.h"
#include "library/PresetLibraryDatabase.h"
#include "net/LibrarySync.h"
#include "net/SyncThread.h"
#include "resources/constants/PreferenceKeys.h"
#include "support/MessageLoop.h"
#include "support/TemporaryEnvironment.h"

#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace wr
{
namespace
{
    using test::FakeClock;
    using test::ScriptedService;

    // Holds one library in a temporary folder, the worker over it and records of what the worker
    // does. The members' order matters: `sync` points at `database` and `events` and its callbacks
    // read `account` and `userNames`, so it is declared after them and destroyed before them.
    class SyncThreadTest : public ::testing::Test
    {
    protected:
        SyncThreadTest()
        {
            test::loadedTexts();
            juce::MessageManager::getInstance();
            EXPECT_TRUE (LibraryCommandTableQueue::createTable (database));
            EXPECT_TRUE (DatabaseMetaView (database, false)
                             .createTable ("files1", TableDescriptor<DownloadableFile>::get())
                             .isNoValue());
        }

        ~SyncThreadTest() override
        {
            // The script and the callbacks use members of this fixture, so the thread must have
            // ended before those are destroyed. A test that was skipped before it built a worker
            // leaves `sync` null.
            if (sync != nullptr)
                sync->stop (test::waitLimitMilliseconds);
        }

        /** The worker over this test's library, talking to the scripted service. */
        SyncThread& makeSync (ScriptedService::Script script)
        {
            auto transport = std::make_unique<ScriptedService> (std::move (script));
            // Taken before the transport moves into the connection. The pointer does not own the
            // service, so it is good only as long as the worker that does, and it stays null where
            // a test calls makeSyncOn() itself.
            service = transport.get();
            WebThread::Connection connection;
            connection.endpoint = "https://service.test/connect_2022/v1.py";
            connection.transport = std::move (transport);
            return makeSyncOn (std::move (connection));
        }

        SyncThread& makeSyncOn (WebThread::Connection connection)
        {
            SyncThread::Library library;
            library.database = &database;
            library.dataFolder = dataFolder();
            // Maps a row's kind to the folder its path is resolved in: kind "noise" with "A/x.wav"
            // ends up at noise/A/x.wav in the test folder. A row whose kind has no entry here is
            // not fetched.
            library.soundFileFolders = {{"noise", folder.getChildFile ("noise")},
                                        {"reverb", folder.getChildFile ("reverb")}};
            // Reads the member when the worker asks, so a test may set `account` after it has
            // built the worker, as long as that is before the start.
            library.getAccount = [this] { return account; };
            library.setUserName = [this] (const juce::String& name) { userNames.add (name); };
            // The worker's clock shares its time with `clock`, so moving `clock.now` in a test
            // moves time for a running worker too.
            connection.clock = std::make_unique<FakeClock> (clock);
            sync =
                std::make_unique<SyncThread> (nullptr, &events, std::move (library), std::move (connection));
            statusListener.reset (sync->getStatusModel().addValueListener (false, [this] (SyncStatus s)
                                                                           { statuses.push_back (s); }));
            return *sync;
        }

        /** Starts a run and lets it end, with every status it posted delivered. */
        void runSync()
        {
            ASSERT_TRUE (sync->startSync());
            ASSERT_TRUE (test::runMessageLoopUntil ([this] { return !sync->isRunning(); }));
            // Statuses reach the listener through the message loop, so the last ones may still be
            // waiting when the thread has ended. Without this extra loop a check of the final
            // status could miss them.
            test::runMessageLoop (20);
        }

        juce::File dataFolder() const { return folder.getChildFile ("data"); }

        void addSoundFile (const juce::String& kind, const juce::String& path, bool downloaded)
        {
            ASSERT_TRUE (files.insert ({kind, path, downloaded}).isNoValue());
        }

        std::vector<LibraryCommand> queueRows() const
        {
            const auto rows = queueView.getRows (*DatabaseTableFilterFactory<LibraryCommand>::noFilter(), 0,
                                                 DatabaseTableView<LibraryCommand>::allRows);
            return rows.hasValue() ? rows.getValue() : std::vector<LibraryCommand>{};
        }

        /** Answers "get_file" with an address on the scripted service that serves `size` bytes. */
        juce::String serveSoundFiles (const ScriptedService::Request& r, int size = 12000)
        {
            // The path is escaped because sound names may hold blanks, as "Noise/01 Rain
            // Heavy.wav" does. The content is registered before the answer goes back, so the
            // download that follows finds it. The default of 12000 bytes lies above the 10240 at
            // which the worker accepts a file already on disk.
            const auto url =
                "https://files.test/" + juce::URL::addEscapeChars (r.parameters.at ("path"), false);
            juce::MemoryBlock content;
            content.setSize ((size_t)size, true);
            service->serveFile (url, content);
            return "OK\n" + url;
        }

        std::vector<float> progressOf (const juce::String& messageStart) const
        {
            std::vector<float> found;
            for (const auto& s : statuses)
                if (s.message.startsWith (messageStart))
                    found.push_back (s.progress);
            return found;
        }

        test::TemporaryConfigHome preferences;
        test::TemporaryFolder folder;
        Database database{folder.getChildFile ("presets.db").getFullPathName()};
        DatabaseTableView<DownloadableFile> files{database, false};
        DatabaseTableView<LibraryCommand> queueView{database, false};
        LibraryCommandTableQueue queue{database};
        test::RecordingEventFactory events;
        FakeClock::Shared clock;
        juce::String account;
        juce::StringArray userNames;
        ScriptedService* service = nullptr;
        std::unique_ptr<SyncThread> sync;
        std::vector<SyncStatus> statuses;
        std::unique_ptr<StateValueListener> statusListener;
    };

    TEST_F (SyncThreadTest, WithoutAnAccountOnlyThePhasesArePublished)
    {
        makeSync ({});
        runSync();
        // Phase 3 shows up twice because the sound file stage first publishes its phase and then
        // its message, even with no file to fetch. Without an account the later work is left out,
        // yet the run still goes through phase 4 and ends with phase 0.
        const std::vector<SyncStatus> expected{
            {"", 0.0f, 1}, {"", 0.0f, 2}, {"", 0.0f, 3}, {"Download sound files", 0.0f, 3},
            {"", 0.0f, 4}, {"", 0.0f, 0},
        };
        EXPECT_EQ (statuses, expected);
        EXPECT_TRUE (service->requests().empty());
    }

    TEST_F (SyncThreadTest, MissingSoundFilesAreDownloadedWithTheirProgress)
    {
        makeSync ([this] (const ScriptedService::Request& r) { return serveSoundFiles (r); });
        addSoundFile ("noise", "Noise/01 Rain Heavy.wav", false);
        addSoundFile ("noise", "Noise/Wind.wav", false);
        addSoundFile ("reverb", "01 HALL/Big Hall.wav", false);
        // A path ending in ".generated" gets no request, so three of the four rows count as work
        // and the progress goes in thirds.
        addSoundFile ("reverb", "01 HALL/Standard Hall.generated", false);
        runSync();

        EXPECT_EQ (progressOf ("Download sound file: "),
                   std::vector<float> ({0.0f, 1.0f / 3.0f, 2.0f / 3.0f}));
        ASSERT_GE (statuses.size(), 5u);
        // Entries 0 to 3 are phases 1, 2 and 3 and the stage's own message, so the first file is
        // entry 4. "Rain" is the second word of "Noise/01 Rain Heavy.wav" when split at blanks;
        // "Noise/Wind.wav" has no second word.
        EXPECT_EQ (statuses[4].message, "Download sound file: Rain");
        EXPECT_EQ (statuses[5].message, "Download sound file: ") << "a name without a blank gives none";

        const auto fetched = service->requests ("get_file");
        ASSERT_EQ (fetched.size(), 3u);
        EXPECT_EQ (fetched[0].parameters.at ("kind"), "noise");
        EXPECT_EQ (fetched[0].parameters.at ("path"), "Noise/01 Rain Heavy.wav");
        EXPECT_EQ (folder.getChildFile ("noise/Noise/01 Rain Heavy.wav").getSize(), 12000);
        EXPECT_EQ (folder.getChildFile ("reverb/01 HALL/Big Hall.wav").getSize(), 12000);
        EXPECT_EQ (files
                       .count (DatabaseTableFilterFactory<DownloadableFile>::equals (
                           &DownloadableFile::downloaded, true))
                       .getValue(),
                   3);
    }

    TEST_F (SyncThreadTest, PresentFilesAreCheckedBySize)
    {
        makeSync ([this] (const ScriptedService::Request& r) { return serveSoundFiles (r); });
        const auto shortFile = folder.getChildFile ("noise/A/short.wav");
        const auto goodFile = folder.getChildFile ("noise/A/good.wav");
        shortFile.getParentDirectory().createDirectory();
        // One byte below the accepted size of 10240, while the next file has exactly that size.
        // Both rows are marked as downloaded, so the size on disk alone decides which is fetched
        // again.
        shortFile.replaceWithData (juce::String::repeatedString ("s", 10239).toRawUTF8(), 10239);
        goodFile.replaceWithData (juce::String::repeatedString ("g", 10240).toRawUTF8(), 10240);
        folder.getChildFile ("noise/A/folder.wav").createDirectory();
        addSoundFile ("noise", "A/short.wav", true);
        addSoundFile ("noise", "A/good.wav", true);
        addSoundFile ("reverb", "01 HALL/Off.generated", true);
        runSync();

        const auto fetched = service->requests ("get_file");
        ASSERT_EQ (fetched.size(), 1u);
        EXPECT_EQ (fetched[0].parameters.at ("path"), "A/short.wav");
        EXPECT_EQ (shortFile.getSize(), 12000) << "fetched again";
        EXPECT_EQ (goodFile.getSize(), 10240) << "left alone";
    }

    TEST_F (SyncThreadTest, SoundFilePathsStayInsideTheirFolder)
    {
        makeSync ([this] (const ScriptedService::Request& r) { return serveSoundFiles (r); });
        const auto outside = folder.getChildFile ("evil.wav");
        // The first two paths climb out of the noise folder and meet at `outside`:
        // "A/../../evil.wav" goes into A, back to noise and up once more. For an absolute path or
        // one starting with "~", JUCE's getChildFile() ignores the parent folder altogether.
        for (const auto* path : {"../evil.wav", "A/../../evil.wav", "/tmp/evil.wav", "~/evil.wav"})
            addSoundFile ("noise", path, false);
        addSoundFile ("unknown kind", "A/x.wav", false);
        addSoundFile ("noise", "A/fine.wav", false);
        runSync();

        const auto fetched = service->requests ("get_file");
        ASSERT_EQ (fetched.size(), 1u) << "only the row that stays inside is fetched";
        EXPECT_EQ (fetched[0].parameters.at ("path"), "A/fine.wav");
        EXPECT_FALSE (outside.exists());
        EXPECT_TRUE (folder.getChildFile ("noise/A/fine.wav").existsAsFile());
    }

    TEST_F (SyncThreadTest, GetFileAddressesMustBeHttps)
    {
        makeSync ([] (const ScriptedService::Request&)
                  { return juce::String ("OK\nhttp://files.test/x.wav"); });
        // Starts non-empty so that the empty value checked below must come from the run.
        PreferenceKeys::downloadFileDialog.setValue ("123");
        addSoundFile ("noise", "A/x.wav", false);
        // With an account set, a run that went on would ask for the user name, so the missing
        // "get_username" request shows that it ended early.
        account = "user@example.com";
        runSync();
        EXPECT_TRUE (service->downloads().isEmpty());
        EXPECT_EQ (PreferenceKeys::downloadFileDialog.getValue(), "")
            << "the editor asks about the files again";
        EXPECT_TRUE (service->requests ("get_username").empty()) << "the run ends with the stage";
        ASSERT_EQ (events.reports().size(), 1u);
        EXPECT_EQ (events.reports()[0], Texts::get().errorInternetNoConnection.text);
    }

    TEST_F (SyncThreadTest, UserNameUnknownIsEmpty)
    {
        for (const auto* answer : {"Rain Maker", "Unknown"})
        {
            statuses.clear();
            userNames.clear();
            makeSync (
                [answer] (const ScriptedService::Request& r) {
                    return r.action == "get_username" ? juce::String ("OK\n") + answer
                                                      : juce::String ("OK\n");
                });
            account = "user@example.com";
            // The first pass has stored its start time and the test does not move the clock, so
            // without this the second pass could be refused as starting too soon.
            PreferenceKeys::sync.setValue ({});
            runSync();
            const auto expected = juce::String (answer) == "Unknown" ? juce::String() : juce::String (answer);
            // An unknown user is passed on as one empty name rather than as no call at all: the
            // expected array holds one empty string.
            EXPECT_EQ (userNames, juce::StringArray (expected));
            EXPECT_EQ (PreferenceKeys::username.getValue(), expected);
            ASSERT_EQ (service->requests ("get_username").size(), 1u);
            EXPECT_EQ (service->requests ("get_username")[0].parameters,
                       (WebParameters{{"email", "user@example.com"}}));
        }
    }

    TEST_F (SyncThreadTest, QueuedChangesAreSentGroupByGroup)
    {
        const juce::String hash = "0123456789abcdef0123456789abcdef";
        const auto presetFile = getHashedFilePath (dataFolder(), hash);
        presetFile.getParentDirectory().createDirectory();
        presetFile.replaceWithText ("preset");
        // Both columns belong to one command and travel in one request, so these three calls make
        // three requests and the progress goes in steps of a third.
        queue.putNew ({"presets", hash, ""}, {{"name", "N"}, {"author", "A"}});
        queue.putUpdates ({"presets", hash, ""}, {{"liked", "1"}});
        queue.putDelete ({"presets", "ffffffffffffffffffffffffffffffff", ""});

        bool editedMeanwhile = false;
        makeSync (
            [&] (const ScriptedService::Request& r)
            {
                if (r.action == "queue" && !editedMeanwhile)
                {
                    // An edit while the upload runs: queued after the taken rows, and kept for the next run.
                    editedMeanwhile = true;
                    queue.putUpdates ({"packs", "P", ""}, {{"teaser", "later"}});
                }
                return juce::String ("OK\n");
            });
        account = "user@example.com";
        runSync();

        const auto sent = service->requests ("queue");
        ASSERT_EQ (sent.size(), 3u);
        EXPECT_EQ (sent[0].parameters, (WebParameters{{"command", "new"},
                                                      {"table", "presets"},
                                                      {"row_key", hash},
                                                      {"row_subkey", ""},
                                                      {"column_author", "A"},
                                                      {"column_name", "N"},
                                                      {"email", "user@example.com"},
                                                      {"file_data", encodeBase64Url ("preset", 6)}}));
        EXPECT_EQ (sent[1].parameters, (WebParameters{{"command", "update"},
                                                      {"table", "presets"},
                                                      {"row_key", hash},
                                                      {"row_subkey", ""},
                                                      {"column_liked", "1"},
                                                      {"email", "user@example.com"}}));
        EXPECT_EQ (sent[2].parameters, (WebParameters{{"command", "delete"},
                                                      {"table", "presets"},
                                                      {"row_key", "ffffffffffffffffffffffffffffffff"},
                                                      {"row_subkey", ""},
                                                      {"email", "user@example.com"}}));
        EXPECT_EQ (progressOf ("Upload queue"), std::vector<float> ({0.0f, 1.0f / 3.0f, 2.0f / 3.0f}));

        const auto left = queueRows();
        ASSERT_EQ (left.size(), 1u);
        // `state` is false for a row that no run has taken. The edit came after the rows to send
        // were taken, so it was neither sent nor removed with them.
        EXPECT_EQ (left[0].column, "teaser");
        EXPECT_FALSE (left[0].state);
    }

    TEST_F (SyncThreadTest, ARejectedGroupAndTheLaterOnesStay)
    {
        queue.putUpdates ({"presets", "0123456789abcdef0123456789abcdef", ""}, {{"liked", "1"}});
        queue.putUpdates ({"presets", "0123456789abcdef0123456789abcdef", ""}, {{"name", "X"}});
        queue.putDelete ({"packs", "P", ""});
        int queued = 0;
        makeSync (
            [&] (const ScriptedService::Request& r) {
                // Counts "queue" requests alone, since && reaches the increment just for those.
                // The first is accepted and its "liked" row removed, the second is refused. The
                // delete would be accepted if it were sent, so its row staying in the queue shows
                // that the upload stopped there.
                return r.action == "queue" && ++queued == 2 ? juce::String ("Error\nrefused")
                                                            : juce::String ("OK\n");
            });
        account = "user@example.com";
        runSync();

        const auto left = queueRows();
        ASSERT_EQ (left.size(), 2u);
        EXPECT_EQ (left[0].column, "name");
        EXPECT_EQ (left[1].command, "delete");
        EXPECT_TRUE (left[0].state && left[1].state) << "taken, and sent again by the next run";
        ASSERT_EQ (events.reports().size(), 1u);
        EXPECT_TRUE (events.reports()[0].contains ("refused"));
        EXPECT_EQ (statuses.back(), SyncStatus::idle());
    }

    TEST_F (SyncThreadTest, AnExceptionIsReportedAndTheEndPublished)
    {
        // A row naming a table the library does not have makes the upload throw. The account set
        // below is needed for the run to get that far.
        ASSERT_TRUE (queueView.insert ({"update", "unknown_table", "k", "", "c", "v", false}).isNoValue());
        makeSync ({});
        account = "user@example.com";
        runSync();

        ASSERT_EQ (events.reports().size(), 1u);
        EXPECT_TRUE (events.reports()[0].startsWith ("Worker SyncThread, exception: "))
            << events.reports()[0];
        ASSERT_GE (statuses.size(), 2u);
        EXPECT_EQ (statuses[statuses.size() - 2], (SyncStatus{"", 0.0f, 4}));
        EXPECT_EQ (statuses.back(), SyncStatus::idle());
    }

    TEST_F (SyncThreadTest, StartsAreGuardedByTheLastStartOfAnyInstance)
    {
        // `lastStartAgo` is subtracted from the clock to give the stored start time, so a negative
        // value means a time still to come. The smallest int64 is a marker for text that is no
        // number and is never subtracted.
        struct Case
        {
            const char* name;
            juce::int64 lastStartAgo;
            bool starts;
        };
        // Fixes the guard's limit to the millisecond: 1999 ms after the last start is too early,
        // 2000 is enough. A time in the future or unreadable text must not block a start, or a bad
        // stored value could lock the sync out.
        const Case cases[] = {
            {"1999 ms ago", 1999, false},
            {"2000 ms ago", 2000, true},
            {"a time in the future", -60000, true},
            {"not a number", std::numeric_limits<juce::int64>::min(), true},
        };
        makeSync ({});
        for (const auto& c : cases)
        {
            PreferenceKeys::sync.setValue (c.lastStartAgo == std::numeric_limits<juce::int64>::min()
                                               ? juce::String ("soon")
                                               : juce::String (clock.now - c.lastStartAgo));
            const auto reportsBefore = events.reports().size();
            EXPECT_EQ (sync->startSync(), c.starts) << c.name;
            EXPECT_EQ (events.reports().size(), reportsBefore + (c.starts ? 0 : 1)) << c.name;
            if (c.starts)
            {
                EXPECT_EQ (PreferenceKeys::sync.getValue(), juce::String (clock.now)) << c.name;
                // The run must end before the next case, because a start is also refused while a
                // run lasts.
                ASSERT_TRUE (test::runMessageLoopUntil ([this] { return !sync->isRunning(); }));
            }
        }
        EXPECT_EQ (events.reports()[0], Texts::get().syncMessageOtherInstance.text);
    }

    TEST_F (SyncThreadTest, HeartbeatKeepsOtherInstancesOutWhileARunLasts)
    {
        std::atomic<bool> release{false};
        makeSync (
            [&] (const ScriptedService::Request&)
            {
                // Holds the run inside a request. The loop looks at `release` alone and not at the
                // exit signal, so the worker cannot end until the test sets it.
                while (!release)
                    juce::Thread::sleep (2);
                return juce::String ("OK\n");
            });
        account = "user@example.com";
        ASSERT_TRUE (sync->startSync());
        // The stored start time is now a minute old. The test has not called startSync() again, so
        // the new time has to come from the running worker. Without that refresh, other instances
        // would see a start older than 2000 ms and begin a second run.
        clock.now += 60000;
        const auto beat = juce::String (clock.now.load());
        EXPECT_TRUE (test::runMessageLoopUntil ([&] { return PreferenceKeys::sync.getValue() == beat; }));
        EXPECT_FALSE (sync->startSync()) << "a second start while the run lasts";
        release = true;
        ASSERT_TRUE (test::runMessageLoopUntil ([this] { return !sync->isRunning(); }));
    }

    TEST_F (SyncThreadTest, InstancesInTwoProcessesStartedTogetherRunOneSync)
    {
        // Two plug-in instances in processes of their own, on this library and these preferences, asked to
        // start at the same moment, round after round.
        constexpr int rounds = 12;
        const auto go = folder.getChildFile ("go");
        // Forks one instance. The parent gets the child's id back at once, or a negative value if
        // the fork failed; the child goes on below and answers through its exit code, 0 for a
        // granted start and 1 for a refused one.
        const auto startIn = [&] (int child)
        {
            const auto ready = folder.getChildFile ("ready" + juce::String (child));
            ready.deleteFile();
            const pid_t pid = ::fork();
            if (pid != 0)
                return pid;
            // An SQLite connection must not be carried across a fork, so the child opens the same
            // file anew.
            Database own (database.getPath());
            SyncThread::Library library;
            library.database = &own;
            library.dataFolder = dataFolder();
            WebThread::Connection connection;
            connection.endpoint = "https://service.test/connect_2022/v1.py";
            connection.transport = std::make_unique<ScriptedService>();
            connection.clock = std::make_unique<FakeClock> (clock);
            SyncThread instance (nullptr, nullptr, std::move (library), std::move (connection));
            ready.create();
            // Spins without sleeping, so both children react to the file at nearly the same moment
            // and their starts overlap as closely as possible.
            while (!go.exists())
                ;
            const bool started = instance.startSync();
            // Ends the thread before the process goes. _exit() then skips destructors and exit
            // handlers, so the child does not tear down the copies of the fixture's objects that
            // it got from the fork.
            instance.stop (test::waitLimitMilliseconds);
            ::_exit (started ? 0 : 1);
        };

        std::vector<int> starts;
        for (int round = 0; round < rounds; ++round)
        {
            // Without this the start of the round before could refuse both children. The go file
            // has to vanish before the fork too, or a child would start without waiting for the
            // other.
            PreferenceKeys::sync.setValue ({});
            go.deleteFile();
            const pid_t children[] = {startIn (0), startIn (1)};
            ASSERT_TRUE (children[0] > 0 && children[1] > 0);
            while (!folder.getChildFile ("ready0").exists() || !folder.getChildFile ("ready1").exists())
                juce::Thread::sleep (1);
            go.create();
            int started = 0;
            for (const auto pid : children)
            {
                int status = 0;
                ASSERT_EQ (::waitpid (pid, &status, 0), pid);
                ASSERT_TRUE (WIFEXITED (status));
                started += WEXITSTATUS (status) == 0 ? 1 : 0;
            }
            starts.push_back (started);
        }
        EXPECT_EQ (starts, std::vector<int> ((size_t)rounds, 1)) << "instances that started, round by round";
    }

    TEST_F (SyncThreadTest, EditsDuringARunAreKeptForTheNextOne)
    {
        // The library's user interface keeps editing on the message thread while the run uploads.
        for (int i = 0; i < 5; ++i)
            queue.putUpdates ({"presets", "0123456789abcdef0123456789abcdef", ""},
                              {{"name", "before " + juce::String (i)}});
        queue.putDelete ({"packs", "P", ""});
        makeSync ({});
        account = "user@example.com";
        ASSERT_TRUE (sync->startSync());
        int edits = 0;
        while (sync->isRunning())
        {
            // Each edit gets a key of its own ("Q0", "Q1" and so on), so no two merge in the queue
            // and the sums below can count them one by one. How many fall into the run depends on
            // timing.
            queue.putUpdates ({"packs", "Q" + juce::String (edits), ""}, {{"teaser", "t"}});
            ++edits;
            test::runMessageLoop (1);
        }

        // Every edit is either sent (and gone from the queue) or waits, untaken, for the next run.
        const auto sent = service->requests ("queue");
        const auto left = queueRows();
        size_t sentEdits = 0;
        for (const auto& r : sent)
            sentEdits += r.parameters.at ("row_key").startsWith ("Q") ? 1 : 0;
        // The five updates touch one column of one preset and end up in one request; the delete is
        // the other.
        EXPECT_EQ (sent.size() - sentEdits, 2u);
        // Holds for whatever split the timing gave: an edit both sent and still queued would make
        // the sum too large, a lost one too small.
        EXPECT_EQ (sentEdits + left.size(), (size_t)edits);
        for (const auto& row : left)
            EXPECT_FALSE (row.state);
    }

    TEST_F (SyncThreadTest, ASoundFileWhoseMarkCannotBeStoredIsFetchedOnceAndSaysSo)
    {
        const test::StandIn standIn;
        if (!standIn.isRunning())
            GTEST_SKIP() << "the stand-in web service is started by the CTest fixture";

        // Another program's connection to the same library file.
        Database other (database.getPath());
        // `on` is the connection that both statements run on. `spoil` makes storing the
        // "downloaded" mark fail or have no effect, and `mend` undoes that before the next case
        // writes to the table.
        struct Case
        {
            const char* name;
            const char* spoil;
            Database* on;
            const char* mend;
            bool reported;
        };
        // The first two make the update itself fail: query_only refuses writes on the worker's
        // connection, and BEGIN IMMEDIATE gives the other connection the write lock while reads
        // still work. With the trigger the update succeeds and the old value is put back, so the
        // worker gets no error and nothing is reported.
        const Case cases[] = {
            {"a read-only library", "PRAGMA query_only = ON;", &database, "PRAGMA query_only = OFF;", true},
            {"a library another program keeps locked", "BEGIN IMMEDIATE;", &other, "ROLLBACK;", true},
            {"a mark the library itself undoes",
             "CREATE TRIGGER undo_mark AFTER UPDATE ON files1 BEGIN "
             "UPDATE files1 SET downloaded = OLD.downloaded WHERE rowid = NEW.rowid; END;",
             &database, "DROP TRIGGER undo_mark;", false},
        };
        const test::ConnectionProbe probe (database); // the lock's retries pass at once
        const auto path = juce::String ("Noise/01 Rain Heavy.wav");
        for (size_t i = 0; i < std::size (cases); ++i)
        {
            const auto& c = cases[i];
            SCOPED_TRACE (c.name);
            // The stand-in's log outlives a test run: a tag of this run's own.
            const auto tag =
                "SyncThreadTest.SoundFileMark." + juce::Uuid().toString() + "." + juce::String ((int)i);
            test::run (database, "DELETE FROM files1;");
            addSoundFile ("noise", path, false);
            // The row must be in place first, since after this statement the table may refuse
            // writes.
            test::run (*c.on, c.spoil);
            WebThread::Connection connection;
            connection.endpoint = standIn.endpoint ("soundfile", tag);
            connection.transport = std::make_unique<CurlTransport> (WebLimits{}, standIn.getCaFile());
            makeSyncOn (std::move (connection));
            PreferenceKeys::sync.setValue ({});
            ASSERT_TRUE (sync->startSync());

            // A run that fetched the file again is stopped here: it would go on for as long as the service
            // answers.
            const auto fetches = [&] { return standIn.requests (tag).size(); };
            // Two requests make one fetch, so the fifth request would begin a third fetch of the
            // same file, and the wait gives up there.
            EXPECT_TRUE (test::runMessageLoopUntil ([&] { return !sync->isRunning() || fetches() > 4; }));
            // Read before stop(), after which a run that had to be stopped would look the same as
            // one that ended.
            const bool endedByItself = !sync->isRunning();
            sync->stop (test::waitLimitMilliseconds);
            test::run (*c.on, c.mend);

            EXPECT_TRUE (endedByItself);
            const auto seen = standIn.requests (tag);
            EXPECT_EQ (seen.size(), 2u) << "one \"get_file\" and one download";
            if (seen.size() >= 2)
            {
                EXPECT_EQ (seen[0]["action"].toString(), "get_file");
                EXPECT_EQ (seen[1]["action"].toString(), "GET");
            }
            EXPECT_EQ (folder.getChildFile ("noise").getChildFile (path).getSize(), 12000);

            const auto reports = events.reports();
            if (c.reported)
            {
                EXPECT_EQ (reports, std::vector<juce::String> (
                                        {Texts::get().errorSoundFileNotRecorded.format ({{"file", path}})}));
                EXPECT_EQ (PreferenceKeys::downloadFileDialog.getValue(), "")
                    << "the editor asks about the files again";
            }
            else
            {
                EXPECT_TRUE (reports.empty()) << reports[0];
            }
            events.clear();
            sync.reset();
        }
    }

    TEST_F (SyncThreadTest, StopDuringTheSoundFilesEndsQuietly)
    {
        PreferenceKeys::downloadFileDialog.setValue ("123");
        addSoundFile ("noise", "A/one.wav", false);
        addSoundFile ("noise", "A/two.wav", false);
        makeSync (
            [this] (const ScriptedService::Request& r)
            {
                // Runs on the worker's thread in the middle of the first "get_file" request and
                // still gives a good answer, so what ends the run is the exit signal and not an
                // error.
                sync->getThread().signalThreadShouldExit();
                return serveSoundFiles (r);
            });
        account = "user@example.com";
        ASSERT_TRUE (sync->startSync());
        ASSERT_TRUE (test::runMessageLoopUntil ([this] { return !sync->isRunning(); }));
        test::runMessageLoop (20);

        EXPECT_EQ (PreferenceKeys::downloadFileDialog.getValue(), "");
        EXPECT_EQ (service->requests().size(), 1u);
        ASSERT_FALSE (statuses.empty());
        EXPECT_NE (statuses.back().phase, 0) << "no end status once asked to stop";
        EXPECT_TRUE (events.reports().empty());
    }
} // namespace
} // namespace wr

namespace wr
{
namespace
{
    /** A sync that goes on to replace the library: the three library tables hold one old preset, and the
        service's library names preset files whose lines it serves. */
    class SyncReplacementTest : public SyncThreadTest
    {
    protected:
        SyncReplacementTest()
        {
            test::createLibraryTables (database);
            test::run (database, "INSERT INTO presets VALUES('old','Old','','0',71,'');");
            account = "user@example.com";
        }

        // The script answers by action and leaves the "get_files" answer to the caller, so a test
        // can spoil that one or edit the library meanwhile. `libraryText` and `onGetDb` are read
        // when the request comes, so they may still be set after this call.
        SyncThread& makeLibrarySync (std::function<juce::String (const ScriptedService::Request&)> files)
        {
            auto& worker = makeSync (
                [this, files = std::move (files)] (const ScriptedService::Request& r) -> juce::String
                {
                    if (r.action == "get_username")
                        return "OK\nRain";
                    if (r.action == "get_db")
                    {
                        onGetDb();
                        return "OK\n" + libraryText;
                    }
                    if (r.action == "get_files")
                        return "OK\n" + files (r);
                    return "OK\n";
                });
            worker.setReplacement (createLibraryReplacement (database, dataFolder()));
            return worker;
        }

        /** A library of `count` presets, each naming a file of its own. */
        void makeLibrary (int count)
        {
            // The text has one block per table: a heading with the column names, then a line per
            // row with # between the values. Packs and pack positions get a heading and no rows.
            libraryText = "#table:presets#hash#name#version#liked";
            for (int i = 0; i < count; ++i)
            {
                const auto text = "preset file " + juce::String (i);
                const auto line = encodeBase64Url (text.toRawUTF8(), text.getNumBytesAsUTF8());
                // A file's name is the MD5 of its encoded line and not of the text inside it, so a
                // line can be checked against the name it was asked by.
                names.add (md5Hex (line));
                // Looks the new name up by its position, so `names` has to be empty when this
                // method is called; the test that calls it more than once clears the list first.
                lines[names[i]] = line;
                libraryText << "\n" << names[i] << "#Preset " << i << "#71#0";
            }
            libraryText << "\n#table:packs#name\n#table:pack_positions#preset";
        }

        /** The "get_files" answer: each requested name's line. */
        juce::String serveLines (const ScriptedService::Request& r)
        {
            // The answer holds the lines in the order of the requested names, without the names
            // themselves. A name that makeLibrary() did not create would make at() throw.
            juce::StringArray answer;
            for (const auto& name : juce::StringArray::fromTokens (r.parameters.at ("file_hashes"), ",", ""))
                answer.add (lines.at (name));
            return answer.joinIntoString ("\n");
        }

        juce::String presetName (const juce::String& hash)
        {
            const auto row =
                presetsView.getRow (DatabaseTableFilterFactory<Preset>::equals (&Preset::hash, hash), 0);
            return row.hasValue() ? row.getValue().name : "(none)";
        }

        int presetCount()
        {
            return presetsView.count (*DatabaseTableFilterFactory<Preset>::noFilter()).getValue();
        }

        // Drops repeats that follow each other, so 1, 2, 3, 3, 4, 0 becomes 1, 2, 3, 4, 0, while a
        // return to an earlier phase would still show.
        std::vector<int> phases() const
        {
            std::vector<int> found;
            for (const auto& s : statuses)
                if (found.empty() || found.back() != s.phase)
                    found.push_back (s.phase);
            return found;
        }

        // Works on the same database and queue as the sync, so an edit made through it leaves a
        // queue row, which is how it gets into the new tables.
        PresetLibraryDatabase library{database, queue};
        DatabaseTableView<Preset> presetsView{database, false};
        juce::String libraryText;
        juce::StringArray names;
        std::map<juce::String, juce::String> lines;
        std::function<void()> onGetDb = [] {};
    };

    TEST_F (SyncReplacementTest, TheLibraryIsReplacedWithItsFilesAndEveryEditOfTheRunSurvives)
    {
        // With 120 files and batches of 50 there are three requests, which start at files 1, 51
        // and 101.
        makeLibrary (120);
        library.setPresetLiked ("old", true); // sent by the upload, then gone from the queue
        makeLibrarySync (
            [this] (const ScriptedService::Request& r)
            {
                if (service->requests ("get_files").size() == 1)
                    library.setPresetName (names[1], "edit while the files come");
                return serveLines (r);
            });
        // The live table holds just "old" at this time, so the edit can reach the row of names[0]
        // in the new table only by way of the queue.
        onGetDb = [this] { library.setPresetName (names[0], "edit while the library comes"); };

        // The user interface edits on the message thread while the run replaces the library.
        int uiEdits = 0;
        juce::String lastMessage;
        std::unique_ptr<StateValueListener> editor (sync->getStatusModel().addValueListener (
            false,
            [&] (SyncStatus s)
            {
                // A message may be delivered again with another progress, so an edit is made just
                // when the message changes. That gives one for each of the three batches and one
                // for "Finalize", on names[2] to names[5].
                if (s.message != lastMessage &&
                    (s.message.startsWith ("Get file") || s.message == "Finalize"))
                    library.setPresetName (names[2 + uiEdits++], "edit during " + s.message);
                lastMessage = s.message;
            }));
        runSync();

        std::vector<juce::String> batches;
        for (const auto& s : statuses)
            if (s.message.startsWith ("Get file") && (batches.empty() || batches.back() != s.message))
                batches.push_back (s.message);
        EXPECT_EQ (batches,
                   std::vector<juce::String> ({"Get file 1/120", "Get file 51/120", "Get file 101/120"}));
        EXPECT_EQ (progressOf ("Get file"), std::vector<float> ({0.0f, 50.0f / 120.0f, 100.0f / 120.0f}));
        EXPECT_EQ (phases(), std::vector<int> ({1, 2, 3, 4, 0}));
        EXPECT_TRUE (events.reports().empty()) << events.reports()[0];
        EXPECT_EQ (service->requests ("get_db")[0].parameters.at ("preset_version"), "71");

        EXPECT_EQ (presetCount(), 120) << "the old preset went with the old table";
        for (const auto& name : names)
            ASSERT_TRUE (getHashedFilePath (dataFolder(), name).existsAsFile()) << name;
        EXPECT_EQ (presetName (names[0]), "edit while the library comes");
        EXPECT_EQ (presetName (names[1]), "edit while the files come");
        ASSERT_EQ (uiEdits, 4);
        for (int i = 0; i < uiEdits; ++i)
            EXPECT_TRUE (presetName (names[2 + i]).startsWith ("edit during")) << i;

        // The queue holds exactly the run's edits, untaken, for the next upload (the worker's and the
        // interface's edits may interleave).
        const auto left = queueRows();
        // Six rows: one edit at "get_db", one at "get_files" and four from the listener. The
        // "liked" edit on the old preset was uploaded and is gone.
        ASSERT_EQ (left.size(), 2u + (size_t)uiEdits);
        std::set<juce::String> keys;
        for (const auto& row : left)
        {
            EXPECT_TRUE (names.indexOf (row.row_key) >= 0 && names.indexOf (row.row_key) < 2 + uiEdits)
                << row.row_key;
            EXPECT_EQ (row.value, presetName (row.row_key));
            EXPECT_FALSE (row.state);
            keys.insert (row.row_key);
        }
        EXPECT_EQ (keys.size(), left.size());
    }

    TEST_F (SyncReplacementTest, AFailedStageReportsAndLeavesTheLiveTables)
    {
        // `report` holds the beginning of the expected report, and `filesWritten` is how far the
        // files got before the run failed: two when the third line is bad, three when the swap
        // itself fails.
        struct Case
        {
            const char* name;
            bool badThirdLine;
            bool unknownTableQueued;
            int filesWritten;
            juce::String report;
        };
        const Case cases[]{
            {"a bad third line", true, false, 2, Texts::get().errorInternetConnectionBroken.text},
            {"a queued command the copies cannot take", false, true, 3,
             "The library could not be replaced: "},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            // makeLibrary() gives the same names in both passes, so files left from the first
            // would be counted as written by the second.
            dataFolder().deleteRecursively();
            statuses.clear();
            names.clear();
            lines.clear();
            makeLibrary (3);
            makeLibrarySync (
                [this, &c] (const ScriptedService::Request& r)
                {
                    auto answer = serveLines (r);
                    // Keeps the answer up to its last line break and puts the first file's line in
                    // place of the third. It is a proper line, but its MD5 is not the third name,
                    // so two files are written and the third is refused.
                    if (c.badThirdLine)
                        answer = answer.upToLastOccurrenceOf ("\n", true, false) + lines.at (names[0]);
                    // Queued while the files come, which is after the upload. Were it queued
                    // before the run, the row would make the upload throw and the replacement
                    // would not be reached.
                    if (c.unknownTableQueued)
                        queue.putUpdates ({"no_such_table", "k", ""}, {{"x", "1"}});
                    return answer;
                });
            runSync();

            EXPECT_EQ (presetCount(), 1);
            EXPECT_EQ (presetName ("old"), "Old");
            int written = 0;
            for (const auto& name : names)
                written += getHashedFilePath (dataFolder(), name).existsAsFile() ? 1 : 0;
            EXPECT_EQ (written, c.filesWritten);
            ASSERT_EQ (events.reports().size(), 1u);
            EXPECT_TRUE (events.reports()[0].startsWith (c.report)) << events.reports()[0];
            EXPECT_EQ (phases().back(), 0);
            EXPECT_EQ (queueRows().size(), c.unknownTableQueued ? 1u : 0u) << "a failed swap keeps the queue";
            sync->stop (test::waitLimitMilliseconds);
            sync.reset();
            events.clear();
            // Moves well past the 2000 ms guard, so the next pass may start although this one's
            // start time is still stored.
            clock.now += 10000;
            test::run (database, "DELETE FROM queue;");
        }
    }

    TEST_F (SyncReplacementTest, AWholeSyncAgainstTheStandInService)
    {
        const test::StandIn standIn;
        if (!standIn.isRunning())
            GTEST_SKIP() << "the stand-in web service is started by the CTest fixture";
        WebThread::Connection connection;
        connection.endpoint = standIn.endpoint ("library", "whole-sync");
        connection.transport = std::make_unique<CurlTransport> (WebLimits{}, standIn.getCaFile());
        // Goes over the curl transport, so `service` stays null here and the checks read the
        // database, the files and the recorded events instead.
        makeSyncOn (std::move (connection))
            .setReplacement (createLibraryReplacement (database, dataFolder()));
        runSync();

        EXPECT_TRUE (events.reports().empty()) << events.reports()[0];
        EXPECT_EQ (userNames, juce::StringArray ("Rain"));
        // Two presets from the service; the old one went with the old table.
        EXPECT_EQ (presetCount(), 2);
        const auto rows = presetsView.getRows (*DatabaseTableFilterFactory<Preset>::noFilter(), 0,
                                               DatabaseTableView<Preset>::allRows);
        ASSERT_TRUE (rows.hasValue());
        for (const auto& row : rows.getValue())
        {
            EXPECT_TRUE (row.name.startsWith ("Stand-in ")) << row.name;
            EXPECT_TRUE (getHashedFilePath (dataFolder(), row.hash).existsAsFile()) << row.hash;
        }
    }
} // namespace
} // namespace wr
