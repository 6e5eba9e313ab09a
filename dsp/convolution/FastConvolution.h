#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "dsp/convolution/SegmentedImpulseResponse.h"
#include "state/model/SimpleStateModel.h"
#include "state/sync/ZoneContext.h"

#include <memory>
#include <vector>

namespace wr
{
/** One channel of zero-latency, uniformly partitioned convolution in the frequency domain (overlap-add
    with a frequency-domain delay line of the last n input blocks).

    The block being filled is transformed on every call, also while it is only partly filled, so the
    output needs no added latency. Everything runs on the audio thread and allocates nothing: the work
    buffers are made in the constructor, and the delay line takes the buffers it grows by from the
    response's spare buffers. Buffers it lets go are handed to the disposer, so that the audio thread
    never frees them.
*/
class FastConvolution : public AudioNode
{
public:
    static constexpr int maxFftSize = 16384;
    static constexpr int maxPartitionSize = maxFftSize / 2;

    /** The delay line never grows beyond this many partitions (the processing chain keeps responses
        within it); a longer response plays its first `maxSegments` partitions. */
    static constexpr int maxSegments = 512;

    /** Input below this magnitude does not count as sound. */
    static constexpr float silenceLevel = 0.000001f;

    /** `disposer` takes the delay-line buffers that are let go; null frees them at once. */
    explicit FastConvolution (AudioNode* node, Disposer* disposer = nullptr);
    ~FastConvolution() override;

    /** Installs a response (or none) at once, keeping as much history as the partition length allows. */
    void setImpulseResponse (const SegmentedImpulseResponse* response);

    /** Installs the response without a click: while the tail still rings and the new response cannot
        continue the history (none, or another partition length), the output first fades out over the
        restart fade, then the response is installed and the input fades in. Otherwise at once. */
    void changeImpulseResponse (const SegmentedImpulseResponse* response);

    /** True while `changeImpulseResponse` waits for its fade-out. */
    bool isChangePending() const noexcept { return changePending; }

    /** Convolves `count` samples in place. */
    void process (float* samples, int count) noexcept;

    /** Cuts the tail: with `fadeOut`, fades the output out over 3 ms, clears the history and fades the
        input in; without, clears at once and fades the input in. */
    void restart (bool fadeOut) noexcept;

    /** Zeroes the history; no fade. */
    void clear() noexcept;

    /** Drops the response and lets go of every delay-line buffer. */
    void release() noexcept;

    /** True while earlier input still sounds. */
    bool hasTail() const noexcept;

    const SegmentedImpulseResponse* getImpulseResponse() const noexcept { return impulseResponse; }
    int getLinePosition() const noexcept { return linePosition; }

private:
    struct Entry
    {
        std::shared_ptr<SpectrumBuffer> spectrum;
        bool nonZero = false;
    };

    enum FadeState
    {
        noFade = 0,
        fadingOut = 1,
        fadingIn = 2
    };

    struct WorkBuffer
    {
        SpectrumBuffer buffer;
        bool hasData = false;

        void zero (int count) noexcept;
    };

    void releaseEntry (Entry& entry) noexcept;
    void releaseAll() noexcept;
    void clearHistory() noexcept;
    void startFade (FadeState state) noexcept;
    void closeBlock() noexcept;
    void computeOutput() noexcept;

    static float smoothStep (float t) noexcept;

    Disposer* disposer;
    const SegmentedImpulseResponse* impulseResponse = nullptr;
    const SegmentedImpulseResponse* pendingResponse = nullptr;
    bool changePending = false;
    Fft* fft = nullptr;
    int blockSize = 512;
    int fftSize = 1024;
    int segmentCount = 0;
    int linePosition = 0;
    int fillPosition = 0;
    bool accumulatorStale = false;
    int fadeState = noFade;
    int fadeLength = 1;
    int fadeCounter = 0;
    WorkBuffer input, accumulator, output, overlap;
    std::vector<Entry> delayLine;
};

/** A stereo `AudioClient` with one `FastConvolution` per channel, fed its response by a state value. */
class FastStereoConvolution : public AudioClient
{
public:
    using ResponsePointer = std::shared_ptr<SegmentedImpulseResponseStereo>;

    struct Settings
    {
        StateValue<ResponsePointer>* impulseResponseSource = nullptr;

        /** Takes responses and buffers let go on the audio thread; null frees them at once. */
        Disposer* disposer = nullptr;
    };

    /** Listens to the source, which hands over its current response at once. */
    FastStereoConvolution (AudioNode* node, StereoBlock* ports, Settings settings);
    ~FastStereoConvolution() override;

    /** Takes a new response (audio thread); see `FastConvolution::changeImpulseResponse`. */
    void setResponse (const ResponsePointer& response) noexcept;

    void process (int count) override;
    void reset() override;
    void releaseResources() override;
    bool hasTail() const override;

    /** Cuts the tail of both channels (see `FastConvolution::restart`). */
    void restart (bool fadeOut) noexcept;

private:
    void dispose (ResponsePointer& response) noexcept;
    void releasePrevious() noexcept;

    StereoBlock* ports;
    Settings settings;
    std::unique_ptr<FastConvolution> left, right;
    ResponsePointer current;  // installed in both channels or waiting for their fade-out
    ResponsePointer previous; // still played while the channels fade out
    std::unique_ptr<StateValueListener> listener;
};
} // namespace wr
