#pragma once

#include <algorithm>
#include <cstddef>
#include <new>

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
        if (count > 0)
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
    void release() noexcept
    {
        if (m_data != nullptr)
            ::operator delete (m_data, std::align_val_t (Alignment));
        m_data = nullptr;
        m_size = 0;
    }

    T* m_data = nullptr;
    int m_size = 0;
};
} // namespace wr
