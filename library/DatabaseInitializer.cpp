#include "library/DatabaseInitializer.h"

#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"
#include "resources/constants/PreferenceKeys.h"
#include "resources/embedded/BinaryObject.h"
#include "state/context/BaseContext.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/text/MarkupEscape.h"
#include "texts/Texts.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace wr
{
namespace
{
    /** The lock that every opening of the library takes its turn at (see `LibraryTurn`). Its name is older
        than that: it was taken only to repair a library, and versions that take it so, which still make a
        library where it is missing or damaged, take it by this name; it is kept, so that no version makes a
        library while another opens it. */
    const char* const openingLockFileName = ".presets-repair.lock";

    /** An instance's turn at the library: held from the first look at the library file until the library is
        usable (checked, made where it was missing or damaged, upgraded and compacted), so that instances that
        start at once never find a library half made, nor get in the way of the one that makes it. An
        advisory lock on a hidden file of the folder, released with its descriptor; the lock file's name is
        shared with every version that makes a library, so none makes one while another does. Taken by
        looking at the lock between pauses, so that an instance whose turn does not come is not stuck, and
        whose owner stops waiting is let go at the next look. */
    class LibraryTurn
    {
    public:
        enum class Outcome
        {
            taken,
            timedOut,
            stopped
        };

        LibraryTurn (const juce::File& folder, const DatabaseInitializer::TurnWait& wait)
            : m_fd (::open (folder.getChildFile (openingLockFileName).getFullPathName().toRawUTF8(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0644))
        {
            // A folder where no lock can be made is shared with no other instance that could make one.
            if (m_fd < 0)
                return;

            using Clock = std::chrono::steady_clock;
            Clock::duration waited{};
            for (;;)
            {
                if (::flock (m_fd, LOCK_EX | LOCK_NB) == 0)
                    return;
                if (errno == EINTR)
                    continue;
                // A file system that takes no locks (some network ones answer so, others run out of them:
                // ENOLCK) shares the folder with no instance that could hold one: the turn is this
                // instance's, as where no lock file can be made. Only a lock held elsewhere is a turn taken.
                if (errno != EWOULDBLOCK)
                {
                    release();
                    return;
                }
                if (wait.stopped && wait.stopped())
                {
                    release();
                    m_outcome = Outcome::stopped;
                    return;
                }
                if (waited >= wait.longest)
                    break;

                // Counted as the pause asked for at least: a pause that is not slept (a test's, or one its
                // owner ended early to stop) still brings the bound closer, and one that oversleeps on a busy
                // machine counts as long as it took.
                const auto start = Clock::now();
                if (wait.sleep)
                    wait.sleep (pause);
                else
                    std::this_thread::sleep_for (std::chrono::milliseconds (pause));
                waited += std::max<Clock::duration> (std::chrono::milliseconds (pause), Clock::now() - start);
                // A pause that its owner ended to stop takes no turn after it, however free the lock is now.
                if (wait.stopped && wait.stopped())
                {
                    release();
                    m_outcome = Outcome::stopped;
                    return;
                }
            }
            release();
            m_outcome = Outcome::timedOut;
        }
        ~LibraryTurn() { release(); }
        LibraryTurn (const LibraryTurn&) = delete;
        LibraryTurn& operator= (const LibraryTurn&) = delete;

        /** Taken (or none to take), or why not: another instance held the library for longer than the wait
            allowed, or the owner stopped the wait. */
        Outcome outcome() const noexcept { return m_outcome; }

    private:
        static constexpr int pause = DatabaseInitializer::turnPauseMilliseconds;

        void release() noexcept
        {
            if (m_fd >= 0)
                ::close (m_fd); // releases the lock
            m_fd = -1;
        }

        int m_fd;
        Outcome m_outcome = Outcome::taken;
    };

    /** A path as a message shows it, whole: broken into lines after a "/" wherever a line would grow longer
        than a dialog is wide (the dialogs wrap text only at spaces, and a path has none, so a longer line is
       cut off at the dialog's edge); a name longer than a line is broken into lines of that length. */
    juce::String shownLines (const juce::String& path)
    {
        constexpr int longestLine = 40;
        juce::String shown, line;
        const auto endLine = [&]
        {
            if (line.isNotEmpty())
                shown += line + "\n";
            line.clear();
        };
        auto parts = juce::StringArray::fromTokens (path, "/", {});
        parts.removeEmptyStrings();
        for (auto part : parts)
        {
            part = "/" + part;
            if (line.length() + part.length() > longestLine)
                endLine();
            for (; part.length() > longestLine; part = part.substring (longestLine))
                shown += part.substring (0, longestLine) + "\n";
            line += part;
        }
        return escapeTextMarkup (shown + line);
    }

    /** A file's path as a message shows it: its folder as `shownLines` does, then the file name on a line of
        its own. */
    juce::String shownPath (const juce::File& file)
    {
        return shownLines (file.getParentDirectory().getFullPathName()) + "/\n" +
               escapeTextMarkup (file.getFileName());
    }

    bool isDatabaseFile (const juce::File& file)
    {
        juce::FileInputStream in (file);
        char header[16] = {};
        return in.openedOk() && in.read (header, 16) == 16 &&
               std::memcmp (header, "SQLite format 3", 16) == 0;
    }

    /** Creates the folder and its parents. Unlike `juce::File::createDirectory`, a folder that another
        instance creates at the same moment counts as created. */
    bool makeFolder (const juce::File& folder)
    {
        std::error_code error;
        std::filesystem::create_directories (folder.getFullPathName().toStdString(), error);
        return folder.isDirectory();
    }

    /** Puts `from` at `to` unless `to` exists. False when `to` exists (it is left alone) or the move
        failed; `from` is left for the caller to delete either way. */
    bool moveIfAbsent (const juce::File& from, const juce::File& to)
    {
        const auto source = from.getFullPathName();
        const auto target = to.getFullPathName();

        // A hard link never replaces: of several processes that unpack at once exactly one wins.
        if (::link (source.toRawUTF8(), target.toRawUTF8()) == 0)
            return true;

        if (errno == EEXIST)
            return false;

        // File systems without hard links: a plain rename, when the target is still missing.
        return !to.exists() && ::rename (source.toRawUTF8(), target.toRawUTF8()) == 0;
    }

    /** Moves every file of `from` to the same relative path under `to`, each replacing atomically (library
        files are named by their content, so a file already there is the same file); the database file
        comes last and never replaces one. */
    DatabaseInitializer::UnpackResult moveContent (const juce::File& from, const juce::File& to,
                                                   const juce::String& databaseName)
    {
        auto files = from.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
        const auto database = from.getChildFile (DatabaseInitializer::databaseFileName);
        files.removeFirstMatchingValue (database);

        for (auto& file : files)
        {
            const auto target = to.getChildFile (file.getRelativePathFrom (from));

            if (!makeFolder (target.getParentDirectory()) ||
                ::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
                return DatabaseInitializer::UnpackResult::failed;
        }

        if (moveIfAbsent (database, to.getChildFile (databaseName)))
            return DatabaseInitializer::UnpackResult::unpacked;

        return to.getChildFile (databaseName).existsAsFile()
                   ? DatabaseInitializer::UnpackResult::foundExisting
                   : DatabaseInitializer::UnpackResult::failed;
    }
} // namespace

DatabaseInitializer::UnpackResult DatabaseInitializer::unpackArchive (const void* data, size_t size,
                                                                      const juce::File& libraryFolder,
                                                                      const juce::String& databaseName)
{
    juce::MemoryInputStream stream (data, size, false);
    juce::ZipFile zip (stream);
    // One staging folder per attempt, so that instances that start at once never share one.
    const auto staging = libraryFolder.getChildFile (".presets-unpacking-" + juce::Uuid().toString());

    const bool ok = [&]
    {
        if (zip.getNumEntries() == 0 || !makeFolder (staging))
            return false;

        for (int i = 0; i < zip.getNumEntries(); ++i)
            if (zip.uncompressEntry (i, staging, true).failed())
                return false;

        const auto database = staging.getChildFile (databaseFileName);

        if (!isDatabaseFile (database))
            return false;

        // The staged file must open and read as a database before anything is moved.
        Database check (database.getFullPathName(), false);

        if (!check.execute (SqlText::raw ("SELECT COUNT(*) FROM sqlite_master;")).isOk())
            return false;

        return true;
    }();

    const auto result = ok ? moveContent (staging, libraryFolder, databaseName) : UnpackResult::failed;
    staging.deleteRecursively();
    return result;
}

bool DatabaseInitializer::isTurnTaken (const juce::File& libraryFolder)
{
    // Asked without making the file: a folder without one has no instance at it.
    const int fd = ::open (libraryFolder.getChildFile (openingLockFileName).getFullPathName().toRawUTF8(),
                           O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int taken = 0;
    while ((taken = ::flock (fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR)
    {
    }
    const bool held = taken != 0 && errno == EWOULDBLOCK;
    ::close (fd); // gives back the shared lock, which no turn needs
    return held;
}

DatabaseInitializer::DatabaseInitializer (BaseContext* context, const juce::File& libraryFolder,
                                          UpgradeHook hook, const BinaryObject* archive)
    : DatabaseInitializer (context, libraryFolder, std::move (hook), archive, TurnWait{})
{
}

DatabaseInitializer::DatabaseInitializer (BaseContext* context, const juce::File& libraryFolder,
                                          UpgradeHook hook, const BinaryObject* archive, const TurnWait& wait)
    : BaseContextCarrier (context), m_libraryFolder (libraryFolder), m_upgradeHook (std::move (hook))
{
    initialise (
        archive,
        [context] (const juce::String& text)
        {
            if (context != nullptr && context->getCollectingEventFactory() != nullptr)
                context->getCollectingEventFactory()->postEvent (StringEvent (reportActionId, text));
        },
        wait);
}

DatabaseInitializer::DatabaseInitializer (const juce::File& libraryFolder, UpgradeHook hook,
                                          const BinaryObject* archive, ErrorListener listener)
    : DatabaseInitializer (libraryFolder, std::move (hook), archive, std::move (listener), TurnWait{})
{
}

DatabaseInitializer::DatabaseInitializer (const juce::File& libraryFolder, UpgradeHook hook,
                                          const BinaryObject* archive, ErrorListener listener,
                                          const TurnWait& wait)
    : m_libraryFolder (libraryFolder), m_upgradeHook (std::move (hook))
{
    initialise (archive, std::move (listener), wait);
}

DatabaseInitializer::~DatabaseInitializer()
{
    m_upgradeHook = nullptr;
    m_database.reset();
}

void DatabaseInitializer::initialise (const BinaryObject* archive, ErrorListener listener,
                                      const TurnWait& wait)
{
    m_databaseFile = m_libraryFolder.getFullPathName().isNotEmpty()
                         ? m_libraryFolder.getChildFile (databaseFileName)
                         : juce::File();

    // Instances take turns from their first look at the file until the library is usable. The one whose turn
    // comes first makes a missing or damaged library, and nothing of another instance reads the file while it
    // is moved aside, unpacked, carried into or compacted: SQLite's own locks would send the others'
    // statements into retries that a large library or a busy machine outlasts, and a file that is not in its
    // place yet reads as missing. Those after it find the library made. An instance whose turn does not come
    // within the wait says so and works on without the library; it is never told the library was opened.
    std::unique_ptr<LibraryTurn> turn;
    if (m_databaseFile != juce::File())
    {
        // Where the folder is missing so is the file, and the folder is made to unpack into it anyway.
        makeFolder (m_libraryFolder);
        turn = std::make_unique<LibraryTurn> (m_libraryFolder, wait);
        if (turn->outcome() == LibraryTurn::Outcome::stopped)
        {
            // The owner went on without the library (or opens it later): nothing was looked at, so nothing is
            // said, and the connection, which may not create the file, says nothing either.
            m_stopped = true;
            m_readable = false;
            provideDatabase (false, nullptr);
            m_database->setErrorListener (nullptr);
            return;
        }
        if (turn->outcome() == LibraryTurn::Outcome::timedOut)
        {
            // Nothing failed to open, and no statement went wrong: the library is another instance's for now.
            // Said as that, once, beside the connection's reports; the connection says nothing after it.
            provideDatabase (false, nullptr);
            m_database->setErrorListener (nullptr);
            m_readable = false;
            TextCatalogue::initialiseFromPreferences(); // loads once; a no-op afterwards
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds> (wait.longest).count();
            const auto& texts = Texts::get();
            if (listener)
                listener (texts.libraryBusyTitle.text + "\n" +
                          texts.libraryBusyMessage.format ({{"seconds", juce::String (seconds)}}));
            return;
        }
    }

    // A damaged library (cut short, its pages broken, a table of another shape) would fail or read nonsense
    // at every statement. It is moved aside as it is, a new library is made in its place, and what the old
    // one still holds of the user's is carried over.
    const auto damage =
        m_databaseFile.existsAsFile() ? LibraryRepair::findDamage (m_databaseFile) : juce::String();
    if (damage.isNotEmpty())
    {
        m_damagedFile = LibraryRepair::moveAside (m_databaseFile, juce::Time::getCurrentTime());
        if (m_damagedFile == juce::File())
        {
            provideDatabase (false, listener);
            giveUp ("Can't Open Database\n" + shownPath (m_databaseFile) + "\n" + escapeTextMarkup (damage) +
                    "\nIt could not be moved aside to make a new library.\n");
            return;
        }
    }

    if (!open (archive, listener))
        return;

    const bool changed = m_upgradeHook ? m_upgradeHook (*m_database) : false;

    if (m_created)
    {
        PreferenceKeys::downloadFileDialog.setValue ({});
        resetLikes();
    }

    if (m_damagedFile != juce::File())
    {
        m_carried = LibraryRepair::carryRows (m_damagedFile, *m_database);
        TextCatalogue::initialiseFromPreferences(); // loads once; a no-op afterwards
        const auto& texts = Texts::get();
        const auto kept =
            m_carried.isEmpty()
                ? texts.libraryDamagedNothingKept.text
                : texts.libraryDamagedKept.format ({{"presets", juce::String (m_carried.presets)},
                                                    {"likes", juce::String (m_carried.likes)},
                                                    {"packs", juce::String (m_carried.packs)}});
        if (listener)
            listener (texts.libraryDamagedTitle.text + "\n" +
                      texts.libraryDamagedMessage.format ({{"reason", escapeTextMarkup (damage)},
                                                           {"kept", kept},
                                                           {"damaged", shownPath (m_damagedFile)}}));
    }

    if (m_created || changed || m_damagedFile != juce::File())
        DatabaseMetaView (*m_database, true).vacuum();
}

void DatabaseInitializer::giveUp (const juce::String& message)
{
    m_readable = false;
    m_database->reportError (message);
    // Said once: the library's views go on failing quietly instead of raising the same error at every use.
    m_database->setErrorListener (nullptr);
}

bool DatabaseInitializer::open (const BinaryObject* archive, const ErrorListener& listener)
{
    // A folder where the file belongs is no missing library to unpack (the unpacked file could never take its
    // place) and no file to open: the user is told what is in the way, and it is left as it is.
    if (m_databaseFile.isDirectory())
    {
        m_created = false;
        m_unpacked = false;
        provideDatabase (false, listener);
        TextCatalogue::initialiseFromPreferences(); // loads once; a no-op afterwards
        giveUp ("Can't Open Database\n" +
                Texts::get().libraryFileIsAFolder.format ({{"path", shownPath (m_databaseFile)}}) + "\n");
        return false;
    }

    m_created = m_databaseFile == juce::File() || !m_databaseFile.existsAsFile();
    m_unpacked = false;
    m_readable = true;

    bool usable = true;

    if (m_created && m_databaseFile != juce::File())
    {
        makeFolder (m_libraryFolder);

        if (archive != nullptr)
        {
            const auto result =
                unpackArchive (archive->data, static_cast<size_t> (std::max (0, archive->size)),
                               m_libraryFolder, m_databaseFile.getFileName());
            m_unpacked = result == UnpackResult::unpacked;
            usable = result != UnpackResult::failed;

            // Another instance unpacked the library meanwhile: it is that instance's fresh library.
            if (result == UnpackResult::foundExisting)
                m_created = false;
        }
    }

    provideDatabase (usable, listener);

    if (!usable)
    {
        giveUp ("Can't Open Database\nThe default library could not be unpacked into\n" +
                shownLines (m_libraryFolder.getFullPathName()) + "\n");
        return false;
    }

    // A file that cannot be opened (no permission, not a database) is reported once, here, and left as it is.
    // The owner works on without the library.
    if (const auto error = DatabaseMetaView (*m_database, false)
                               .executeWithRetry (SqlText::raw ("SELECT COUNT(*) FROM sqlite_master;"));
        !error.isOk())
    {
        const juce::String prefix ("Can't Open Database\n");
        const auto reason =
            error.message.startsWith (prefix) ? error.message.substring (prefix.length()) : error.message;
        giveUp (prefix + shownPath (m_databaseFile) + "\n" + escapeTextMarkup (reason.trimEnd()) + "\n");
        return false;
    }
    return true;
}

void DatabaseInitializer::provideDatabase (bool mayCreate, ErrorListener listener)
{
    m_database = std::make_unique<Database> (m_databaseFile.getFullPathName(), mayCreate);
    m_database->setCloseOnError (true);
    m_database->setErrorListener (
        [listener = std::move (listener)] (const juce::String& message)
        {
            if (listener)
                listener ("SQL Error\n" + message);
        });
}

void DatabaseInitializer::resetLikes()
{
    DatabaseMetaView (*m_database, true)
        .runInTransaction (
            [this]
            {
                const DatabaseTableView<Preset> presets (*m_database, true);
                presets.update (DatabaseTableFilterFactory<Preset>::compare (
                                    &Preset::hash, LibraryConstants::Relations::notEqual, {}),
                                {DatabaseColumnAssignment<Preset> (&Preset::liked, false)});
            });
}
} // namespace wr
