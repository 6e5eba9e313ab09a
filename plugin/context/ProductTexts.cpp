/*
 * Looks a key up in an index of the catalogue that the first call builds and later calls share.
 */
#include "plugin/context/ProductTexts.h"

#include "texts/Texts.h"

#include <unordered_map>

namespace wr
{
juce::String ProductTexts::get (const juce::String& key)
{
    TextCatalogue::initialiseFromPreferences(); // loads once; a no-op afterwards

    static const auto byKey = []
    {
        std::unordered_map<juce::String, const TextEntry*> map;
        // When two entries share an id, emplace keeps the first.
        for (const auto* entry : Texts::get().getTexts())
            map.emplace (entry->id, entry);
        return map;
    }();

    const auto found = byKey.find (key);
    return found != byKey.end() ? found->second->text : key;
}
} // namespace wr
