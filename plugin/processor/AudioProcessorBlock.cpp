#include "plugin/processor/AudioProcessor.h"

#include "modulation/room/RoomDelivery.h"
#include "modulation/wave/WaveProcessor.h"
#include "plugin/framework/EventScheduler.h"
#include "plugin/params/DawParameter.h"
#include "plugin/processor/HostParameters.h"
#include "plugin/processor/IncomingTriggers.h"
#include "plugin/processor/OutputGuard.h"
#include "plugin/processor/PassThrough.h"
#include "runtime/events/EventFactory.h"
#include "state/context/AudioPluginContext.h"
#include "state/document/PluginState.h"

#include <algorithm>
#include <cmath>

namespace wr
{
struct AudioProcessor::ChunkInput
{
    /** The pass-through leaves the main input in the host's channels (`host`): its port is not filled. */
    bool inPlace = false;
    PassThrough::Route host;
    /** Whether the main input varies in the chunk (not close to silence). */
    bool mainVaries = false;
};

// ---------------------------------------------------------------------------------------------------------
// The block: transport, MIDI, drain, waves, then the chunks, then MIDI out and the master volume.

void AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    m_forcedBypass = true;
    processBlock (buffer, midi);
    m_forcedBypass = false;
}

void AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;
    // The timer only compares the stamp with its clock: no ordering with the block's other writes is needed,
    // and a sequentially consistent store is a locked exchange on every block.
    m_lastBlockTime.store (m_blockClock(), std::memory_order_relaxed);
    const int numSamples = buffer.getNumSamples();
    const auto* bypassParameter = m_hostParameters->getBypass();
    m_bypass->m_target = (bypassParameter != nullptr && bypassParameter->getValue() > 0.5f) || m_forcedBypass;

    takeTransport (numSamples);
    collectMidiTriggers (midi);
    drainAudioQueue();
    reportLatency();
    m_skipNextLatencyReport = false;
    m_inputMonitoring->prepareBlock (buffer);
    takeDeliveredRoom();
    m_waveProcessor->updateWaves();
    m_scopeSource->select (getAudioDocument(), m_rackOrder.isEmpty(), m_baseContext->m_warpelProcessors);

    const int numChannels = buffer.getNumChannels();
    for (int start = 0; start < numSamples; start += maxChunk)
    {
        const int count = std::min (maxChunk, numSamples - start);
        if (m_bypass->needsDryCopy() && numChannels > 0)
            m_bypass->takeDry (buffer.getWritePointer (0, start),
                               buffer.getWritePointer (std::min (1, numChannels - 1), start),
                               m_reportedLatency, count);

        // Fully bypassed, the rack stands still and the crossfade writes the dry signal. The rack takes no
        // event meanwhile: the chunk's notes go with it, or they would pile up for as long as the bypass
        // lasts and all fire in the first chunk after it. The audio trigger's notes already sent still end
        // on time: the instrument that plays them would otherwise hold them until the bypass ends.
        if (m_bypass->m_target && m_bypass->m_gain == 0.0f)
        {
            if (!m_fullyBypassed)
            {
                m_fullyBypassed = true;
                onFullyBypassed();
            }
            m_audioTrigger->releaseNotes (m_triggerMidi, start, count);
            m_triggerEvents.consume (count);
        }
        else
        {
            m_fullyBypassed = false;
            processChunk (buffer, start, count);
        }

        if (m_bypass->crossfade (buffer.getArrayOfWritePointers(), numChannels, start, count,
                                 m_reportedLatency, m_audioMath.getSampleRate()))
            buffer.setNotClear();

        m_audioMath.advance (count);
        m_processedSamples += static_cast<std::uint64_t> (count);
    }

    finishBlock (buffer, midi);

    const float volume = getAudioDocument().mainVolume.m_value;
    if (numChannels > 0 && volume != 1.0f && !buffer.hasBeenCleared())
    {
        if (volume == 0.0f)
            buffer.clear();
        else
            buffer.applyGain (volume);
    }

    // The last word before the host's buffer: whatever a document or a module's arithmetic did, no sample
    // that is no finite number reaches the speakers (a NaN or an infinity becomes silence), not even one the
    // host handed in and an empty or bypassed rack handed on.
    if (!buffer.hasBeenCleared())
        for (int c = 0; c < numChannels; ++c)
            keepFinite (buffer.getWritePointer (c), numSamples);
}

void AudioProcessor::takeTransport (int numSamples)
{
    int denominator = 4;
    double hostTempo = 0.0, hostPpq = 0.0, hostTime = 0.0;
    bool playing = false;
    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            denominator = position->getTimeSignature() ? position->getTimeSignature()->denominator : 4;
            // (The LV2 wrapper counts the beats of a position that tells no tempo at this one too.)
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
}

void AudioProcessor::collectMidiTriggers (juce::MidiBuffer& midi)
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

void AudioProcessor::drainAudioQueue()
{
    m_pluginContext->executeAudioQueue();
    runAudioSideRequests();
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
        restartAllSections();
    }
}

void AudioProcessor::takeDeliveredRoom() noexcept
{
    if (m_roomDelivery != nullptr && m_roomDelivery->receive() && m_waveProcessor != nullptr)
        m_waveProcessor->getStore().raiseChange();
}

void AudioProcessor::reportLatency()
{
    if (m_skipNextLatencyReport)
        return;
    const int requested = m_requestedLatency;
    if (requested == m_reportedLatency)
    {
        m_suppressLatencyNotification = false;
        return;
    }
    if (requested != getLatencySamples())
        setLatencySamples (requested);
    m_reportedLatency = requested;
    // A change of latency while the host plays is shown in a notification.
    if (!m_suppressLatencyNotification && m_audioMath.isPlaying() && m_baseContext->areHostIntEventsEnabled())
        if (auto* factory = m_pluginContext->getEventFactory())
            factory->postEvent (IntEvent (showNotificationActionId, 3));
    m_suppressLatencyNotification = false;
}

void AudioProcessor::onFullyBypassed()
{
    resetModules();
    m_audioTrigger->reset();
    m_triggerEvents.clear();
}

// ---------------------------------------------------------------------------------------------------------
// A chunk: inputs, auto-suspend, audio trigger, then the pass-through or the chain into the output.

void AudioProcessor::processChunk (juce::AudioBuffer<float>& buffer, int start, int count)
{
    using Level = Defs::AutoSuspendLevel;
    auto& document = getAudioDocument();
    // Detectors push their signal with the whole reported latency still ahead of it.
    m_inputMonitoring->setLatency (m_reportedLatency);
    m_inputMonitoring->setTapLatency (0);

    const auto input = takeChunkInput (buffer, document, start, count);
    m_valueSmoother->process (count);
    const bool inputsVary = input.mainVaries || m_ports->getStereo (AllPorts::sidechainInput).perSample;
    const auto level = m_autoSuspend.update (document, m_rackOrder, m_triggerEvents, inputsVary);

    // Suspended, or about to be, the rack's input is silent and the trigger analyses nothing; the notes it
    // sent before still end on time.
    if (level == Level::Running)
        runAudioTrigger (input, start, count);
    else
        m_audioTrigger->releaseNotes (m_triggerMidi, start, count);

    if (level != Level::Suspended)
    {
        if (level == Level::Pending)
            m_autoSuspend.countPending (count);

        if (m_audioMath.getPpqJump() != 0.0)
            restartAllSections();

        const bool running = level == Level::Running;
        if (!(running && m_numRunning == 0 && passThrough (buffer, document, input, start, count)))
            runChain (buffer, document, input, running, start, count);
    }
    m_triggerEvents.consume (count);
}

AudioProcessor::ChunkInput AudioProcessor::takeChunkInput (juce::AudioBuffer<float>& buffer,
                                                           PluginState& document, int start, int count)
{
    auto& main = m_ports->getStereo (AllPorts::mainInput);
    auto& sidechain = m_ports->getStereo (AllPorts::sidechainInput);
    ChunkInput input;
    // With no module running and the audio trigger off, nothing reads the main input port unless the chain
    // runs after all: an input left in the host's channels is only checked for silence. A silent one makes
    // the port the constant 0 the chain then takes, as the copy would after `flattenIfSilent`.
    input.inPlace = m_numRunning == 0 && !document.audioTriggering.active.m_value &&
                    PassThrough::findHostChannels (buffer, getMainInputChannels(), getMainOutputChannels(),
                                                   start, input.host);
    if (input.inPlace)
    {
        captureSidechainInput (buffer, start, count);
        input.mainVaries = !AutoSuspend::isInputSilent (input.host.left, input.host.right, count);
        if (!input.mainVaries)
            main.setConstant (0.0f, 0.0f);
    }
    else
    {
        captureMainInput (buffer, start, count);
        captureSidechainInput (buffer, start, count);
        AutoSuspend::flattenIfSilent (main, count);
        input.mainVaries = main.perSample;
    }
    AutoSuspend::flattenIfSilent (sidechain, count);
    return input;
}

void AudioProcessor::runAudioTrigger (const ChunkInput& input, int start, int count)
{
    if (!m_audioTrigger->isIdle())
        m_audioTrigger->process (m_triggerMidi, start, count);
    // While active the trigger delays the inputs by its latency: the main input is looked at again.
    if (!input.inPlace)
        AutoSuspend::flattenIfSilent (m_ports->getStereo (AllPorts::mainInput), count);
}

bool AudioProcessor::passThrough (juce::AudioBuffer<float>& buffer, PluginState& document,
                                  const ChunkInput& input, int start, int count)
{
    PassThrough::Route route;
    if (input.inPlace)
    {
        if (!input.mainVaries)
            return false;
        route = input.host;
    }
    else
    {
        auto bus = getBusBuffer (buffer, false, 0);
        if (!PassThrough::findPortRoute (m_ports->getStereo (AllPorts::mainInput), bus, start, route))
            return false;
    }
    PassThrough::run (*m_constantLatency, getConstantBaseDelay (document), route, count);
    m_autoSuspend.countOutput (route.left, route.right, count);
    m_triggerNotifications.process (m_triggerEvents, count);
    return true;
}

void AudioProcessor::runChain (juce::AudioBuffer<float>& buffer, PluginState& document,
                               const ChunkInput& input, bool running, int start, int count)
{
    // A varying input that the pass-through left in the host's channels is copied now.
    if (input.inPlace && input.mainVaries)
        captureMainInput (buffer, start, count);

    auto& chain = m_ports->getStereo (AllPorts::chain);
    chain.copyFrom (m_ports->getStereo (AllPorts::mainInput), count);

    // The spectrum views show the chain right after the module the editor shows, while the editor is open.
    const int spectrumSource = document.metaData.editorOpen.m_value && !m_rackOrder.isEmpty()
                                   ? static_cast<int> (document.selectedSection.m_value.warpelId)
                                   : -1;
    for (int i = 0; i < m_numRunning; ++i)
    {
        const auto& entry = m_running[static_cast<size_t> (i)];
        entry.processor->scheduleEvents (m_triggerEvents, count);
        if (static_cast<int> (entry.id) == spectrumSource)
            m_spectrum->process (chain, count);
    }
    // Once for the rack, not once per module that takes the event: flipped twice, the indicator would be
    // back before the editor saw it change.
    if (m_numRunning > 0)
        EventScheduler::flipFiredWaveIndicators (document, m_triggerEvents, count);

    if (running)
    {
        const int delay = getConstantBaseDelay (document);
        if (delay >= 0)
            m_constantLatency->process (chain, count, delay);
        chain.expand (count);
        m_autoSuspend.countOutput (chain, count);
        m_triggerNotifications.process (m_triggerEvents, count);
        writeOutput (buffer, start, count);
    }
}

void AudioProcessor::copyInputBus (juce::AudioBuffer<float>& buffer, int busIndex, StereoBlock& port,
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

void AudioProcessor::captureMainInput (juce::AudioBuffer<float>& buffer, int start, int count)
{
    auto& main = m_ports->getStereo (AllPorts::mainInput);
    if (hasMainInput())
        copyInputBus (buffer, 0, main, start, count);
    else
        main.setConstant (0.0f, 0.0f);
}

void AudioProcessor::captureSidechainInput (juce::AudioBuffer<float>& buffer, int start, int count)
{
    auto& sidechain = m_ports->getStereo (AllPorts::sidechainInput);
    if (hasSidechainInput())
        copyInputBus (buffer, 1, sidechain, start, count);
    else
        sidechain.setConstant (0.0f, 0.0f);
}

void AudioProcessor::writeOutput (juce::AudioBuffer<float>& buffer, int start, int count)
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

void AudioProcessor::finishBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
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
} // namespace wr
