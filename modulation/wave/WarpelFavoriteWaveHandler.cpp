/*
 * Maps each module to a folder of wave files and keeps the parsed waves in step with the disk. The
 * constructor fills the slot records, loads what exists and only then listens to the watcher. From
 * there a folder report is turned into a module index through m_folderModules, and reloadIfChanged
 * compares modification times to find the slots to read again.
 */
#include "modulation/wave/WarpelFavoriteWaveHandler.h"

#include "state/plugin/wave/WaveTransferFormats.h"

namespace wr
{
void WarpelFavoriteWaveHandler::WatchListener::folderChanged (const juce::String& folderPath)
{
    // The key is the full path exactly as addWarpelFolder registered it; a report for another path
    // is ignored.
    const auto found = m_handler->m_folderModules.find (folderPath);
    if (found != m_handler->m_folderModules.end())
        m_handler->reloadIfChanged (found->second);
}

WarpelFavoriteWaveHandler::WarpelFavoriteWaveHandler (const juce::File& productFolder,
                                                      const WarpelWaveConfigs& configs)
    : m_productFolder (productFolder), m_watcher (std::make_unique<FileSystemWatcher>()),
      m_favoritesFolder (productFolder.getChildFile ("favoriteWaves")), m_slots (kNumWarpelIds)
{
    for (int i = 0; i < kNumWarpelIds; ++i)
        addWarpelFolder (m_slots[static_cast<size_t> (i)], i, configs);
    for (int i = 0; i < kNumWarpelIds; ++i)
        reloadIfChanged (i);
    // Added last, so a folder report finds the folder map and the slots already filled.
    m_watcher->addListener (&m_watchListener);
}

WarpelFavoriteWaveHandler::~WarpelFavoriteWaveHandler()
{
    m_slots.clear();
    m_folderModules.clear();
    // Destroyed here by hand, while m_watchListener, which it was given, still exists.
    m_watcher.reset();
}

void WarpelFavoriteWaveHandler::addWarpelFolder (WarpelFavoriteWaveSlots& slots, int moduleIndex,
                                                 const WarpelWaveConfigs& configs)
{
    const auto id = static_cast<WarpelId> (moduleIndex);
    const auto folder = m_favoritesFolder.getChildFile (configs.getName (id));
    const auto path = folder.getFullPathName();

    if (configs.isEnabled (id) && configs.hasFavouriteWaves (id))
    {
        folder.createDirectory();
        m_folderModules.emplace (path, moduleIndex);
        m_watcher->addFolder (path);
    }

    slots.moduleIndex = moduleIndex;
    slots.folderPath = path;
    for (int k = 0; k < WarpelFavoriteWaveSlots::numSlots; ++k)
    {
        auto& slot = slots.slots[static_cast<size_t> (k)];
        slot.index = k;
        slot.file = folder.getChildFile ("Wave" + juce::String (k + 1) + ".json");
        // Zero matches the "no file" time, so the first reload reads each file that exists and
        // passes over missing ones without a notification.
        slot.modificationTime = 0;
        slot.wave.reset();
    }
}

juce::int64 WarpelFavoriteWaveHandler::getModificationTime (const juce::File& file)
{
    if (file == juce::File() || !file.existsAsFile())
        return 0;
    return file.getLastModificationTime().toMilliseconds();
}

void WarpelFavoriteWaveHandler::reloadIfChanged (int moduleIndex)
{
    auto* slots = getSlots (moduleIndex);
    if (slots == nullptr)
        return;

    for (auto& slot : slots->slots)
    {
        const auto time = getModificationTime (slot.file);
        // Tests for a difference, not for a later time, so a file replaced by an older copy is
        // read too. A deleted file goes from its old time to 0, which drops the wave.
        if (time == slot.modificationTime)
            continue;

        // Stored even if the file then yields no wave, so a broken file is not parsed again until
        // its time changes. The slot is complete before listeners are told, so they can read the
        // new wave from it.
        slot.modificationTime = time;
        slot.wave = time != 0 ? readWaveJsonFile (slot.file) : nullptr;

        notifyFileChanged (moduleIndex, slot.index);
    }
}

void WarpelFavoriteWaveHandler::notifyFileChanged (int moduleIndex, int slotIndex)
{
    callListeners ([moduleIndex, slotIndex] (WarpelFavoriteWaveFileChangeListener& listener)
                   { listener.fileChanged (moduleIndex, slotIndex); });
}

WarpelFavoriteWaveSlots* WarpelFavoriteWaveHandler::getSlots (int moduleIndex)
{
    if (moduleIndex < 0 || moduleIndex >= static_cast<int> (m_slots.size()))
        return nullptr;
    // The vector is sized once in the constructor, so the pointer stays valid until the handler is
    // destroyed.
    return &m_slots[static_cast<size_t> (moduleIndex)];
}
} // namespace wr
