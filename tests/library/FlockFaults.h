#pragma once

// The library test program is linked with `flock` wrapped (tests/CMakeLists.txt), so that a test can make the
// file system's locks fail as some file systems do, which no temporary folder of a test would.

#include <juce_core/juce_core.h>

#include <functional>

namespace wr::test
{
/** While alive, every `flock` of the program (the library's and the test's own) answers what `fault` says
    instead: a value below 0 is returned with `errno` set to the error it names (-ENOLCK for ENOLCK), 0 or
    more lets the real call through. `fault` is given the operation and is called on the calling thread. */
class FlockFault
{
public:
    explicit FlockFault (std::function<int (int operation)> fault);
    ~FlockFault();

    FlockFault (const FlockFault&) = delete;
    FlockFault& operator= (const FlockFault&) = delete;

    /** The calls that reached the wrapper while this fault was in place. */
    int calls() const noexcept;
};
/** Another instance's turn at the library of a folder, held from construction until `release` or destruction:
    the lock on the file that every version of the plug-in takes its turn at, through a descriptor of its own,
    as another process holds it. */
class HeldLibraryTurn
{
public:
    explicit HeldLibraryTurn (const juce::File& libraryFolder);
    ~HeldLibraryTurn() { release(); }

    HeldLibraryTurn (const HeldLibraryTurn&) = delete;
    HeldLibraryTurn& operator= (const HeldLibraryTurn&) = delete;

    bool isHeld() const noexcept { return m_fd >= 0; }
    void release() noexcept;

private:
    int m_fd = -1;
};
} // namespace wr::test
