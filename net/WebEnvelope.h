#pragma once

#include "library/LibraryFileStore.h"

#include <juce_core/juce_core.h>

#include <map>

namespace wr
{
/** Text parameters of one request, sent in ascending key order. */
using WebParameters = std::map<juce::String, juce::String>;

// The envelope encodes and digests like the library's files: one implementation of each.
using LibraryFileStore::encodeBase64Url;
using LibraryFileStore::md5Hex;

/** Decodes an envelope part up to the terminating zero; a single trailing character is ignored. A part
    that is no base64url text gives an empty block (the digest check of an answer rejects it). */
juce::MemoryBlock decodeBase64Url (const char* text);

/** The 16-byte MD5 digest (RFC 1321). */
juce::MemoryBlock md5Digest (const void* data, size_t numBytes);

/** Adds every entry of the maps as URL parameters: the first map in key order, then the second, then the
 * third. */
juce::URL withUrlParameters (const juce::URL& url, const WebParameters& first,
                             const WebParameters& second = {}, const WebParameters& third = {});

/** The request envelope of the web service. */
namespace WebEnvelope
{
    /** The JSON text of a request: "action" first, then the parameters in key order. Plain ASCII. */
    juce::String makeJson (const juce::String& action, const WebParameters& parameters);

    /** The endpoint with the form parameters "crc1" (digest of the JSON) and "data2" (the JSON and a zero
        byte, zlib-compressed at level 9). */
    juce::URL createRequestUrl (const juce::String& endpoint, const juce::String& action,
                                const WebParameters& parameters);

    /** zlib-compresses (RFC 1950) at level 9. */
    juce::MemoryBlock compress (const void* data, size_t numBytes);

    enum class InflateResult
    {
        ok,
        damaged,
        tooLarge
    };

    /** Inflates a whole zlib stream, stopping as soon as it would give more than `maxBytes`. */
    InflateResult decompress (const juce::MemoryBlock& compressed, size_t maxBytes,
                              juce::MemoryBlock& result);

    /** A decoded answer. */
    struct Answer
    {
        enum class Outcome
        {
            ok,         ///< status word and body read
            incomplete, ///< payload or digest part missing
            damaged,    ///< the digest does not match, or the payload cannot be inflated
            tooLarge    ///< the payload would exceed its cap
        };

        Outcome outcome = Outcome::incomplete;
        juce::String status;
        juce::String body;
    };

    /** Reads an answer envelope: one ignored character, the base64url payload, a line break and the
        base64url digest of the payload. The payload is inflated up to `maxPayloadBytes` and read as UTF-8
        text up to its first zero byte. */
    Answer decodeAnswer (const juce::MemoryBlock& response, size_t maxPayloadBytes);

    /** The answer envelope for a payload (what the service sends; used by stand-ins). */
    juce::String encodeAnswer (const juce::String& payload);
} // namespace WebEnvelope
} // namespace wr
