/*
 * Converts a wave to and from three outside forms: a zlib stream of one binary value tree, JSON
 * text and files, and the document codec's own tree. Input runs through a chain of checks, each
 * stage refusing before a costlier one starts: a byte cap, text decoding, a scan of the raw JSON,
 * parsing, then field checks on the result. The stream readers fill a wave passed by the caller,
 * while the JSON readers and the rescaler return a newly made wave or null. Nothing is shared
 * between calls, so the order that matters is that of the steps inside each function.
 */
#include "state/plugin/wave/WaveTransferFormats.h"
#include "state/model/StoredRange.h"

#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/persist/BinaryTreeReader.h"
#include "runtime/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace wr
{
namespace
{
    // Strict by type, not by value: a JSON 5.0 is parsed as a double and fails here, as do
    // booleans, strings and the void value of a missing property.
    bool isInteger (const juce::var& v)
    {
        return v.isInt() || v.isInt64();
    }

    bool isNumber (const juce::var& v)
    {
        return v.isInt() || v.isInt64() || v.isDouble();
    }

    /** Reads at most `limit` + 1 bytes; false when the stream holds more than `limit`. */
    bool readCapped (juce::InputStream& input, juce::MemoryBlock& destination, juce::int64 limit)
    {
        constexpr int chunk = 16384;
        // The false makes the stream replace whatever the block held instead of appending to it.
        juce::MemoryOutputStream out (destination, false);
        char buffer[chunk];
        juce::int64 total = 0;
        for (;;)
        {
            const int read = input.read (buffer, chunk);
            // A read error looks the same as the end of the stream, so a cut-off input returns
            // true with fewer bytes and is left for the later stages to judge.
            if (read <= 0)
                break;
            total += read;
            // Checked before the write, so the destination never receives more than the limit; a
            // stream of exactly the limit passes.
            if (total > limit)
                return false;
            out.write (buffer, static_cast<size_t> (read));
        }
        // Trims the block to the bytes written. It may have grown larger while filling, and
        // callers take its size as the length of the data.
        out.flush();
        return true;
    }

} // namespace

/** Whether the JSON text stays within what the library's parser reads safely: arrays and objects nest no
    deeper than `depthLimit`, no number starts with more digits than a 64-bit integer holds and no exponent
   has more digits than a 32-bit one holds (the parser gathers both in integers without an overflow check).
    A minus sign that does not start an exponent must be followed by a digit (after white space): the
    parser takes whatever character follows it as the number's first digit, so that a letter or any other
    character there starts the integer far above 9 and a run of digits behind it overflows.
    Brackets and digits inside strings (the parser takes both quote characters) do not count, nor do the
   digits of a fraction, which are read as a double. The text need not be valid JSON (the parser decides that
    afterwards, and stops at the first fault, before anything deeper). */
bool jsonWithinParserLimits (const juce::String& text, int depthLimit)
{
    // Eighteen nines fit in a signed 64-bit integer, whose maximum has 19 digits; likewise nine
    // nines stay below 2147483647.
    constexpr int maxLeadingDigits = 18;
    constexpr int maxExponentDigits = 9;
    int depth = 0;
    int digits = 0;
    int digitLimit = 0;
    bool signedNumber = false; // a minus sign was read and no character but white space since
    juce::juce_wchar quote = 0, previous = 0, beforePrevious = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const bool digit = quote == 0 && c >= '0' && c <= '9';
        // White space skips the rest of the loop, so the flag and the remembered '-' survive it:
        // "- 5" is accepted, "-a" and "--5" are refused.
        if (signedNumber)
        {
            if (juce::CharacterFunctions::isWhitespace (c))
                continue;
            if (!digit)
                return false;
            signedNumber = false;
        }
        if (quote != 0)
        {
            // The character after a backslash is stepped over unseen, so an escaped quote does not
            // end the string and the brackets behind it stay uncounted.
            if (c == '\\')
            {
                if (p.isEmpty())
                    break;
                ++p;
            }
            else if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
        {
            if (++depth > depthLimit)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
        else if (c == '-' && previous != 'e' && previous != 'E')
            signedNumber = true;
        else if (digit)
        {
            // The limit is chosen at the first digit of a run and holds until the run ends. In
            // "1.5e-12" the 1 gets 18, the 5 follows a point and gets 0, meaning unlimited, and
            // the 12 gets 9 because '-' is preceded by 'e'.
            if (digits++ == 0)
            {
                const bool exponent = previous == 'e' || previous == 'E' ||
                                      ((previous == '+' || previous == '-') &&
                                       (beforePrevious == 'e' || beforePrevious == 'E'));
                digitLimit = exponent ? maxExponentDigits : previous == '.' ? 0 : maxLeadingDigits;
            }
            if (digitLimit > 0 && digits > digitLimit)
                return false;
        }
        if (!digit)
            digits = 0;
        beforePrevious = previous;
        previous = c;
    }
    // Text that ends on a minus sign, with or without white space behind it, has no digit to
    // follow and is refused too.
    return !signedNumber;
}

std::optional<juce::var> parseJsonFromOutside (const juce::String& text, int depthLimit)
{
    if (!jsonWithinParserLimits (text, depthLimit))
        return std::nullopt;
    juce::var parsed;
    if (juce::JSON::parse (text, parsed).failed())
        return std::nullopt;
    return parsed;
}

std::optional<juce::String> jsonTextFromFileBytes (const void* data, size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    // An empty file is empty text, not a failure. Returning here also means the data pointer may
    // be null when the size is zero.
    if (size == 0)
        return juce::String();
    // The string is built with an int length below, so a larger size must not reach that cast.
    if (size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return std::nullopt;
    // Text written as UTF-16 behind its byte-order mark (as the library writes Unicode text files) reads
    // as it always has; anything else must be UTF-8, with or without its byte-order mark.
    const bool utf16 = size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes) ||
                                     juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes));
    if (!utf16)
    {
        const size_t mark = size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes) ? 3 : 0;
        if (!Utf8::isValid (bytes + mark, size - mark))
            return std::nullopt;
    }
    // The whole buffer is passed, mark included, because the library looks for the byte-order mark
    // itself to pick the encoding.
    return juce::String::createStringFromData (data, static_cast<int> (size));
}

std::optional<juce::String> readJsonTextFile (const juce::File& file, juce::int64 maxBytes)
{
    // The size test spares opening a file that is plainly too large; the capped read still bounds
    // the memory if the file grows in between.
    if (!file.existsAsFile() || file.getSize() > maxBytes)
        return std::nullopt;
    juce::FileInputStream input (file);
    juce::MemoryBlock bytes;
    if (!input.openedOk() || !readCapped (input, bytes, maxBytes))
        return std::nullopt;
    return jsonTextFromFileBytes (bytes.getData(), bytes.getSize());
}

namespace
{
    // Writes the point on success alone, so a refused element leaves it as it was. Ranges are
    // tested in 64 bits before any narrowing, so a huge value cannot wrap into range.
    bool acceptPoint (const juce::var& element, int waveSize, WavePoint& point)
    {
        if (!element.isObject())
            return false;

        const juce::var x = element.getProperty ("x", {});
        const juce::var y = element.getProperty ("y", {});
        const juce::var f = element.getProperty ("f", {});
        if (!isInteger (x) || !isNumber (y) || !isInteger (f))
            return false;

        const auto xValue = static_cast<juce::int64> (x);
        // The upper bound is inclusive: a point may sit on the very end of the wave.
        if (xValue < 0 || xValue > waveSize)
            return false;

        const auto yValue = static_cast<float> (static_cast<double> (y));
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused.
        if (!(yValue >= -1.0f && yValue <= 1.0f))
            return false;

        const auto factor = static_cast<juce::int64> (f);
        if (factor < 1 || factor > 3)
            return false;

        // Maps x from the file's wave size to the period length, rounding down. With a period of
        // 8192 and a wave size of 256, x = 3 becomes 96 and x = 256 becomes 8192; with 65536, x =
        // 0 to 7 all land on 0.
        juce::int64 scaled = xValue;
        if (waveSize != WaveConstants::periodLength)
            scaled = std::clamp<juce::int64> (xValue * WaveConstants::periodLength / waveSize, 0,
                                              WaveConstants::periodLength);

        point = {static_cast<std::int32_t> (scaled), yValue, static_cast<std::int32_t> (factor)};
        return true;
    }
} // namespace

juce::ValueTree encodeWave (const WaveStateModel& wave)
{
    // The codec takes a mutable object pointer, hence the cast. The points member writes back to
    // the wave just for a visitor that changes or writes values.
    ValueTreeTranscoderSettings settings;
    ValueTreeEncoder encoder (&settings);
    return encoder.encode (toDescribedPointer (const_cast<WaveStateModel*> (&wave)),
                           WaveStateModel::getStaticTypeDescriptor());
}

bool decodeWave (WaveStateModel& wave, const juce::ValueTree& tree)
{
    const auto& type = WaveStateModel::getStaticTypeDescriptor();
    // Tested before the decoder runs, so a tree of another type leaves the wave untouched.
    if (!tree.hasType (type.getName()))
        return false;

    // The decoder's messages are not reported for a single wave.
    ValueTreeTranscoderSettings settings;
    ValueTreeDecoder decoder (&settings);
    decoder.decode (tree, type, toDescribedPointer (&wave));
    // Its points are held to their ranges as a document's are, without a report.
    struct Silent final : StoredRangeReport
    {
        void repaired (const juce::String&, const juce::String&, const juce::String&) override {}
    } silent;
    // Must follow the decoding: installing the decoded points limits their number but does not
    // look at their values.
    wave.holdToStoredRange (silent);
    return true;
}

bool readWaveFromGzipStream (WaveStateModel& wave, juce::InputStream& input)
{
    juce::MemoryBlock compressed;
    if (!readCapped (input, compressed, WaveTransferLimits::maxCompressedBytes))
        return false;

    // Neither stream copies or owns its source, so the compressed block and this stream must
    // outlive the decompressor.
    juce::MemoryInputStream compressedStream (compressed, false);
    juce::GZIPDecompressorInputStream unzipper (&compressedStream, false,
                                                juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock tree;
    // Needs its own cap, since a small compressed input can expand enormously; decompression goes
    // chunk by chunk and stops once the limit is passed.
    if (!readCapped (unzipper, tree, WaveTransferLimits::maxDecompressedBytes))
        return false;

    const auto decoded = BinaryTreeReader (tree.getData(), tree.getSize(), WaveTransferLimits::maxTreeDepth,
                                           WaveTransferLimits::maxTreeItems)
                             .read();
    // Up to here the wave has not been touched, which is what keeps it unchanged when reading
    // fails.
    if (!decoded.isValid())
        return false;
    return decodeWave (wave, decoded);
}

bool writeWaveToGzipStream (const WaveStateModel& wave, juce::OutputStream& output)
{
    juce::MemoryOutputStream treeBytes;
    encodeWave (wave).writeToStream (treeBytes);

    juce::GZIPCompressorOutputStream zipper (output, -1, 0);
    const bool written = zipper.write (treeBytes.getData(), treeBytes.getDataSize());
    // Finishes the compressed data, so it has to come after the last write.
    zipper.flush();
    return written;
}

juce::var waveToJson (const WaveStateModel& wave)
{
    auto* root = new juce::DynamicObject();
    // The var takes shared ownership of the object, which keeps the raw root pointer valid for the
    // properties set below.
    juce::var result (root);

    juce::Array<juce::var> points;
    for (const auto& point : wave.getPoints())
    {
        auto* p = new juce::DynamicObject();
        p->setProperty ("x", point->x);
        p->setProperty ("y", static_cast<double> (point->y));
        p->setProperty ("f", point->factor);
        points.add (juce::var (p));
    }

    root->setProperty ("version", 1);
    // Writing the period length itself means x is stored unscaled and is read back without
    // rounding.
    root->setProperty ("waveSize", WaveConstants::periodLength);
    root->setProperty ("points", points);
    return result;
}

juce::String waveToJsonString (const WaveStateModel& wave)
{
    const auto text = juce::JSON::toString (waveToJson (wave), false, 15);
    // Line ends are first reduced to "\n"; otherwise an existing "\r\n" would turn into "\r\r\n".
    return text.replace ("\r\n", "\n").replace ("\n", "\r\n");
}

bool writeWaveJsonFile (const WaveStateModel& wave, const juce::File& file)
{
    // The null line-end argument keeps the "\r\n" of the text as it is.
    return file.replaceWithText (waveToJsonString (wave), false, false, nullptr);
}

std::unique_ptr<WaveStateModel> readWaveJsonFile (const juce::File& file)
{
    const auto text = readJsonTextFile (file, WaveTransferLimits::maxJsonFileBytes);
    return text ? waveFromJsonString (*text) : nullptr;
}

std::unique_ptr<WaveStateModel> waveFromJsonFileBytes (const void* data, size_t size)
{
    if (size > static_cast<size_t> (WaveTransferLimits::maxJsonFileBytes))
        return nullptr;
    const auto text = jsonTextFromFileBytes (data, size);
    return text ? waveFromJsonString (*text) : nullptr;
}

std::unique_ptr<WaveStateModel> waveFromJsonString (const juce::String& text)
{
    // Counts characters, where the file readers count bytes: two million ASCII characters pass the
    // byte limit of 4194304 but stop here at 1048576.
    if (text.length() > WaveTransferLimits::maxJsonTextLength)
        return nullptr;
    const auto parsed = parseJsonFromOutside (text, WaveTransferLimits::maxJsonDepth);
    return parsed ? waveFromJson (*parsed) : nullptr;
}

std::unique_ptr<WaveStateModel> waveFromJson (const juce::var& json)
{
    if (!json.isObject())
        return nullptr;

    const juce::var version = json.getProperty ("version", {});
    if (!isInteger (version) || static_cast<juce::int64> (version) != 1)
        return nullptr;

    const juce::var waveSizeValue = json.getProperty ("waveSize", {});
    if (!isInteger (waveSizeValue))
        return nullptr;
    const auto waveSize = static_cast<juce::int64> (waveSizeValue);
    // This bound makes the later cast to int lossless and keeps the scaling product far inside 64
    // bits.
    if (waveSize < 1 || waveSize > 65536)
        return nullptr;

    const juce::var pointsValue = json.getProperty ("points", {});
    const auto* elements = pointsValue.getArray();
    if (elements == nullptr)
        return nullptr;

    WaveStateModel temporary;
    auto& modifier = temporary.getDirectWaveModifier();
    // Refused elements use up places as well, so valid ones past the limit are not moved up to
    // replace them. An empty array, or one without a valid point, still gives a wave rather than
    // null.
    const int examined = std::min (elements->size(), WaveConstants::maxPoints);
    for (int i = 0; i < examined; ++i)
    {
        WavePoint point;
        if (acceptPoint (elements->getReference (i), static_cast<int> (waveSize), point))
            modifier.addPoint (point, 0);
    }

    auto wave = std::make_unique<WaveStateModel>();
    wave->getDirectWaveModifier().assign (temporary, 0);
    return wave;
}

std::unique_ptr<WaveStateModel> createRescaledWave (const WaveStateModel& wave, float low, float high)
{
    float lo = 0.0f, hi = 0.0f;
    const auto& points = wave.getPoints();
    if (!points.empty())
    {
        lo = hi = points.front()->y;
        for (const auto& p : points)
        {
            lo = std::min (lo, p->y);
            hi = std::max (hi, p->y);
        }
    }

    const float span = high - low;
    // Must precede the loop, which divides by hi - lo. A wave without points has both at zero and
    // returns here, as does a flat one.
    if (span == 0.0f || hi - lo == 0.0f || (low == lo && high == hi))
        return nullptr;

    auto result = std::make_unique<WaveStateModel>();
    auto& modifier = result->getDirectWaveModifier();
    for (const auto& p : points)
    {
        // For points spanning -0.5 to 0.5 mapped onto 0 to 1, y = 0.25 becomes (0.25 + 0.5) * 1 /
        // 1 + 0 = 0.75. A low above high gives a negative span and turns the wave upside down.
        const float y = std::clamp ((p->y - lo) * span / (hi - lo) + low, -1.0f, 1.0f);
        modifier.addPoint (p->x, y, p->factor, 0);
    }
    return result;
}

juce::ValueTree createValueNode (const juce::String& typeName, const juce::String& memberName,
                                 const juce::var& value)
{
    juce::ValueTree node (typeName);
    if (memberName.isNotEmpty())
        node.setProperty ("id", memberName, nullptr);
    node.setProperty ("value", value, nullptr);
    return node;
}
} // namespace wr
