#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace wr::test
{
/** The element of an encoded document at a path as a load's warnings name it: member ids, and element indices
    inside lists. */
inline juce::ValueTree elementAt (juce::ValueTree tree, const juce::String& path)
{
    for (const auto& name : juce::StringArray::fromTokens (path, "/", {}))
        tree = tree.hasType ("enumeration") ? tree.getChild (name.getIntValue())
                                            : tree.getChildWithProperty ("id", name);
    return tree;
}
} // namespace wr::test
