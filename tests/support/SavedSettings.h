#pragma once

// A setting as a saved state's tree holds it, found by its id: what the host's and the plug-in's tests read
// back from the bytes a save handed over.

#include <juce_data_structures/juce_data_structures.h>

namespace wr::test
{
/** The float setting of that id below `tree`, as a saved state holds it ("float" with "id" and "value"); an
    invalid tree when there is none. */
inline juce::ValueTree floatSetting (const juce::ValueTree& tree, const juce::String& id)
{
    if (tree.hasType ("float") && tree.getProperty ("id").toString() == id)
        return tree;
    for (const auto& child : tree)
        if (auto found = floatSetting (child, id); found.isValid())
            return found;
    return {};
}
} // namespace wr::test
