#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace wr
{
class EventFactory;
class WorkerHandler;

/** A named background thread that runs one job per start and turns any exception that escapes the job
    into a report: "Worker " + name + ", exception: " + text, or "Worker " + name + ", Unknown exception".

    Reports are posted as a StringEvent with the report id through the given factory (the base context's
    collecting factory), unless the workers are shutting down or this thread was asked to exit.
    Jobs that wait should wait on the thread's own event (getThread().wait()), so that stop() wakes them.
    A concrete worker whose job uses its own members must stop the thread in its own destructor.
*/
class Worker
{
public:
    class WorkerThread : public juce::Thread
    {
    public:
        WorkerThread (const juce::String& name, Worker& worker) : juce::Thread (name), m_worker (&worker) {}

        void run() override;

    private:
        Worker* m_worker;
    };

    /** Built stopped and not listed: a creator that wants the handler to stop and own the worker adds it. */
    Worker (const juce::String& name, WorkerHandler* workerHandler, EventFactory* reportFactory);

    /** Waits for a running job to end (the thread is never killed). */
    virtual ~Worker();

    Worker (const Worker&) = delete;
    Worker& operator= (const Worker&) = delete;

    /** Starts the thread at normal priority; the job runs once. */
    virtual void start();

    /** Asks the thread to exit, wakes it, and waits up to timeoutMs in steps of 10 ms; true when it has
        ended. Never kills the thread; a time-out of 0 only signals. Not from the worker's own thread. */
    virtual bool stop (int timeoutMs);

    /** The job, run on the worker's thread. */
    virtual void run() = 0;

    bool isRunning() const { return m_thread.isThreadRunning(); }
    juce::Thread& getThread() noexcept { return m_thread; }
    juce::String getName() const { return m_thread.getThreadName(); }

protected:
    /** Whether the job should give up: the handler is shutting down or this thread was asked to exit. */
    bool shouldExit() const;

    WorkerHandler* m_workerHandler;
    EventFactory* m_reportFactory;
    WorkerThread m_thread;
};

/** The workers of one plug-in instance, stopped together, within a bounded time, at shutdown. */
class WorkerHandler
{
public:
    static constexpr int shutdownBudgetMs = 5000;
    static constexpr int stubbornWorkerWaitMs = 30000;

    WorkerHandler() = default;

    /** Deletes the listed workers, last first. */
    ~WorkerHandler();

    WorkerHandler (const WorkerHandler&) = delete;
    WorkerHandler& operator= (const WorkerHandler&) = delete;

    /** Lists a worker, which the handler keeps from now on. */
    template <class W> W& addWorker (std::unique_ptr<W> worker)
    {
        W& added = *worker;
        m_workers.add (worker.release());
        return added;
    }

    /** Signals every worker, then waits for all of them within the budget. If all ended, the list stays;
        otherwise each worker still running is waited for up to stubbornWaitMs more, the workers that ended
        are deleted and the list is emptied. A thread that still runs after that is never killed (it may
        hold a lock that the host needs) and its worker is left alive. Returns whether all ended in time. */
    bool stopAllWorkers (int budgetMs = shutdownBudgetMs, int stubbornWaitMs = stubbornWorkerWaitMs);

    bool isShuttingDown() const noexcept { return m_shuttingDown.load(); }

    int getNumWorkers() const noexcept { return m_workers.size(); }
    Worker* getWorker (int index) const noexcept { return m_workers[index]; }

private:
    juce::OwnedArray<Worker> m_workers;
    std::atomic<bool> m_shuttingDown{false};
};
} // namespace wr
