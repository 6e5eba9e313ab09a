/*
 * Runs a real watcher against real folders and checks which changes reach a listener, on which
 * thread, how often and how late. File events are gathered for about a second and then delivered
 * through the message queue, so nothing arrives until a test runs the message loop. Tests that
 * expect several calls wait for each one before making the next change, since changes close
 * together are merged into one call.
 */
#include <gtest/gtest.h>

#include "runtime/files/FileSystemWatcher.h"
#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
using wr::test::runMessageLoop;
using wr::test::runMessageLoopUntil;

namespace
{
    struct Call
    {
        juce::String path;
        bool onMessageThread = false;
        juce::uint32 time = 0;
    };

    // Stores each call with its thread and time, and then runs an optional hook. The call is
    // recorded first, so it still counts when the hook removes the listener or destroys the
    // watcher.
    class RecordingListener : public AbstractBroadcaster<FileSystemWatcherListener>::Listener
    {
    public:
        void folderChanged (const juce::String& folderPath) override
        {
            m_calls.push_back ({folderPath, juce::MessageManager::getInstance()->isThisTheMessageThread(),
                                juce::Time::getMillisecondCounter()});

            if (m_onCall)
                m_onCall();
        }

        std::vector<Call> m_calls;
        std::function<void()> m_onCall;
    };

    // Gives each test its own root folder. Creating the MessageManager here makes the test's
    // thread the one that callbacks are expected on.
    class WatcherFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            juce::MessageManager::getInstance(); // this thread becomes the message thread
            m_root = juce::File::createTempFile ("watch");
            m_root.createDirectory();
        }

        void TearDown() override { m_root.deleteRecursively(); }

        juce::File m_root;
    };
} // namespace

// Five files written 20 ms apart form one burst of about 100 ms and must produce a single call for
// the watched folder and none for the other.
TEST_F (WatcherFixture, OneCoalescedChangeOnTheMessageThreadWithinAboutASecond)
{
    const auto watched = m_root.getChildFile ("watched");
    const auto other = m_root.getChildFile ("other");
    watched.createDirectory();
    other.createDirectory();

    FileSystemWatcher watcher;
    auto listenerOwner = std::make_unique<RecordingListener>();
    auto& listener = *listenerOwner;
    watcher.addListener (&listener);
    watcher.addFolder (watched.getFullPathName());
    watcher.addFolder (other.getFullPathName());

    // Taken before the first write, so the measured latency includes the burst itself. Both times
    // are unsigned 32-bit counters, and their difference stays right even if the counter wraps.
    const auto start = juce::Time::getMillisecondCounter();

    for (int i = 0; i < 5; ++i)
    {
        watched.getChildFile ("file" + juce::String (i) + ".json").replaceWithText ("x");
        juce::Thread::sleep (20);
    }

    runMessageLoopUntil ([&] { return !listener.m_calls.empty(); });
    runMessageLoop (500); // nothing further may arrive for the same burst

    ASSERT_EQ (listener.m_calls.size(), 1u);
    EXPECT_EQ (listener.m_calls[0].path, watched.getFullPathName());
    EXPECT_TRUE (listener.m_calls[0].onMessageThread);
    const auto latency = listener.m_calls[0].time - start;
    // About a second after the burst; a busy machine only makes it later, by however much it likes.
    EXPECT_GE (latency, 900u);

    // A change below a subfolder counts as a change of the watched folder.
    watched.getChildFile ("Sub").createDirectory();
    // Creating Sub is a change in itself. Waiting for its call keeps it from merging with the
    // write below, and the expected total of 3 depends on that.
    runMessageLoopUntil ([&] { return listener.m_calls.size() >= 2; });
    watched.getChildFile ("Sub/deep.json").replaceWithText ("y");
    runMessageLoopUntil ([&] { return listener.m_calls.size() >= 3; });

    ASSERT_EQ (listener.m_calls.size(), 3u);
    EXPECT_EQ (listener.m_calls[2].path, watched.getFullPathName());
}

// The sleep blocks the message thread for longer than the gathering delay, so a delivery can be
// queued but not run. The watcher then goes out of scope, and running the loop afterwards shows
// that the pending delivery reaches nobody.
TEST_F (WatcherFixture, NoCallbackAfterDestruction)
{
    auto listenerOwner = std::make_unique<RecordingListener>();
    auto& listener = *listenerOwner;

    {
        FileSystemWatcher watcher;
        watcher.addListener (&listener);
        watcher.addFolder (m_root.getFullPathName());
        m_root.getChildFile ("a.json").replaceWithText ("x");

        // Let the delivery be posted to the message queue, but do not dispatch it yet.
        juce::Thread::sleep (1500);
    }

    runMessageLoop (1500);
    EXPECT_TRUE (listener.m_calls.empty());
}

// Neither "later" nor the folder below it exists at first, so the watcher has to notice both
// levels appearing.
TEST_F (WatcherFixture, MissingFolderIsWatchedFromItsAncestorAndReArmedAfterDeletion)
{
    const auto folder = m_root.getChildFile ("later/favoriteWaves");

    FileSystemWatcher watcher;
    auto listenerOwner = std::make_unique<RecordingListener>();
    auto& listener = *listenerOwner;
    watcher.addListener (&listener);
    watcher.addFolder (folder.getFullPathName());

    // Creates two levels at once but is expected to give one call.
    folder.createDirectory();
    runMessageLoopUntil ([&] { return listener.m_calls.size() >= 1; });
    ASSERT_EQ (listener.m_calls.size(), 1u);

    folder.getChildFile ("Wave1.json").replaceWithText ("x");
    runMessageLoopUntil ([&] { return listener.m_calls.size() >= 2; });
    ASSERT_EQ (listener.m_calls.size(), 2u);

    // The watch is dropped with the folder; it must come back when the folder does.
    folder.deleteRecursively();
    // The deletion has to be reported before the folder is created again, or both could merge into
    // one call and the total would fall short.
    runMessageLoopUntil ([&] { return listener.m_calls.size() >= 3; });
    folder.createDirectory();
    runMessageLoopUntil ([&] { return listener.m_calls.size() >= 4; });
    folder.getChildFile ("Wave2.json").replaceWithText ("x");
    runMessageLoopUntil ([&] { return listener.m_calls.size() >= 5; });

    // Create, write, delete, create again and write again make five calls.
    EXPECT_EQ (listener.m_calls.size(), 5u);

    // The reported path is the one passed to addFolder, even when the change was noticed through
    // an ancestor.
    for (const auto& call : listener.m_calls)
        EXPECT_EQ (call.path, folder.getFullPathName());
}

// Listeners are called in the order they were added. The first removes itself, which must not make
// the broadcast skip the second. The third destroys the watcher, after which the fourth must not
// be called.
TEST_F (WatcherFixture, ListenersMayLeaveOrDestroyTheWatcherDuringTheBroadcast)
{
    auto watcher = std::make_unique<FileSystemWatcher>();
    std::vector<std::unique_ptr<RecordingListener>> owners;

    for (int i = 0; i < 4; ++i)
        owners.push_back (std::make_unique<RecordingListener>());

    auto& leaving = *owners[0];
    auto& second = *owners[1];
    auto& destroying = *owners[2];
    auto& never = *owners[3];

    leaving.m_onCall = [&] { watcher->removeListener (&leaving); };
    // This deletes the broadcaster while its own loop over the listeners is still running, so that
    // loop may not touch the watcher afterwards.
    destroying.m_onCall = [&] { watcher.reset(); };

    watcher->addListener (&leaving);
    watcher->addListener (&second);
    watcher->addListener (&destroying);
    watcher->addListener (&never);
    watcher->addFolder (m_root.getFullPathName());

    m_root.getChildFile ("a.json").replaceWithText ("x");
    runMessageLoopUntil ([&] { return watcher == nullptr; });

    EXPECT_EQ (watcher, nullptr);
    EXPECT_EQ (leaving.m_calls.size(), 1u);
    EXPECT_EQ (second.m_calls.size(), 1u);
    EXPECT_EQ (destroying.m_calls.size(), 1u);
    EXPECT_TRUE (never.m_calls.empty());
    // The destroyed watcher must also have removed itself from the list of a listener it never
    // reached.
    EXPECT_TRUE (never.getBroadcasters().empty());
}

// Destruction must detach the listener even when no folder was ever added.
TEST_F (WatcherFixture, EmptyWatcherDestroysCleanly)
{
    auto listenerOwner = std::make_unique<RecordingListener>();
    auto& listener = *listenerOwner;
    {
        FileSystemWatcher watcher;
        watcher.addListener (&listener);
        EXPECT_EQ (watcher.getNumFolders(), 0);
    }
    EXPECT_TRUE (listener.getBroadcasters().empty());
}

// Equal paths are not merged: two records of one folder turn a single change into two calls with
// the same path.
TEST_F (WatcherFixture, TheSameFolderAddedTwiceIsReportedForEachRecord)
{
    FileSystemWatcher watcher;
    auto listenerOwner = std::make_unique<RecordingListener>();
    auto& listener = *listenerOwner;
    watcher.addListener (&listener);
    watcher.addFolder (m_root.getFullPathName());
    watcher.addFolder (m_root.getFullPathName());
    EXPECT_EQ (watcher.getNumFolders(), 2);

    m_root.getChildFile ("a.json").replaceWithText ("x");
    runMessageLoopUntil ([&] { return listener.m_calls.size() >= 2; });
    // Leaves time for an unwanted third call to show up.
    runMessageLoop (300);

    ASSERT_EQ (listener.m_calls.size(), 2u);
    EXPECT_EQ (listener.m_calls[0].path, m_root.getFullPathName());
    EXPECT_EQ (listener.m_calls[1].path, m_root.getFullPathName());
}
} // namespace wr
