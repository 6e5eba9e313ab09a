#include "state/codec/ValueTreeDecoder.h"

#include "runtime/text/OutsideText.h"
#include "runtime/text/XmlNames.h"
#include "state/codec/DecodeMessages.h"
#include "state/codec/DocumentIds.h"
#include "state/codec/UnreadElements.h"
#include "state/codec/UpgradeTrail.h"
#include "state/codec/ValueTreeAccessor.h"
#include "state/types/ComplexTypeDescriptor.h"
#include "state/types/DiverseTypeDescriptor.h"
#include "state/types/PrimitiveTypeDescriptor.h"
#include "state/types/VersionedTypeDescriptor.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace wr
{
namespace
{
    /** Whether the element's "id" is exactly the text. Only a text names a member: the library turns some
       numbers into text with undefined results. */
    bool isMemberNamed (const juce::ValueTree& element, const juce::Identifier& id, const juce::String& name)
    {
        return PrimitiveForms::isText (element[id], name);
    }

    bool isMemberNamed (const FlatTree::Node& element, const juce::Identifier& id, const juce::String& name)
    {
        return element.isText (id, name);
    }

    /** Whether the element is of the type, without a copy of the element's type name. */
    bool hasType (const juce::ValueTree& element, const juce::Identifier& type)
    {
        return element.hasType (type);
    }

    bool hasType (const FlatTree::Node& element, const juce::Identifier& type)
    {
        return element.getType() == type;
    }

    const HeldElements* heldElementsOf (const juce::ValueTree& list)
    {
        return HeldElements::of (list);
    }

    /** Flat trees are read from stored bytes, which hold no elements of a converter. */
    const HeldElements* heldElementsOf (const FlatTree::Node&)
    {
        return nullptr;
    }

    /** The tree whose content a node holds: the template of a node that stands for a copy of one, else the
       node itself. A held node has the copy's type and every property that the decoder reads, so only reading
       its children needs the template. */
    const juce::ValueTree& contentOf (const juce::ValueTree& node)
    {
        const auto* held = HeldTemplate::of (node);
        return held != nullptr ? held->getTree() : node;
    }

    /** Neither do they hold templates. */
    const FlatTree::Node& contentOf (const FlatTree::Node& node)
    {
        return node;
    }

    /** A tree of its own with the element's content: what is decoded is taken apart afterwards. */
    juce::ValueTree copyOf (const juce::ValueTree& element)
    {
        return element.createCopy();
    }

    juce::ValueTree copyOf (const FlatTree::Node& element)
    {
        return element.toValueTree();
    }

    /** A name the XML reader takes: one of XML 1.0, of no character a name shows by number (which ends it
        there, for the damage to name it). */
    bool isXmlName (const juce::String& name)
    {
        if (!XmlNames::isName ({name.toRawUTF8(), name.getNumBytesAsUTF8()}))
            return false;
        for (auto p = name.getCharPointer(); !p.isEmpty();)
            if (OutsideText::isShownByNumberInName (static_cast<uint32_t> (p.getAndAdvance())))
                return false;
        return true;
    }

    /** The kind of line that names the element as not kept where a reader did not read what it held as
        it was stored (see FlatTree::Node::readAsOther; only stored bytes are read so), or none. */
    std::optional<DecodeRepairs::Kind> kindReadAsOther (uint8_t what)
    {
        if ((what & FlatTree::damagedName) != 0)
            return DecodeRepairs::Kind::unkeptName;
        if ((what & FlatTree::heldText) != 0)
            return DecodeRepairs::Kind::unkeptText;
        return std::nullopt;
    }

    /** A tree copied from stored bytes to be upgraded says so as the flat tree did (see
        FlatTree::Node::toValueTreeNotingReadAsOther). */
    std::optional<DecodeRepairs::Kind> readAsOtherKindOf (const juce::ValueTree& element)
    {
        return kindReadAsOther (FlatTree::Node::readAsOtherOf (element));
    }

    std::optional<DecodeRepairs::Kind> readAsOtherKindOf (const FlatTree::Node& element)
    {
        return kindReadAsOther (element.readAsOther());
    }

    bool holdsList (const juce::var& value)
    {
        return value.isArray();
    }

    /** Whether every form of the document can hold the element as it is, all the way down: the binary form
        holds any name and value; the XML form only the names its reader takes, and no list value (its writer
        writes "[Array]"). The kind of line that names an element that is not kept for it, or none. */
    std::optional<DecodeRepairs::Kind> unkeptKindOf (const juce::ValueTree& element)
    {
        if (!isXmlName (element.getType().toString()))
            return DecodeRepairs::Kind::unkeptMember;
        std::optional<DecodeRepairs::Kind> kind;
        for (int i = 0; i < element.getNumProperties(); ++i)
        {
            const auto name = element.getPropertyName (i);
            if (!isXmlName (name.toString()))
                return DecodeRepairs::Kind::unkeptMember;
            if (holdsList (element[name]))
                kind = DecodeRepairs::Kind::unkeptValue;
        }
        for (const auto& child : element)
            if (const auto inChild = unkeptKindOf (child))
            {
                if (*inChild == DecodeRepairs::Kind::unkeptMember)
                    return inChild;
                kind = inChild;
            }
        return kind;
    }
} // namespace

template <class Tree>
void TreeDecoder<Tree>::decodeAs (const Tree& tree, const TypeDescriptor& type, void* value)
{
    setTrees (tree);
    type.visit (*this, value);
    resetTrees();
}

template <class Tree> void TreeDecoder<Tree>::setTrees (const Tree& tree)
{
    m_parent = &contentOf (tree);
    m_current = &tree;
    m_held = nullptr;
    m_memberIndexBuilt = false;
    m_nextMember = 0;
    m_foundMembers = 0;
    m_listIndex = -1;
}

template <class Tree> void TreeDecoder<Tree>::resetTrees()
{
    m_parent = nullptr;
    m_current = nullptr;
}

template <class Tree> ServiceProvider* TreeDecoder<Tree>::getServiceProvider()
{
    return m_settings != nullptr ? m_settings->getServiceProvider() : nullptr;
}

template <class Tree>
template <class Line>
void TreeDecoder<Tree>::addError (DecodeMessages::Kind kind, Line&& line)
{
    if (m_settings == nullptr)
        return;
    if (m_settings->keeps (kind))
        m_settings->addError (kind, line());
    else
        m_settings->countError (kind);
}

template <class Tree> TreeDecoder<Tree>* TreeDecoder<Tree>::children()
{
    if (m_children == nullptr)
    {
        m_children = std::make_unique<TreeDecoder> (m_settings);
        m_children->m_up = this;
    }
    m_children->setTrees (*m_current);
    return m_children.get();
}

template <class Tree> bool TreeDecoder<Tree>::check (const TypeDescriptor& type)
{
    if (!m_current->isValid())
    {
        addError (DecodeMessages::Kind::missingElement,
                  [&] { return DecodeMessages::missingElement (type.m_name, quotedPathOfCurrent()); });
        return false;
    }
    // Once a name has matched a type, its pooled identifier matches it again by address, without comparing
    // the texts, and without the copy of the name that a juce::ValueTree gives for its type.
    auto& checked = m_checked[checkedSlot (type)];
    if (checked.type == &type && hasType (*m_current, checked.name))
        return true;
    const auto& found = m_current->getType(); // a juce::ValueTree's is a temporary whose life this extends
    if (found.toString() != type.m_name)
    {
        addError (DecodeMessages::Kind::otherElement,
                  [&]
                  {
                      return DecodeMessages::otherElement (
                          type.m_name, OutsideText::quoteName (found.toString()), quotedPathOfCurrent());
                  });
        return false;
    }
    checked = {&type, found};
    return true;
}

template <class Tree>
void TreeDecoder<Tree>::visitPrimitive (const PrimitiveTypeDescriptor& type, void* value)
{
    if (!check (type))
        return;
    auto reading = PrimitiveForms::StoredReading::absent;
    if constexpr (std::is_same_v<Tree, FlatTree::Node>)
        reading = m_current->readValue (m_ids.value, type, value);
    else if (const auto* stored = m_current->getPropertyPointer (m_ids.value))
        reading = PrimitiveForms::readStoredValue (type, *stored, value);
    if (reading != PrimitiveForms::StoredReading::asStored)
        noteReading (*m_current, {}, type, value, reading);
    // An "id" and its "value" (a list's entry has no "id").
    noteUnknownAttributes (m_listIndex < 0 ? 2 : 1);
    if (m_current->getNumChildren() != 0)
        noteChildrenOfValue();
}

template <class Tree> juce::String TreeDecoder<Tree>::pathOfCurrent() const
{
    // Below the root, whose "id" (if it has one) is the document's and no setting's: every name on the way
    // is then one a member was found by, or a list's index.
    std::vector<const TreeDecoder*> levels;
    for (const auto* level = this; level != nullptr && level->m_up != nullptr; level = level->m_up)
        levels.push_back (level);
    juce::String path;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
    {
        const auto* decoder = *level;
        if (decoder->m_current == nullptr || !decoder->m_current->isValid())
            continue;
        juce::String name;
        if (decoder->m_listIndex >= 0)
            name = juce::String (decoder->m_listIndex);
        else if (const auto* id = PrimitiveForms::textOf ((*decoder->m_current)[m_ids.id]))
            name = OutsideText::pathStep (*id);
        if (name.isNotEmpty())
            path << (path.isEmpty() ? "" : "/") << name;
    }
    return path;
}

template <class Tree> juce::String TreeDecoder<Tree>::quotedPathOfCurrent() const
{
    const auto path = pathOfCurrent();
    return path.isEmpty() ? path : OutsideText::quotePath (path);
}

template <class Tree> DecodeRepairs* TreeDecoder<Tree>::repairs()
{
    if (!m_repairsLookedUp)
    {
        m_repairs = DecodeRepairs::of (getServiceProvider());
        m_repairsLookedUp = true;
    }
    return m_repairs;
}

template <class Tree> bool TreeDecoder<Tree>::keepsRepair (DecodeRepairs::Kind kind)
{
    auto* noted = repairs();
    if (noted == nullptr)
        return false;
    if (noted->getKept (kind).size() < static_cast<size_t> (CappedList::named))
        return true;
    noted->add (kind, {});
    return false;
}

template <class Tree>
void TreeDecoder<Tree>::noteRepair (DecodeRepairs::Kind kind, DecodeRepairs::Repair repair)
{
    if (auto* noted = repairs())
        noted->add (kind, std::move (repair));
}

template <class Tree>
void TreeDecoder<Tree>::noteReading (const Tree& element, const juce::String& member,
                                     const PrimitiveTypeDescriptor& type, const void* value,
                                     PrimitiveForms::StoredReading reading)
{
    const auto kind = reading == PrimitiveForms::StoredReading::absent ? DecodeRepairs::Kind::noValue
                                                                       : DecodeRepairs::Kind::otherType;
    if (!keepsRepair (kind))
        return;
    DecodeRepairs::Repair repair;
    repair.path = pathOfCurrent();
    if (member.isNotEmpty())
        repair.path << (repair.path.isEmpty() ? "" : "/") << member;
    repair.now = type.toVar (value);
    if (reading == PrimitiveForms::StoredReading::absent)
    {
        // What the element holds instead, such as a value under a damaged name.
        juce::StringArray others;
        for (int i = 0; i < element.getNumProperties(); ++i)
            if (const auto name = element.getPropertyName (i); name != m_ids.id)
                others.add (OutsideText::quoteName (name.toString()));
        repair.other = others.joinIntoString (", ");
        noteRepair (DecodeRepairs::Kind::noValue, std::move (repair));
        return;
    }
    repair.stored = storedValueOf (element, m_ids.value);
    noteRepair (DecodeRepairs::Kind::otherType, std::move (repair));
}

template <class Tree> void TreeDecoder<Tree>::noteUnreadChildren (const ComplexTypeDescriptor& type)
{
    // Members find the first child of their name: a later child of a name a member has is a second copy. In
    // the index the children of one name stand together in their order, the first of them the one read. Of
    // a name no member has, every child is unread alike: none is a copy of something read.
    if (!m_memberIndexBuilt)
        buildMemberIndex (m_parent->getNumChildren());
    const int count = m_parent->getNumChildren();
    auto& copies = m_secondCopies;
    copies.clear();
    auto& read = m_readChildren;
    read.assign (static_cast<size_t> (count), false);
    const auto& index = m_memberIndex;
    for (const auto* member : type.getMembers())
    {
        if (member->isTransient())
            continue;
        const IndexedMember wanted{&member->m_name, spreadHash (member->m_name), -1};
        for (auto found = std::lower_bound (index.begin(), index.end(), wanted, nameOrder);
             found != index.end() && sameName (*found, wanted); ++found)
        {
            if (read[static_cast<size_t> (found->index)])
                continue;
            if (found != index.begin() && sameName (*(found - 1), wanted))
                copies.push_back (found->index);
            read[static_cast<size_t> (found->index)] = true;
        }
    }
    // Noted in the order the children stand in, as the report names them.
    std::sort (copies.begin(), copies.end());
    for (const int i : copies)
    {
        if (!keepsRepair (DecodeRepairs::Kind::secondCopy))
            continue;
        const auto child = m_parent->getChild (i);
        DecodeRepairs::Repair repair;
        repair.path = m_up != nullptr ? m_up->pathOfCurrent() : juce::String();
        repair.path << (repair.path.isEmpty() ? "" : "/")
                    << OutsideText::pathStep (*PrimitiveForms::textOf (child[m_ids.id]));
        repair.stored = storedValueOf (child, m_ids.value);
        noteRepair (DecodeRepairs::Kind::secondCopy, std::move (repair));
    }

    // The rest that no member read: children of a name no member has, and children named by no text. An
    // upgraded tree holds its older version's members beside the newest's, which are not unknown.
    auto* trail = upgradeTrail();
    if (trail == nullptr && m_settings != nullptr && m_settings->isUpgraded())
        return;
    // Each is kept as it was stored, for the saves of the document to write back where it stood; only the
    // first few are named.
    juce::String parentPath;
    bool parentPathMade = false;
    for (int i = 0; i < count; ++i)
    {
        if (read[static_cast<size_t> (i)])
            continue;
        if (!std::exchange (parentPathMade, true))
            parentPath = m_up != nullptr ? m_up->pathOfCurrent() : juce::String();
        const auto child = m_parent->getChild (i);
        if (isUnknownOfTheStoredVersion (child, parentPath))
            keepUnread (child, parentPath);
    }
}

template <class Tree> UpgradeTrail* TreeDecoder<Tree>::upgradeTrail() const
{
    // Only a juce::ValueTree is upgraded: stored bytes are read as a flat tree only at the newest version.
    if constexpr (std::is_same_v<Tree, juce::ValueTree>)
        if (m_settings != nullptr && m_settings->isUpgraded())
            return m_settings->getUpgradeTrail();
    return nullptr;
}

template <class Tree>
bool TreeDecoder<Tree>::isUnknownOfTheStoredVersion (const Tree& child, const juce::String& parentPath)
{
    auto* trail = upgradeTrail();
    if (trail == nullptr)
        return true;
    if constexpr (std::is_same_v<Tree, juce::ValueTree>)
    {
        switch (trail->standingOf (child, parentPath))
        {
        case UpgradeTrail::Standing::upgraded:
            return false;
        case UpgradeTrail::Standing::moved:
            noteUnkeptInUpgrade (child);
            return false;
        case UpgradeTrail::Standing::inPlace:
            break;
        }
    }
    return true;
}

template <class Tree> void TreeDecoder<Tree>::noteUnkeptInUpgrade (const juce::ValueTree& element)
{
    auto* trail = m_settings != nullptr ? m_settings->getUpgradeTrail() : nullptr;
    if (trail == nullptr || !keepsRepair (DecodeRepairs::Kind::unkeptInUpgrade))
        return;
    // Named where it was stored: no step reached it, so its "id" is still the one its path ends in.
    DecodeRepairs::Repair repair;
    repair.path = trail->storedPathOf (element);
    repair.other = OutsideText::quoteName (element.getType().toString());
    noteRepair (DecodeRepairs::Kind::unkeptInUpgrade, std::move (repair));
}

template <class Tree> void TreeDecoder<Tree>::keepUnread (const Tree& child, const juce::String& parentPath)
{
    auto* unread = UnreadElements::of (getServiceProvider());
    auto copy = copyOf (child);
    // A stored element of an upgraded tree carries the mark of the upgrade's trail, which is no part of it.
    if (upgradeTrail() != nullptr)
        UpgradeTrail::unmark (copy);
    auto unkept = readAsOtherKindOf (child);
    if (!unkept)
        unkept = unkeptKindOf (copy);
    const auto kind = unkept.value_or (DecodeRepairs::Kind::unknownMember);
    if (!keepsRepair (kind))
    {
        if (unread != nullptr && !unkept)
            unread->add (parentPath, std::move (copy));
        return;
    }
    auto repair = UnreadElements::repairOf (parentPath, copy);
    if (unread != nullptr && !unkept)
    {
        repair.kept = copy;
        unread->add (parentPath, std::move (copy));
    }
    noteRepair (kind, std::move (repair));
}

template <class Tree> void TreeDecoder<Tree>::noteChildrenOfValue()
{
    if (upgradeTrail() == nullptr && m_settings != nullptr && m_settings->isUpgraded())
        return;
    const auto path = pathOfCurrent();
    for (int i = 0; i < m_current->getNumChildren(); ++i)
    {
        const auto child = m_current->getChild (i);
        if (!isUnknownOfTheStoredVersion (child, path))
            continue;
        if (m_listIndex < 0)
        {
            keepUnread (child, path);
            continue;
        }
        if (keepsRepair (DecodeRepairs::Kind::unkeptInEntry))
            noteRepair (DecodeRepairs::Kind::unkeptInEntry, UnreadElements::repairOf (path, copyOf (child)));
    }
}

template <class Tree> void TreeDecoder<Tree>::noteUnknownAttributes (int most)
{
    const auto& element = *m_current;
    const int count = element.getNumProperties();
    if (count <= most || (m_settings != nullptr && m_settings->isUpgraded() && upgradeTrail() == nullptr))
        return;
    static const juce::Identifier timestamp ("timestamp");
    for (int i = 0; i < count; ++i)
    {
        const auto name = element.getPropertyName (i);
        if (name == m_ids.id || name == m_ids.value || name == m_ids.version || name == m_ids.empty ||
            (m_up == nullptr && name == timestamp))
            continue;
        // What an upgrade step's converter carries (held elements or a template) is an object, which no
        // stored document holds.
        if (element[name].isObject())
            continue;
        if (!keepsRepair (DecodeRepairs::Kind::unkeptAttribute))
            continue;
        DecodeRepairs::Repair repair;
        repair.path = pathOfCurrent();
        repair.other = OutsideText::quoteName (name.toString());
        noteRepair (DecodeRepairs::Kind::unkeptAttribute, std::move (repair));
    }
}

template <class Tree> ValueVisitor* TreeDecoder<Tree>::beginComplex (const ComplexTypeDescriptor& type, void*)
{
    if (!check (type))
        return nullptr;
    // An "id" (and "empty" for a pointer's); the root also its "version" and "timestamp".
    noteUnknownAttributes (m_up == nullptr ? 0 : 1);
    if (m_current->getNumChildren() == 0 && m_current->getNumProperties() == 0)
        return nullptr;
    return children();
}

template <class Tree>
void TreeDecoder<Tree>::endComplex (const ComplexTypeDescriptor& type, void* value, ValueVisitor* sub)
{
    // A child that no member read is a second copy, a member of another version (in an upgraded tree), or
    // one that no member of this build knows.
    if (sub == m_children.get() && sub != nullptr &&
        m_children->m_foundMembers < m_children->m_parent->getNumChildren())
        m_children->noteUnreadChildren (type);
    type.finishReading (value, getServiceProvider());
}

template <class Tree> inline Tree TreeDecoder<Tree>::findMember (const juce::String& name)
{
    // One handle, returned as it is: moving a juce::ValueTree handle is a call that searches its listeners.
    const bool inOrder = m_nextMember >= 0 && m_nextMember < m_parent->getNumChildren();
    Tree child = inOrder ? m_parent->getChild (m_nextMember) : Tree();
    if (inOrder && isMemberNamed (child, m_ids.id, name))
        ++m_nextMember;
    else
        child = searchMember (name);
    return child;
}

template <class Tree> Tree TreeDecoder<Tree>::searchMember (const juce::String& name)
{
    m_nextMember = -1;
    const int count = m_parent->getNumChildren();
    constexpr int fewChildren = 8;
    if (count <= fewChildren)
    {
        for (int i = 0; i < count; ++i)
        {
            auto child = m_parent->getChild (i);
            if (isMemberNamed (child, m_ids.id, name))
                return child;
        }
        return Tree();
    }
    if (!m_memberIndexBuilt)
        buildMemberIndex (count);
    const IndexedMember wanted{&name, spreadHash (name), -1};
    const auto found = std::lower_bound (m_memberIndex.begin(), m_memberIndex.end(), wanted, nameOrder);
    return found != m_memberIndex.end() && sameName (*found, wanted) ? m_parent->getChild (found->index)
                                                                     : Tree();
}

template <class Tree> uint64_t TreeDecoder<Tree>::spreadHash (const juce::String& name)
{
    // The library's hash of names that differ in their last characters ("unread1", "unread2") differ in
    // their low bits alone: their order is a pattern that a sort takes its slowest way through. Mixed so
    // (a mixing that maps no two hashes onto one), any names' hashes come in no order.
    auto x = static_cast<uint64_t> (name.hash());
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

template <class Tree> bool TreeDecoder<Tree>::nameOrder (const IndexedMember& a, const IndexedMember& b)
{
    // Texts the library finds equal have equal hashes (it hashes the characters it decodes), so the hash
    // tells most names apart without a look at their characters. Stored texts are valid UTF-8 (the readers
    // refuse or replace anything else), whose bytes compare as the characters they encode.
    if (a.hash != b.hash)
        return a.hash < b.hash;
    const int order = std::strcmp (a.id->toRawUTF8(), b.id->toRawUTF8());
    return order != 0 ? order < 0 : a.index < b.index;
}

template <class Tree> bool TreeDecoder<Tree>::sameName (const IndexedMember& a, const IndexedMember& b)
{
    return a.hash == b.hash && std::strcmp (a.id->toRawUTF8(), b.id->toRawUTF8()) == 0;
}

template <class Tree> void TreeDecoder<Tree>::buildMemberIndex (int count)
{
    m_memberIndexBuilt = true;
    m_memberIndex.clear();
    for (int i = 0; i < count; ++i)
    {
        // The parent holds the child, so the reference into its properties outlives this copy of it.
        const auto& id = m_parent->getChild (i)[m_ids.id];
        if (const auto* text = PrimitiveForms::textOf (id))
            m_memberIndex.push_back ({text, spreadHash (*text), i});
    }
    // (Through a lambda, which the sort inlines, as it does not a function's address.)
    std::sort (m_memberIndex.begin(), m_memberIndex.end(),
               [] (const IndexedMember& a, const IndexedMember& b) { return nameOrder (a, b); });
}

template <class Tree>
void TreeDecoder<Tree>::visitVariableValue (const VariableDescriptor& member, void* memberValue)
{
    const Tree found = findMember (member.m_name);
    m_current = &found;
    m_listIndex = -1;
    if (found.isValid())
    {
        ++m_foundMembers;
        if (auto* trail = upgradeTrail())
            trail->noteReadName (member.m_name);
        member.m_type->visit (*this, memberValue);
    }
    else
        addError (DecodeMessages::Kind::missingField,
                  [&]
                  {
                      return DecodeMessages::missingField (
                          member.m_owner != nullptr ? member.m_owner->m_name : juce::String(), member.m_name,
                          m_up != nullptr ? m_up->quotedPathOfCurrent() : juce::String());
                  });
}

template <class Tree>
ValueVisitor* TreeDecoder<Tree>::beginEnumeration (const EnumerationTypeDescriptor& type, void* value, int*)
{
    if (!check (type))
    {
        type.setSize (value, 0);
        return nullptr;
    }
    noteUnknownAttributes (1);
    const auto* held = heldElementsOf (*m_current);
    const int count = held != nullptr ? held->getCount() : contentOf (*m_current).getNumChildren();
    // Only the elements the value holds are read: what lies past them is dropped unread, and so nothing is
    // said of it but its count, in the line that names the list.
    const int most = type.getMaximumSize();
    const bool surplus = most >= 0 && count > most;
    type.setSize (value, surplus ? most : count);
    const bool points = type.getSurplus() == EnumerationTypeDescriptor::Surplus::points;
    if (surplus && (points || std::is_same_v<Tree, FlatTree::Node>))
    {
        DecodeRepairs::Repair repair;
        // A wave's points are named by the wave.
        repair.path = !points ? pathOfCurrent() : m_up != nullptr ? m_up->pathOfCurrent() : juce::String();
        repair.stored = count;
        repair.now = most;
        noteRepair (points ? DecodeRepairs::Kind::surplusPoints : DecodeRepairs::Kind::surplusEntries,
                    std::move (repair));
    }
    auto* elements = children();
    elements->m_held = held;
    return elements;
}

template <class Tree>
void TreeDecoder<Tree>::visitElement (int index, const TypeDescriptor& elementType, void* element)
{
    if constexpr (std::is_same_v<Tree, juce::ValueTree>)
    {
        m_listIndex = index;
        if (m_held != nullptr)
        {
            m_held->fillElement (index, m_heldElement);
            m_current = &m_heldElement;
            elementType.visit (*this, element);
            return;
        }
    }
    const Tree child = m_parent->getChild (index);
    m_current = &child;
    m_listIndex = index;
    if constexpr (std::is_same_v<Tree, FlatTree::Node>)
        if (readRecord (child, elementType, element))
            return;
    elementType.visit (*this, element);
}

/** Reads a record's members from the children of its element, in order (see `readRecord`). */
template <class Tree>
class TreeDecoder<Tree>::RecordFiller final : public PrimitiveRecordVisitor<TransientVersionedValueVisitor>
{
public:
    RecordFiller (TreeDecoder& decoder, const Tree& element) : m_decoder (decoder), m_element (element) {}

    ServiceProvider* getServiceProvider() override { return m_decoder.getServiceProvider(); }
    bool changesValues() const override { return false; }
    bool readsValues() const override { return false; }
    bool writesValues() const override { return true; }

    void visitVariableValue (const VariableDescriptor&, void* memberValue) override
    {
        const auto& member = m_decoder.m_recordType.members[static_cast<size_t> (m_next)];
        const auto child = m_element.getChild (m_next++);
        auto reading = PrimitiveForms::StoredReading::absent;
        if constexpr (std::is_same_v<Tree, FlatTree::Node>)
            reading = child.readValue (m_decoder.m_ids.value, *member.type, memberValue);
        else if (const auto* stored = child.getPropertyPointer (m_decoder.m_ids.value))
            reading = PrimitiveForms::readStoredValue (*member.type, *stored, memberValue);
        if (reading != PrimitiveForms::StoredReading::asStored)
            m_decoder.noteReading (child, *member.name, *member.type, memberValue, reading);
    }

private:
    TreeDecoder& m_decoder;
    const Tree& m_element;
    int m_next = 0;
};

template <class Tree>
bool TreeDecoder<Tree>::readRecord (const Tree& element, const TypeDescriptor& type, void* value)
{
    auto& recordType = m_recordType;
    if (recordType.type != &type)
    {
        recordType = {};
        recordType.type = &type;
        const auto* record = dynamic_cast<const ComplexTypeDescriptor*> (&type);
        if (record == nullptr)
            return false;
        for (const auto* member : record->getMembers())
        {
            if (member->isTransient())
                continue;
            const auto* primitive = dynamic_cast<const PrimitiveTypeDescriptor*> (member->m_type);
            if (primitive == nullptr)
            {
                recordType.members.clear();
                return false;
            }
            recordType.members.push_back ({primitive, &member->m_name, juce::Identifier (primitive->m_name)});
        }
        if (recordType.members.empty())
            return false;
        recordType.record = record;
        recordType.name = juce::Identifier (type.m_name);
    }
    if (recordType.record == nullptr)
        return false;

    // The element and each member's element as the general visit finds them without a word to say: the
    // type's name, and each member's element in its place, of its type, named by its id. Every record of a
    // shape found so is so: a list of one shape is looked at once.
    uint64_t shape = 0;
    if constexpr (std::is_same_v<Tree, FlatTree::Node>)
        shape = element.recordShape();
    if (shape == 0 || shape != recordType.checkedShape)
    {
        const auto count = recordType.members.size();
        // Nothing else: an attribute or a child more is the general visit's to name.
        if (!element.isValid() || !hasType (element, recordType.name) ||
            element.getNumChildren() != static_cast<int> (count) || element.getNumProperties() != 0)
            return false;
        for (size_t i = 0; i < count; ++i)
        {
            const auto& member = recordType.members[i];
            const auto child = element.getChild (static_cast<int> (i));
            if (!hasType (child, member.typeName) || !isMemberNamed (child, m_ids.id, *member.name) ||
                child.getNumProperties() != 2 || child.getNumChildren() != 0)
                return false;
        }
        if (shape != 0)
            recordType.checkedShape = shape;
    }
    RecordFiller filler (*this, element);
    for (const auto* member : recordType.record->getMembers())
        member->accept (filler, value);
    recordType.record->finishDecoding (value);
    return true;
}

template <class Tree>
void TreeDecoder<Tree>::endEnumeration (const EnumerationTypeDescriptor& type, void* value, ValueVisitor*)
{
    type.finishDecoding (value);
}

template <class Tree>
ValueVisitor* TreeDecoder<Tree>::beginPointer (const PointerTypeDescriptor& type, void* value)
{
    const auto& subtypes = type.getSubtypes();
    subtypes.resolve();

    if (!m_current->isValid())
    {
        addError (DecodeMessages::Kind::missingElement,
                  [&] {
                      return DecodeMessages::missingElement (subtypes.getBase().getType().m_name,
                                                             quotedPathOfCurrent());
                  });
        type.deletePointee (value);
        return nullptr;
    }

    // A juce::ValueTree's type is a temporary whose life this extends; its name is read where it is.
    const auto& typeName = m_current->getType();
    const auto& found = typeName.toString();
    const SubtypeDescriptor* entry = subtypes.findByName (found);
    if (entry == nullptr)
    {
        addError (DecodeMessages::Kind::unexpectedElement,
                  [&] {
                      return DecodeMessages::unexpectedElement (OutsideText::quoteName (found),
                                                                quotedPathOfCurrent());
                  });
        type.deletePointee (value);
        return nullptr;
    }

    bool empty = false;
    if (m_current->hasProperty (m_ids.empty) &&
        PrimitiveForms::boolFromVar ((*m_current)[m_ids.empty], empty) && empty)
    {
        type.deletePointee (value);
        return nullptr;
    }

    if (type.getPointee (value) == nullptr)
        type.setPointee (value, entry->createObject());
    return this;
}

template <class Tree> void TreeDecoder<Tree>::visitPointee (const TypeDescriptor& actualType, void* object)
{
    actualType.visit (*this, object);
}

template <class Tree> void TreeDecoder<Tree>::endPointer (const PointerTypeDescriptor&, void*, ValueVisitor*)
{
}

template <class Tree> ValueVisitor* TreeDecoder<Tree>::beginDiverse (const DiverseTypeDescriptor&, void*)
{
    return this;
}

template <class Tree> void TreeDecoder<Tree>::visitDiverse (const TypeDescriptor& type, void* value)
{
    type.visit (*this, value);
}

template <class Tree> void TreeDecoder<Tree>::endDiverse (const DiverseTypeDescriptor&, void*, ValueVisitor*)
{
}

template class TreeDecoder<juce::ValueTree>;
template class TreeDecoder<FlatTree::Node>;

//==============================================================================
void ValueTreeDecoder::noteDroppedInUpgrade (const juce::ValueTree& root)
{
    auto* settings = getSettings();
    auto* trail = settings != nullptr ? settings->getUpgradeTrail() : nullptr;
    if (trail == nullptr)
        return;
    trail->forEachDropped (root, [this] (const juce::ValueTree& element) { noteUnkeptInUpgrade (element); });
    // What the steps copied of the stored elements took their marks along.
    juce::ValueTree upgraded (root);
    UpgradeTrail::unmark (upgraded);
}

void ValueTreeDecoder::decode (const juce::ValueTree& tree, const TypeDescriptor& type, void* value)
{
    if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&type))
    {
        ValueTreeAccessor document (tree, getSettings());
        versioned->decodeRoot (document, value);
        noteDroppedInUpgrade (tree);
        return;
    }
    decodeAs (tree, type, value);
}
} // namespace wr
