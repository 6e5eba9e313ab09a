/*
 * Runs one worker thread that sleeps until a request is counted, takes the inputs of the
 * registered contexts under the mutex and lets them compute after releasing it. The request
 * counter and the pending inputs are shared with the requesting thread through that mutex.
 */
#include "state/context/ThreadedValueProvider.h"

#include "state/context/BaseContext.h"
#include "runtime/events/CollectingEventFactory.h"

#include <chrono>

namespace wr
{
ThreadedValueProvider::ThreadedValueProvider (WorkerHandler* workerHandler, EventFactory* reportFactory,
                                              const juce::String& name)
    : Worker (name, workerHandler, reportFactory)
{
}

ThreadedValueProvider::ThreadedValueProvider (BaseContext& context)
    : ThreadedValueProvider (context.getWorkerHandler(), context.getCollectingEventFactory())
{
}

ThreadedValueProvider::~ThreadedValueProvider()
{
    stop (-1);
    m_thread.waitForThreadToExit (-1);
}

void ThreadedValueProvider::addContext (AbstractContext& context)
{
    context.m_provider = this;
    std::lock_guard<std::mutex> lock (m_mutex);
    m_contexts.push_back (&context);
}

void ThreadedValueProvider::start()
{
    m_thread.startThread();
}

bool ThreadedValueProvider::stop (int timeoutMs)
{
    // The worker waits on its own condition variable, not on the thread's event: wake it there.
    {
        // Setting the exit flag under the mutex keeps it from falling between the worker's test of
        // the condition and its sleep, where the wake-up would be lost until the timeout.
        std::lock_guard<std::mutex> lock (m_mutex);
        m_thread.signalThreadShouldExit();
    }
    m_condition.notify_all();

    const bool ended = Worker::stop (timeoutMs);
    m_condition.notify_all();
    return ended;
}

int ThreadedValueProvider::getRequestNumber() const
{
    std::lock_guard<std::mutex> lock (m_mutex);
    return m_requestNumber;
}

void ThreadedValueProvider::run()
{
    while (!shouldExit())
    {
        std::vector<AbstractContext*> contexts;

        {
            std::unique_lock<std::mutex> lock (m_mutex);
            m_condition.wait_for (lock, std::chrono::milliseconds (maxWaitMs),
                                  [this]
                                  { return m_requestNumber != m_handledRequestNumber || shouldExit(); });

            if (shouldExit())
                return;

            for (auto* context : m_contexts)
                context->takeInput();

            // Recorded under the same lock as the inputs: if request 6 arrives while 5 is being
            // computed, the numbers differ and the next wait returns at once.
            m_handledRequestNumber = m_requestNumber;
            // The copy lets the loop below run unlocked, so new requests need not wait for a
            // computation.
            contexts = m_contexts;
        }

        for (auto* context : contexts)
        {
            if (shouldExit())
                return;

            context->process();
        }
    }
}
} // namespace wr
