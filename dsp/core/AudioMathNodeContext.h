#pragma once

#include "dsp/core/AudioMathTables.h"
#include "dsp/core/AudioNode.h"

namespace wr
{
/** A node context that owns an `AudioMath` and its three tables: what stand-alone DSP objects run on
    (tools, tests, benchmarks). */
class AudioMathNodeContext : public AudioNodeContext
{
public:
    AudioMathNodeContext() = default;
    explicit AudioMathNodeContext (double sampleRate, int blockSize = 512)
    {
        m_audioMath.setSampleRate (blockSize, sampleRate);
    }

    AudioMath& getAudioMath() override { return m_audioMath; }
    const PitchAudioMath& getPitchAudioMath() override { return m_pitch; }
    FilterAudioMath* getFilterAudioMath() override { return &m_filter; }
    WaveAudioMath* getWaveAudioMath() override { return &m_wave; }
    AbstractOscilloscopeProcessor* getOscilloscope() override { return m_oscilloscope; }

    /** The oscilloscope the taps write to (not owned); none by default. */
    void setOscilloscope (AbstractOscilloscopeProcessor* oscilloscope) noexcept
    {
        m_oscilloscope = oscilloscope;
    }

private:
    AudioMath m_audioMath;
    FilterAudioMath m_filter{m_audioMath};
    PitchAudioMath m_pitch;
    WaveAudioMath m_wave{m_audioMath};
    AbstractOscilloscopeProcessor* m_oscilloscope = nullptr;
};
} // namespace wr
