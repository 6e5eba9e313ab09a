/*
 * Joins fixed English fragments with the caller's already quoted names and paths into one decoder
 * line per kind of mismatch, and pairs each kind with the singular and plural wording for the
 * lines that are counted instead of named.
 */
#include "state/codec/DecodeMessages.h"

namespace wr::DecodeMessages
{
namespace
{
    // The fragments carry their own spaces, so the functions below join them without adding any.
    constexpr const char* missingStart = "Missing element: ";
    constexpr const char* otherStart = "Element ";
    constexpr const char* otherMiddle = " expected, but found ";
    constexpr const char* fieldMiddle = " expects field ";
    constexpr const char* unexpectedStart = "Found unexpected element: ";

    // Gives the line's ending, or nothing at the root, where a bare " at " would otherwise be left
    // dangling.
    juce::String placed (const char* preposition, const juce::String& quotedPath)
    {
        return quotedPath.isEmpty() ? juce::String() : preposition + quotedPath;
    }
} // namespace

juce::String missingElement (const juce::String& type, const juce::String& quotedPath)
{
    return missingStart + type + placed (" at ", quotedPath);
}

juce::String otherElement (const juce::String& expected, const juce::String& found,
                           const juce::String& quotedPath)
{
    return otherStart + expected + otherMiddle + found + placed (" at ", quotedPath);
}

juce::String missingField (const juce::String& owner, const juce::String& field,
                           const juce::String& quotedPath)
{
    // With owner Osc, field gain and an empty path this gives "Osc expects field gain".
    return owner + fieldMiddle + field + placed (" in ", quotedPath);
}

juce::String unexpectedElement (const juce::String& found, const juce::String& quotedPath)
{
    return unexpectedStart + found + placed (" at ", quotedPath);
}

CappedList capped (Kind kind)
{
    switch (kind)
    {
    case Kind::missingElement:
        return {"element was missing", "elements were missing"};
    case Kind::otherElement:
        return {"element was of another type than expected", "elements were of another type than expected"};
    case Kind::missingField:
        return {"field was missing", "fields were missing"};
    // Shares its wording with default, so a value outside the enumeration still gets a list.
    case Kind::unexpectedElement:
    default:
        return {"element was of no type expected there", "elements were of no type expected there"};
    }
}
} // namespace wr::DecodeMessages
