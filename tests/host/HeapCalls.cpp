#include "HeapCalls.h"

#include "../support/HeapEntryPoints.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <new>

namespace wr::host
{
namespace
{
    /** How many HeapCalls this thread has alive: nothing is looked up while there are none. */
    thread_local int t_watchers = 0;
    /** Set while a call is counted, so that what the counting itself does is not counted. */
    thread_local bool t_counting = false;
    thread_local std::int64_t t_allocations = 0;
    thread_local std::int64_t t_releases = 0;
    thread_local std::int64_t t_pluginAllocations = 0;
    thread_local std::int64_t t_pluginReleases = 0;

    bool isPluginCode (void* address)
    {
        Dl_info info;
        return dladdr (address, &info) != 0 && info.dli_fname != nullptr &&
               std::strstr (info.dli_fname, "WarpelRack") != nullptr;
    }
} // namespace

HeapCalls::HeapCalls() noexcept
    : m_allocations (t_allocations), m_releases (t_releases), m_pluginAllocations (t_pluginAllocations),
      m_pluginReleases (t_pluginReleases)
{
    ++t_watchers;
}

HeapCalls::~HeapCalls() noexcept
{
    --t_watchers;
}

std::int64_t HeapCalls::allocations() const noexcept
{
    return t_allocations - m_allocations;
}

std::int64_t HeapCalls::releases() const noexcept
{
    return t_releases - m_releases;
}

std::int64_t HeapCalls::pluginAllocations() const noexcept
{
    return t_pluginAllocations - m_pluginAllocations;
}

std::int64_t HeapCalls::pluginReleases() const noexcept
{
    return t_pluginReleases - m_pluginReleases;
}
} // namespace wr::host

void wr::test::noteHeapCall (bool allocation, void* caller) noexcept
{
    using namespace wr::host;
    if (t_watchers == 0 || t_counting)
        return;
    t_counting = true;
    ++(allocation ? t_allocations : t_releases);
    if (isPluginCode (caller))
        ++(allocation ? t_pluginAllocations : t_pluginReleases);
    t_counting = false;
}

// operator new and delete in the forms a bundle calls straight from its code, so that the caller they tell of
// is the bundle's code and not the C++ library's (whose own operators call malloc and free). The other forms
// are the C++ library's, built on those.
namespace
{
void* allocate (std::size_t size, void* caller)
{
    wr::test::noteHeapCall (true, caller);
    if (void* p = __libc_malloc (size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void release (void* p, void* caller) noexcept
{
    if (p != nullptr)
        wr::test::noteHeapCall (false, caller);
    __libc_free (p);
}
} // namespace

void* operator new (std::size_t size)
{
    return allocate (size, __builtin_return_address (0));
}
void* operator new[] (std::size_t size)
{
    return allocate (size, __builtin_return_address (0));
}
void operator delete (void* p) noexcept
{
    release (p, __builtin_return_address (0));
}
void operator delete[] (void* p) noexcept
{
    release (p, __builtin_return_address (0));
}
void operator delete (void* p, std::size_t) noexcept
{
    release (p, __builtin_return_address (0));
}
void operator delete[] (void* p, std::size_t) noexcept
{
    release (p, __builtin_return_address (0));
}
