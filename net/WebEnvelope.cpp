/*
 * Packs requests for the web service and unpacks its answers, in both directions as base64url text
 * around zlib data with an MD5 digest of the uncompressed content. A request goes from JSON
 * through digest and compression into two URL parameters. An answer takes the way back: split at
 * the line break, decode, inflate under a size cap, compare the digest, then split into status and
 * body. The functions share no state, and failures come back as empty blocks or outcome values.
 */
#include "net/WebEnvelope.h"

#include <zlib.h>

namespace wr
{
juce::MemoryBlock decodeBase64Url (const char* text)
{
    if (text == nullptr)
        return {};
    auto part = juce::String::fromUTF8 (text);
    // Four characters carry three bytes, so one character left over holds only six bits and cannot
    // form a byte. A part of 9 characters is decoded as 8, giving 6 bytes.
    if (part.length() % 4 == 1)
        part = part.dropLastCharacters (1);
    return LibraryFileStore::decodeBase64Url (part).value_or (juce::MemoryBlock());
}

juce::MemoryBlock md5Digest (const void* data, size_t numBytes)
{
    const auto digest = LibraryFileStore::md5 (data, numBytes);
    return juce::MemoryBlock (digest.data(), digest.size());
}

juce::URL withUrlParameters (const juce::URL& url, const WebParameters& first, const WebParameters& second,
                             const WebParameters& third)
{
    auto result = url;
    // Each parameter is appended, so a name found in two maps appears twice in the address.
    for (const auto* map : {&first, &second, &third})
        for (const auto& [name, value] : *map)
            result = result.withParameter (name, value);
    return result;
}

namespace WebEnvelope
{
    juce::String makeJson (const juce::String& action, const WebParameters& parameters)
    {
        // DynamicObject keeps insertion order, so "action" comes first and the map's order follows.
        auto object = std::make_unique<juce::DynamicObject>();
        object->setProperty ("action", action);
        for (const auto& [name, value] : parameters)
            object->setProperty (juce::Identifier (name), value);
        // The var takes over ownership of the object, which is why the unique_ptr releases it.
        return juce::JSON::toString (juce::var (object.release()));
    }

    juce::MemoryBlock compress (const void* data, size_t numBytes)
    {
        // Starts as the worst-case size for the buffer; compress2 then overwrites it with the size
        // really used, to which the block is cut.
        auto bound = compressBound ((uLong)numBytes);
        juce::MemoryBlock out (bound);
        if (compress2 (static_cast<Bytef*> (out.getData()), &bound, static_cast<const Bytef*> (data),
                       (uLong)numBytes, 9) != Z_OK)
            return {};
        out.setSize (bound);
        return out;
    }

    // Inflates in pieces of up to 16384 bytes until zlib reports something other than Z_OK. After
    // a result other than ok, the block may hold the part inflated so far, so callers must look at
    // the return value first.
    InflateResult decompress (const juce::MemoryBlock& compressed, size_t maxBytes, juce::MemoryBlock& result)
    {
        result.reset();
        z_stream stream{};
        if (inflateInit (&stream) != Z_OK)
            return InflateResult::damaged;

        stream.next_in = static_cast<Bytef*> (const_cast<void*> (compressed.getData()));
        stream.avail_in = (uInt)compressed.getSize();
        unsigned char buffer[16384];
        int code = Z_OK;
        bool withinCap = true;
        while (code == Z_OK)
        {
            stream.next_out = buffer;
            stream.avail_out = sizeof (buffer);
            code = inflate (&stream, Z_NO_FLUSH);
            const size_t produced = sizeof (buffer) - stream.avail_out;
            // Tested before appending, so the result never grows past the cap. With a cap of
            // 20000, a first full piece is kept and a second one (32768 in total) ends the loop;
            // exactly 20000 bytes would pass.
            if (result.getSize() + produced > maxBytes)
            {
                withinCap = false;
                break;
            }
            result.append (buffer, produced);
            if (code == Z_BUF_ERROR && stream.avail_in == 0)
                break;
        }
        inflateEnd (&stream);
        if (!withinCap)
            return InflateResult::tooLarge;
        // Only Z_STREAM_END shows that the stream was complete and its checksum right. Input that
        // is empty or cut short ends with Z_BUF_ERROR and counts as damaged.
        return code == Z_STREAM_END ? InflateResult::ok : InflateResult::damaged;
    }

    juce::URL createRequestUrl (const juce::String& endpoint, const juce::String& action,
                                const WebParameters& parameters)
    {
        const auto json = makeJson (action, parameters);
        const auto* bytes = json.toRawUTF8();
        const size_t size = json.getNumBytesAsUTF8();
        // The digest covers the JSON alone, without the zero byte that is added before
        // compression.
        const auto digest = md5Digest (bytes, size);

        juce::MemoryBlock withZero (bytes, size);
        withZero.append ("", 1);
        const auto packed = compress (withZero.getData(), withZero.getSize());

        return withUrlParameters (juce::URL (endpoint),
                                  {{"crc1", encodeBase64Url (digest.getData(), digest.getSize())}},
                                  {{"data2", encodeBase64Url (packed.getData(), packed.getSize())}});
    }

    Answer decodeAnswer (const juce::MemoryBlock& response, size_t maxPayloadBytes)
    {
        Answer answer;
        // Read as UTF-8, like every text of the service; invalid sequences cannot matter since the
        // envelope itself is plain ASCII and anything else fails the digest.
        const auto text =
            juce::String::fromUTF8 (static_cast<const char*> (response.getData()), (int)response.getSize());
        // Drops the ignored first character: "xAB\nCD" gives the payload part "AB" and the digest
        // part "CD". If either is empty, the answer keeps its initial outcome, incomplete.
        const auto rest = text.substring (1);
        const int lineBreak = rest.indexOfChar ('\n');
        const auto payloadPart = lineBreak < 0 ? rest : rest.substring (0, lineBreak);
        const auto digestPart = lineBreak < 0 ? juce::String() : rest.substring (lineBreak + 1);
        if (payloadPart.isEmpty() || digestPart.isEmpty())
            return answer;

        juce::MemoryBlock payload;
        const auto inflated =
            decompress (decodeBase64Url (payloadPart.toRawUTF8()), maxPayloadBytes, payload);
        if (inflated != InflateResult::ok)
        {
            answer.outcome =
                inflated == InflateResult::tooLarge ? Answer::Outcome::tooLarge : Answer::Outcome::damaged;
            return answer;
        }

        const auto digest = decodeBase64Url (digestPart.toRawUTF8());
        if (digest.getSize() != 16 || digest != md5Digest (payload.getData(), payload.getSize()))
        {
            answer.outcome = Answer::Outcome::damaged;
            return answer;
        }

        // The digest was taken over the whole payload, but the text ends at the first zero byte.
        // "OK\nhello" then gives status "OK" and body "hello"; without a line break everything is
        // status. Later line breaks stay in the body.
        const auto* start = static_cast<const char*> (payload.getData());
        const auto* zero = static_cast<const char*> (std::memchr (start, 0, payload.getSize()));
        const auto payloadText = juce::String::fromUTF8 (
            start, (int)(zero != nullptr ? zero - start : (ptrdiff_t)payload.getSize()));
        const int split = payloadText.indexOfChar ('\n');
        answer.status = split < 0 ? payloadText : payloadText.substring (0, split);
        answer.body = split < 0 ? juce::String() : payloadText.substring (split + 1);
        answer.outcome = Answer::Outcome::ok;
        return answer;
    }

    juce::String encodeAnswer (const juce::String& payload)
    {
        const auto* bytes = payload.toRawUTF8();
        const size_t size = payload.getNumBytesAsUTF8();
        const auto packed = compress (bytes, size);
        const auto digest = md5Digest (bytes, size);
        // The "x" fills the place of the character that decodeAnswer skips.
        return "x" + encodeBase64Url (packed.getData(), packed.getSize()) + "\n" +
               encodeBase64Url (digest.getData(), digest.getSize());
    }
} // namespace WebEnvelope
} // namespace wr
