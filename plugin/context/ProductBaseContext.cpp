#include "plugin/context/ProductBaseContext.h"

#include "dsp/core/AudioMathTables.h"
#include "plugin/context/BandLinking.h"
#include "plugin/context/DocumentServices.h"
#include "plugin/context/ProductTexts.h"
#include "plugin/context/QuickPresetService.h"
#include "plugin/framework/SectionWaves.h"
#include "plugin/notifications/ProductNotifications.h"
#include "plugin/registry/WarpelRegistry.h"
#include "dsp/delay/RingBuffer.h"
#include "plugin/context/LegacyFactoryWaves.h"
#include "plugin/context/WarpelDocumentServices.h"
#include "plugin/context/WarpelRackCustomPresetColumnHandler.h"
#include "library/LibraryDatabaseHook.h"
#include "library/PresetManager.h"
#include "library/archive/DefaultLibraryArchive.h"
#include "net/LibrarySync.h"
#include "net/UpdateCheck.h"
#include "resources/EmbeddedResources.h"
#include "state/context/FilePathManager.h"
#include "state/context/PluginStateDocumentType.h"
#include "dsp/ir/ThreadedImpulseResponseLoader.h"
#include "state/context/ThreadedValueProvider.h"
#include "state/context/UserQueueContext.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/files/ProductFolders.h"
#include "state/persist/LoadReport.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "state/schema/split/BandSplitEnums.h"
#include "texts/Texts.h"

namespace wr
{
namespace
{
    class UpdateCheckAccess final : public VersionCheck
    {
    public:
        explicit UpdateCheckAccess (UpdateCheck& check) : m_check (check) {}
        bool startOnce() override { return m_check.startOnce(); }
        juce::String getMessage() const override { return m_check.getMessage(); }

    private:
        UpdateCheck& m_check;
    };
} // namespace

std::unique_ptr<BaseContextData>
ProductBaseContext::prepareData (std::unique_ptr<ProductBaseContextData> data, ProductBaseContext& context)
{
    // The transmitter exists before the base part, which takes it from the data.
    jassert (data != nullptr && data->m_audioMath != nullptr);
    data->setStateTransmitter (std::make_unique<WarpelRackStateTransmitter> (context));
    return data;
}

ProductBaseContext::ProductBaseContext (std::unique_ptr<ProductBaseContextData> data,
                                        HostParameterConnector& processor)
    : BaseContext (prepareData (std::move (data), *this)),
      m_productData (static_cast<ProductBaseContextData*> (&BaseContext::getData())),
      m_stateTransmitter (m_productData->getStateTransmitter())
{
    auto& audioMath = *m_productData->m_audioMath;
    // Registering calls the sample-rate tables at once with the current rate.
    m_filterAudioMath = &addOwnedObject (std::make_unique<FilterAudioMath> (audioMath));
    m_pitchAudioMath = &addOwnedObject (std::make_unique<PitchAudioMath>());
    m_waveAudioMath = &addOwnedObject (std::make_unique<WaveAudioMath> (audioMath));

    m_warpelProcessors.clear();
    m_startupPreset = std::make_unique<StartupPreset> (this, getProductDataFolder());

    // The preset library, with the product's column and its download table's upgrade. A chosen preset's
    // file is a state chunk, loaded through the transmitter (a failure reports itself).
    const PresetManager::SoundFileFolders soundFileFolders{{m_noiseKind, "files"},
                                                           {m_reverbKind, "files_reverb"}};
    m_presetManager = std::make_unique<PresetManager> (
        *this, std::make_unique<WarpelRackCustomPresetColumnHandler> (this),
        makeLibraryDatabaseHook (m_noiseKind, m_reverbKind), soundFileFolders, &getDefaultLibraryArchive());
    m_presetManager->setPresetLoader (
        [this] (const juce::MemoryBlock& data, const juce::String& presetName)
        {
            WarpelRackStateTransmitter::Request request;
            request.m_data = data.getData();
            request.m_size = static_cast<std::int32_t> (data.getSize());
            request.m_programName = presetName;
            request.m_requester = LoadingRequester::PresetManager;
            return m_stateTransmitter->loadState (request);
        });
    // A library save encodes a stamped copy of the document; the copy gives the preset's module column.
    m_presetManager->setPresetEncoder (
        [this] (const juce::String& name, const juce::String& programTag, std::int64_t saveTime)
        {
            PresetManager::EncodedPreset encoded;
            WarpelRackStateTransmitter::SaveRequest request (encoded.bytes);
            request.m_programName = name;
            request.m_programTag = programTag;
            request.m_state = std::make_shared<PluginState>();
            request.m_timestamp = saveTime;
            m_stateTransmitter->saveState (request);
            encoded.document = request.m_state;
            return encoded;
        });

    // The web workers: the library's sync and the check for a newer version, stopped with the context's
    // workers.
    m_soundFileFolders = soundFileFolders;
    if (auto* workers = getWorkerHandler())
    {
        // The sync holds the library's connection: a library still opening (another instance is writing it)
        // gets its sync at first use, not while the instance is made.
        if (m_presetManager->isLibraryOpen())
            getLibrarySync();
        m_versionCheck = std::make_unique<UpdateCheckAccess> (
            workers->addWorker (std::make_unique<UpdateCheck> (workers, getCollectingEventFactory())));
    }

    m_warpelRackContext =
        std::make_unique<WarpelRackContext> (this, m_stateTransmitter, m_presetManager->getLibraryFiles());
    m_legacyWaves = std::make_unique<LegacyFactoryWaves> (m_warpelRackContext->getFactoryWaveProvider());
    m_bandLinking = std::make_unique<BandLinking> (*this, *this, processor);

    // The user file sources: impulse responses first, then noises.
    for (auto* provider : {&m_warpelRackContext->getImpulseResponseFilePathProvider(),
                           &m_warpelRackContext->getNoiseFilePathProvider()})
    {
        provider->rescanFiles();
        getFilePathManager()->registerProvider (*provider);
    }

    registerQuickPresets();
}

ProductBaseContext::~ProductBaseContext()
{
    // Reverse order of construction; the base part then deletes the sample-rate tables (last first), the data
    // and with it the transmitter.
    // The modules' services first (a worker's destructor waits for its thread), the last module's first.
    for (auto it = m_moduleServices.rbegin(); it != m_moduleServices.rend(); ++it)
        it->reset();
    m_stateListeners.clear (true);
    m_bandLinking.reset();
    m_warpelRackContext.reset();
    // The sync's job uses the manager; the workers themselves go with the data.
    if (m_librarySync != nullptr)
        m_librarySync->stop (WorkerHandler::shutdownBudgetMs);
    m_versionCheck.reset();
    m_presetManager.reset();
    m_startupPreset.reset();
    m_warpelProcessors.clear();
    if (m_stateTransmitter != nullptr)
    {
        m_stateTransmitter->setTransferTarget (nullptr);
        m_stateTransmitter->bind (nullptr);
    }
    m_updateTarget.reset();
}

void ProductBaseContext::registerQuickPresets()
{
    // Every module, the switched-off ones included, has the "Init" bank; some have presets of their own.
    const juce::String init ("Init"), noText;
    for (int id = 0; id < WarpelRackContext::numModules; ++id)
    {
        std::vector<juce::String> names, texts;
        std::vector<const BinaryObject*> banks;
        names.reserve (4);
        texts.reserve (4);
        for (const auto& preset : getWarpelConfig (static_cast<WarpelId> (id)).quickPresets)
        {
            names.emplace_back (preset.name);
            texts.push_back (ProductTexts::get (preset.textKey));
            banks.push_back (preset.bank);
        }

        std::vector<QuickPresetEntry> entries{{init, Resources::DefaultWarpels_fxb, noText}};
        for (size_t i = 0; i < names.size(); ++i)
            entries.push_back ({names[i], *banks[i], texts[i]});
        m_warpelRackContext->addQuickPresets (id, entries);
    }
}

void ProductBaseContext::attachBandLinking (UserQueueContext& userSide)
{
    m_bandLinking->createListeners (PluginStateDocumentType::documentOf (userSide.getDocument()),
                                    userSide.getListeners());
}

namespace
{
    template <class F>
    void addListener (juce::OwnedArray<StateModel::ListenerBase>& owner, StateModel& node, F function)
    {
        auto* listener = new StateModel::FunctionListener<F> (std::move (function));
        node.addListener (listener);
        owner.add (listener);
    }
} // namespace

void ProductBaseContext::attachDocumentServices (PluginState& document)
{
    // Editing user wave i forgets every section selection of it (a forced notification is no edit).
    for (int slot = 0; slot < 9; ++slot)
        if (auto* userWave = document.getUserWave (slot))
            addListener (m_stateListeners, userWave->waveStateModel,
                         [&document, slot] (StateUpdateContext context)
                         {
                             if (!context.isForced())
                                 document.forgetUserWaveSelections (slot);
                         });

    for (const auto* config : initWarpelConfigs())
    {
        auto& services = m_moduleServices[static_cast<size_t> (config->warpelId)];
        if (services == nullptr && config->createDocumentServices)
            services = config->createDocumentServices (*this, document);
    }
}

WarpelDocumentServices* ProductBaseContext::getModuleServices (WarpelId id) const noexcept
{
    const auto index = static_cast<size_t> (id);
    return index < m_moduleServices.size() ? m_moduleServices[index].get() : nullptr;
}

juce::String ProductBaseContext::getText (const juce::String& key)
{
    return ProductTexts::get (key);
}

void ProductBaseContext::postStringEvent (int id, const juce::String& text)
{
    if (auto* events = getCollectingEventFactory())
        events->postEvent (StringEvent (static_cast<ActionId> (id), text));
}

std::shared_ptr<StateModelEnvironment>
ProductBaseContext::createStateModelEnvironment (const juce::String& name)
{
    return createStateEnvironment (name);
}

void ProductBaseContext::prepareSectionWaves (PluginState& document, int quickPresetModule)
{
    auto& factoryWaves = m_warpelRackContext->getFactoryWaveProvider();
    auto& favourites = m_warpelRackContext->getFavoriteWaveHandler();
    for (auto id : WarpelSlotOrder::getDefaultModuleOrder())
    {
        const auto* moduleState = document.getModuleState (id);
        if (moduleState == nullptr || !getWarpelConfig (id).enabled)
            continue;
        const bool render = quickPresetModule >= 0 ? static_cast<int> (id) == quickPresetModule
                                                   : document.isModuleVisible (id);
        auto* favouriteSlots = favourites.getSlots (static_cast<int> (id));
        for (int band = 0; band < Defs::kNumBands; ++band)
        {
            const auto* bandState = moduleState->getBand (band);
            if (bandState == nullptr)
                continue;
            for (auto* section : bandState->m_sections)
            {
                auto& lfo = section->lfo;
                lfo.waveData.enabled = render;

                const auto selected = lfo.selectedWaveButton.m_value;
                if (selected.isFavourite())
                {
                    // Kept only while the favourite still holds this very wave.
                    const WaveStateModel* favourite = nullptr;
                    if (favouriteSlots != nullptr && selected.localIndex < WarpelFavoriteWaveSlots::numSlots)
                        favourite = favouriteSlots->slots[(size_t)selected.localIndex].wave.get();
                    if (favourite == nullptr || WaveStateModel::differs (*favourite, lfo.wave))
                        lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId(),
                                                                              StateUpdateContext (0));
                    continue;
                }

                if (selected.isSelection())
                {
                    // The wave follows its button: a factory wave or a user wave of the document.
                    const WaveStateModel* reference = nullptr;
                    if (selected.group > 0)
                        reference = factoryWaves.getWave (section->getSectionId(), selected.group - 1,
                                                          selected.localIndex);
                    else if (auto* userWave = document.getUserWave (selected.localIndex))
                        reference = &userWave->waveStateModel;
                    if (reference != nullptr && WaveStateModel::differs (lfo.wave, *reference))
                        lfo.wave.getWaveModifier().assign (*reference, StateUpdateContext (0));
                }
                const auto automated =
                    selected.isUserWave() && selected.localIndex < SelectedWaveId::kNumUserWaves
                        ? static_cast<Defs::AutomatedWaveButton> (selected.localIndex + 1)
                        : Defs::AutomatedWaveButton::None;
                lfo.automatedWaveButton.getSimpleModifier()->setValue (automated, StateUpdateContext (0));
            }
        }
    }
}

void ProductBaseContext::keepUserSideRenderings (PluginState& document) const
{
    // Only a load into the user side: its copy belongs to this thread, and what it holds reaches the audio
    // side, whose renderer checks a kept rendering against the wave before playing it, before the load does.
    const auto* binding = m_stateTransmitter->getBinding();
    if (binding == nullptr || binding->m_document == nullptr || binding->m_document != m_userDocument ||
        binding->m_document == &document)
        return;
    const PluginState& current = *m_userDocument;
    for (auto* loadedModule : document.m_moduleStates)
    {
        const auto* currentModule = current.getModuleState (loadedModule->m_warpelId);
        if (currentModule == nullptr)
            continue;
        for (int band = 0; band < Defs::kNumBands; ++band)
        {
            const auto* loadedBand = loadedModule->getBand (band);
            const auto* currentBand = currentModule->getBand (band);
            if (loadedBand == nullptr || currentBand == nullptr ||
                loadedBand->m_sections.size() != currentBand->m_sections.size())
                continue;
            for (size_t s = 0; s < loadedBand->m_sections.size(); ++s)
            {
                // Only a wave rendered here would bring a rendering; the audio side has rendered (or is about
                // to render) the user side's points of every wave it renders, and a kept rendering that it
                // finds made from other points it renders there.
                auto& loaded = loadedBand->m_sections[s]->lfo;
                const auto& held = currentBand->m_sections[s]->lfo.wave;
                if (loaded.waveData.enabled &&
                    WaveStateModel::samePoints (loaded.wave.getPoints(), held.getPoints()))
                    loaded.waveData.keepsReceiverRendering = true;
            }
        }
    }
}

void ProductBaseContext::prepareLoadedDocument (LoadResult& result)
{
    if (result.m_state == nullptr)
        return;
    auto& document = *result.m_state;

    // A quick preset loads one module: only its waves are rendered.
    const auto* quickPreset = result.m_services != nullptr
                                  ? result.m_services->find<QuickPresetService> (QuickPresetService::typeName)
                                  : nullptr;
    prepareSectionWaves (document, quickPreset != nullptr ? quickPreset->m_moduleId : -1);

    // The selected section must belong to a module that is shown.
    const auto rack = document.getRackOrder();
    const auto selected = document.selectedSection.m_value.warpelId;
    const bool selectable = getWarpelConfig (selected).enabled && document.isModuleVisible (selected);
    if (rack.isEmpty())
        document.selectedSection.getSimpleModifier()->setValue (SectionId{firstWarpelId, 0},
                                                                StateUpdateContext (0));
    else if (!selectable)
        document.selectedSection.getSimpleModifier()->setValue (SectionId{rack[0], 0},
                                                                StateUpdateContext (0));

    // The slots list the rack first, then every other module in ascending order.
    WarpelSlotOrder::writeSlots (document.moduleSlots, WarpelSlotOrder::complete (rack));

    // In Logic Pro the side-chain displays start off unless the host itself restores the document.
    if (m_productData->m_isLogicPro && document.metaData.requester.m_value != LoadingRequester::Daw)
    {
        document.volume.showSidechain.getSimpleModifier()->setValue (false, StateUpdateContext (0));
        document.oscilloscope.showSidechain.getSimpleModifier()->setValue (false, StateUpdateContext (0));
    }

    // The flagged waves are rendered before the document reaches the audio side, which then only swaps
    // tables. The set listens to the document's waves, so it goes before the document does. Only a wave that
    // renders gets tables (its renderer makes them): the audio side takes over rendered tables only and keeps
    // its own otherwise, so tables for constant waves would be made and dropped on every load. Neither is
    // made for a wave the user side already has as it is (a host saving and restoring an unchanged
    // document): the audio side keeps what it rendered for it.
    keepUserSideRenderings (document);
    if (auto waves = createSectionWaves (document))
        waves->updateWaves();

    if (m_midiTriggeringUpdater)
        m_midiTriggeringUpdater (document);

    for (const auto* config : initWarpelConfigs())
        if (config->prepareLoadedDocument != nullptr)
            config->prepareLoadedDocument (document);
}

SyncThread* ProductBaseContext::getLibrarySync()
{
    if (m_librarySync == nullptr && m_presetManager != nullptr)
        if (auto* workers = getWorkerHandler())
            m_librarySync =
                &workers->addWorker (createLibrarySync (*this, *m_presetManager, m_soundFileFolders));
    return m_librarySync;
}

PresetLibraryDatabase& ProductBaseContext::getPresetLibraryDatabase() const noexcept
{
    return m_presetManager->getLibraryDatabase();
}

const LegacyBuiltInWaves* ProductBaseContext::getLegacyBuiltInWaves() const
{
    return m_legacyWaves.get();
}

juce::String ProductBaseContext::getProductFolderName() const
{
    return wr::getProductFolderName();
}

juce::String ProductBaseContext::getProductVersion() const
{
    return ProductInfo::programVersion;
}

std::unique_ptr<Notifications> ProductBaseContext::createNotifications()
{
    return std::make_unique<ProductNotifications> (*getEventDispatcher());
}

void ProductBaseContext::userSideCreated (UserQueueContext& userSide)
{
    BaseContext::userSideCreated (userSide);

    m_userDocument = &PluginStateDocumentType::documentOf (userSide.getDocument());
    if (m_presetManager != nullptr)
    {
        m_libraryDocument = &userSide.getDocument();
        m_presetManager->hookDocument (PluginStateDocumentType::documentOf (userSide.getDocument()).metaData);
    }
}

void ProductBaseContext::loadHandlesChanged (const StateLoadHandles& handles)
{
    BaseContext::loadHandlesChanged (handles);
    // Loads that go to another side (the user side went) are no longer compared with the user side's copy.
    if (handles.m_document == nullptr ||
        &PluginStateDocumentType::documentOf (*handles.m_document) != m_userDocument)
        m_userDocument = nullptr;

    // The user side went (or another side takes the loads): the library lets its document go.
    if (m_presetManager != nullptr && m_libraryDocument != nullptr && handles.m_document != m_libraryDocument)
    {
        m_presetManager->unhookDocument();
        m_libraryDocument = nullptr;
    }

    // Bound to nothing until the new side's binding is made, so that memory that runs out on the way never
    // leaves the transmitter on a side that is gone.
    auto previousTarget = std::move (m_updateTarget);
    m_stateTransmitter->setTransferTarget (nullptr);
    m_stateTransmitter->bind (nullptr);
    if (handles.m_updateFactory == nullptr || handles.m_document == nullptr)
        return;

    m_updateTarget = std::make_unique<PluginStateSideUpdateTarget> (*handles.m_updateFactory);
    auto binding = std::make_unique<WarpelRackStateTransmitter::Binding>();
    binding->m_updateTarget = m_updateTarget.get();
    binding->m_document = &PluginStateDocumentType::documentOf (*handles.m_document);
    m_stateTransmitter->bind (std::move (binding));
    m_stateTransmitter->setTransferTarget (m_updateTarget.get());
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
} // namespace wr
