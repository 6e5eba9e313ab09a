#include "net/LibrarySync.h"

#include "runtime/events/CollectingEventFactory.h"
#include "state/context/BaseContext.h"

namespace wr
{
std::unique_ptr<SyncThread> createLibrarySync (BaseContext& context, PresetManager& manager,
                                               const PresetManager::SoundFileFolders& soundFileFolders, WebThread::Connection connection)
{
    SyncThread::Library library;
    library.database = &manager.getDatabase();
    library.dataFolder = manager.getDataFolder();
    for (const auto& entry : soundFileFolders)
        library.soundFileFolders.emplace (entry.first, manager.getSoundFileFolder (entry.first));
    library.getAccount = [&manager] { return manager.m_syncAccount; };
    library.setUserName = [&manager] (const juce::String& name)
    { manager.m_userName.getSimpleModifier()->setValue (name, StateUpdateContext (0)); };

    return std::make_unique<SyncThread> (context.getWorkerHandler(), context.getCollectingEventFactory(), std::move (library),
                                         std::move (connection));
}
} // namespace wr
