#include "plugin/context/ProductBaseContext.h"

#include "dsp/core/AudioMathTables.h"
#include "plugin/context/BandLinking.h"
#include "plugin/context/ProductTexts.h"
#include "resources/EmbeddedResources.h"
#include "runtime/context/FilePathManager.h"
#include "runtime/context/PluginStateDocumentType.h"
#include "runtime/context/ThreadedImpulseResponseLoader.h"
#include "runtime/context/UserQueueContext.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/files/ProductFolders.h"
#include "state/sync/MultiStateModelEnvironment.h"

ProductBaseContextData* ProductBaseContext::prepareData (ProductBaseContextData* data, ProductBaseContext& context)
{
    // The transmitter exists before the base part, which takes it from the data.
    jassert (data != nullptr && data->m_audioMath != nullptr);
    data->setStateTransmitter (std::make_unique<WarpelRackStateTransmitter> (context));
    return data;
}

ProductBaseContext::ProductBaseContext (ProductBaseContextData* data, HostParameterConnector& processor)
    : BaseContext (prepareData (data, *this)), m_productData (data),
      m_stateTransmitter (data->getStateTransmitter())
{
    auto& audioMath = *data->m_audioMath;
    // Registering calls the sample-rate tables at once with the current rate.
    m_filterAudioMath = addOwnedObject (new FilterAudioMath (audioMath));
    m_pitchAudioMath = addOwnedObject (new PitchAudioMath());
    m_waveAudioMath = addOwnedObject (new WaveAudioMath (audioMath));

    m_warpelProcessors.clear();
    m_startupPreset = std::make_unique<StartupPreset> (this, getProductDataFolder());

    m_warpelRackContext = std::make_unique<WarpelRackContext> (this, m_stateTransmitter);
    m_bandLinking = std::make_unique<BandLinking> (*this, processor);

    // The user file sources: impulse responses first, then noises.
    for (auto* provider : {&m_warpelRackContext->getImpulseResponseFilePathProvider(),
                           &m_warpelRackContext->getNoiseFilePathProvider()})
    {
        provider->rescanFiles();
        m_filePathManager->registerProvider (*provider);
    }

    registerQuickPresets();
}

ProductBaseContext::~ProductBaseContext()
{
    // Reverse order of construction; the base part then deletes the sample-rate tables (last first), the data
    // and with it the transmitter.
    m_impulseResponseLoaders.clear (true);
    m_stateListeners.clear (true);
    m_bandLinking.reset();
    m_warpelRackContext.reset();
    m_startupPreset.reset();
    m_warpelProcessors.clear();
    if (m_stateTransmitter != nullptr)
        m_stateTransmitter->bind (nullptr);
    m_updateTarget.reset();
}

void ProductBaseContext::registerQuickPresets()
{
    struct Preset
    {
        int moduleId;
        const char* name;
        const BinaryObject& bank;
        const char* textKey;
    };

    // Every module, the switched-off ones included, has the "Init" bank; three have presets of their own.
    const Preset extras[] = {
        {0, "Half-time", Resources::quick_preset_time_halftime_fxb, "warpelRackQuickPresetTimeHalftime"},
        {4, "Send", Resources::quick_preset_reverb_send_fxb, "warpelRackQuickPresetReverbSend"},
        {5, "Sidechain", Resources::quick_preset_volume_sidechain_fxb, "warpelRackQuickPresetVolumeSidechain"},
        {5, "Trim", Resources::quick_preset_volume_trim_fxb, "warpelRackQuickPresetVolumeTrim"},
    };

    const juce::String init ("Init"), noText;
    for (int id = 0; id < WarpelRackContext::numModules; ++id)
    {
        std::vector<juce::String> names, texts;
        std::vector<const BinaryObject*> banks;
        names.reserve (4);
        texts.reserve (4);
        for (const auto& preset : extras)
            if (preset.moduleId == id)
            {
                names.emplace_back (preset.name);
                texts.push_back (ProductTexts::get (preset.textKey));
                banks.push_back (&preset.bank);
            }

        std::vector<QuickPresetEntry> entries{{init, Resources::DefaultWarpels_fxb, noText}};
        for (size_t i = 0; i < names.size(); ++i)
            entries.push_back ({names[i], *banks[i], texts[i]});
        m_warpelRackContext->addQuickPresets (id, entries);
    }
}

void ProductBaseContext::attachBandLinking (UserQueueContext& userSide)
{
    if (userSide.m_document != nullptr)
        m_bandLinking->createListeners (PluginStateDocumentType::documentOf (*userSide.m_document),
                                        userSide.m_listeners);
}

void ProductBaseContext::attachDocumentServices (PluginState&) {}

juce::String ProductBaseContext::getText (const juce::String& key)
{
    return ProductTexts::get (key);
}

void ProductBaseContext::postStringEvent (int id, const juce::String& text)
{
    if (m_collectingEventFactory != nullptr)
        m_collectingEventFactory->postEvent (StringEvent (static_cast<ActionId> (id), text));
}

std::shared_ptr<StateModelEnvironment> ProductBaseContext::createStateModelEnvironment (const juce::String& name)
{
    return std::shared_ptr<StateModelEnvironment> (createStateEnvironment (name));
}

void ProductBaseContext::prepareLoadedDocument (LoadResult&) {}

juce::String ProductBaseContext::getProductFolderName() const
{
    return ::getProductFolderName();
}

juce::String ProductBaseContext::getProductVersion() const
{
    return ProductInfo::programVersion;
}

void ProductBaseContext::loadHandlesChanged (const StateLoadHandles& handles)
{
    BaseContext::loadHandlesChanged (handles);

    auto previousTarget = std::move (m_updateTarget);
    if (handles.m_updateFactory == nullptr || handles.m_document == nullptr)
    {
        m_stateTransmitter->bind (nullptr);
        return;
    }

    m_updateTarget = std::make_unique<PluginStateSideUpdateTarget> (*handles.m_updateFactory);
    auto binding = std::make_unique<WarpelRackStateTransmitter::Binding>();
    binding->m_updateTarget = m_updateTarget.get();
    binding->m_document = &PluginStateDocumentType::documentOf (*handles.m_document);
    m_stateTransmitter->bind (std::move (binding));
}

void ProductBaseContext::registerParameterIndex (int stateIndex, int parameterIndex)
{
    m_parameterIndices.emplace (stateIndex, parameterIndex);
}

int ProductBaseContext::findParameterIndex (int stateIndex) const
{
    const auto found = m_parameterIndices.find (stateIndex);
    return found != m_parameterIndices.end() ? found->second : -1;
}
