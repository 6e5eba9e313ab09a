#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "dsp/core/ModifiableStateValue.h"
#include "dsp/delay/Delay.h"
#include "state/schema/modules/ModuleStateEnums.h"

#include <memory>

namespace wr
{
/** One band of the Delay module: a tempo-synced stereo delay whose time sweeps around a note value, with
    send and volume scaling, a stereo offset between the channels and a low-pass/high-pass filtered feedback
    that can cross the channels (ping-pong). Audio thread only; its two 8 MiB rings are made with it. */
class DelayWarpelModulation : public AudioClient
{
public:
    /** Blocks that the bands of one module share: they are processed one after the other. */
    struct Scratch
    {
        MonoPort time;          ///< the delay time in seconds
        StereoBlock dry;        ///< the band's input while the send-scaled copy is written
        StereoBlock pingPongIn; ///< the one-sided input in ping-pong mode
    };

    struct Ports
    {
        StereoBlock& audio;
        const MonoPort& send;
        const MonoPort& volume;
        const MonoPort& time;
        const MonoPort& feedbackLp;
        const MonoPort& feedbackHp;
        const StateValue<Defs::DelayTimeCenter>& delayTimeCenter;
        const StateValue<float>& modulationIntensity;
        const StateValue<float>& feedback;
        const StateValue<bool>& pingPong;
        const StateValue<float>& stereoOffset;
        Scratch& scratch;
    };

    /** The feedback path's filters: a one-pole low-pass, then a one-pole high-pass, per channel, with cutoffs
        from normalised frequency blocks. Runs on the band block inside the delay line. */
    class FeedbackClient : public AudioClient
    {
    public:
        FeedbackClient (AudioNodeContext* context, StereoBlock& audio, const MonoPort& lowPass,
                        const MonoPort& highPass);

        void process (int numSamples) override;
        void reset() override;

        /** G of a one-pole stage at the normalised frequency x (20.6 Hz x 2^(10 x)). */
        static float coefficient (float x, float sampleRate) noexcept;

    private:
        struct Stage
        {
            float input = 0.0f, output = 0.0f, state = 0.0f;
        };

        StereoBlock& m_audio;
        const MonoPort& m_lowPass;
        const MonoPort& m_highPass;
        Stage m_stages[2][2]; // [channel][low-pass, high-pass]
    };

    static constexpr int ringSize = 1 << 21;

    DelayWarpelModulation (AudioNodeContext* context, const Ports& ports);
    ~DelayWarpelModulation() override;

    void process (int numSamples) override;
    /** Silences the rings; the feedback filters and the offsets keep their state. */
    void reset() override;
    /** True while echoes are still in the rings. */
    bool hasTail() const override;

    /** The note value's length in whole notes (1 for a value outside the table). */
    static float getNoteFactor (Defs::DelayTimeCenter centre) noexcept;

    /** The centre delay time in seconds at `tempo` beats per minute; 0 for a tempo that gives none. */
    static float getCentreTime (double tempo, Defs::DelayTimeCenter centre) noexcept;

    float getLeftOffset() const noexcept { return m_leftOffset.m_value; }
    float getRightOffset() const noexcept { return m_rightOffset.m_value; }

private:
    void computeDelayTime (int numSamples) noexcept;
    void updateOffsets() noexcept;

    Ports m_ports;
    FeedbackClient m_feedbackClient;
    std::unique_ptr<Delay> m_delay;
    ModifiableStateValue<float> m_leftOffset{0.5f};
    ModifiableStateValue<float> m_rightOffset{0.5f};
};
} // namespace wr
