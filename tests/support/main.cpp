#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include "support/TestHelpers.h"

#include <cstdlib>
#include <new>

// Global allocation hooks live in the same translation unit as main() so that
// every test executable links them. They only count; see AllocationCounter.
void* operator new (std::size_t size)
{
    wr::test::AllocationCounter::noteAllocation();
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    wr::test::AllocationCounter::noteAllocation();
    return std::malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new (size, tag);
}

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

int main (int argc, char** argv)
{
    // The audio callback runs with denormals flushed; so do the tests, so that
    // values compared here are the values the plug-in produces.
    juce::FloatVectorOperations::disableDenormalisedNumberSupport (true);
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
