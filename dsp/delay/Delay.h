#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/block/AudioClient.h"
#include "dsp/delay/RingBuffer.h"
#include "dsp/delay/SincReader.h"
#include "state/model/SimpleStateModel.h"
#include "state/sync/ZoneContext.h"

#include <array>
#include <memory>

namespace wr
{
/** The long stereo delay line: reads a delayed copy of the signal out of a shared `RingBuffer` at a time
    that may change from sample to sample (63-tap windowed-sinc interpolation whose band narrows when the
    read position moves faster than real time), or at a time that is constant over the block (whole
    samples), with optional feedback, straight or crossed (ping-pong), optionally through a filter client.

    Per block the owner calls `pushInput` and then `process`, the latter only while a ring is attached.
*/
class Delay : public AudioClient
{
public:
    struct Settings
    {
        StereoBlock* ports = nullptr;                  ///< input before `pushInput`, output after `process`
        MonoPort* delayTime = nullptr;                 ///< seconds, per sample or constant
        const StateValue<float>* feedback = nullptr;   ///< null or 0: no feedback
        const StateValue<float>* spreadLeft = nullptr; ///< set both spreads or neither
        const StateValue<float>* spreadRight = nullptr;
        const StateValue<bool>* pingPong = nullptr; ///< crossed feedback, one-sided input
        StereoBlock* pingPongInput = nullptr;       ///< scratch block, needed with `pingPong`
        AudioClient* feedbackClient = nullptr;      ///< processes the wet signal on the feedback path
        StereoBlock* feedbackBlock = nullptr;       ///< the feedback client's own block
    };

    /** Delays beyond the ring's length less one block read silence: 2,096,640 samples for the
        2,097,152-frame rings of the Time module. */
    static std::int64_t delayLimitFor (const RingBuffer& ring) noexcept { return ring.size - maxBlockSize; }

    /** Speeds at which the interpolation keeps its full band, and the delay below which the read is a
        plain copy. */
    static constexpr float shortDelay = 1.0e-5f;

    Delay (AudioNode* node, Settings settings);

    /** Attaches a ring (audio thread, between blocks). The one let go is handed to `disposer` when
        given, so that the audio thread never frees it. */
    void setRing (std::shared_ptr<RingBuffer> ring, Disposer* disposer = nullptr) noexcept;
    RingBuffer* getRing() const noexcept { return ring.get(); }

    /** Writes the block's input into the ring (one-sided with ping-pong). */
    void pushInput (int count) noexcept;

    /** Fills `ports` with the delayed signal of the `count` samples just written and feeds back. */
    void process (int count) override;

    /** True until a whole ring length of silence has been written after the last audible block. */
    bool hasTail() const override;

    /** Forgets the speed of the interpolated reads (after the owner cleared the ring). */
    void resetPreviousDelays() noexcept { previousLeftDelay = previousRightDelay = 0.0; }

    /** The code path of the interpolated reads: the widest the processor has unless set (every path gives
        the same output). */
    void setReadWidth (SincReader::Width width) noexcept { readWidth = width; }
    SincReader::Width getReadWidth() const noexcept { return readWidth; }

private:
    struct Frame
    {
        float left, right;
    };

    void processConstant (int count, std::uint32_t p, float gain, bool spread, bool crossed, float* outL,
                          float* outR) noexcept;
    void processPerSample (int count, std::uint32_t p, float gain, bool spread, bool crossed, float* outL,
                           float* outR) noexcept;
    void readBlock (int count, std::uint32_t p, double rate, double limit, const float* time, float* outL,
                    float* outR) noexcept;
    float readChannel (const float* channel, double delay, double previous, int offset,
                       std::uint32_t p) const noexcept;
    Frame readBoth (double delay, double previous, int offset, std::uint32_t p) const noexcept;
    void feedBack (std::uint32_t position, float gain, bool crossed, float l, float r) noexcept;

    Settings settings;
    std::shared_ptr<RingBuffer> ring;
    double previousLeftDelay = 0.0;
    double previousRightDelay = 0.0;
    SincReader::Width readWidth = SincReader::fastest();
    std::array<SincReader::Read, maxBlockSize> reads;
};
} // namespace wr
