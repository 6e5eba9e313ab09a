#pragma once

// The C allocator's entry points, replaced in a test program so that it sees every heap call made in the
// process: include this in one source file of the program, and define wr::test::noteHeapCall there. glibc
// lets a program replace its allocator by defining these functions; each one tells of the call and forwards
// to the C library's own allocator, so that memory from either side may be released by the other. They must
// be visible (the build hides everything else): a program exports what a library it links also defines, and
// only what it exports do the libraries, and the bundles it loads, call. operator new and delete come here
// too: the C++ library builds them on malloc and free.

#include <cerrno>
#include <cstddef>

namespace wr::test
{
/** Told of every allocation (a reallocation counts as one) and every release of a block, with the address
    that called the entry point. */
void noteHeapCall (bool allocation, void* caller) noexcept;
} // namespace wr::test

#pragma GCC visibility push(default)
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);
    void* __libc_memalign (std::size_t, std::size_t);
    void* __libc_valloc (std::size_t);
    void* __libc_pvalloc (std::size_t);

    void* malloc (std::size_t size)
    {
        wr::test::noteHeapCall (true, __builtin_return_address (0));
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        wr::test::noteHeapCall (true, __builtin_return_address (0));
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        if (size != 0)
            wr::test::noteHeapCall (true, __builtin_return_address (0));
        if (p != nullptr)
            wr::test::noteHeapCall (false, __builtin_return_address (0));
        return __libc_realloc (p, size);
    }

    void* reallocarray (void* p, std::size_t count, std::size_t size)
    {
        std::size_t total = 0;
        if (__builtin_mul_overflow (count, size, &total))
        {
            errno = ENOMEM;
            return nullptr;
        }
        if (total != 0)
            wr::test::noteHeapCall (true, __builtin_return_address (0));
        if (p != nullptr)
            wr::test::noteHeapCall (false, __builtin_return_address (0));
        return __libc_realloc (p, total);
    }

    void free (void* p)
    {
        if (p != nullptr)
            wr::test::noteHeapCall (false, __builtin_return_address (0));
        __libc_free (p);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        wr::test::noteHeapCall (true, __builtin_return_address (0));
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        wr::test::noteHeapCall (true, __builtin_return_address (0));
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
            return EINVAL;
        wr::test::noteHeapCall (true, __builtin_return_address (0));
        void* p = __libc_memalign (alignment, size);
        if (p == nullptr)
            return ENOMEM;
        *result = p;
        return 0;
    }

    void* valloc (std::size_t size)
    {
        wr::test::noteHeapCall (true, __builtin_return_address (0));
        return __libc_valloc (size);
    }

    void* pvalloc (std::size_t size)
    {
        wr::test::noteHeapCall (true, __builtin_return_address (0));
        return __libc_pvalloc (size);
    }
}
#pragma GCC visibility pop
