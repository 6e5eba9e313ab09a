/*
 * Builds SQL from fragments that carry their text, their bound values and a possible refusal
 * together. Every combining method ends in operator+=, which keeps the values in placeholder order
 * and the first refusal alive, so a bad name deep inside a statement still marks the finished one.
 */
#include "library/database/SqlText.h"

#include "runtime/text/OutsideText.h"

#include <string>

namespace wr
{
SqlText SqlText::raw (const juce::String& text)
{
    SqlText t;
    t.m_text = text;
    return t;
}

bool SqlText::isIdentifier (const juce::String& name)
{
    if (name.isEmpty())
        return false;

    for (int i = 0; i < name.length(); ++i)
    {
        const auto c = name[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';

        // Only ASCII counts, and a digit may not lead: "t1" passes, "1t" does not.
        if (!(letter || (digit && i > 0)))
            return false;
    }

    return true;
}

SqlText SqlText::identifier (const juce::String& name)
{
    SqlText t;

    if (isIdentifier (name))
        t.m_text = name;
    else
        t.refuse ("not an SQL identifier: " + OutsideText::quote (name));

    return t;
}

SqlText SqlText::value (SqlValue v)
{
    SqlText t;
    t.m_text = "?";
    t.m_values.push_back (std::move (v));
    return t;
}

SqlText SqlText::format (const char* pattern, std::initializer_list<SqlText> parts)
{
    SqlText result;
    auto next = parts.begin();
    const juce::String p (pattern);
    int start = 0;

    for (;;)
    {
        // The search runs over the pattern alone, so a "{:}" inside an inserted part stays as it
        // is. For "DROP TABLE {:};" the placeholder is found at 11, the part follows "DROP TABLE
        // ", and the search resumes at 14, where only ";" is left.
        const int at = p.indexOf (start, "{:}");

        if (at < 0 || next == parts.end())
        {
            result += raw (p.substring (start));
            break;
        }

        result += raw (p.substring (start, at));
        result += *next++;
        start = at + 3;
    }

    return result;
}

SqlText SqlText::join (const std::vector<SqlText>& parts, const juce::String& separator)
{
    SqlText result;

    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            result += raw (separator);

        result += parts[i];
    }

    return result;
}

SqlText& SqlText::operator+= (const SqlText& other)
{
    m_text += other.m_text;
    // Appended in the same order as the text, so that the n-th "?" still belongs to the n-th
    // value.
    m_values.insert (m_values.end(), other.m_values.begin(), other.m_values.end());

    if (m_refusal.isEmpty())
        m_refusal = other.m_refusal;

    return *this;
}

SqlText& SqlText::operator+= (const char* fixedText)
{
    m_text += fixedText;
    return *this;
}

void SqlText::refuse (const juce::String& reason)
{
    if (m_refusal.isEmpty())
        m_refusal = reason.isNotEmpty() ? reason : juce::String ("refused");
}

juce::String SqlText::toDisplayString() const
{
    // Written into one buffer: the statement's text and its values come from outside, of any length.
    std::string out;
    size_t next = 0;
    const auto* text = m_text.toRawUTF8();

    for (; *text != 0; ++text)
    {
        // Comparing bytes is enough, since "?" never occurs inside a longer UTF-8 sequence. A "?"
        // beyond the last value is copied as it stands.
        if (*text != '?' || next >= m_values.size())
        {
            out += *text;
            continue;
        }

        const auto& v = m_values[next++];

        if (std::holds_alternative<std::nullptr_t> (v))
            out += "NULL";
        else if (auto* i = std::get_if<std::int64_t> (&v))
            out += std::to_string (*i);
        else
        {
            out += '\'';
            // Quotes are doubled as in an SQL literal: O'Neil becomes 'O''Neil'.
            for (const auto* c = std::get<juce::String> (v).toRawUTF8(); *c != 0; ++c)
                out.append (*c == '\'' ? 2 : 1, *c);
            out += '\'';
        }
    }

    return juce::String::fromUTF8 (out.data(), static_cast<int> (out.size()));
}
} // namespace wr
