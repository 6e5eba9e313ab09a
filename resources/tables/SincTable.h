#pragma once

#include <cstdint>

namespace wr
{
/** A table of sin(x)/x at equally spaced arguments from 0, for windowed-sinc interpolation.

    The entries live in a 16-byte-aligned block that the table owns. Read-only once built, so it is
    read from the audio thread without locks. */
class SincTable
{
public:
    /** A table of the given size with entry count size / 2 + 1 and the given argument step;
        no entries until `initialise` runs. */
    SincTable (int size, float step) noexcept;
    ~SincTable();

    SincTable (const SincTable&) = delete;
    SincTable& operator= (const SincTable&) = delete;

    /** Makes the block hold exactly the entry count (keeping the old entries that fit) and sets
        entry i to sin(x)/x with x = i * step in double precision, and 1 where x is 0. */
    static void initialise (SincTable& table);

    int getSize() const noexcept { return m_size; }
    int getCount() const noexcept { return m_count; }
    /** Radians between entries. */
    float getStep() const noexcept { return m_step; }
    /** Entries per radian. */
    float getInverseStep() const noexcept { return m_inverseStep; }
    const float* getTable() const noexcept { return m_table; }
    int getCapacity() const noexcept { return m_capacity; }

private:
    int m_size;
    int m_count;
    float m_step;
    float m_inverseStep;
    float* m_table = nullptr;
    int m_capacity = 0;
};

/** The program's two sinc tables, built and filled during static initialisation. */
namespace SincTables
{
    /** A table filled when it is constructed. */
    class Filled : public SincTable
    {
    public:
        Filled (int size, float step) : SincTable (size, step) { initialise (*this); }
    };

    /** pi as a float, so that the steps are computed in single precision. */
    inline constexpr float pi = 3.14159265358979323846f;

    /** The interpolating delay line's table: 1025 entries spanning 0 to 33 pi. */
    inline const Filled delayLine{2048, pi * 33.0f / 1024.0f};

    /** The Noise module resampler's table: 1025 entries spanning 0 to 18 pi. */
    inline const Filled resampler{2048, pi * 18.0f / 1024.0f};
} // namespace SincTables
} // namespace wr
