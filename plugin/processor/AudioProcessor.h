#pragma once

#include "dsp/core/AudioMath.h"
#include "dsp/core/AudioNode.h"
#include "modulation/scope/OscilloscopeProcessor.h"
#include "modulation/spectrum/SpectrumProcessor.h"
#include "modulation/trace/TraceViewProcessor.h"
#include "modulation/trigger/AudioTriggerProcessor.h"
#include "plugin/context/HostParameterConnector.h"
#include "plugin/context/WarpelDocumentServices.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/framework/AllPorts.h"
#include "plugin/framework/TriggerEvent.h"
#include "plugin/framework/ValueSmoother.h"
#include "plugin/framework/WarpelProcessor.h"
#include "plugin/params/DawParameter.h"
#include "plugin/processor/AutoSuspend.h"
#include "plugin/processor/BypassProcessor.h"
#include "plugin/processor/ConstantLatencyDelay.h"
#include "plugin/processor/LiveValues.h"
#include "plugin/processor/OscilloscopeSource.h"
#include "plugin/processor/StateListenerList.h"
#include "plugin/processor/TriggerNotifications.h"
#include "plugin/services/InputMonitoringProcessor.h"
#include "plugin/services/MidiPortsProcessor.h"
#include "runtime/events/EventDispatcher.h"
#include "state/document/WarpelSlotOrder.h"
#include "state/schema/lfo/WarpelLfoState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace wr
{
class AudioPluginContext;
class HostParameters;
class HostState;
class PluginState;
class RoomDelivery;
class WaveProcessor;

/** The host-facing processor of one plug-in instance and its composition root: the transport hub, the
    per-instance services, both state documents with their queues, the ports, the 2956 host parameters
    (`HostParameters`), the rack of module processors, MIDI and audio triggers, the latency of the active
    modules with the constant base latency, bypass with latency compensation, and the path of a block through
    them all (`processBlock`). The host's saves and loads go through `HostState`. Its side jobs are objects of
    their own that it feeds: auto-suspend, the oscilloscope's source, the derived trigger switches, the
    no-trigger and missing-noise notifications, the trace's restarts and the wave buttons.

    Threads: construction, the timer and destruction run on the message thread; `processBlock` on the host's
    audio thread. Audio-side state changes only where the audio queue is drained: at the start of a block, or
    from the timer under the callback lock while no block runs. State requests of the host may come from any
    thread (see `HostState`). */
class AudioProcessor : public juce::AudioProcessor,
                       public AudioNodeContext,
                       public HostParameterConnector,
                       public EventResponder,
                       public SamplerateBroadcaster::SingleListener,
                       private AudioTriggerEventSink,
                       protected juce::Timer
{
public:
    static constexpr int maxChunk = 512;
    /** Host parameter changes delivered to the document per drain of the audio queue; under a flood of
        automation the rest follow at the next blocks, so that no block's drain takes long. */
    static constexpr int hostChangesPerDrain = 256;
    static constexpr std::uint32_t idleDrainMs = 1200;

    AudioProcessor();
    ~AudioProcessor() override;

    // juce::AudioProcessor
    const juce::String getName() const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void prepareToPlay (double sampleRate, int blockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    void reset() override;
    /** Takes the buses' new channel counts (JUCE calls it for every layout change). */
    void processorLayoutsChanged() override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    /** The editor that the installed `EditorFactory` makes; none while no factory is installed. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String& name) override;
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int size) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destination) override
    {
        getStateInformation (destination);
    }
    void setCurrentProgramStateInformation (const void* data, int size) override
    {
        setStateInformation (data, size);
    }

    // AudioNodeContext
    AudioMath& getAudioMath() override { return m_audioMath; }
    /** The values the editor's displays read (filter ranges, impulse-response trace and peak, meters). */
    DisplayData* getDisplayData() override;
    /** The panel meters of a module section's follower in one band; none for a section without one. */
    EnvelopeFollowerMeters* getEnvelopeFollowerMeters (int module, int band, int section) override;
    AbstractOscilloscopeProcessor* getOscilloscope() override { return m_oscilloscope.get(); }
    AbstractInputMonitoringProcessor* getInputMonitoring() override { return m_inputMonitoring.get(); }

    /** Band linking: a linked parameter is disconnected from its state. */
    void setParameterConnected (int index, bool connected) override;
    void handleEvent (const Event& event) override;
    void sampleRateChanged (double) override { updateLatency (getAudioDocument()); }

    /** What the audio side publishes each block for the editor's displays. */
    const LiveValues& getLiveValues() const noexcept { return m_liveValues; }
    /** The host parameter bound to a state node (the first one registered), or -1. */
    int getParameterIndexForNode (int nodeIndex) const;
    DawParameter* getDawParameter (int index) const;

    ProductBaseContext& getBaseContext() const noexcept { return *m_baseContext; }
    AudioPluginContext& getPluginContext() const noexcept { return *m_pluginContext; }
    PluginState& getAudioDocument() const noexcept;
    /** The user side's document (the audio side's when there is no user side). */
    PluginState& getUserDocument() const noexcept;
    AllPorts& getPorts() noexcept { return *m_ports; }
    WarpelRackStateTransmitter& getTransmitter() noexcept { return m_baseContext->getStateTransmitter(); }
    /** The host's saves and loads, with the verdict of each load (the wrappers answer the host by it). */
    HostState& getHostState() noexcept { return *m_hostState; }
    /** Whether the instance started with the settings the user chose for start-up (else with a fresh rack).
     */
    bool startsWithStartupSettings() const noexcept { return m_startsWithStartupSettings; }
    BypassProcessor& getBypass() noexcept { return *m_bypass; }
    ValueSmootherProcessor& getValueSmoother() noexcept { return *m_valueSmoother; }

    int getRequestedLatency() const noexcept { return m_requestedLatency; }
    int getReportedLatency() const noexcept { return m_reportedLatency; }
    bool isFullyBypassed() const noexcept { return m_fullyBypassed; }
    std::uint64_t getProcessedSamples() const noexcept { return m_processedSamples; }

    /** Recomputes the requested latency and each module's latency offset from the document. */
    void updateLatency (PluginState& document);
    /** The active modules: the enabled visible ones in slot order, then the visible ones of the default
        order that no slot names. */
    WarpelOrder getActiveWarpelIds (PluginState& document) const;
    /** The audio document's rack order, as `PluginState::getRackOrder` reads it, and the modules of it that
        run (shown and on). Worked out again whenever the rack order, a module's "VISIBLE" or "on", or the
        whole document changes, so that a block reads them without going through the document. */
    const WarpelOrder& getRackOrder() const noexcept { return m_rackOrder; }
    WarpelOrder getRunningModules() const;

    OscilloscopeProcessor& getOscilloscopeProcessor() noexcept { return *m_oscilloscope; }
    AudioTriggerProcessor& getAudioTrigger() noexcept { return *m_audioTrigger; }
    TraceViewProcessor& getTraceView() noexcept { return *m_traceView; }
    /** The MIDI input devices the MIDI setup offers; none before the ports exist. */
    juce::StringArray getMidiInputDeviceNames() const
    {
        return m_midiPorts != nullptr ? m_midiPorts->getMidiInputDeviceNames() : juce::StringArray();
    }
    /** The read side of the trace view's records, for the one view that draws them (message thread). */
    DataSource<TraceViewCommand>& getTraceViewInput() noexcept { return m_traceView->getInput(); }
    /** The spectrum after the module the editor shows, for the spectrum views (read without a lock). */
    const SpectrumArray& getSpectrum() const noexcept { return m_spectrum->getSpectrum(); }
    /** The trigger latency the processor adds while the audio trigger is active (else 0). */
    int getTriggerLatency (PluginState& document) const;
    /** The module's processor; none for a module that the build switches off. */
    WarpelProcessor* getWarpelProcessor (WarpelId id) const;

    const TriggerEventList& getTriggerEvents() const noexcept { return m_triggerEvents; }
    std::uint32_t getOutputSilenceCount() const noexcept { return m_autoSuspend.getOutputSilenceCount(); }
    const WarpelOrder& getIdleCheckList() const noexcept { return m_autoSuspend.getIdleCheckList(); }

    /** One tick of the 50 ms timer (message thread); public so that tests can drive it. */
    void timerCallback() override;
    /** Replaces the millisecond clock the timer compares block times with, and the one the blocks are
        stamped with (tests). */
    void setClock (std::uint32_t (*clock)()) noexcept { m_clock = m_blockClock = clock; }

protected:
    // Virtual only so that tests can watch the chunks a block is cut into and the moments the output
    // becomes fully bypassed.
    /** One chunk of at most `maxChunk` samples through the rack, while the output is not fully bypassed. */
    virtual void processChunk (juce::AudioBuffer<float>& buffer, int start, int count);
    /** The output has just become fully bypassed: the rack and the triggers start afresh. */
    virtual void onFullyBypassed();

private:
    // Construction (AudioProcessor.cpp).
    static std::unique_ptr<AudioPluginContext> createPluginContext (ProductBaseContext& baseContext);
    void createParameters();
    /** Once modules and parameters exist: reserves the rest of the host parameters, loads the initial and
        start-up documents and starts the timer. */
    void loadFirstDocuments();
    /** Reads the buses' layout into the fields below (never while a block runs: hosts change the layout only
        while the processor is not processing). */
    void takeBusLayout();

    // The block (AudioProcessorBlock.cpp).
    /** The host's position and tempo into `AudioMath`; the message thread hears when playing starts or
        stops. */
    void takeTransport (int numSamples);
    /** The block's MIDI (or a selected device's) into trigger events. */
    void collectMidiTriggers (juce::MidiBuffer& midi);
    /** Drains the audio-side queue and runs what the message thread asked of the audio side (the caller holds
        the callback lock or no audio runs). */
    void drainAudioQueue();
    /** Work asked for by message-thread events that must run where the audio side runs. */
    void runAudioSideRequests();
    /** The audio side (or the timer holding its callback lock) takes the room delivered for the modules in
        the rack, and the waves that waited for tables render at the walk that follows. */
    void takeDeliveredRoom() noexcept;
    void reportLatency();
    /** What a chunk's inputs are: the pass-through's host channels, where it works on them in place, and
        whether the main input varies (after silence is flattened). */
    struct ChunkInput;
    ChunkInput takeChunkInput (juce::AudioBuffer<float>& buffer, PluginState& document, int start, int count);
    /** The audio trigger, before the modules, so that its events restart their LFOs in this chunk; it delays
        the inputs by its latency while active. */
    void runAudioTrigger (const ChunkInput& input, int start, int count);
    /** The empty rack's input straight to the output (`PassThrough`); false where the chain must run. */
    bool passThrough (juce::AudioBuffer<float>& buffer, PluginState& document, const ChunkInput& input,
                      int start, int count);
    /** The main input through the chain of running modules and, where the output is written, into it. */
    void runChain (juce::AudioBuffer<float>& buffer, PluginState& document, const ChunkInput& input,
                   bool running, int start, int count);
    void copyInputBus (juce::AudioBuffer<float>& buffer, int busIndex, StereoBlock& port, int start,
                       int count);
    /** The main input bus into its port; no bus leaves the port a constant 0. */
    void captureMainInput (juce::AudioBuffer<float>& buffer, int start, int count);
    /** The sidechain bus into its port; no enabled bus leaves the port a constant 0. */
    void captureSidechainInput (juce::AudioBuffer<float>& buffer, int start, int count);
    void writeOutput (juce::AudioBuffer<float>& buffer, int start, int count);
    /** After the chunks: MIDI out, input monitoring, the oscilloscope's source. */
    void finishBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    /** An accepted onset of the audio trigger becomes a note-on trigger event of the chunk. */
    void addAudioTriggerEvent (int sampleOffset, int velocity) override;

    // The rack and its latency (AudioProcessorRack.cpp).
    void createWarpelProcessors();
    /** Makes the room delivery and sends each module's wave tables and follower windows to the audio side
        when the module first enters the user's rack. */
    void listenForRoom();
    void registerStateListeners();
    /** Works out `m_rackOrder` and `m_running` from the audio document. */
    void updateRack();
    void resetModules();
    void restartAllSections();
    /** The delay that keeps the constant base latency, or -1 for none. */
    int getConstantBaseDelay (PluginState& document) const;
    /** The running module whose latency the base delay pads to the constant latency (`hasConstantLatency`);
        None while no such module runs. */
    WarpelId findRunningConstantLatencyModule (PluginState& document) const;
    void onModuleActivation (WarpelId id);
    void onAutoSuspendLevelChanged (Defs::AutoSuspendLevel level);
    /** Every module's LFOs that do not follow the host go back to the start and wait for a trigger. */
    void stopTriggeredLfos();

    /** Calls `function` on every change of `node` (and at once when asked) for as long as the processor
        lives. */
    template <class Node, class F> void listen (Node& node, bool callNow, F function)
    {
        listenTo (m_listeners, node, callNow, std::move (function));
    }

    /** The channel counts of the main buses and whether the sidechain bus is enabled with channels, as the
        layout stands: a block reads them instead of asking the buses. */
    int getMainInputChannels() const noexcept { return m_mainInputChannels.load (std::memory_order_relaxed); }
    int getMainOutputChannels() const noexcept
    {
        return m_mainOutputChannels.load (std::memory_order_relaxed);
    }
    bool hasSidechainInput() const noexcept { return m_sidechainEnabled.load (std::memory_order_relaxed); }
    bool hasMainInput() const noexcept { return m_mainInputBus.load (std::memory_order_relaxed); }

    std::unique_ptr<ProductBaseContext> m_baseContext;
    AudioMath& m_audioMath;
    std::unique_ptr<AudioPluginContext> m_pluginContext;
    std::unique_ptr<AllPorts> m_ports;
    std::unique_ptr<HostParameters> m_hostParameters;
    std::unique_ptr<HostState> m_hostState;
    bool m_startsWithStartupSettings = false;

    LiveValues m_liveValues;
    std::atomic<std::uint32_t> m_lastBlockTime{0};
    std::atomic<bool> m_drainRequest{false};
    /** Renders the section waves that changed, once per block. */
    std::unique_ptr<WaveProcessor> m_waveProcessor;
    /** Room for the modules the user brings into the rack, handed to the audio side. */
    std::unique_ptr<RoomDelivery> m_roomDelivery;
    std::unique_ptr<ValueSmootherProcessor> m_valueSmoother;
    std::unique_ptr<BypassProcessor> m_bypass;
    bool m_forcedBypass = false;
    /** Whether the host is Pro Tools, found once: the VST3 wrapper asks for the bypass parameter in every
       block, and finding the host reads the file system. */
    const bool m_hostIsProTools = juce::PluginHostType().isProTools();

    StateListenerList m_listeners;
    bool m_drainingOnTimer = false;
    int m_requestedLatency = 0;
    int m_reportedLatency = 0;
    bool m_fullyBypassed = false;
    bool m_skipNextLatencyReport = true;
    bool m_suppressLatencyNotification = true;
    std::uint64_t m_processedSamples = 0;

    TriggerEventList m_triggerEvents{1024};
    TriggerNotifications m_triggerNotifications;
    AutoSuspend m_autoSuspend;
    // What every chunk reads of the rack shares one cache line: how many modules run and the first of them.
    alignas (64) int m_numRunning = 0;
    /** The running modules with their processors, worked out with them, so that a block reaches each
        processor without going through the processor table. */
    struct RunningWarpel
    {
        WarpelId id;
        WarpelProcessor* processor;
    };
    std::array<RunningWarpel, kNumWarpelIds> m_running{};
    WarpelOrder m_rackOrder;
    /** Shared by the chain and the pass-through: its history carries on when modules start or stop running.
     */
    std::unique_ptr<ConstantLatencyDelay> m_constantLatency;
    std::vector<std::unique_ptr<StateValueListener>> m_valueListeners;
    /** What the modules tell the user about the user document (`WarpelConfig::createUserSideServices`). */
    std::vector<std::unique_ptr<WarpelDocumentServices>> m_userSideServices;
    bool m_blockSinceReset = true;
    std::unique_ptr<MidiPortsProcessor> m_midiPorts;
    /** The parent of the processor's own audio nodes, so that they reach this instance's context. */
    AudioNode m_rootNode{this};
    std::unique_ptr<InputMonitoringProcessor> m_inputMonitoring;
    std::unique_ptr<OscilloscopeProcessor> m_oscilloscope;
    std::unique_ptr<OscilloscopeSource> m_scopeSource;
    std::unique_ptr<TraceViewProcessor> m_traceView;
    std::unique_ptr<SpectrumProcessor> m_spectrum;
    std::unique_ptr<AudioTriggerProcessor> m_audioTrigger;
    /** The trigger's MIDI notes of the block, added to the host's MIDI after the MIDI ports have finished
        with it (which may empty it). */
    juce::MidiBuffer m_triggerMidi;

    /** Set by events handled on the message thread; run where the audio side runs (next block or timer
        drain), never on the message thread while audio runs. */
    std::atomic<bool> m_resetRequested{false};
    std::atomic<bool> m_restartRequested{false};

    // Written where the layout changes (the message thread, or the host's thread that prepares), read by
    // blocks.
    std::atomic<int> m_mainInputChannels{0};
    std::atomic<int> m_mainOutputChannels{0};
    std::atomic<bool> m_mainInputBus{false};
    std::atomic<bool> m_sidechainEnabled{false};

    std::uint32_t (*m_clock)() = &juce::Time::getMillisecondCounter;
    /** The blocks' stamp: the counter's last reading, refreshed by every full reading of the process (the
        timer's own each tick), so that a block reads one atomic instead of the system's clock. It lags the
        timer's clock by at most the time since the timer's last tick, far below `idleDrainMs`. */
    std::uint32_t (*m_blockClock)() = &juce::Time::getApproximateMillisecondCounter;
};
} // namespace wr
