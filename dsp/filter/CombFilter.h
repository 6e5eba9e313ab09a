#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/core/SamplerateListener.h"
#include "dsp/filter/FilterPorts.h"

#include <memory>

namespace wr
{
/** The stereo comb filter: per channel a feedback delay line one period of the cutoff frequency long, read
    with linear interpolation, a 100 Hz high-pass on the delayed signal, a soft saturation of what is written
    back and a resonance-controlled feedback, added ("Comb +") or subtracted ("Comb -").

    The lines are sized on every sample-rate change (never on the audio thread) for the longest delay any
    block process reaches: four periods of the lowest cutoff at the host rate, plus 512 samples of room. */
class CombFilter : public AudioNode, public SamplerateBroadcaster::Listener
{
public:
    /** Registers with the context's `AudioMath`, which sizes the lines at once; throws `std::bad_alloc` when
        they cannot be allocated. */
    CombFilter (AudioNodeContext* context, const FilterPorts& ports);
    ~CombFilter() override;

    /** Resizes (when the size changes) and clears both lines. When the storage cannot be allocated, the old
        lines stay (cleared) and the delays are limited to them. */
    void sampleRateChanged (double sampleRate) override;

    /** Filters the frames of `numSamples` parameter samples; the delays are periods at the frames' rate. */
    void processBlock (int numSamples, bool subtractFeedback,
                       filtermath::BlockMode mode = filtermath::BlockMode::mode0) noexcept;

    /** Clears both lines and both DC states; the write positions stay. */
    void reset() noexcept;
    /** Clears the lines and DC states when a DC state or one of the `written` samples last written is not
        finite (earlier samples were checked after their own chunk). */
    bool resetIfNotFinite (int written) noexcept;

    /** The line length for a sample rate: the smallest power of two at or above ceil (4 fs / 20.6) + 512. */
    static int lineSizeFor (float sampleRate) noexcept;

    int getLineSize() const noexcept { return m_lineLeft.size; }
    float getLeftDelay() const noexcept { return m_delayLeft; }
    float getRightDelay() const noexcept { return m_delayRight; }
    float getFeedback() const noexcept { return m_feedback; }
    float getOutputGain() const noexcept { return m_outputGain; }
    float getDcCoefficient() const noexcept { return m_dcCoefficient; }

    /** What one line stores for the loop value u: its mean with its saturated value. */
    static float saturate (float u) noexcept;

protected:
    /** New storage of `size` floats, or null when there is none. */
    virtual std::unique_ptr<float[]> allocate (int size) noexcept;

private:
    struct DelayLine
    {
        std::unique_ptr<float[]> data;
        int size = 0, mask = 0, writePos = 0;

        void clear() noexcept;
    };

    template <bool Negative, filtermath::BlockMode Mode> void run (int numSamples) noexcept;
    float step (DelayLine& line, float& dcState, float delay, float x, bool negative) noexcept;

    FilterPorts m_ports;
    AudioMath& m_audioMath;
    DelayLine m_lineLeft, m_lineRight;
    float m_dcStateLeft = 0.0f, m_dcStateRight = 0.0f;
    float m_delayLeft = 1.0f, m_delayRight = 1.0f;
    float m_feedback = 0.0f, m_outputGain = 0.0f, m_dcCoefficient = 0.0f;
};
} // namespace wr
