#include "runtime/tasks/DawParameterUpdateFactory.h"

void DawParameterBase::postHostValue (float value)
{
    // An unordered comparison (NaN) counts as a change.
    if (m_value.load() == value)
        return;
    m_value.exchange (value);
    if (m_connected && m_updateFactory != nullptr)
        m_updateFactory->postUpdate (*this);
}

void DawParameterUpdateFactory::UpdateParameterTask::executeOn (DawParameterUpdateFactory& factory)
{
    if (m_parameter != nullptr)
        factory.markPending (*m_parameter);
}

void DawParameterUpdateFactory::DawParameterQueueHandler::run()
{
    m_factory->deliverPending();
}

DawParameterUpdateFactory::DawParameterUpdateFactory()
    : TargetedTaskFactory<DawParameterUpdateFactory> (this), m_tasks (numParameters * tasksPerParameter, 8),
      m_clock (&juce::Time::getApproximateMillisecondCounter)
{
    m_pending.reserve ((size_t)numParameters);
}

DawParameterUpdateFactory::~DawParameterUpdateFactory() = default;

TaskQueue::Task* DawParameterUpdateFactory::createPostTask()
{
    return new DawParameterQueueHandler (this);
}

void DawParameterUpdateFactory::postUpdate (DawParameterBase& parameter)
{
    auto* task = m_tasks.obtain();
    task->m_parameter = &parameter;
    post (task);
}

void DawParameterUpdateFactory::markPending (DawParameterBase& parameter)
{
    const int index = parameter.m_index;
    if (index < 0 || index >= numParameters)
    {
        jassertfalse; // a parameter outside the host's range has no bit: never write past the set
        return;
    }
    auto& word = m_pendingBits[(size_t)(index >> 6)];
    const std::uint64_t bit = std::uint64_t (1) << (index & 63);
    if ((word & bit) != 0)
        return;
    word |= bit;
    m_pending.push_back (&parameter);
}

void DawParameterUpdateFactory::deliverPending()
{
    const std::uint32_t now = m_clock();
    size_t kept = 0;
    for (size_t i = 0; i < m_pending.size(); ++i)
    {
        DawParameterBase* parameter = m_pending[i];
        if (isHeld (parameter->m_holdUntil.load(), now))
        {
            m_pending[kept++] = parameter;
            continue;
        }
        const int index = parameter->m_index;
        m_pendingBits[(size_t)(index >> 6)] &= ~(std::uint64_t (1) << (index & 63));
        if (parameter->m_receiver)
            parameter->m_receiver (parameter->m_value.load());
    }
    // Shrinking a vector keeps its storage: nothing is freed on the audio thread.
    m_pending.resize (kept);
}
