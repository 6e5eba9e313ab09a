#include "state/codec/UpgradeTrail.h"

#include "runtime/text/OutsideText.h"
#include "state/codec/DocumentIds.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <algorithm>
#include <utility>

namespace wr
{
namespace
{
    /** What marks a stored node with its entry: an object, which no stored document can hold, so that no
        document names an entry. A copy of a node (a step's, or its retyping) takes the mark with it, and is
        told from the node itself by the node that the entry holds. */
    struct Mark final : juce::ReferenceCountedObject
    {
        explicit Mark (int e) : entry (e) {}
        const int entry;
    };

    const juce::Identifier& markName()
    {
        static const juce::Identifier name ("upgradeTrail");
        return name;
    }
} // namespace

UpgradeTrail::UpgradeTrail (const juce::ValueTree& root)
{
    // Without recursion: a damaged document may nest as deep as the reader takes. The entries stand in the
    // order of a walk from the root down, each after its parent.
    struct Pending
    {
        juce::ValueTree node;
        int parent;
        int index;
    };
    std::vector<Pending> pending;
    for (int i = root.getNumChildren(); --i >= 0;)
        pending.push_back ({root.getChild (i), -1, i});
    while (!pending.empty())
    {
        auto next = std::move (pending.back());
        pending.pop_back();
        const int self = static_cast<int> (m_entries.size());
        m_entries.push_back ({next.node, next.node[DocumentIds::id()], next.parent, next.index});
        for (int i = next.node.getNumChildren(); --i >= 0;)
            pending.push_back ({next.node.getChild (i), self, i});
    }
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].node.setProperty (markName(), new Mark (static_cast<int> (i)), nullptr);
}

UpgradeTrail::~UpgradeTrail()
{
    for (auto& stored : m_entries)
        stored.node.removeProperty (markName(), nullptr);
}

void UpgradeTrail::unmark (juce::ValueTree& tree)
{
    std::vector<juce::ValueTree> pending{tree};
    while (!pending.empty())
    {
        auto node = std::move (pending.back());
        pending.pop_back();
        node.removeProperty (markName(), nullptr);
        for (int i = 0; i < node.getNumChildren(); ++i)
            pending.push_back (node.getChild (i));
    }
}

int UpgradeTrail::find (const juce::ValueTree& node) const
{
    const auto* mark = dynamic_cast<const Mark*> (node[markName()].getObject());
    if (mark == nullptr || mark->entry < 0 || static_cast<size_t> (mark->entry) >= m_entries.size() ||
        m_entries[static_cast<size_t> (mark->entry)].node != node)
        return -1;
    return mark->entry;
}

void UpgradeTrail::noteLookedUp (const juce::ValueTree& node)
{
    if (const int entry = find (node); entry >= 0)
        m_entries[static_cast<size_t> (entry)].lookedUp = true;
}

juce::String UpgradeTrail::pathOf (int entry) const
{
    std::vector<int> chain;
    for (int e = entry; e >= 0; e = m_entries[static_cast<size_t> (e)].parent)
        chain.push_back (e);
    juce::String path;
    for (auto e = chain.rbegin(); e != chain.rend(); ++e)
    {
        const auto& stored = m_entries[static_cast<size_t> (*e)];
        // As the decoder names the way: a member by its "id", a list's entry by its index.
        const auto* id = PrimitiveForms::textOf (stored.id);
        path << (path.isEmpty() ? "" : "/")
             << (id != nullptr ? OutsideText::pathStep (*id) : juce::String (stored.index));
    }
    return path;
}

juce::String UpgradeTrail::storedPathOf (const juce::ValueTree& element) const
{
    const int entry = find (element);
    return entry >= 0 ? pathOf (entry) : juce::String();
}

UpgradeTrail::Standing UpgradeTrail::standingOf (const juce::ValueTree& element,
                                                 const juce::String& parentPath)
{
    const int entry = find (element);
    if (entry < 0)
        return Standing::upgraded;
    auto& stored = m_entries[static_cast<size_t> (entry)];
    if (stored.lookedUp)
        return Standing::upgraded;
    // Its own step is its "id", which no step changed (none looked it up): only the way to it can differ. The
    // children of one element come one after another, each with the same text of its path, so the way is
    // made and compared once for all of them (a damaged document can hold thousands below a long name).
    const int parent = stored.parent;
    const bool sameAsLast =
        m_lastParent.entry == parent && m_lastParent.path.getCharPointer() == parentPath.getCharPointer();
    if (!sameAsLast)
    {
        m_lastParent.entry = parent;
        m_lastParent.path = parentPath;
        m_lastParent.inPlace = (parent >= 0 ? pathOf (parent) : juce::String()) == parentPath;
    }
    return m_lastParent.inPlace ? Standing::inPlace : Standing::moved;
}

void UpgradeTrail::forEachDropped (const juce::ValueTree& root,
                                   const std::function<void (const juce::ValueTree&)>& give)
{
    // Which stored elements the document still holds, from one walk over it.
    std::vector<bool> inDocument (m_entries.size(), false);
    std::vector<juce::ValueTree> pending{root};
    while (!pending.empty())
    {
        const auto node = std::move (pending.back());
        pending.pop_back();
        if (const int entry = find (node); entry >= 0)
            inDocument[static_cast<size_t> (entry)] = true;
        for (int i = 0; i < node.getNumChildren(); ++i)
            pending.push_back (node.getChild (i));
    }

    // The names known, gathered at the first element that needs them: most upgrades drop nothing stored.
    std::vector<juce::String> known;
    bool knownGathered = false;
    const auto isKnownName = [&] (const juce::String& name)
    {
        if (!std::exchange (knownGathered, true))
        {
            // A name is read once for every element of its member: its text is copied once.
            std::sort (m_readNames.begin(), m_readNames.end());
            m_readNames.erase (std::unique (m_readNames.begin(), m_readNames.end()), m_readNames.end());
            for (const auto* read : m_readNames)
                known.push_back (*read);
            for (const auto& stored : m_entries)
                if (const auto* id = PrimitiveForms::textOf (stored.id); id != nullptr && stored.lookedUp)
                    known.push_back (*id);
            std::sort (known.begin(), known.end());
            known.erase (std::unique (known.begin(), known.end()), known.end());
        }
        return std::binary_search (known.begin(), known.end(), name);
    };
    // What an element given holds goes with it: a later entry below one given is not given again.
    std::vector<bool> given (m_entries.size(), false);
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const auto& stored = m_entries[i];
        if (stored.parent >= 0 && given[static_cast<size_t> (stored.parent)])
        {
            given[i] = true;
            continue;
        }
        if (stored.lookedUp || inDocument[i])
            continue;
        const auto* id = PrimitiveForms::textOf (stored.id);
        if (id == nullptr || isKnownName (*id))
            continue;
        given[i] = true;
        give (stored.node);
    }
}
} // namespace wr
