#include "GuardedHeap.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace wr::host
{
namespace
{
    /** The size armed (0: none), the block handed out and its mapping. */
    std::atomic<std::size_t> g_armed{0};
    std::atomic<bool> g_watching{false};
    std::atomic<bool> g_handedOut{false};
    std::atomic<std::size_t> g_largest{0};
    std::atomic<void*> g_block{nullptr};
    void* g_mapping = nullptr;
    std::size_t g_mappingBytes = 0;
    std::size_t g_blockBytes = 0;
    /** Set while a call is looked at, so that what the looking does itself is not looked at. */
    thread_local bool t_looking = false;

    bool isPluginCode (void* address) noexcept
    {
        Dl_info info;
        return dladdr (address, &info) != 0 && info.dli_fname != nullptr &&
               std::strstr (info.dli_fname, "WarpelRack") != nullptr;
    }

    /** The guarded block for a plug-in's request of `size` bytes, or none (the libc heap serves it). */
    void* guardedFor (std::size_t size, void* caller) noexcept
    {
        if (!g_watching.load (std::memory_order_relaxed) || t_looking)
            return nullptr;
        t_looking = true;
        void* result = nullptr;
        if (isPluginCode (caller))
        {
            auto largest = g_largest.load();
            while (size > largest && !g_largest.compare_exchange_weak (largest, size))
            {
            }
            auto expected = size;
            if (size != 0 && g_armed.compare_exchange_strong (expected, 0))
            {
                const auto page = static_cast<std::size_t> (::sysconf (_SC_PAGESIZE));
                const auto dataBytes = (size + page - 1) / page * page;
                void* mapping = ::mmap (nullptr, dataBytes + page, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (mapping != MAP_FAILED)
                {
                    ::mprotect (static_cast<char*> (mapping) + dataBytes, page, PROT_NONE);
                    g_mapping = mapping;
                    g_mappingBytes = dataBytes + page;
                    g_blockBytes = size;
                    result = static_cast<char*> (mapping) + dataBytes - (size + 15) / 16 * 16;
                    g_block.store (result);
                    g_handedOut.store (true);
                }
            }
        }
        t_looking = false;
        return result;
    }

    /** Gives the guarded block back to its mapping; false when `p` is another block. */
    bool releaseGuarded (void* p) noexcept
    {
        void* expected = p;
        if (p == nullptr || !g_block.compare_exchange_strong (expected, nullptr))
            return false;
        ::munmap (g_mapping, g_mappingBytes);
        return true;
    }
} // namespace

GuardedBlock::GuardedBlock (std::size_t size) noexcept
{
    g_handedOut.store (false);
    g_largest.store (0);
    g_armed.store (size);
    g_watching.store (true);
}

GuardedBlock::~GuardedBlock() noexcept
{
    g_watching.store (false);
    g_armed.store (0);
}

bool GuardedBlock::wasHandedOut() const noexcept
{
    return g_handedOut.load();
}

std::size_t GuardedBlock::largestPluginBlock() const noexcept
{
    return g_largest.load();
}
} // namespace wr::host

using wr::host::guardedFor;
using wr::host::releaseGuarded;

// The C allocator's entry points, forwarding to the C library's own allocator: glibc lets a program replace
// its allocator by defining them. They must be visible (the build hides everything else): a program exports
// what a library it links also defines, and only what it exports do the bundles it loads call.
#pragma GCC visibility push(default)
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);
    void* __libc_memalign (std::size_t, std::size_t);
    void* __libc_valloc (std::size_t);
    void* __libc_pvalloc (std::size_t);

    void* malloc (std::size_t size)
    {
        if (void* p = guardedFor (size, __builtin_return_address (0)))
            return p;
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        std::size_t total = 0;
        if (!__builtin_mul_overflow (count, size, &total))
            if (void* p = guardedFor (total, __builtin_return_address (0)))
                return p; // a fresh mapping reads as zeros
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        if (p != nullptr && p == wr::host::g_block.load())
        {
            void* moved = __libc_malloc (size);
            if (moved != nullptr)
                std::memcpy (moved, p, std::min (size, wr::host::g_blockBytes));
            if (moved != nullptr || size == 0)
                releaseGuarded (p);
            return moved;
        }
        if (p == nullptr)
            if (void* guarded = guardedFor (size, __builtin_return_address (0)))
                return guarded;
        return __libc_realloc (p, size);
    }

    void* reallocarray (void* p, std::size_t count, std::size_t size)
    {
        std::size_t total = 0;
        if (__builtin_mul_overflow (count, size, &total))
        {
            errno = ENOMEM;
            return nullptr;
        }
        return realloc (p, total);
    }

    void free (void* p)
    {
        if (!releaseGuarded (p))
            __libc_free (p);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
            return EINVAL;
        void* p = __libc_memalign (alignment, size);
        if (p == nullptr)
            return ENOMEM;
        *result = p;
        return 0;
    }

    void* valloc (std::size_t size)
    {
        return __libc_valloc (size);
    }

    void* pvalloc (std::size_t size)
    {
        return __libc_pvalloc (size);
    }
}
#pragma GCC visibility pop
