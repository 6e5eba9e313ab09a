/*
 * Converts texts to SQL literals and back, reads integers leniently, and holds one shared
 * converter per type, built on the first `get`.
 */
#include "library/database/DatabaseStringConverter.h"

#include "runtime/text/OutsideText.h"

#include <limits>

namespace wr
{
juce::String DefaultDatabaseStringConverter<juce::String>::quote (const juce::String& text) const
{
    return "'" + OutsideText::replaced (text, "'", "''") + "'";
}

juce::String DefaultDatabaseStringConverter<juce::String>::unquote (const juce::String& sqlText) const
{
    // The outer two characters are dropped whatever they are, so shorter text has nothing to
    // strip; 'it''s' becomes it's.
    if (sqlText.length() < 2)
        return {};

    return OutsideText::replaced (sqlText.substring (1, sqlText.length() - 1), "''", "'");
}

int DefaultDatabaseStringConverter<int>::fromText (const juce::String& text) const
{
    auto p = text.getCharPointer();

    while (!p.isEmpty() && juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    bool negative = false;

    if (*p == '-' || *p == '+')
        negative = p.getAndAdvance() == '-';

    // One above the int maximum, so that the magnitude of the int minimum, 2147483648, still fits.
    // Capping at each digit keeps the 64-bit product from overflowing however many digits follow.
    constexpr std::int64_t limit = std::int64_t (std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;

    while (*p >= '0' && *p <= '9')
    {
        magnitude = std::min (limit, magnitude * 10 + (p.getAndAdvance() - '0'));
    }

    // " -12abc" stops at the letter and gives -12; "99999999999" is capped at 2147483648, then
    // clamped to 2147483647.
    const auto value = negative ? -magnitude : magnitude;
    return static_cast<int> (
        std::clamp<std::int64_t> (value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const DefaultDatabaseStringConverter<juce::String>& DefaultDatabaseStringConverter<juce::String>::get()
{
    static const DefaultDatabaseStringConverter converter;
    return converter;
}

const DefaultDatabaseStringConverter<bool>& DefaultDatabaseStringConverter<bool>::get()
{
    static const DefaultDatabaseStringConverter converter;
    return converter;
}

const DefaultDatabaseStringConverter<int>& DefaultDatabaseStringConverter<int>::get()
{
    static const DefaultDatabaseStringConverter converter;
    return converter;
}
} // namespace wr
