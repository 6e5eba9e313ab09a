#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/delay/SampleDelay.h"
#include "state/context/AbstractInputMonitoringProcessor.h"
#include "state/document/InputMonitoringStateModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace wr
{
/** Lets the user hear, instead of the processed output, a host input bus as it arrives or the signal a
    detector (the audio trigger, one envelope follower) works on, delayed to line up with the reported
    latency. Follows the audio-side "inputMonitoring" node; every operation runs on the audio thread and none
    allocates once the block size is known (the monitor buffer is sized for `reservedSamples` at once). */
class InputMonitoringProcessor : public AbstractInputMonitoringProcessor, public AudioNode
{
public:
    static constexpr int reservedSamples = 8192;

    InputMonitoringProcessor (AudioNodeContext* nodeContext, juce::AudioProcessor& processor,
                              InputMonitoringStateModel& state);
    virtual ~InputMonitoringProcessor();

    /** After the audio queue's drain: takes the monitored input bus, or clears for the detectors. */
    void prepareBlock (juce::AudioBuffer<float>& buffer);
    void pushMonitorSignal (const float* left, const float* right, int count) override;
    /** Before master volume: replaces the output with the monitored signal. */
    void applyToOutput (juce::AudioBuffer<float>& buffer);
    void setLatency (int samples) override { m_latency = samples; }
    void setTapLatency (int samples) override { m_tapLatency = samples; }

    const juce::AudioBuffer<float>& getMonitorBuffer() const noexcept { return m_monitorBuffer; }

private:
    void clearMonitor() noexcept;
    int getMainOutputChannels() const noexcept;

    juce::AudioProcessor& m_processor;
    InputMonitoringStateModel& m_state;
    juce::AudioBuffer<float> m_monitorBuffer;
    int m_writePosition = 0;
    int m_latency = 0;
    int m_tapLatency = 0;
    std::unique_ptr<LatencyCompensationDelay> m_delay;
};
} // namespace wr
