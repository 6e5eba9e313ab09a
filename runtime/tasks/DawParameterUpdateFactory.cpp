#include "runtime/tasks/DawParameterUpdateFactory.h"

namespace wr
{
void DawParameterBase::postHostValue (float value)
{
    if (!std::isfinite (value) || m_value.load() == value)
        return;
    const bool connected = m_connected.load();
    m_value.store (value);
    if (!connected || m_updateFactory == nullptr)
        return;
    hostValuePosted();
    if (m_updateFactory->isRegistered (*this))
        m_updateFactory->flagChange (*this);
    else
        m_updateFactory->postUpdate (*this);
}

void DawParameterUpdateFactory::UpdateParameterTask::executeOn (DawParameterUpdateFactory& factory)
{
    if (m_parameter != nullptr)
        factory.markPending (*m_parameter);
}

void DawParameterUpdateFactory::DawParameterQueueHandler::run()
{
    // Changes posted before these host changes still wait in the queue: the host changes follow them at a
    // later drain, so that a host change never lands before an older edit of the same value.
    if (auto* queue = m_factory->m_queue; queue != nullptr && queue->isCarryingTasks())
        return;
    m_factory->deliverPending();
}

DawParameterUpdateFactory::DawParameterUpdateFactory()
    : TargetedTaskFactory<DawParameterUpdateFactory> (this), m_tasks (numParameters * tasksPerParameter),
      m_clock (&juce::Time::getApproximateMillisecondCounter)
{
    m_pending.reserve ((size_t)numParameters);
}

DawParameterUpdateFactory::~DawParameterUpdateFactory() = default;

std::unique_ptr<TaskQueue::Task> DawParameterUpdateFactory::createPostTask()
{
    return std::make_unique<DawParameterQueueHandler> (this);
}

void DawParameterUpdateFactory::postUpdate (DawParameterBase& parameter)
{
    auto* task = m_tasks.obtain();
    task->m_parameter = &parameter;
    post (task);
}

bool DawParameterUpdateFactory::registerParameter (DawParameterBase& parameter)
{
    const int index = parameter.m_index;
    if (index < 0 || index >= numParameters)
        return false;
    m_registered[(size_t)index] = &parameter;
    return true;
}

bool DawParameterUpdateFactory::isRegistered (const DawParameterBase& parameter) const noexcept
{
    const int index = parameter.m_index;
    return index >= 0 && index < numParameters && m_registered[(size_t)index] == &parameter;
}

void DawParameterUpdateFactory::flagChange (DawParameterBase& parameter) noexcept
{
    const int index = parameter.m_index;
    if (index < 0 || index >= numParameters)
        return;
    m_flaggedBits[(size_t)(index >> 6)].fetch_or (std::uint64_t (1) << (index & 63),
                                                  std::memory_order_release);
    // After the flag itself: a drain that takes this summary bit finds the flag in its word.
    m_flaggedWords.fetch_or (std::uint64_t (1) << (index >> 6), std::memory_order_release);
}

void DawParameterUpdateFactory::collectFlagged()
{
    if (m_flaggedWords.load (std::memory_order_relaxed) == 0)
        return;
    // Taking the summary before the words: a flag set meanwhile sets its summary bit again afterwards and is
    // collected now or at the next drain, never lost.
    std::uint64_t words = m_flaggedWords.exchange (0, std::memory_order_acquire);
    while (words != 0)
    {
        const auto w = (size_t)__builtin_ctzll (words);
        words &= words - 1;
        std::uint64_t bits = m_flaggedBits[w].exchange (0, std::memory_order_acquire);
        while (bits != 0)
        {
            const int bit = __builtin_ctzll (bits);
            bits &= bits - 1;
            if (auto* parameter = m_registered[w * 64 + (size_t)bit])
                markPending (*parameter);
        }
    }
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
    collectFlagged();
    if (m_pending.empty())
        return;
    const std::uint32_t now = m_clock();
    const auto budget = m_deliveryBudget > 0 ? static_cast<size_t> (m_deliveryBudget) : m_pending.size();
    size_t kept = 0, delivered = 0;
    for (size_t i = 0; i < m_pending.size(); ++i)
    {
        DawParameterBase* parameter = m_pending[i];
        if (delivered == budget || isHeld (parameter->m_holdUntil.load(), now))
        {
            m_pending[kept++] = parameter;
            continue;
        }
        ++delivered;
        const int index = parameter->m_index;
        m_pendingBits[(size_t)(index >> 6)] &= ~(std::uint64_t (1) << (index & 63));
        if (parameter->m_receiver)
            parameter->m_receiver (parameter->m_value.load());
    }
    // Shrinking a vector keeps its storage: nothing is freed on the audio thread.
    m_pending.resize (kept);
}
} // namespace wr
