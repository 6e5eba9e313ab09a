#pragma once

#include "runtime/fifo/ClearableFifo.h"
#include "runtime/fifo/RealtimeMutex.h"

#include <mutex>

namespace wr
{
/** A clearable queue with one producer and any number of consumers; the reading side is serialised by a
    recursive, priority-inheriting lock. */
template <typename T> class MultiOutputFifo : public ClearableFifo<T>
{
public:
    MultiOutputFifo (int reserve, int growStep, bool bounded) : ClearableFifo<T> (reserve, growStep, bounded)
    {
    }

    bool pop (T& out) override
    {
        std::lock_guard<RealtimeMutex> lock (m_outputLock);
        return ClearableFifo<T>::pop (out);
    }

    bool isEmpty() override
    {
        std::lock_guard<RealtimeMutex> lock (m_outputLock);
        return ClearableFifo<T>::isEmpty();
    }

    void clearAndDrop() override
    {
        std::lock_guard<RealtimeMutex> lock (m_outputLock);
        ClearableFifo<T>::clearAndDrop();
    }

    RealtimeMutex& getOutputLock() noexcept { return m_outputLock; }

private:
    RealtimeMutex m_outputLock;
};
} // namespace wr
