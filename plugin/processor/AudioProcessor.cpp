#include "plugin/processor/AudioProcessor.h"

#include "library/LibraryConstants.h"
#include "modulation/room/RoomDelivery.h"
#include "modulation/wave/WaveProcessor.h"
#include "plugin/framework/SectionWaves.h"
#include "plugin/params/HostParameterNames.h"
#include "plugin/params/ModuleParameters.h"
#include "plugin/params/ValueReadings.h"
#include "plugin/processor/EditorFactory.h"
#include "plugin/processor/HostParameters.h"
#include "plugin/processor/HostState.h"
#include "plugin/processor/TriggerSwitches.h"
#include "plugin/registry/WarpelConfig.h"
#include "plugin/registry/WarpelRegistry.h"
#include "plugin/services/ProgramFile.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/EventFactory.h"
#include "runtime/files/ProductFolders.h"
#include "runtime/prefs/PreferenceKey.h"
#include "state/context/AudioPluginContext.h"
#include "state/context/DisplayData.h"
#include "state/context/PluginStateDocumentType.h"
#include "state/context/UserQueueContext.h"
#include "state/document/PluginState.h"
#include "state/model/StateValueListener.h"
#include "state/sync/UserModificationDispatcher.h"

#include <cstdlib>
#include <ctime>
#include <limits>

namespace wr
{
namespace
{
    struct ProductBuses : juce::AudioProcessor
    {
        static BusesProperties get()
        {
            return BusesProperties()
                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false);
        }
    };
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

std::unique_ptr<AudioPluginContext> AudioProcessor::createPluginContext (ProductBaseContext& baseContext)
{
    // The transport hub starts at 120 BPM, 44100 Hz and 4096 samples until the host prepares, before the
    // documents are built; its master polyphony comes from the preference.
    auto& audioMath = baseContext.getAudioMath();
    audioMath.setTempo (120.0);
    audioMath.setSampleRate (4096, 44100.0);
    std::srand (static_cast<unsigned> (std::time (nullptr)));
    return std::make_unique<AudioPluginContext> (
        std::make_unique<AudioPluginContextData> (&baseContext, PluginStateDocumentType::get()));
}

AudioProcessor::AudioProcessor()
    : juce::AudioProcessor (ProductBuses::get()), m_baseContext (std::make_unique<ProductBaseContext> (
                                                      std::make_unique<ProductBaseContextData>(), *this)),
      m_audioMath (m_baseContext->getAudioMath()), m_pluginContext (createPluginContext (*m_baseContext)),
      m_triggerNotifications (*m_baseContext->getCollectingEventFactory(), getAudioDocument(), m_audioMath),
      m_autoSuspend (m_audioMath, m_baseContext->m_warpelProcessors)
{
    m_dispatcher = m_baseContext->getEventDispatcher();
    if (auto* hostChanges = m_pluginContext->getDawParameterUpdateFactory())
        hostChanges->setDeliveryBudget (hostChangesPerDrain);
    auto& document = getAudioDocument();
    m_ports = std::make_unique<AllPorts> (document);
    m_hostParameters = std::make_unique<HostParameters> (*this, *m_baseContext, *m_pluginContext);
    m_hostState = std::make_unique<HostState> (getTransmitter(), *m_hostParameters);
    // A kept refusal of a later version's state looks at each change as it is made: changed once, the
    // document is the user's, whenever the host saves.
    if (auto* user = m_pluginContext->getUserSide())
        user->getDispatcher()->setChangeWatcher ([this] { m_hostState->userSideChanged(); });

    m_valueSmoother = std::make_unique<ValueSmootherProcessor> (this);
    m_bypass = std::make_unique<BypassProcessor> (this);
    m_audioMath.addListener (*m_bypass);
    m_audioMath.resetTransport();
    // JUCE's constructor announced the buses before this class existed.
    takeBusLayout();

    if (document.useConstantBaseLatency.m_value)
        m_requestedLatency = ConstantLatencyDelay::samples;
    m_constantLatency = std::make_unique<ConstantLatencyDelay>();
    m_midiPorts = std::make_unique<MidiPortsProcessor> (this, *m_baseContext->getCollectingEventFactory());
    m_midiPorts->setMidiState (document.midi);
    // A loaded document carries no "midiTriggeringActive" of its own: derive it before the document is
    // applied.
    m_baseContext->setMidiTriggeringUpdater (&TriggerSwitches::updateMidi);

    // The oscilloscope before the modules (their taps find it through the node context), drawing into the
    // first four of the shared traces; it follows the audio-side "editorOpen".
    m_oscilloscope = std::make_unique<OscilloscopeProcessor> (&m_rootNode);
    if (auto* display = m_baseContext->getDisplayData())
        for (int layer = 0; layer < 4; ++layer)
            m_oscilloscope->addLayer (display->getTrace (layer));
    m_oscilloscope->listenToEditorOpen (document.metaData.editorOpen);
    m_scopeSource = std::make_unique<OscilloscopeSource> (*m_oscilloscope);
    m_inputMonitoring = std::make_unique<InputMonitoringProcessor> (this, *this, document.inputMonitoring);
    m_triggerMidi.ensureSize (4096);
    m_audioTrigger = std::make_unique<AudioTriggerProcessor> (
        this, static_cast<AudioTriggerEventSink&> (*this),
        AudioTriggerProcessor::Ports{&m_ports->getStereo (AllPorts::mainInput),
                                     &m_ports->getStereo (AllPorts::sidechainInput)},
        document.audioTriggering, document.inputMonitoring, document.metaData.editorOpen, true);

    // Before the modules, which feed it. The views read the spectrum from the shared display data.
    m_spectrum =
        std::make_unique<SpectrumProcessor> (&m_rootNode, m_baseContext->getDisplayData()->getSpectrum());
    m_traceView = std::make_unique<TraceViewProcessor> (&m_rootNode);

    m_waveProcessor = createSectionWaves (document, this);
    // A module's wave tables and follower windows are made when it first enters the rack (listenForRoom).
    m_waveProcessor->waitForTables();
    connectSectionWaves (*m_ports, document, *m_waveProcessor);

    createWarpelProcessors();
    createParameters();
    if (m_dispatcher != nullptr)
        for (auto id : {resourcesReleasedActionId, transportStartedActionId, transportStoppedActionId})
            m_dispatcher->addResponder (this, id);
    registerStateListeners();
    m_audioMath.addListener (*this);
    loadFirstDocuments();
    for (const auto* config : initWarpelConfigs())
        if (config->createUserSideServices)
            m_userSideServices.push_back (config->createUserSideServices (*m_baseContext, *m_pluginContext));
    // Module-owned parts of the document (the Time module's lines) are made on the user side, which hands
    // them to the audio side.
    for (const auto* config : initWarpelConfigs())
        if (config->createDocumentListener)
            m_valueListeners.push_back (config->createDocumentListener (getUserDocument()));
    listenForRoom();

    const auto& startup = m_baseContext->getStartupPreset().getFile();
    if (startup.existsAsFile())
        m_startsWithStartupSettings =
            ProgramFile::load (getTransmitter(), startup, "Default", LoadingRequester::Default);

    const auto useConstant = PreferenceKey ("UseConstantBaseLatency").getValue();
    auto& constant = document.useConstantBaseLatency;
    constant.getSimpleModifier()->setValue (
        useConstant.isEmpty() || useConstant == "Y",
        constant.getDefaultContext().withFlags (StateUpdateContext::notDirtyingFlag));
}

AudioProcessor::~AudioProcessor()
{
    stopTimer();
    // The user side's last changes, applied as it goes, are no user's: nothing is told of them.
    if (auto* user = m_pluginContext->getUserSide())
        user->getDispatcher()->setChangeWatcher ({});
    m_pluginContext->deleteUserSide();
    m_valueListeners.clear();
    m_listeners.clear();
    m_audioMath.removeListener (*this);
    m_midiPorts.reset();
    m_baseContext->m_warpelProcessors.clear();
    m_audioTrigger.reset();
    m_scopeSource.reset();
    m_oscilloscope.reset();
    m_traceView.reset();
    m_spectrum.reset();
    m_inputMonitoring.reset();

    m_bypass.reset();
    m_valueSmoother.reset();
    m_waveProcessor.reset();
    if (m_dispatcher != nullptr)
        m_dispatcher->removeResponder (this);
    m_dispatcher = nullptr;
    m_ports.reset();
    m_pluginContext.reset();
    m_baseContext.reset();
}

void AudioProcessor::createParameters()
{
    auto& document = getAudioDocument();
    auto& parameters = *m_hostParameters;
    parameters.addReservedParameters (2);
    parameters.addBypassParameter (document.bypassed);
    parameters.addFloatParameter ("Master Mix", document.masterMix, &ValueReadings::masterMix);
    m_valueSmoother->addValue (m_ports->getMasterMix(), ValueSmoother::Parameters{});
    parameters.addReservedParameters (12);

    createModuleParameterBlocks (parameters, document, *m_ports,
                                 [this] (WarpelId id) -> AbstractValueSmootherProcessor*
                                 {
                                     auto* processor = getWarpelProcessor (id);
                                     return processor != nullptr ? &processor->getValueSmoothers() : nullptr;
                                 });

    // Before the first load: a value a load holds to its range is named as the host and the editor name it.
    auto names = parameters.nameByPaths (document);
    getTransmitter().setKnownValueNamer ([names] (const juce::String& path, double value, StateModel& read)
                                         { return names->find (path, value, read); });
}

void AudioProcessor::loadFirstDocuments()
{
    m_hostParameters->reserveTheRest();
    auto& transmitter = getTransmitter();
    const auto& initial = transmitter.getInitialRequest();
    auto resultA = transmitter.runLoaders (initial);
    auto resultB = transmitter.getStartupRequest().m_data != nullptr
                       ? transmitter.runLoaders (transmitter.getStartupRequest())
                       : resultA;

    // The host's default of each bound parameter is the start-up document's value.
    if (resultB.m_success && resultB.m_state != nullptr)
        m_hostParameters->takeDefaultsFrom (*resultB.m_state);

    if (auto* user = m_pluginContext->getUserSide())
        m_baseContext->attachBandLinking (*user);
    m_baseContext->attachDocumentServices (getUserDocument());
    drainAudioQueue();
    if (resultA.m_success)
        m_hostState->apply (initial);
    else
        transmitter.reportResult (resultA);
    drainAudioQueue();

    // A program renamed in the editor is a program change for the host; a rename by the host is not told
    // back, and a forced notification only counts for loads by the preset library or later requesters.
    auto& user = getUserDocument();
    auto& programName = user.metaData.programName;
    listen (programName, false,
            [this, &user] (StateUpdateContext context)
            {
                if (context.getKind() == StateUpdateContext::Kind::audioUnacknowledged)
                    return;
                if (context.getKind() == StateUpdateContext::Kind::forced &&
                    static_cast<int> (user.metaData.requester.m_value) < 2)
                    return;
                updateHostDisplay (ChangeDetails().withProgramChanged (true));
            });

    startTimer (50);
}

void AudioProcessor::takeBusLayout()
{
    m_mainInputChannels.store (getMainBusNumInputChannels(), std::memory_order_relaxed);
    m_mainOutputChannels.store (getMainBusNumOutputChannels(), std::memory_order_relaxed);
    m_mainInputBus.store (getBusCount (true) > 0, std::memory_order_relaxed);
    const auto* sidechain = getBusCount (true) > 1 ? getBus (true, 1) : nullptr;
    m_sidechainEnabled.store (sidechain != nullptr && sidechain->isEnabled(), std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------------------------
// Host calls

const juce::String AudioProcessor::getName() const
{
    auto name = juce::String (ProductInfo::displayName).trimCharactersAtEnd ("0123456789 ");
    const auto major = juce::String (ProductInfo::programVersion).upToFirstOccurrenceOf (".", false, false);
    if (major != "1")
        name << " " << major;
    return name;
}

double AudioProcessor::getTailLengthSeconds() const
{
    return std::numeric_limits<double>::infinity();
}

juce::AudioProcessorParameter* AudioProcessor::getBypassParameter() const
{
    // Pro Tools and Cubase want the plug-in's own bypass parameter. The VST3 wrapper is given it in every
    // host: without one it would append a bypass parameter of its own, and the host would see 2957.
    if (m_hostIsProTools || wrapperType == wrapperType_VST3)
        return m_hostParameters->getBypass();
    return nullptr;
}

bool AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto main = layouts.getMainOutputChannelSet();
    if (layouts.getMainInputChannelSet() != main || main.size() < 1 || main.size() > 2)
        return false;
    return layouts.inputBuses.size() < 2 || layouts.getChannelSet (true, 1).size() <= 2;
}

void AudioProcessor::processorLayoutsChanged()
{
    takeBusLayout();
}

juce::AudioProcessorEditor* AudioProcessor::createEditor()
{
    auto* factory = EditorFactory::getInstalled();
    return factory != nullptr ? factory->createEditor (*this).release() : nullptr;
}

bool AudioProcessor::hasEditor() const
{
    return EditorFactory::getInstalled() != nullptr;
}

void AudioProcessor::prepareToPlay (double sampleRate, int blockSize)
{
    {
        // Sample-rate listeners resize their buffers and the drained tasks change the audio side: holding the
        // callback lock keeps both between blocks, even for a host that prepares while its audio thread runs.
        const juce::ScopedLock lock (getCallbackLock());
        takeBusLayout();
        m_audioMath.setSampleRate (blockSize, sampleRate);
        if (auto* factory = m_pluginContext->getEventFactory())
            factory->postEvent (ActionEvent (preparedActionId));
        drainAudioQueue();
    }
    // The prepared document's latency reaches the host now, so that it compensates from the first block
    // (the first report still comes without the latency-changed notification).
    m_skipNextLatencyReport = false;
    reportLatency();
    updateLatency (getAudioDocument());
}

void AudioProcessor::releaseResources()
{
    if (auto* factory = m_pluginContext->getEventFactory())
        factory->postEvent (ActionEvent (resourcesReleasedActionId));
    m_drainRequest.store (true);
}

void AudioProcessor::reset()
{
    m_audioMath.resetTransport();
    m_valueSmoother->reset();
    m_bypass->reset();
    m_autoSuspend.resetCounters();
    if (!m_blockSinceReset)
        return;
    m_blockSinceReset = false;
    // The host may reset from any thread: the traces and the trigger are reset where they are written.
    m_scopeSource->requestReset();
    m_constantLatency->clear();
    m_audioTrigger->requestReset();
    m_triggerEvents.clear();
    resetModules();
}

const juce::String AudioProcessor::getProgramName (int)
{
    return getUserDocument().metaData.programName.m_value;
}

void AudioProcessor::changeProgramName (int, const juce::String& given)
{
    // A host may hand any text; the name is held to what the editor lets a user type, so that every name a
    // host sets is one the document's containers write and read back.
    const auto name = given.substring (0, LibraryConstants::maxNameLength);
    auto& programName = getUserDocument().metaData.programName;
    if (programName.m_value == name)
        return;
    programName.getSimpleModifier()->setValue (
        name, StateUpdateContext::make (StateUpdateContext::Kind::audioUnacknowledged));
}

void AudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    m_hostState->save (destination);
}

void AudioProcessor::setStateInformation (const void* data, int size)
{
    m_hostState->load (data, size);
}

// ---------------------------------------------------------------------------------------------------------
// Parameters and documents

int AudioProcessor::getParameterIndexForNode (int nodeIndex) const
{
    return m_hostParameters->findIndexForNode (nodeIndex);
}

DawParameter* AudioProcessor::getDawParameter (int index) const
{
    return m_hostParameters->get (index);
}

void AudioProcessor::setParameterConnected (int index, bool connected)
{
    if (auto* parameter = getDawParameter (index))
        parameter->setConnected (connected);
}

PluginState& AudioProcessor::getAudioDocument() const noexcept
{
    return PluginStateDocumentType::documentOf (*m_pluginContext->getDocument());
}

PluginState& AudioProcessor::getUserDocument() const noexcept
{
    if (auto* user = m_pluginContext->getUserSide())
        return PluginStateDocumentType::documentOf (user->getDocument());
    return getAudioDocument();
}

DisplayData* AudioProcessor::getDisplayData()
{
    return m_baseContext->getDisplayData();
}

// ---------------------------------------------------------------------------------------------------------
// Message thread

void AudioProcessor::handleEvent (const Event& event)
{
    switch (event.getId())
    {
    case resourcesReleasedActionId:
        // The audio side is reset where it runs: at the next block, or by the timer's next drain.
        m_resetRequested.store (true);
        m_drainRequest.store (true);
        break;
    case transportStartedActionId:
        m_restartRequested.store (true);
        break;
    case transportStoppedActionId:
        if (m_baseContext->areHostIntEventsEnabled())
            if (auto* factory = m_pluginContext->getEventFactory())
                factory->postEvent (IntEvent (removeNotificationActionId, 3));
        break;
    default:
        break;
    }
}

void AudioProcessor::timerCallback()
{
    m_hostState->applyPendingLoad();

    const std::uint32_t now = m_clock();
    if (now - m_lastBlockTime.load() > idleDrainMs || m_drainRequest.exchange (false))
    {
        if (!isNonRealtime())
        {
            const juce::ScopedTryLock lock (getCallbackLock());
            if (lock.isLocked())
            {
                m_drainingOnTimer = true;
                drainAudioQueue();
                takeDeliveredRoom();
                // Wave edits reach the wave store while the host is stopped.
                if (m_waveProcessor != nullptr)
                    m_waveProcessor->updateWaves();
                m_drainingOnTimer = false;
            }
        }
    }

    if (auto* user = m_pluginContext->getUserSide())
    {
        std::lock_guard<std::recursive_mutex> lock (m_hostState->getUserSideLock());
        m_pluginContext->executeUserQueue();
        user->getQueue().releaseTrimmedNodes();
    }
    if (m_roomDelivery != nullptr)
        m_roomDelivery->collect();
    // What the queues set aside when they shrank after a burst is freed here, never by the audio thread
    // that may have posted the task that shrank them.
    m_pluginContext->getQueue()->releaseTrimmedNodes();
}
} // namespace wr
