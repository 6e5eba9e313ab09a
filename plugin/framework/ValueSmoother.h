#pragma once

#include "dsp/core/AudioNode.h"
#include "dsp/block/AudioBlock.h"
#include "dsp/core/SamplerateListener.h"
#include "state/model/SimpleStateModel.h"

#include <array>
#include <memory>
#include <vector>

namespace wr
{
struct ValuePort;

/** Turns one float state value into an audio-rate port: a constant block while the value stands still, a
    third-order low-pass ramp (three one-pole stages) after it moved, until the ramp is within 2^-14 of the
    target, when the port becomes the exact constant again. */
class ValueSmoother : public AudioNode, public SamplerateBroadcaster::Listener
{
public:
    struct Parameters
    {
        /** Smoothing speed: each stage's cutoff is 50 Hz x 2^(8.5 a). */
        float speed = -0.25f;
    };

    /** `source` may be null: the smoother then filters whatever the port already holds. */
    ValueSmoother (AudioNodeContext* context, MonoPort& port, const StateValue<float>* source,
                   const Parameters& parameters);

    void sampleRateChanged (double sampleRate) override;

    /** One chunk of n samples; true while the value is still moving. */
    bool process (int n) noexcept;

    /** The next chunk jumps to the value. */
    void reset() noexcept { m_initialised = false; }

    const MonoPort& getPort() const noexcept { return m_port; }

    static constexpr double threshold = 0.00006103515625; // 2^-14

private:
    MonoPort& m_port;
    const StateValue<float>* m_source;
    bool m_initialised = false;
    float m_speed;
    double m_s1 = 0.0, m_s2 = 0.0, m_s3 = 0.0;
    double m_feedback = 0.0, m_gain = 1.0;
};

/** What the host parameter pass sees of a module's smoothers. */
class AbstractValueSmootherProcessor
{
public:
    virtual ~AbstractValueSmootherProcessor() = default;
    virtual ValueSmoother* addValue (const StateValue<float>& value, MonoPort& port,
                                     const ValueSmoother::Parameters& parameters) = 0;
    virtual ValueSmoother* addValue (ValuePort& port, const ValueSmoother::Parameters& parameters) = 0;
    virtual void process (int numSamples) noexcept = 0;
    virtual void reset() noexcept = 0;
};

/** The smoothers of one owner (the processor's master mix, or one module). Only values that moved are
    processed, through a fixed list of at most 256 moving smoothers: nothing is allocated per chunk. */
class ValueSmootherProcessor : public AudioNode, public AbstractValueSmootherProcessor
{
public:
    static constexpr int maxActive = 256;

    explicit ValueSmootherProcessor (AudioNodeContext* context);
    ~ValueSmootherProcessor() override;

    /** Message thread, before audio runs: registers a value and its port. A port registered before keeps
        its smoother (two smoothers writing one port would only cost time). */
    ValueSmoother* addValue (const StateValue<float>& value, MonoPort& port,
                             const ValueSmoother::Parameters& parameters) override;
    ValueSmoother* addValue (ValuePort& port, const ValueSmoother::Parameters& parameters) override;

    /** Audio thread, once per chunk before the DSP that reads the ports. Most chunks move no value, which is
        decided here without a call. */
    void process (int numSamples) noexcept override
    {
        if (m_runAll || m_numActive > 0)
            processMoving (numSamples);
    }

    /** The next `process` jumps every port to its value. */
    void reset() noexcept override;

    int getNumSmoothers() const noexcept { return static_cast<int> (m_smoothers.size()); }
    int getNumActive() const noexcept { return m_numActive; }

private:
    void activate (ValueSmoother* smoother) noexcept;
    void processMoving (int numSamples) noexcept;

    // What every chunk asks sits side by side at the front; the list of moving smoothers is read only while
    // one moves, so it lives apart and keeps an owner's other per-chunk members close together.
    bool m_runAll = true;
    int m_numActive = 0;
    std::vector<std::unique_ptr<ValueSmoother>> m_smoothers;
    /** Sized `maxActive` at construction and never resized. */
    std::vector<ValueSmoother*> m_active;
    std::vector<std::unique_ptr<StateValueListener>> m_listeners;
};
} // namespace wr
