#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace wr
{
namespace PlainXml
{
    /** The characters as bits by their number, from `from` to `from` + 63. */
    constexpr uint64_t bitsOf (std::string_view characters, uint64_t from) noexcept
    {
        uint64_t bits = 0;
        for (const char c : characters)
        {
            const auto code = static_cast<uint64_t> (static_cast<unsigned char> (c));
            if (code >= from && code < from + 64)
                bits |= uint64_t (1) << (code - from);
        }
        return bits;
    }
    /** What the library's XML writer writes as itself (`XmlTextWriter::libraryWritesAsItself`). */
    constexpr std::string_view characters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-()_+=?!$#@[]/|*%~{}'\\";
    constexpr uint64_t below64 = bitsOf (characters, 0);
    constexpr uint64_t from64 = bitsOf (characters, 64);
} // namespace PlainXml

/** Writes a tree as the document's XML forms hold it: each element a tree node, each attribute a property
    (binary data as the library's "base64:" attribute, every other value as its text), laid out as the
    library's writer lays it out (the declaration, CR LF line ends, two spaces per level, attributes wrapped
    after 60 bytes), so that what the reader reads the writer writes:

    - characters beyond ASCII are written as UTF-8, not as character references: the reader bounds the
      references a text holds, and a long name of accented letters would otherwise pass the bound;
    - '&', '<', '>', '"' are written as the predefined entities, tab and the other control characters XML
      allows (and line ends inside attributes) as decimal references;
    - an attribute whose text holds a character XML cannot hold (a control character such as U+0001, U+FFFE,
      U+FFFF) is written under its name with `escapedTextPrefix` before it and its UTF-8 bytes in the
      library's base64 form: the document stays well-formed, and the reader gives the text back as it was
      (a reference to such a character would be read as U+FFFD). So is an attribute whose own name begins
      with the prefix, so that its name comes back whole.

    Each character is looked at once; a property is found by its name among its element's (of which a
    document read holds at most 64): the time is linear in the text written. */
class XmlTextWriter
{
public:
    /** The prefix of an attribute name whose value is text in base64 (see above). */
    static constexpr std::string_view escapedTextPrefix = "text64:";

    /** Appends the whole document: the declaration, the tree's elements, a line end. */
    static void write (const juce::ValueTree& tree, std::string& destination);

    /** Whether the library's XML writer (which earlier builds saved with) writes the character as itself:
        ASCII letters, digits, space and the punctuation . , ; : - ( ) _ + = ? ! $ # @ [ ] / | * % ~ { } ' \.
        It wrote every other character as a decimal reference. */
    static constexpr bool libraryWritesAsItself (uint64_t c) noexcept
    {
        return c < 128 && ((c < 64 ? PlainXml::below64 >> c : PlainXml::from64 >> (c - 64)) & 1u) != 0;
    }

    /** Whether the reference at `ampersand` is in a form an XML writer of the document writes (this one or
        the library's): one of the entities "&amp;", "&lt;", "&gt;", "&quot;", or a decimal reference without
        leading zeros to a character the library's writer did not write as itself. `value` is what it stands
        for, `entity` whether it is an entity. Inline: the reader asks for every reference. */
    static constexpr bool isWrittenReference (std::string_view text, size_t ampersand, uint64_t value,
                                              bool entity) noexcept
    {
        if (entity)
            return value != '\'';
        // "&#" and a digit that is no zero: the decimal form, without leading zeros.
        return ampersand + 2 < text.size() && text[ampersand + 2] >= '1' && text[ampersand + 2] <= '9' &&
               value <= 0x10ffff && !libraryWritesAsItself (value);
    }
};
} // namespace wr
