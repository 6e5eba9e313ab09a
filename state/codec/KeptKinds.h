#pragma once

#include <juce_core/juce_core.h>

#include <charconv>
#include <limits>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace wr
{
/** How the document's XML forms keep the kind of a kept element's value (see `UnreadElements`). A known
    member's value is read by its description, so its text is enough; a kept element has none, so the XML
    forms write each of its numbers, truth values and empty values under its name with its kind before it
    ("double:level", "int:count", "int64:", "bool:", "void:"), and the readers give it back as that kind. A
    text stays a text under its own name; one whose name begins as a kind's does is written escaped (as a
    name that begins as an escaped text's is), so that it is not read as one. Earlier builds read such a
    name as an attribute of its own, kept as a text. */
namespace KeptKinds
{
    /** The property a tree built for an XML form gives each element of a kept one, holding `mark()`: an
        object, which no stored document holds, under a name no XML attribute has. */
    inline const juce::Identifier& markName()
    {
        static const juce::Identifier name ("?kept");
        return name;
    }

    inline const juce::var& mark()
    {
        static const juce::var object (new juce::DynamicObject());
        return object;
    }

    inline bool isMarked (const juce::ValueTree& element)
    {
        return element[markName()].isObject();
    }

    constexpr std::string_view prefixes[] = {"int:", "int64:", "double:", "bool:", "void:"};

    /** Whether a name begins as a kind's does. */
    inline bool beginsAsKind (std::string_view name) noexcept
    {
        for (const auto prefix : prefixes)
            if (name.substr (0, prefix.size()) == prefix)
                return true;
        return false;
    }

    /** The kind's prefix and the text a kept value is written with; no prefix for a text (or what is no
        number, truth value or empty value, which a kept element never holds). */
    inline std::string_view prefixOf (const juce::var& value) noexcept
    {
        if (value.isInt())
            return prefixes[0];
        if (value.isInt64())
            return prefixes[1];
        if (value.isDouble())
            return prefixes[2];
        if (value.isBool())
            return prefixes[3];
        if (value.isVoid())
            return prefixes[4];
        return {};
    }

    inline std::string textOf (const juce::var& value)
    {
        if (value.isDouble())
        {
            // The shortest text that reads back as the same double, whatever the locale.
            char buffer[32];
            const auto written =
                std::to_chars (buffer, buffer + sizeof (buffer), static_cast<double> (value));
            return written.ec == std::errc() ? std::string (buffer, written.ptr) : std::string();
        }
        if (value.isBool())
            return static_cast<bool> (value) ? "1" : "0";
        if (value.isVoid())
            return {};
        return value.toString().toStdString();
    }

    /** Reads an attribute the XML forms wrote with its kind: where `name` begins with a kind's prefix, is
        more than it, and `text` is exactly what that kind writes, `name` becomes the rest and `value` the
        value. Otherwise the attribute is a text under its whole name. */
    inline bool read (std::string_view& name, std::string_view text, juce::var& value)
    {
        std::string_view prefix;
        for (const auto p : prefixes)
            if (name.size() > p.size() && name.substr (0, p.size()) == p)
                prefix = p;
        if (prefix.empty())
            return false;
        const auto* begin = text.data();
        const auto* end = text.data() + text.size();
        const auto whole = [end] (const std::from_chars_result& r)
        { return r.ec == std::errc() && r.ptr == end; };
        if (prefix == prefixes[0] || prefix == prefixes[1])
        {
            std::int64_t number = 0;
            if (text.empty() || !whole (std::from_chars (begin, end, number)))
                return false;
            if (prefix == prefixes[0])
            {
                if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
                    return false;
                value = static_cast<int> (number);
            }
            else
            {
                value = static_cast<juce::int64> (number);
            }
        }
        else if (prefix == prefixes[2])
        {
            double number = 0.0;
            if (text.empty() || !whole (std::from_chars (begin, end, number)))
                return false;
            value = number;
        }
        else if (prefix == prefixes[3])
        {
            if (text != "1" && text != "0")
                return false;
            value = text == "1";
        }
        else
        {
            if (!text.empty())
                return false;
            value = juce::var();
        }
        name.remove_prefix (prefix.size());
        return true;
    }
} // namespace KeptKinds
} // namespace wr
