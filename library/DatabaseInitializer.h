#pragma once

#include "library/LibraryRepair.h"
#include "library/database/Database.h"
#include "state/context/BaseContextCarrier.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <functional>
#include <memory>

namespace wr
{
class BinaryObject;

/** Makes the preset library database usable before anything else touches it; all work happens in
    the constructor, which throws nothing and reports through the connection's error listener.

    1. "presets.db" in the library folder: when it is missing, the folder is created and the default
       library archive is unpacked into it (unless another instance does so at the same time; then
       this one uses that library as an existing one). The archive is unpacked into a hidden temporary folder
       first and checked (every entry written, "presets.db" present and a database); only then are
       its files moved into the library folder, the database file last. A failed unpack leaves no
       file behind, so the next start tries again.
    2. The `Database` with close-on-error set and a listener that posts every reported error as the
       report "SQL Error\n" + message. A file that cannot be read as a database is reported once
       ("Can't Open Database", its path and the reason) and left untouched; the steps below are
       skipped. After a failed unpack the connection may not create the
       file: an empty library file would stop every later start from unpacking.
    3. The owner's upgrade hook, when set; true means it changed the database.
    4. For a freshly unpacked library: the preference "DownloadFileDialog" is emptied and every
       preset's like is cleared.
    5. "VACUUM;" when the library was unpacked or the hook changed it; otherwise the file is left
       untouched.

    Instances (threads or processes) that start at once take turns, from the first look at the file until
    the library is usable (steps 1 to 5 and the repair below): the first makes a missing or damaged library,
    and the others wait for it instead of reading a file being made. One whose turn has not come within
    `TurnWait::longest` says that (not as an error of the file, which it did not open: that another instance
    was still preparing the library and this one works without it) and is not readable; it does not touch the
    file. One whose owner stops the wait
    (`TurnWait::stopped`) is not readable either, touches nothing and reports nothing (`wasStopped`).

    A "presets.db" that is damaged (see `LibraryRepair::findDamage`: SQLite's own quick check, the file
   holding every page it counts, the tables and columns the library reads) is moved aside under a dated name
    ("presets-damaged-<date>-<time>.db") and a new library is made from the archive in its place; every user
   row that can still be read from the old file (presets, likes, packs, waiting sync changes, download marks)
   is carried into it, and the listener is told once what was kept and where the old file is. The next start
    finds a sound library and says nothing. A library that cannot be opened or made is reported once, and its
    connection reports nothing after that (every statement fails quietly, reads are empty). */
class DatabaseInitializer : public BaseContextCarrier
{
public:
    using UpgradeHook = std::function<bool (Database&)>;
    using ErrorListener = Database::ErrorListener;

    /** The library's file in its folder. */
    static constexpr const char* databaseFileName = "presets.db";

    /** How long an instance waits for its turn at the library. */
    struct TurnWait
    {
        /** Long enough for a large library to be rebuilt on a busy machine, short enough that an instance
            whose other instance is stuck gets on without its library. No host thread waits this long: a
            library whose turn is taken opens on a thread of its own (`PresetManager`). */
        std::chrono::milliseconds longest = std::chrono::seconds (30);
        /** Replaces the pause between looks at the lock (tests see the wait, or reach its end without
            waiting; an owner ends a pause as soon as it stops the wait); each pause counts as at least the
            milliseconds it is given. */
        std::function<void (int milliseconds)> sleep;
        /** Asked after every look that found the turn taken and after every pause: true ends the wait there,
            with no look after it, and the initializer gives up without a word (`wasStopped`). None: the wait
            goes on to its end. */
        std::function<bool()> stopped;
    };

    /** The pause between two looks at the lock while another instance holds the turn. */
    static constexpr int turnPauseMilliseconds = 20;

    /** Reports go to the context's event factory as error reports. `archive` is the default library
        (the embedded "presets.zip"); null means there is none, and a missing file then starts as an
        empty database. */
    DatabaseInitializer (BaseContext* context, const juce::File& libraryFolder, UpgradeHook hook,
                         const BinaryObject* archive);

    /** The same, waiting for the turn as `wait` says. */
    DatabaseInitializer (BaseContext* context, const juce::File& libraryFolder, UpgradeHook hook,
                         const BinaryObject* archive, const TurnWait& wait);

    /** The same with the error texts ("SQL Error\n" + message) handed to a listener of the caller. */
    DatabaseInitializer (const juce::File& libraryFolder, UpgradeHook hook, const BinaryObject* archive,
                         ErrorListener listener);

    /** The same, waiting for the turn as `wait` says. */
    DatabaseInitializer (const juce::File& libraryFolder, UpgradeHook hook, const BinaryObject* archive,
                         ErrorListener listener, const TurnWait& wait);

    ~DatabaseInitializer() override;

    /** The connection; owned here, lives as long as this object. */
    Database& getDatabase() const noexcept { return *m_database; }

    const juce::File& getDatabaseFile() const noexcept { return m_databaseFile; }

    /** True when "presets.db" was missing at construction and no other instance created it meanwhile. */
    bool wasCreated() const noexcept { return m_created; }

    /** False when the library could not be unpacked, its file cannot be read as a database or another
        instance kept its turn too long (reported once at construction); the library must then not be used:
        the connection fails every statement (after a turn that did not come, only while there is no file:
        the owner goes by this answer, not by the connection). */
    bool isReadable() const noexcept { return m_readable; }

    /** True when the owner stopped the wait for the turn before it came: nothing was looked at or
        reported, and the library is not readable. */
    bool wasStopped() const noexcept { return m_stopped; }

    /** True when the default library was unpacked by this initializer. */
    bool wasUnpacked() const noexcept { return m_unpacked; }

    enum class UnpackResult
    {
        /** The archive's library is now in the folder. */
        unpacked,
        /** Another instance put a library there first; that one was kept. */
        foundExisting,
        /** Nothing usable: no database was written. */
        failed
    };

    /** Unpacks the archive into the folder as described above. Instances (threads or processes) that
        unpack into one folder at once each use a staging folder of their own; the database file is
        put in place only when none is there, so exactly one of them creates the library. */
    static UnpackResult unpackArchive (const void* data, size_t size, const juce::File& libraryFolder,
                                       const juce::String& databaseName = databaseFileName);

    /** True while another instance (thread or process) has its turn at the library in that folder: one
        made now would wait for it. */
    static bool isTurnTaken (const juce::File& libraryFolder);

    /** Where the library that was found damaged at construction was moved; none when "presets.db" was sound
        (or missing). */
    const juce::File& getDamagedFile() const noexcept { return m_damagedFile; }

    /** What was carried from the damaged library into the new one. */
    const LibraryRepair::Carried& getCarried() const noexcept { return m_carried; }

private:
    void initialise (const BinaryObject* archive, ErrorListener listener, const TurnWait& wait);
    /** Steps 1 and 2 for the database file; false (reported) when it cannot be used. */
    bool open (const BinaryObject* archive, const ErrorListener& listener);
    /** Reports once that the library cannot be used; the connection is quiet from then on. */
    void giveUp (const juce::String& message);
    void provideDatabase (bool mayCreate, ErrorListener listener);
    void resetLikes();

    const juce::File& m_libraryFolder;
    juce::File m_databaseFile;
    juce::File m_damagedFile;
    LibraryRepair::Carried m_carried;
    bool m_created = false;
    bool m_unpacked = false;
    bool m_readable = true;
    bool m_stopped = false;
    std::unique_ptr<Database> m_database;
    UpgradeHook m_upgradeHook;
};
} // namespace wr
