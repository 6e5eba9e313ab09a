#pragma once

// The characters of XML text as this program's readers take them: white space, names, the characters a
// document may hold, and character references. Depends on nothing but the standard library, so that programs
// that read files outside the plug-in (the render tool) tell XML text exactly as the plug-in does; each test
// looks at one byte, and a reference is read within a bounded window of bytes.

#include "runtime/text/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace wr::XmlNames
{
/** XML's white space: space, tab, carriage return, line feed. */
constexpr bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/** A byte that may start an element's name: a letter, '_' or ':', or a byte of a character beyond ASCII. */
constexpr bool isNameStart (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char> (c) >= 0x80;
}

/** A byte of a name after its first: what may start one, a digit, '-' or '.'. */
constexpr bool isNameByte (char c) noexcept
{
    return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

/** A byte of a name as the readers of this program's XML take it: ASCII only, as JUCE's writer writes names
    and its parser reads them in any locale (beyond ASCII it asks the locale). */
constexpr bool isAsciiNameByte (char c) noexcept
{
    return isNameByte (c) && static_cast<unsigned char> (c) < 0x80;
}

/** Whether the text is a name as the readers of this program's XML take one: a byte that may start a name,
    then name bytes, all ASCII. */
constexpr bool isAsciiName (std::string_view name) noexcept
{
    if (name.empty() || !isNameStart (name[0]) || static_cast<unsigned char> (name[0]) >= 0x80)
        return false;
    for (const char c : name.substr (1))
        if (!isAsciiNameByte (c))
            return false;
    return true;
}

/** Whether XML 1.0 (its fifth edition) lets the character start a name. */
constexpr bool isNameStartCharacter (uint32_t c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           (c >= 0xc0 && c <= 0xd6) || (c >= 0xd8 && c <= 0xf6) || (c >= 0xf8 && c <= 0x2ff) ||
           (c >= 0x370 && c <= 0x37d) || (c >= 0x37f && c <= 0x1fff) || (c >= 0x200c && c <= 0x200d) ||
           (c >= 0x2070 && c <= 0x218f) || (c >= 0x2c00 && c <= 0x2fef) || (c >= 0x3001 && c <= 0xd7ff) ||
           (c >= 0xf900 && c <= 0xfdcf) || (c >= 0xfdf0 && c <= 0xfffd) || (c >= 0x10000 && c <= 0xeffff);
}

/** Whether XML 1.0 lets the character stand in a name after its first. */
constexpr bool isNameCharacter (uint32_t c) noexcept
{
    return isNameStartCharacter (c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xb7 ||
           (c >= 0x300 && c <= 0x36f) || (c >= 0x203f && c <= 0x2040);
}

/** Whether the text is a name as XML 1.0 has them, in well-formed UTF-8: what this program's document reader
    takes, and so what its XML form can hold ("Z\u00e4hler", "\u540d\u524d" as well as "gain"). */
inline bool isName (std::string_view name) noexcept
{
    if (name.empty())
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*> (name.data());
    for (size_t i = 0; i < name.size();)
    {
        const auto length = Utf8::sequenceLength (bytes + i, name.size() - i);
        if (length == 0)
            return false;
        const auto c = Utf8::decode (bytes + i, length);
        if (i == 0 ? !isNameStartCharacter (c) : !isNameCharacter (c))
            return false;
        i += length;
    }
    return true;
}

/** Whether XML 1.0 allows the character in a document: tab, line feed, carriage return, U+0020 to U+D7FF,
    U+E000 to U+FFFD and U+10000 to U+10FFFF. */
constexpr bool isXmlCharacter (uint64_t c) noexcept
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd) ||
           (c >= 0x10000 && c <= 0x10ffff);
}

/** Whether the value is a Unicode scalar value: at most U+10FFFF, and no surrogate. */
constexpr bool isScalarValue (uint64_t c) noexcept
{
    return c <= 0x10ffff && (c < 0xd800 || c > 0xdfff);
}

/** A reference as it stands in the text: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", or "&#" decimal digits
    ";" or "&#x" hexadecimal digits ";", with at most `mostDecimalDigits` or `mostHexDigits` digits (leading
    zeros count, as JUCE's writer writes none). */
struct Reference
{
    enum class Kind
    {
        /** No reference of those forms starts here. */
        none,
        /** One of the five predefined entities: `value` is its character. */
        entity,
        /** A numeric reference: `value` is the number it names, whatever character that is (if any). */
        number
    };
    Kind kind = Kind::none;
    uint64_t value = 0;
    /** Its bytes, from the '&' to the ';'. */
    size_t length = 0;

    static constexpr size_t mostDecimalDigits = 12;
    static constexpr size_t mostHexDigits = 8;
};

/** The reference whose '&' is at `ampersand`. At most "&#" and `mostDecimalDigits` digits and ";" are looked
    at: no search beyond that, so that reading stays linear. */
inline Reference readReference (std::string_view text, size_t ampersand) noexcept
{
    if (ampersand >= text.size())
        return {};
    const auto window = text.substr (ampersand, Reference::mostDecimalDigits + 3);
    // Looked for byte by byte: a document may hold a reference every few bytes, and a library search costs
    // more to start than these few bytes take.
    size_t end = 0;
    while (end < window.size() && window[end] != ';')
        ++end;
    if (end == window.size())
        return {};
    const auto name = window.substr (1, end - 1);
    if (name.empty() || name[0] != '#')
    {
        constexpr std::pair<std::string_view, char> predefined[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, character] : predefined)
            if (name == entity)
                return {Reference::Kind::entity, static_cast<uint64_t> (character), end + 1};
        return {};
    }
    if (name.size() < 2)
        return {};
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const auto digits = name.substr (hex ? 2 : 1);
    if (digits.empty() || digits.size() > (hex ? Reference::mostHexDigits : Reference::mostDecimalDigits))
        return {};
    uint64_t value = 0;
    for (const auto c : digits)
    {
        uint64_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint64_t> (c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<uint64_t> (c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<uint64_t> (c - 'A' + 10);
        else
            return {};
        value = value * (hex ? 16u : 10u) + digit;
    }
    return {Reference::Kind::number, value, end + 1};
}
} // namespace wr::XmlNames
