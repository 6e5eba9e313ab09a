#include "runtime/threads/Worker.h"

#include "runtime/events/EventFactory.h"
#include "runtime/text/MarkupEscape.h"
#include "runtime/text/OutsideText.h"

#include <exception>

namespace wr
{
void Worker::WorkerThread::run()
{
    if (m_worker->shouldExit())
        return;

    juce::String report;
    try
    {
        m_worker->run();
    }
    catch (const std::exception& e)
    {
        // The exception's text may quote what the job read (a stored name, a reply): plain in the report.
        report =
            "Worker " + getThreadName() + ", exception: " + escapeTextMarkup (OutsideText::exceptionText (e));
    }
    catch (...)
    {
        report = "Worker " + getThreadName() + ", Unknown exception";
    }

    if (report.isNotEmpty() && !m_worker->shouldExit() && m_worker->m_reportFactory != nullptr)
        m_worker->m_reportFactory->postEvent (StringEvent (reportActionId, report), nullptr);
}

Worker::Worker (const juce::String& name, WorkerHandler* workerHandler, EventFactory* reportFactory)
    : m_workerHandler (workerHandler), m_reportFactory (reportFactory), m_thread (name, *this)
{
}

Worker::~Worker()
{
    m_thread.signalThreadShouldExit();
    m_thread.notify();
    m_thread.waitForThreadToExit (-1);
}

void Worker::start()
{
    m_thread.startThread();
}

bool Worker::stop (int timeoutMs)
{
    m_thread.signalThreadShouldExit();
    m_thread.notify();
    // By the thread's id: getCurrentThread() allocates on a thread it has not seen, and a stop runs in
    // destructors, which must not allocate.
    if (m_thread.getThreadId() == juce::Thread::getCurrentThreadId())
        return false;

    int remaining = timeoutMs;
    while (m_thread.isThreadRunning() && remaining > 0)
    {
        const int step = juce::jmin (remaining, 10);
        juce::Thread::sleep (step);
        remaining -= step;
    }
    return !m_thread.isThreadRunning();
}

bool Worker::shouldExit() const
{
    return (m_workerHandler != nullptr && m_workerHandler->isShuttingDown()) || m_thread.threadShouldExit();
}

WorkerHandler::~WorkerHandler()
{
    while (!m_workers.isEmpty())
        m_workers.removeLast();
}

bool WorkerHandler::stopAllWorkers (int budgetMs, int stubbornWaitMs)
{
    m_shuttingDown.store (true);

    for (auto* worker : m_workers)
        worker->stop (0);

    auto anyRunning = [this]
    {
        for (auto* worker : m_workers)
            if (worker->isRunning())
                return true;
        return false;
    };

    int budget = budgetMs;
    while (anyRunning() && budget > 0)
    {
        const int step = juce::jmin (budget, 10);
        juce::Thread::sleep (step);
        budget -= step;
    }

    if (!anyRunning())
        return true;

    // Killing a thread could leave a lock it holds (the host's, the allocator's) locked forever, so a
    // worker that ignores the request is only waited for, and left alone if it still runs after that.
    for (auto* worker : m_workers)
        if (worker->isRunning())
            worker->getThread().waitForThreadToExit (stubbornWaitMs);

    for (int i = m_workers.size(); --i >= 0;)
    {
        const bool stillRunning = m_workers.getUnchecked (i)->isRunning();
        if (stillRunning)
        {
            DBG ("Worker " << m_workers.getUnchecked (i)->getName() << " did not stop; left running");
        }
        m_workers.remove (i, !stillRunning);
    }
    return false;
}
} // namespace wr
