#include "library/PresetManager.h"

#include "library/LibraryCommandTable.h"
#include "library/LibraryFileStore.h"
#include "library/database/DatabaseView.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "state/context/BaseContext.h"
#include "resources/constants/PreferenceKeys.h"
#include "runtime/files/FileReplacement.h"
#include "runtime/text/OutsideText.h"
#include "state/document/PluginState.h"
#include "state/document/PluginStateMetaData.h"
#include "state/persist/PluginStateTraits.h"
#include "texts/Texts.h"

#include <chrono>

namespace wr
{
juce::String makeProgramTag (const juce::String& hash, const PackFilter& packFilter)
{
    return "|" + hash + "|" + PackFilter::getKindName (packFilter.kind) + "|" + packFilter.name;
}

juce::String withoutChangeMark (const juce::String& programTag)
{
    return programTag.startsWithChar ('*') ? programTag.substring (1) : programTag;
}

const juce::StringArray& getLibraryAdministrators()
{
    static const juce::StringArray none;
    return none;
}

bool isLibraryAdmin (const juce::String& userName, const juce::StringArray& administrators)
{
    return administrators.contains (userName, false);
}

const juce::String& PackFilter::getKindName (Kind kind)
{
    static const juce::String names[] = {"ALL", "USER", "NORMAL", "CATEGORY"};
    return kind >= ALL && kind <= CATEGORY ? names[kind] : names[ALL];
}

PackFilter::Kind PackFilter::getKindFromName (const juce::String& word)
{
    for (auto kind : {ALL, USER, NORMAL, CATEGORY})
        if (word == getKindName (kind))
            return kind;

    return ALL;
}

namespace
{
    /** How often a library held by another connection is tried again while it waits to open. */
    constexpr int heldLibraryRetryMs = 50;

    /** Whether another connection holds the library file in a write that keeps readers out (one try, no
        pause, no report). A missing file is held by nobody. */
    bool isHeldByAnotherConnection (const juce::File& file)
    {
        if (!file.existsAsFile())
            return false;
        Database probe (file.getFullPathName(), false);
        return DatabaseMetaView (probe, false)
            .isRetryableError (probe.execute (SqlText::raw ("SELECT COUNT(*) FROM sqlite_master;")));
    }
} // namespace

/** The library's sound files while the library opens: the folders are known, the files are not yet (none
    are listed, so a provider's rescan finds them once the library has opened); a question about one file is
    not answered until then. */
class PresetManager::OpeningLibraryFiles final : public WarpelRackFilePathProvider::LibraryFiles
{
public:
    explicit OpeningLibraryFiles (const PresetManager& manager) : m_manager (manager) {}

    juce::String getFolderForKind (const juce::String& kind) const override
    {
        const auto folder = m_manager.getSoundFileFolder (kind);
        return folder == juce::File() ? juce::String() : folder.getFullPathName();
    }

    bool countFiles (const juce::String& kind, int& count) const override
    {
        if (const auto* files = openFiles())
            return files->countFiles (kind, count);
        count = 0;
        return m_manager.isLibraryOpen() ? false : true;
    }

    bool selectFiles (const juce::String& kind, int limit, std::vector<Row>& rows) const override
    {
        if (const auto* files = openFiles())
            return files->selectFiles (kind, limit, rows);
        rows.clear();
        return !m_manager.isLibraryOpen();
    }

    bool findFile (const juce::String& kind, const juce::String& path, bool& found, Row& row) const override
    {
        if (const auto* files = openFiles())
            return files->findFile (kind, path, found, row);
        // Not known yet: the asking thread does not wait for the library (its turn may be another instance's
        // for seconds); the owner asks again once it has opened (`isOpening`).
        found = false;
        return false;
    }

    bool isOpening() const override { return !m_manager.isLibraryOpen(); }

private:
    /** The library's own files once it has opened readable; null before and for an unusable library. */
    const WarpelRackFilePathProvider::LibraryFiles* openFiles() const
    {
        if (!m_manager.isLibraryOpen())
            return nullptr;
        const auto* files = m_manager.getLibraryFiles();
        return files != this ? files : nullptr;
    }

    const PresetManager& m_manager;
};

PresetManager::PresetManager (BaseContext& context,
                              std::unique_ptr<CustomPresetColumnHandler> customColumnHandler,
                              DatabaseHook databaseHook, const SoundFileFolders& soundFileFolders,
                              const BinaryObject* defaultLibrary, juce::File dataFolder)
    : BaseContextCarrier (&context), m_initialPresetHash (LibraryConstants::initialPresetKey),
      m_customColumnHandler (std::move (customColumnHandler)), m_dataFolder (std::move (dataFolder)),
      m_userName (PreferenceKeys::username.getValue()), m_currentPresetHash (m_initialPresetHash),
      m_libraryAdmin (isLibraryAdmin (m_userName.m_value)),
      m_presetFilter (std::make_unique<PresetFilter> (m_userName, m_customColumnHandler.get(),
                                                      Texts::get().libraryShowcasePresetsPack.text,
                                                      PreferenceKeys::showLegacyPresets.getValue() == "Yes")),
      m_packFilter (m_presetFilter->packFilter)
{
    jassert (m_customColumnHandler != nullptr);

    for (auto& [kind, folder] : soundFileFolders)
        m_soundFileFolders.emplace (kind, m_dataFolder.getChildFile (folder));

    // Another instance writing the library, or making it, would keep this one waiting while it is made: it
    // opens the library once the write has ended, on a thread of its own, where it waits for its turn. The
    // turn is looked at once here, by the opening itself, so that no other instance can take it between that
    // look and the opening: taken, the library opens now; another's, nothing was touched and the thread opens
    // it.
    const auto library = m_dataFolder.getChildFile (DatabaseInitializer::databaseFileName);
    if (!isHeldByAnotherConnection (library))
    {
        DatabaseInitializer::TurnWait once;
        once.stopped = [] { return true; };
        if (openLibrary (context, databaseHook, defaultLibrary, once, false))
            return;
    }

    m_openingFiles = std::make_unique<OpeningLibraryFiles> (*this);
    m_opener = std::thread (
        [this, &context, hook = std::move (databaseHook), defaultLibrary, library]() mutable
        {
            for (;;)
            {
                std::unique_lock<std::mutex> lock (m_openingLock);
                if (m_stopOpening)
                    return;
                lock.unlock();
                if (!isHeldByAnotherConnection (library))
                    break;
                lock.lock();
                m_openingChanged.wait_for (lock, std::chrono::milliseconds (heldLibraryRetryMs),
                                           [this] { return m_stopOpening; });
            }
            // The wait for the turn ends as soon as the instance goes: its pauses end when the destructor
            // says so, and the wait is then given up without a word.
            DatabaseInitializer::TurnWait wait;
            wait.stopped = [this]
            {
                const std::lock_guard<std::mutex> lock (m_openingLock);
                return m_stopOpening;
            };
            wait.sleep = [this] (int milliseconds)
            {
                std::unique_lock<std::mutex> lock (m_openingLock);
                m_openingChanged.wait_for (lock, std::chrono::milliseconds (milliseconds),
                                           [this] { return m_stopOpening; });
            };
            openLibrary (context, std::move (hook), defaultLibrary, wait, true);
        });
}

bool PresetManager::openLibrary (BaseContext& context, DatabaseHook hook, const BinaryObject* defaultLibrary,
                                 const DatabaseInitializer::TurnWait& wait, bool announce)
{
    auto library =
        std::make_unique<LibraryDatabase> (&context, m_dataFolder, std::move (hook), defaultLibrary, wait);
    if (library->getInitializer().wasStopped())
        return false;

    // The tables exist even for a library that could not be opened, so that every user of the library
    // works through the connection's error handling instead of checking for it.
    if (library->getInitializer().isReadable())
        LibraryCommandTableQueue::createTable (library->getDatabase());

    library->attachCommandQueue (std::make_unique<LibraryCommandTableQueue> (library->getDatabase()));

    auto downloadFiles = std::make_unique<LibraryDownloadFiles> (library->getDatabase(), m_soundFileFolders);
    auto viewState = std::make_unique<PresetViewState> (m_currentPresetHash, *m_presetFilter,
                                                        library->getPresetLibrary()->getPresets());
    viewState->m_presetChosen = [this] (const juce::String& hash, const PackFilter& packFilter)
    { choosePreset (hash, packFilter); };

    const std::lock_guard<std::mutex> lock (m_openingLock);
    m_library = std::move (library);
    m_downloadFiles = std::move (downloadFiles);
    m_presetViewState = std::move (viewState);
    // What could not be answered while the library opened is asked again, on the message thread: posted
    // before the library counts as open, so that whoever finds it open finds the event on its way.
    if (announce)
        if (auto* events = context.getCollectingEventFactory())
            events->postEvent (ActionEvent (libraryOpenedActionId));
    m_opened = true;
    m_openingChanged.notify_all();
    return true;
}

bool PresetManager::isLibraryOpen() const
{
    const std::lock_guard<std::mutex> lock (m_openingLock);
    return m_opened;
}

const LibraryDatabase& PresetManager::openedLibrary() const noexcept
{
    std::unique_lock<std::mutex> lock (m_openingLock);
    m_openingChanged.wait (lock, [this] { return m_opened; });
    return *m_library;
}

const WarpelRackFilePathProvider::LibraryFiles* PresetManager::getLibraryFiles() const noexcept
{
    if (!isLibraryOpen())
        return m_openingFiles.get();
    return getDatabaseInitializer().isReadable() ? m_downloadFiles.get() : nullptr;
}

PresetManager::~PresetManager()
{
    if (m_opener.joinable())
    {
        {
            const std::lock_guard<std::mutex> lock (m_openingLock);
            m_stopOpening = true;
            m_openingChanged.notify_all();
        }
        m_opener.join();
    }
    unhookDocument();
}

namespace
{
    std::int64_t wallClockMilliseconds()
    {
        return juce::Time::currentTimeMillis();
    }

    /** The file holds exactly the content named `hash` (read no further than a preset can be). */
    bool holdsContent (const juce::File& file, const juce::String& hash)
    {
        if (!file.existsAsFile() || file.getSize() > PresetManager::maxPresetFileBytes)
            return false;
        juce::MemoryBlock content;
        return file.loadFileAsData (content) && LibraryFileStore::nameOf (content) == hash;
    }
} // namespace

PresetManager::SaveResult PresetManager::saveAsNewPreset (const juce::String& name,
                                                          const juce::String& replacedHash,
                                                          juce::String* whyNot)
{
    const auto& texts = Texts::get();
    const auto notSavedFor = [whyNot] (const juce::String& why)
    {
        if (whyNot != nullptr)
            *whyNot = why;
        return notSaved;
    };
    if (!getDatabaseInitializer().isReadable())
        return notSavedFor (texts.presetNotSavedNoLibrary.text);
    if (!m_presetEncoder || m_metaData == nullptr)
        return notSavedFor (texts.presetNotSavedNotEncoded.text);

    // The preset is what the document is now, unchanged once saved: it keeps the tag, not its mark of changes
    // (a preset is loaded unchanged, whatever it was saved with).
    const auto encoded = m_presetEncoder (name, withoutChangeMark (m_metaData->programTag.m_value),
                                          m_saveClock ? m_saveClock() : wallClockMilliseconds());
    if (encoded.bytes.isEmpty())
        return notSavedFor (texts.presetNotSavedNotEncoded.text);

    const auto hash = LibraryFileStore::nameOf (encoded.bytes);
    auto& library = getLibraryDatabase();

    if (library.getPreset (hash).hash.isNotEmpty())
        return alreadyKnown;

    // The file is written whole or not at all; a file already there is reused only when it holds this
    // content (one left by a failed write, or damaged since, is replaced).
    const auto file = getHashedFilePath (m_dataFolder, hash);
    const auto fileNotWritten = [&] (const juce::String& why)
    {
        return notSavedFor (texts.presetNotSavedFile.format (
            {{"file", OutsideText::quoted (file.getFullPathName())}, {"reason", OutsideText::quote (why)}}));
    };
    if (file == juce::File())
        return fileNotWritten ("no file name could be made of its content");

    juce::String fileError;
    const bool reused = holdsContent (file, hash);
    if (!reused && !replaceFileContent (file, encoded.bytes, &fileError))
        return fileNotWritten (fileError);

    Preset row;
    row.hash = hash;
    row.name = name;
    row.version = PresetFilter::currentDocumentVersion;
    if (encoded.document != nullptr)
        row.custom = m_customColumnHandler->getColumnValue (*encoded.document);

    // The row, its command and (when it replaces one) the take-over of the old preset commit together.
    DatabaseError failure;
    const bool stored = library.runInTransaction (
        [&]
        {
            if (!library.addPreset (row))
                throw DatabaseException (-1, "preset row not added");

            if (replacedHash.isEmpty() || replacedHash == hash)
                return;

            const auto old = library.getPreset (replacedHash);
            if (old.hash.isEmpty())
                return;

            const auto packs = library.getPacksOfPreset (replacedHash);
            std::vector<int> positions;
            for (const auto& pack : packs)
                positions.push_back (library.getPresetPositionInPack (replacedHash, pack));

            library.removePreset (replacedHash);
            library.setPresetAuthor (hash, old.author);
            library.setPresetLiked (hash, old.liked);
            for (int i = 0; i < packs.size(); ++i)
                if (positions[static_cast<size_t> (i)] >= 0)
                    library.setPresetPositionInPack (hash, packs[i], positions[static_cast<size_t> (i)]);
        },
        &failure);

    if (!stored)
    {
        if (!reused)
            file.deleteFile();
        // The database's message quotes what SQLite said by the rule for outside text already.
        const auto why =
            failure.message.isNotEmpty() ? failure.message : "error " + juce::String (failure.code);
        return notSavedFor (texts.presetNotSavedEntry.format ({{"reason", why}}));
    }

    setCurrentPreset (hash, {PackFilter::USER, {}});
    m_presetFilter->filterChanged (0);
    m_metaData->programName.getSimpleModifier()->setValue (name, StateUpdateContext (0));
    m_metaData->pluginStateDirty.getSimpleModifier()->setValue (false, StateUpdateContext (0x20003));
    return saved;
}

void PresetManager::hookDocument (PluginStateMetaData& metaData)
{
    unhookDocument();
    m_metaData = &metaData;
    prepareForMetaData();
}

void PresetManager::unhookDocument()
{
    // Last first, each leaving its node.
    while (!m_metaDataListeners.empty())
        m_metaDataListeners.pop_back();

    m_metaData = nullptr;
}

void PresetManager::prepareForMetaData()
{
    if (m_metaData == nullptr)
        return;

    auto restore = [this] (const StateUpdateContext& context) { restoreFromProgramTag (context); };
    auto* whole = new StateModel::FunctionListener<decltype (restore)> (restore);
    m_metaDataListeners.emplace_back (whole);
    m_metaData->addListener (whole);

    m_metaDataListeners.emplace_back (m_metaData->pluginStateDirty.addSimpleStateListener (
        [this] (const StateUpdateContext&, bool dirty) { markChanges (dirty); }));
}

void PresetManager::restoreFromProgramTag (const StateUpdateContext& context)
{
    if (context.getKind() != StateUpdateContext::Kind::forced || m_metaData == nullptr)
        return;

    auto& metaData = *m_metaData;
    auto tag = metaData.programTag.m_value;

    // A preset just loaded (from the library or a program file) is unchanged, whatever mark its tag was saved
    // with; only a restored project keeps the mark it had.
    if (metaData.requester.m_value == LoadingRequester::PresetManager && tag.startsWithChar ('*'))
    {
        tag = withoutChangeMark (tag);
        metaData.programTag.getSimpleModifier()->setValue (tag, StateUpdateContext (0));
    }

    if (tag.isEmpty())
    {
        // A new document (not one the host or the library loaded) is tagged with the initial preset,
        // once in the manager's life.
        if (metaData.requester.m_value == LoadingRequester::Default && m_initialPresetHash.isNotEmpty())
        {
            metaData.programTag.getSimpleModifier()->setValue (
                makeProgramTag (m_initialPresetHash, {PackFilter::ALL, {}}), StateUpdateContext (0));
            m_initialPresetHash.clear();
        }

        return;
    }

    // The fields between the first three "|", empty ones included ("|a||" gives "", "a", "", ""); the
    // pack name is the rest, so a pack whose name holds "|" restores too.
    juce::StringArray fields;
    auto rest = tag;

    for (int at; fields.size() < 3 && (at = rest.indexOfChar ('|')) >= 0; rest = rest.substring (at + 1))
        fields.add (rest.substring (0, at));

    fields.add (rest);

    if (fields.size() != 4)
        return;

    const auto hash = fields[1];

    // Only a preset the library has: a tag from another library or a damaged one restores nothing. A library
    // that could not be opened was reported once; asking it again would report it again on every load. A
    // library still waiting for another instance's write is not asked: a host restores states while it makes
    // and prepares instances, which must not wait for it; the tag is taken as it is.
    if (hash.isEmpty() || (isLibraryOpen() && (!getDatabaseInitializer().isReadable() ||
                                               getLibraryDatabase().getPreset (hash).hash.isEmpty())))
        return;

    const auto forced = context.withKind (StateUpdateContext::Kind::forced);
    metaData.pluginStateDirty.getSimpleModifier()->setValue (tag.startsWithChar ('*'), forced);
    m_packFilter.getSimpleModifier()->setValue ({PackFilter::getKindFromName (fields[2]), fields[3]}, forced);
    m_currentPresetHash.getSimpleModifier()->setValue (hash, forced);
}

void PresetManager::markChanges (bool dirty)
{
    if (m_metaData == nullptr)
        return;

    auto& tag = m_metaData->programTag;
    const auto marked = PluginStateTraits::markedProgramTag (tag.m_value, dirty);
    if (marked != tag.m_value)
        tag.getSimpleModifier()->setValue (marked, StateUpdateContext (0));
}

void PresetManager::choosePreset (const juce::String& hash, const PackFilter& packFilter)
{
    if (hash.isEmpty() || !getDatabaseInitializer().isReadable())
        return;

    const auto preset = getLibraryDatabase().getPreset (hash);

    if (preset.hash.isEmpty())
        return;

    const auto file = getHashedFilePath (m_dataFolder, hash);
    juce::MemoryBlock data;

    // Read only what a preset can be: the file is the library's, but its size is the disk's.
    if (!file.existsAsFile() || file.getSize() > maxPresetFileBytes || !m_presetLoader)
        return;

    if (juce::FileInputStream in (file);
        !in.openedOk() ||
        in.readIntoMemoryBlock (data, maxPresetFileBytes + 1) != static_cast<size_t> (file.getSize()) ||
        static_cast<juce::int64> (data.getSize()) > maxPresetFileBytes)
        return;

    if (m_presetLoader (data, preset.name))
        setCurrentPreset (hash, packFilter);
}

void PresetManager::loadInitialPreset()
{
    if (m_presetLoader && m_presetLoader (juce::MemoryBlock(), {}))
        setCurrentPreset (LibraryConstants::initialPresetKey, {PackFilter::ALL, {}});
}

void PresetManager::setCurrentPreset (const juce::String& hash, const PackFilter& packFilter)
{
    if (m_metaData == nullptr)
        return;

    m_metaData->programTag.getSimpleModifier()->setValue (makeProgramTag (hash, packFilter),
                                                          StateUpdateContext (0));
    m_currentPresetHash.getSimpleModifier()->setValue (hash, StateUpdateContext (0));
}

void PresetManager::presetRenamed (const juce::String& hash, const juce::String& name)
{
    if (m_metaData == nullptr || hash.isEmpty() || hash != m_currentPresetHash.m_value)
        return;
    auto& programName = m_metaData->programName;
    if (programName.m_value != name)
        programName.getSimpleModifier()->setValue (name,
                                                   StateUpdateContext (StateUpdateContext::notDirtyingFlag));
}
} // namespace wr
