#pragma once

// The component trees the editor benches build beside the product's editor, as the yardsticks it is timed
// against.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr::bench
{
/** Deletes a tree built of raw children, children first. */
inline void deleteTree (std::unique_ptr<juce::Component> tree)
{
    while (tree->getNumChildComponents() > 0)
        deleteTree (std::unique_ptr<juce::Component> (tree->getChildComponent (0)));
    tree.reset();
}

/** The number of components of a tree, its root included. */
inline int countComponents (const juce::Component& c)
{
    int n = 1;
    for (auto* child : c.getChildren())
        n += countComponents (*child);
    return n;
}
} // namespace wr::bench
