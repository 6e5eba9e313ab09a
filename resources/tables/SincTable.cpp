#include "resources/tables/SincTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace wr
{
namespace
{
    float* allocateAligned (int count)
    {
        // aligned_alloc wants a size that is a multiple of the alignment.
        const auto bytes = ((static_cast<size_t> (count) * sizeof (float) + 15) / 16) * 16;
        auto* block = static_cast<float*> (std::aligned_alloc (16, bytes));

        if (block == nullptr)
            throw std::bad_alloc();

        return block;
    }
} // namespace

SincTable::SincTable (int size, float step) noexcept
    : m_size (size), m_count (size / 2 + 1), m_step (step), m_inverseStep (1.0f / step)
{
}

SincTable::~SincTable()
{
    std::free (m_table);
}

void SincTable::initialise (SincTable& table)
{
    if (table.m_capacity != table.m_count || table.m_table == nullptr)
    {
        auto* block = allocateAligned (table.m_count);

        if (table.m_table != nullptr)
            std::memcpy (block, table.m_table,
                         sizeof (float) * static_cast<size_t> (std::min (table.m_capacity, table.m_count)));

        std::free (table.m_table);
        table.m_table = block;
        table.m_capacity = table.m_count;
    }

    const auto step = static_cast<double> (table.m_step);

    for (int i = 0; i < table.m_count; ++i)
    {
        const auto x = i * step;
        table.m_table[i] = x == 0.0 ? 1.0f : static_cast<float> (std::sin (x) / x);
    }
}
} // namespace wr
