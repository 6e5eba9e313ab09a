#include "plugin/processor/AudioProcessor.h"

#include "plugin/context/BandLinking.h"
#include "modulation/lfo/OscControllers.h"
#include "modulation/lfo/WaveOsc.h"
#include "plugin/framework/SectionWaves.h"
#include "plugin/notifications/ProductNotifications.h"
#include "plugin/processor/EditorFactory.h"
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

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr
{
namespace
{
    constexpr float inputSilence = 1e-9f;
    constexpr float outputSilence = 1e-12f;
    constexpr int constantBaseLatency = 16;

    /** Whether every one of `count` samples of both channels of a varying block is at most `limit` in size.
     */
    bool isSilent (const StereoBlock& block, int count, float limit)
    {
        for (int c = 0; c < 2; ++c)
        {
            const float* samples = block.channel (c);
            for (int i = 0; i < count; ++i)
                if (std::abs (samples[i]) > limit)
                    return false;
        }
        return true;
    }

    std::uint32_t saturatingAdd (std::uint32_t a, int b)
    {
        const auto sum = static_cast<std::uint64_t> (a) + static_cast<std::uint64_t> (std::max (0, b));
        return static_cast<std::uint32_t> (
            std::min<std::uint64_t> (sum, std::numeric_limits<std::uint32_t>::max()));
    }

    bool moduleActive (const WarpelStateBase& state)
    {
        return state.VISIBLE.m_value && state.on.m_value;
    }

    /** The bands of a module that exist: the low one when the low split is above 0, the high one when the
       high split is below 1, the middle one always. */
    bool bandExists (const WarpelStateBase& state, int band)
    {
        if (band == 0)
            return state.split.lowFrequencyParameter.m_value > 0.0f;
        if (band == 2)
            return state.split.highFrequencyParameter.m_value < 1.0f;
        return true;
    }

    DelayedNotificationBroker::Settings brokerSettings (std::int32_t id, std::function<bool()> condition,
                                                        const AudioMath& audioMath)
    {
        DelayedNotificationBroker::Settings settings;
        settings.m_notificationId = id;
        // Two seconds at the current rate.
        settings.m_threshold = [&audioMath] { return static_cast<int> (2.0 * audioMath.getSampleRate()); };
        settings.m_condition = std::move (condition);
        settings.m_counting = [&audioMath] { return audioMath.isPlaying(); };
        settings.m_holdAfterTrigger = true;
        return settings;
    }
} // namespace

AudioProcessor::AudioProcessor()
    : m_noAudioTriggerNotificationBroker (
          *m_baseContext->getCollectingEventFactory(),
          brokerSettings (
              0, [this] { return getAudioDocument().audioTriggering.active.m_value; }, m_audioMath)),
      m_noMidiTriggerNotificationBroker (
          *m_baseContext->getCollectingEventFactory(),
          brokerSettings (
              1, [this] { return getAudioDocument().midiTriggeringActive.m_value; }, m_audioMath))
{
    auto& document = getAudioDocument();
    if (document.useConstantBaseLatency.m_value)
        m_requestedLatency = constantBaseLatency;
    m_constantLatencyDelay = std::make_unique<SampleDelay> (m_bypass.get(), nullptr, constantBaseLatency);
    m_midiPorts = std::make_unique<MidiPortsProcessor> (this, *m_baseContext->getCollectingEventFactory());
    m_midiPorts->setMidiState (document.midi);
    // A loaded document carries no "midiTriggeringActive" of its own: derive it before the document is
    // applied.
    m_baseContext->setMidiTriggeringUpdater ([this] (PluginState& loaded)
                                             { updateMidiTriggeringActive (loaded); });

    // The oscilloscope before the modules (their taps find it through the node context), drawing into the
    // first four of the shared traces; it follows the audio-side "editorOpen".
    m_oscilloscope = std::make_unique<OscilloscopeProcessor> (&m_rootNode);
    if (auto* display = m_baseContext->getDisplayData())
        for (int layer = 0; layer < 4; ++layer)
            m_oscilloscope->addLayer (display->getTrace (layer));
    m_oscilloscope->listenToEditorOpen (document.metaData.editorOpen);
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
    m_waveProcessor->allocateTables();
    connectSectionWaves (*m_ports, document, *m_waveProcessor);

    createWarpelProcessors();
    createParameters();
    if (m_dispatcher != nullptr)
        for (auto id : {resourcesReleasedActionId, transportStartedActionId, transportStoppedActionId})
            m_dispatcher->addResponder (this, id);
    registerStateListeners();
    m_audioMath.addListener (*this);
    postInit();
    registerMissingNoiseListeners();
    // Module-owned parts of the document (the Time module's lines) are made on the user side, which hands
    // them to the audio side.
    for (const auto* config : initWarpelConfigs())
        if (config->createDocumentListener)
            m_valueListeners.push_back (config->createDocumentListener (getUserDocument()));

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
    m_oscilloscope.reset();
    m_traceView.reset();
    m_spectrum.reset();
    m_inputMonitoring.reset();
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
                m_waveProcessor.get(), m_traceView.get()});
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
        !sections[static_cast<size_t> (section)].hasEnvelope)
        return nullptr;
    return &display->getFollowerMeters().get (module, band, section);
}

WarpelProcessor* AudioProcessor::getWarpelProcessor (WarpelId id) const
{
    const auto i = static_cast<int> (id);
    return i >= 0 && i < kNumWarpelIds
               ? m_baseContext->m_warpelProcessors.m_byId[static_cast<size_t> (i)].get()
               : nullptr;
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
    m_outputSilence = m_suspendPending = 0;
    if (!m_blockSinceReset)
        return;
    m_blockSinceReset = false;
    // The host may reset from any thread: the traces and the trigger are reset where they are written.
    requestOscilloscopeReset();
    m_constantLatencyDelay->clear();
    m_latencyHistory.fill (0.0f);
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
    if (m_resetRequested.exchange (false))
        reset();
    if (m_restartRequested.exchange (false))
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
    return moduleActive (document.drive);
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

void AudioProcessor::addAudioTriggerEvent (int sampleOffset, int velocity)
{
    TriggerEvent event;
    event.time = sampleOffset;
    event.type = TriggerEvent::noteOn;
    event.note = 60;
    event.velocity = velocity;
    event.payload[0] = 0.5f;
    event.payload[1] = 1.0f;
    event.source = TriggerEvent::audio;
    event.userWave = -1;
    m_triggerEvents.insertSorted (event);
}

void AudioProcessor::requestOscilloscopeReset() noexcept
{
    if (!m_oscilloscope->isFrozen())
        m_oscilloscope->requestReset();
}

void AudioProcessor::prepareInputMonitoring (juce::AudioBuffer<float>& buffer)
{
    m_inputMonitoring->prepareBlock (buffer);
}

void AudioProcessor::selectOscilloscopeSource (juce::AudioBuffer<float>&)
{
    // Chosen again only after something it depends on changed (see `registerStateListeners`).
    if (!m_scopeSourceChanged)
        return;
    m_scopeSourceChanged = false;
    // The rack holds exactly the shown modules of the default order.
    if (m_rackOrder.isEmpty())
        return;
    auto& document = getAudioDocument();
    const auto selected = document.selectedSection.m_value;
    auto* module = document.getModuleState (selected.warpelId);
    auto* processor = getWarpelProcessor (selected.warpelId);
    if (module == nullptr || processor == nullptr)
        return;
    const int band = module->split.getShownBand();
    const int numSections = processor->getNumSections();
    const int section = selected.localSectionIndex >= 0 && selected.localSectionIndex < numSections
                            ? selected.localSectionIndex
                            : 0;
    auto* lfo = processor->getBandLfo (section, band);
    m_oscilloscope->setSource (lfo != nullptr ? lfo->osc.get() : nullptr,
                               lfo != nullptr ? lfo->controller.get() : nullptr);
    // A one-shot pass is drawn unless an active envelope follower keeps reshaping the section's output.
    bool followerActive = false;
    if (auto* bandState = module->getBand (band);
        bandState != nullptr && section < static_cast<int> (bandState->m_sections.size()))
        if (auto* follower = bandState->m_sections[static_cast<size_t> (section)]->getEnvelopeFollowerState())
            followerActive = follower->active.m_value;
    m_oscilloscope->setOneShotAllowed (!followerActive);
}

void AudioProcessor::updateLatency (PluginState& document)
{
    int total = 0;
    if (document.useConstantBaseLatency.m_value && !isDriveActive (document))
        total = constantBaseLatency;
    const int triggerLatency = getTriggerLatency (document);
    total += triggerLatency;
    for (int i = 0; i < kNumWarpelIds; ++i)
    {
        const auto id = static_cast<WarpelId> (i);
        auto* processor = getWarpelProcessor (id);
        if (processor == nullptr || !moduleActive (*document.getModuleState (id)))
            continue;
        total += id == WarpelId::Drive ? constantBaseLatency : processor->getLatencySamples();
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
        if (moduleActive (*document.getModuleState (id)))
            running += processor->getLatencySamples();
    }
}

// ---------------------------------------------------------------------------------------------------------
// MIDI

void AudioProcessor::collectMidiTriggers (juce::MidiBuffer& midi, int)
{
    m_blockSinceReset = true;
    // A selected MIDI input device replaces the host's MIDI.
    if (m_midiPorts != nullptr)
        m_midiPorts->processMidiInput (midi);
    auto& document = getAudioDocument();
    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();
        TriggerEvent event;
        event.time = metadata.samplePosition;
        if (message.isNoteOff (true))
        {
            event.type = TriggerEvent::noteOff;
            event.note = message.getNoteNumber();
        }
        else if (message.isNoteOn (false))
        {
            const int pitchClass = message.getNoteNumber() % 12;
            if (document.fireWavesViaMidi.m_value && pitchClass != 0)
            {
                if (pitchClass > 9)
                    continue;
                event.type = TriggerEvent::fireWave;
                event.userWave = pitchClass - 1;
            }
            else
            {
                event.type = TriggerEvent::noteOn;
                event.note = message.getNoteNumber();
                event.velocity = message.getVelocity();
            }
        }
        else if (message.isController() && message.getControllerNumber() == 123)
        {
            reset();
            continue;
        }
        else
        {
            continue;
        }
        m_triggerEvents.insertSorted (event);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The chunk

Defs::AutoSuspendLevel AudioProcessor::computeAutoSuspendLevel (PluginState& document, int) const
{
    using Level = Defs::AutoSuspendLevel;
    const auto& main = m_ports->getStereo (AllPorts::mainInput);
    const auto& sidechain = m_ports->getStereo (AllPorts::sidechainInput);
    if (document.metaData.editorOpen.m_value || main.perSample || sidechain.perSample ||
        m_outputSilence < static_cast<std::uint32_t> (m_audioMath.getSampleRate()))
        return Level::Running;
    for (auto id : m_idleCheck)
        if (auto* processor = getWarpelProcessor (id); processor != nullptr && !processor->isIdle())
            return Level::Running;

    bool keepsRunning = false, smoothes = false, midiPlayable = false;
    for (auto id : m_rackOrder)
    {
        auto& module = *document.getModuleState (id);
        for (int b = 0; b < Defs::kNumBands; ++b)
        {
            if (!bandExists (module, b))
                continue;
            for (auto* section : module.getBand (b)->m_sections)
            {
                const auto& lfo = section->lfo;
                const int timing = static_cast<int> (lfo.timingMode.m_value);
                const int trigger = static_cast<int> (lfo.triggerMode.m_value);
                const int source = static_cast<int> (lfo.triggerSource.m_value);
                // The oscillators of this build never finish a one-shot run by themselves.
                if (timing == 1 || trigger != 0 || timing == 2)
                    keepsRunning = true;
                if (lfo.smoothing.m_value > 0.2f)
                    smoothes = true;
                if (timing == 2 || (trigger != 0 && source == 0))
                    midiPlayable = true;
            }
        }
    }
    if (keepsRunning || smoothes)
        return Level::Pending;

    bool wavesViaMidi = false;
    if (document.fireWavesViaMidi.m_value)
        for (int i = 0; i < 9 && !wavesViaMidi; ++i)
            if (auto* wave = document.getUserWave (i))
                wavesViaMidi = wave->targetWave.m_value.localSectionIndex >= 0;
    if (midiPlayable || wavesViaMidi)
        for (const auto& event : m_triggerEvents)
            if ((midiPlayable && event.type == TriggerEvent::noteOn) ||
                (wavesViaMidi && event.type == TriggerEvent::fireWave))
                return Level::Pending;

    if (document.autoSuspendLevel.m_value == Level::Pending &&
        m_suspendPending < static_cast<std::uint32_t> (m_audioMath.getSampleRate()))
        return Level::Pending;
    return Level::Suspended;
}

void AudioProcessor::applyConstantBaseLatency (PluginState& document, int count)
{
    int delay = -1;
    if (isDriveActive (document))
    {
        auto* drive = getWarpelProcessor (WarpelId::Drive);
        delay = constantBaseLatency - (drive != nullptr ? drive->getLatencySamples() : 0);
    }
    else if (document.useConstantBaseLatency.m_value)
    {
        delay = constantBaseLatency;
    }
    if (delay < 0)
        return;

    auto& output = m_ports->getStereo (AllPorts::chain);
    output.expand (count);
    auto& delayLine = *m_constantLatencyDelay;
    const auto steady = static_cast<float> (delay);
    float* left = output.channel (0);
    float* right = output.channel (1);
    // Each sample is delayed by the largest delay of the last 16 samples: sample by sample while that
    // history still holds another delay, then the rest of the chunk at once.
    int i = 0;
    for (; i < count && std::any_of (m_latencyHistory.begin(), m_latencyHistory.end(),
                                     [steady] (float d) { return d != steady; });
         ++i)
    {
        const float old = m_latencyHistory[static_cast<size_t> (m_latencyHistoryIndex)];
        m_latencyHistory[static_cast<size_t> (m_latencyHistoryIndex)] = steady;
        m_latencyHistoryIndex = (m_latencyHistoryIndex + 1) & 15;
        delayLine.leftDelay = delayLine.rightDelay = static_cast<int> (std::max (old, steady));
        delayLine.processTo (left + i, right + i, left + i, right + i, 1);
    }
    if (i == count)
        return;
    m_latencyHistoryIndex = (m_latencyHistoryIndex + (count - i)) & 15;
    delayLine.leftDelay = delayLine.rightDelay = delay;
    delayLine.processTo (left + i, right + i, left + i, right + i, count - i);
}

void AudioProcessor::processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int start, int count)
{
    using Level = Defs::AutoSuspendLevel;
    auto& document = getAudioDocument();
    // Detectors push their signal with the whole reported latency still ahead of it.
    m_inputMonitoring->setLatency (m_reportedLatency);
    m_inputMonitoring->setTapLatency (0);
    captureInput (buffer, start, count);
    m_valueSmoother->process (count);

    auto& main = m_ports->getStereo (AllPorts::mainInput);
    auto& sidechain = m_ports->getStereo (AllPorts::sidechainInput);
    auto silenceCheck = [count] (StereoBlock& port)
    {
        if (count > 0 && port.perSample && isSilent (port, count, inputSilence))
            port.setConstant (0.0f, 0.0f);
    };
    silenceCheck (main);
    silenceCheck (sidechain);

    const auto computed = computeAutoSuspendLevel (document, count);
    auto& levelState = document.autoSuspendLevel;
    if (levelState.m_value != computed)
        levelState.getSimpleModifier()->setValue (computed, levelState.getDefaultContext());
    const auto level = levelState.m_value;

    if (level != Level::Suspended)
    {
        if (level == Level::Pending)
            m_suspendPending = saturatingAdd (m_suspendPending, count);
        else
        {
            // Before the modules, so that its events restart their LFOs in this chunk; it also delays the
            // inputs by its latency while active.
            m_audioTrigger->process (m_triggerMidi, start, count);
            silenceCheck (main);
        }

        auto& chain = m_ports->getStereo (AllPorts::chain);
        chain.copyFrom (main, count);

        if (m_audioMath.getPpqJump() != 0.0)
            for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
                if (auto* processor = getWarpelProcessor (id))
                    processor->restartSections();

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
            if (count == 0 || !isSilent (output, count, outputSilence))
                m_outputSilence = 0;
            else
                m_outputSilence = saturatingAdd (m_outputSilence, count);

            m_noAudioTriggerNotificationBroker.process (count);
            m_noMidiTriggerNotificationBroker.process (count);
            for (const auto& event : m_triggerEvents)
            {
                if (event.time >= count ||
                    (event.type != TriggerEvent::noteOn && event.type != TriggerEvent::fireWave))
                    continue;
                if (document.midiTriggeringActive.m_value && event.source == TriggerEvent::midi)
                    m_noMidiTriggerNotificationBroker.onTrigger();
                if (document.audioTriggering.active.m_value && event.source == TriggerEvent::audio)
                    m_noAudioTriggerNotificationBroker.onTrigger();
            }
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

void AudioProcessor::clearBrokers()
{
    m_noAudioTriggerNotificationBroker.reset();
    m_noMidiTriggerNotificationBroker.reset();
}

void AudioProcessor::onModuleActivation (WarpelId id)
{
    auto& document = getAudioDocument();
    auto& module = *document.getModuleState (id);
    auto* processor = getWarpelProcessor (id);
    if (moduleActive (module))
    {
        m_idleCheck.add (id);
        if (processor != nullptr)
        {
            processor->reset();
            processor->restartSections();
        }
    }
    else
    {
        m_idleCheck.remove (id);
        if (!module.VISIBLE.m_value && processor != nullptr)
            processor->releaseResources();
    }
    updateLatency (document);
}

void AudioProcessor::onAutoSuspendLevelChanged (Defs::AutoSuspendLevel level)
{
    if (level == Defs::AutoSuspendLevel::Pending)
    {
        m_suspendPending = 0;
        return;
    }
    if (level != Defs::AutoSuspendLevel::Running)
        return;
    m_outputSilence = 0;
    requestOscilloscopeReset();
    m_constantLatencyDelay->clear();
    m_latencyHistory.fill (0.0f);
    m_audioTrigger->reset();
    auto& document = getAudioDocument();
    for (auto id : getActiveWarpelIds (document))
        if (auto* processor = getWarpelProcessor (id))
        {
            processor->resetSmoothing (true);
            processor->resetDsp();
        }
}

namespace
{
    /** Calls `f (id, module, band, section)` for every section of the enabled modules, band by band within
       each section. */
    template <class F> void forEachSection (PluginState& document, F&& f)
    {
        for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
        {
            auto& module = *document.getModuleState (id);
            const auto numSections = module.getBand (1)->m_sections.size();
            for (size_t s = 0; s < numSections; ++s)
                for (int b = 0; b < Defs::kNumBands; ++b)
                    f (id, module, b, *module.getBand (b)->m_sections[s]);
        }
    }

    /** Calls `f (module, band, lfo)` for every section LFO of the enabled modules, in the same order. */
    template <class F> void forEachSectionLfo (PluginState& document, F&& f)
    {
        forEachSection (document, [&f] (WarpelId, WarpelStateBase& module, int band,
                                        WarpelSectionState& section) { f (module, band, section.lfo); });
    }

    void setDerivedFlag (BoolState& flag, bool value)
    {
        flag.getSimpleModifier()->setValue (
            value, flag.getDefaultContext().withFlags (StateUpdateContext::notDirtyingFlag));
    }
} // namespace

void AudioProcessor::updateMidiTriggeringActive (PluginState& document)
{
    bool active = false;
    forEachSectionLfo (document,
                       [&active] (WarpelStateBase& module, int band, WarpelLfoState& lfo)
                       {
                           if (!moduleActive (module) || !bandExists (module, band))
                               return;
                           const int timing = static_cast<int> (lfo.timingMode.m_value);
                           const int trigger = static_cast<int> (lfo.triggerMode.m_value);
                           const int source = static_cast<int> (lfo.triggerSource.m_value);
                           if (timing == 2 || (source == 0 && trigger != 0))
                               active = true;
                       });
    setDerivedFlag (document.midiTriggeringActive, active);
}

void AudioProcessor::updateAudioTriggeringActive (PluginState& document)
{
    bool active = false;
    forEachSectionLfo (document,
                       [&active] (WarpelStateBase& module, int, WarpelLfoState& lfo)
                       {
                           if (!moduleActive (module))
                               return;
                           if (static_cast<int> (lfo.timingMode.m_value) != 2 &&
                               static_cast<int> (lfo.triggerMode.m_value) != 0 &&
                               static_cast<int> (lfo.triggerSource.m_value) == 1)
                               active = true;
                       });
    setDerivedFlag (document.audioTriggering.active, active);
}

void AudioProcessor::linkWaveButtons (WarpelId id, int section, int band, WarpelLfoState& lfo)
{
    // The selected wave sounds from the module's next modulation pass on (a favourite slot is copied into the
    // section's wave where it is picked). A selected user wave n shows button n + 1; any other selection no
    // button. The flag keeps a selection outside the user waves from being undone by its own button change.
    listen (lfo.selectedWaveButton, true,
            [this, &lfo, id, section, band] (StateUpdateContext context)
            {
                if (context.getKind() == StateUpdateContext::Kind::forced)
                    return;
                const auto selected = lfo.selectedWaveButton.m_value;
                if (!selected.isFavourite())
                    if (auto* processor = getWarpelProcessor (id))
                        processor->selectWave (section, band, selected);
                auto& button = lfo.automatedWaveButton;
                if (selected.group == SelectedWaveId::kUserWaveGroup && selected.localIndex >= 0)
                    button.setValue (selected.localIndex + 1, button.getDefaultContext());
                else if (selected.group < 0 || selected.localIndex < 0)
                    button.setValue (0, button.getDefaultContext());
                else
                    button.setValue (0, button.resolve (context).withFlags (StateUpdateContext::linkedFlag));
            });
    listen (lfo.automatedWaveButton, true,
            [&lfo] (StateUpdateContext context)
            {
                if (context.getKind() == StateUpdateContext::Kind::forced ||
                    context.hasFlag (StateUpdateContext::linkedFlag))
                    return;
                const int n = lfo.automatedWaveButton.getValue();
                auto& selected = lfo.selectedWaveButton;
                const SelectedWaveId id =
                    n != 0 ? SelectedWaveId{SelectedWaveId::kUserWaveGroup, n - 1} : SelectedWaveId{};
                selected.getSimpleModifier()->setValue (id, selected.getDefaultContext());
            });
}

void AudioProcessor::registerTraceListeners (PluginState& document)
{
    listen (document.selectedSection, true, [this] (StateUpdateContext) { m_traceView->restart(); });

    for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
    {
        auto& module = *document.getModuleState (id);
        for (const auto& config : getWarpelConfig (id).sections)
        {
            if (!config.hasEnvelope)
                continue;
            for (int b = 0; b < Defs::kNumBands; ++b)
            {
                auto* section = module.getBand (b)->getSection (config.sectionIndex);
                if (section == nullptr)
                    continue;
                // Only the selected section's shown band is traced.
                auto shown = [this, &module, &config, b]
                {
                    auto& audio = getAudioDocument();
                    return audio.isAnyModuleVisible() &&
                           &getSectionConfig (audio.selectedSection.m_value) == &config &&
                           module.split.getShownBand() == b;
                };
                auto resync = [this, shown] (StateUpdateContext)
                {
                    if (shown())
                        m_traceView->requestResync();
                };
                auto& lfo = section->lfo;
                listen (lfo.speed, false, resync);
                listen (lfo.pitchOffset, false, resync);
                listen (lfo.length, false, resync);
                listen (lfo.timingMode, false, resync);
                listen (lfo.triggerMode, false, resync);

                // Every section with envelope parameters carries its own follower.
                if (auto* follower = section->getEnvelopeFollowerState())
                    listen (follower->active, true,
                            [this, shown] (StateUpdateContext)
                            {
                                if (shown())
                                    m_traceView->restart();
                            });
            }
        }
    }
}

void AudioProcessor::registerMissingNoiseListeners()
{
    // Looking a file up is a call into the file system (and the provider is the message thread's), so this
    // check listens to the user side, where every change of a file arrives on the message thread, instead
    // of the audio side, whose listeners may run on the audio thread.
    auto* userSide = m_pluginContext->getUserSide();
    if (userSide == nullptr)
        return;
    auto& document = getUserDocument();
    auto check = [this, &document] (StateUpdateContext)
    {
        const auto& provider = m_baseContext->getWarpelRackContext().getNoiseFilePathProvider();
        auto missing = [&] (int band)
        { return !provider.isAvailable (document.noise.getTypedBand (band)->file); };
        int band = 3;
        if (document.noise.VISIBLE.m_value)
        {
            const auto& split = document.noise.split;
            if (split.lowFrequencyParameter.m_value > 0.0f && missing (0))
                band = 0;
            else if (missing (1))
                band = 1;
            else if (split.highFrequencyParameter.m_value < 1.0f && missing (2))
                band = 2;
        }
        if (auto* factory = m_pluginContext->getEventFactory())
            factory->postEvent (IntEvent (band == 3 ? removeNotificationActionId : showNotificationActionId,
                                          NotificationIds::missingNoise));
    };
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto listener = std::make_unique<StateModel::FunctionListener<decltype (check)>> (check);
        document.noise.getTypedBand (b)->file.addListener (listener.get());
        // Deleted with the user side, before its document.
        userSide->getListeners().push_back (std::move (listener));
    }
}

void AudioProcessor::updateRack()
{
    auto& document = getAudioDocument();
    m_rackOrder = document.getRackOrder();
    m_numRunning = 0;
    for (auto id : m_rackOrder)
        if (moduleActive (*document.getModuleState (id)))
            if (auto* processor = getWarpelProcessor (id))
                m_running[static_cast<size_t> (m_numRunning++)] = {id, processor};
    m_scopeSourceChanged = true;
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
    // What the oscilloscope's source depends on besides the rack: the selected section, the band its module
    // shows and whether that section's follower is active.
    auto scopeSource = [this] (StateUpdateContext) { m_scopeSourceChanged = true; };
    listen (document.selectedSection, false, scopeSource);
    for (auto* module : document.m_moduleStates)
    {
        auto& split = module->split;
        listen (split.selectedBand, false, scopeSource);
        listen (split.lowFrequencyParameter, false, scopeSource);
        listen (split.highFrequencyParameter, false, scopeSource);
        for (int b = 0; b < Defs::kNumBands; ++b)
            if (auto* band = module->getBand (b))
                for (auto* section : band->m_sections)
                    if (auto* follower = section->getEnvelopeFollowerState())
                        listen (follower->active, false, scopeSource);
    }
    m_baseContext->getLinkingListenerFactory().createListeners (document, m_listeners);
    forEachSection (document, [this] (WarpelId id, WarpelStateBase&, int band, WarpelSectionState& section)
                    { linkWaveButtons (id, section.m_sectionIndex, band, section.lfo); });
    registerTraceListeners (document);

    auto midiFlag = [this] (StateUpdateContext) { updateMidiTriggeringActive (getAudioDocument()); };
    auto audioFlag = [this] (StateUpdateContext) { updateAudioTriggeringActive (getAudioDocument()); };
    forEachSectionLfo (document,
                       [&] (WarpelStateBase&, int, WarpelLfoState& lfo)
                       {
                           listen (lfo.timingMode, false, midiFlag);
                           listen (lfo.triggerMode, false, midiFlag);
                           listen (lfo.triggerSource, true, midiFlag);
                       });
    for (auto id : ModuleSlotOrder::getDefaultModuleOrder())
    {
        auto& module = *document.getModuleState (id);
        listen (module.on, false, audioFlag);
        listen (module.VISIBLE, false, audioFlag);
        listen (module.on, false, midiFlag);
        listen (module.VISIBLE, false, midiFlag);
    }
    forEachSectionLfo (document,
                       [&] (WarpelStateBase&, int, WarpelLfoState& lfo)
                       {
                           listen (lfo.timingMode, false, audioFlag);
                           listen (lfo.triggerMode, false, audioFlag);
                           listen (lfo.triggerSource, false, audioFlag);
                       });
    // A change of the flag from elsewhere falls back to the computed value, except the audio side's own.
    listen (document.audioTriggering.active, false,
            [this] (StateUpdateContext context)
            {
                if (context.getKind() != StateUpdateContext::Kind::audio)
                    updateAudioTriggeringActive (getAudioDocument());
            });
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
                clearBrokers();
                updateLatency (getAudioDocument());
            });
    // A replaced document: LFOs that wait for triggers stand still until the next one, as after loading a
    // session; host-following LFOs resynchronise by themselves.
    listen (document, false, [this] (StateUpdateContext) { stopTriggeredLfos(); });
    listen (document.audioTriggering.useSidechain, false,
            [this] (StateUpdateContext) { m_noAudioTriggerNotificationBroker.reset(); });
    listen (document.triggerSmoothing, false, latency);
    // The Volume module delays its signal while one of its LFOs is retriggered with trigger smoothing on.
    for (int b = 0; b < Defs::kNumBands; ++b)
        for (auto* section : document.getModuleState (WarpelId::Volume)->getBand (b)->m_sections)
        {
            listen (section->lfo.timingMode, false, latency);
            listen (section->lfo.triggerMode, false, latency);
        }
    updateAudioTriggeringActive (document);
    listen (document.autoSuspendLevel, false,
            [this] (StateUpdateContext)
            { onAutoSuspendLevelChanged (getAudioDocument().autoSuspendLevel.m_value); });
}
} // namespace wr
