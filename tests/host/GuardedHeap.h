#pragma once

// The heap of a host test program as the loaded bundles see it: a block the plug-in's code asks for can be
// made to end right before a page that cannot be read, so that any read past it ends the program at once.

#include <cstddef>

namespace wr::host
{
/** While alive, the next block of exactly `size` bytes that a plug-in bundle's code asks the heap for (the
    calling address lies in a file of this product's) is put at the end of a mapping of its own, followed by a
    page that cannot be read or written: the block's last byte is the last before that page when `size` is a
    multiple of 16 (the heap's alignment). The block is handed back to the mapping when the plug-in frees it.

    This program defines the C allocator's entry points and exports them: a bundle binds those names when it
    is loaded, to the first definition in the process, so its heap calls come here. Also records the largest
    block the plug-in's code asks for while alive. One at a time. */
class GuardedBlock
{
public:
    explicit GuardedBlock (std::size_t size) noexcept;
    ~GuardedBlock() noexcept;

    GuardedBlock (const GuardedBlock&) = delete;
    GuardedBlock& operator= (const GuardedBlock&) = delete;

    /** Whether the plug-in asked for the block (and was given the guarded one). */
    bool wasHandedOut() const noexcept;
    /** The largest block the plug-in's code asked for since construction. */
    std::size_t largestPluginBlock() const noexcept;
};
} // namespace wr::host
