#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "dsp/core/SamplerateListener.h"
#include "dsp/delay/ChannelRing.h"
#include "state/model/SimpleStateModel.h"

#include <memory>

namespace wr
{
/** How the Haas effect places its delay; only the one-sided form exists. */
enum class HaasEffectMode : int
{
    oneSided = 0
};

/** Delays each channel of its block by its own time (0 to 40 ms), with linear interpolation when the
    time changes from sample to sample. */
class HaasDelay : public AudioClient, public SamplerateBroadcaster::Listener
{
public:
    /** Longest delay in seconds (the single-precision 0.04). */
    static constexpr float maximumTime = 0.04f;

    HaasDelay (AudioNode* node, StereoBlock* ports, MonoPort* leftTime, MonoPort* rightTime);

    void process (int count) override;

    /** Zeroes both rings. */
    void reset() override;

    /** Re-makes both rings for 40 ms plus one block at the new rate, zeroed. */
    void sampleRateChanged (double sampleRate) override;

    int getRingSize() const noexcept { return leftRing.getSize(); }

    /** The ring length at a sample rate: the smallest power of two at or above ceil(rate · 0.04) + 512. */
    static int ringSizeFor (double sampleRate) noexcept;

private:
    void processChannel (ChannelRing& ring, const MonoPort& time, float* samples, int count) noexcept;

    StereoBlock* ports;
    MonoPort* leftTime;
    MonoPort* rightTime;
    ChannelRing leftRing, rightRing;
};

/** Widens the stereo image by delaying one channel by up to 40 ms (the precedence effect) and mixing the
    delayed signal with the dry one. */
class HaasEffect : public AudioClient
{
public:
    struct Ports
    {
        const StateValue<HaasEffectMode>* mode = nullptr;
        MonoPort* amount = nullptr; ///< 0 … 1; 0.5 is no delay, above delays the left, below the right
        MonoPort* mix = nullptr;    ///< 0 … 1; the share of the delayed signal
    };

    /** Registers the delay line with the node context's `AudioMath`, which sizes it at once. */
    HaasEffect (AudioNode* node, StereoBlock* ports, Ports settings);

    void process (int count) override;
    void reset() override;

    /** The delay time in seconds for a control value u (0 … 1):
        (max(0, 2u(1 − 2u)) + 40u³) / 1000; 0.25 gives 0.875 ms, 0.5 gives 5 ms, 1 gives 40 ms. */
    static float timeFor (float u) noexcept;

    /** The left and right control values of an amount a: 2·max(0, a − 0.5) and 2·max(0, 0.5 − a). */
    static float leftControl (float amount) noexcept;
    static float rightControl (float amount) noexcept;

private:
    void computeTimes (int count) noexcept;
    void mixInto (int count) noexcept;

    StereoBlock* ports;
    Ports settings;
    MonoPort leftTimeBlock, rightTimeBlock;
    StereoBlock delayBlock;
    std::unique_ptr<HaasDelay> delay;
};
} // namespace wr
