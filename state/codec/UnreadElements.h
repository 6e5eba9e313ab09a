#pragma once

#include "runtime/service/ServiceProvider.h"
#include "state/codec/DecodeRepairs.h"

#include <juce_data_structures/juce_data_structures.h>

#include <map>
#include <memory>
#include <vector>

namespace wr
{
/** The elements of a stored document that no member of this version reads (a later version's settings, a
    damaged name), each as it was stored, by the path of the element that held it (the member ids and list
    indices from the root's child down, as a load's warnings name them; the root is ""). A load collects
    them while it decodes (the decoder finds the collection in its services under `getServiceName()`), and
    a save of that document writes each back after the known members of the element at its path: an
    open-and-save round trip holds them.

    A list's entries are named by the index they were read at. The entries of a fixed list (bands, slots)
    stay there; a wave's points are put in order and edited, and name the place each point was read from
    (`ValueVisitor::nameStoredEntries`): what a point kept follows it through the load's own sorting and
    repairs and through later edits, and a point that no document stored holds nothing kept.

    Filled by one load, then read only: a kept collection is shared, never changed (a partial load makes a
    new one, `withSubtree`). Bounded by what the reader takes of a document: every element kept is one the
    reader read. */
class UnreadElements : public Service
{
public:
    static const juce::String& getServiceName();
    static UnreadElements* of (ServiceProvider* services);

    /** Keeps a copy of the element, unread, in the element at the path. */
    void add (const juce::String& parentPath, juce::ValueTree element);

    bool isEmpty() const noexcept { return m_byPath.empty(); }

    /** The elements kept in the element at the path, in the order they were stored; null for none. */
    const std::vector<juce::ValueTree>* at (const juce::String& path) const;

    /** Whether an element is kept in the element at the path or anywhere below it. */
    bool holdsWithin (const juce::String& path) const;

    /** The elements of `current` outside the path with those of `from` at and below it: what a load that
        replaces the subtree at the path (a module preset) leaves. Either may be null; null when none is
        left. */
    static std::shared_ptr<const UnreadElements>
    withSubtree (const UnreadElements* current, const UnreadElements* from, const juce::String& path);

    /** An element kept: the path of the element it is kept in, and its place among those kept there. */
    struct Place
    {
        juce::String path;
        size_t index;
    };
    /** The elements kept here but those at the places given; null when none is left. */
    std::shared_ptr<const UnreadElements> without (const std::vector<Place>& dropped) const;

    /** How a load's warnings name an element kept in the element at the path: by the path and its "id" (or
        the "id" that is no text, in `stored`) and its type, quoted. */
    static DecodeRepairs::Repair repairOf (const juce::String& parentPath, const juce::ValueTree& element);

private:
    static bool isWithin (const juce::String& key, const juce::String& path);

    std::map<juce::String, std::vector<juce::ValueTree>> m_byPath;
};
} // namespace wr
