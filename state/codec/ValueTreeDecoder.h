#pragma once

#include "state/codec/DecodeMessages.h"
#include "state/codec/DecodeRepairs.h"
#include "state/codec/FlatTree.h"
#include "state/codec/DocumentIds.h"
#include "state/codec/ValueTreeCodecBase.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace wr
{
class HeldElements;
class UpgradeTrail;

/** Fills a value from a document tree (a juce::ValueTree or a FlatTree node; the reading rules are the same).
    Never throws: every mismatch is given to the settings (`addError`), which name the first few of each kind
    in a line and count the rest, and decoding goes on; values the document does not reach keep what they
    held. */
template <class Tree> class TreeDecoder : public Decoder<juce::ValueTree>
{
public:
    explicit TreeDecoder (ValueTreeTranscoderSettings* settings) : m_settings (settings) {}

    /** Decodes the value with the type as it is: a versioned type reads as the type it wraps. */
    void decodeAs (const Tree& tree, const TypeDescriptor& type, void* value);

    ServiceProvider* getServiceProvider() override;
    bool changesValues() const override { return false; }
    bool readsValues() const override { return false; }
    bool writesValues() const override { return true; }

    void visitPrimitive (const PrimitiveTypeDescriptor& type, void* value) override;
    ValueVisitor* beginComplex (const ComplexTypeDescriptor& type, void* value) override;
    void endComplex (const ComplexTypeDescriptor& type, void* value, ValueVisitor* sub) override;
    ValueVisitor* beginEnumeration (const EnumerationTypeDescriptor& type, void* value, int* size) override;
    void visitElement (int index, const TypeDescriptor& elementType, void* element) override;
    void endEnumeration (const EnumerationTypeDescriptor& type, void* value, ValueVisitor* sub) override;
    ValueVisitor* beginPointer (const PointerTypeDescriptor& type, void* value) override;
    void visitPointee (const TypeDescriptor& actualType, void* object) override;
    void endPointer (const PointerTypeDescriptor& type, void* value, ValueVisitor* sub) override;
    ValueVisitor* beginDiverse (const DiverseTypeDescriptor& type, void* value) override;
    void visitDiverse (const TypeDescriptor& type, void* value) override;
    void endDiverse (const DiverseTypeDescriptor& type, void* value, ValueVisitor* sub) override;
    void visitVariableValue (const VariableDescriptor& member, void* memberValue) override;

protected:
    ValueTreeTranscoderSettings* getSettings() const noexcept { return m_settings; }
    /** Names a stored element of an upgraded document as not kept where the upgrade moved what held it or
        dropped it (see UpgradeTrail), by the path it was stored at. */
    void noteUnkeptInUpgrade (const juce::ValueTree& element);

private:
    /** Reads the tree's elements from here on; the tree is read where it is, so it must outlive the reading
        (the element being visited one level up, or the template it stands for a copy of). */
    void setTrees (const Tree& tree);
    void resetTrees();

    bool check (const TypeDescriptor& type);
    /** A line of the kind, made by `line` only where the settings keep it: past the first few of a kind,
        a line costs a count (a damaged document can give one in every element, each with a quoted path). */
    template <class Line> void addError (DecodeMessages::Kind kind, Line&& line);

    /** Where a change of what the document stored is noted (see DecodeRepairs): the names of the elements
        being read, from the root's child down to this level's, as the warnings name settings. Made only when
        a repair or an error is noted. */
    juce::String pathOfCurrent() const;
    /** The same as a line names where it stands (empty at the root). The names on the way are the ones the
        type reads, and list indices. */
    juce::String quotedPathOfCurrent() const;
    void noteRepair (DecodeRepairs::Kind kind, DecodeRepairs::Repair repair);
    /** The repairs of the decoding's services, or null. */
    DecodeRepairs* repairs();
    /** Whether a repair of the kind is kept (and so worth the making: a damaged document can hold thousands
        of each); one that is not is counted here. */
    bool keepsRepair (DecodeRepairs::Kind kind);
    /** Notes a primitive's value (member `member` of the element being read, when given) that was absent or
        read as another type. */
    void noteReading (const Tree& element, const juce::String& member, const PrimitiveTypeDescriptor& type,
                      const void* value, PrimitiveForms::StoredReading reading);
    /** Notes the children that no member of the type read: second copies, and (in a tree no upgrade
        rewrote) elements no member reads, which are also kept (see `UnreadElements`). */
    void noteUnreadChildren (const ComplexTypeDescriptor& type);
    /** Keeps the child that no member reads (in the element at the path) as it was stored, where every
        form can hold it, and names it: kept, or not kept and why. */
    void keepUnread (const Tree& child, const juce::String& parentPath);
    /** Notes the children of a primitive's element (which holds none of its own) as `noteUnreadChildren`
        does; those of a list's entry are not kept, as an edit of the list moves its values. */
    void noteChildrenOfValue();
    /** Names the attributes of the element being read beyond those a document's element holds (its "id",
        "value", "version", "empty"; the root also its "timestamp"): no save writes them. More than `most`
        of them is what is looked for (a cheap count first). */
    void noteUnknownAttributes (int most);
    /** What the upgrade did to the stored elements, while an upgraded tree is read; else null. */
    UpgradeTrail* upgradeTrail() const;
    /** Whether the child that no member read (in the element at the path) is one the document's own version
        did not know either: always in a tree no step rewrote. In an upgraded one, a member of the older
        version is not, nor what a step built; one that the upgrade moved is named as not kept here. */
    bool isUnknownOfTheStoredVersion (const Tree& child, const juce::String& parentPath);
    /** The decoder of the children of the current element. One element of a level is read at a time, so
        each level keeps one for all of them. */
    TreeDecoder* children();

    /** The first child of the parent whose "id" is the text, or an invalid tree. */
    Tree findMember (const juce::String& name);
    /** The same where the child after the last one found is not it. */
    Tree searchMember (const juce::String& name);

    /** A list's element of a record type (all its members numbers or other primitives) whose element holds
        exactly its members in order, each of its type: read member by member, without a visit of each
        member's element. False (nothing read) for anything else, which the general visit reads (and
        reports). */
    bool readRecord (const Tree& element, const TypeDescriptor& type, void* value);
    /** The members of the last record type met in a list, or none where it is no record. */
    struct RecordType
    {
        const TypeDescriptor* type = nullptr;
        const ComplexTypeDescriptor* record = nullptr;
        struct Member
        {
            const PrimitiveTypeDescriptor* type;
            const juce::String* name;
            juce::Identifier typeName;
        };
        std::vector<Member> members;
        juce::Identifier name;
        /** The shape of records (see FlatTree::Node::recordShape) found to hold the type's members; 0 before
            one is. */
        uint64_t checkedShape = 0;
    };
    RecordType m_recordType;
    class RecordFiller;

    /** The elements that the parent list holds instead of children (null: its children), and the node they
        are read from, refilled for each. */
    const HeldElements* m_held = nullptr;
    juce::ValueTree m_heldElement;

    const DocumentIds::Names m_ids;
    ValueTreeTranscoderSettings* m_settings;
    /** The node whose children are the elements: referred to, not held, as taking a handle of it for each
        record and list read costs a count up and down on the node. */
    const Tree* m_parent = nullptr;
    /** The element being read, held by the caller of its visit (the child found, the list's element, the
        root): going from one element to the next makes no handle of the tree but the child's own. */
    const Tree* m_current = nullptr;
    std::unique_ptr<TreeDecoder> m_children;
    /** The level above (null at the root), whose element being read is this level's parent. */
    TreeDecoder* m_up = nullptr;
    /** The index of the list element being read, or -1 while a member is. */
    int m_listIndex = -1;
    /** The members found among the children of the parent: fewer than the children leaves some unread. */
    int m_foundMembers = 0;
    DecodeRepairs* m_repairs = nullptr;
    bool m_repairsLookedUp = false;
    /** For a parent of many children, and for finding its second copies: the children named by a text, in
        the order of their names (by the text's hash first, then the text) and, for one name, of their places,
        built on the first lookup (finding every member by a walk over the children costs their number
        squared). Sorted rather than hashed into a table, which names made to share a hash would turn into
        that cost again. Its entries point at the ids in the tree, which stays as it is while it is decoded;
        its room serves the next parent of the level, so that building it allocates nothing per child. */
    struct IndexedMember
    {
        const juce::String* id;
        uint64_t hash; // spreadHash of the id
        int index;
    };
    static uint64_t spreadHash (const juce::String& name);
    static bool nameOrder (const IndexedMember& a, const IndexedMember& b);
    static bool sameName (const IndexedMember& a, const IndexedMember& b);
    void buildMemberIndex (int count);
    std::vector<IndexedMember> m_memberIndex;
    /** Room for the places of the second copies, and for which children a member read, kept for the next
        parent of the level. */
    std::vector<int> m_secondCopies;
    std::vector<bool> m_readChildren;
    bool m_memberIndexBuilt = false;
    /** Members are written in the order the type declares them, so the next member looked up is most often
        the child after the last one found. While every lookup so far has been found there (every child
        before it names an earlier member, none this one), that child is the first of its name and one
        comparison finds it; the first miss falls back to the search for the rest of the parent. */
    int m_nextMember = 0;
    /** Types that an element's name matched, each with that name (held, so its address stays its own), in a
        slot chosen by the type's address: the elements of a level are of a dozen types or so (a record's
        members, a list's points), each met again and again. */
    struct CheckedType
    {
        const TypeDescriptor* type = nullptr;
        juce::Identifier name;
    };
    static constexpr int checkedSlotBits = 4;
    static size_t checkedSlot (const TypeDescriptor& type)
    {
        // Fibonacci hashing: the top bits of the product.
        const auto address = static_cast<uint64_t> (reinterpret_cast<uintptr_t> (&type));
        return static_cast<size_t> ((address * 0x9e3779b97f4a7c15ull) >> (64 - checkedSlotBits));
    }
    std::array<CheckedType, size_t{1} << checkedSlotBits> m_checked;
};

extern template class TreeDecoder<juce::ValueTree>;
extern template class TreeDecoder<FlatTree::Node>;

/** Decodes from a juce::ValueTree; a versioned type selects its version and runs the upgrade chain first. */
class ValueTreeDecoder : public TreeDecoder<juce::ValueTree>
{
public:
    using TreeDecoder<juce::ValueTree>::TreeDecoder;

    /** Decodes the value. A versioned type selects its version and runs the upgrade chain first. */
    void decode (const juce::ValueTree& tree, const TypeDescriptor& type, void* value);

private:
    /** Names what the upgrade dropped of the stored elements that no version knows (see UpgradeTrail). */
    void noteDroppedInUpgrade (const juce::ValueTree& root);
};
} // namespace wr
