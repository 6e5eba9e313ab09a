#pragma once

namespace wr
{
/** A pointer that observes and never owns. What it points at is owned elsewhere (a child component by its
    parent, a model by its document, a context by the editor) and outlives the holder, which never deletes
    it. Ownership in ui/ is always spelled out: `std::unique_ptr` for what a holder owns, a reference for what
    is set once and outlives it, `juce::Component::SafePointer` for a component that can go while the holder
    stays, and this for the plain pointer that is none of those (optional, or set after construction). */
template <class T> using Observed = T*;
} // namespace wr
