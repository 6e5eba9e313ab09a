#pragma once

#include "runtime/broadcast/AbstractBroadcaster.h"
#include "modulation/wave/WarpelWaveConfigs.h"
#include "runtime/files/FileSystemWatcher.h"
#include "state/plugin/wave/WaveStateModel.h"

#include <juce_core/juce_core.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace wr
{
/** Told which favourite file of which module changed (on the message thread). */
class WarpelFavoriteWaveFileChangeListener
{
public:
    virtual ~WarpelFavoriteWaveFileChangeListener() = default;
    virtual void fileChanged (int moduleIndex, int slotIndex) = 0;
};

/** The nine favourite wave files of one module and the waves last read from them. */
class WarpelFavoriteWaveSlots
{
public:
    static constexpr int numSlots = 9;

    struct Slot
    {
        int index = 0;
        juce::File file;

        /** Milliseconds; 0 for none (no file). */
        juce::int64 modificationTime = 0;

        /** Null when the file is missing or holds no valid wave JSON. */
        std::unique_ptr<WaveStateModel> wave;
    };

    int moduleIndex = 0;
    juce::String folderPath;
    std::array<Slot, numSlots> slots;
};

/** Keeps the favourite waves of every module loaded: nine JSON files ("Wave1.json" to "Wave9.json") per
    module in "favoriteWaves/<module name>" inside the product folder. Watches the module folders and reloads
    a file whose modification time changed, then tells its listeners which file changed.

    Lives on the message thread; watcher reports and listener calls arrive there.
*/
class WarpelFavoriteWaveHandler : public AbstractBroadcaster<WarpelFavoriteWaveFileChangeListener>
{
public:
    /** Reports changes of a watched folder back to the handler. */
    class WatchListener : public AbstractBroadcaster<FileSystemWatcherListener>::Listener
    {
    public:
        explicit WatchListener (WarpelFavoriteWaveHandler& handler) : m_handler (&handler) {}
        void folderChanged (const juce::String& folderPath) override;

    private:
        WarpelFavoriteWaveHandler* m_handler;
    };

    /** Sets up the folder of every module of the configurations (registry order), loads every favourite file
        that exists, then starts listening to the watcher. */
    WarpelFavoriteWaveHandler (const juce::File& productFolder, const WarpelWaveConfigs& configs);
    ~WarpelFavoriteWaveHandler() override;

    /** Computes the module's folder; for a module that is enabled and allows favourites, creates it (a
        failure is ignored) and watches it. Always fills the slot records. */
    void addWarpelFolder (WarpelFavoriteWaveSlots& slots, int moduleIndex, const WarpelWaveConfigs& configs);

    /** Reloads every slot of the module whose file's modification time differs from the stored one. */
    void reloadIfChanged (int moduleIndex);

    /** Tells every listener, in registration order. */
    void notifyFileChanged (int moduleIndex, int slotIndex);

    WarpelFavoriteWaveSlots* getSlots (int moduleIndex);
    const juce::File& getFavoritesFolder() const noexcept { return m_favoritesFolder; }

private:
    static juce::int64 getModificationTime (const juce::File& file);

    juce::File m_productFolder;
    WatchListener m_watchListener{*this};
    std::unique_ptr<FileSystemWatcher> m_watcher;
    juce::File m_favoritesFolder;
    std::map<juce::String, int> m_folderModules;
    std::vector<WarpelFavoriteWaveSlots> m_slots;
};
} // namespace wr
