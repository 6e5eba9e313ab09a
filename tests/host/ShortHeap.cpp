#include "ShortHeap.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace wr::host
{
namespace
{
    /** The least size refused on this thread (0: none), and the refusals. */
    thread_local std::size_t t_refusedFrom = 0;
    thread_local std::int64_t t_refusals = 0;
    /** Whether the C allocator's requests are refused too. */
    thread_local bool t_refusesMalloc = true;
    thread_local std::int64_t t_mostRefusals = INT64_MAX;
    /** The requests still to be served before the refusals start. */
    thread_local std::int64_t t_spared = 0;
    /** Set while a call is looked at, so that what the looking does itself is not looked at. */
    thread_local bool t_looking = false;

    bool isPluginCode (void* address) noexcept
    {
        Dl_info info;
        return dladdr (address, &info) != 0 && info.dli_fname != nullptr &&
               std::strstr (info.dli_fname, "WarpelRack") != nullptr;
    }

    bool refuses (std::size_t size, void* caller) noexcept;

    bool refusesMalloc (std::size_t size, void* caller) noexcept
    {
        return t_refusesMalloc && refuses (size, caller);
    }

    bool refuses (std::size_t size, void* caller) noexcept
    {
        if (t_refusedFrom == 0 || size < t_refusedFrom || t_looking || t_refusals >= t_mostRefusals)
            return false;
        t_looking = true;
        bool refused = isPluginCode (caller);
        t_looking = false;
        if (refused && t_spared > 0)
        {
            --t_spared;
            refused = false;
        }
        if (refused)
            ++t_refusals;
        return refused;
    }
} // namespace

ShortHeap::ShortHeap (std::size_t bytes, Requests requests, std::int64_t most, std::int64_t spared) noexcept
{
    t_refusals = 0;
    t_spared = spared;
    t_mostRefusals = most;
    t_refusesMalloc = requests == Requests::all;
    t_refusedFrom = bytes;
}

ShortHeap::~ShortHeap() noexcept
{
    t_refusedFrom = 0;
}

std::int64_t ShortHeap::refusals() const noexcept
{
    return t_refusals;
}
} // namespace wr::host

using wr::host::refuses;
using wr::host::refusesMalloc;

// The C allocator's entry points and operator new, forwarding to the C library's own allocator (so that its
// free, and the C++ library's operator delete, take back what they hand out). They must be visible (the build
// hides everything else): a program exports what a library it links also defines, and only what it exports do
// the bundles it loads call.
#pragma GCC visibility push(default)
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)
    {
        if (refusesMalloc (size, __builtin_return_address (0)))
        {
            errno = ENOMEM;
            return nullptr;
        }
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        std::size_t total = 0;
        if (!__builtin_mul_overflow (count, size, &total) &&
            refusesMalloc (total, __builtin_return_address (0)))
        {
            errno = ENOMEM;
            return nullptr;
        }
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        if (refusesMalloc (size, __builtin_return_address (0)))
        {
            errno = ENOMEM;
            return nullptr;
        }
        return __libc_realloc (p, size);
    }
}

namespace
{
void* allocateOrThrow (std::size_t size, void* caller)
{
    if (refuses (size, caller))
        throw std::bad_alloc();
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateOrNull (std::size_t size, void* caller) noexcept
{
    if (refuses (size, caller))
        return nullptr;
    return __libc_malloc (size == 0 ? 1 : size);
}
} // namespace

void* operator new (std::size_t size)
{
    return allocateOrThrow (size, __builtin_return_address (0));
}

void* operator new[] (std::size_t size)
{
    return allocateOrThrow (size, __builtin_return_address (0));
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size, __builtin_return_address (0));
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull (size, __builtin_return_address (0));
}
#pragma GCC visibility pop
