#include "library/LibraryDatabase.h"

namespace wr
{
LibraryDatabase::LibraryDatabase (BaseContext* context, juce::File libraryFolder,
                                  DatabaseInitializer::UpgradeHook hook, const BinaryObject* archive,
                                  const DatabaseInitializer::TurnWait& wait)
    : m_libraryFolder (std::move (libraryFolder)),
      m_initializer (
          std::make_unique<DatabaseInitializer> (context, m_libraryFolder, std::move (hook), archive, wait))
{
}

LibraryDatabase::LibraryDatabase (juce::File libraryFolder, DatabaseInitializer::UpgradeHook hook,
                                  const BinaryObject* archive, DatabaseInitializer::ErrorListener listener)
    : m_libraryFolder (std::move (libraryFolder)),
      m_initializer (std::make_unique<DatabaseInitializer> (m_libraryFolder, std::move (hook), archive,
                                                            std::move (listener)))
{
}

LibraryDatabase::~LibraryDatabase()
{
    // The tables and the queue use the connection: they go before it.
    m_presetLibrary.reset();
    m_commandQueue.reset();
    m_initializer.reset();
}

void LibraryDatabase::attachCommandQueue (std::unique_ptr<LibraryCommandQueue> queue)
{
    m_presetLibrary.reset();
    m_commandQueue = std::move (queue);

    if (m_commandQueue != nullptr)
        m_presetLibrary = std::make_unique<PresetLibraryDatabase> (getDatabase(), *m_commandQueue);
}
} // namespace wr
