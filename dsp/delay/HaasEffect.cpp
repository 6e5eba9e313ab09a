/*
 * Shifts one stereo channel against the other by up to 40 ms and blends the result with the
 * undelayed signal. For each block, HaasEffect copies its input aside, turns the amount into a
 * time per channel, has HaasDelay delay the copy in place and mixes it back. Only the two rings
 * carry signal between blocks, and sampleRateChanged must size them before the first one.
 */
#include "dsp/delay/HaasEffect.h"

#include "dsp/core/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace wr
{
HaasDelay::HaasDelay (AudioNode* node, StereoBlock* ports_, MonoPort* leftTime_, MonoPort* rightTime_)
    : AudioClient (node != nullptr ? node->getNodeContext() : nullptr, node), ports (ports_),
      leftTime (leftTime_), rightTime (rightTime_)
{
}

int HaasDelay::ringSizeFor (double sampleRate) noexcept
{
    // One block is added because processChannel writes before it reads: at the longest delay, a
    // full block's first sample lies 40 ms plus that block back. At 48000 Hz that is 1920 + 512 =
    // 2432, rounded up to 4096.
    const double samples = std::ceil (sampleRate * static_cast<double> (maximumTime));
    return ChannelRing::powerOfTwoAtLeast (static_cast<std::int64_t> (std::max (0.0, samples)) +
                                           maxBlockSize);
}

void HaasDelay::sampleRateChanged (double sampleRate)
{
    const int size = ringSizeFor (sampleRate);
    leftRing.resize (size);
    rightRing.resize (size);
}

void HaasDelay::reset()
{
    leftRing.clear();
    rightRing.clear();
}

void HaasDelay::processChannel (ChannelRing& ring, const MonoPort& time, float* samples, int count) noexcept
{
    ring.write (samples, count);

    const std::int32_t w = ring.getWritePosition();
    const float sampleRate = getNodeContext()->getAudioMath().getSampleRateFloat();

    if (!time.perSample)
    {
        const auto d =
            static_cast<std::int32_t> (std::clamp (time.values[0][0], 0.0f, maximumTime) * sampleRate);
        // Input sample i now sits at w - count + i, so d = 0 returns the block unchanged. The
        // fraction of d is dropped: 0.875 ms at 44100 Hz is 38.59 samples, read as 38.
        const std::int32_t start = w - count - d;
        for (int i = 0; i < count; ++i)
            samples[i] = ring.at (start + i);
        return;
    }

    const std::int32_t last = ring.getSize() - 1;

    for (int i = 0; i < count; ++i)
    {
        // This is the distance back from the write position: a delay of 38.5 at i = 0 in a block
        // of 64 gives 102.5, the mean of the samples 102 and 103 back.
        const float e =
            std::clamp (time.values[0][i], 0.0f, maximumTime) * sampleRate + static_cast<float> (count - i);
        const auto f = static_cast<std::int32_t> (e);
        const std::int32_t g = std::min (f + 1, last);
        const float weight = 1.0f - (e - static_cast<float> (f));
        samples[i] = weight * ring.at (w - f) + (1.0f - weight) * ring.at (w - g);
    }
}

void HaasDelay::process (int count)
{
    // A constant input does not stay constant once delayed (the history differs), so work on samples.
    ports->expand (count);
    processChannel (leftRing, *leftTime, ports->left, count);
    processChannel (rightRing, *rightTime, ports->right, count);
}

HaasEffect::HaasEffect (AudioNode* node, StereoBlock* ports_, Ports settings_)
    : AudioClient (node != nullptr ? node->getNodeContext() : nullptr, node), ports (ports_),
      settings (settings_),
      delay (std::make_unique<HaasDelay> (this, &delayBlock, &leftTimeBlock, &rightTimeBlock))
{
    getNodeContext()->getAudioMath().addListener (*delay);
}

float HaasEffect::timeFor (float u) noexcept
{
    // The first term is a hump that ends at u = 0.5, after which the cube alone sets the time; at
    // 0.25 they add 0.25 and 0.625 ms.
    return (std::max (0.0f, 2.0f * u * (1.0f - 2.0f * u)) + 40.0f * u * u * u) / 1000.0f;
}

float HaasEffect::leftControl (float amount) noexcept
{
    return 2.0f * std::max (0.0f, amount - 0.5f);
}

float HaasEffect::rightControl (float amount) noexcept
{
    return 2.0f * std::max (0.0f, 0.5f - amount);
}

void HaasEffect::reset()
{
    delay->reset();
}

void HaasEffect::computeTimes (int count) noexcept
{
    const MonoPort& amount = *settings.amount;
    const int n = amount.perSample ? count : 1;

    for (int i = 0; i < n; ++i)
    {
        const float a = amount.values[0][i];
        // At most one control is above 0, so the other channel is not delayed: an amount of 0.75
        // gives 5 ms left and 0 right.
        leftTimeBlock.values[0][i] = timeFor (leftControl (a));
        rightTimeBlock.values[0][i] = timeFor (rightControl (a));
    }

    leftTimeBlock.perSample = amount.perSample;
    rightTimeBlock.perSample = amount.perSample;
}

void HaasEffect::mixInto (int count) noexcept
{
    const MonoPort& mix = *settings.mix;
    StereoBlock& out = *ports;

    if (mix.perSample)
    {
        out.expand (count);
        delayBlock.expand (count);
        for (int c = 0; c < 2; ++c)
        {
            const float* wet = delayBlock.channel (c);
            float* dry = out.channel (c);
            for (int i = 0; i < count; ++i)
            {
                const float m = mix.values[0][i];
                dry[i] = wet[i] * m + dry[i] * (1.0f - m);
            }
        }
        return;
    }

    const float m = mix.values[0][0];
    const float dryGain = 1.0f - m;

    // The dry part is scaled before the wet is added. At m = 0 the block is left untouched, so a
    // constant one stays constant.
    if (dryGain == 0.0f)
        out.setConstant (0.0f, 0.0f);
    else if (dryGain != 1.0f)
    {
        const int n = out.perSample ? count : 1;
        for (int c = 0; c < 2; ++c)
        {
            float* dry = out.channel (c);
            for (int i = 0; i < n; ++i)
                dry[i] = dry[i] * dryGain;
        }
    }

    if (m == 0.0f)
        return;

    out.expand (count);
    for (int c = 0; c < 2; ++c)
    {
        const float* wet = delayBlock.channel (c);
        float* dry = out.channel (c);
        if (delayBlock.perSample)
            for (int i = 0; i < count; ++i)
                dry[i] = dry[i] + m * wet[i];
        else
            for (int i = 0; i < count; ++i)
                dry[i] = dry[i] + m * wet[0];
    }
}

void HaasEffect::process (int count)
{
    // The delay overwrites its block, so the dry signal has to stay behind in ports. It runs even
    // at mix 0, which keeps the history current for when the mix rises.
    delayBlock.copyFrom (*ports, count);
    computeTimes (count);
    delay->process (count);
    mixInto (count);
}
} // namespace wr
