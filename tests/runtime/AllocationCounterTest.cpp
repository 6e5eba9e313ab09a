/*
 * Checks that the allocation counter notices each listed way of getting and releasing heap memory.
 * The table pairs a name with a function that allocates and frees once or more, and the loop runs
 * each function under a fresh counter. The pointers pass through a volatile variable, so the
 * compiler has to treat the allocations as used.
 */
#include "support/TestHelpers.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <memory>
#include <new>

namespace wr
{
namespace
{
    // Kept where the compiler cannot see it unused, so that no allocation below is optimised away.
    void* volatile g_sink = nullptr;

    // Stores the address without taking ownership; the caller still frees the memory, and the
    // stored pointer is not read again.
    void keep (void* p)
    {
        g_sink = p;
    }
} // namespace

// The allocation tests are only as good as the hook: every way into the heap must be counted, or a test
// passes while the code allocates.
TEST (AllocationCounter, SeesEveryHeapEntryPoint)
{
    struct EntryPoint
    {
        const char* name;
        std::function<void()> use;
    };
    const EntryPoint entryPoints[] = {
        {"malloc",
         []
         {
             void* p = std::malloc (24);
             keep (p);
             std::free (p);
         }},
        {"calloc",
         []
         {
             void* p = std::calloc (3, 8);
             keep (p);
             std::free (p);
         }},
        {"realloc",
         []
         {
             // With a null pointer realloc acts like malloc. The second call asks for far more
             // than 24 bytes, so growing an existing block is covered too.
             void* p = std::realloc (nullptr, 24);
             keep (p);
             p = std::realloc (p, 4096);
             keep (p);
             std::free (p);
         }},
        {"aligned_alloc",
         []
         {
             // The size is a multiple of the alignment, 128 = 2 * 64, as the C11 rules for this
             // function asked.
             void* p = std::aligned_alloc (64, 128);
             keep (p);
             std::free (p);
         }},
        {"posix_memalign",
         []
         {
             void* p = nullptr;
             // The result comes back through the pointer argument and the return value is the
             // error code. On failure the assertion leaves this lambda only, not the whole test.
             ASSERT_EQ (posix_memalign (&p, 64, 128), 0);
             keep (p);
             std::free (p);
         }},
        {"memalign",
         []
         {
             void* p = memalign (64, 128);
             keep (p);
             std::free (p);
         }},
        {"valloc",
         []
         {
             void* p = valloc (128);
             keep (p);
             std::free (p);
         }},
        {"strdup",
         []
         {
             char* p = strdup ("text");
             keep (p);
             std::free (p);
         }},
        {"new",
         []
         {
             auto* p = new int (1);
             keep (p);
             delete p;
         }},
        {"new[]",
         []
         {
             auto* p = new int[8];
             keep (p);
             delete[] p;
         }},
        {"nothrow new",
         []
         {
             auto* p = new (std::nothrow) int (1);
             keep (p);
             delete p;
         }},
        {"aligned new",
         []
         {
             // An alignment of 128 is above what plain new guarantees, so the compiler picks the
             // operator new that takes an alignment, and the matching delete.
             struct alignas (128) Wide
             {
                 float values[32];
             };
             auto* p = new Wide();
             keep (p);
             delete p;
         }},
        {"juce::Array",
         []
         {
             // The array releases its storage at the end of the lambda, while the counter is still
             // alive, so the release is counted as well.
             juce::Array<int> a;
             a.add (1);
             keep (a.data());
         }},
        {"juce::String",
         []
         {
             juce::String s ("a text longer than any small-string buffer");
             keep (&s);
         }},
    };
    for (const auto& entryPoint : entryPoints)
    {
        // Created inside the loop, so that an allocation by one entry cannot make up for another
        // that goes uncounted.
        wr::test::AllocationCounter counter;
        entryPoint.use();
        // A lower bound is used because some entries allocate more than once, as realloc may here.
        EXPECT_GE (counter.count(), 1) << entryPoint.name;
        EXPECT_GE (counter.releases(), 1) << entryPoint.name;
    }
}
} // namespace wr
