#pragma once

#include "library/CustomPresetColumnHandler.h"
#include "library/LibraryDatabase.h"
#include "library/LibraryDownloadFiles.h"
#include "library/PackFilter.h"
#include "library/PresetFilter.h"
#include "library/database/DatabaseTableView.h"
#include "state/context/BaseContextCarrier.h"
#include "runtime/files/ProductFolders.h"
#include "state/model/SimpleStateModel.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace wr
{
class PluginState;
class PluginStateMetaData;

/** What every preset list shows: the filtered rows, their filter, the current preset and the action that
    loads a chosen preset. The lists keep no library data of their own. Message thread. */
class PresetViewState
{
public:
    using PresetChosen = std::function<void (const juce::String& hash, const PackFilter& packFilter)>;

    PresetViewState (SimpleStateModel<juce::String>& currentPresetHash, PresetFilter& filter,
                     const DatabaseTableView<Preset>& presets)
        : m_currentPresetHash (&currentPresetHash), m_filter (&filter), m_presets (presets, filter)
    {
    }
    virtual ~PresetViewState() = default;

    PresetViewState (const PresetViewState&) = delete;
    PresetViewState& operator= (const PresetViewState&) = delete;

    /** Loads the preset the user picked; installed by the manager. */
    PresetChosen m_presetChosen;
    SimpleStateModel<juce::String>* m_currentPresetHash;
    PresetFilter* m_filter;
    /** "presets" as the filter selects and orders them. */
    DatabaseFilteredView<Preset> m_presets;
};

/** The program tag of a document that holds a library preset: "|" + hash + "|" + kind word + "|" + pack
    name. A leading "*" (in the empty first field) marks a document changed since. */
juce::String makeProgramTag (const juce::String& hash, const PackFilter& packFilter);

/** The program tag without the "*" that marks a changed document. */
juce::String withoutChangeMark (const juce::String& programTag);

/** The users to whom the library offers its curating functions: none built in; the list is the
    library service's business, and a build that has curators passes them here. */
const juce::StringArray& getLibraryAdministrators();

/** Whether the user name is one of the administrators, compared exactly (case matters). */
bool isLibraryAdmin (const juce::String& userName,
                     const juce::StringArray& administrators = getLibraryAdministrators());

/** The preset library of one plug-in instance: opens (or first unpacks) the library database
    "presets.db" in the product data folder and holds its tables, the product's custom column handler,
    the user name and the hash of the library preset the document holds.

    Built and destroyed on the message thread with the product context. A library that cannot be opened
    is reported once by the initializer; the plug-in works on, and every use of the tables fails quietly
    (reads give empty results) with the connection's own reports.

    The library opens in the constructor, unless another connection holds it in a write at that moment
   (another instance or program) or another instance has its turn at it (see `DatabaseInitializer`): then it
   opens on a thread of its own as soon as that write and that turn have ended, so that making an instance (a
   host's scan) never waits for it, and then posts `libraryOpenedActionId` to the context's events. Until
   then the first use of the library waits for it, except the library files seen through `getLibraryFiles`,
   which list none and answer no question about one file meanwhile: a host's thread asks `isLibraryOpen`
   first, and what it could not ask is asked again when the event arrives. The destructor ends the opener's
   wait for the turn at once (its pause ends; without that, within one pause,
   `DatabaseInitializer::turnPauseMilliseconds`), and the opener then reports nothing; an opener whose turn
   came finishes the opening it is in. */
class PresetManager : public BaseContextCarrier
{
public:
    using DatabaseHook = DatabaseInitializer::UpgradeHook;
    /** Sound-file kind ("noise", "reverb") to the name of its folder in the data folder. */
    using SoundFileFolders = std::map<juce::String, juce::String>;

    /** `customColumnHandler` is taken over; `databaseHook` runs once on the opened database (before
        anything else reads it); `soundFileFolders` is read only. `defaultLibrary` is the archive unpacked
        when the data folder has no library yet (the embedded "presets.zip"; null: an empty library).
        The library lives in `dataFolder`, the product data folder unless given. */
    PresetManager (BaseContext& context, std::unique_ptr<CustomPresetColumnHandler> customColumnHandler,
                   DatabaseHook databaseHook, const SoundFileFolders& soundFileFolders,
                   const BinaryObject* defaultLibrary, juce::File dataFolder = getProductDataFolder());

    ~PresetManager() override;

    PresetManager (const PresetManager&) = delete;
    PresetManager& operator= (const PresetManager&) = delete;

    /** Ties the library to the document that loads and edits go to (the user side's), as soon as it
        exists: from then on its program tag and the current preset follow loads, saves and edits. A
        document hooked before is let go. */
    void hookDocument (PluginStateMetaData& metaData);
    /** Lets the hooked document go (before it is destroyed or replaced). */
    void unhookDocument();
    PluginStateMetaData* getHookedMetaData() const noexcept { return m_metaData; }

    /** Registers the listeners on the hooked document's metadata: a whole document applied restores
        the preset and pack its program tag names, and the dirty flag stars and unstars the tag. */
    virtual void prepareForMetaData();

    /** Records that the document now holds the library preset `hash`, chosen under `packFilter` (its
        program tag and the current hash). Does nothing before a document is hooked. */
    virtual void setCurrentPreset (const juce::String& hash, const PackFilter& packFilter);

    /** The library renamed the preset `hash` to `name`: when the document holds that preset, its program
        name (which the header shows and the host lists) becomes the new name. The sound is unchanged, so
        this marks no change of the document. */
    void presetRenamed (const juce::String& hash, const juce::String& name);

    /** Loads a preset file's bytes (the preset's name given for the document) into the document; true
        when the load succeeded. A failed load reports itself. Set by the owner that holds the state
        transmitter. */
    using PresetLoader = std::function<bool (const juce::MemoryBlock& data, const juce::String& presetName)>;
    void setPresetLoader (PresetLoader loader) { m_presetLoader = std::move (loader); }

    /** A document encoded for the library: its bytes and the copy that was encoded. */
    struct EncodedPreset
    {
        juce::MemoryBlock bytes;
        std::shared_ptr<const PluginState> document;
    };
    /** Encodes the current document under the name and the program tag (which replaces the document's own),
        stamped with the save time (milliseconds since 1970). Set by the owner that holds the state
        transmitter. */
    using PresetEncoder = std::function<EncodedPreset (
        const juce::String& name, const juce::String& programTag, std::int64_t saveTime)>;
    void setPresetEncoder (PresetEncoder encoder) { m_presetEncoder = std::move (encoder); }
    /** The save time in milliseconds since 1970; the wall clock unless set. */
    using SaveClock = std::function<std::int64_t()>;
    void setSaveClock (SaveClock clock) { m_saveClock = std::move (clock); }

    /** What `saveAsNewPreset` did. */
    enum SaveResult
    {
        /** The file and the row are in the library, the new row queued for the sync, the document marked. */
        saved = 0,
        /** A preset of byte-identical content is in the library already: nothing changed. */
        alreadyKnown = 1,
        /** The file or the row could not be written: nothing changed (no row, no command, no new file). */
        notSaved = 2
    };

    /** Saves the document as a new library preset of that name and makes it the current preset. With
        `replacedHash`, the preset it replaces: in the same transaction as the new row, the new preset takes
        over that preset's author, like and pack places and the old row is removed, so that a failed save
        leaves the old preset as it was. A save that is `notSaved` says why in `whyNot` when given: a text for
        `Texts::presetNotSaved`'s reason, in which what the database or the file system said is quoted as
        outside text, and which is plain text (no markup). */
    SaveResult saveAsNewPreset (const juce::String& name, const juce::String& replacedHash = {},
                                juce::String* whyNot = nullptr);

    /** The largest preset file that is read: a library file larger than this is no preset. */
    static constexpr juce::int64 maxPresetFileBytes = 16 * 1024 * 1024;

    /** The preset lists chose the preset: loads its library file and, when the load succeeded, makes it
        the current preset under `packFilter`. An empty hash, a preset the library does not have, a file
        not downloaded yet, too large or unreadable, and a failed load change nothing. */
    void choosePreset (const juce::String& hash, const PackFilter& packFilter);

    /** Loads the initial document (the loader's empty data) and makes the initial preset current; nothing
        changes when the load fails. */
    void loadInitialPreset();

    const juce::File& getDataFolder() const noexcept { return m_dataFolder; }
    Database& getDatabase() const noexcept { return openedLibrary().getDatabase(); }
    const DatabaseInitializer& getDatabaseInitializer() const noexcept
    {
        return openedLibrary().getInitializer();
    }
    /** The library's tables; always present (on a library that could not be opened, its reads are empty). */
    PresetLibraryDatabase& getLibraryDatabase() const noexcept { return *openedLibrary().getPresetLibrary(); }
    /** Whether the library has been opened (or found unusable); false while it waits for another connection's
        write to end. */
    bool isLibraryOpen() const;
    CustomPresetColumnHandler& getCustomColumnHandler() const noexcept { return *m_customColumnHandler; }

    /** The folder of a sound-file kind in the data folder; none for an unknown kind. */
    juce::File getSoundFileFolder (const juce::String& kind) const
    {
        const auto found = m_soundFileFolders.find (kind);
        return found != m_soundFileFolders.end() ? found->second : juce::File();
    }

    /** The library's sound-file table for the synchronisation's sound-file stage. */
    const LibraryDownloadFiles& getDownloadFiles() const noexcept
    {
        openedLibrary();
        return *m_downloadFiles;
    }
    LibraryDownloadFiles& getDownloadFiles() noexcept
    {
        openedLibrary();
        return *m_downloadFiles;
    }

    /** What the preset lists show. */
    PresetViewState& getPresetViewState() const noexcept
    {
        openedLibrary();
        return *m_presetViewState;
    }

    /** Which presets the preset lists show. */
    PresetFilter& getPresetFilter() const noexcept { return *m_presetFilter; }

    /** The library's downloadable sound files for the modules' file path providers; none when the library
        could not be opened (the providers then list the user's folders only, and no rescan reports the
        damaged library again). While the library is still opening: a view that lists no files and finds none
        until it has opened, and says so (`isOpening`). */
    const WarpelRackFilePathProvider::LibraryFiles* getLibraryFiles() const noexcept;

    /** The library's hash of the built-in initial preset until a new document has been tagged with it. */
    const juce::String& getInitialPresetHash() const noexcept { return m_initialPresetHash; }

private:
    /** Opens the library and builds what reads it (the command table, the sound-file table, the preset
        lists' view); reports through the context, and posts `libraryOpenedActionId` there where `announce`.
        False, with nothing built or reported, when `wait` was stopped before the turn came. */
    bool openLibrary (BaseContext& context, DatabaseHook hook, const BinaryObject* defaultLibrary,
                      const DatabaseInitializer::TurnWait& wait, bool announce);
    /** The opened library; waits while it is opening. */
    const LibraryDatabase& openedLibrary() const noexcept;
    /** The view of `getLibraryFiles` while the library is opening. */
    class OpeningLibraryFiles;

    /** A whole document was applied: restore from its tag, or tag a new document once. */
    void restoreFromProgramTag (const StateUpdateContext& context);
    /** The dirty flag changed: star or unstar the tag. */
    void markChanges (bool dirty);

    PluginStateMetaData* m_metaData = nullptr;
    juce::String m_initialPresetHash;
    std::unique_ptr<CustomPresetColumnHandler> m_customColumnHandler;
    juce::File m_dataFolder;
    std::map<juce::String, juce::File> m_soundFileFolders;
    std::unique_ptr<LibraryDatabase> m_library;
    std::unique_ptr<LibraryDownloadFiles> m_downloadFiles;

public:
    /** The account of the library service; filled by the synchronisation. */
    juce::String m_syncAccount;
    /** The library user name: the preference "Username" at construction. */
    SimpleStateModel<juce::String> m_userName;
    /** The hash of the library preset the document holds. */
    SimpleStateModel<juce::String> m_currentPresetHash;
    /** Whether the curating functions are offered: the user name is on the built-in list of
        administrators at construction, or on the list handed to `useAdministrators`. */
    bool m_libraryAdmin;
    /** Decides the curating functions from another list of administrators (a build or a test that has
        curators). */
    void useAdministrators (const juce::StringArray& administrators)
    {
        m_libraryAdmin = isLibraryAdmin (m_userName.m_value, administrators);
    }

private:
    std::unique_ptr<PresetFilter> m_presetFilter;

public:
    /** The chosen pack of the preset lists (the preset filter's), restored from program tags. Starts at
        the showcase pack. */
    SimpleStateModel<PackFilter>& m_packFilter;

private:
    PresetLoader m_presetLoader;
    PresetEncoder m_presetEncoder;
    SaveClock m_saveClock;
    std::unique_ptr<PresetViewState> m_presetViewState;
    /** Every listener the manager registers; each detaches itself when destroyed. */
    std::vector<std::unique_ptr<StateModel::ListenerBase>> m_metaDataListeners;

    // The opening while another connection holds the library: `m_opened` is set (under the lock) once the
    // library and its readers above exist; the destructor sets `m_stopOpening` and joins the thread.
    mutable std::mutex m_openingLock;
    mutable std::condition_variable m_openingChanged;
    bool m_opened = false;
    bool m_stopOpening = false;
    std::unique_ptr<OpeningLibraryFiles> m_openingFiles;
    std::thread m_opener;
};
} // namespace wr
