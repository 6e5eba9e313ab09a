#include "HeapCalls.h"

#include "../support/HeapEntryPoints.h"

#include <dlfcn.h>
#include <unwind.h>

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

    enum class Code
    {
        plugin,
        host,
        library
    };

    /** Whose code an address lies in: a file of this product's (a bundle), this program (the host and its
        JUCE), or another library (the C and C++ libraries, the dynamic loader). */
    Code codeAt (const void* address)
    {
        static const void* const hostBase = []
        {
            Dl_info info;
            return dladdr (reinterpret_cast<void*> (&codeAt), &info) != 0 ? info.dli_fbase : nullptr;
        }();
        Dl_info info;
        if (dladdr (address, &info) == 0 || info.dli_fname == nullptr)
            return Code::library;
        if (info.dli_fbase == hostBase)
            return Code::host;
        return std::strstr (info.dli_fname, "WarpelRack") != nullptr ? Code::plugin : Code::library;
    }

    /** A walk of the stack from the allocator out, to the first frame of the plug-in's code or the host's. */
    struct Walk
    {
        bool leftTheAllocator = false;
        int frames = 0;
        Code found = Code::library;
    };

    _Unwind_Reason_Code step (_Unwind_Context* context, void* argument)
    {
        auto& walk = *static_cast<Walk*> (argument);
        const auto ip = _Unwind_GetIP (context);
        if (ip == 0 || ++walk.frames > 256)
            return _URC_END_OF_STACK;
        // A return address: the call lies just before it.
        const auto code = codeAt (reinterpret_cast<const void*> (ip - 1));
        if (!walk.leftTheAllocator)
        {
            // This program's allocator and counter are the innermost frames.
            walk.leftTheAllocator = code != Code::host;
            if (!walk.leftTheAllocator)
                return _URC_NO_REASON;
        }
        if (code == Code::library)
            return _URC_NO_REASON;
        walk.found = code;
        return _URC_END_OF_STACK;
    }

    /** Whether the plug-in's code made a heap call whose entry point was called from `caller`. A call from
        another library (a std::string grown in the C++ library's own code, a thread-local block the dynamic
        loader makes) belongs to whoever called into that library: the stack is walked out to the first
        frame in the plug-in's code or the host's. */
    bool isPluginCall (void* caller)
    {
        switch (codeAt (caller))
        {
        case Code::plugin:
            return true;
        case Code::host:
            return false;
        case Code::library:
            break;
        }
        Walk walk;
        _Unwind_Backtrace (&step, &walk);
        return walk.found == Code::plugin;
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
    if (isPluginCall (caller))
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
