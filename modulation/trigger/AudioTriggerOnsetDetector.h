#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/core/AudioNode.h"
#include "dsp/core/SamplerateListener.h"
#include "state/document/AudioTriggerState.h"
#include "state/model/SimpleStateModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace wr
{
/** Finds onsets in the detection function and schedules one impulse per accepted onset, a fixed time after
    its steepest rise; the impulse carries the loudest audio sample of the onset so far. The detection block
    is overwritten with the impulses.

    Audio thread only, except the sample-rate callback (on the preparing thread, between blocks). */
class AudioTriggerOnsetDetector : public AudioNode, public SamplerateBroadcaster::SingleListener
{
public:
    struct Ports
    {
        const StereoBlock* audio = nullptr;
        MonoPort* detection = nullptr;
        StateValue<float>* detail = nullptr;
        StateValue<float>* threshold = nullptr;
        StateValue<float>* delay = nullptr;
        StateValue<AudioTriggerProcessorAlgorithm>* algorithm = nullptr;
    };

    /** Registers with the sample rate (which sizes the schedule ring) and follows "algorithm". */
    AudioTriggerOnsetDetector (AudioNode* parent, const Ports& ports);
    ~AudioTriggerOnsetDetector() override;

    void process (int numSamples) noexcept;
    /** Starts inside an onset whose peak is 0, with an empty schedule; the 18 kHz smoother keeps its state.
     */
    void reset() noexcept;
    void sampleRateChanged (double sampleRate) override;

    /** The detection latency: ceil(0.02 · fs) for Complex, else ceil(0.01 · fs). */
    int getHold() const noexcept { return m_hold; }
    int getPeakTimeout() const noexcept { return m_peakTimeout; }
    int getRingLength() const noexcept { return static_cast<int> (m_ring.size()); }
    /** The lowest detection peak an onset needs for a detail setting (1.0 at 0, 0.001 at 1). */
    static float sensitivity (float detail) noexcept;
    static int holdFor (double sampleRate, AudioTriggerProcessorAlgorithm algorithm) noexcept;

private:
    void computeHold() noexcept;
    void fire (int ringPosition, int delaySamples) noexcept;

    Ports m_ports;
    double m_sampleRate = 44100.0;
    int m_hold = 0;
    int m_peakTimeout = 0;
    std::vector<float> m_ring;
    int m_ringPosition = 0;

    float m_floor = 0.0f;
    float m_peak = 0.0f;
    bool m_inOnset = false;
    float m_maxRel = 0.0f;
    float m_maxLevel = 0.0f;
    std::int32_t m_samplesInOnset = 0;
    std::int32_t m_samplesSincePeak = 0;
    std::int32_t m_samplesSinceSteepest = 0;
    bool m_fired = false;
    float m_smoothState = 0.0f;

    std::unique_ptr<StateValueListener> m_algorithmListener;
};
} // namespace wr
