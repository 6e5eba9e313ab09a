#pragma once

#include "net/WebClock.h"
#include "net/WebEnvelope.h"
#include "net/WebTransport.h"
#include "runtime/threads/Worker.h"

#include <memory>

namespace wr
{
/** A worker that talks to the maker's web service: one action per request in the service's envelope,
    following "HOLD" answers and retrying transport failures, and downloads of files. HTTPS only.

    Requests and downloads run on the worker's thread, block, and never throw for network failures:
    they return a result whose text is a catalogue text the caller may show. */
class WebThread : public Worker
{
public:
    /** The request script's path on the service's host. */
    static constexpr const char* requestPath = "/connect_2022/v1.py";

    struct Result
    {
        enum Status
        {
            success = 0,
            cancelled = 1,
            failed = 2
        };

        int status = success;
        /** The answer's body on success, a catalogue text on failure, empty when cancelled. */
        juce::String text;
    };

    /** How a worker reaches the service; what is left empty takes the product's own. */
    struct Connection
    {
        /** The request script's address; empty: the service address setting followed by `requestPath`. */
        juce::String endpoint;
        std::unique_ptr<HttpTransport> transport;
        std::unique_ptr<WebClock> clock;
        WebLimits limits;
    };

    /** Waits between attempts and while the service holds a request. */
    static constexpr int holdWaitMs = 10000;
    static constexpr int incompleteRetryWaitMs = 4000;
    static constexpr int retryWaitMs = 1000;
    static constexpr int retryBudget = 3;

    WebThread (const juce::String& name, WorkerHandler* workerHandler, EventFactory* reportFactory,
               Connection connection);
    ~WebThread() override;

    /** Sends one action and returns its answer's body. */
    virtual Result request (const juce::String& action, const WebParameters& parameters);

    /** Downloads an HTTPS address into `target` (through a temporary file beside it, so a failure leaves
        the old file as it was). Fails below `minimumKB` KB or when the length differs from the announced one.
     */
    virtual Result download (const juce::URL& url, const juce::File& target, int minimumKB);

    /** The request's address with its form parameters "crc1" and "data2". */
    juce::URL createRequestUrl (const juce::String& action, const WebParameters& parameters) const;

    const juce::String& getEndpoint() const noexcept { return m_endpoint; }

protected:
    bool isAskedToStop() const { return shouldExit(); }
    /** Asks the job to end and waits for it: each concrete worker calls it first in its destructor, since its
        job uses its members. */
    void endJob();
    WebClock& getClock() noexcept { return *m_clock; }

private:
    juce::String m_endpoint;
    std::unique_ptr<HttpTransport> m_transport;
    std::unique_ptr<WebClock> m_clock;
    WebLimits m_limits;
};
} // namespace wr
