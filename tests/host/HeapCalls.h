#pragma once

// What the heap sees of a thread in the host tests, the loaded bundles' calls included.

#include <cstdint>

namespace wr::host
{
/** Counts the heap calls (allocations and releases) the current thread makes while an instance is alive.

    This program defines the C allocator's entry points (support/HeapEntryPoints.h) and operator new and
    delete, and exports them: a bundle binds those names when it is loaded, to the first definition in the
    process, so its calls come here as this program's own do. Every call is counted, and those the plug-in's
    code makes are also counted apart, as the plug-in's own rather than the hosting classes': a call from a
    bundle's code (the calling address lies in a file of this product's), and one from another library (a
    std::string that grows in the C++ library's own code, a thread-local block the dynamic loader makes) that
    the plug-in's code called into, the first frame out of the libraries on the stack lying in the bundle. */
class HeapCalls
{
public:
    HeapCalls() noexcept;
    ~HeapCalls() noexcept;

    HeapCalls (const HeapCalls&) = delete;
    HeapCalls& operator= (const HeapCalls&) = delete;

    /** Blocks allocated by this thread since construction (a reallocation counts once). */
    std::int64_t allocations() const noexcept;
    /** Blocks handed back by this thread since construction. */
    std::int64_t releases() const noexcept;
    /** Of the allocations, those the plug-in's code made. */
    std::int64_t pluginAllocations() const noexcept;
    /** Of the releases, those the plug-in's code made. */
    std::int64_t pluginReleases() const noexcept;

private:
    std::int64_t m_allocations;
    std::int64_t m_releases;
    std::int64_t m_pluginAllocations;
    std::int64_t m_pluginReleases;
};
} // namespace wr::host
