/*
 * Turns a detection curve into sparse impulses with a small state machine and a ring of future
 * output. While closed, it tracks the lowest value seen and opens an onset once the curve exceeds
 * twice that floor; while open, it records the peak, the steepest relative rise and the loudest
 * audio. Closing the onset, or outlasting the hold time, may write one impulse into the ring at or
 * ahead of the read position, and the loop then replaces each detection value with the ring slot
 * it reaches. A sample-rate change rebuilds the ring, so it must not overlap process.
 */
#include "modulation/trigger/AudioTriggerOnsetDetector.h"

#include "dsp/core/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace wr
{
AudioTriggerOnsetDetector::AudioTriggerOnsetDetector (AudioNode* parent, const Ports& ports)
    : AudioNode (parent != nullptr ? parent->getNodeContext() : nullptr, parent), m_ports (ports)
{
    if (getNodeContext() != nullptr)
        getNodeContext()->getAudioMath().addListener (*this);
    else
        sampleRateChanged (44100.0);
    if (m_ports.algorithm != nullptr)
        m_algorithmListener.reset (m_ports.algorithm->addValueListener (
            true, [this] (AudioTriggerProcessorAlgorithm) { computeHold(); }));
}

AudioTriggerOnsetDetector::~AudioTriggerOnsetDetector() = default;

int AudioTriggerOnsetDetector::holdFor (double sampleRate, AudioTriggerProcessorAlgorithm algorithm) noexcept
{
    // Stored as floats, both times lie just below their decimal value, so rounding up lands on the
    // exact count: 44100 Hz gives 882 and 441 samples.
    const double seconds = algorithm == AudioTriggerProcessorAlgorithm::Complex ? static_cast<double> (0.02f)
                                                                                : static_cast<double> (0.01f);
    return static_cast<int> (std::ceil (sampleRate * seconds));
}

void AudioTriggerOnsetDetector::computeHold() noexcept
{
    const auto algorithm =
        m_ports.algorithm != nullptr ? m_ports.algorithm->m_value : AudioTriggerProcessorAlgorithm::General;
    m_hold = holdFor (m_sampleRate, algorithm);
}

void AudioTriggerOnsetDetector::sampleRateChanged (double sampleRate)
{
    m_sampleRate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : 44100.0;
    computeHold();
    m_peakTimeout = static_cast<int> (std::ceil (m_sampleRate * 0.005));
    // At least one slot, because fire divides by the ring length; 44100 Hz gives 1059.
    m_ring.assign (static_cast<size_t> (std::max (1.0, std::ceil (m_sampleRate * 0.024))), 0.0f);
    m_ringPosition = 0;
}

float AudioTriggerOnsetDetector::sensitivity (float detail) noexcept
{
    const float u = 1.0f - detail;
    const float u2 = u * u, u4 = u2 * u2, u8 = u4 * u4, u16 = u8 * u8;
    return 0.999f * (0.8257290f * u16 + 0.1f * u2 + 0.0742713f * (1.0f - detail * detail * detail)) + 0.001f;
}

void AudioTriggerOnsetDetector::reset() noexcept
{
    m_floor = 0.0f;
    m_peak = 0.0f;
    // Silence leaves this state without an impulse: the peak stays 0, under the lowest sensitivity
    // of 0.001, until the timeout closes the onset.
    m_inOnset = true;
    m_maxRel = m_maxLevel = 0.0f;
    m_samplesInOnset = m_samplesSincePeak = m_samplesSinceSteepest = 0;
    m_fired = false;
    std::fill (m_ring.begin(), m_ring.end(), 0.0f);
    m_ringPosition = 0;
}

void AudioTriggerOnsetDetector::fire (int ringPosition, int delaySamples) noexcept
{
    if (m_fired)
        return;
    const auto length = static_cast<std::int64_t> (m_ring.size());
    // An onset that closes early waits out the rest of the hold: with a hold of 441 and 101
    // samples counted since the steepest rise, the impulse lands 340 slots ahead, plus the delay.
    std::int64_t position = std::max (m_hold - m_samplesSinceSteepest, 0) +
                            static_cast<std::int64_t> (ringPosition) + delaySamples;
    // A negative delay can make the sum negative, and % keeps that sign, so the length is added
    // before the second %.
    position = ((position % length) + length) % length;
    m_ring[static_cast<size_t> (position)] = m_maxLevel;
    m_fired = true;
}

void AudioTriggerOnsetDetector::process (int numSamples) noexcept
{
    numSamples = std::clamp (numSamples, 0, maxBlockSize);
    if (m_ports.audio == nullptr || m_ports.detection == nullptr || numSamples == 0 || m_ring.empty())
        return;
    const float fs = static_cast<float> (m_sampleRate);
    const float ratio = 18000.0f / fs;
    const float g = ratio < 0.0f ? 0.0f : std::max (0.0f, std::tan (3.14159265f * std::min (ratio, 0.4999f)));
    const float G = g / (1.0f + g);
    const float detail = m_ports.detail != nullptr ? std::clamp (m_ports.detail->m_value, 0.0f, 1.0f) : 0.5f;
    const float sens = sensitivity (detail);
    const float threshold = m_ports.threshold != nullptr ? m_ports.threshold->m_value : 0.0f;
    const float delay = m_ports.delay != nullptr ? m_ports.delay->m_value : 0.0f;
    const float delayFloat = delay * 0.008f * fs;
    const int delaySamples =
        std::isfinite (delayFloat) ? static_cast<int> (std::clamp (delayFloat, -1.0e6f, 1.0e6f)) : 0;

    MonoPort& detection = *m_ports.detection;
    if (!detection.perSample)
        detection.expand (numSamples);
    float* values = detection.values[0];
    const int step = m_ports.audio->perSample ? 1 : 0;
    const int ringLength = static_cast<int> (m_ring.size());

    for (int i = 0; i < numSamples; ++i)
    {
        float m = values[i];
        if (!std::isfinite (m))
            m = 0.0f;
        const float a = m_ports.audio->left[i * step];
        const float b = m_ports.audio->right[i * step];

        const float v = (m - m_smoothState) * G;
        const float y = m_smoothState + v;
        m_smoothState = y + v;
        const float rise = m - y;

        bool active = m_inOnset;
        if (!m_inOnset)
        {
            // With a floor of 0.1, a value of 0.25 opens an onset and 0.2 does not.
            if (m > 2.0f * m_floor)
            {
                m_inOnset = active = true;
                m_fired = false;
                m_peak = m;
                m_maxRel = m_maxLevel = 0.0f;
                m_samplesInOnset = m_samplesSincePeak = m_samplesSinceSteepest = 0;
            }
            m_floor = std::min (m_floor, m);
        }

        if (active)
        {
            // Scaling by the peak makes a rise count for less once the curve is high: 0.5 becomes
            // 0.25 at a peak of 0.25, but 0.1 at a peak of 1.
            const float rel = rise / std::max (1e-12f, 4.0f * std::max (m, m_peak) + 1.0f);
            if (rel > m_maxRel)
                m_samplesSinceSteepest = 1;
            else
                ++m_samplesSinceSteepest;
            m_maxRel = std::max (m_maxRel, rel);
            m_maxLevel = std::max (m_maxLevel, std::max (std::fabs (a), std::fabs (b)));

            const int lasted = m_samplesInOnset++;
            if (m > m_peak)
                m_samplesSincePeak = 0;
            else
                ++m_samplesSincePeak;

            if (m < 0.5f * m_peak || m_samplesSincePeak > m_peakTimeout)
            {
                m_inOnset = false;
                m_floor = m;
                // The audio threshold is not tested here, so an onset below it still gets an
                // impulse, which AudioTriggerProcessor::emit marks as rejected.
                if (m_peak >= sens)
                    fire (m_ringPosition, delaySamples);
            }
            else if (lasted >= m_hold && m_maxLevel >= threshold && m_peak >= sens)
                fire (m_ringPosition, delaySamples);
            m_peak = std::max (m_peak, m);
        }

        // Read after fire, so an impulse scheduled zero slots ahead leaves on this very sample.
        // The slot is then cleared, or it would come out again one turn later.
        values[i] = m_ring[static_cast<size_t> (m_ringPosition)];
        m_ring[static_cast<size_t> (m_ringPosition)] = 0.0f;
        m_ringPosition = m_ringPosition + 1 < ringLength ? m_ringPosition + 1 : 0;
    }
    if (!std::isfinite (m_smoothState))
        m_smoothState = 0.0f;
}
} // namespace wr
