/*
 * Watches folders through inotify and tells listeners on the message thread which folder changed.
 * A worker thread sleeps in poll on two descriptors, one for file events and one that wakes it for
 * stopping. An event marks its folder as pending with a deadline, and once that has passed the
 * folder's index is posted to the message thread, where the watcher turns it back into a path. The
 * engine and the watcher append to their folder lists in step, so one index means the same folder
 * in both. A mutex guards the engine's folders and watch table, which addFolder and the worker
 * share.
 */
#include "runtime/files/FileSystemWatcher.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;

    // IN_ONLYDIR makes adding a watch fail when the path is no longer a folder, for example
    // because it was replaced after the check.
    constexpr std::uint32_t watchMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                        IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

    /** Subfolders watched per folder at most, so that a huge tree cannot exhaust the watches. */
    constexpr int maxWatchedSubfolders = 1000;

    // Uses stat, which follows links, so a link to a folder counts as a folder here.
    bool isFolder (const std::string& path)
    {
        struct stat info
        {
        };
        return ::stat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
    }

    // "/a/b" gives "/a", and both "/a" and "/" give "/", so repeated calls always end at the root.
    std::string parentOf (const std::string& path)
    {
        const auto slash = path.find_last_of ('/');

        if (slash == std::string::npos || slash == 0)
            return "/";

        return path.substr (0, slash);
    }
} // namespace

/** The inotify side of the watcher: a thread that reads events, keeps the watches of every folder
    armed and hands coalesced changes to the message thread. Shared with the posted deliveries, so
    that a delivery that runs after the watcher is gone finds it detached and does nothing. */
class FileSystemWatcher::Engine : public std::enable_shared_from_this<Engine>
{
public:
    Engine()
    {
        // Non-blocking, so that readEvents() can read until the queue is empty without getting
        // stuck.
        m_inotify = ::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);
        m_wakeUp = ::eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);
    }

    ~Engine()
    {
        // The thread must have ended before the descriptors it polls are closed. After an earlier
        // stop() the thread is no longer joinable, so a second call does no harm.
        stop();

        if (m_inotify >= 0)
            ::close (m_inotify);

        if (m_wakeUp >= 0)
            ::close (m_wakeUp);
    }

    void start()
    {
        if (m_inotify >= 0 && m_wakeUp >= 0)
            m_thread = std::thread ([this] { run(); });
    }

    void stop()
    {
        // Set before the signal, so that the woken thread sees it. Without the signal, a poll that
        // has no time limit would keep the join waiting until some file event arrives.
        m_stopping = true;
        signal();

        if (m_thread.joinable())
            m_thread.join();
    }

    int addFolder (const juce::String& path)
    {
        std::lock_guard<std::mutex> lock (m_mutex);

        Folder folder;
        folder.path = juce::File (path).getFullPathName().toStdString();
        m_folders.push_back (std::move (folder));

        const auto index = static_cast<int> (m_folders.size()) - 1;
        // Arming needs no wake-up of the thread: the new watches report through the inotify
        // descriptor it already polls.
        armLocked (m_folders.back());
        return index;
    }

    /** Only touched on the message thread: the watcher that deliveries go to, null once it is gone. */
    FileSystemWatcher* m_watcher = nullptr;

private:
    struct Folder
    {
        std::string path;
        std::set<int> ownWatches; ///< the folder and its subfolders
        int ancestorWatch = -1;   ///< the nearest existing ancestor while the folder is missing
        // The state found by the last arming; rearmAllLocked() compares against it to notice a
        // folder that appeared or vanished.
        bool exists = false;
        bool pending = false;
        // Meaningful only while pending is set.
        Clock::time_point deadline;
    };

    void signal()
    {
        if (m_wakeUp >= 0)
        {
            // An eventfd takes writes of eight bytes, which are added to its counter; a counter
            // above zero makes poll return.
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write (m_wakeUp, &one, sizeof (one));
        }
    }

    int addWatchLocked (const std::string& path)
    {
        // inotify returns the same descriptor when the same folder is watched again, so
        // overlapping folders share one watch and re-arming keeps the existing numbers.
        const int wd = ::inotify_add_watch (m_inotify, path.c_str(), watchMask);

        if (wd >= 0)
            m_watchPaths[wd] = path;

        return wd;
    }

    /** Watches the folder and its subfolders, or its nearest existing ancestor while it is missing. */
    void armLocked (Folder& folder)
    {
        // Only the records are cleared; the kernel's watches stay until rearmAllLocked() removes
        // those that were not claimed again.
        folder.ownWatches.clear();
        folder.ancestorWatch = -1;
        folder.exists = isFolder (folder.path);

        if (folder.exists)
        {
            std::vector<std::string> queue{folder.path};
            int added = 0;

            // The folder itself counts too, so the loop stops after 1001 watches: the folder and
            // 1000 subfolders.
            while (!queue.empty() && added <= maxWatchedSubfolders)
            {
                const auto path = queue.back();
                queue.pop_back();

                // The watch is set before the listing, so a subfolder created meanwhile raises an
                // event that leads to another arming.
                const int wd = addWatchLocked (path);

                if (wd < 0)
                    continue;

                folder.ownWatches.insert (wd);
                ++added;

                // Links are not followed, which keeps the walk inside the tree and out of cycles.
                for (const auto& entry : juce::RangedDirectoryIterator (juce::File (path), false, "*",
                                                                        juce::File::findDirectories |
                                                                            juce::File::ignoreHiddenFiles))
                    if (!entry.getFile().isSymbolicLink())
                        queue.push_back (entry.getFile().getFullPathName().toStdString());
            }

            return;
        }

        // If "/a/b/c" is missing and only "/a" exists, "/a/b" is tried first and then "/a" is
        // watched. Once "b" is created there, the next arming moves the watch closer.
        for (auto ancestor = parentOf (folder.path);; ancestor = parentOf (ancestor))
        {
            if (isFolder (ancestor))
            {
                folder.ancestorWatch = addWatchLocked (ancestor);
                return;
            }

            // The root is its own parent, so without this the loop would not end.
            if (ancestor == "/")
                return;
        }
    }

    /** Re-arms every folder and drops the watches no folder needs any more. */
    void rearmAllLocked (Clock::time_point now)
    {
        for (auto& folder : m_folders)
        {
            // Read first, because armLocked() overwrites it.
            const bool existed = folder.exists;
            armLocked (folder);

            // Appearing or disappearing is a change of the folder.
            if (existed != folder.exists)
                markLocked (folder, now);
        }

        // Collected after all folders are armed, since a watch that one folder gave up may still
        // serve another.
        std::set<int> needed;

        for (const auto& folder : m_folders)
        {
            needed.insert (folder.ownWatches.begin(), folder.ownWatches.end());

            if (folder.ancestorWatch >= 0)
                needed.insert (folder.ancestorWatch);
        }

        for (auto it = m_watchPaths.begin(); it != m_watchPaths.end();)
        {
            // For a deleted folder the kernel has dropped the watch already; the removal then
            // fails harmlessly and the record goes anyway. A successful removal queues IN_IGNORED,
            // which causes one more arming.
            if (needed.count (it->first) == 0)
            {
                ::inotify_rm_watch (m_inotify, it->first);
                it = m_watchPaths.erase (it);
            }
            else
            {
                ++it;
            }
        }
    }

    void markLocked (Folder& folder, Clock::time_point now)
    {
        // Only the first change opens the window. Later ones do not move the deadline, so a steady
        // stream of changes cannot postpone the delivery forever.
        if (!folder.pending)
        {
            folder.pending = true;
            folder.deadline = now + std::chrono::milliseconds (latencyMilliseconds);
        }
    }

    /** Reads what is queued; returns false when the descriptor failed. */
    bool readEvents()
    {
        // Aligned because the bytes are read as inotify_event structures in place.
        alignas (inotify_event) char buffer[16384];
        bool rearm = false;
        bool overflow = false;
        std::vector<int> changedWatches;

        for (;;)
        {
            const auto length = ::read (m_inotify, buffer, sizeof (buffer));

            if (length < 0)
            {
                if (errno == EINTR)
                    continue;

                // The queue is drained, which is the normal way out of the loop.
                if (errno == EAGAIN)
                    break;

                return false;
            }

            if (length == 0)
                break;

            for (char* p = buffer; p < buffer + length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (p);
                // The name after the header has a variable length, given by len; stepping on here
                // lets the continue below go to the next event.
                p += sizeof (inotify_event) + event->len;

                if ((event->mask & IN_Q_OVERFLOW) != 0)
                {
                    // An overflow belongs to no particular watch and events were lost, so below
                    // every folder is treated as changed.
                    overflow = true;
                    continue;
                }

                // A watch has ended, or a watched folder was deleted or moved away from its
                // recorded path.
                if ((event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0)
                    rearm = true;

                // Subfolders that come or go change the set of folders to watch; plain files do
                // not.
                if ((event->mask & IN_ISDIR) != 0 &&
                    (event->mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) != 0)
                    rearm = true;

                if ((event->mask & IN_IGNORED) == 0)
                    changedWatches.push_back (event->wd);
            }
        }

        // Locked only after reading, which needs nothing but the descriptor and local variables.
        std::lock_guard<std::mutex> lock (m_mutex);
        const auto now = Clock::now();

        for (auto& folder : m_folders)
        {
            if (overflow)
            {
                markLocked (folder, now);
                continue;
            }

            for (int wd : changedWatches)
            {
                if (folder.ownWatches.count (wd) != 0)
                {
                    markLocked (folder, now);
                    break;
                }

                // Something happened next to a missing folder: it may have been created.
                if (wd == folder.ancestorWatch)
                    rearm = true;
            }
        }

        // After an overflow the watches may have missed new subfolders: arm everything again.
        if (rearm || overflow)
            rearmAllLocked (now);

        return true;
    }

    /** Hands the folders whose window has closed to the message thread; returns the time to wait. */
    int deliverDue()
    {
        std::vector<int> due;
        // poll takes -1 as no time limit, which is right while nothing is pending.
        int wait = -1;

        {
            std::lock_guard<std::mutex> lock (m_mutex);
            const auto now = Clock::now();

            for (size_t i = 0; i < m_folders.size(); ++i)
            {
                auto& folder = m_folders[i];

                if (!folder.pending)
                    continue;

                if (folder.deadline <= now)
                {
                    // Cleared before the posting, so a change from now on opens a new window and
                    // gets its own delivery.
                    folder.pending = false;
                    due.push_back (static_cast<int> (i));
                }
                else
                {
                    const auto left =
                        std::chrono::duration_cast<std::chrono::milliseconds> (folder.deadline - now);
                    // The cast drops fractions, so one is added: 4.6 ms left gives 5, and 0.4 ms
                    // gives 1 rather than a poll that returns at once, over and over.
                    const int ms = static_cast<int> (left.count()) + 1;
                    wait = wait < 0 ? ms : std::min (wait, ms);
                }
            }
        }

        // Posted after the lock is released, so the mutex is not held while calling into the
        // message queue.
        for (int index : due)
        {
            juce::MessageManager::callAsync (
                [engine = shared_from_this(), index]
                {
                    if (auto* watcher = engine->m_watcher)
                        watcher->deliver (index);
                });
        }

        return wait;
    }

    void run()
    {
        while (!m_stopping)
        {
            // Runs before each poll, since the events just read may have set a deadline that
            // shortens the wait.
            const int wait = deliverDue();

            pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_wakeUp, POLLIN, 0}};
            const int ready = ::poll (fds, 2, wait);

            if (m_stopping)
                break;

            if (ready < 0)
            {
                if (errno == EINTR)
                    continue;

                break;
            }

            if ((fds[1].revents & POLLIN) != 0)
            {
                // Reading sets the counter back to zero; otherwise poll would return at once from
                // then on.
                std::uint64_t value = 0;
                [[maybe_unused]] const auto read = ::read (m_wakeUp, &value, sizeof (value));
            }

            if ((fds[0].revents & POLLIN) != 0 && !readEvents())
                break;
        }
    }

    int m_inotify = -1;
    int m_wakeUp = -1;
    // Atomic because stop() writes it on one thread while the worker reads it on another.
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Folder> m_folders;
    // Paths by watch descriptor: the record of the watches held, from which unneeded ones are
    // removed.
    std::map<int, std::string> m_watchPaths;
};

FileSystemWatcher::FileSystemWatcher() : m_engine (std::make_shared<Engine>())
{
    // Set before the thread starts, so that a delivery finds its watcher.
    m_engine->m_watcher = this;
    m_engine->start();
}

FileSystemWatcher::~FileSystemWatcher()
{
    // Deliveries already posted hold the engine; detaching it here makes them do nothing.
    m_engine->m_watcher = nullptr;
    m_engine->stop();
    // A posted delivery may still share the engine; its descriptors are then closed when the last
    // such delivery is released.
    m_engine.reset();
}

void FileSystemWatcher::addFolder (const juce::String& path)
{
    m_engine->addFolder (path);
    // Appended in the same order as in the engine, because deliver() looks the path up by the
    // engine's index.
    m_folders.add (path);
}

int FileSystemWatcher::getNumFolders() const
{
    return m_folders.size();
}

void FileSystemWatcher::deliver (int folderIndex)
{
    if (!juce::isPositiveAndBelow (folderIndex, m_folders.size()))
        return;

    // A copy: a listener may destroy this watcher during the broadcast.
    const auto path = m_folders[folderIndex];
    callListeners ([&path] (FileSystemWatcherListener& listener) { listener.folderChanged (path); });
}
} // namespace wr
