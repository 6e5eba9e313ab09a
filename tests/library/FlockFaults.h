#pragma once

// The library test program is linked with `flock` wrapped (tests/CMakeLists.txt), so that a test can make the
// file system's locks fail as some file systems do, which no temporary folder of a test would.

#include "support/HeldLibraryTurn.h"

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
} // namespace wr::test
