#pragma once

#include "modulation/scope/OscilloscopeProcessor.h"
#include "modulation/spectrum/SpectrumProcessor.h"
#include "modulation/trace/TraceViewProcessor.h"
#include "modulation/trigger/AudioTriggerProcessor.h"
#include "plugin/framework/TriggerEvent.h"
#include "plugin/framework/WarpelProcessor.h"
#include "plugin/processor/AudioProcessorBase.h"
#include "plugin/processor/AutoSuspend.h"
#include "plugin/processor/ConstantLatencyDelay.h"
#include "plugin/processor/MissingNoiseNotifier.h"
#include "plugin/processor/OscilloscopeSource.h"
#include "plugin/processor/TriggerNotifications.h"
#include "plugin/services/InputMonitoringProcessor.h"
#include "plugin/services/MidiPortsProcessor.h"
#include "state/document/ModuleSlotOrder.h"
#include "state/schema/lfo/WarpelLfoState.h"

#include <array>
#include <atomic>
#include <memory>

namespace wr
{
/** The product's processor: the rack of module processors, the 2956 host parameters, MIDI triggers, the
    latency of the active modules with the constant base latency, and the path of a block through them. Its
    side jobs are objects of their own that it feeds: auto-suspend, the oscilloscope's source, the derived
    trigger switches, the no-trigger and missing-noise notifications, the trace's restarts and the wave
    buttons. */
class AudioProcessor : public AudioProcessorBase,
                       public SamplerateBroadcaster::SingleListener,
                       private AudioTriggerEventSink
{
public:
    AudioProcessor();
    ~AudioProcessor() override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    /** The editor that the installed `EditorFactory` makes; none while no factory is installed. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    void prepareToPlay (double sampleRate, int blockSize) override;
    void reset() override;
    void handleEvent (const Event& event) override;
    void sampleRateChanged (double) override { updateLatency (getAudioDocument()); }

    /** Recomputes the requested latency and each module's latency offset from the document. */
    virtual void updateLatency (PluginState& document);
    /** The active modules: the enabled visible ones in slot order, then the visible ones of the default
        order that no slot names. */
    ModuleOrder getActiveWarpelIds (PluginState& document) const;

    /** The audio document's rack order, as `PluginState::getRackOrder` reads it, and the modules of it that
        run (shown and on). Worked out again whenever the rack order, a module's "VISIBLE" or "on", or the
        whole document changes, so that a block reads them without going through the document. */
    const ModuleOrder& getRackOrder() const noexcept { return m_rackOrder; }
    ModuleOrder getRunningModules() const;

    /** The panel meters of a module section's follower in one band; none for a section without one. */
    EnvelopeFollowerMeters* getEnvelopeFollowerMeters (int module, int band, int section) override;

    AbstractOscilloscopeProcessor* getOscilloscope() override { return m_oscilloscope.get(); }
    AbstractInputMonitoringProcessor* getInputMonitoring() override { return m_inputMonitoring.get(); }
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
    const ModuleOrder& getIdleCheckList() const noexcept { return m_autoSuspend.getIdleCheckList(); }

protected:
    void onFullyBypassed() override;
    void collectMidiTriggers (juce::MidiBuffer& midi, int numSamples) override;
    void processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int start,
                       int count) override;
    void onLatencyReported() override;
    void endBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void runAudioSideRequests() override;
    void selectOscilloscopeSource (juce::AudioBuffer<float>& buffer) override;
    void prepareInputMonitoring (juce::AudioBuffer<float>& buffer) override;

private:
    void createWarpelProcessors();
    void createParameters();
    void registerStateListeners();
    /** Makes the room delivery and sends each module's wave tables and follower windows to the audio side
        when the module first enters the user's rack. */
    void listenForRoom();
    /** Works out `m_rackOrder` and `m_running` from the audio document. */
    void updateRack();
    void resetModules();
    /** The delay that keeps the constant base latency, or -1 for none. */
    int getConstantBaseDelay (PluginState& document) const;
    void applyConstantBaseLatency (PluginState& document, int count);
    /** The chunk's first two channels of the host's buffer, where the main input and output buses both have
        two or more: the input's, which the output overwrites in place. */
    struct HostChannels
    {
        float* left = nullptr;
        float* right = nullptr;
    };
    bool findHostChannels (juce::AudioBuffer<float>& buffer, int start, HostChannels& channels);
    /** Writes the main input port delayed by the constant base latency to the output, as the chain would with
        no module running; false (nothing done) where the input is constant or the output has fewer than two
        channels, which the chain handles. */
    bool passInputThrough (juce::AudioBuffer<float>& buffer, PluginState& document, int start, int count);
    /** Delays two input channels by the constant base latency into two output channels (they may be the
        same) and counts the output as the chain's. */
    void delayToOutput (const float* inLeft, const float* inRight, float* left, float* right,
                        PluginState& document, int count);
    void onModuleActivation (WarpelId id);
    void onAutoSuspendLevelChanged (Defs::AutoSuspendLevel level);
    bool isDriveActive (PluginState& document) const;

    /** An accepted onset of the audio trigger becomes a note-on trigger event of the chunk. */
    void addAudioTriggerEvent (int sampleOffset, int velocity) override;
    /** Every module's LFOs that do not follow the host go back to the start and wait for a trigger. */
    void stopTriggeredLfos();

    TriggerEventList m_triggerEvents{1024};
    TriggerNotifications m_triggerNotifications;
    AutoSuspend m_autoSuspend;
    MissingNoiseNotifier m_missingNoise;
    // What every chunk reads of the rack shares one cache line: how many modules run and the first of them.
    alignas (64) int m_numRunning = 0;
    /** The running modules with their processors, worked out with them, so that a block reaches each
        processor without going through the processor table. */
    struct RunningModule
    {
        WarpelId id;
        WarpelProcessor* processor;
    };
    std::array<RunningModule, kNumWarpelIds> m_running{};
    ModuleOrder m_rackOrder;
    std::unique_ptr<ConstantLatencyDelay> m_constantLatency;
    std::vector<std::unique_ptr<StateValueListener>> m_valueListeners;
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
};
} // namespace wr
