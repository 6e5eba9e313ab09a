#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace wr
{
class TextManager;

/** One named placeholder found in a resolved text: the name between the braces, and where the placeholder
    stands (in characters, from its opening to its closing brace). */
struct PlaceholderOccurrence
{
    juce::String name;
    int start = 0;
    int length = 0;
};

/** One text of the catalogue. Registers itself with its owner on construction; the owner sets its text when
    the texts file is loaded. Read from any thread once the catalogue is loaded. */
class TextEntry
{
public:
    using Arguments = std::unordered_map<juce::String, juce::String>;

    TextEntry (TextManager& owner, const char* key);
    TextEntry (TextManager& owner, const char* key, std::initializer_list<const char*> declaredNames);

    TextEntry (const TextEntry&) = delete;
    TextEntry& operator= (const TextEntry&) = delete;

    /** The text with each placeholder whose name the map holds replaced by its value; other placeholders
        stay as written, surplus arguments are ignored. */
    juce::String format (const Arguments& arguments) const;

    TextManager* const owner;
    const juce::String id;
    juce::String text;
    bool defined = false;
    /** The names the code fills in for this entry, in declaration order. */
    const juce::StringArray declaredNames;
    std::vector<PlaceholderOccurrence> occurrences;
};
} // namespace wr
