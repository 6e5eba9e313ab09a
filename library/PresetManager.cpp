#include "library/PresetManager.h"

#include "library/LibraryCommandTable.h"
#include "resources/constants/PreferenceKeys.h"

juce::String makeProgramTag (const juce::String& hash, const PackFilter& packFilter)
{
    return "|" + hash + "|" + PackFilter::getKindName (packFilter.kind) + "|" + packFilter.name;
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
    static const juce::String names[] = { "ALL", "USER", "NORMAL", "CATEGORY" };
    return kind >= ALL && kind <= CATEGORY ? names[kind] : names[ALL];
}

PackFilter::Kind PackFilter::getKindFromName (const juce::String& word)
{
    for (auto kind : { ALL, USER, NORMAL, CATEGORY })
        if (word == getKindName (kind))
            return kind;

    return ALL;
}

PresetManager::PresetManager (BaseContext& context, std::unique_ptr<CustomPresetColumnHandler> customColumnHandler,
                              DatabaseHook databaseHook, const SoundFileFolders& soundFileFolders, const BinaryObject* defaultLibrary,
                              juce::File dataFolder)
    : BaseContextCarrier (&context), m_initialPresetHash (LibraryConstants::initialPresetKey),
      m_customColumnHandler (std::move (customColumnHandler)), m_dataFolder (std::move (dataFolder)),
      m_library (&context, m_dataFolder, std::move (databaseHook), defaultLibrary),
      m_userName (PreferenceKeys::username.getValue()), m_currentPresetHash (m_initialPresetHash),
      m_libraryAdmin (isLibraryAdmin (m_userName.m_value))
{
    jassert (m_customColumnHandler != nullptr);

    // The tables exist even for a library that could not be opened, so that every user of the library
    // works through the connection's error handling instead of checking for it.
    if (m_library.getInitializer().isReadable())
        LibraryCommandTableQueue::createTable (m_library.getDatabase());

    m_library.attachCommandQueue (std::make_unique<LibraryCommandTableQueue> (m_library.getDatabase()));

    for (auto& [kind, folder] : soundFileFolders)
        m_soundFileFolders.emplace (kind, m_dataFolder.getChildFile (folder));
}

PresetManager::~PresetManager() = default;

juce::File PresetManager::getSoundFileFolder (const juce::String& kind) const
{
    const auto found = m_soundFileFolders.find (kind);
    return found != m_soundFileFolders.end() ? found->second : juce::File();
}
