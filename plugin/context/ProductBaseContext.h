#pragma once

#include "plugin/context/ParameterIndexLookup.h"
#include "plugin/context/ProductBaseContextData.h"
#include "plugin/context/StartupPreset.h"
#include "plugin/context/WarpelRackContext.h"
#include "plugin/context/WarpelRackStateTransmitter.h"
#include "state/context/BaseContext.h"
#include "state/schema/base/WarpelId.h"
#include "dsp/ir/ThreadedImpulseResponseLoader.h"
#include "state/model/FileStateModel.h"
#include "state/model/FloatState.h"
#include "state/model/StateModel.h"
#include "state/persist/PluginStateSideUpdateTarget.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace wr
{
class AudioMath;
class BandLinking;
class FilterAudioMath;
class HostParameterConnector;
class WarpelDocumentServices;
class PresetLibraryDatabase;
class PresetManager;
class SyncThread;
class ThreadedValueProvider;
class PitchAudioMath;
class ThreadedImpulseResponseLoader;
class UserQueueContext;
class WarpelProcessor;
class WaveAudioMath;

/** The module processors of one instance: one slot per module id (empty for disabled modules) and the
    created ones in registry order. Filled once by the product processor. */
struct WarpelProcessorTable
{
    static constexpr int numSlots = 14;

    bool m_created = false;
    std::array<std::shared_ptr<WarpelProcessor>, numSlots> m_byId;
    std::vector<WarpelProcessor*> m_processors;

    /** The module's processor; none for a module that the build switches off. */
    WarpelProcessor* find (WarpelId id) const noexcept
    {
        const auto i = static_cast<int> (id);
        return i >= 0 && i < kNumWarpelIds ? m_byId[static_cast<size_t> (i)].get() : nullptr;
    }

    void clear()
    {
        m_processors.clear();
        for (auto it = m_byId.rbegin(); it != m_byId.rend(); ++it)
            it->reset();
        m_created = false;
    }
};

class LegacyFactoryWaves;

/** What the editor asks of the check for a newer version, without reaching the network layer. */
class VersionCheck
{
public:
    virtual ~VersionCheck() = default;
    /** Starts the check unless this instance started it before; true when it started it now. Message thread.
     */
    virtual bool startOnce() = 0;
    /** The last known news about a newer version; any thread. */
    virtual juce::String getMessage() const = 0;
};

/** The product's base context: the single object through which every part of one plug-in instance reaches
    the product's shared services: the state transmitter, the sample-rate tables, the start-up program, the
    file and wave context, band linking, the host parameters' state index registry and the document services.

    Built and destroyed on the message thread by the processor, which owns it and deletes it after both
    document sides. */
class ProductBaseContext : public BaseContext,
                           public PluginStateTransmitterContext<PluginStateTraits>,
                           public ParameterIndexLookup
{
public:
    using LoadResult = PluginStateLoader::Result;
    using ListenerList = std::vector<std::unique_ptr<StateModel::ListenerBase>>;

    /** Takes ownership of `data` (whose `AudioMath` the processor has made); `processor` is what band linking
        connects and disconnects host parameters through. */
    ProductBaseContext (std::unique_ptr<ProductBaseContextData> data, HostParameterConnector& processor);
    ~ProductBaseContext() override;

    // The context's services of the two documents.

    /** Band linking for one side's document; its listeners go into the side's listener list. */
    void attachBandLinking (UserQueueContext& userSide);
    /** The product's listeners and background loaders of a document (the user copy, or the audio copy when
        there is no user side), the modules' own among them (`WarpelConfig::createDocumentServices`). Once per
        context: a module's services are made once. */
    void attachDocumentServices (PluginState& document);
    /** A module's services of the document (null before they are attached, or for a module without any). */
    WarpelDocumentServices* getModuleServices (WarpelId id) const noexcept;

    // PluginStateTransmitterContext

    juce::String getText (const juce::String& key) override;
    void postStringEvent (int id, const juce::String& text) override;
    std::shared_ptr<StateModelEnvironment> createStateModelEnvironment (const juce::String& name) override;
    void prepareLoadedDocument (LoadResult& result) override;
    juce::String getProductFolderName() const override;
    juce::String getProductVersion() const override;
    const LegacyBuiltInWaves* getLegacyBuiltInWaves() const override;

    // BaseContext

    /** Binds the transmitter to the side that loads now go to; the preset library lets a document go
        that loads no longer go to. */
    void loadHandlesChanged (const StateLoadHandles& handles) override;
    /** The preset library follows the user side's document. */
    void userSideCreated (UserQueueContext& userSide) override;
    /** The user side's notification list with the product's five kinds. */
    std::unique_ptr<Notifications> createNotifications() override;

    /** The processor's recomputation of a document's derived MIDI-triggering flag, run on every loaded
        document before it is applied (on the loading thread, touching only that document). Set once by the
        processor; without it loaded documents keep the flag they carry. */
    using DerivedFlagsUpdater = std::function<void (PluginState&)>;
    void setMidiTriggeringUpdater (DerivedFlagsUpdater updater)
    {
        m_midiTriggeringUpdater = std::move (updater);
    }

    // Host parameters: the registry from a state's tree index to the host parameter bound to it.

    /** Keeps the first parameter registered for a state. */
    void registerParameterIndex (int stateIndex, int parameterIndex);
    /** The parameter bound to the state, or -1. */
    int findParameterIndex (int stateIndex) const override;

    ProductBaseContextData& getData() const noexcept { return *m_productData; }
    AudioMath& getAudioMath() const noexcept { return *m_productData->m_audioMath; }
    WarpelRackStateTransmitter& getStateTransmitter() const noexcept { return *m_stateTransmitter; }
    StartupPreset& getStartupPreset() const noexcept { return *m_startupPreset; }
    /** The preset library of this instance. */
    PresetManager& getPresetManager() const noexcept { return *m_presetManager; }
    /** The worker that keeps the preset library in step with the web service; null without workers. Where the
        library was still opening when the context was made, the worker is made at the first call, which waits
        for the library. */
    SyncThread* getLibrarySync();
    /** The check for a newer version, which the editor starts; null without workers. */
    VersionCheck* getVersionCheck() const noexcept { return m_versionCheck.get(); }
    /** The library's tables, through which the library views reach it. */
    PresetLibraryDatabase& getPresetLibraryDatabase() const noexcept;
    WarpelRackContext& getWarpelRackContext() const noexcept { return *m_warpelRackContext; }
    BandLinking& getLinkingListenerFactory() const noexcept { return *m_bandLinking; }
    FilterAudioMath& getFilterAudioMath() const noexcept { return *m_filterAudioMath; }
    PitchAudioMath& getPitchAudioMath() const noexcept { return *m_pitchAudioMath; }
    WaveAudioMath& getWaveAudioMath() const noexcept { return *m_waveAudioMath; }

    const juce::String m_noiseKind{"noise"};
    const juce::String m_reverbKind{"reverb"};

    WarpelProcessorTable m_warpelProcessors;

private:
    static std::unique_ptr<BaseContextData> prepareData (std::unique_ptr<ProductBaseContextData> data,
                                                         ProductBaseContext& context);
    void registerQuickPresets();
    /** Render flags and wave selections of a loaded document; `quickPresetModule` >= 0: only that module
        renders. */
    void prepareSectionWaves (PluginState& document, int quickPresetModule);
    /** Marks the loaded document's rendered waves whose points equal those of the user side's: the audio
        side keeps (and checks) the rendering it holds instead of taking a new one. */
    void keepUserSideRenderings (PluginState& document) const;

    ProductBaseContextData* m_productData = nullptr;
    WarpelRackStateTransmitter* m_stateTransmitter = nullptr;
    FilterAudioMath* m_filterAudioMath = nullptr;
    PitchAudioMath* m_pitchAudioMath = nullptr;
    WaveAudioMath* m_waveAudioMath = nullptr;
    std::unique_ptr<StartupPreset> m_startupPreset;
    std::unique_ptr<PresetManager> m_presetManager;
    /** Listed in the context's workers, which own them; the sync is stopped before the manager it uses goes.
     */
    SyncThread* m_librarySync = nullptr;
    /** Sound-file kind to its folder name in the data folder, for the sync. */
    std::map<juce::String, juce::String> m_soundFileFolders;
    std::unique_ptr<VersionCheck> m_versionCheck;
    /** The user side's document while loads go to it. */
    const PluginState* m_userDocument = nullptr;
    /** The document the preset library is tied to. */
    const StateModel* m_libraryDocument = nullptr;
    std::unique_ptr<WarpelRackContext> m_warpelRackContext;
    /** Legacy programs' built-in waves over the factory waves of the context above. */
    std::unique_ptr<LegacyFactoryWaves> m_legacyWaves;
    std::unique_ptr<BandLinking> m_bandLinking;
    juce::OwnedArray<StateModel::ListenerBase> m_stateListeners;
    /** The modules' services of the document, by module id; deleted first, since they use the rest. */
    std::array<std::unique_ptr<WarpelDocumentServices>, kNumWarpelIds> m_moduleServices;
    std::map<int, int> m_parameterIndices;
    DerivedFlagsUpdater m_midiTriggeringUpdater;
    std::unique_ptr<PluginStateSideUpdateTarget> m_updateTarget;
};
} // namespace wr
