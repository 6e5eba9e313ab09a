#include "state/codec/DecodeMessages.h"

#include <cstring>

namespace wr::DecodeMessages
{
namespace
{
    constexpr const char* missingStart = "Missing element: ";
    constexpr const char* otherStart = "Element ";
    constexpr const char* otherMiddle = " expected, but found ";
    constexpr const char* fieldMiddle = " expects field ";
    constexpr const char* unexpectedStart = "Found unexpected element: ";

    juce::String placed (const char* preposition, const juce::String& quotedPath)
    {
        return quotedPath.isEmpty() ? juce::String() : preposition + quotedPath;
    }

    /** Whether the line holds `middle` right after a type's name (letters, digits, "_") at `from`: the
        names are the program's, so what follows them is the line's own text, never a quote's. */
    bool hasAfterName (const juce::String& line, int from, const char* middle)
    {
        auto p = line.getCharPointer() + from;
        while (juce::CharacterFunctions::isLetterOrDigit (*p) || *p == '_')
            ++p;
        return p.compareUpTo (juce::CharPointer_ASCII (middle), static_cast<int> (std::strlen (middle))) == 0;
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
    return owner + fieldMiddle + field + placed (" in ", quotedPath);
}

juce::String unexpectedElement (const juce::String& found, const juce::String& quotedPath)
{
    return unexpectedStart + found + placed (" at ", quotedPath);
}

std::optional<Kind> kindOf (const juce::String& line)
{
    if (line.startsWith (missingStart))
        return Kind::missingElement;
    if (line.startsWith (unexpectedStart))
        return Kind::unexpectedElement;
    if (line.startsWith (otherStart) &&
        hasAfterName (line, static_cast<int> (std::strlen (otherStart)), otherMiddle))
        return Kind::otherElement;
    if (hasAfterName (line, 0, fieldMiddle))
        return Kind::missingField;
    return std::nullopt;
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
    case Kind::unexpectedElement:
    default:
        return {"element was of no type expected there", "elements were of no type expected there"};
    }
}
} // namespace wr::DecodeMessages
