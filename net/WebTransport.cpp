/*
 * Runs one blocking HTTP exchange through libcurl and sorts its ending into an HttpReply.
 * perform() keeps a Transfer record on its stack and gives its address to two C callbacks:
 * writeBody() gathers the incoming bytes in the reply's body, and progress() asks the caller
 * whether to stop. A callback that aborts the transfer leaves a flag in the record, which
 * perform() reads before libcurl's result code.
 */
#include "net/WebTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace wr
{
namespace
{
    struct Transfer
    {
        juce::MemoryBlock* body = nullptr;
        size_t maxBytes = 0;
        bool tooLarge = false;
        const std::function<bool()>* shouldStop = nullptr;
        bool stopped = false;
    };

    size_t writeBody (char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*> (user);
        const size_t bytes = size * count;
        // Checked before appending, so the body stays within the limit: with 900 bytes held and a
        // limit of 1000, a chunk of 200 is refused whole. This also covers responses that announce
        // no length.
        if (transfer.body->getSize() + bytes > transfer.maxBytes)
        {
            transfer.tooLarge = true;
            return 0; // aborts the transfer
        }
        transfer.body->append (data, bytes);
        return bytes;
    }

    int progress (void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto& transfer = *static_cast<Transfer*> (user);
        if (transfer.shouldStop != nullptr && (*transfer.shouldStop)())
        {
            transfer.stopped = true;
            return 1;
        }
        return 0;
    }

    void initialiseCurlOnce()
    {
        static std::once_flag once;
        std::call_once (once, [] { curl_global_init (CURL_GLOBAL_DEFAULT); });
    }

    struct CurlDeleter
    {
        void operator() (CURL* handle) const { curl_easy_cleanup (handle); }
    };
} // namespace

CurlTransport::CurlTransport (const WebLimits& limits, juce::File caFile)
    : m_limits (limits), m_caFile (std::move (caFile))
{
}

HttpReply CurlTransport::perform (const HttpRequest& request, const std::function<bool()>& shouldStop)
{
    HttpReply reply;
    // The prefix test is case-sensitive, and a refused address returns the default outcome,
    // noConnection.
    if (!request.url.startsWith ("https://"))
        return reply;

    initialiseCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl (curl_easy_init());
    if (curl == nullptr)
        return reply;

    Transfer transfer;
    transfer.body = &reply.body;
    transfer.maxBytes = request.maxBytes;
    transfer.shouldStop = &shouldStop;

    auto* handle = curl.get();
    const std::string url = request.url.toStdString();
    // Must stay alive until the transfer ends, because libcurl keeps the pointer given as
    // CURLOPT_POSTFIELDS instead of copying the body.
    const std::string body = request.postBody.toStdString();
    const std::string caFile = m_caFile.getFullPathName().toStdString();

    curl_easy_setopt (handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt (handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt (handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt (handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt (handle, CURLOPT_MAXREDIRS, (long)m_limits.maxRedirects);
    curl_easy_setopt (handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt (handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (m_caFile != juce::File())
        curl_easy_setopt (handle, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt (handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (handle, CURLOPT_CONNECTTIMEOUT_MS, (long)m_limits.connectTimeoutMs);
    curl_easy_setopt (handle, CURLOPT_TIMEOUT_MS, (long)request.timeoutMs);
    curl_easy_setopt (handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // libcurl takes whole seconds here, and 0 would switch the stall check off: 30000 ms gives 30,
    // while 500 ms divides to 0 and is raised to 1.
    curl_easy_setopt (handle, CURLOPT_LOW_SPEED_TIME, (long)juce::jmax (1, m_limits.stallTimeoutMs / 1000));
    curl_easy_setopt (handle, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)request.maxBytes);
    curl_easy_setopt (handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt (handle, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls progress() only while this option is off, so stopping on request depends on
    // it.
    curl_easy_setopt (handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt (handle, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt (handle, CURLOPT_XFERINFODATA, &transfer);
    if (request.post)
    {
        curl_easy_setopt (handle, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt (handle, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)body.size());
    }

    const CURLcode code = curl_easy_perform (handle);
    // An abort by either callback also ends in a libcurl error, so the flags come first to tell it
    // from a broken transfer. Codes without a branch leave the outcome at noConnection.
    if (transfer.stopped)
        reply.outcome = HttpReply::Outcome::stopped;
    else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        reply.outcome = HttpReply::Outcome::tooLarge;
    else if (code == CURLE_OPERATION_TIMEDOUT)
        reply.outcome = HttpReply::Outcome::timedOut;
    else if (code == CURLE_OK)
        reply.outcome = HttpReply::Outcome::ok;

    if (reply.outcome != HttpReply::Outcome::ok)
    {
        // A partial body is dropped, so a failed reply carries no data.
        reply.body.reset();
        return reply;
    }

    long status = 0;
    curl_easy_getinfo (handle, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl_easy_getinfo (handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    reply.httpStatus = (int)status;
    reply.announcedLength = (juce::int64)length;
    return reply;
}
} // namespace wr
