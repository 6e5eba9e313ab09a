/*
 * Keeps stored elements that went unread in lists keyed by the path of their parent, so that they
 * can be looked up, carried over or dropped by path. Elements are gathered one by one into a
 * mutable collection; the operations that combine or thin out collections leave their inputs alone
 * and build a new one, handed out as shared and const. Those results are null rather than empty,
 * so callers test the pointer. The map's sorted order is what lets a whole subtree be probed with
 * one search.
 */
#include "state/codec/UnreadElements.h"

#include "runtime/text/OutsideText.h"
#include "state/codec/DocumentIds.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <algorithm>
#include <utility>

namespace wr
{
const juce::String& UnreadElements::getServiceName()
{
    static const juce::String name ("UnreadElements");
    return name;
}

UnreadElements* UnreadElements::of (ServiceProvider* services)
{
    return services != nullptr ? services->find<UnreadElements> (getServiceName()) : nullptr;
}

void UnreadElements::add (const juce::String& parentPath, juce::ValueTree element)
{
    // The first element at a path creates its list, so no key has an empty list; `isEmpty` and
    // `holdsWithin` rely on that.
    m_byPath[parentPath].push_back (std::move (element));
}

const std::vector<juce::ValueTree>* UnreadElements::at (const juce::String& path) const
{
    const auto found = m_byPath.find (path);
    return found != m_byPath.end() ? &found->second : nullptr;
}

// The "/" test keeps siblings apart: "a/b" is within "a", but "ab" is not.
bool UnreadElements::isWithin (const juce::String& key, const juce::String& path)
{
    // The names on a path are members' ids and list indices, none of which holds a "/".
    return path.isEmpty() || key == path ||
           (key.length() > path.length() && key.startsWith (path) && key[path.length()] == '/');
}

bool UnreadElements::holdsWithin (const juce::String& path) const
{
    if (path.isEmpty())
        return !m_byPath.empty();
    if (m_byPath.count (path) != 0)
        return true;
    // Keys below the path follow "path/" in the map's order, the first of them at its lower bound.
    const auto below = m_byPath.lower_bound (path + "/");
    return below != m_byPath.end() && isWithin (below->first, path);
}

std::shared_ptr<const UnreadElements> UnreadElements::withSubtree (const UnreadElements* current,
                                                                   const UnreadElements* from,
                                                                   const juce::String& path)
{
    auto kept = std::make_shared<UnreadElements>();
    // The elements are shared, not copied: no collection changes what it holds.
    if (current != nullptr)
        for (const auto& [key, elements] : current->m_byPath)
            if (!isWithin (key, path))
                kept->m_byPath.emplace (key, elements);
    // The two passes take disjoint keys, so `emplace` never meets one already there.
    if (from != nullptr)
        for (const auto& [key, elements] : from->m_byPath)
            if (isWithin (key, path))
                kept->m_byPath.emplace (key, elements);
    if (kept->isEmpty())
        return nullptr;
    return kept;
}
// Indices count places in the list before anything is dropped: from A, B, C, dropping 0 and 2
// leaves B. Repeated indices, indices past the end and unknown paths have no further effect.
std::shared_ptr<const UnreadElements> UnreadElements::without (const std::vector<Place>& dropped) const
{
    std::map<juce::String, std::vector<size_t>> droppedAt;
    for (const auto& place : dropped)
        droppedAt[place.path].push_back (place.index);
    auto kept = std::make_shared<UnreadElements>();
    for (const auto& [key, elements] : m_byPath)
    {
        auto found = droppedAt.find (key);
        if (found == droppedAt.end())
        {
            kept->m_byPath.emplace (key, elements);
            continue;
        }
        auto& indices = found->second;
        std::sort (indices.begin(), indices.end());
        std::vector<juce::ValueTree> left;
        for (size_t k = 0; k < elements.size(); ++k)
            if (!std::binary_search (indices.begin(), indices.end(), k))
                left.push_back (elements[k]);
        if (!left.empty())
            kept->m_byPath.emplace (key, std::move (left));
    }
    if (kept->isEmpty())
        return nullptr;
    return kept;
}

DecodeRepairs::Repair UnreadElements::repairOf (const juce::String& parentPath,
                                                const juce::ValueTree& element)
{
    DecodeRepairs::Repair repair;
    repair.path = parentPath;
    const auto& id = element[DocumentIds::id()];
    // An "id" that is not text cannot extend the path, which then stays the parent's.
    if (const auto* text = PrimitiveForms::textOf (id))
        repair.path << (repair.path.isEmpty() ? "" : "/") << OutsideText::pathStep (*text);
    else
        repair.stored = id;
    repair.other = OutsideText::quoteName (element.getType().toString());
    return repair;
}
} // namespace wr
