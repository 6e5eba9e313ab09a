#pragma once

#include "runtime/tasks/LinkableTaskFactory.h"

namespace wr
{
/** A linkable factory whose tasks act on one target object (not owned). */
template <typename T> class TargetedTaskFactory : public LinkableTaskFactory
{
public:
    class TargetedTask : public LinkableTask
    {
    public:
        void execute() override
        {
            if (m_target != nullptr)
                executeOn (*m_target);
        }

        virtual void executeOn (T& target) = 0;

        T* m_target = nullptr;
    };

    explicit TargetedTaskFactory (T* target = nullptr) : m_target (target) {}

    using LinkableTaskFactory::post;

    /** Stamps the target as well, then posts. */
    void post (LinkableTask* task, LinkableTaskFactory* origin) override
    {
        static_cast<TargetedTask*> (task)->m_target = m_target;
        LinkableTaskFactory::post (task, origin);
    }

    T* getTarget() const noexcept { return m_target; }

protected:
    T* m_target = nullptr;
};
} // namespace wr
