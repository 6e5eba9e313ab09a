#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <initializer_list>
#include <utility>

namespace wr::test
{
/** One section of a system-information report: its title, then its rows in order. */
inline juce::ValueTree reportSection (const juce::String& title,
                                      std::initializer_list<std::pair<const char*, juce::var>> rows)
{
    juce::ValueTree tree ("Section");
    tree.setProperty ("SectionTitle", title, nullptr);
    for (const auto& [name, value] : rows)
        tree.setProperty (name, value, nullptr);
    return tree;
}
} // namespace wr::test
