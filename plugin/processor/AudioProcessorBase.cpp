#include "plugin/processor/AudioProcessorBase.h"
#include "modulation/room/RoomDelivery.h"

#include "state/context/AudioPluginContext.h"
#include "state/context/PluginStateDocumentType.h"
#include "library/LibraryConstants.h"
#include "plugin/processor/OutputGuard.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/EventFactory.h"
#include "runtime/files/ProductFolders.h"
#include "modulation/wave/WaveProcessor.h"
#include "runtime/prefs/PreferenceKey.h"
#include "state/document/PluginState.h"
#include "state/context/UserQueueContext.h"
#include "state/sync/MultiStateModelEnvironment.h"
#include "state/sync/StateModelTreeTargetProvider.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace wr
{
namespace
{
    struct Buses : juce::AudioProcessor
    {
        static BusesProperties product()
        {
            return BusesProperties()
                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false);
        }
    };

    /** The normalised value of a state node bound to a host parameter. */
    bool normalisedValueOf (StateModel* node, float& value)
    {
        if (auto* limited = dynamic_cast<LimitedIntState*> (node))
        {
            value = DawParameter::normalise (limited->getValue(), limited->getLimit());
            return true;
        }
        if (auto* gesture = dynamic_cast<GestureFloatState*> (node))
        {
            value = gesture->getValue();
            return true;
        }
        return false;
    }
} // namespace

AudioProcessorBase::AudioProcessorBase()
    : juce::AudioProcessor (Buses::product()), m_baseContext (std::make_unique<ProductBaseContext> (
                                                   std::make_unique<ProductBaseContextData>(), *this)),
      m_audioMath (m_baseContext->getAudioMath())
{
    // The transport hub starts at 120 BPM, 44100 Hz and 4096 samples until the host prepares; its master
    // polyphony comes from the preference.
    m_audioMath.setTempo (120.0);
    m_audioMath.setSampleRate (4096, 44100.0);
    std::srand (static_cast<unsigned> (std::time (nullptr)));

    m_pluginContext = std::make_unique<AudioPluginContext> (
        std::make_unique<AudioPluginContextData> (m_baseContext.get(), PluginStateDocumentType::get()));
    m_dispatcher = m_baseContext->getEventDispatcher();
    if (auto* hostChanges = m_pluginContext->getDawParameterUpdateFactory())
        hostChanges->setDeliveryBudget (hostChangesPerDrain);
    m_ports = std::make_unique<AllPorts> (getAudioDocument());

    m_valueSmoother = std::make_unique<ValueSmootherProcessor> (this);
    m_bypass = std::make_unique<BypassProcessor> (this);
    // Audio Unit hosts only: the output is delayed by the latency rounding pad (at most 7 samples).
    if (isAudioUnit())
        m_audioUnitDelay = std::make_unique<SampleDelay> (m_bypass.get(), nullptr, 8);
    m_audioMath.addListener (*m_bypass);
    resetTransport();
    // JUCE's constructor announced the buses before this class existed.
    takeBusLayout();
}

AudioProcessorBase::~AudioProcessorBase()
{
    stopTimer();
    m_audioUnitDelay.reset();
    while (!m_listeners.empty())
        m_listeners.pop_back();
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

void AudioProcessorBase::takeBusLayout()
{
    m_mainInputChannels.store (getMainBusNumInputChannels(), std::memory_order_relaxed);
    m_mainOutputChannels.store (getMainBusNumOutputChannels(), std::memory_order_relaxed);
    m_mainInputBus.store (getBusCount (true) > 0, std::memory_order_relaxed);
    const auto* sidechain = getBusCount (true) > 1 ? getBus (true, 1) : nullptr;
    m_sidechainEnabled.store (sidechain != nullptr && sidechain->isEnabled(), std::memory_order_relaxed);
}

void AudioProcessorBase::processorLayoutsChanged()
{
    takeBusLayout();
}

bool AudioProcessorBase::isAudioUnit() const noexcept
{
    return wrapperType == wrapperType_AudioUnit || wrapperType == wrapperType_AudioUnitv3;
}

PluginState& AudioProcessorBase::getAudioDocument() const noexcept
{
    return PluginStateDocumentType::documentOf (*m_pluginContext->getDocument());
}

PluginState& AudioProcessorBase::getUserDocument() const noexcept
{
    if (auto* user = m_pluginContext->getUserSide())
        return PluginStateDocumentType::documentOf (user->getDocument());
    return getAudioDocument();
}

// ---------------------------------------------------------------------------------------------------------
// Parameters

StateModelTreeTargetProvider* AudioProcessorBase::getUserSideNodes() const
{
    auto* user = m_pluginContext->getUserSide();
    return user != nullptr ? user->getEnvironment().m_targetProvider : nullptr;
}

void AudioProcessorBase::addLimitedIntParameter (const juce::String& name, LimitedIntState& state)
{
    auto* parameter =
        new DawParameter (m_parameterCount, name, true, m_pluginContext->getDawParameterUpdateFactory());
    addParameter (parameter);
    m_parameters.push_back (parameter);
    parameter->connectWith (state, getUserSideNodes());
    parameter->setDiscrete (state.getLimit());
    if (m_pluginContext->getDawParameterUpdateFactory() != nullptr)
        m_pluginContext->getDawParameterUpdateFactory()->registerParameter (*parameter);
    registerParameterIndex (*state.getModel(), *parameter);
    ++m_parameterCount;
}

void AudioProcessorBase::addFloatParameter (const juce::String& name, GestureFloatState& state)
{
    auto* parameter =
        new DawParameter (m_parameterCount, name, true, m_pluginContext->getDawParameterUpdateFactory());
    addParameter (parameter);
    m_parameters.push_back (parameter);
    parameter->connectWith (state, getUserSideNodes());
    if (m_pluginContext->getDawParameterUpdateFactory() != nullptr)
        m_pluginContext->getDawParameterUpdateFactory()->registerParameter (*parameter);
    registerParameterIndex (*state.getModel(), *parameter);
    ++m_parameterCount;
}

void AudioProcessorBase::addReservedParameters (int count)
{
    for (int i = 0; i < count; ++i)
    {
        auto* parameter = new DawParameter (m_parameterCount, "X (Reserved)", false, nullptr);
        addParameter (parameter);
        m_parameters.push_back (parameter);
        ++m_parameterCount;
    }
}

void AudioProcessorBase::addBypassParameter (LimitedIntState& state)
{
    const int index = m_parameterCount;
    addLimitedIntParameter ("Bypass", state);
    m_bypassParameter = getDawParameter (index);
}

void AudioProcessorBase::registerParameterIndex (StateModel& node, DawParameter& parameter)
{
    m_baseContext->registerParameterIndex (node.m_index, parameter.m_index);
}

int AudioProcessorBase::getParameterIndexForNode (int nodeIndex) const
{
    return m_baseContext->findParameterIndex (nodeIndex);
}

DawParameter* AudioProcessorBase::getDawParameter (int index) const
{
    return index >= 0 && index < static_cast<int> (m_parameters.size())
               ? m_parameters[static_cast<size_t> (index)]
               : nullptr;
}

void AudioProcessorBase::setParameterConnected (int index, bool connected)
{
    if (auto* parameter = getDawParameter (index))
        parameter->setConnected (connected);
}

// ---------------------------------------------------------------------------------------------------------
// Construction's end

void AudioProcessorBase::postInit()
{
    addReservedParameters (numHostParameters - m_parameterCount);

    const auto& initial = getTransmitter().getInitialRequest();
    auto resultA = getTransmitter().runLoaders (initial);
    auto resultB = getTransmitter().getStartupRequest().m_data != nullptr
                       ? getTransmitter().runLoaders (getTransmitter().getStartupRequest())
                       : resultA;

    // The host's default of each bound parameter is the start-up document's value.
    if (resultB.m_success && resultB.m_state != nullptr)
    {
        StateModelTreeTargetProvider numbers (".", "defaults");
        StateModelEnvironment::applyToTree (numbers, *resultB.m_state, "");
        for (auto* parameter : m_parameters)
        {
            auto* bound = parameter->getStateModel();
            if (bound == nullptr || bound->m_index < 0 || bound->m_index >= numbers.getNumNodes())
                continue;
            float value = 0.0f;
            if (normalisedValueOf (numbers.getNode (bound->m_index), value))
                parameter->setDefaultValue (value);
        }
    }

    if (auto* user = m_pluginContext->getUserSide())
        m_baseContext->attachBandLinking (*user);
    m_baseContext->attachDocumentServices (getUserDocument());
    drainAudioQueue();
    if (resultA.m_success)
    {
        std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
        if (getTransmitter().loadState (initial))
            showDocumentValues();
    }
    else
    {
        getTransmitter().reportResult (resultA);
    }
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

// ---------------------------------------------------------------------------------------------------------
// Host calls

const juce::String AudioProcessorBase::getName() const
{
    auto name = juce::String (ProductInfo::displayName).trimCharactersAtEnd ("0123456789 ");
    const auto major = juce::String (ProductInfo::programVersion).upToFirstOccurrenceOf (".", false, false);
    if (major != "1")
        name << " " << major;
    return name;
}

double AudioProcessorBase::getTailLengthSeconds() const
{
    return std::numeric_limits<double>::infinity();
}

juce::AudioProcessorParameter* AudioProcessorBase::getBypassParameter() const
{
    // Pro Tools and Cubase want the plug-in's own bypass parameter. The VST3 wrapper is given it in every
    // host: without one it would append a bypass parameter of its own, and the host would see 2957.
    if (m_hostIsProTools || wrapperType == wrapperType_VST3)
        return m_bypassParameter;
    return nullptr;
}

void AudioProcessorBase::prepareToPlay (double sampleRate, int blockSize)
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
}

void AudioProcessorBase::releaseResources()
{
    if (auto* factory = m_pluginContext->getEventFactory())
        factory->postEvent (ActionEvent (resourcesReleasedActionId));
    m_drainRequest.store (true);
}

void AudioProcessorBase::resetTransport()
{
    m_audioMath.resetTransport();
}

void AudioProcessorBase::reset()
{
    resetTransport();
    m_valueSmoother->reset();
    if (m_audioUnitDelay != nullptr)
        m_audioUnitDelay->clear();
    m_bypass->reset();
}

const juce::String AudioProcessorBase::getProgramName (int)
{
    return getUserDocument().metaData.programName.m_value;
}

void AudioProcessorBase::changeProgramName (int, const juce::String& given)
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

// ---------------------------------------------------------------------------------------------------------
// State

void AudioProcessorBase::saveDocument (juce::MemoryBlock& destination)
{
    // No copy of the document: the transmitter writes the bound one as it stands, under the user side's lock.
    WarpelRackStateTransmitter::SaveRequest request (destination);
    request.m_timestamp = juce::Time::currentTimeMillis();
    std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
    getTransmitter().saveState (request);
}

void AudioProcessorBase::getStateInformation (juce::MemoryBlock& destination)
{
    // A load that has not reached the document yet is what the host last gave: hand it back as it was.
    if (m_hasPendingLoad.load())
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        if (m_pendingLoad != nullptr)
        {
            destination.append (m_pendingLoad->getData(), m_pendingLoad->getSize());
            return;
        }
    }
    saveDocument (destination);
}

void AudioProcessorBase::loadOnMessageThread (const void* data, int size)
{
    WarpelRackStateTransmitter::Request request;
    request.m_data = data;
    request.m_size = size;
    request.m_requester = LoadingRequester::Daw;
    std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
    if (getTransmitter().loadState (request))
        showDocumentValues();
}

void AudioProcessorBase::showDocumentValues()
{
    // The user side has taken the loaded document at once; hosts read every parameter as soon as the load
    // returns (VST3 wrappers right after setStateInformation), so the parameters follow it here.
    for (auto* parameter : m_parameters)
        parameter->showDocumentValue();
}

void AudioProcessorBase::setStateInformation (const void* data, int size)
{
    if (data == nullptr || size < 0)
        return;
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        {
            std::lock_guard<std::mutex> lock (m_pendingLoadLock);
            m_pendingLoad.reset();
            m_hasPendingLoad.store (false);
        }
        loadOnMessageThread (data, size);
        return;
    }

    // Another thread: the user side belongs to the message thread, which applies the latest load at its next
    // timer tick (or sooner through the posted call). A later load replaces one still waiting.
    std::uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        m_pendingLoad = std::make_unique<juce::MemoryBlock> (data, static_cast<size_t> (size));
        number = ++m_pendingLoadNumber;
        m_hasPendingLoad.store (true);
    }
    juce::WeakReference<AudioProcessorBase> weak (this);
    juce::MessageManager::callAsync (
        [weak]
        {
            if (auto* self = weak.get())
                self->applyPendingLoad();
        });

    // Hosts read the parameters as soon as the call returns (JUCE's VST3 wrapper right away, from its own
    // thread on Linux), so the call waits until the message thread has applied this load or a later one. The
    // wait is bounded: a message thread that the host itself holds up delays the load, as before, instead of
    // locking both threads.
    std::unique_lock<std::mutex> lock (m_pendingLoadLock);
    m_pendingLoadApplied.wait_for (lock, std::chrono::milliseconds (offThreadLoadWaitMs),
                                   [this, number] { return m_appliedLoadNumber >= number; });
}

void AudioProcessorBase::applyPendingLoad()
{
    if (!m_hasPendingLoad.load())
        return;
    std::unique_ptr<juce::MemoryBlock> pending;
    std::uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        pending = std::move (m_pendingLoad);
        number = m_pendingLoadNumber;
        m_hasPendingLoad.store (false);
    }
    if (pending != nullptr)
        loadOnMessageThread (pending->getData(), static_cast<int> (pending->getSize()));
    {
        std::lock_guard<std::mutex> lock (m_pendingLoadLock);
        m_appliedLoadNumber = std::max (m_appliedLoadNumber, number);
    }
    m_pendingLoadApplied.notify_all();
}

// ---------------------------------------------------------------------------------------------------------
// Timer

void AudioProcessorBase::drainAudioQueue()
{
    m_pluginContext->executeAudioQueue();
    runAudioSideRequests();
}

void AudioProcessorBase::releaseUserSide()
{
    m_pluginContext->deleteUserSide();
}

void AudioProcessorBase::takeDeliveredRoom() noexcept
{
    if (m_roomDelivery != nullptr && m_roomDelivery->receive() && m_waveProcessor != nullptr)
        m_waveProcessor->getStore().raiseChange();
}

void AudioProcessorBase::timerCallback()
{
    applyPendingLoad();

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
        std::lock_guard<std::recursive_mutex> lock (m_userSideLock);
        m_pluginContext->executeUserQueue();
        user->getQueue().releaseTrimmedNodes();
    }
    if (m_roomDelivery != nullptr)
        m_roomDelivery->collect();
    // What the queues set aside when they shrank after a burst is freed here, never by the audio thread
    // that may have posted the task that shrank them.
    m_pluginContext->getQueue()->releaseTrimmedNodes();
}

// ---------------------------------------------------------------------------------------------------------
// Latency

void AudioProcessorBase::reportLatency()
{
    if (m_skipNextLatencyReport)
        return;
    const int requested = m_requestedLatency;
    if (requested == m_reportedLatency)
    {
        m_suppressLatencyNotification = false;
        return;
    }
    int reported = requested;
    if (isAudioUnit())
    {
        // The host converts the latency to seconds and back: pad it until that round trip is exact.
        int pad = 0;
        if (requested > 0)
        {
            const double rate = m_audioMath.getSampleRate();
            for (int d = 0; d <= 7; ++d)
            {
                const double samples = requested + d;
                if (static_cast<int> (samples / rate * rate) == requested + d)
                {
                    pad = d;
                    break;
                }
            }
        }
        m_latencyPad = pad;
        reported = requested + pad;
    }
    if (reported != getLatencySamples())
        setLatencySamples (reported);
    m_reportedLatency = requested;
    if (!m_suppressLatencyNotification)
        onLatencyReported();
    m_suppressLatencyNotification = false;
}

// ---------------------------------------------------------------------------------------------------------
// The block

void AudioProcessorBase::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    m_forcedBypass = true;
    processBlock (buffer, midi);
    m_forcedBypass = false;
}

void AudioProcessorBase::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;
    // The timer only compares the stamp with its clock: no ordering with the block's other writes is needed,
    // and a sequentially consistent store is a locked exchange on every block.
    m_lastBlockTime.store (m_blockClock(), std::memory_order_relaxed);
    const int numSamples = buffer.getNumSamples();

    m_bypass->m_target =
        (m_bypassParameter != nullptr && m_bypassParameter->getValue() > 0.5f) || m_forcedBypass;

    // Transport.
    int denominator = 4;
    double hostTempo = 0.0, hostPpq = 0.0, hostTime = 0.0;
    bool playing = false;
    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            denominator = position->getTimeSignature() ? position->getTimeSignature()->denominator : 4;
            hostTempo = position->getBpm().orFallback (120.0);
            playing = position->getIsPlaying();
            hostPpq = position->getPpqPosition().orFallback (0.0);
            hostTime = position->getTimeInSeconds().orFallback (0.0);
        }
    }
    double tempo = std::max (1.0, hostTempo);
    if (m_baseContext->getFlStudioMode() == 1)
    {
        if (m_baseContext->isFlStudio())
            tempo *= std::abs (denominator / 4.0);
        else if (denominator >= 1)
            tempo *= std::abs (4.0 / denominator);
        tempo = std::max (1.0, tempo);
    }
    const bool wasPlaying = m_audioMath.takeTransport (playing, tempo, hostPpq, hostTime, numSamples);
    m_liveValues.tempo.store (static_cast<float> (m_audioMath.getTempo()), std::memory_order_relaxed);
    m_liveValues.playing.store (playing, std::memory_order_relaxed);
    if (playing != wasPlaying)
        if (auto* factory = m_pluginContext->getEventFactory())
            factory->postEvent (ActionEvent (playing ? transportStartedActionId : transportStoppedActionId));

    collectMidiTriggers (midi, numSamples);
    drainAudioQueue();
    reportLatency();
    m_skipNextLatencyReport = false;
    prepareInputMonitoring (buffer);
    takeDeliveredRoom();
    if (m_waveProcessor != nullptr)
        m_waveProcessor->updateWaves();
    selectOscilloscopeSource (buffer);

    const int numChannels = buffer.getNumChannels();
    for (int start = 0; start < numSamples; start += maxChunk)
    {
        const int count = std::min (maxChunk, numSamples - start);
        if (m_bypass->needsDryCopy() && numChannels > 0)
            m_bypass->takeDry (buffer.getWritePointer (0, start),
                               buffer.getWritePointer (std::min (1, numChannels - 1), start),
                               m_reportedLatency, count);

        if (m_bypass->m_target && m_bypass->m_gain == 0.0f)
        {
            if (!m_fullyBypassed)
            {
                m_fullyBypassed = true;
                onFullyBypassed();
            }
            processChunkBypassed (buffer, midi, start, count);
        }
        else
        {
            m_fullyBypassed = false;
            processChunk (buffer, midi, start, count);
        }

        if (m_bypass->crossfade (buffer.getArrayOfWritePointers(), numChannels, start, count,
                                 m_reportedLatency, m_audioMath.getSampleRate()))
            buffer.setNotClear();

        m_audioMath.advance (count);
        m_processedSamples += static_cast<std::uint64_t> (count);
    }

    endBlock (buffer, midi);

    const float volume = getAudioDocument().mainVolume.m_value;
    if (numChannels > 0 && volume != 1.0f && !buffer.hasBeenCleared())
    {
        if (volume == 0.0f)
            buffer.clear();
        else
            buffer.applyGain (volume);
    }

    if (m_audioUnitDelay != nullptr && numChannels > 0)
    {
        m_audioUnitDelay->leftDelay = m_audioUnitDelay->rightDelay = m_latencyPad;
        buffer.setNotClear();
        float* left = buffer.getWritePointer (0);
        float* right = buffer.getWritePointer (std::min (1, numChannels - 1));
        m_audioUnitDelay->processTo (left, right, left, right, numSamples);
    }

    // The last word before the host's buffer: whatever a document or a module's arithmetic did, no sample
    // that is no finite number reaches the speakers (a NaN or an infinity becomes silence).
    if (!buffer.hasBeenCleared())
        for (int c = 0; c < numChannels; ++c)
            keepFinite (buffer.getWritePointer (c), numSamples);
}

void AudioProcessorBase::captureInput (juce::AudioBuffer<float>& buffer, int start, int count)
{
    captureMainInput (buffer, start, count);
    captureSidechainInput (buffer, start, count);
}

void AudioProcessorBase::copyInputBus (juce::AudioBuffer<float>& buffer, int busIndex, StereoBlock& port,
                                       int start, int count)
{
    auto bus = getBusBuffer (buffer, true, busIndex);
    const int channels = bus.getNumChannels();
    if (channels == 0)
    {
        port.setConstant (0.0f, 0.0f);
        return;
    }
    for (int c = 0; c < 2; ++c)
        std::copy_n (bus.getReadPointer (std::min (c, channels - 1), start), count, port.channel (c));
    port.perSample = true;
}

void AudioProcessorBase::captureMainInput (juce::AudioBuffer<float>& buffer, int start, int count)
{
    auto& main = m_ports->getStereo (AllPorts::mainInput);
    if (hasMainInput())
        copyInputBus (buffer, 0, main, start, count);
    else
        main.setConstant (0.0f, 0.0f);
}

void AudioProcessorBase::captureSidechainInput (juce::AudioBuffer<float>& buffer, int start, int count)
{
    auto& sidechain = m_ports->getStereo (AllPorts::sidechainInput);
    if (hasSidechainInput())
        copyInputBus (buffer, 1, sidechain, start, count);
    else
        sidechain.setConstant (0.0f, 0.0f);
}

void AudioProcessorBase::writeOutput (juce::AudioBuffer<float>& buffer, int start, int count)
{
    auto& output = m_ports->getStereo (AllPorts::chain);
    output.expand (count);
    auto bus = getBusBuffer (buffer, false, 0);
    const int channels = bus.getNumChannels();
    if (channels > 0)
        std::copy_n (output.channel (0), count, bus.getWritePointer (0, start));
    if (channels > 1)
        std::copy_n (output.channel (1), count, bus.getWritePointer (1, start));
}

DisplayData* AudioProcessorBase::getDisplayData()
{
    return m_baseContext->getDisplayData();
}
} // namespace wr
