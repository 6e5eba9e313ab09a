#include "modulation/wave/WarpelFavoriteWaveHandler.h"

#include "state/plugin/wave/WaveTransferFormats.h"

void WarpelFavoriteWaveHandler::WatchListener::folderChanged (const juce::String& folderPath)
{
    const auto found = m_handler->m_folderModules.find (folderPath);
    if (found != m_handler->m_folderModules.end())
        m_handler->reloadIfChanged (found->second);
}

WarpelFavoriteWaveHandler::WarpelFavoriteWaveHandler (const juce::File& productFolder,
                                                      const std::vector<FavoriteWaveModule>& modules)
    : m_productFolder (productFolder), m_watcher (std::make_unique<FileSystemWatcher>()),
      m_favoritesFolder (productFolder.getChildFile ("favoriteWaves")), m_slots (modules.size())
{
    for (size_t i = 0; i < modules.size(); ++i)
        addWarpelFolder (m_slots[i], static_cast<int> (i), modules[i]);
    for (size_t i = 0; i < modules.size(); ++i)
        reloadIfChanged (static_cast<int> (i));
    m_watcher->addListener (&m_watchListener);
}

WarpelFavoriteWaveHandler::~WarpelFavoriteWaveHandler()
{
    m_slots.clear();
    m_folderModules.clear();
    m_watcher.reset();
}

void WarpelFavoriteWaveHandler::addWarpelFolder (WarpelFavoriteWaveSlots& slots, int moduleIndex,
                                                 const FavoriteWaveModule& module)
{
    const auto folder = m_favoritesFolder.getChildFile (module.name);
    const auto path = folder.getFullPathName();

    if (module.enabled && module.favoriteWavesAllowed)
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
        if (time == slot.modificationTime)
            continue;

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
    return &m_slots[static_cast<size_t> (moduleIndex)];
}
