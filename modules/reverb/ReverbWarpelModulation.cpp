/*
 * Runs one band's convolution reverb between two level stages. Each block is multiplied by the
 * send, shown to the editor, convolved and multiplied by the volume, so the trace shows what
 * enters the reverb and volume changes never alter what is ringing inside it. The convolution
 * works on a private block and width port, which lets a block be cut into segments wherever the
 * tail must be cleared. Value listeners only note changes of response and stretch for the display,
 * and the last volume is carried from block to block.
 */
#include "modules/reverb/ReverbWarpelModulation.h"

#include "dsp/core/AudioMath.h"
#include "dsp/delay/RingBuffer.h"
#include "modulation/scope/OscilloscopeLayerProcessor.h"
#include "state/context/DisplayData.h"
#include "state/context/FollowerMeters.h"
#include "state/document/PluginState.h"

#include <algorithm>
#include <cmath>

namespace wr
{
namespace
{
    /** block ← block × port over n samples, keeping constant blocks constant where the product allows: a
       constant 0 gives the constant 0, a constant 1 changes nothing, and a constant 0 block stays 0 whatever
       multiplies it. */
    void multiply (StereoBlock& block, const MonoPort& port, int n) noexcept
    {
        const float* factor = port.channel();
        if (!port.perSample)
        {
            const float f = factor[0];
            if (f == 1.0f)
                return;
            // Replacing the block instead of multiplying also drops non-finite samples, which
            // would survive a product with 0.
            if (f == 0.0f)
            {
                block.setConstant (0.0f, 0.0f);
                return;
            }
            // A constant block holds one sample per channel and stays constant: 0.8 times 0.5 is
            // stored once as 0.4.
            const int count = block.perSample ? n : 1;
            for (int i = 0; i < count; ++i)
            {
                block.left[i] *= f;
                block.right[i] *= f;
            }
            return;
        }

        if (!block.perSample && block.left[0] == 0.0f && block.right[0] == 0.0f)
            return;
        // A varying factor makes the product vary, so the constant has to be spread over n samples
        // first.
        block.expand (n);
        for (int i = 0; i < n; ++i)
        {
            block.left[i] *= factor[i];
            block.right[i] *= factor[i];
        }
    }

    /** A non-finite sample would ring through the whole response: it enters the reverb as silence. */
    void dropNonFinite (float* samples, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            if (!std::isfinite (samples[i]))
                samples[i] = 0.0f;
    }

    // A constant port holds its value at index 0 alone; reading it at i would give stale data.
    float valueAt (const MonoPort& port, int i) noexcept
    {
        return port.values[0][port.perSample ? i : 0];
    }
} // namespace

ReverbWarpelModulation::ReverbWarpelModulation (AudioNodeContext* context, StereoBlock& audio,
                                                const Ports& ports, Defs::Band band, Display display,
                                                Disposer* disposer)
    : AudioClient (context), m_audio (audio), m_ports (ports), m_display (display),
      m_band (static_cast<int> (band))
{
    ConvolutionReverb::Ports reverbPorts;
    reverbPorts.impulseResponse = m_ports.impulseResponse;
    reverbPorts.delayBuffer = m_ports.delayBuffer;
    reverbPorts.delaySync = m_ports.delaySync;
    reverbPorts.delayTime = m_ports.delayTime;
    // The reverb reads this private port rather than the band's own, because a segment's width
    // values must start at index 0 just as its audio does.
    reverbPorts.width = &m_reverbWidth;
    reverbPorts.disposer = disposer;
    m_reverb = std::make_unique<ConvolutionReverb> (this, &m_reverbAudio, reverbPorts);
    m_reverbAudio.setConstant (0.0f, 0.0f);
    m_reverbWidth.setConstant (0.5f);

    if (m_display.trace != nullptr)
        m_traceWriter = std::make_unique<OscilloscopeLayerProcessor> (this, *m_display.trace);

    // A response cut into partitions of another length belongs to another time scale: the trace starts again.
    if (m_ports.impulseResponse != nullptr)
        m_responseListener.reset (m_ports.impulseResponse->addValueListener (
            true,
            [this] (std::shared_ptr<SegmentedImpulseResponseStereo> response)
            {
                // A missing or incomplete response, or one with the same partition length, keeps
                // the trace as it is.
                if (response == nullptr || response->left == nullptr ||
                    response->left->blockSize == m_impulseResponseSegmentSize)
                    return;
                clearDisplay();
                m_impulseResponseSegmentSize = response->left->blockSize;
            }));
    // The callback only raises a flag. The rescale waits for the next block that is really drawn,
    // and several changes before then count as one.
    if (m_ports.stretchFactor != nullptr)
        m_stretchListener.reset (
            m_ports.stretchFactor->addValueListener (false, [this] (float) { m_stretchChanged = true; }));
}

ReverbWarpelModulation::~ReverbWarpelModulation()
{
    // The listeners go first, since their callbacks use this object; the trace writer and the
    // reverb follow.
    m_stretchListener.reset();
    m_responseListener.reset();
    m_traceWriter.reset();
    m_reverb.reset();
}

// Maps the stretch from 0..1 to a time factor of 0.5..2 on an octave scale: 0 halves, 1 doubles,
// 0.75 gives about 1.41. The middle is returned as exactly 1 without the power function.
float ReverbWarpelModulation::stretchTimeFactor (float stretch) noexcept
{
    return stretch == 0.5f ? 1.0f : std::exp2 (2.0f * stretch - 1.0f);
}

void ReverbWarpelModulation::clearDisplay() noexcept
{
    // This only requests the reset; the trace is cleared by whoever picks up the flag.
    if (m_display.trace != nullptr)
        m_display.trace->m_resetPending.store (1, std::memory_order_release);
    if (m_display.peak != nullptr)
        m_display.peak->set (0.0f, 1);
}

bool ReverbWarpelModulation::editorShowsReverb() const noexcept
{
    const auto* document = m_display.document;
    return document != nullptr && document->metaData.editorOpen.m_value &&
           document->selectedSection.m_value.warpelId == WarpelId::Reverb;
}

// Reads the document without a null check, so call it only after editorShowsReverb() has returned
// true. For example, a selected low band with the low frequency at 0 gives 1.
int ReverbWarpelModulation::shownBand() const noexcept
{
    // A band the split leaves out is shown as the mid band, which holds its signal.
    const auto& split = m_display.document->reverb.split;
    const int band = static_cast<int> (split.selectedBand.m_value);
    if ((band == 0 && split.lowFrequencyParameter.m_value <= 0.0f) ||
        (band == 2 && split.highFrequencyParameter.m_value >= 1.0f))
        return 1;
    return band;
}

void ReverbWarpelModulation::feedDisplay (int n) noexcept
{
    if (m_traceWriter == nullptr || m_display.peak == nullptr)
        return;
    // While the module is not shown the display is cleared in each block, so it starts empty when
    // the editor comes back to it.
    if (!editorShowsReverb())
    {
        clearDisplay();
        return;
    }
    // The bands share the display, so just the one shown may write to it.
    if (shownBand() != m_band)
        return;

    const auto* response =
        m_ports.impulseResponse != nullptr ? m_ports.impulseResponse->m_value.get() : nullptr;
    const double rate = getNodeContext()->getAudioMath().getSampleRate();
    const double duration =
        response != nullptr && rate > 0.0 ? static_cast<double> (response->length) / rate : 0.0;
    // Without a response or a sample rate there is no time scale to draw on. The negated test also
    // catches a duration that is not a number.
    if (!(duration > 0.0))
        return;

    // The writer reads n samples per channel. Expanding changes the layout of the band block, not
    // its sound.
    m_audio.expand (n);
    if (m_stretchChanged)
    {
        const float factor =
            stretchTimeFactor (m_ports.stretchFactor != nullptr ? m_ports.stretchFactor->m_value : 0.5f);
        // The history is already drawn at the last factor, so it is rescaled by the ratio: going
        // from 1 to 2 passes 2, going on from 2 to 1 passes 0.5.
        m_traceWriter->rescaleHistory (factor / m_lastStretchFactor);
        m_stretchChanged = false;
        m_lastStretchFactor = factor;
    }

    // One trace cycle lasts as long as the response: 96000 samples at 48 kHz are 2 seconds, so the
    // rate is 0.5.
    m_traceWriter->setRate (static_cast<float> (1.0 / duration));
    m_traceWriter->setPhase (0.0f);
    if (m_display.trace->m_hasSecond)
        m_traceWriter->writeStereo (m_audio.left, m_audio.right, n, true, false);
    else
        m_traceWriter->writeMono (m_audio.left, n, true, false);

    const MonoPort& volume = *m_ports.volume;
    float peak = std::abs (volume.values[0][0]);
    if (volume.perSample)
        for (int i = 1; i < n; ++i)
            peak = std::max (peak, std::abs (volume.values[0][i]));
    auto& shared = *m_display.peak;
    // A lower peak does not overwrite a higher one still held, so a short burst of volume is kept
    // across blocks.
    if (shared.getCount() == 0 || peak > shared.peek())
        shared.publishMax (peak);
}

// Convolves the samples from `from` up to but not including `to`, in place. The caller must have
// expanded the band block and must pass a range that is not empty.
void ReverbWarpelModulation::runSegment (int from, int to) noexcept
{
    // The reverb always works from the start of its own block; the band block is per-sample here.
    const int count = to - from;
    std::copy (m_audio.left + from, m_audio.left + to, m_reverbAudio.left);
    std::copy (m_audio.right + from, m_audio.right + to, m_reverbAudio.right);
    m_reverbAudio.perSample = true;
    dropNonFinite (m_reverbAudio.left, count);
    dropNonFinite (m_reverbAudio.right, count);

    const MonoPort& width = *m_ports.width;
    if (width.perSample)
    {
        std::copy (width.values[0] + from, width.values[0] + to, m_reverbWidth.values[0]);
        m_reverbWidth.perSample = true;
    }
    else
        m_reverbWidth.setConstant (width.values[0][0]);

    m_reverb->process (count);

    // The reverb may leave its block constant; expanding it gives the copy back `count` real
    // samples.
    m_reverbAudio.expand (count);
    std::copy (m_reverbAudio.left, m_reverbAudio.left + count, m_audio.left + from);
    std::copy (m_reverbAudio.right, m_reverbAudio.right + count, m_audio.right + from);
}

void ReverbWarpelModulation::runReverb (int n) noexcept
{
    const MonoPort& volume = *m_ports.volume;
    const MonoPort* marked = m_ports.markedVolume;
    // A constant marked volume carries no breakpoints, so such a block takes the uncut path below.
    const bool clearTail = m_ports.clearTailAtZeroOutput != nullptr &&
                           m_ports.clearTailAtZeroOutput->m_value && marked != nullptr && marked->perSample;

    if (clearTail)
    {
        // The block is cut at every zero breakpoint of the Volume wave: the tail is cleared there, fading out
        // first when the output was still audible just before.
        m_audio.expand (n);
        int start = 0;
        for (int i = 0; i < n; ++i)
        {
            if (marked->values[0][i] < markThreshold)
            {
                if (m_display.trace != nullptr)
                    m_display.trace->m_resetPending.store (1, std::memory_order_release);
                // With n = 8 and a mark at 3, samples 0 to 2 still run into the old tail, the
                // reverb restarts, and 3 to 7 run into the cleared one. A mark at 0 has nothing
                // before it to run.
                if (i > start)
                    runSegment (start, i);
                m_reverb->restart (m_lastVolume >= audibleVolume);
                start = i;
            }
            // Stored after the test, so at a mark `m_lastVolume` is the volume one sample earlier,
            // or the previous block's last one when i is 0.
            m_lastVolume = valueAt (volume, i);
        }
        if (n > start)
            runSegment (start, n);
        return;
    }

    // Copied whole and not expanded, so a constant block can reach the reverb as a constant; its
    // single sample is then all there is to check.
    m_reverbAudio.copyFrom (m_audio, n);
    dropNonFinite (m_reverbAudio.left, m_reverbAudio.perSample ? n : 1);
    dropNonFinite (m_reverbAudio.right, m_reverbAudio.perSample ? n : 1);
    if (m_ports.width->perSample)
    {
        std::copy (m_ports.width->values[0], m_ports.width->values[0] + n, m_reverbWidth.values[0]);
        m_reverbWidth.perSample = true;
    }
    else
        m_reverbWidth.setConstant (m_ports.width->values[0][0]);
    m_reverb->process (n);
    m_audio.copyFrom (m_reverbAudio, n);
    // Kept on this path too, so that a mark on the next block's first sample knows whether the
    // output was audible.
    m_lastVolume = valueAt (volume, n - 1);
}

void ReverbWarpelModulation::process (int n)
{
    // An empty block has no last sample, and runReverb() would read the volume at index -1.
    if (n <= 0)
        return;
    multiply (m_audio, *m_ports.send, n);
    feedDisplay (n);
    // Runs even when the send is 0, because the tail of earlier input still has to come out.
    runReverb (n);
    multiply (m_audio, *m_ports.volume, n);
}

void ReverbWarpelModulation::reset()
{
    m_reverb->reset();
    if (m_display.trace != nullptr)
        m_display.trace->m_resetPending.store (1, std::memory_order_release);
    // Full volume is assumed before the first sample, as no earlier output exists to judge by.
    m_lastVolume = 1.0f;
}

void ReverbWarpelModulation::releaseResources()
{
    m_reverb->releaseResources();
}

bool ReverbWarpelModulation::hasTail() const
{
    // The level stages hold no audio between blocks, so the convolution alone decides.
    return m_reverb->hasTail();
}
} // namespace wr
