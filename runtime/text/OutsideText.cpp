#include "runtime/text/OutsideText.h"

#include "runtime/text/ShownByNumberTable.h"
#include "runtime/text/Utf8.h"
#include "runtime/text/WrittenText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace wr::OutsideText
{
namespace
{
    /** Writes "\x" or "\u" (by `kind`) and the number's lowest `digits` hexadecimal digits; their length. */
    size_t numberEscape (char* escape, char kind, uint32_t number, int digits)
    {
        static constexpr char hex[] = "0123456789abcdef";
        escape[0] = '\\';
        escape[1] = kind;
        for (int d = 0; d < digits; ++d)
            escape[2 + d] = hex[(number >> (4 * (digits - 1 - d))) & 0xf];
        return 2 + static_cast<size_t> (digits);
    }

    /** The most bytes an escape takes ("\U0010ffff"). */
    constexpr size_t longestEscape = 10;

    /** Whether a text is shown inside quote marks, whose own quote marks and backslashes it escapes, or as a
        message of its own, which holds them as they are. A name (of an element, an attribute) is quoted with
        the characters that look like a space by number as well; a path of them also shows an escaped "/"
        inside a step (see `pathStep`) by its number, so that it reads as no step of its own. */
    enum class Framing
    {
        quoted,
        name,
        path,
        bare
    };

    /** Writes the escape a quote shows the character by (at most `longestEscape` bytes); its length, 0 where
       the character is shown as it is. A control character would break the report's lines (or, as a zero,
       cut it), a quote mark would end the quote. A character beyond U+FFFF takes eight digits ("\U000e0001"),
       so that no escape reads as another followed by a digit. */
    size_t escapeOf (uint32_t c, char* escape, Framing framing)
    {
        const auto pair = [escape] (char second)
        {
            escape[0] = '\\';
            escape[1] = second;
            return size_t{2};
        };
        if ((c == '"' || c == '\\') && framing != Framing::bare)
            return pair (static_cast<char> (c));
        if (c == '\n')
            return pair ('n');
        if (c == '\r')
            return pair ('r');
        if (c == '\t')
            return pair ('t');
        if (c < 0x20 || c == 0x7f)
            return numberEscape (escape, 'x', c, 2);
        if (isShownByNumber (c) || (framing != Framing::quoted && framing != Framing::bare &&
                                    ShownByNumberTable::looksLikeASpace (c)))
            return c <= 0xffff ? numberEscape (escape, 'u', c, 4) : numberEscape (escape, 'U', c, 8);
        return 0;
    }

    /** Hands up to `most` characters of the bytes, as a quote shows them (each byte that is no UTF-8 one
        character), to `put` (bytes, length) in pieces: the runs shown as they are, and the escapes between;
        the bytes they took. */
    template <class Put>
    size_t show (const char* bytes, size_t size, size_t most, Put&& put, Framing framing = Framing::quoted)
    {
        const auto* s = reinterpret_cast<const uint8_t*> (bytes);
        const bool quoted = framing != Framing::bare;
        size_t i = 0, run = 0;
        char escape[longestEscape];
        for (size_t shown = 0; i < size && shown < most; ++shown)
        {
            // Nearly all of a text is printable ASCII, shown as it is.
            if (s[i] >= 0x20 && s[i] < 0x7f && ((s[i] != '"' && s[i] != '\\') || !quoted))
            {
                ++i;
                continue;
            }
            // A step's own "/" or backslash, escaped in a path: one character, the "/" by its number.
            if (framing == Framing::path && s[i] == '\\' && i + 1 < size &&
                (s[i + 1] == '/' || s[i + 1] == '\\'))
            {
                put (bytes + run, i - run);
                if (s[i + 1] == '/')
                    put (escape, numberEscape (escape, 'u', '/', 4));
                else
                    put ("\\\\", 2);
                i += 2;
                run = i;
                continue;
            }
            const auto length = Utf8::sequenceLength (s + i, size - i);
            const auto escaped = length == 0 ? numberEscape (escape, 'x', s[i], 2)
                                             : escapeOf (Utf8::decode (s + i, length), escape, framing);
            const auto next = i + (length == 0 ? 1 : length);
            if (escaped > 0)
            {
                put (bytes + run, i - run);
                put (escape, escaped);
                run = next;
            }
            i = next;
        }
        put (bytes + run, i - run);
        return i;
    }

    /** Appends up to `most` characters of the bytes as a quote shows them; the bytes they took. */
    size_t show (std::string& shown, const char* bytes, size_t size, size_t most,
                 Framing framing = Framing::quoted)
    {
        return show (
            bytes, size, most, [&shown] (const char* piece, size_t length) { shown.append (piece, length); },
            framing);
    }

    /** The characters of the bytes, each byte that is no UTF-8 counted as one. */
    size_t countCharacters (const char* bytes, size_t size)
    {
        const auto* s = reinterpret_cast<const uint8_t*> (bytes);
        size_t count = 0;
        for (size_t i = 0; i < size; ++count)
        {
            // Nearly all text is ASCII: a plain byte is a character, and so is each of eight plain bytes.
            if (s[i] < 0x80)
            {
                uint64_t word = 0;
                if (size - i >= sizeof (word))
                {
                    std::memcpy (&word, s + i, sizeof (word));
                    if ((word & 0x8080808080808080ull) == 0)
                    {
                        i += sizeof (word);
                        count += sizeof (word) - 1; // the loop counts the last
                        continue;
                    }
                }
                ++i;
                continue;
            }
            const auto length = Utf8::sequenceLength (s + i, size - i);
            i += length == 0 ? 1 : length;
        }
        return count;
    }

    /** The text of well-formed UTF-8, copied as it is. */
    juce::String textOf (const std::string& bytes)
    {
        return {juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size())};
    }

    /** The quote of a text of `length` characters whose first ones (up to `longestQuote`) show as `shown`. */
    juce::String framed (std::string shown, size_t length)
    {
        shown.insert (shown.begin(), '"');
        shown += '"';
        if (length > static_cast<size_t> (longestQuote))
            shown += "... (" + std::to_string (length) + " characters)";
        return textOf (shown);
    }

    /** No limit to the characters shown. */
    constexpr size_t whole = std::numeric_limits<size_t>::max();
} // namespace

bool isShownByNumber (uint32_t c) noexcept
{
    // A number past U+10FFFF is no character at all.
    return c > 0x10ffff || ShownByNumberTable::holds (c);
}

bool isShownByNumberInName (uint32_t c) noexcept
{
    return isShownByNumber (c) || ShownByNumberTable::looksLikeASpace (c);
}

namespace
{
    juce::String describe (const char* bytes, size_t size, Framing framing)
    {
        if (bytes == nullptr)
            size = 0;
        std::string shown;
        shown.reserve (4 * static_cast<size_t> (longestQuote));
        const auto used = show (shown, bytes, size, static_cast<size_t> (longestQuote), framing);
        // Shown whole, or cut after `longestQuote` characters: the rest is only counted.
        const auto length =
            used == size ? 0
                         : static_cast<size_t> (longestQuote) + countCharacters (bytes + used, size - used);
        return framed (std::move (shown), length);
    }
} // namespace

juce::String describeBytes (const char* bytes, size_t size)
{
    return describe (bytes, size, Framing::quoted);
}

juce::String describeNameBytes (const char* bytes, size_t size)
{
    return describe (bytes, size, Framing::name);
}

juce::String quoteName (const juce::String& name)
{
    const auto* bytes = name.toRawUTF8();
    return describeNameBytes (bytes, std::strlen (bytes));
}

juce::String describeBytesAfter (std::string_view words, const char* bytes, size_t size)
{
    if (bytes == nullptr)
        size = 0;
    std::string shown;
    shown.reserve (words.size() + 4 * static_cast<size_t> (longestQuote));
    show (shown, words.data(), words.size(), whole);
    const auto used = show (shown, bytes, size, static_cast<size_t> (longestQuote));
    const auto length = used == size ? 0
                                     : countCharacters (words.data(), words.size()) +
                                           static_cast<size_t> (longestQuote) +
                                           countCharacters (bytes + used, size - used);
    return framed (std::move (shown), length);
}

juce::String quote (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    return describeBytes (bytes, std::strlen (bytes));
}

juce::String quoted (const juce::String& text)
{
    // Measured, then written in place.
    const auto* bytes = text.toRawUTF8();
    const auto size = std::strlen (bytes);
    size_t length = 2;
    show (bytes, size, whole, [&length] (const char*, size_t piece) { length += piece; });
    return writtenText (length,
                        [&] (char* out)
                        {
                            *out++ = '"';
                            show (bytes, size, whole,
                                  [&out] (const char* piece, size_t pieceLength)
                                  {
                                      std::memcpy (out, piece, pieceLength);
                                      out += pieceLength;
                                  });
                            *out = '"';
                        });
}

juce::String quotePath (const juce::String& start, int length)
{
    const auto* bytes = start.toRawUTF8();
    const auto size = std::strlen (bytes);
    bool plain = size > 0 && length <= longestPath;
    for (size_t i = 0; i < size && plain; ++i)
    {
        const auto c = bytes[i];
        plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                c == '/';
    }
    if (plain)
        return "\"" + start + "\"";
    std::string shown;
    show (shown, bytes, size, static_cast<size_t> (longestQuote), Framing::path);
    return framed (std::move (shown), static_cast<size_t> (std::max (0, length)));
}

juce::String quotePath (const juce::String& path)
{
    // Its characters as a quote counts them, an escape of a step's "/" or backslash as the one it stands for.
    const auto* bytes = path.toRawUTF8();
    const auto size = std::strlen (bytes);
    size_t escapes = 0;
    for (const auto* at = static_cast<const char*> (std::memchr (bytes, '\\', size)); at != nullptr;
         at = static_cast<const char*> (std::memchr (at, '\\', size - static_cast<size_t> (at - bytes))))
    {
        if (at[1] == '/' || at[1] == '\\')
        {
            ++escapes;
            ++at;
        }
        ++at;
    }
    return quotePath (path, static_cast<int> (countCharacters (bytes, size) - escapes));
}

juce::String pathStep (const juce::String& id)
{
    if (!id.containsChar ('/') && !id.containsChar ('\\'))
        return id;
    return replaced (replaced (id, "\\", "\\\\"), "/", "\\/");
}

juce::String replaced (const juce::String& text, std::string_view from, std::string_view to)
{
    const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    size_t found = 0;
    for (auto at = bytes.find (from); !from.empty() && at != std::string_view::npos;
         at = bytes.find (from, at + from.size()))
        ++found;
    if (found == 0)
        return text;
    return writtenText (bytes.size() - found * from.size() + found * to.size(),
                        [&] (char* out)
                        {
                            size_t start = 0;
                            for (auto at = bytes.find (from); at != std::string_view::npos;
                                 at = bytes.find (from, start))
                            {
                                out = std::copy (bytes.data() + start, bytes.data() + at, out);
                                out = std::copy (to.begin(), to.end(), out);
                                start = at + from.size();
                            }
                            std::copy (bytes.begin() + static_cast<std::ptrdiff_t> (start), bytes.end(), out);
                        });
}

juce::String exceptionText (const char* what)
{
    if (what == nullptr)
        return {};
    // No more of it is read than the characters kept can take (four bytes each), and a byte to tell a cut.
    const auto most = static_cast<size_t> (longestExceptionText);
    const auto size = strnlen (what, 4 * most + 1);
    std::string shown;
    shown.reserve (size);
    const auto used = show (
        what, size, most, [&shown] (const char* piece, size_t length) { shown.append (piece, length); },
        Framing::bare);
    if (used < size)
        shown += "...";
    return textOf (shown);
}

juce::String exceptionText (const std::exception& exception)
{
    return exceptionText (exception.what());
}

juce::String fromLatin1 (const char* bytes, size_t size)
{
    if (bytes == nullptr)
        return {};
    const auto* s = reinterpret_cast<const uint8_t*> (bytes);
    // Each byte up to the first zero; one beyond ASCII takes two bytes of UTF-8.
    size = static_cast<size_t> (std::find (s, s + size, 0) - s);
    const auto beyondAscii =
        static_cast<size_t> (std::count_if (s, s + size, [] (uint8_t b) { return b >= 0x80; }));
    return writtenText (size + beyondAscii,
                        [&] (char* out)
                        {
                            for (size_t i = 0; i < size; ++i)
                            {
                                if (s[i] < 0x80)
                                {
                                    *out++ = static_cast<char> (s[i]);
                                    continue;
                                }
                                *out++ = static_cast<char> (0xc0 | (s[i] >> 6));
                                *out++ = static_cast<char> (0x80 | (s[i] & 0x3f));
                            }
                        });
}
} // namespace wr::OutsideText
