/*
 * Turns a block into its reverb in place: the input goes into the pre-delay ring, comes back
 * delayed, is convolved with the impulse response and then has its stereo width adjusted. All
 * stages share the one block behind `ports`, so their order in `process` is fixed. The ring
 * arrives through a listener; until there is one, the pre-delay is skipped and the convolution
 * gets the input directly.
 */
#include "dsp/convolution/ConvolutionReverb.h"

#include "dsp/core/AudioMath.h"

#include <algorithm>

namespace wr
{
ConvolutionReverb::ConvolutionReverb (AudioNode* node, StereoBlock* ports_, Ports settings_)
    : AudioClient (node != nullptr ? node->getNodeContext() : nullptr, node), ports (ports_),
      settings (settings_)
{
    Delay::Settings delaySettings;
    delaySettings.ports = ports;
    delaySettings.delayTime = &preDelayTime;
    preDelayLine = std::make_unique<Delay> (this, delaySettings);
    convolution = std::make_unique<FastStereoConvolution> (
        this, ports, FastStereoConvolution::Settings{settings.impulseResponse, settings.disposer});
    preDelayTime.setConstant (0.0f);

    // The callback uses `preDelayLine`, so it may be registered only once that exists, and the
    // destructor drops it first.
    if (settings.delayBuffer != nullptr)
        ringListener.reset (settings.delayBuffer->addValueListener (
            true, [this] (std::shared_ptr<RingBuffer> ring)
            { preDelayLine->setRing (std::move (ring), settings.disposer); }));
}

ConvolutionReverb::~ConvolutionReverb()
{
    ringListener.reset();
}

float ConvolutionReverb::preDelaySeconds (int sync, float amount, double tempo) noexcept
{
    // A bar is four beats: at tempo 120 it lasts 2 s, so sync 1 gives 0.125 s and sync 3 gives
    // 0.375 s.
    const float bar = 4.0f * 60.0f / static_cast<float> (tempo);

    switch (sync)
    {
    case 0:
        break;
    case 1:
        return bar / 16.0f;
    case 2:
        return bar / 8.0f;
    case 3:
        return 3.0f * bar / 16.0f;
    case 4:
        return bar / 4.0f;
    default:
        return 0.0f;
    }

    // In free time, 0.25 gives 0.15 · 0.5² = 0.0375 s and 0.5 gives 0.15 s, while 0.6 already
    // falls in the 1/16 bar step.
    const float a = amount;
    if (a <= 0.5f)
    {
        const float x = 2.0f * a;
        return 0.15f * (x * x);
    }
    if (a <= 0.625f)
        return bar / 16.0f;
    if (a <= 0.75f)
        return bar / 8.0f;
    if (a <= 0.875f)
        return 3.0f * bar / 16.0f;
    if (a <= 1.0f)
        return bar / 4.0f;
    return 0.0f;
}

void ConvolutionReverb::process (int count)
{
    if (RingBuffer* ring = preDelayLine->getRing())
    {
        const AudioMath& math = getNodeContext()->getAudioMath();
        float seconds = preDelaySeconds (settings.delaySync != nullptr ? settings.delaySync->getValue() : 0,
                                         settings.delayTime != nullptr ? settings.delayTime->m_value : 0.0f,
                                         math.getTempo());

        // At slow tempos a bar fraction can exceed what the ring holds: keep the longest delay it can
        // give rather than reading wrapped history or falling silent.
        const auto longest =
            static_cast<float> (static_cast<double> (Delay::delayLimitFor (*ring)) / math.getSampleRate());
        // The negated comparison also catches NaN, which becomes 0; a value that is too large,
        // infinity included, becomes `longest`.
        if (!(seconds <= longest))
            seconds = seconds > longest ? longest : 0.0f;

        preDelayTime.setConstant (seconds);
        preDelayLine->pushInput (count);

        // This has to look at the block before the delay overwrites it. Once sound is seen the
        // flag stays false until `reset`, so later blocks skip the scan.
        if (inputSilent)
        {
            if (ports->perSample)
                inputSilent =
                    std::all_of (ports->left, ports->left + count, [] (float v) { return v == 0.0f; }) &&
                    std::all_of (ports->right, ports->right + count, [] (float v) { return v == 0.0f; });
            else
                inputSilent = ports->left[0] == 0.0f && ports->right[0] == 0.0f;
        }

        preDelayLine->process (count);
    }

    convolution->process (count);
    applyWidth (count);
}

void ConvolutionReverb::applyWidth (int count) noexcept
{
    const MonoPort* width = settings.width;
    if (width == nullptr || (!width->perSample && width->values[0][0] == 0.5f))
        return;

    ports->expand (count);
    float* l = ports->left;
    float* r = ports->right;
    for (int i = 0; i < count; ++i)
    {
        const float w = width->values[0][width->perSample ? i : 0];
        // The sum of left and right is kept and only their difference scales. For l = 1 and r = 0,
        // width 0 gives 0.5 and 0.5 (mono), 0.5 changes nothing, and 1 gives 1.5 and -0.5.
        const float d = (l[i] - r[i]) * (w - 0.5f);
        l[i] += d;
        r[i] -= d;
    }
}

void ConvolutionReverb::reset()
{
    if (RingBuffer* ring = preDelayLine->getRing(); ring != nullptr && !inputSilent)
    {
        ring->clear();
        preDelayLine->resetPreviousDelays();
        inputSilent = true;
    }
    convolution->reset();
}

void ConvolutionReverb::releaseResources()
{
    convolution->releaseResources();
}

bool ConvolutionReverb::hasTail() const
{
    return convolution->hasTail();
}
} // namespace wr
