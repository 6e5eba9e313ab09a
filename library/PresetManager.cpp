#include "library/PresetManager.h"

#include "library/LibraryCommandTable.h"
#include "resources/constants/PreferenceKeys.h"
#include "state/document/PluginStateMetaData.h"
#include "texts/Texts.h"

namespace wr
{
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
      m_libraryAdmin (isLibraryAdmin (m_userName.m_value)),
      m_packFilter (PackFilter { PackFilter::NORMAL, Texts::get().libraryShowcasePresetsPack.text })
{
    jassert (m_customColumnHandler != nullptr);

    // The tables exist even for a library that could not be opened, so that every user of the library
    // works through the connection's error handling instead of checking for it.
    if (m_library.getInitializer().isReadable())
        LibraryCommandTableQueue::createTable (m_library.getDatabase());

    m_library.attachCommandQueue (std::make_unique<LibraryCommandTableQueue> (m_library.getDatabase()));

    std::map<juce::String, juce::File> folders;

    for (auto& [kind, folder] : soundFileFolders)
        folders.emplace (kind, m_dataFolder.getChildFile (folder));

    m_downloadFiles = std::make_unique<LibraryDownloadFiles> (m_library.getDatabase(), std::move (folders));
}

PresetManager::~PresetManager()
{
    unhookDocument();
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
    while (! m_metaDataListeners.empty())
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

    m_metaDataListeners.emplace_back (
        m_metaData->pluginStateDirty.addSimpleStateListener ([this] (const StateUpdateContext&, bool dirty) { markChanges (dirty); }));
}

void PresetManager::restoreFromProgramTag (const StateUpdateContext& context)
{
    if (context.getKind() != StateUpdateContext::Kind::forced || m_metaData == nullptr)
        return;

    auto& metaData = *m_metaData;
    const auto tag = metaData.programTag.m_value;

    if (tag.isEmpty())
    {
        // A new document (not one the host or the library loaded) is tagged with the initial preset,
        // once in the manager's life.
        if (metaData.requester.m_value == LoadingRequester::Default && m_initialPresetHash.isNotEmpty())
        {
            metaData.programTag.getSimpleModifier()->setValue (makeProgramTag (m_initialPresetHash, { PackFilter::ALL, {} }),
                                                               StateUpdateContext (0));
            m_initialPresetHash.clear();
        }

        return;
    }

    // The fields between "|", empty ones included ("|a||" gives "", "a", "", "").
    const auto fields = juce::StringArray::fromTokens (tag, "|", "");

    if (fields.size() != 4)
        return;

    const auto hash = fields[1];

    // Only a preset the library has: a tag from another library or a damaged one restores nothing. A library
    // that could not be opened was reported once; asking it again would report it again on every load.
    if (hash.isEmpty() || !getDatabaseInitializer().isReadable() || getLibraryDatabase().getPreset (hash).hash.isEmpty())
        return;

    const auto forced = context.withKind (StateUpdateContext::Kind::forced);
    metaData.pluginStateDirty.getSimpleModifier()->setValue (tag.startsWithChar ('*'), forced);
    m_packFilter.getSimpleModifier()->setValue ({ PackFilter::getKindFromName (fields[2]), fields[3] }, forced);
    m_currentPresetHash.getSimpleModifier()->setValue (hash, forced);
}

void PresetManager::markChanges (bool dirty)
{
    if (m_metaData == nullptr)
        return;

    auto& tag = m_metaData->programTag;
    const auto current = tag.m_value;

    if (dirty == current.startsWithChar ('*'))
        return;

    tag.getSimpleModifier()->setValue (dirty ? "*" + current : current.substring (1), StateUpdateContext (0));
}

void PresetManager::setCurrentPreset (const juce::String& hash, const PackFilter& packFilter)
{
    if (m_metaData == nullptr)
        return;

    m_metaData->programTag.getSimpleModifier()->setValue (makeProgramTag (hash, packFilter), StateUpdateContext (0));
    m_currentPresetHash.getSimpleModifier()->setValue (hash, StateUpdateContext (0));
}
} // namespace wr

