#pragma once

#include "state/context/BaseContextCarrier.h"
#include "runtime/threads/Worker.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace wr
{
/** A worker that computes values for registered contexts in the background.

    A context stores its newest request (its pending input) from the message thread; the worker wakes
    up, takes every context's pending input that differs from what it computed last, computes outside
    the lock and delivers the output back on the message thread. Equal consecutive requests are stored
    once and do not wake the worker. Contexts are registered before the worker starts and outlive it.
*/
class ThreadedValueProvider : public Worker
{
public:
    /** The worker's view of one computation. */
    class AbstractContext
    {
    public:
        virtual ~AbstractContext() = default;

        /** Installs the context's listeners; called once, on the message thread, after registration. */
        virtual void init() = 0;

        /** Takes the pending input (worker thread, under the provider's mutex). */
        virtual void takeInput() = 0;

        /** Computes and delivers when there is new input (worker thread, outside the mutex). */
        virtual void process() = 0;

        ThreadedValueProvider* m_provider = nullptr;
    };

    /** One computation from inputs I to outputs O. */
    template <class I, class O> class Context : public AbstractContext
    {
    public:
        Context() : m_alive (std::make_shared<bool> (true)) {}

        /** Posted deliveries that run later find the flag false and do nothing. */
        ~Context() override { *m_alive = false; }

        void takeInput() override
        {
            if (m_pendingInput.has_value() == m_currentInput.has_value() &&
                (!m_pendingInput.has_value() || *m_pendingInput == *m_currentInput))
                return;

            m_previousInput = m_currentInput;
            m_currentInput = m_pendingInput;
            m_newInput = true;
        }

        void process() override { pushOutput(); }

        /** Computes the output of the current input and hands it to the message thread. */
        void pushOutput()
        {
            if (m_newInput && m_currentInput.has_value())
            {
                auto output = compute (*m_currentInput, m_previousInput);

                if (m_provider == nullptr || !m_provider->isStopping())
                {
                    if (juce::MessageManager::existsAndIsCurrentThread())
                    {
                        applyOutput (output);
                    }
                    else
                    {
                        juce::MessageManager::callAsync (
                            [this, alive = m_alive, output = std::move (output)]
                            {
                                if (*alive)
                                    applyOutput (output);
                            });
                    }
                }
            }

            m_newInput = false;
        }

        /** Stores a request as the pending input (message thread). An input equal to the pending one
            is not stored again and does not wake the worker. */
        void setPendingInput (const I& input)
        {
            if (m_provider == nullptr)
                return;

            {
                std::lock_guard<std::mutex> lock (m_provider->m_mutex);
                ++m_provider->m_requestNumber;

                if (m_pendingInput.has_value() && *m_pendingInput == input)
                    return;

                m_pendingInput = input;
            }

            m_provider->m_condition.notify_one();
        }

        /** The output for the current input; the previous input tells what changed. Worker thread. */
        virtual O compute (const I& current, const std::optional<I>& previous) = 0;

        /** Uses an output on the message thread. */
        virtual void applyOutput (const O& output) = 0;

        const std::optional<I>& getPendingInput() const noexcept { return m_pendingInput; }

    protected:
        std::shared_ptr<bool> m_alive;
        std::optional<I> m_pendingInput;
        bool m_newInput = false;
        std::optional<I> m_currentInput;
        std::optional<I> m_previousInput;
    };

    /** Longest wait between two looks at the contexts. */
    static constexpr int maxWaitMs = 500;

    ThreadedValueProvider (WorkerHandler* workerHandler, EventFactory* reportFactory,
                           const juce::String& name = "ThreadedValueProvider");

    /** A provider of a plug-in instance: listed with the context's workers' handler (the caller adds it),
        reporting through the context's collecting event factory. */
    explicit ThreadedValueProvider (BaseContext& context);

    /** Stops the thread before the members it uses go away. */
    ~ThreadedValueProvider() override;

    /** Registers a context (not owned) and sets its provider; the caller then calls its `init`. */
    void addContext (AbstractContext& context);

    void start() override;

    /** Wakes the worker, stops it like any worker, and wakes it again. */
    bool stop (int timeoutMs) override;

    /** The job: wait for requests, take the inputs, compute. */
    void run() override;

    /** Whether work should be abandoned: the workers are shutting down or this thread should exit. */
    bool isStopping() const { return shouldExit(); }

    /** Requests made so far (each call of a context's `request`). */
    int getRequestNumber() const;

private:
    int m_requestNumber = 0;
    int m_handledRequestNumber = 0;
    std::condition_variable m_condition;
    mutable std::mutex m_mutex;
    std::vector<AbstractContext*> m_contexts;
};
} // namespace wr
