#pragma once

#include "runtime/fifo/Recycler.h"
#include "runtime/tasks/TaskQueue.h"

namespace wr
{
/** A task factory whose tasks come from pools (see Recycler), so that posting does not allocate. */
class RecycableTaskFactory : public TaskQueue::TaskFactory
{
public:
    /** The base of every pooled task: releasing it returns it to its pool. It is never deleted (its
        destructor is protected, as every pooled task's must be: see Recycler). */
    template <typename T> class RecyclableTask : public T, public Recyclable
    {
    public:
        void release() override { this->recycle(); }
        void reset() override {}

    protected:
        RecyclableTask() = default;
        ~RecyclableTask() override = default;
    };
};
} // namespace wr
