#pragma once

// An in-process stand-in of the web service for the sync tests: it reads each request's envelope, hands the
// action to the test's script and answers in the service's envelope; downloads come from a table of files.

#include "net/WebEnvelope.h"
#include "net/WebTransport.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace wr::test
{
class ScriptedService final : public HttpTransport
{
public:
    struct Request
    {
        juce::String action;
        WebParameters parameters;
    };

    /** The answer's payload for an action ("OK\n" + body, "Error\n" + text, …); called on the worker's
     * thread. */
    using Script = std::function<juce::String (const Request&)>;

    explicit ScriptedService (Script script = {}) : m_script (std::move (script)) {}

    /** The bytes a GET of the address returns; other addresses answer 404. */
    void serveFile (const juce::String& url, const juce::MemoryBlock& content)
    {
        const std::lock_guard<std::mutex> lock (m_lock);
        m_files[url] = content;
    }

    std::vector<Request> requests() const
    {
        const std::lock_guard<std::mutex> lock (m_lock);
        return m_requests;
    }

    std::vector<Request> requests (const juce::String& action) const
    {
        std::vector<Request> found;
        for (auto& r : requests())
            if (r.action == action)
                found.push_back (r);
        return found;
    }

    juce::StringArray downloads() const
    {
        const std::lock_guard<std::mutex> lock (m_lock);
        return m_downloads;
    }

    HttpReply perform (const HttpRequest& request, const std::function<bool()>&) override
    {
        HttpReply reply;
        reply.outcome = HttpReply::Outcome::ok;
        reply.httpStatus = 200;
        if (!request.post)
        {
            const std::lock_guard<std::mutex> lock (m_lock);
            m_downloads.add (request.url);
            const auto found = m_files.find (request.url);
            if (found == m_files.end())
            {
                reply.httpStatus = 404;
                return reply;
            }
            reply.body = found->second;
            reply.announcedLength = (juce::int64)reply.body.getSize();
            return reply;
        }

        const auto parsed = decode (request.postBody);
        {
            const std::lock_guard<std::mutex> lock (m_lock);
            m_requests.push_back (parsed);
        }
        const auto payload = m_script ? m_script (parsed) : juce::String ("OK\n");
        const auto answer = WebEnvelope::encodeAnswer (payload);
        reply.body = juce::MemoryBlock (answer.toRawUTF8(), answer.getNumBytesAsUTF8());
        reply.announcedLength = (juce::int64)reply.body.getSize();
        return reply;
    }

    /** The action and parameters of a request's form body. */
    static Request decode (const juce::String& body)
    {
        Request request;
        const auto data =
            body.fromFirstOccurrenceOf ("data2=", false, false).upToFirstOccurrenceOf ("&", false, false);
        juce::MemoryBlock json;
        WebEnvelope::decompress (decodeBase64Url (data.toRawUTF8()), 64 << 20, json);
        const auto parsed = juce::JSON::parse (
            juce::String::fromUTF8 (static_cast<const char*> (json.getData()), (int)json.getSize() - 1));
        if (auto* object = parsed.getDynamicObject())
            for (const auto& property : object->getProperties())
            {
                if (property.name.toString() == "action")
                    request.action = property.value.toString();
                else
                    request.parameters[property.name.toString()] = property.value.toString();
            }
        return request;
    }

private:
    Script m_script;
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    juce::StringArray m_downloads;
    std::map<juce::String, juce::MemoryBlock> m_files;
};
} // namespace wr::test
