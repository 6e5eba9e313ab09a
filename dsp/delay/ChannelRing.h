#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace wr
{
/** The history of one channel: a power-of-two ring that indices wrap around by masking. */
class ChannelRing
{
public:
    ChannelRing() { resize (0); }

    /** Makes the ring `size` samples long (a power of two, or 0 for an empty ring that still owns one
        entry), zeroed, writing at 0. Allocates: never on the audio thread. */
    void resize (int newSize)
    {
        size = newSize;
        mask = newSize > 0 ? newSize - 1 : 0;
        data.assign (static_cast<size_t> (newSize > 0 ? newSize : 1), 0.0f);
        writePosition = 0;
    }

    void clear() noexcept
    {
        std::fill (data.begin(), data.end(), 0.0f);
        writePosition = 0;
    }

    /** Appends `count` samples at the write position, wrapping, and advances it. */
    void write (const float* samples, int count) noexcept
    {
        if (size == 0)
        {
            // The empty ring keeps only the last sample in its one entry.
            if (count > 0)
                data[0] = samples[count - 1];
            return;
        }
        // Only the last `size` samples survive the wrap; the write position ends where it would have.
        const int skipped = std::max (0, count - size);
        writePosition = (writePosition + skipped) & mask;
        samples += skipped;
        count -= skipped;
        const int first = std::min (count, size - writePosition);
        std::copy (samples, samples + first, data.data() + writePosition);
        std::copy (samples + first, samples + count, data.data());
        writePosition = (writePosition + count) & mask;
    }

    /** Copies the `count` samples from `position` on (wrapping) into `out`; `count` at most the size. */
    void read (std::int32_t position, float* out, int count) const noexcept
    {
        position &= mask;
        const int first = std::min (count, size - position);
        std::copy (data.data() + position, data.data() + position + first, out);
        std::copy (data.data(), data.data() + (count - first), out + first);
    }

    float at (std::int32_t position) const noexcept { return data[static_cast<size_t> (position & mask)]; }

    int getSize() const noexcept { return size; }
    std::int32_t getWritePosition() const noexcept { return writePosition; }

    /** The smallest power of two at or above `value` (0 for 0). */
    static int powerOfTwoAtLeast (std::int64_t value) noexcept
    {
        if (value <= 0)
            return 0;
        std::int64_t p = 1;
        while (p < value)
            p <<= 1;
        return static_cast<int> (p);
    }

private:
    friend class SampleDelay;

    std::int32_t size = 0;
    std::int32_t mask = 0;
    std::vector<float> data;
    std::int32_t writePosition = 0;
};
} // namespace wr
