/*
 * Convolves audio with a long impulse response cut into equal segments, using FFTs and
 * overlap-add. `FastConvolution` handles one channel: `process` gathers input into blocks, keeps a
 * circular line of their spectra, and `computeOutput` multiplies each spectrum by the segment
 * matching its age. It adds no block latency, because the unfinished block is transformed again on
 * every pass. A response whose block size differs cannot use the stored spectra, so it waits until
 * a fade-out has ended. `FastStereoConvolution` runs two such channels and keeps the responses
 * alive that they point into.
 */
#include "dsp/convolution/FastConvolution.h"

#include "dsp/core/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace wr
{
// A buffer whose flag is clear is skipped, so zeroing an already silent one costs nothing.
void FastConvolution::WorkBuffer::zero (int count) noexcept
{
    if (hasData)
        std::fill (buffer.data(), buffer.data() + count, 0.0f);
    hasData = false;
}

FastConvolution::FastConvolution (AudioNode* node, Disposer* disposer_)
    : AudioNode (node != nullptr ? node->getNodeContext() : nullptr, node),
      disposer (disposer_ != nullptr ? disposer_ : &LocalZoneDisposer::getInstance())
{
    // Everything is sized for the largest case here, so that a later change of response does not
    // allocate: the line never holds more than `maxSegments` entries, and `push_back` stays within
    // the reserve.
    input.buffer.resize (maxFftSize);
    accumulator.buffer.resize (maxFftSize);
    output.buffer.resize (maxFftSize);
    overlap.buffer.resize (maxPartitionSize);
    delayLine.reserve (maxSegments);
}

FastConvolution::~FastConvolution()
{
    releaseAll();
}

float FastConvolution::smoothStep (float t) noexcept
{
    t = std::clamp (t, 0.0f, 1.0f);
    return (3.0f - 2.0f * t) * t * t;
}

void FastConvolution::releaseEntry (Entry& entry) noexcept
{
    std::shared_ptr<void> spectrum = std::move (entry.spectrum);
    disposer->dispose (spectrum);
    entry.nonZero = false;
}

void FastConvolution::releaseAll() noexcept
{
    for (auto& entry : delayLine)
        releaseEntry (entry);
    delayLine.clear();
    linePosition = 0;
}

// Forgets all past audio but keeps the response, the line's entries and the fade state. The
// accumulator needs no stale mark, since a fill position of 0 makes `computeOutput` rebuild it.
void FastConvolution::clearHistory() noexcept
{
    input.zero (maxFftSize);
    accumulator.zero (maxFftSize);
    output.zero (maxFftSize);
    overlap.zero (maxPartitionSize);
    for (auto& entry : delayLine)
    {
        if (entry.nonZero)
            entry.spectrum->clear();
        entry.nonZero = false;
    }
    linePosition = 0;
    fillPosition = 0;
}

// Installs a response at once, without a fade; null releases the spectra and makes `process`
// output silence. With an unchanged block size the stored spectra stay in use and only the line's
// length is adapted. The response is held as a raw pointer, so the caller must keep it alive.
void FastConvolution::setImpulseResponse (const SegmentedImpulseResponse* response)
{
    if (response == nullptr)
    {
        impulseResponse = nullptr;
        fft = nullptr;
        blockSize = fftSize = segmentCount = 0;
        releaseAll();
        return;
    }

    const int oldBlockSize = blockSize;
    const int oldFftSize = fftSize;

    impulseResponse = response;
    fft = response->fft;
    blockSize = response->blockSize;
    fftSize = response->fftSize;
    const int n = std::min (response->segmentCount, maxSegments);
    segmentCount = n;

    if (blockSize != oldBlockSize)
    {
        // Spectra of another size cannot carry on: the history starts again.
        releaseAll();
        accumulator.zero (maxFftSize);
        output.zero (maxFftSize);
    }

    const int oldCount = static_cast<int> (delayLine.size());
    if (n != oldCount)
    {
        // Put the current block last, so that the older blocks come before it in age order.
        if (oldCount > 0)
            std::rotate (delayLine.begin(), delayLine.begin() + linePosition + 1, delayLine.end());

        if (n > oldCount)
        {
            // The added entries are the oldest blocks: zero, unflagged.
            for (int i = oldCount; i < n; ++i)
                delayLine.push_back ({response->spareBuffers[static_cast<size_t> (i)], false});
            // The current block keeps its index and the new entries follow it. In a circular line,
            // the entries just after the current one are the oldest.
            linePosition = oldCount > 0 ? oldCount - 1 : 0;
        }
        else
        {
            // The oldest blocks now stand in front, and they are the ones a shorter response no
            // longer reaches.
            const int drop = oldCount - n;
            for (int i = 0; i < drop; ++i)
                releaseEntry (delayLine[static_cast<size_t> (i)]);
            delayLine.erase (delayLine.begin(), delayLine.begin() + drop);
            linePosition = n - 1;
        }
    }

    // `process` relies on the fill position being below the block size; otherwise its stretch
    // length would be 0 or less and its loop would not advance.
    if (fillPosition >= blockSize)
        closeBlock();

    // The rest of the current block already plays the new response.
    accumulatorStale = fillPosition > 0;

    // A larger transform also reads the range beyond the old size, so that range is zeroed
    // whatever the flags say.
    if (fftSize > oldFftSize && oldFftSize > 0)
    {
        std::fill (input.buffer.data() + oldFftSize, input.buffer.data() + maxFftSize, 0.0f);
        std::fill (accumulator.buffer.data() + oldFftSize, accumulator.buffer.data() + maxFftSize, 0.0f);
        std::fill (output.buffer.data() + oldFftSize, output.buffer.data() + maxFftSize, 0.0f);
        std::fill (overlap.buffer.data() + oldBlockSize, overlap.buffer.data() + maxPartitionSize, 0.0f);
    }
}

// Swaps at once when the block size stays the same, when nothing is installed or when nothing
// sounds. Otherwise the response waits for the end of a fade-out in `process`. Another change
// during that fade replaces the waiting response without starting the fade again.
void FastConvolution::changeImpulseResponse (const SegmentedImpulseResponse* response)
{
    const bool continuesHistory = response != nullptr && impulseResponse != nullptr &&
                                  response->blockSize == impulseResponse->blockSize;

    if (continuesHistory || impulseResponse == nullptr || !hasTail())
    {
        changePending = false;
        pendingResponse = nullptr;
        setImpulseResponse (response);
        return;
    }

    pendingResponse = response;
    changePending = true;
    if (fadeState != fadingOut)
        startFade (fadingOut);
}

void FastConvolution::startFade (FadeState state) noexcept
{
    fadeState = state;
    const double rate =
        getNodeContext() != nullptr ? getNodeContext()->getAudioMath().getSampleRate() : 44100.0;
    // A fade lasts 3 ms, which is 132 samples at 44100 Hz. The minimum of 1 keeps the divisions by
    // `fadeLength` valid.
    fadeLength = std::max (1, static_cast<int> (std::lround (rate * static_cast<double> (0.003f))));
    fadeCounter = fadeLength;
}

// With `fadeOut` the history is cleared later, when `process` reaches the end of the fade; a fade
// already running is left to finish. Without it the tail stops here, a waiting response is
// installed, and new input fades in.
void FastConvolution::restart (bool fadeOut) noexcept
{
    if (fadeOut && fadeState == fadingOut)
        return;

    if (fadeOut)
    {
        startFade (fadingOut);
        return;
    }

    clearHistory();
    if (changePending)
    {
        changePending = false;
        setImpulseResponse (pendingResponse);
    }
    startFade (fadingIn);
}

void FastConvolution::clear() noexcept
{
    clearHistory();
    fadeState = noFade;
    if (changePending)
    {
        changePending = false;
        setImpulseResponse (pendingResponse);
    }
}

void FastConvolution::release() noexcept
{
    changePending = false;
    pendingResponse = nullptr;
    setImpulseResponse (nullptr);
    clearHistory();
    fadeState = noFade;
}

// A loud block keeps its entry flagged until the line comes round to it again, and its last output
// then lives on in the overlap for one more block.
bool FastConvolution::hasTail() const noexcept
{
    if (impulseResponse == nullptr)
        return false;
    if (input.hasData || overlap.hasData)
        return true;
    return std::any_of (delayLine.begin(), delayLine.end(), [] (const Entry& e) { return e.nonZero; });
}

// Finishes a full block: the output beyond `blockSize` becomes the overlap added to the next
// block, and the line moves on to its oldest entry, which is cleared for reuse. `segmentCount`
// must not be 0.
void FastConvolution::closeBlock() noexcept
{
    if (output.hasData)
    {
        std::copy (output.buffer.data() + blockSize, output.buffer.data() + fftSize, overlap.buffer.data());
        overlap.hasData = true;
    }
    else
        overlap.zero (blockSize);

    input.zero (blockSize);
    fillPosition = 0;
    linePosition = (linePosition + 1) % segmentCount;

    Entry& entry = delayLine[static_cast<size_t> (linePosition)];
    if (entry.nonZero)
        entry.spectrum->clear();
    entry.nonZero = false;
}

void FastConvolution::computeOutput() noexcept
{
    const int n = segmentCount;
    float* acc = accumulator.buffer.data();

    // The older blocks do not change while the current one fills, so their sum is built once per
    // block and reused by later passes. A response installed in mid-block makes it stale.
    if (fillPosition == 0 || accumulatorStale)
    {
        accumulatorStale = false;
        accumulator.zero (fftSize);
        for (int k = 1; k < n; ++k)
        {
            // Segment k meets the block that is k blocks old: with n = 4 and `linePosition` 1, k =
            // 3 gives (1 - 3 + 4) % 4 = 2.
            const Entry& entry = delayLine[static_cast<size_t> ((linePosition - k + n) % n)];
            if (!entry.nonZero)
                continue;
            fft->multiplyAccumulate (impulseResponse->segments[static_cast<size_t> (k)].data(),
                                     entry.spectrum->data(), acc, Fft::unordered);
            accumulator.hasData = true;
        }
    }

    float* out = output.buffer.data();
    if (accumulator.hasData)
    {
        // The current block is added to a copy, because the accumulator must keep the older blocks
        // alone for the next pass.
        std::copy (acc, acc + fftSize, out);
        output.hasData = true;
    }
    else
        output.zero (fftSize);

    const Entry& current = delayLine[static_cast<size_t> (linePosition)];
    if (current.nonZero)
    {
        fft->multiplyAccumulate (impulseResponse->segments[0].data(), current.spectrum->data(), out,
                                 Fft::unordered);
        output.hasData = true;
    }

    if (output.hasData)
    {
        fft->transform (out, out, 1, Fft::unordered);
        fft->scale (out, out);
    }
}

void FastConvolution::process (float* x, int count) noexcept
{
    int done = 0;

    while (done < count)
    {
        if (impulseResponse == nullptr || segmentCount == 0)
        {
            fadeState = noFade; // nothing sounds, so nothing to fade
            std::fill (x + done, x + count, 0.0f);
            return;
        }

        // A stretch never crosses a block end: with 256-sample blocks, calls of 100 samples run as
        // 100, 100, 56 and then 44 in the next block. It also stops where a fade-out ends, so that
        // the swap falls exactly there.
        int c = std::min (count - done, blockSize - fillPosition);
        if (fadeState == fadingOut)
            c = std::min (c, fadeCounter);
        float* xs = x + done;

        // The fade-in scales the input, so the new tail grows from faded sound; the fade-out below
        // scales the output, old tail included.
        if (fadeState == fadingIn)
        {
            for (int i = 0; i < c; ++i)
                xs[i] *= smoothStep (1.0f -
                                     static_cast<float> (fadeCounter - i) / static_cast<float> (fadeLength));
            if (fadeCounter - (c - 1) <= 1)
                fadeState = noFade;
            fadeCounter -= c;
        }

        float* in = input.buffer.data() + fillPosition;
        bool loud = false;
        for (int i = 0; i < c; ++i)
        {
            // Quiet samples are stored too, so that they are in place if a later sample of the
            // same block turns loud.
            in[i] = xs[i];
            loud = loud || std::abs (xs[i]) > silenceLevel;
        }
        input.hasData = input.hasData || loud;

        if (input.hasData)
        {
            Entry& entry = delayLine[static_cast<size_t> (linePosition)];
            // The whole block is transformed again each time; its entry is simply overwritten with
            // the fuller version.
            fft->transform (input.buffer.data(), entry.spectrum->data(), 0, Fft::unordered);
            entry.nonZero = true;
        }

        computeOutput();

        if (output.hasData || overlap.hasData)
        {
            const float* out = output.buffer.data() + fillPosition;
            const float* over = overlap.buffer.data() + fillPosition;
            for (int i = 0; i < c; ++i)
                xs[i] = out[i] + over[i];
        }

        if (fadeState == fadingOut)
        {
            for (int i = 0; i < c; ++i)
                xs[i] *= smoothStep (static_cast<float> (fadeCounter - i) / static_cast<float> (fadeLength));
            const bool finished = fadeCounter - (c - 1) <= 1;
            fadeCounter -= c;
            if (finished)
            {
                clearHistory();
                if (changePending)
                {
                    changePending = false;
                    setImpulseResponse (pendingResponse);
                }
                // `clearHistory` has set the fill position to 0, so the usual advance below must
                // be skipped. If the installed response is null, the next pass fills the rest with
                // silence.
                startFade (fadingIn);
                done += c;
                continue;
            }
        }

        fillPosition += c;
        if (fillPosition >= blockSize)
            closeBlock();
        done += c;
    }
}

FastStereoConvolution::FastStereoConvolution (AudioNode* node, StereoBlock* ports_, Settings settings_)
    : AudioClient (node != nullptr ? node->getNodeContext() : nullptr, node), ports (ports_),
      settings (settings_), left (std::make_unique<FastConvolution> (this, settings_.disposer)),
      right (std::make_unique<FastConvolution> (this, settings_.disposer))
{
    if (settings.disposer == nullptr)
        settings.disposer = &LocalZoneDisposer::getInstance();

    // The callback passes responses on to both channels, so they must exist before it is
    // registered.
    if (settings.impulseResponseSource != nullptr)
        listener.reset (settings.impulseResponseSource->addValueListener (
            true, [this] (ResponsePointer response) { setResponse (response); }));
}

FastStereoConvolution::~FastStereoConvolution()
{
    // The listener goes first so that no response reaches a channel being destroyed; the channels
    // go while the responses they point into are still held.
    listener.reset();
    left.reset();
    right.reset();
}

void FastStereoConvolution::dispose (ResponsePointer& response) noexcept
{
    if (response == nullptr)
        return;
    std::shared_ptr<void> object = std::move (response);
    settings.disposer->dispose (object);
}

// The old response may go only when neither channel is still waiting to swap. Every call that can
// complete a swap therefore ends with this one.
void FastStereoConvolution::releasePrevious() noexcept
{
    if (previous != nullptr && !left->isChangePending() && !right->isChangePending())
        dispose (previous);
}

void FastStereoConvolution::setResponse (const ResponsePointer& response) noexcept
{
    if (response == current)
        return;

    // The channels may keep playing the installed response while they fade out; it stays alive here
    // until they let go of it. A response that was waiting and never played goes at once.
    if (previous == nullptr)
        previous = std::move (current);
    else
        dispose (current);
    current = response;

    left->changeImpulseResponse (current != nullptr ? current->left.get() : nullptr);
    right->changeImpulseResponse (current != nullptr ? current->right.get() : nullptr);
    releasePrevious();
}

void FastStereoConvolution::process (int count)
{
    // The convolution needs real samples and its result varies from sample to sample, so a
    // constant block is expanded and flagged first.
    ports->expand (count);
    left->process (ports->left, count);
    right->process (ports->right, count);
    releasePrevious();
}

void FastStereoConvolution::reset()
{
    left->clear();
    right->clear();
    releasePrevious();
}

void FastStereoConvolution::releaseResources()
{
    // The channels drop their raw pointers before the responses behind them are handed to the
    // disposer.
    left->release();
    right->release();
    dispose (previous);
    dispose (current);
}

bool FastStereoConvolution::hasTail() const
{
    return left->hasTail() || right->hasTail();
}

void FastStereoConvolution::restart (bool fadeOut) noexcept
{
    left->restart (fadeOut);
    right->restart (fadeOut);
    releasePrevious();
}
} // namespace wr
