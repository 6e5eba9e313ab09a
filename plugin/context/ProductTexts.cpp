#include "plugin/context/ProductTexts.h"

#include <atomic>

namespace
{
std::atomic<ProductTexts::Lookup> installedLookup{nullptr};
}

void ProductTexts::setLookup (Lookup lookup)
{
    installedLookup.store (lookup);
}

juce::String ProductTexts::get (const juce::String& key)
{
    if (auto lookup = installedLookup.load())
        return lookup (key);
    return key;
}
