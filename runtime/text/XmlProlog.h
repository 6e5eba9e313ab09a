#pragma once

#include "runtime/text/Utf8.h"
#include "runtime/text/XmlNames.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace wr
{
/** What XML text holds before its root element, as people and editors write presets: UTF-8 byte-order marks
    (some editors write one, some two), white space, the declaration, processing instructions and comments,
    within the first `maxBytes` bytes, each byte looked at once. Depends on nothing but the rules of outside
   text
   (`XmlNames`, `Utf8`), so that programs that read program files outside the plug-in (the render tool) tell
   XML text exactly as the plug-in does. */
struct XmlProlog
{
    /** The most bytes before the root element that are looked through. */
    static constexpr size_t maxBytes = 65536;

    enum class Found
    {
        /** A root element starts at `root`. */
        root,
        /** The data does not begin as XML text. */
        notXml,
        /** A document type declaration, which no preset holds, starts at `root`. */
        documentType,
        /** A comment does not end; it starts at `root`. */
        unendedComment,
        /** A processing instruction (the declaration among them) does not end; it starts at `root`. */
        unendedInstruction,
        /** After what only XML text holds, something that XML text holds nowhere before its root element
            (text, a CDATA section, a tag that is no element's) starts at `root`. */
        strayMarkup,
        /** The data ends before any element. */
        noElement,
        /** No element starts within the bound, and the data goes on past it. */
        beyondBound
    };
    Found found = Found::notXml;
    /** Where the root element's (or the declaration's, the stray markup's, the unended comment's or
        instruction's) first byte stands. */
    size_t root = 0;

    static constexpr bool isByteOrderMark (std::string_view text, size_t at) noexcept
    {
        return text.substr (at, Utf8::byteOrderMark.size()) == Utf8::byteOrderMark;
    }

    /** "<!DOCTYPE" with its letters in any case: XML spells it in capitals, HTML and people often not, and
        either is a declaration no preset holds. Only letters have another case: "<ADOCTYPE" is an element. */
    static constexpr bool startsWithDocumentType (std::string_view text) noexcept
    {
        constexpr std::string_view name = "<!DOCTYPE";
        if (text.size() < name.size())
            return false;
        for (size_t k = 0; k < name.size(); ++k)
        {
            const bool letter = name[k] >= 'A' && name[k] <= 'Z';
            if (text[k] != name[k] && !(letter && text[k] == name[k] - 'A' + 'a'))
                return false;
        }
        return true;
    }

    static XmlProlog scan (std::string_view text) noexcept
    {
        const auto size = text.size();
        const auto bound = std::min (size, maxBytes);
        bool isXml = false; // whether anything only XML text holds has been passed
        size_t i = 0;
        for (;;)
        {
            // Data that goes on past the bound is taken as XML text, blank lines and all, that starts too
            // late.
            if (i >= bound)
                return {size > bound ? Found::beyondBound : isXml ? Found::noElement : Found::notXml, 0};
            if (isByteOrderMark (text, i))
            {
                i += 3;
                continue;
            }
            if (XmlNames::isSpace (text[i]))
            {
                ++i;
                continue;
            }
            // Past the declaration or a comment, what stands here is named: it is what keeps the root from
            // being read.
            const auto other = [&] {
                return XmlProlog{isXml ? Found::strayMarkup : Found::notXml, isXml ? i : 0};
            };
            if (text[i] != '<')
                return other();
            if (i + 1 >= size)
                return {isXml ? Found::noElement : Found::notXml, 0};
            const auto rest = text.substr (i);
            std::string_view open, close;
            auto unended = Found::unendedInstruction;
            if (rest.substr (0, 2) == "<?")
                open = "<?", close = "?>";
            else if (rest.substr (0, 4) == "<!--")
                open = "<!--", close = "-->", unended = Found::unendedComment;
            else if (startsWithDocumentType (rest))
                return {Found::documentType, i};
            else if (XmlNames::isNameStart (text[i + 1]))
                return {Found::root, i};
            else
                return other();
            // The end is looked for after the opener ("<!-->" is no whole comment), and past the bound: an
            // unended one is named as such however long the data. The search ends at the first end found, so
            // each byte is looked at once.
            const auto end = text.find (close, i + open.size());
            if (end == std::string_view::npos)
                return {unended, i};
            if (end + close.size() > bound)
                return {Found::beyondBound, 0};
            isXml = true;
            i = end + close.size();
        }
    }
};
} // namespace wr
