#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <utility>
#include <vector>

namespace wr
{
/** What the upgrade of a stored document of an older version did to the elements it stored: each element
    below the root as the document stored it (held, so that it is known by its identity wherever a step
    moves it), where it stood, and whether an upgrade step looked it up.

    The steps leave members of the older version in the tree beside the newest version's, and a member no
    setting reads is then either such a leftover or an element no version knows. A step reaches only what it
    looks up by the names and places its version had: a stored element no step looked up and no setting
    read is one no version knows. Such an element is kept where it still stands where it was stored, and
    named as not kept where the upgrade moved it or dropped it with what held it. What a step made (and
    what it copied) was never stored, and is nobody's unknown. */
class UpgradeTrail
{
public:
    /** Records the elements below the root, as they stand before the first step, and marks each (with a
        property no stored document can hold, which no save writes: see `unmark`). */
    explicit UpgradeTrail (const juce::ValueTree& root);
    /** Takes the marks off the stored elements. */
    ~UpgradeTrail();

    UpgradeTrail (const UpgradeTrail&) = delete;
    UpgradeTrail& operator= (const UpgradeTrail&) = delete;

    /** Takes the marks off the tree and all below it (a copy of a stored element, or what a step copied). */
    static void unmark (juce::ValueTree& tree);

    /** A step reached the node (found it among its parent's children by its name or place). */
    void noteLookedUp (const juce::ValueTree& node);

    /** How an element that no setting read stands. */
    enum class Standing
    {
        /** Made or reached by a step: a member of the older version, or what a step built. */
        upgraded,
        /** Stored, unknown to every step, and where it was stored: kept as a current document's are. */
        inPlace,
        /** Stored and unknown to every step, but the upgrade moved what held it. */
        moved
    };
    /** The element's standing, found unread in the element at the path (as the load's warnings name
        paths). */
    Standing standingOf (const juce::ValueTree& element, const juce::String& parentPath);

    /** The path the element was stored at (its parent's, then its own step), as `standingOf` compares. */
    juce::String storedPathOf (const juce::ValueTree& element) const;

    /** The name of a member a setting read: a stored element of that name is known to this version. */
    void noteReadName (const juce::String& name) { m_readNames.push_back (&name); }

    /** Each stored element that no step looked up, and that is no longer in the document at `root`: dropped
        by a step with what held it. Only the outermost of such elements is given (what it holds goes with
        it), and only one whose "id" no step looked up and no setting read (a member of the older version
        that a step replaced with what held it is none). */
    void forEachDropped (const juce::ValueTree& root,
                         const std::function<void (const juce::ValueTree&)>& give);

private:
    struct Entry
    {
        juce::ValueTree node;
        /** The "id" as stored: a step may rename the node. */
        juce::var id;
        int parent;
        int index;
        bool lookedUp = false;
    };
    int find (const juce::ValueTree& node) const;
    juce::String pathOf (int entry) const;
    void record (const juce::ValueTree& node, int parent);

    std::vector<Entry> m_entries;
    std::vector<const juce::String*> m_readNames;
    /** The way to the parent of the last element whose standing was asked, and whether it is the way it was
        stored at. */
    struct LastParent
    {
        int entry = -2;
        juce::String path;
        bool inPlace = false;
    };
    LastParent m_lastParent;
};
} // namespace wr
