#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include "runtime/fifo/RealtimeMutex.h"
#include "support/TemporaryEnvironment.h"
#include "support/TestHelpers.h"

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <time.h>

// The allocation hook lives in the same translation unit as main() so that every test executable links it.
// It counts every way into the heap: the C allocator (JUCE's containers use malloc/realloc), operator new in
// all its forms (libstdc++ builds them on malloc and aligned_alloc) and the aligned entry points. See
// AllocationCounter.

#if defined(__SANITIZE_ADDRESS__)
#define WR_SANITIZER_ALLOCATOR 1
#elif defined(__SANITIZE_THREAD__)
#define WR_SANITIZER_ALLOCATOR 1
#define WR_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define WR_SANITIZER_ALLOCATOR 1
#elif __has_feature(thread_sanitizer)
#define WR_SANITIZER_ALLOCATOR 1
#define WR_THREAD_SANITIZER 1
#endif
#endif

#if WR_SANITIZER_ALLOCATOR
// The sanitizer owns the allocator; replacing malloc would hide the heap from it. It reports every allocation
// and release of every entry point to these hooks instead.
#include <sanitizer/allocator_interface.h>
#if WR_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

#if WR_THREAD_SANITIZER
extern "C" const char* __tsan_default_suppressions()
{
    // glibc sets up the time zone under a lock of its own that the sanitizer cannot see (the C library is not
    // instrumented), so two threads building a juce::Time at once (a zip's entry times) look like a race on
    // the zone's name.
    return "race:tzset_internal\n";
}
#endif

namespace
{
void countAllocation (const volatile void*, std::size_t)
{
    wr::test::AllocationCounter::noteAllocation();
}

void countRelease (const volatile void* p)
{
    if (p != nullptr)
        wr::test::AllocationCounter::noteRelease();
}

void installAllocationHooks()
{
    __sanitizer_install_malloc_and_free_hooks (countAllocation, countRelease);
}
} // namespace

#if WR_THREAD_SANITIZER
// ThreadSanitizer reports malloc, calloc, realloc, operator new and every release to the hooks, but not the
// aligned entry points. They are defined here in front of its own (which it also exports under names of
// their own) and count an allocation that its hooks did not see, so that a runtime that does report them is
// not counted twice.
namespace
{
template <typename Allocate> void* countedUnlessSeen (Allocate&& allocate)
{
    const wr::test::AllocationCounter seen;
    void* p = allocate();
    if (p != nullptr && seen.count() == 0)
        wr::test::AllocationCounter::noteAllocation();
    return p;
}
} // namespace

#pragma GCC visibility push(default)
extern "C"
{
    void* __interceptor_memalign (std::size_t, std::size_t);
    void* __interceptor_aligned_alloc (std::size_t, std::size_t);
    int __interceptor_posix_memalign (void**, std::size_t, std::size_t);
    void* __interceptor_valloc (std::size_t);
    void* __interceptor_pvalloc (std::size_t);

    void* memalign (std::size_t alignment, std::size_t size)
    {
        return countedUnlessSeen ([&] { return __interceptor_memalign (alignment, size); });
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        return countedUnlessSeen ([&] { return __interceptor_aligned_alloc (alignment, size); });
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        int error = 0;
        countedUnlessSeen (
            [&]() -> void*
            {
                error = __interceptor_posix_memalign (result, alignment, size);
                return error == 0 ? *result : nullptr;
            });
        return error;
    }

    void* valloc (std::size_t size)
    {
        return countedUnlessSeen ([&] { return __interceptor_valloc (size); });
    }

    void* pvalloc (std::size_t size)
    {
        return countedUnlessSeen ([&] { return __interceptor_pvalloc (size); });
    }
}
#pragma GCC visibility pop
#endif

#else
#include "support/HeapEntryPoints.h"

void wr::test::noteHeapCall (bool allocation, void*) noexcept
{
    if (allocation)
        AllocationCounter::noteAllocation();
    else
        AllocationCounter::noteRelease();
}

namespace
{
void installAllocationHooks() {}
} // namespace
#endif

namespace wr
{
// Lock counting (see LockCounter): the test executables are linked with each lock entry point wrapped
// (tests/CMakeLists.txt), so that every call to one from code linked into a test reaches these wrappers,
// which forward and count what was taken. Nothing of this is in the product.
namespace
{
    int counted (int result) noexcept
    {
        if (result == 0)
            wr::test::LockCounter::noteLock();
        return result;
    }
} // namespace
} // namespace wr

#define WR_COUNTED_LOCK(name, Lock)                                                                          \
    int __real_##name (Lock*);                                                                               \
    int __wrap_##name (Lock* lock)                                                                           \
    {                                                                                                        \
        return counted (__real_##name (lock));                                                               \
    }

using namespace wr;

extern "C"
{
    WR_COUNTED_LOCK (pthread_mutex_lock, pthread_mutex_t)
    WR_COUNTED_LOCK (pthread_mutex_trylock, pthread_mutex_t)
    WR_COUNTED_LOCK (pthread_rwlock_rdlock, pthread_rwlock_t)
    WR_COUNTED_LOCK (pthread_rwlock_wrlock, pthread_rwlock_t)
    WR_COUNTED_LOCK (pthread_rwlock_tryrdlock, pthread_rwlock_t)
    WR_COUNTED_LOCK (pthread_rwlock_trywrlock, pthread_rwlock_t)
    WR_COUNTED_LOCK (pthread_spin_lock, pthread_spinlock_t)
    WR_COUNTED_LOCK (pthread_spin_trylock, pthread_spinlock_t)

    int __real_pthread_mutex_timedlock (pthread_mutex_t*, const timespec*);
    int __wrap_pthread_mutex_timedlock (pthread_mutex_t* lock, const timespec* until)
    {
        return counted (__real_pthread_mutex_timedlock (lock, until));
    }

    int __real_pthread_mutex_clocklock (pthread_mutex_t*, clockid_t, const timespec*);
    int __wrap_pthread_mutex_clocklock (pthread_mutex_t* lock, clockid_t clock, const timespec* until)
    {
#if WR_THREAD_SANITIZER
        // ThreadSanitizer does not intercept this entry point (std::timed_mutex's timed waits take it) and
        // would take the unlock that follows for one of a mutex nobody holds: it is told of the lock here.
        __tsan_mutex_pre_lock (lock, __tsan_mutex_try_lock);
        const int result = __real_pthread_mutex_clocklock (lock, clock, until);
        __tsan_mutex_post_lock (
            lock, result == 0 ? __tsan_mutex_try_lock : __tsan_mutex_try_lock | __tsan_mutex_try_lock_failed,
            0);
        return counted (result);
#else
        return counted (__real_pthread_mutex_clocklock (lock, clock, until));
#endif
    }

    // RealtimeMutex's members, by their symbol names (a member function takes the object as its first
    // argument).
    void __real__ZN2wr13RealtimeMutex4lockEv (RealtimeMutex*);
    void __wrap__ZN2wr13RealtimeMutex4lockEv (RealtimeMutex* mutex)
    {
        __real__ZN2wr13RealtimeMutex4lockEv (mutex);
        wr::test::LockCounter::noteRealtimeLock (mutex->hasPriorityInheritance());
    }

    bool __real__ZN2wr13RealtimeMutex8try_lockEv (RealtimeMutex*);
    bool __wrap__ZN2wr13RealtimeMutex8try_lockEv (RealtimeMutex* mutex)
    {
        const bool locked = __real__ZN2wr13RealtimeMutex8try_lockEv (mutex);
        if (locked)
            wr::test::LockCounter::noteRealtimeLock (mutex->hasPriorityInheritance());
        return locked;
    }
}

// Hosts ignore SIGPIPE, and so do the tests: a write to a pipe or socket whose other end has gone (the X
// server's connection, JUCE's message queue while it shuts down) then fails with an error the caller sees,
// instead of ending the process without a word in the middle of a passing test. Before every static object
// of the tests: some open their X connection there.
__attribute__ ((constructor (101))) static void ignoreBrokenPipes()
{
    std::signal (SIGPIPE, SIG_IGN);
}

#if WR_SANITIZER_ALLOCATOR && !WR_THREAD_SANITIZER
#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <string>

namespace
{
/** Mesa's software GL driver, which an OpenGL context on the tests' X server loads, keeps a block that it
   frees at no point, and is unloaded when its display closes: LeakSanitizer then reports the block from an
   unknown module, which no suppression can name. Loaded here first and never unloaded, the driver keeps
   holding the block, which is then no leak. Nothing happens where the driver is absent. */
void keepTheSoftwareGlDriverLoaded()
{
    // The driver's folder lies beside the C library's (a function the sanitizer does not intercept, so that
    // its address is the library's own).
    Dl_info libc{};
    if (dladdr (reinterpret_cast<void*> (&gnu_get_libc_version), &libc) == 0 || libc.dli_fname == nullptr)
        return;
    std::string folder (libc.dli_fname);
    folder.erase (folder.find_last_of ('/') + 1);
    dlopen ((folder + "dri/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE);
}
} // namespace
#else
namespace
{
void keepTheSoftwareGlDriverLoaded() {}
} // namespace
#endif

int main (int argc, char** argv)
{
    installAllocationHooks();
    keepTheSoftwareGlDriverLoaded();

    // Every test process gets a home of its own: whatever a test makes of the product's data (the preset
    // library, favourite waves, documents) or of the preferences goes there, never into the developer's home,
    // and parallel test processes never share a library. A process that cannot have one runs no test.
    static wr::test::TemporaryUserHome home;
    if (!home.isReady())
    {
        const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
        std::fprintf (stderr, "No temporary home folder could be made in %s: no test runs.\n",
                      temp.getFullPathName().toRawUTF8());
        return 1;
    }

    // The audio callback runs with denormals flushed; so do the tests, so that
    // values compared here are the values the plug-in produces.
    juce::FloatVectorOperations::disableDenormalisedNumberSupport (true);
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();

    // A test that ran the message loop or a timer leaves JUCE's message manager and its timer thread behind;
    // they go now, while everything they use still exists, so that the process ends with no thread of JUCE's
    // running into the static objects destroyed at exit.
    juce::shutdownJuce_GUI();
    return result;
}
