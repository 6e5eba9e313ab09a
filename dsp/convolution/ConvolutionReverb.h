#pragma once

#include "dsp/convolution/FastConvolution.h"
#include "dsp/delay/Delay.h"
#include "state/model/LimitedIntState.h"

namespace wr
{
/** The Reverb module's per-band client: a pre-delay on a shared ring, the stereo convolution and a
    stereo-width stage. */
class ConvolutionReverb : public AudioClient
{
public:
    struct Ports
    {
        StateValue<std::shared_ptr<SegmentedImpulseResponseStereo>>* impulseResponse = nullptr;
        StateValue<std::shared_ptr<RingBuffer>>* delayBuffer = nullptr;
        /** The tempo division (0 free time, 1 … 4 note lengths); read as its number. */
        const LimitedIntState* delaySync = nullptr;
        const StateValue<float>* delayTime = nullptr;
        MonoPort* width = nullptr;

        /** Takes what the audio thread lets go (responses, rings, buffers); null frees at once. */
        Disposer* disposer = nullptr;
    };

    ConvolutionReverb (AudioNode* node, StereoBlock* ports, Ports settings);
    ~ConvolutionReverb() override;

    void process (int count) override;

    /** Clears the pre-delay ring (only when it ever received sound) and the convolution. */
    void reset() override;
    void releaseResources() override;
    bool hasTail() const override;

    /** Cuts the reverb tail (see `FastConvolution::restart`). */
    void restart (bool fadeOut) noexcept { convolution->restart (fadeOut); }

    /** The pre-delay in seconds for a sync choice and an amount at a tempo (beats per minute). Sync 1 … 4
        give 1/16, 1/8, 3/16 and 1/4 of a bar; other non-zero choices 0; with sync 0 the amount a gives
        0.15·(2a)² up to a = 0.5 (150 ms), then the same bar fractions in steps of 0.125, and 0 above 1. */
    static float preDelaySeconds (int sync, float amount, double tempo) noexcept;

private:
    void applyWidth (int count) noexcept;

    StereoBlock* ports;
    Ports settings;
    MonoPort preDelayTime;
    std::unique_ptr<Delay> preDelayLine;
    std::unique_ptr<FastStereoConvolution> convolution;
    std::unique_ptr<StateValueListener> ringListener;
    bool inputSilent = true;
};
} // namespace wr
