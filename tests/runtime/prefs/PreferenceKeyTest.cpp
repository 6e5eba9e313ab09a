/*
 * Checks that preferences survive in an XML file that several threads and processes share. A key
 * object turns its name into a stored name, and a store reads or writes that name in the file of
 * its domain. The fixture moves the configuration folder to a temporary place, so each test starts
 * without stored values. Child processes are forked to show that values travel through the file
 * and not through memory.
 */
#include <gtest/gtest.h>

#include "runtime/prefs/PreferenceKey.h"
#include "runtime/prefs/PreferenceStore.h"
#include "support/TemporaryEnvironment.h"

#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace wr
{
namespace
{
    /** Points the XDG configuration folder at a fresh temporary folder for one test. */
    class PreferencesFixture : public ::testing::Test
    {
    protected:
        // A failed assertion here keeps the test body from running without its temporary folder.
        void SetUp() override { ASSERT_TRUE (m_folder.isDirectory()); }

        /** Runs the function in a forked child; true when the child exited with status 0. */
        static pid_t spawn (const std::function<bool()>& body)
        {
            // The child leaves through _exit, which skips destructors and exit handlers. Otherwise
            // it could delete the temporary folder that the parent is still using, or go on
            // running the parent's tests.
            const pid_t pid = ::fork();

            if (pid == 0)
                ::_exit (body() ? 0 : 1);

            return pid;
        }

        // True only if the child was started, ended normally and returned status 0. A failed fork
        // gives -1 and is refused before waitpid, which would take -1 to mean any child.
        static bool waitFor (pid_t pid)
        {
            int status = 0;
            return pid > 0 && ::waitpid (pid, &status, 0) == pid && WIFEXITED (status) &&
                   WEXITSTATUS (status) == 0;
        }

        // Must stay declared before the reference below, because members are initialised in this
        // order and the reference is taken from this object.
        wr::test::TemporaryConfigHome m_preferences{"prefs"};
        const juce::File& m_folder = m_preferences.getFolder();
    };
} // namespace

TEST_F (PreferencesFixture, StoredNamesOfTheThreeForms)
{
    struct Case
    {
        // Held through the base class so that one array can contain all three forms and
        // getStoredName picks the right one at run time.
        std::unique_ptr<PreferenceKey> key;
        const char* storedName;
    };

    // The parts are joined without a separator: name, then version, then variant.
    Case cases[] = {
        {std::make_unique<PreferenceKey> ("Scaling"), "Scaling"},
        {std::make_unique<PreferenceKeyWithVersion> ("LastUpdateCheck"), "LastUpdateCheck3.5.2"},
        {std::make_unique<PreferenceKeyWithVersionAndVariant> ("MasterPolyphony"),
         "MasterPolyphony3.5.2Full"},
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.key->getStoredName(), juce::String (c.storedName));

    EXPECT_EQ (PreferenceKey::getDomain(), juce::String ("com.quorvane.warpelrack3"));
}

// The same name in three forms gives three stored names, so writing one must leave the other two
// empty.
TEST_F (PreferencesFixture, ReadWriteClearAndFormsAreSeparate)
{
    const PreferenceKey plain ("MasterPolyphony");
    const PreferenceKeyWithVersion versioned ("MasterPolyphony");
    const PreferenceKeyWithVersionAndVariant variant ("MasterPolyphony");

    EXPECT_EQ (plain.getValue(), juce::String());

    variant.setValue ("16");
    EXPECT_EQ (variant.getValue(), juce::String ("16"));
    EXPECT_EQ (plain.getValue(), juce::String());
    EXPECT_EQ (versioned.getValue(), juce::String());

    // The store lives in the XDG configuration folder, under the domain's name.
    EXPECT_TRUE (m_folder.getChildFile ("com.quorvane.warpelrack3.xml").existsAsFile());

    // Writing an empty text clears the key. A cleared key and one that was never written both read
    // as empty.
    variant.setValue ({});
    EXPECT_EQ (variant.getValue(), juce::String());
}

TEST_F (PreferencesFixture, ValuesRoundTripExactlyAndKeysAreCaseSensitive)
{
    const auto store = PreferenceStore::forDomain ("test.domain");
    // Line breaks, markup characters, text beyond ASCII and outer spaces are what an XML file
    // easily alters when it isn't escaped with care.
    const juce::String texts[] = {"line one\nline two\r\n", "quotes \" and ' and <tags> & amps",
                                  juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9 \xe2\x82\xac"), "  padded  "};

    for (const auto& text : texts)
    {
        ASSERT_TRUE (store.setValue ("Key", text));
        EXPECT_EQ (PreferenceStore::forDomain ("test.domain").getValue ("Key"), text);
    }

    ASSERT_TRUE (store.setValue ("key", "lower"));
    EXPECT_EQ (store.getValue ("key"), juce::String ("lower"));
    // "Key" still holds the last text from the loop, so writing "key" did not overwrite it.
    EXPECT_EQ (store.getValue ("Key"), texts[3]);
}

// The lock file may stay beside the store, but any other file would be left over from a write.
TEST_F (PreferencesFixture, WriteLeavesNoTemporaryFiles)
{
    const auto store = PreferenceStore::forDomain ("test.domain");

    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE (store.setValue ("k" + juce::String (i), juce::String (i)));

    for (const auto& entry : juce::RangedDirectoryIterator (m_folder, false, "*", juce::File::findFiles))
    {
        const auto name = entry.getFile().getFileName();
        EXPECT_TRUE (name == "test.domain.xml" || name == "test.domain.xml.lock") << name;
    }
}

TEST_F (PreferencesFixture, CorruptStoreReadsEmptyAndIsKeptAsideOnWrite)
{
    const auto store = PreferenceStore::forDomain ("test.domain");
    // Cut off in the middle of an element. Although the value 1 can be seen in the text, the store
    // must read as empty and not recover part of it.
    const juce::String garbage = "<PREFERENCES><VALUE name=\"a\" value=\"1\"";
    ASSERT_TRUE (store.getFile().replaceWithText (garbage));

    EXPECT_EQ (store.getValue ("a"), juce::String());

    // The next write must succeed and start a new store, while the unreadable text moves to a
    // sibling file unchanged.
    ASSERT_TRUE (store.setValue ("b", "2"));
    EXPECT_EQ (store.getValue ("b"), juce::String ("2"));
    EXPECT_EQ (store.getFile().getSiblingFile ("test.domain.xml.corrupt").loadFileAsString(), garbage);
}

TEST_F (PreferencesFixture, AnotherProcessSeesTheWrite)
{
    const PreferenceKey key ("Username");

    ASSERT_TRUE (waitFor (spawn (
        [&]
        {
            // The child only has a copy of the parent's memory, so the parent can see this value
            // through the file alone.
            key.setValue ("written by child");
            return true;
        })));

    EXPECT_EQ (key.getValue(), juce::String ("written by child"));

    // And the other way round: a child reads what this process wrote after the child's start.
    key.setValue ("written by parent");
    EXPECT_TRUE (waitFor (spawn ([&] { return key.getValue() == "written by parent"; })));
}

// Each write has to read the whole file, change one key and put the file back. Without a lock that
// covers both threads and processes, two writers could start from the same content and one key
// would be lost. Four children with two threads each and three parent threads write 40 keys
// apiece, 440 in all.
TEST_F (PreferencesFixture, ConcurrentWritersInProcessesAndThreadsLoseNoKey)
{
    constexpr int processes = 4;
    constexpr int threads = 3;
    constexpr int keysEach = 40;
    const auto store = PreferenceStore::forDomain ("test.domain");

    auto writeKeys = [store] (const juce::String& prefix)
    {
        bool ok = true;

        // The write comes before "&& ok", so an earlier failure does not skip the remaining keys.
        for (int i = 0; i < keysEach; ++i)
            ok = store.setValue (prefix + juce::String (i), prefix + "=" + juce::String (i)) && ok;

        return ok;
    };

    std::vector<pid_t> children;

    // The children are forked before the parent starts its own threads. A fork copies only the
    // calling thread, so a lock held by another one at that moment would stay locked in the child.
    for (int p = 0; p < processes; ++p)
        children.push_back (spawn (
            [&, p]
            {
                // Each child writes from several threads at once as well.
                std::atomic<bool> ok{true};
                std::vector<std::thread> workers;

                for (int t = 0; t < 2; ++t)
                    workers.emplace_back (
                        [&, t]
                        {
                            if (!writeKeys ("p" + juce::String (p) + "t" + juce::String (t) + "_"))
                                ok = false;
                        });

                // The workers use the local flag by reference, so they must finish before it is
                // read and goes out of scope.
                for (auto& w : workers)
                    w.join();

                return ok.load();
            }));

    std::vector<std::thread> workers;
    std::atomic<bool> parentOk{true};

    // The index is captured by value because the loop changes it while earlier threads may still
    // be reading it.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back (
            [&, t]
            {
                if (!writeKeys ("parent" + juce::String (t) + "_"))
                    parentOk = false;
            });

    for (auto& w : workers)
        w.join();

    // Waiting for the children before reading makes sure that their last writes are in the file.
    for (auto pid : children)
        EXPECT_TRUE (waitFor (pid));

    EXPECT_TRUE (parentOk.load());

    juce::StringArray prefixes;

    for (int p = 0; p < processes; ++p)
        for (int t = 0; t < 2; ++t)
            prefixes.add ("p" + juce::String (p) + "t" + juce::String (t) + "_");

    for (int t = 0; t < threads; ++t)
        prefixes.add ("parent" + juce::String (t) + "_");

    int missing = 0;

    // Each value repeats its prefix and number, for example "p0t1_=7" under "p0t1_7", so a value
    // stored under the wrong key counts as missing too.
    for (const auto& prefix : prefixes)
        for (int i = 0; i < keysEach; ++i)
            if (store.getValue (prefix + juce::String (i)) != prefix + "=" + juce::String (i))
                ++missing;

    EXPECT_EQ (missing, 0);
}
} // namespace wr
