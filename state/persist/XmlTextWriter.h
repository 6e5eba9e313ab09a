#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace wr
{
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
        constexpr std::string_view punctuation = " .,;:-()_+=?!$#@[]/|*%~{}'\\";
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               (c < 0x80 && punctuation.find (static_cast<char> (c)) != std::string_view::npos);
    }

    /** Whether the reference at `ampersand` is in a form an XML writer of the document writes (this one or
        the library's): one of the entities "&amp;", "&lt;", "&gt;", "&quot;", or a decimal reference without
        leading zeros to a character the library's writer did not write as itself. `length` is the
        reference's length in bytes, `value` what it stands for, `entity` whether it is an entity. */
    static bool isWrittenReference (std::string_view text, size_t ampersand, size_t length, uint64_t value,
                                    bool entity) noexcept;
};
} // namespace wr
