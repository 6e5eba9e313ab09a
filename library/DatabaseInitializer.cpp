#include "library/DatabaseInitializer.h"

#include "library/LibraryTables.h"
#include "library/database/DatabaseTableView.h"
#include "resources/constants/PreferenceKeys.h"
#include "resources/embedded/BinaryObject.h"
#include "runtime/context/BaseContext.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"

namespace
{
    const char* const databaseFileName = "presets.db";

    bool isDatabaseFile (const juce::File& file)
    {
        juce::FileInputStream in (file);
        char header[16] = {};
        return in.openedOk() && in.read (header, 16) == 16 && std::memcmp (header, "SQLite format 3", 16) == 0;
    }

    /** Moves every file of `from` to the same relative path under `to`, the database file last. */
    bool moveContent (const juce::File& from, const juce::File& to)
    {
        auto files = from.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
        const auto database = from.getChildFile (databaseFileName);
        std::stable_partition (files.begin(), files.end(), [&] (const juce::File& f) { return f != database; });

        for (auto& file : files)
        {
            const auto target = to.getChildFile (file.getRelativePathFrom (from));

            if (! target.getParentDirectory().createDirectory() || ! file.moveFileTo (target))
                return false;
        }

        return true;
    }
} // namespace

bool DatabaseInitializer::unpackArchive (const void* data, size_t size, const juce::File& libraryFolder)
{
    juce::MemoryInputStream stream (data, size, false);
    juce::ZipFile zip (stream);
    const auto staging = libraryFolder.getChildFile (".presets-unpacking").getNonexistentSibling (false);

    const bool ok = [&]
    {
        if (zip.getNumEntries() == 0 || ! staging.createDirectory())
            return false;

        for (int i = 0; i < zip.getNumEntries(); ++i)
            if (zip.uncompressEntry (i, staging, true).failed())
                return false;

        const auto database = staging.getChildFile (databaseFileName);

        if (! isDatabaseFile (database))
            return false;

        // The staged file must open and read as a database before anything is moved.
        Database check (database.getFullPathName(), false);

        if (! check.execute (SqlText::raw ("SELECT COUNT(*) FROM sqlite_master;")).isOk())
            return false;

        return true;
    }();

    const bool moved = ok && moveContent (staging, libraryFolder);
    staging.deleteRecursively();
    return moved;
}

DatabaseInitializer::DatabaseInitializer (BaseContext* context, const juce::File& libraryFolder, UpgradeHook hook, const BinaryObject* archive)
    : BaseContextCarrier (context), m_libraryFolder (libraryFolder), m_upgradeHook (std::move (hook))
{
    initialise (archive,
                [context] (const juce::String& text)
                {
                    if (context != nullptr && context->m_collectingEventFactory != nullptr)
                        context->m_collectingEventFactory->postEvent (StringEvent (reportActionId, text));
                });
}

DatabaseInitializer::DatabaseInitializer (const juce::File& libraryFolder, UpgradeHook hook, const BinaryObject* archive, ErrorListener listener)
    : m_libraryFolder (libraryFolder), m_upgradeHook (std::move (hook))
{
    initialise (archive, std::move (listener));
}

DatabaseInitializer::~DatabaseInitializer()
{
    m_upgradeHook = nullptr;
    m_database.reset();
}

void DatabaseInitializer::initialise (const BinaryObject* archive, ErrorListener listener)
{
    m_databaseFile = m_libraryFolder.getFullPathName().isNotEmpty() ? m_libraryFolder.getChildFile (databaseFileName) : juce::File();
    m_created = m_databaseFile == juce::File() || ! m_databaseFile.existsAsFile();

    bool usable = true;

    if (m_created && m_databaseFile != juce::File())
    {
        m_libraryFolder.createDirectory();

        if (archive != nullptr)
            usable = m_unpacked = unpackArchive (archive->data, static_cast<size_t> (std::max (0, archive->size)), m_libraryFolder);
    }

    provideDatabase (usable, std::move (listener));

    if (! usable)
    {
        m_database->reportError ("Can't Open Database\nThe default library could not be unpacked into "
                                 + m_libraryFolder.getFullPathName() + "\n");
        return;
    }

    const bool changed = m_upgradeHook ? m_upgradeHook (*m_database) : false;

    if (m_created)
    {
        PreferenceKeys::downloadFileDialog.setValue ({});
        resetLikes();
    }

    if (m_created || changed)
        DatabaseMetaView (*m_database, true).vacuum();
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
                presets.update (DatabaseTableFilterFactory<Preset>::compare (&Preset::hash, LibraryConstants::Relations::notEqual, {}),
                                { DatabaseColumnAssignment<Preset> (&Preset::liked, false) });
            });
}
