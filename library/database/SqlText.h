#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <initializer_list>
#include <variant>
#include <vector>

namespace wr
{
/** One value bound to a "?" placeholder: SQL NULL, an integer, or a text. */
using SqlValue = std::variant<std::nullptr_t, std::int64_t, juce::String>;

/** A piece of SQL with "?" placeholders and the values bound to them, in placeholder order.

    Values never become part of the text: every value reaches SQLite through a bound parameter.
    Identifiers (table and column names) are the only names spliced into the text, and they enter
    only through `identifier`, which accepts [A-Za-z_][A-Za-z0-9_]* and otherwise marks the text
    refused, so that the statement is never run. Fixed keywords and operators enter through `raw`,
    which callers use only with texts of the program. */
class SqlText
{
public:
    SqlText() = default;

    /** A fixed fragment written by the program (keywords, operators, punctuation). */
    static SqlText raw (const juce::String& text);

    /** A table or column name; refused when it is not a plain identifier. */
    static SqlText identifier (const juce::String& name);

    /** One "?" bound to the value. */
    static SqlText value (SqlValue value);

    /** Fills a pattern: each "{:}" takes the next part in order (text and values). A pattern with
        fewer parts than placeholders keeps the surplus placeholders as text; the pattern itself is
        the program's own text. */
    static SqlText format (const char* pattern, std::initializer_list<SqlText> parts);

    /** The parts joined by the separator (a program text). */
    static SqlText join (const std::vector<SqlText>& parts, const juce::String& separator);

    static bool isIdentifier (const juce::String& name);

    SqlText& operator+= (const SqlText& other);
    SqlText& operator+= (const char* fixedText);
    friend SqlText operator+ (SqlText a, const SqlText& b) { return a += b; }
    friend SqlText operator+ (SqlText a, const char* b) { return a += b; }

    /** Marks the text refused with a reason (kept for the error message). */
    void refuse (const juce::String& reason);

    const juce::String& getText() const noexcept { return m_text; }
    const std::vector<SqlValue>& getValues() const noexcept { return m_values; }
    bool isEmpty() const noexcept { return m_text.isEmpty(); }
    bool isRefused() const noexcept { return m_refusal.isNotEmpty(); }
    const juce::String& getRefusal() const noexcept { return m_refusal; }

    /** The text with every placeholder replaced by its value written as an SQL literal, for
        messages and tests only; never run. */
    juce::String toDisplayString() const;

    bool operator== (const SqlText& other) const
    {
        return m_text == other.m_text && m_values == other.m_values && m_refusal == other.m_refusal;
    }

private:
    juce::String m_text;
    std::vector<SqlValue> m_values;
    juce::String m_refusal;
};
} // namespace wr
