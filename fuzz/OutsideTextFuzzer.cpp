// Feeds arbitrary bytes to the rules of outside text (runtime/text): the UTF-8 readers, the reader of XML
// character references, the quotes and the markup escape. Each must read only within the bytes and hold at
// most a small multiple of them at once, and each keeps its promise whatever the bytes are:
//   - a byte sequence is valid exactly where every character `sequenceLength` finds reads back as its bytes;
//   - a reference is read within its longest form and ends at its ';';
//   - a quote is well-formed UTF-8 in quote marks without a control character, a line break or a character
//     shown by its number, and a cut one holds at most `longestQuote` characters and the length, also one
//     whose leading words are not counted against the cut; a quote of a name or a path holds no character
//     a name shows by its number (a space that is no space) either;
//   - an exception's text is well-formed UTF-8 of one line with no character shown by its number, of at most
//     `longestExceptionText` characters and the "..." of a cut, read no further than the cut;
//   - the markup escape, with each '^' it put before a markup character taken out, is the text again.

#include "fuzz/HeapPeak.h"
#include "runtime/text/MarkupEscape.h"
#include "runtime/text/OutsideText.h"
#include "runtime/text/Utf8.h"
#include "runtime/text/XmlNames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace wr;

namespace
{
void require (bool holds)
{
    if (!holds)
        std::abort();
}

/** The most bytes a character takes in a quote: a character past U+FFFF shown by its number, "\U000e0001". */
constexpr size_t longestShown = 10;

/** Whether a text is one line: well-formed UTF-8 with nothing that breaks, turns or hides (nor, for a
    name's, a space that is no space). */
void requireOneLine (const char* bytes, size_t size, bool ofName = false)
{
    require (Utf8::isValid (bytes, size));
    const auto* s = reinterpret_cast<const uint8_t*> (bytes);
    for (size_t i = 0; i < size;)
    {
        const auto length = Utf8::sequenceLength (s + i, size - i);
        const auto c = Utf8::decode (s + i, length);
        require (c >= 0x20 && c != 0x7f &&
                 !(ofName ? OutsideText::isShownByNumberInName (c) : OutsideText::isShownByNumber (c)));
        i += length;
    }
}

/** Whether a quote is one line, in quote marks. */
void requireQuote (const juce::String& quote, size_t mostBytes, bool ofName = false)
{
    const auto* bytes = quote.toRawUTF8();
    const auto size = std::strlen (bytes);
    require (size >= 2 && size <= mostBytes && bytes[0] == '"');
    requireOneLine (bytes, size, ofName);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*> (data);
    const std::string_view text (bytes, size);

    // UTF-8: valid exactly where every sequence is; each reads back as its bytes.
    bool valid = true;
    size_t characters = 0;
    for (size_t i = 0; i < size; ++characters)
    {
        const auto length = Utf8::sequenceLength (data + i, size - i);
        require (length <= 4 && length <= size - i);
        if (length == 0)
        {
            valid = false;
            ++i;
            continue;
        }
        std::string written;
        Utf8::append (written, Utf8::decode (data + i, length));
        require (written == text.substr (i, length));
        i += length;
    }
    require (Utf8::isValid (data, size) == valid);
    if (valid)
        require (Utf8::characters (text) == characters);
    for (size_t most = 0; most <= size && most < 64; ++most)
    {
        const auto cut = Utf8::cutBefore (bytes, size, most);
        require (cut <= most && (cut == size || cut == 0 || !Utf8::isContinuation (bytes[cut])));
    }

    // References: within their longest form, ending at their ';'.
    for (auto at = text.find ('&'); at != std::string_view::npos; at = text.find ('&', at + 1))
    {
        const auto reference = XmlNames::readReference (text, at);
        if (reference.kind == XmlNames::Reference::Kind::none)
            require (reference.length == 0);
        else
            require (reference.length >= 4 &&
                     reference.length <= XmlNames::Reference::mostDecimalDigits + 3 &&
                     text[at + reference.length - 1] == ';');
    }

    // The quotes: one line each; a cut one holds its longest and the length, a whole one every character.
    fuzz::HeapPeak::check (
        size, 0, 4096,
        [&]
        {
            const auto quote = OutsideText::describeBytes (bytes, size);
            requireQuote (quote, 2 + longestShown * OutsideText::longestQuote + 40);
            require (
                characters <= static_cast<size_t> (OutsideText::longestQuote) ||
                quote.endsWith ("(" + juce::String (static_cast<juce::int64> (characters)) + " characters)"));
        });
    // The first bytes, up to 40 of them and cut before a character, as a library's leading words: shown
    // whole, not counted against the cut (the whole length counts them).
    const auto words = Utf8::cutBefore (bytes, size, 40);
    size_t wordCharacters = 0;
    for (size_t i = 0; i < words; ++wordCharacters)
    {
        const auto length = Utf8::sequenceLength (data + i, words - i);
        i += length == 0 ? 1 : length;
    }
    fuzz::HeapPeak::check (
        size, 0, 4096,
        [&]
        {
            const auto quote =
                OutsideText::describeBytesAfter (text.substr (0, words), bytes + words, size - words);
            requireQuote (quote, 2 + longestShown * (words + OutsideText::longestQuote) + 40);
            require (
                characters <= wordCharacters + static_cast<size_t> (OutsideText::longestQuote) ||
                quote.endsWith ("(" + juce::String (static_cast<juce::int64> (characters)) + " characters)"));
        });

    // An exception's text: the bytes up to their first zero, as what() gives them.
    {
        const std::string what (text.substr (0, text.find ('\0')));
        const auto most = static_cast<size_t> (OutsideText::longestExceptionText);
        fuzz::HeapPeak::check (what.size(), 0, 4 * longestShown * most,
                               [&]
                               {
                                   const auto message = OutsideText::exceptionText (what.c_str());
                                   const auto* shown = message.toRawUTF8();
                                   const auto shownSize = std::strlen (shown);
                                   requireOneLine (shown, shownSize);
                                   require (shownSize <= longestShown * most + 3);
                                   require (message.endsWith ("...") ||
                                            shownSize >= std::min (what.size(), most));
                               });
    }

    const auto latin1 = OutsideText::fromLatin1 (bytes, size);
    // A text holds no zero byte: up to the first one.
    const auto upToZero = text.substr (0, text.find ('\0'));
    const auto asText = juce::String::fromUTF8 (upToZero.data(), static_cast<int> (upToZero.size()));
    if (Utf8::isValid (upToZero.data(), upToZero.size()))
    {
        fuzz::HeapPeak::check (
            size, 8, 4096,
            [&]
            {
                requireQuote (OutsideText::quote (asText), 2 + longestShown * OutsideText::longestQuote + 40);
                requireQuote (OutsideText::quoted (asText), 2 + longestShown * upToZero.size());
                requireQuote (OutsideText::quotePath (asText, asText.length()),
                              2 + longestShown * upToZero.size() + 40, true);
                requireQuote (OutsideText::quoteName (asText),
                              2 + longestShown * OutsideText::longestQuote + 40, true);
                // An id as a step: one cut quote, whatever it holds.
                requireQuote (OutsideText::quotePath ("a/" + OutsideText::pathStep (asText)),
                              2 + longestShown * OutsideText::longestQuote + 40, true);
            });

        // The markup escape: each markup character after a '^', nothing else changed.
        juce::String escaped;
        fuzz::HeapPeak::check (size, 4, 4096, [&] { escaped = escapeTextMarkup (asText); });
        std::string back;
        const auto* e = escaped.toRawUTF8();
        for (size_t i = 0; e[i] != 0; ++i)
        {
            if (e[i] == '^')
            {
                ++i;
                require (e[i] == '[' || e[i] == ']' || e[i] == '|' || e[i] == '^');
            }
            back += e[i];
        }
        require (back == upToZero);
    }
    require (latin1.length() == static_cast<int> (upToZero.size()));
    return 0;
}
