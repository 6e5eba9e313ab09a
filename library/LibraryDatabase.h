#pragma once

#include "library/DatabaseInitializer.h"
#include "library/PresetLibraryDatabase.h"

#include <memory>

namespace wr
{
/** The preset library's database as one object for its owner (the product context or the preset
    manager): the library folder, the initializer that makes the connection usable at construction,
    and, once the sync layer's command queue is attached, the preset library's tables.

    Typical wiring:
    @code
    LibraryDatabase library (context, getProductDataFolder(), makeLibraryDatabaseHook (noiseKind, reverbKind),
                             &getDefaultLibraryArchive());
    library.attachCommandQueue (std::make_unique<...> (library.getDatabase()));
    @endcode */
class LibraryDatabase
{
public:
    /** `wait` is how the initializer waits for its turn at the library. */
    LibraryDatabase (BaseContext* context, juce::File libraryFolder, DatabaseInitializer::UpgradeHook hook,
                     const BinaryObject* archive, const DatabaseInitializer::TurnWait& wait = {});

    /** The same with reports ("SQL Error\n" + message) handed to a listener instead of the context. */
    LibraryDatabase (juce::File libraryFolder, DatabaseInitializer::UpgradeHook hook,
                     const BinaryObject* archive, DatabaseInitializer::ErrorListener listener);

    ~LibraryDatabase();

    LibraryDatabase (const LibraryDatabase&) = delete;
    LibraryDatabase& operator= (const LibraryDatabase&) = delete;

    Database& getDatabase() const noexcept { return m_initializer->getDatabase(); }
    const DatabaseInitializer& getInitializer() const noexcept { return *m_initializer; }
    const juce::File& getLibraryFolder() const noexcept { return m_libraryFolder; }

    /** Takes over the queue that records changes for the sync and builds the preset tables on it,
        replacing earlier ones. */
    void attachCommandQueue (std::unique_ptr<LibraryCommandQueue> queue);

    /** The preset library's tables; null until a command queue is attached. */
    PresetLibraryDatabase* getPresetLibrary() const noexcept { return m_presetLibrary.get(); }

private:
    juce::File m_libraryFolder;
    std::unique_ptr<DatabaseInitializer> m_initializer;
    std::unique_ptr<LibraryCommandQueue> m_commandQueue;
    std::unique_ptr<PresetLibraryDatabase> m_presetLibrary;
};
} // namespace wr
