#pragma once

// What the load tests look for in a stored document, and what they expect of a refusal of bytes that do not
// read as a tree.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

namespace wr::test
{
/** The first element below `tree` of the type whose "id" is the text, or an invalid tree. */
inline juce::ValueTree findMember (const juce::ValueTree& tree, const juce::Identifier& type,
                                   const juce::String& id)
{
    for (int i = 0; i < tree.getNumChildren(); ++i)
    {
        const auto child = tree.getChild (i);
        if (child.hasType (type) && child["id"].toString() == id)
            return child;
        if (auto found = findMember (child, type, id); found.isValid())
            return found;
    }
    return {};
}

/** A load of data that does not read is refused with one error that says what is damaged, or the limit a
    count passes, not as an invalid tree. */
inline ::testing::AssertionResult refusedAsUnreadable (bool success, const juce::StringArray& errors)
{
    if (success)
        return ::testing::AssertionFailure() << "it loaded";
    if (errors.size() != 1)
        return ::testing::AssertionFailure() << errors.size() << " errors: " << errors.joinIntoString (" | ");
    if (!errors[0].startsWith ("The document's data is ") && !errors[0].startsWith ("The document holds "))
        return ::testing::AssertionFailure() << errors[0];
    return ::testing::AssertionSuccess();
}
} // namespace wr::test
