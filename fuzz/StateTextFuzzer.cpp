// Feeds arbitrary bytes to the reader of the state text ("<bytes>.<base64>", app/StateText.h) as the wrappers
// hand it: the first byte picks the form. 0: the bytes themselves (a block of exactly them, no zero after);
// 1: a juce::String holding exactly those bytes, whatever they are (the Standalone's settings hold the text);
// 2: the string JUCE's LV2 wrapper makes of a host's state value (juce::String (data, size)). The reader
// reads only within the text and allocates no more than the bytes it hands back, which are never more than
// the text's characters hold nor than its length field says, and none where a byte is not ASCII; an ASCII
// text reads as JUCE's own decoder reads it under the field the reader kept.

#include "app/StateText.h"
#include "fuzz/HeapPeak.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace wr;

namespace
{
juce::String stringOfBytes (const uint8_t* bytes, size_t size)
{
    juce::String text;
    text.preallocateBytes (size + 1);
    auto* storage = text.getCharPointer().getAddress();
    std::memcpy (storage, bytes, size);
    storage[size] = 0;
    return text;
}

bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() &&
           (a.isEmpty() || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto form = data[0] % 3;
    const auto* text = data + 1;
    auto length = size - 1;
    // The text ends at its first zero byte, in every form.
    if (const auto* zero = std::memchr (text, 0, length))
        length = static_cast<size_t> (static_cast<const uint8_t*> (zero) - text);

    juce::String string;
    if (form == 1)
        string = stringOfBytes (text, length);
    else if (form == 2)
    {
        if (length == 0)
            return 0;
        string = juce::String (reinterpret_cast<const char*> (text), length);
    }
    juce::MemoryBlock block;
    fuzz::HeapPeak::check (size, 1, 64,
                           [&]
                           {
                               if (form == 0)
                                   readStateText (data + 1, size - 1, block);
                               else
                                   readStateText (string, block);
                           });

    // What the text allows: nothing where a byte is not ASCII or there is no dot; else at most what its
    // characters hold, and at most its field where that is a count.
    bool ascii = true;
    for (size_t i = 0; i < length; ++i)
        ascii = ascii && text[i] < 0x80;
    const auto* dot = static_cast<const uint8_t*> (std::memchr (text, '.', length));
    if (!ascii || dot == nullptr)
    {
        if (!block.isEmpty())
            std::abort();
        return 0;
    }
    const auto fieldLength = static_cast<size_t> (dot - text);
    std::uint64_t characters = 0;
    for (const auto* c = dot + 1; c < text + length; ++c)
        characters += *c >= '+' && *c <= 'z' ? 1 : 0;
    auto allowed = std::min<std::uint64_t> (characters * 6 / 8, std::numeric_limits<int>::max());
    bool isCount = fieldLength > 0 && fieldLength <= 18;
    std::uint64_t field = 0;
    for (size_t i = 0; i < fieldLength && isCount; ++i)
    {
        isCount = text[i] >= '0' && text[i] <= '9';
        field = field * 10 + static_cast<std::uint64_t> (text[i] - '0');
    }
    if (isCount)
        allowed = std::min (allowed, field);
    if (block.getSize() != allowed)
        std::abort();

    // JUCE's decoder, safe on ASCII and given a field the characters hold, agrees.
    juce::MemoryBlock byJuce;
    // (JUCE's string of no characters reads the first of them all the same.)
    const auto characterCount = length - fieldLength - 1;
    const auto encoded = characterCount == 0
                             ? juce::String()
                             : juce::String (reinterpret_cast<const char*> (dot + 1), characterCount);
    if (!byJuce.fromBase64Encoding (juce::String (static_cast<juce::int64> (allowed)) + "." + encoded) ||
        !sameBytes (block, byJuce))
        std::abort();
    return 0;
}
