#include "support/TestHelpers.h"

namespace wr::test
{
namespace
{
    thread_local std::int64_t t_allocations = 0;
    thread_local std::int64_t t_releases = 0;
    thread_local AllocationCounter* t_active = nullptr;
}

AllocationCounter::AllocationCounter() noexcept
    : m_start (t_allocations), m_releaseStart (t_releases), m_previous (t_active)
{
    t_active = this;
}

AllocationCounter::~AllocationCounter() noexcept
{
    t_active = m_previous;
}

std::int64_t AllocationCounter::count() const noexcept
{
    return t_allocations - m_start;
}

std::int64_t AllocationCounter::releases() const noexcept
{
    return t_releases - m_releaseStart;
}

void AllocationCounter::noteAllocation() noexcept
{
    ++t_allocations;
}

void AllocationCounter::noteRelease() noexcept
{
    ++t_releases;
}
} // namespace wr::test
