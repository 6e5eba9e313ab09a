#include "texts/TextEntry.h"

#include "texts/TextManager.h"

namespace wr
{
namespace
{
    juce::String keyText (const char* key)
    {
        return key == nullptr ? juce::String() : juce::String::fromUTF8 (key);
    }

    juce::StringArray namesOf (std::initializer_list<const char*> names)
    {
        juce::StringArray result;
        for (auto* name : names)
            result.add (keyText (name));
        return result;
    }
} // namespace

TextEntry::TextEntry (TextManager& o, const char* key) : TextEntry (o, key, {}) {}

TextEntry::TextEntry (TextManager& o, const char* key, std::initializer_list<const char*> names)
    : owner (&o), id (keyText (key)), declaredNames (namesOf (names))
{
    owner->registerText (*this);
}

juce::String TextEntry::format (const Arguments& arguments) const
{
    if (text.isEmpty() || arguments.empty())
        return text;

    // Backwards, so that replacing a later placeholder leaves the earlier positions valid.
    juce::String result = text;
    for (auto it = occurrences.rbegin(); it != occurrences.rend(); ++it)
    {
        const auto value = arguments.find (it->name);
        if (value != arguments.end())
            result = result.replaceSection (it->start, it->length, value->second);
    }
    return result;
}
} // namespace wr
