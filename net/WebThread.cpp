/*
 * Carries out the web workers' two kinds of transfer, both blocking the calling worker thread.
 * request posts an action in an envelope, retries passing faults and polls while the service holds
 * the request; download fetches one file in a single attempt and puts it in place only when
 * complete. Both return a Result whose text is ready to show on failure, and both give cancelled
 * once a stop is asked for. endJob is what ends a running transfer or wait from outside.
 */
#include "net/WebThread.h"

#include "resources/constants/ServiceSettings.h"
#include "runtime/text/MarkupEscape.h"
#include "texts/Texts.h"

namespace wr
{
namespace
{
    WebThread::Result failure (const TextEntry& text)
    {
        return {WebThread::Result::failed, text.text};
    }

    /** A failure text with one placeholder filled; the value is made plain markup by the caller (a report
        is shown as markup, and the value may come from the service or name a path). */
    WebThread::Result failure (const TextEntry& text, const char* name, const juce::String& value)
    {
        return {WebThread::Result::failed, text.format ({{name, value}})};
    }

    // Kept apart from failed and without a text, so callers that report failures stay silent on a
    // stop.
    const WebThread::Result cancelled{WebThread::Result::cancelled, {}};

    /** The form body of a request address: its parameters as name=value pairs joined by "&". */
    juce::String formBody (const juce::URL& url)
    {
        // Names and values are escaped one by one before joining, so a "&" or "=" inside a value
        // cannot pass for a separator.
        juce::StringArray pairs;
        const auto& names = url.getParameterNames();
        const auto& values = url.getParameterValues();
        for (int i = 0; i < names.size(); ++i)
            pairs.add (juce::URL::addEscapeChars (names[i], true) + "=" +
                       juce::URL::addEscapeChars (values[i], true));
        return pairs.joinIntoString ("&");
    }
} // namespace

// Parts left empty in the connection get their defaults: the service's address, a CurlTransport
// and the system clock. Only the transport and clock are moved out of it, so its limits can still
// be read afterwards.
WebThread::WebThread (const juce::String& name, WorkerHandler* workerHandler, EventFactory* reportFactory,
                      Connection connection)
    : Worker (name, workerHandler, reportFactory),
      m_endpoint (connection.endpoint.isNotEmpty() ? connection.endpoint
                                                   : ServiceSettings::getWebServiceAddress() + requestPath),
      m_transport (connection.transport != nullptr ? std::move (connection.transport)
                                                   : std::make_unique<CurlTransport> (connection.limits)),
      m_clock (connection.clock != nullptr ? std::move (connection.clock)
                                           : std::make_unique<SystemWebClock>()),
      m_limits (connection.limits)
{
}

WebThread::~WebThread()
{
    // Derived classes whose run uses their own members must call endJob in their own destructor,
    // since those members are gone by now. Calling it again here does no harm.
    endJob();
}

// Asks the thread to stop, then wakes it from a wait, then blocks without a time limit until it
// has ended. The order matters: a thread woken before the signal could find no stop request and
// carry on. It must be called from another thread than the worker's own.
void WebThread::endJob()
{
    m_thread.signalThreadShouldExit();
    m_thread.notify();
    m_thread.waitForThreadToExit (-1);
}

juce::URL WebThread::createRequestUrl (const juce::String& action, const WebParameters& parameters) const
{
    return WebEnvelope::createRequestUrl (m_endpoint, action, parameters);
}

// Loops until an answer is final. Passing faults use up the budget, so a budget of n allows n + 1
// transfers in a row; a HOLD answer turns the loop into polling and refills it. Stops are checked
// after each transfer and each wait.
WebThread::Result WebThread::request (const juce::String& action, const WebParameters& parameters)
{
    auto url = createRequestUrl (action, parameters);
    int budget = retryBudget;
    if (isAskedToStop())
        return cancelled;

    const auto shouldStop = [this] { return isAskedToStop(); };
    const juce::int64 chainStart = m_clock->nowMs();

    for (;;)
    {
        HttpRequest transfer;
        // The address goes without its parameters, which travel in the form body instead.
        transfer.url = url.toString (false);
        transfer.postBody = formBody (url);
        transfer.post = true;
        transfer.maxBytes = m_limits.maxAnswerBytes;
        transfer.timeoutMs = m_limits.requestTimeoutMs;

        const auto reply =
            transfer.url.startsWith ("https://") ? m_transport->perform (transfer, shouldStop) : HttpReply{};
        if (reply.outcome == HttpReply::Outcome::stopped || isAskedToStop())
            return cancelled;

        // A retried outcome: the text it ends with once the budget is spent, and the wait before the next
        // try.
        const TextEntry* retryText = nullptr;
        int retryWait = retryWaitMs;
        const auto& texts = Texts::get();

        switch (reply.outcome)
        {
        case HttpReply::Outcome::noConnection:
            retryText = &texts.errorInternetNoConnection;
            break;
        // A timeout ends the request at once, unlike a missing connection, which is tried again.
        case HttpReply::Outcome::timedOut:
            return failure (texts.errorInternetConnectionTimeout);
        case HttpReply::Outcome::tooLarge:
            return failure (texts.errorInternetProtocolError);
        case HttpReply::Outcome::stopped:
            return cancelled;
        case HttpReply::Outcome::ok:
        {
            // The HTTP status is not consulted here; the envelope alone decides. An error page
            // without a line break, for instance, reads as incomplete and is retried.
            const auto answer = WebEnvelope::decodeAnswer (reply.body, m_limits.maxPayloadBytes);
            if (isAskedToStop())
                return cancelled;

            switch (answer.outcome)
            {
            case WebEnvelope::Answer::Outcome::incomplete:
                retryText = &texts.errorInternetConnectionTimeout;
                retryWait = incompleteRetryWaitMs;
                break;
            case WebEnvelope::Answer::Outcome::damaged:
                retryText = &texts.errorInternetConnectionBroken;
                break;
            case WebEnvelope::Answer::Outcome::tooLarge:
                return failure (texts.errorInternetProtocolError);
            case WebEnvelope::Answer::Outcome::ok:
                if (answer.status == "OK")
                    return {Result::success, answer.body};
                if (answer.status == "Error")
                    return failure (texts.errorInternetServerError, "serverResponse",
                                    escapeTextMarkup (answer.body));
                if (answer.status == "HOLD")
                {
                    // The service polls for as long as it holds the request, but never longer than the cap.
                    if (m_clock->nowMs() - chainStart + holdWaitMs > m_limits.maxHoldChainMs)
                        return failure (texts.errorInternetConnectionTimeout);
                    // The body of a HOLD answer is the request's id. Replacing the address means
                    // that later retries repeat the poll, not the original action.
                    url = createRequestUrl ("get_request", {{"request_id", answer.body}});
                    m_clock->wait (m_thread, holdWaitMs);
                    budget = retryBudget;
                    if (isAskedToStop())
                        return cancelled;
                    continue;
                }
                // The envelope was intact but its status word is none of the three known ones.
                retryText = &texts.errorInternetProtocolError;
                break;
            }
            break;
        }
        }

        // Every path to this point has set retryText. The budget is tested before waiting, so the
        // last failed try returns without a delay.
        if (budget == 0)
            return failure (*retryText);
        m_clock->wait (m_thread, retryWait);
        --budget;
        if (isAskedToStop())
            return cancelled;
    }
}

WebThread::Result WebThread::download (const juce::URL& url, const juce::File& target, int minimumKB)
{
    const auto& texts = Texts::get();
    HttpRequest transfer;
    // Here the parameters stay in the address, since nothing is posted.
    transfer.url = url.toString (true);
    transfer.maxBytes = m_limits.maxDownloadBytes;
    transfer.timeoutMs = m_limits.downloadTimeoutMs;

    // An address from outside (a "get_file" answer) is fetched over HTTPS or not at all.
    if (!transfer.url.startsWith ("https://"))
        return failure (texts.errorInternetNoConnection);

    const auto reply = m_transport->perform (transfer, [this] { return isAskedToStop(); });
    switch (reply.outcome)
    {
    case HttpReply::Outcome::stopped:
        return cancelled;
    case HttpReply::Outcome::noConnection:
        return failure (texts.errorInternetNoConnection);
    case HttpReply::Outcome::timedOut:
        return failure (texts.errorInternetConnectionTimeout);
    case HttpReply::Outcome::tooLarge:
        return failure (texts.errorInternetUnknownError);
    case HttpReply::Outcome::ok:
        break;
    }

    if (reply.httpStatus == 404)
        return failure (texts.errorInternet404);
    // Only a successful answer is the file: an error page must not replace it.
    if (reply.httpStatus < 200 || reply.httpStatus > 299)
        return failure (texts.errorInternetUnknownError);
    // A body shorter than announced was cut off on the way, and without an announced length that
    // could not be noticed, so both are refused.
    if (reply.announcedLength < 0 || reply.announcedLength != (juce::int64)reply.body.getSize())
        return failure (texts.errorInternetNoConnection);
    // With a minimum of 10 KB, 10239 bytes fail and 10240 pass, the same limit by which
    // downloadSoundFiles judges files already on disk.
    if (reply.announcedLength < (juce::int64)minimumKB * 1024)
        return failure (texts.errorInternetUnknownError);

    const auto folder = target.getParentDirectory();
    if (!folder.isDirectory() && !folder.createDirectory())
        return failure (texts.errorCouldNotCreateDirectory, "directory",
                        escapeTextMarkup (folder.getFullPathName()));

    // The temporary file lies beside the target, so the folder has to exist first. Until the final
    // replacement an existing target keeps its content, and a leftover temporary file is deleted
    // on return.
    juce::TemporaryFile temporary (target);
    bool written = false;
    {
        juce::FileOutputStream out (temporary.getFile(), 8192);
        written = out.openedOk() && out.write (reply.body.getData(), reply.body.getSize());
        // Buffered bytes reach the disk only now, so the status is read after flushing to catch a
        // full disk. The block then closes the stream before the file is moved over the target.
        out.flush();
        written = written && out.getStatus().wasOk();
    }
    if (!written || !temporary.overwriteTargetFileWithTemporary())
        return failure (texts.errorCouldNotCreateFile, "file", escapeTextMarkup (target.getFullPathName()));
    return {Result::success, {}};
}
} // namespace wr
