#pragma once

// The most heap a call held at once, seen through the sanitizer's allocation hooks: what the readers of the
// app's fuzzers are checked against (allocation within a small multiple of their input). Only what the
// calling thread allocates and frees counts; blocks freed during the call that were allocated before it count
// against what the call holds, which only ever lowers the peak by what the caller had already allocated.

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdlib>

namespace wr::fuzz
{
class HeapPeak
{
public:
    /** The peak of what `call` held beyond what was held when it began, in bytes. */
    template <typename Call> static std::size_t of (Call&& call)
    {
        install();
        s_held = 0;
        s_peak = 0;
        s_watching = true;
        call();
        s_watching = false;
        return s_peak > 0 ? static_cast<std::size_t> (s_peak) : 0;
    }

    /** Stops the fuzzer (a finding) when the call held more than `factor` times its input and `slack` bytes.
     */
    template <typename Call>
    static void check (std::size_t inputSize, std::size_t factor, std::size_t slack, Call&& call)
    {
        if (of (call) > factor * inputSize + slack)
            std::abort();
    }

private:
    static void install()
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks (allocated, freed) != 0;
        if (!installed)
            std::abort();
    }

    static void allocated (const volatile void*, std::size_t size)
    {
        if (!s_watching)
            return;
        s_held += static_cast<long long> (size);
        if (s_held > s_peak)
            s_peak = s_held;
    }

    static void freed (const volatile void* block)
    {
        if (s_watching && block != nullptr)
            s_held -= static_cast<long long> (__sanitizer_get_allocated_size (block));
    }

    // Only the watching thread counts: the fuzzer's own threads allocate too.
    static inline thread_local bool s_watching = false;
    static inline long long s_held = 0;
    static inline long long s_peak = 0;
};
} // namespace wr::fuzz
