#pragma once

#include "dsp/core/AudioMath.h"
#include "dsp/core/AudioNode.h"
#include "dsp/delay/SampleDelay.h"
#include "plugin/context/HostParameterConnector.h"
#include "plugin/context/ProductBaseContext.h"
#include "plugin/framework/AllPorts.h"
#include "plugin/framework/ValueSmoother.h"
#include "plugin/params/DawParameter.h"
#include "plugin/params/ModuleParameters.h"
#include "plugin/processor/BypassProcessor.h"
#include "plugin/processor/LiveValues.h"
#include "plugin/processor/StateListenerList.h"
#include "runtime/events/EventDispatcher.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace wr
{
class AudioPluginContext;
class WaveProcessor;
class RoomDelivery;
class PluginState;
class StateModelTreeTargetProvider;

/** The host-facing processor of one plug-in instance and its composition root: it builds the transport
    hub, the per-instance services, both state documents with their queues, the ports, the parameters, and
    the audio nodes every block passes through (value smoother, master volume, bypass with latency
    compensation). The product processor adds the rack (`AudioProcessor`).

    Threads: construction, `postInit`, the timer and destruction run on the message thread; `processBlock`
    on the host's audio thread. Audio-side state changes only where the audio queue is drained: at the start
    of a block, or from the timer under the callback lock while no block runs. State requests of the host may
    come from any thread; a load that arrives off the message thread is applied on the message thread, and the
    host's call waits a bounded time for it. When a load returns, every host parameter holds the loaded value.
*/
class AudioProcessorBase : public juce::AudioProcessor,
                           public ParameterRegistrar,
                           public AudioNodeContext,
                           public HostParameterConnector,
                           public EventResponder,
                           protected juce::Timer
{
public:
    static constexpr int numHostParameters = 2956;
    static constexpr int maxChunk = 512;
    /** Host parameter changes delivered to the document per drain of the audio queue; under a flood of
        automation the rest follow at the next blocks, so that no block's drain takes long. */
    static constexpr int hostChangesPerDrain = 256;
    static constexpr std::uint32_t idleDrainMs = 1200;
    /** How long a host load from another thread waits for the message thread to apply it. */
    static constexpr int offThreadLoadWaitMs = 5000;

    AudioProcessorBase();
    ~AudioProcessorBase() override;

    // juce::AudioProcessor
    const juce::String getName() const override;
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
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    /** The base has no editor; the product processor offers the one its factory makes. */
    bool hasEditor() const override { return false; }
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

    // ParameterRegistrar
    void addLimitedIntParameter (const juce::String& name, LimitedIntState& state) override;
    void addFloatParameter (const juce::String& name, GestureFloatState& state) override;
    void addReservedParameters (int count) override;
    int getNumParametersCreated() const override { return m_parameterCount; }
    void addBypassParameter (LimitedIntState& state);

    // AudioNodeContext
    AudioMath& getAudioMath() override { return m_audioMath; }
    /** The values the editor's displays read (filter ranges, impulse-response trace and peak, meters). */
    DisplayData* getDisplayData() override;

    /** Band linking: a linked parameter is disconnected from its state. */
    void setParameterConnected (int index, bool connected) override;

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
    BypassProcessor& getBypass() noexcept { return *m_bypass; }
    ValueSmootherProcessor& getValueSmoother() noexcept { return *m_valueSmoother; }

    int getRequestedLatency() const noexcept { return m_requestedLatency; }
    int getReportedLatency() const noexcept { return m_reportedLatency; }
    int getLatencyRoundingPad() const noexcept { return m_latencyPad; }
    bool isFullyBypassed() const noexcept { return m_fullyBypassed; }
    std::uint64_t getProcessedSamples() const noexcept { return m_processedSamples; }

    /** One tick of the 50 ms timer (message thread); public so that tests can drive it. */
    void timerCallback() override;

    /** Replaces the millisecond clock the timer compares block times with, and the one the blocks are
        stamped with (tests). */
    void setClock (std::uint32_t (*clock)()) noexcept { m_clock = m_blockClock = clock; }

protected:
    /** The audio side (or the timer holding its callback lock) takes the room delivered for the modules in
        the rack, and the waves that waited for tables render at the walk that follows. */
    void takeDeliveredRoom() noexcept;

    /** Finishes the construction once the product has created its modules and parameters. */
    void postInit();

    /** Drains the audio-side queue (the caller holds the callback lock or no audio runs). */
    void drainAudioQueue();

    /** Whether a load decoded off the message thread waits to be applied; applies it (message thread). */
    void applyPendingLoad();

    virtual void onFullyBypassed() {}
    virtual void registerParameterIndex (StateModel& node, DawParameter& parameter);
    virtual void collectMidiTriggers (juce::MidiBuffer&, int) {}
    virtual void selectOscilloscopeSource (juce::AudioBuffer<float>&) {}
    /** After the audio queue's drain: input monitoring takes the block's input bus (product). */
    virtual void prepareInputMonitoring (juce::AudioBuffer<float>&) {}
    virtual void processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int start,
                               int count) = 0;
    virtual void processChunkBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&, int, int) {}
    virtual void endBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
    /** Copies the chunk of the main input and the sidechain buses into their ports (both of the next two). */
    virtual void captureInput (juce::AudioBuffer<float>& buffer, int start, int count);
    /** The main input bus into its port; no bus leaves the port a constant 0. */
    void captureMainInput (juce::AudioBuffer<float>& buffer, int start, int count);
    /** The sidechain bus into its port; no enabled bus leaves the port a constant 0. */
    void captureSidechainInput (juce::AudioBuffer<float>& buffer, int start, int count);
    virtual void writeOutput (juce::AudioBuffer<float>& buffer, int start, int count);
    virtual void releaseUserSide();
    virtual void onLatencyReported() {}
    /** Work asked for by message-thread events that must run where the audio side runs (product). */
    virtual void runAudioSideRequests() {}

    void reportLatency();
    void resetTransport();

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

    LiveValues m_liveValues;
    std::atomic<std::uint32_t> m_lastBlockTime{0};
    std::atomic<bool> m_drainRequest{false};
    int m_parameterCount = 0;
    std::vector<DawParameter*> m_parameters;
    /** Renders the section waves that changed, once per block (product). */
    std::unique_ptr<WaveProcessor> m_waveProcessor;
    /** Room for the modules the user brings into the rack, handed to the audio side; null where the waves
        and followers make their own. */
    std::unique_ptr<RoomDelivery> m_roomDelivery;
    std::unique_ptr<ValueSmootherProcessor> m_valueSmoother;
    std::unique_ptr<BypassProcessor> m_bypass;
    bool m_forcedBypass = false;
    /** The bypass host parameter, which every block reads, kept beside the bypass. */
    DawParameter* m_bypassParameter = nullptr;
    /** Whether the host is Pro Tools, found once: the VST3 wrapper asks for the bypass parameter in every
       block, and finding the host reads the file system. */
    const bool m_hostIsProTools = juce::PluginHostType().isProTools();
    /** Calls `function` on every change of `node` (and at once when asked) for as long as the processor
     * lives. */
    template <class Node, class F> void listen (Node& node, bool callNow, F function)
    {
        listenTo (m_listeners, node, callNow, std::move (function));
    }

    StateListenerList m_listeners;
    bool m_drainingOnTimer = false;
    int m_requestedLatency = 0;
    int m_reportedLatency = 0;
    bool m_fullyBypassed = false;
    bool m_skipNextLatencyReport = true;
    bool m_suppressLatencyNotification = true;
    /** Audio Unit hosts only (none on Linux): delays the output by the latency rounding pad. */
    std::unique_ptr<SampleDelay> m_audioUnitDelay;
    int m_latencyPad = 0;
    std::uint64_t m_processedSamples = 0;

private:
    bool isAudioUnit() const noexcept;
    /** Reads the buses' layout into the fields below (never while a block runs: hosts change the layout only
        while the processor is not processing). */
    void takeBusLayout();
    void copyInputBus (juce::AudioBuffer<float>& buffer, int busIndex, StereoBlock& port, int start,
                       int count);
    /** The user side's node table, where host parameters find the twins of their values. */
    StateModelTreeTargetProvider* getUserSideNodes() const;
    void loadOnMessageThread (const void* data, int size);
    /** Every host parameter takes the user side's value of what it is bound to (message thread). */
    void showDocumentValues();
    void saveDocument (juce::MemoryBlock& destination);

    /** Held while the user side is read or written by a host thread or by the timer's user-queue drain. */
    std::recursive_mutex m_userSideLock;
    /** The bytes of the latest host load that arrived off the message thread, not yet applied. */
    std::mutex m_pendingLoadLock;
    std::unique_ptr<juce::MemoryBlock> m_pendingLoad;
    std::atomic<bool> m_hasPendingLoad{false};
    /** Numbers the loads handed to the message thread, and the last one applied (both under the lock). */
    std::uint64_t m_pendingLoadNumber = 0;
    std::uint64_t m_appliedLoadNumber = 0;
    std::condition_variable m_pendingLoadApplied;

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

    JUCE_DECLARE_WEAK_REFERENCEABLE (AudioProcessorBase)
};
} // namespace wr
