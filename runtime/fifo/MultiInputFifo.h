#pragma once

#include "runtime/fifo/ClearableFifo.h"
#include "runtime/fifo/RealtimeMutex.h"

#include <mutex>

namespace wr
{
/** A clearable queue with any number of producers and one consumer; the writing side is serialised by a
    recursive, priority-inheriting lock. It carries the tasks of a task queue. */
template <typename T> class MultiInputFifo : public ClearableFifo<T>
{
public:
    MultiInputFifo (int reserve, int growStep, bool bounded) : ClearableFifo<T> (reserve, growStep, bounded)
    {
    }

    bool push (const T& value) override
    {
        std::lock_guard<RealtimeMutex> lock (m_inputLock);
        return ClearableFifo<T>::push (value);
    }

    /** Taken under the input lock, so that a push in progress completes before the clear. */
    void clear() override
    {
        std::lock_guard<RealtimeMutex> lock (m_inputLock);
        ClearableFifo<T>::clear();
    }

    RealtimeMutex& getInputLock() noexcept { return m_inputLock; }

private:
    RealtimeMutex m_inputLock;
};
} // namespace wr
