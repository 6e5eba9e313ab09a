#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace wr
{
/** The bounds of the web service's traffic: no answer, payload or download is held beyond its size, no
    transfer lasts beyond its time, and no chain of "HOLD" answers polls for ever. */
struct WebLimits
{
    /** An answer envelope as received. */
    size_t maxAnswerBytes = 64 * 1024 * 1024;
    /** An answer's payload once inflated. */
    size_t maxPayloadBytes = 64 * 1024 * 1024;
    /** One downloaded file. */
    size_t maxDownloadBytes = 512 * 1024 * 1024;
    int connectTimeoutMs = 30000;
    /** One request's whole transfer. */
    int requestTimeoutMs = 120000;
    /** One download's whole transfer. */
    int downloadTimeoutMs = 30 * 60 * 1000;
    /** A transfer that moves no byte for this long has stalled. */
    int stallTimeoutMs = 30000;
    /** The longest a request may keep polling after "HOLD" answers. */
    juce::int64 maxHoldChainMs = 10 * 60 * 1000;
    int maxRedirects = 5;
};

/** One HTTPS transfer. */
struct HttpRequest
{
    juce::String url;
    /** Form-encoded body of a POST; a GET when `post` is false. */
    juce::String postBody;
    bool post = false;
    size_t maxBytes = 0;
    int timeoutMs = 0;
};

struct HttpReply
{
    enum class Outcome
    {
        ok,           ///< a complete response arrived (any HTTP status)
        noConnection, ///< refused: no connection, an untrusted certificate, a redirect off HTTPS, a broken
                      ///< transfer
        tooLarge,     ///< the response is larger than the request allows
        timedOut,     ///< the transfer took too long or stalled
        stopped       ///< the caller asked to stop
    };

    Outcome outcome = Outcome::noConnection;
    int httpStatus = 0;
    juce::MemoryBlock body;
    /** The length the response announced; -1 when it announced none. */
    juce::int64 announcedLength = -1;
};

/** Carries transfers for the web worker; tests put a stand-in in its place. */
class HttpTransport
{
public:
    virtual ~HttpTransport() = default;

    /** Performs the transfer, giving up as soon as `shouldStop` returns true. Blocks; any thread. */
    virtual HttpReply perform (const HttpRequest& request, const std::function<bool()>& shouldStop) = 0;
};

/** libcurl over HTTPS only (redirects included), with the peer and host verified, size and time bounded,
    and no content decoding: what arrives is what the caller's caps count. */
class CurlTransport final : public HttpTransport
{
public:
    /** `caFile`: a bundle of trusted certificates instead of the system's (empty: the system's). */
    explicit CurlTransport (const WebLimits& limits = {}, juce::File caFile = {});

    HttpReply perform (const HttpRequest& request, const std::function<bool()>& shouldStop) override;

private:
    WebLimits m_limits;
    juce::File m_caFile;
};
} // namespace wr
