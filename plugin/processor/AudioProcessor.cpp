#include "plugin/processor/AudioProcessor.h"

#include "plugin/context/BandLinking.h"
#include "modulation/lfo/OscControllers.h"
#include "modulation/lfo/WaveOsc.h"
#include "modulation/room/RoomDelivery.h"
#include "plugin/framework/SectionWaves.h"
#include "plugin/processor/EditorFactory.h"
#include "plugin/processor/IncomingTriggers.h"
#include "plugin/processor/ModuleStates.h"
#include "plugin/processor/TraceRestarts.h"
#include "plugin/processor/TriggerSwitches.h"
#include "plugin/processor/WaveButtonLinks.h"
#include "plugin/registry/WarpelConfig.h"
#include "plugin/registry/WarpelRegistry.h"
#include "plugin/services/ProgramFile.h"
#include "state/context/AudioPluginContext.h"
#include "state/context/BaseContext.h"
#include "state/context/DisplayData.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/EventFactory.h"
#include "runtime/prefs/PreferenceKey.h"
#include "state/document/PluginState.h"
#include "state/model/StateValueListener.h"
#include "state/schema/split/BandSplitEnums.h"

namespace wr
{
AudioProcessor::AudioProcessor()
    : m_triggerNotifications (*m_baseContext->getCollectingEventFactory(), getAudioDocument(), m_audioMath),
      m_autoSuspend (m_audioMath, m_baseContext->m_warpelProcessors),
      m_missingNoise (*m_baseContext, *m_pluginContext)
{
    auto& document = getAudioDocument();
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
    postInit();
    m_missingNoise.listenToUserSide();
    // Module-owned parts of the document (the Time module's lines) are made on the user side, which hands
    // them to the audio side.
    for (const auto* config : initWarpelConfigs())
        if (config->createDocumentListener)
            m_valueListeners.push_back (config->createDocumentListener (getUserDocument()));
    listenForRoom();

    const auto& startup = m_baseContext->getStartupPreset().getFile();
    if (startup.existsAsFile())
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
}

void AudioProcessor::listenForRoom()
{
    // Most instances (a host's scan among them) never show most modules: a module's section waves get their
    // tables and its followers their hold windows, made here on the message thread, the first time it is in
    // the user's rack; the audio side takes them before its next walk over the waves.
    struct ModuleRoom
    {
        std::vector<WaveData*> waves;
        std::vector<SlidingMaximum*> windows;
    };
    auto& audio = getAudioDocument();
    std::vector<std::pair<WarpelId, ModuleRoom>> modules;
    size_t count = 0;
    for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
    {
        const auto* audioModule = audio.getModuleState (id);
        if (audioModule == nullptr || !getWarpelConfig (id).enabled)
            continue;
        ModuleRoom room;
        for (int band = 0; band < Defs::kNumBands; ++band)
            if (const auto* bandState = audioModule->getBand (band))
                for (auto* section : bandState->m_sections)
                    room.waves.push_back (&section->lfo.waveData);
        if (const auto& processor = m_baseContext->m_warpelProcessors.m_byId[static_cast<size_t> (id)])
            room.windows = processor->getFollowerWindows();
        count += room.waves.size() + room.windows.size();
        modules.emplace_back (id, std::move (room));
    }
    m_roomDelivery = std::make_unique<RoomDelivery> (static_cast<int> (count));

    for (auto& [id, room] : modules)
    {
        auto* userModule = getUserDocument().getModuleState (id);
        if (userModule == nullptr)
            continue;
        m_valueListeners.push_back (
            std::unique_ptr<StateValueListener> (userModule->VISIBLE.addValueListener (
                true,
                [&delivery = *m_roomDelivery, room = std::move (room), sent = false] (bool visible) mutable
                {
                    if (!visible || sent)
                        return;
                    sent = true;
                    for (auto* data : room.waves)
                        delivery.send (*data);
                    for (auto* window : room.windows)
                        delivery.send (*window);
                })));
    }
}

void AudioProcessor::createWarpelProcessors()
{
    auto& document = getAudioDocument();
    auto& table = m_baseContext->m_warpelProcessors;
    for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
    {
        const auto& config = getWarpelConfig (id);
        std::shared_ptr<WarpelProcessor> processor;
        if (config.createProcessor)
            processor = config.createProcessor (WarpelProcessorSetup{
                this, *m_ports, document, &m_baseContext->getWarpelRackContext().getFactoryWaveProvider(),
                m_waveProcessor.get(), m_traceView.get(), &m_liveValues, true});
        else
            processor = std::make_shared<WarpelProcessor> (this, *m_ports, document, id);
        table.m_processors.push_back (processor.get());
        table.m_byId[static_cast<size_t> (id)] = std::move (processor);
    }
    table.m_created = true;
}

EnvelopeFollowerMeters* AudioProcessor::getEnvelopeFollowerMeters (int module, int band, int section)
{
    auto* display = m_baseContext->getDisplayData();
    if (display == nullptr || module < 0 || module >= kNumWarpelIds || band < 0 || band > 2)
        return nullptr;
    const auto& sections = getWarpelConfig (static_cast<WarpelId> (module)).sections;
    if (section < 0 || section >= static_cast<int> (sections.size()) ||
        !sections[static_cast<size_t> (section)].hasEnvelopeFollower)
        return nullptr;
    return &display->getFollowerMeters().get (module, band, section);
}

WarpelProcessor* AudioProcessor::getWarpelProcessor (WarpelId id) const
{
    return m_baseContext->m_warpelProcessors.find (id);
}

void AudioProcessor::createParameters()
{
    auto& document = getAudioDocument();
    addReservedParameters (2);
    addBypassParameter (document.bypassed);
    addFloatParameter ("Master Mix", document.masterMix);
    m_valueSmoother->addValue (m_ports->getMasterMix(), ValueSmoother::Parameters{});
    addReservedParameters (12);

    createModuleParameterBlocks (*this, document, *m_ports,
                                 [this] (WarpelId id) -> AbstractValueSmootherProcessor*
                                 {
                                     auto* processor = getWarpelProcessor (id);
                                     return processor != nullptr ? &processor->getValueSmoothers() : nullptr;
                                 });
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

bool AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto main = layouts.getMainOutputChannelSet();
    if (layouts.getMainInputChannelSet() != main || main.size() < 1 || main.size() > 2)
        return false;
    return layouts.inputBuses.size() < 2 || layouts.getChannelSet (true, 1).size() <= 2;
}

void AudioProcessor::prepareToPlay (double sampleRate, int blockSize)
{
    AudioProcessorBase::prepareToPlay (sampleRate, blockSize);
    updateLatency (getAudioDocument());
}

void AudioProcessor::resetModules()
{
    for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
        if (auto* processor = getWarpelProcessor (id))
            processor->reset();
}

void AudioProcessor::reset()
{
    AudioProcessorBase::reset();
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

void AudioProcessor::onFullyBypassed()
{
    resetModules();
    m_audioTrigger->reset();
    m_triggerEvents.clear();
}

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

void AudioProcessor::runAudioSideRequests()
{
    // Read before taken: a request is rare, and taking it (a locked exchange) on every block costs more than
    // the rest of an empty rack's bookkeeping.
    if (m_resetRequested.load (std::memory_order_relaxed) && m_resetRequested.exchange (false))
        reset();
    if (m_restartRequested.load (std::memory_order_relaxed) && m_restartRequested.exchange (false))
    {
        m_audioTrigger->reset();
        for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
            if (auto* processor = getWarpelProcessor (id))
                processor->restartSections();
    }
}

void AudioProcessor::endBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Device MIDI is not passed back to the host.
    if (m_midiPorts != nullptr)
        m_midiPorts->finishMidiBlock (buffer, midi);
    if (!m_triggerMidi.isEmpty())
    {
        midi.addEvents (m_triggerMidi, 0, -1, 0);
        m_triggerMidi.clear();
    }
    m_inputMonitoring->applyToOutput (buffer);
    m_scopeSource->publish (m_liveValues);
}

void AudioProcessor::onLatencyReported()
{
    if (m_audioMath.isPlaying() && m_baseContext->areHostIntEventsEnabled())
        if (auto* factory = m_pluginContext->getEventFactory())
            factory->postEvent (IntEvent (showNotificationActionId, 3));
}

// ---------------------------------------------------------------------------------------------------------
// Latency

bool AudioProcessor::isDriveActive (PluginState& document) const
{
    return moduleStates::isRunning (document.drive);
}

ModuleOrder AudioProcessor::getActiveWarpelIds (PluginState& document) const
{
    return document.getRackOrder();
}

int AudioProcessor::getTriggerLatency (PluginState& document) const
{
    if (m_audioTrigger == nullptr || !document.audioTriggering.active.m_value)
        return 0;
    return m_audioTrigger->getDetectionLatency() + m_audioTrigger->getShiftLatency();
}

void AudioProcessor::updateLatency (PluginState& document)
{
    int total = 0;
    if (document.useConstantBaseLatency.m_value && !isDriveActive (document))
        total = ConstantLatencyDelay::samples;
    const int triggerLatency = getTriggerLatency (document);
    total += triggerLatency;
    for (int i = 0; i < kNumWarpelIds; ++i)
    {
        const auto id = static_cast<WarpelId> (i);
        auto* processor = getWarpelProcessor (id);
        if (processor == nullptr || !moduleStates::isRunning (*document.getModuleState (id)))
            continue;
        total += id == WarpelId::Drive ? ConstantLatencyDelay::samples : processor->getLatencySamples();
    }
    m_requestedLatency = total;

    int running = 0;
    for (auto id : getActiveWarpelIds (document))
    {
        auto* processor = getWarpelProcessor (id);
        if (processor == nullptr)
            continue;
        processor->m_upstreamLatency = running;
        processor->m_triggerLatency = triggerLatency;
        if (moduleStates::isRunning (*document.getModuleState (id)))
            running += processor->getLatencySamples();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Triggers

void AudioProcessor::collectMidiTriggers (juce::MidiBuffer& midi, int)
{
    m_blockSinceReset = true;
    // A selected MIDI input device replaces the host's MIDI.
    if (m_midiPorts != nullptr)
        m_midiPorts->processMidiInput (midi);
    auto& document = getAudioDocument();
    for (const auto metadata : midi)
    {
        TriggerEvent event;
        switch (IncomingTriggers::fromMidi (metadata.getMessage(), metadata.samplePosition,
                                            document.fireWavesViaMidi.m_value, event))
        {
        case IncomingTriggers::Midi::event:
            m_triggerEvents.insertSorted (event);
            break;
        case IncomingTriggers::Midi::allNotesOff:
            reset();
            break;
        case IncomingTriggers::Midi::ignored:
            break;
        }
    }
}

void AudioProcessor::addAudioTriggerEvent (int sampleOffset, int velocity)
{
    m_triggerEvents.insertSorted (IncomingTriggers::fromAudioOnset (sampleOffset, velocity));
}

// ---------------------------------------------------------------------------------------------------------
// The block

void AudioProcessor::prepareInputMonitoring (juce::AudioBuffer<float>& buffer)
{
    m_inputMonitoring->prepareBlock (buffer);
}

void AudioProcessor::selectOscilloscopeSource (juce::AudioBuffer<float>&)
{
    m_scopeSource->select (getAudioDocument(), m_rackOrder.isEmpty(), m_baseContext->m_warpelProcessors);
}

int AudioProcessor::getConstantBaseDelay (PluginState& document) const
{
    if (isDriveActive (document))
    {
        auto* drive = getWarpelProcessor (WarpelId::Drive);
        return ConstantLatencyDelay::samples - (drive != nullptr ? drive->getLatencySamples() : 0);
    }
    return document.useConstantBaseLatency.m_value ? ConstantLatencyDelay::samples : -1;
}

void AudioProcessor::applyConstantBaseLatency (PluginState& document, int count)
{
    const int delay = getConstantBaseDelay (document);
    if (delay >= 0)
        m_constantLatency->process (m_ports->getStereo (AllPorts::chain), count, delay);
}

bool AudioProcessor::findHostChannels (juce::AudioBuffer<float>& buffer, int start, HostChannels& channels)
{
    // Both main buses begin at the buffer's first channel, and the buses keep their channel counts.
    if (getMainInputChannels() < 2 || getMainOutputChannels() < 2 || buffer.getNumChannels() < 2)
        return false;
    channels = {buffer.getWritePointer (0, start), buffer.getWritePointer (1, start)};
    return true;
}

bool AudioProcessor::passInputThrough (juce::AudioBuffer<float>& buffer, PluginState& document, int start,
                                       int count)
{
    const auto& main = m_ports->getStereo (AllPorts::mainInput);
    auto bus = getBusBuffer (buffer, false, 0);
    if (!main.perSample || bus.getNumChannels() < 2)
        return false;
    delayToOutput (main.left, main.right, bus.getWritePointer (0, start), bus.getWritePointer (1, start),
                   document, count);
    return true;
}

void AudioProcessor::delayToOutput (const float* inLeft, const float* inRight, float* left, float* right,
                                    PluginState& document, int count)
{
    const int delay = getConstantBaseDelay (document);
    if (delay >= 0)
        m_constantLatency->processTo (inLeft, inRight, left, right, count, delay);
    else
    {
        if (inLeft != left)
            std::copy_n (inLeft, count, left);
        if (inRight != right)
            std::copy_n (inRight, count, right);
    }
    m_autoSuspend.countOutput (left, right, count);
    m_triggerNotifications.process (m_triggerEvents, count);
}

void AudioProcessor::processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int start, int count)
{
    using Level = Defs::AutoSuspendLevel;
    auto& document = getAudioDocument();
    // Detectors push their signal with the whole reported latency still ahead of it.
    m_inputMonitoring->setLatency (m_reportedLatency);
    m_inputMonitoring->setTapLatency (0);

    auto& main = m_ports->getStereo (AllPorts::mainInput);
    auto& sidechain = m_ports->getStereo (AllPorts::sidechainInput);
    // With no module running and the audio trigger off, an input that varies goes from the host's input
    // channels through the constant latency straight into its output channels (the host's buses share their
    // channels), and nothing reads the main input port in the chunk: it is not copied. A silent input makes
    // it the constant 0 the chain then takes, as the copy would after `flattenIfSilent`.
    HostChannels host;
    const bool inPlace = m_numRunning == 0 && !document.audioTriggering.active.m_value &&
                         findHostChannels (buffer, start, host);
    if (inPlace)
        captureSidechainInput (buffer, start, count);
    else
        captureInput (buffer, start, count);
    m_valueSmoother->process (count);

    bool mainVaries = false;
    if (inPlace)
    {
        mainVaries = !AutoSuspend::isInputSilent (host.left, host.right, count);
        if (!mainVaries)
            main.setConstant (0.0f, 0.0f);
    }
    else
    {
        AutoSuspend::flattenIfSilent (main, count);
        mainVaries = main.perSample;
    }
    AutoSuspend::flattenIfSilent (sidechain, count);

    const auto level =
        m_autoSuspend.update (document, m_rackOrder, m_triggerEvents, mainVaries || sidechain.perSample);

    if (level != Level::Suspended)
    {
        if (level == Level::Pending)
            m_autoSuspend.countPending (count);
        else
        {
            // Before the modules, so that its events restart their LFOs in this chunk; it also delays the
            // inputs by its latency while active.
            if (!m_audioTrigger->isIdle())
                m_audioTrigger->process (m_triggerMidi, start, count);
            if (!inPlace)
                AutoSuspend::flattenIfSilent (main, count);
        }

        if (m_audioMath.getPpqJump() != 0.0)
            for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
                if (auto* processor = getWarpelProcessor (id))
                    processor->restartSections();

        // With no module running and the output written, the input goes to the output through the constant
        // latency straight away: the chain's copy of it and the copy of the chain into the output cost as
        // much as the rest of the chunk.
        if (m_numRunning == 0 && level == Level::Running)
        {
            if (inPlace && mainVaries)
            {
                delayToOutput (host.left, host.right, host.left, host.right, document, count);
                m_triggerEvents.consume (count);
                return;
            }
            if (!inPlace && passInputThrough (buffer, document, start, count))
            {
                m_triggerEvents.consume (count);
                return;
            }
        }
        // The chain reads the main input port after all: a varying input left in the host's channels is
        // copied now.
        if (inPlace && mainVaries)
            captureMainInput (buffer, start, count);

        auto& chain = m_ports->getStereo (AllPorts::chain);
        chain.copyFrom (main, count);

        // The spectrum views show the chain right after the module the editor shows, while the editor is
        // open.
        const int spectrumSource = document.metaData.editorOpen.m_value && !m_rackOrder.isEmpty()
                                       ? static_cast<int> (document.selectedSection.m_value.warpelId)
                                       : -1;

        for (int i = 0; i < m_numRunning; ++i)
        {
            const auto& running = m_running[static_cast<size_t> (i)];
            running.processor->scheduleEvents (m_triggerEvents, count);
            if (static_cast<int> (running.id) == spectrumSource)
                m_spectrum->process (m_ports->getStereo (AllPorts::chain), count);
        }

        if (level == Level::Running)
        {
            applyConstantBaseLatency (document, count);
            auto& output = m_ports->getStereo (AllPorts::chain);
            output.expand (count);
            m_autoSuspend.countOutput (output, count);
            m_triggerNotifications.process (m_triggerEvents, count);
            writeOutput (buffer, start, count);
        }
    }
    m_triggerEvents.consume (count);
}

// ---------------------------------------------------------------------------------------------------------
// State listeners

void AudioProcessor::stopTriggeredLfos()
{
    for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
        if (auto* processor = getWarpelProcessor (id))
            for (int section = 0; section < processor->getNumSections(); ++section)
                for (int band = 0; band < Defs::kNumBands; ++band)
                    if (auto* lfo = processor->getBandLfo (section, band);
                        lfo != nullptr && lfo->controller->doesNotFollowHost())
                    {
                        lfo->controller->reset();
                        lfo->osc->setPhase (0.0);
                        lfo->osc->stop();
                    }
}

void AudioProcessor::onModuleActivation (WarpelId id)
{
    auto& document = getAudioDocument();
    auto& module = *document.getModuleState (id);
    auto* processor = getWarpelProcessor (id);
    const bool running = moduleStates::isRunning (module);
    m_autoSuspend.moduleActivated (id, running);
    if (running && processor != nullptr)
    {
        processor->reset();
        processor->restartSections();
    }
    else if (!running && !module.VISIBLE.m_value && processor != nullptr)
    {
        processor->releaseResources();
    }
    updateLatency (document);
}

void AudioProcessor::onAutoSuspendLevelChanged (Defs::AutoSuspendLevel level)
{
    if (!m_autoSuspend.levelChanged (level))
        return;
    // Running again: what was suspended starts afresh.
    m_scopeSource->requestReset();
    m_constantLatency->clear();
    m_audioTrigger->reset();
    auto& document = getAudioDocument();
    for (auto id : getActiveWarpelIds (document))
        if (auto* processor = getWarpelProcessor (id))
        {
            processor->resetSmoothing (true);
            processor->resetDsp();
        }
}

void AudioProcessor::updateRack()
{
    auto& document = getAudioDocument();
    m_rackOrder = document.getRackOrder();
    m_numRunning = 0;
    for (auto id : m_rackOrder)
        if (moduleStates::isRunning (*document.getModuleState (id)))
            if (auto* processor = getWarpelProcessor (id))
                m_running[static_cast<size_t> (m_numRunning++)] = {id, processor};
    m_scopeSource->markChanged();
}

ModuleOrder AudioProcessor::getRunningModules() const
{
    ModuleOrder order;
    for (int i = 0; i < m_numRunning; ++i)
        order.add (m_running[static_cast<size_t> (i)].id);
    return order;
}

void AudioProcessor::registerStateListeners()
{
    auto& document = getAudioDocument();
    // First, so that every later listener of these nodes finds the rack worked out already.
    auto rack = [this] (StateUpdateContext) { updateRack(); };
    listen (document, false, rack);
    listen (document.moduleSlots, false, rack);
    for (int i = 0; i < document.moduleSlots.size(); ++i)
        listen (*document.moduleSlots.getElement (i), false, rack);
    for (auto* module : document.m_moduleStates)
    {
        listen (module->VISIBLE, false, rack);
        listen (module->on, false, rack);
    }
    updateRack();
    m_scopeSource->listenTo (document, m_listeners);
    m_baseContext->getLinkingListenerFactory().createListeners (document, m_listeners);
    WaveButtonLinks::listenTo (document, m_baseContext->m_warpelProcessors, m_listeners);
    TraceRestarts::listenTo (document, *m_traceView, m_listeners);

    TriggerSwitches::listenTo (document, m_listeners);
    auto latency = [this] (StateUpdateContext) { updateLatency (getAudioDocument()); };

    listen (document.audioTriggering.active, false, latency);
    listen (document.audioTriggering.algorithm, false, latency);
    listen (document.useConstantBaseLatency, false, latency);
    for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
        listen (document.getModuleState (id)->VISIBLE, false, latency);
    updateLatency (document);

    for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
    {
        auto& module = *document.getModuleState (id);
        auto activation = [this, id] (StateUpdateContext) { onModuleActivation (id); };
        listen (module.VISIBLE, false, activation);
        listen (module.on, true, activation);
        if (auto* processor = getWarpelProcessor (id))
            processor->registerStateListeners();
    }
    for (int i = 0; i < document.moduleSlots.size(); ++i)
        listen (*document.moduleSlots.getElement (i), false, latency);
    listen (document, false,
            [this] (StateUpdateContext)
            {
                m_triggerNotifications.reset();
                updateLatency (getAudioDocument());
            });
    // A replaced document: LFOs that wait for triggers stand still until the next one, as after loading a
    // session; host-following LFOs resynchronise by themselves.
    listen (document, false, [this] (StateUpdateContext) { stopTriggeredLfos(); });
    listen (document.audioTriggering.useSidechain, false,
            [this] (StateUpdateContext) { m_triggerNotifications.resetAudio(); });
    listen (document.triggerSmoothing, false, latency);
    // The Volume module delays its signal while one of its LFOs is retriggered with trigger smoothing on.
    for (int b = 0; b < Defs::kNumBands; ++b)
        for (auto* section : document.getModuleState (WarpelId::Volume)->getBand (b)->m_sections)
        {
            listen (section->lfo.timingMode, false, latency);
            listen (section->lfo.triggerMode, false, latency);
        }
    TriggerSwitches::updateAudio (document);
    listen (document.autoSuspendLevel, false,
            [this] (StateUpdateContext)
            { onAutoSuspendLevelChanged (getAudioDocument().autoSuspendLevel.m_value); });
}
} // namespace wr
