#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace wr
{
/** An array of T whose first element is aligned to `Alignment` bytes. Allocates only when constructed or
    resized: never on the audio thread. */
template <class T, std::size_t Alignment> class AlignedBuffer
{
public:
    AlignedBuffer() = default;
    explicit AlignedBuffer (int count) { resize (count); }
    ~AlignedBuffer() { release(); }

    AlignedBuffer (const AlignedBuffer&) = delete;
    AlignedBuffer& operator= (const AlignedBuffer&) = delete;

    AlignedBuffer (AlignedBuffer&& other) noexcept : m_data (other.m_data), m_size (other.m_size)
    {
        other.m_data = nullptr;
        other.m_size = 0;
    }

    AlignedBuffer& operator= (AlignedBuffer&& other) noexcept
    {
        std::swap (m_data, other.m_data);
        std::swap (m_size, other.m_size);
        return *this;
    }

    /** Re-makes the buffer with `count` zeroed elements (the old contents are lost). */
    void resize (int count)
    {
        release();
        if (count <= 0)
            return;
        if constexpr (fromCalloc)
        {
            // calloc hands over pages the system has just cleared without writing them: a buffer that is
            // never written (a module never used, the far end of a long ring) costs no memory of the
            // machine's.
            m_data = static_cast<T*> (std::calloc (static_cast<std::size_t> (count), sizeof (T)));
            if (m_data == nullptr)
                throw std::bad_alloc();
            m_size = count;
        }
        else
        {
            m_data = static_cast<T*> (
                ::operator new (sizeof (T) * static_cast<std::size_t> (count), std::align_val_t (Alignment)));
            m_size = count;
            clear();
        }
    }

    void clear() noexcept { std::fill (m_data, m_data + m_size, T()); }

    T* data() noexcept { return m_data; }
    const T* data() const noexcept { return m_data; }
    int size() const noexcept { return m_size; }
    T& operator[] (int i) noexcept { return m_data[i]; }
    const T& operator[] (int i) const noexcept { return m_data[i]; }

private:
    /** Zero bits are a zero element, and the C allocator's alignment is enough. */
    static constexpr bool fromCalloc =
        std::is_arithmetic_v<T> && Alignment <= alignof (std::max_align_t) && Alignment % alignof (T) == 0;

    void release() noexcept
    {
        if (m_data == nullptr)
            return;
        if constexpr (fromCalloc)
            std::free (m_data);
        else
            ::operator delete (m_data, std::align_val_t (Alignment));
        m_data = nullptr;
        m_size = 0;
    }

    T* m_data = nullptr;
    int m_size = 0;
};
} // namespace wr
