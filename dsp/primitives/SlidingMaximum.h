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

    struct Free
    {
        void operator() (float* p) const noexcept;
    };

    /** Room made elsewhere for a window: its storage (zero-filled) and the number of floats it holds. */
    struct Room
    {
        std::unique_ptr<float, Free> storage;
        std::int64_t size = 0;
    };

    /** Room for windows of up to `windowLength` samples, as `init` would make it. Allocates. */
    static Room makeRoom (int windowLength);

    /** Where the window has room already, `init`; otherwise only notes the room it needs, which `adopt`
        takes later. Allocates only where the window has room. */
    void plan (int windowLength);

    /** What `adopt` makes of a room. */
    enum class Adoption
    {
        taken,
        hasRoom,
        tooSmall
    };

    /** Takes the room where the window has none and the room is at least the planned size. Never allocates or
        frees: a room not taken stays with the caller. */
    Adoption adopt (Room& room) noexcept;

    bool hasRoom() const noexcept { return m_storage != nullptr; }

    /** The window length last asked of `init` or `plan`. */
    int getPlannedWindow() const noexcept { return m_plannedWindow; }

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

    static std::int64_t sizeFor (int windowLength) noexcept;
    /** `sizeFor`, refusing sizes past 2^30. */
    static std::int64_t roomSize (int windowLength);
    /** Points the levels into the storage for a window of `size / 2` samples and starts empty. */
    void layOut (std::int64_t size) noexcept;

    std::unique_ptr<float, Free> m_storage;
    std::int32_t m_plannedWindow = 0;
    std::int32_t m_length = 0;
    std::int32_t m_mask = 0;
    std::int32_t m_levels = 0;
    static constexpr int maxLevels = 31;
    float* m_level[maxLevels] = {};
    std::int32_t m_writeIndex = 0;
    bool m_written = false;
};
} // namespace wr
