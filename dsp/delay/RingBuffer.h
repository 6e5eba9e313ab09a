#pragma once

#include "dsp/block/AudioBlock.h"
#include "dsp/fft/AlignedBuffer.h"

#include <cstdint>

namespace wr
{
/** The stereo history a `Delay` reads from: two power-of-two rings of frames, shared by reference. Made
    off the audio thread and handed over through a transfer state. */
class RingBuffer
{
public:
    /** `size` frames, rounded up to a power of two; zeroed, reporting no tail. */
    explicit RingBuffer (std::int32_t size);

    /** Appends `count` frames at the write position, wrapping. A constant block writes its one value per
        channel at every frame. Silent frames (every sample 0) add to the silent count, which saturates;
        any other frame sets it to 0. */
    void write (const StereoBlock& block, int count) noexcept;

    /** Zeroes both channels, writes from 0 again and reports no tail. */
    void clear() noexcept;

    std::int32_t size;
    std::int32_t mask;
    AlignedBuffer<float, 16> left;
    AlignedBuffer<float, 16> right;
    std::uint32_t writePosition = 0;
    std::uint32_t silentCount;
};
} // namespace wr
