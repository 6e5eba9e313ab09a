#include "dsp/primitives/SlidingMaximum.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace wr
{
void SlidingMaximum::Free::operator() (float* p) const noexcept
{
    std::free (p);
}

float SlidingMaximum::incompleteMark() noexcept
{
    const std::int32_t bits = -1;
    float v;
    std::memcpy (&v, &bits, sizeof v);
    return v;
}

bool SlidingMaximum::isIncomplete (float v) noexcept
{
    std::int32_t bits;
    std::memcpy (&bits, &v, sizeof bits);
    return bits == -1;
}

std::int64_t SlidingMaximum::sizeFor (int windowLength) noexcept
{
    std::int64_t size = 1;
    while (size < 2 * static_cast<std::int64_t> (std::max (0, windowLength)))
        size <<= 1;
    return std::max<std::int64_t> (size, 2);
}

std::int64_t SlidingMaximum::roomSize (int windowLength)
{
    const auto size = sizeFor (windowLength);
    if (size > (std::int64_t{1} << 30))
        throw std::bad_alloc();
    return size;
}

SlidingMaximum::Room SlidingMaximum::makeRoom (int windowLength)
{
    Room room;
    room.size = roomSize (windowLength);
    // From calloc, which hands over pages the system has just cleared without writing them: an instance
    // whose hold never runs never touches them.
    room.storage.reset (static_cast<float*> (std::calloc (static_cast<size_t> (room.size), sizeof (float))));
    if (room.storage == nullptr)
        throw std::bad_alloc();
    return room;
}

void SlidingMaximum::init (int windowLength)
{
    const auto size = roomSize (windowLength);
    m_plannedWindow = windowLength;

    // Room of the same size is kept (an instance prepared again, or made at its default rate and prepared at
    // one that needs as much): only what was written is cleared.
    if (m_storage != nullptr && size == 2 * static_cast<std::int64_t> (m_length))
    {
        clear();
        return;
    }
    auto room = makeRoom (windowLength);
    m_storage = std::move (room.storage);
    layOut (size);
}

void SlidingMaximum::plan (int windowLength)
{
    if (m_storage != nullptr)
    {
        init (windowLength);
        return;
    }
    roomSize (windowLength);
    m_plannedWindow = windowLength;
}

SlidingMaximum::Adoption SlidingMaximum::adopt (Room& room) noexcept
{
    if (m_storage != nullptr)
        return Adoption::hasRoom;
    // A plan made after the room was made may need more; a larger room serves a smaller window as well.
    const auto size = sizeFor (m_plannedWindow);
    if (room.storage == nullptr || room.size < size)
        return Adoption::tooSmall;
    m_storage = std::move (room.storage);
    layOut (size);
    return Adoption::taken;
}

void SlidingMaximum::layOut (std::int64_t size) noexcept
{
    m_length = static_cast<std::int32_t> (size / 2);
    m_levels = 1;
    while ((1 << (m_levels - 1)) < m_length)
        ++m_levels;
    m_written = false;

    float* p = m_storage.get();
    for (int k = 0; k < m_levels; ++k)
    {
        m_level[k] = p;
        p += m_length >> k;
    }
    m_mask = m_length - 1;
    m_writeIndex = 0;
}

void SlidingMaximum::clear() noexcept
{
    if (m_length == 0)
        return;
    // Untouched room is still the calloc's zeroes; clearing it anyway would touch every page.
    if (m_written)
        std::memset (m_storage.get(), 0, static_cast<size_t> (2 * m_length) * sizeof (float));
    m_written = false;
    m_writeIndex = 0;
}

void SlidingMaximum::push (float value) noexcept
{
    if (m_length == 0)
        return;
    m_written = true;
    float v = value > 0.0f ? value : 0.0f;
    std::int32_t i = m_writeIndex;
    m_level[0][i] = v;
    for (int k = 1; k < m_levels; ++k)
    {
        const bool odd = (i & 1) != 0;
        const std::int32_t parent = i >> 1;
        if (odd)
        {
            v = std::max (m_level[k - 1][i - 1], v);
            m_level[k][parent] = v;
            i = parent;
            continue;
        }
        // A block that has only just begun: it and every ancestor it starts are incomplete.
        m_level[k][parent] = incompleteMark();
        i = parent;
        for (int up = k + 1; up < m_levels && (i & 1) == 0; ++up)
        {
            i >>= 1;
            m_level[up][i] = incompleteMark();
        }
        break;
    }
    m_writeIndex = (m_writeIndex + 1) & m_mask;
}

float SlidingMaximum::getMax (int count) const noexcept
{
    if (count == 0)
        return 0.0f;
    if (count < 0 || m_length == 0)
        return lowest;

    std::int64_t remaining = std::min (count, m_length);
    std::int32_t position = (m_writeIndex - 1) & m_mask; // the newest stored sample
    float result = lowest;
    bool any = false;
    while (remaining > 0)
    {
        // The highest level whose block ends at `position`, fits into what is left and is complete.
        int best = -1;
        for (int e = 0; e < m_levels; ++e)
        {
            const std::int32_t span = std::int32_t{1} << e;
            if (span > remaining)
                break;
            if (((position + 1) & (span - 1)) != 0)
                break; // a block of this level does not end here
            if (isIncomplete (m_level[e][position >> e]))
                break;
            best = e;
        }
        if (best < 0)
            break;
        result = any ? std::max (result, m_level[best][position >> best]) : m_level[best][position >> best];
        any = true;
        const std::int32_t span = std::int32_t{1} << best;
        remaining -= span;
        position = (position - span) & m_mask;
    }
    return any ? result : lowest;
}
} // namespace wr
