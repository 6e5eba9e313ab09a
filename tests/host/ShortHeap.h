#pragma once

// The heap of a host test program as the loaded bundles see it, short of memory on one thread: what a host
// meets when memory runs out in the middle of a plug-in's call.

#include <cstddef>
#include <cstdint>

namespace wr::host
{
/** While alive, every heap request of at least `bytes` bytes that a plug-in bundle's code makes on the
    constructing thread fails, as when memory runs short: malloc, calloc and realloc answer null, operator
    new throws std::bad_alloc. Other threads, smaller requests and the requests of the C and C++ libraries
    are served as ever.

    This program defines the C allocator's entry points and operator new, and exports them: a bundle binds
    those names when it is loaded, to the first definition in the process, so its heap calls come here. One
    at a time per thread. */
class ShortHeap
{
public:
    /** Which of the plug-in's requests are refused. */
    enum class Requests
    {
        /** The C allocator's and operator new's. */
        all,
        /** operator new's only, as a C++ heap that runs out refuses them (JUCE's containers, which take the
            C allocator's null as a block, stay out of it). */
        operatorNew
    };

    /** Refuses at most `most` requests (then serves them again, as memory that comes back): code that waits
        for memory by asking again, as JUCE's message manager lock does, goes on. The first `spared` of the
        requests it would refuse are served: memory that runs out after so many, part-way through a call. */
    explicit ShortHeap (std::size_t bytes, Requests requests = Requests::all, std::int64_t most = INT64_MAX,
                        std::int64_t spared = 0) noexcept;
    ~ShortHeap() noexcept;

    ShortHeap (const ShortHeap&) = delete;
    ShortHeap& operator= (const ShortHeap&) = delete;

    /** The plug-in's requests refused so far. */
    std::int64_t refusals() const noexcept;
};
} // namespace wr::host
