#pragma once

#include <cstdint>
#include <memory>

namespace wr
{
/** The running maximum of the newest samples of a stream, from a pyramid of block maxima: a window maximum
    costs a handful of reads instead of a scan. Values below 0 (and NaN) are stored as 0. Storage is made by
    `init`, never by `push` or `getMax`. */
class SlidingMaximum
{
public:
    /** Makes room for windows of up to `windowLength` samples (rounded up to a power of two) and clears it.
        Allocates. */
    void init (int windowLength);

    void push (float value) noexcept;

    /** Sets every stored value to 0 and the write position to the start; keeps the storage. */
    void clear() noexcept;

    /** The largest of the newest `count` samples: 0 for count 0, the lowest float for a negative count or
        before anything was stored; a count above the length covers all stored samples. */
    float getMax (int count) const noexcept;

    int getLength() const noexcept { return m_length; }
    int getNumLevels() const noexcept { return m_levels; }

private:
    static constexpr float lowest = -3.4028235e38f;

    /** Whether an entry is an incomplete block (all bits set). */
    static bool isIncomplete (float v) noexcept;
    static float incompleteMark() noexcept;

    struct Free
    {
        void operator() (float* p) const noexcept;
    };
    std::unique_ptr<float, Free> m_storage;
    std::int32_t m_length = 0;
    std::int32_t m_mask = 0;
    std::int32_t m_levels = 0;
    static constexpr int maxLevels = 31;
    float* m_level[maxLevels] = {};
    std::int32_t m_writeIndex = 0;
    bool m_written = false;
};
} // namespace wr
