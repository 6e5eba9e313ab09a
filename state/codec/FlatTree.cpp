/*
 * Builds the flat arrays a document is read into and answers nodes' questions from them by index.
 * A node is either a plain element or one part of a member of a run, and lookups branch on that
 * first. Texts are referred to by index plus one, 0 meaning a value held in place. Nodes fill
 * caches in the tree even from const methods, so two threads must not read one tree at once. A
 * large tree leaves its emptied arrays to a later one through a single locked spare room.
 */
#include "state/codec/FlatTree.h"
#include "state/codec/LargeRoom.h"

#include "state/types/PrimitiveTypeDescriptor.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

namespace wr
{
// The arrays in here are empty whenever the lock is free: the destructor clears its own before
// swapping them in, and reserve() swaps only while its tree's are empty. Their capacity alone is
// what is kept.
struct FlatTree::Room
{
    std::mutex lock;
    RoomArray<Element> elements;
    RoomArray<Property> properties;
    RoomArray<uint32_t> children;
    RoomArray<uint64_t> numbers;
};

FlatTree::Room& FlatTree::spareRoom()
{
    static Room room;
    return room;
}

FlatTree::~FlatTree()
{
    // Only room that is slow to fill afresh is kept (small trees fill quickly), and no more than a large
    // document's.
    constexpr size_t smallestKept = 256u * 1024u, largestKept = 24u * 1024u * 1024u;
    const auto bytes = m_elements.capacity() * sizeof (Element) +
                       m_properties.capacity() * sizeof (Property) +
                       m_children.capacity() * sizeof (uint32_t) + m_numbers.capacity() * sizeof (uint64_t);
    if (bytes < smallestKept || bytes > largestKept)
        return;
    // Emptied before the lock is taken, so the values are destroyed without making other threads
    // wait and the room receives capacity without contents.
    clear();
    auto& room = spareRoom();
    const std::lock_guard<std::mutex> guard (room.lock);
    // The room kept before goes with this tree's arrays.
    room.elements.swap (m_elements);
    room.properties.swap (m_properties);
    room.children.swap (m_children);
    room.numbers.swap (m_numbers);
}

// Appends without looking for the name, so the caller must keep names distinct: a duplicate
// property is detected by comparing these indices, and one name under two indices would slip past.
uint32_t FlatTree::addName (const juce::Identifier& name)
{
    m_names.push_back (name);
    return static_cast<uint32_t> (m_names.size() - 1);
}

void FlatTree::reserve (size_t elements, size_t properties)
{
    // Only an empty tree may swap, or its contents would go to the room and be lost to it. A tree
    // whose own element array is large enough keeps it and takes no lock.
    if (m_elements.capacity() < elements && m_elements.empty() && m_properties.empty() &&
        m_children.empty() && m_numbers.empty())
    {
        auto& room = spareRoom();
        const std::lock_guard<std::mutex> guard (room.lock);
        if (room.elements.capacity() >= elements)
        {
            m_elements.swap (room.elements);
            m_properties.swap (room.properties);
            m_children.swap (room.children);
            m_numbers.swap (room.numbers);
        }
    }
    const auto reserveLarge = [] (auto& array, size_t size)
    {
        using Item = typename std::decay_t<decltype (array)>::value_type;
        if (array.capacity() >= size)
            return;
        // As many as fill the room set aside for them.
        array.reserve (roomSize (size * sizeof (Item)) / sizeof (Item));
    };
    reserveLarge (m_elements, elements);
    reserveLarge (m_children, elements);
    reserveLarge (m_properties, properties);
    // Every number of a record is one of its properties.
    reserveLarge (m_numbers, properties);
}

// Turns the number of properties of each part into field ranges: parts with 2, 1 and 3 properties
// start at fields 0, 2 and 3, and `fields` must then hold 6.
uint32_t FlatTree::addShape (const std::vector<RecordPart>& parts, const std::vector<RecordField>& fields)
{
    Shape shape;
    uint32_t field = 0;
    for (const auto& part : parts)
    {
        shape.parts.push_back ({part.type, field, part.numProperties, part.numChildren});
        field += part.numProperties;
    }
    jassert (field == fields.size());
    for (const auto& f : fields)
    {
        // Slots count numbers only, in field order across the parts, which is the order
        // addMember() takes them in. Fields of text, real and integer get slots 0, 0 and 1, with
        // numNumbers at 2; the text's 0 is a filler.
        const bool isNumber = f.kind != FieldKind::text && f.kind != FieldKind::truth;
        shape.fields.push_back ({f.name, f.kind, f.kind == FieldKind::text ? f.constant + 1 : f.constant,
                                 isNumber ? shape.numNumbers++ : 0});
    }
    // Unique across trees and threads: a decoder that found one shape good must not take another tree's for
    // it.
    static std::atomic<uint64_t> shapes{0};
    // Starts at 1, since recordShape() answers 0 for no shape. Relaxed order is enough, as only
    // the number's uniqueness matters.
    shape.id = shapes.fetch_add (1, std::memory_order_relaxed) + 1;
    m_shapes.push_back (std::move (shape));
    return static_cast<uint32_t> (m_shapes.size() - 1);
}

void FlatTree::clear()
{
    m_names.clear();
    m_elements.clear();
    m_properties.clear();
    m_children.clear();
    m_texts.clear();
    m_shapes.clear();
    m_runs.clear();
    m_numbers.clear();
    m_readAsOther.clear();
    // The remembered matches name texts by index: left in place, they would claim equality for
    // whatever text next takes that index.
    m_matchedTexts.fill ({});
}

// Marks belong to plain elements only. A member's m_index is its run's index, which may equal that
// of an unrelated marked element, so members answer 0 before the search.
uint8_t FlatTree::Node::ownReadAsOther() const
{
    const auto& marked = m_tree->m_readAsOther;
    if (marked.empty() || m_member != plain)
        return 0;
    const auto found = std::lower_bound (marked.begin(), marked.end(), std::make_pair (m_index, uint8_t{0}));
    return found != marked.end() && found->first == m_index ? found->second : 0;
}

uint8_t FlatTree::Node::readAsOther() const
{
    const auto& marked = m_tree->m_readAsOther;
    if (marked.empty() || m_member != plain)
        return 0;
    uint8_t what = ownReadAsOther();
    for (int i = 0; i < getNumChildren(); ++i)
        what |= getChild (i).readAsOther();
    return what;
}

namespace
{
    /** What an element of a copy held that was read as another: an object, which no stored document holds. */
    struct ReadAsOtherNote final : juce::ReferenceCountedObject
    {
        explicit ReadAsOtherNote (uint8_t w) : what (w) {}
        const uint8_t what;
    };

    const juce::Identifier& readAsOtherName()
    {
        static const juce::Identifier name ("readAsOther");
        return name;
    }
} // namespace

juce::ValueTree FlatTree::Node::toValueTreeNotingReadAsOther() const
{
    auto copy = toValueTree();
    if (m_tree != nullptr && !m_tree->m_readAsOther.empty())
        noteReadAsOtherIn (copy);
    return copy;
}

void FlatTree::Node::noteReadAsOtherIn (juce::ValueTree& copy) const
{
    // The copy holds the node's children in their order, each of them the same way; without recursion, as a
    // damaged document may nest as deep as the reader takes.
    std::vector<std::pair<Node, juce::ValueTree>> pending{{*this, copy}};
    // The trees in the list are handles to the copy's own nodes, so a property set through one
    // appears in the caller's copy. Pairing child i with child i holds only while the copy's
    // children stand as they were made.
    while (!pending.empty())
    {
        auto [node, tree] = std::move (pending.back());
        pending.pop_back();
        if (const auto what = node.ownReadAsOther(); what != 0)
            tree.setProperty (readAsOtherName(), new ReadAsOtherNote (what), nullptr);
        for (int i = 0; i < node.getNumChildren(); ++i)
            pending.push_back ({node.getChild (i), tree.getChild (i)});
    }
}

uint8_t FlatTree::Node::readAsOtherOf (const juce::ValueTree& element)
{
    uint8_t what = 0;
    std::vector<juce::ValueTree> pending{element};
    while (!pending.empty())
    {
        const auto node = std::move (pending.back());
        pending.pop_back();
        // Where the property is missing, the var holds no object, the cast gives null and the
        // element adds nothing; an object of another type is passed over likewise.
        if (const auto* note = dynamic_cast<const ReadAsOtherNote*> (node[readAsOtherName()].getObject()))
            what |= note->what;
        for (int i = 0; i < node.getNumChildren(); ++i)
            pending.push_back (node.getChild (i));
    }
    return what;
}

void FlatTree::noteReadAsOther (uint32_t element, ReadAsOther what)
{
    // Kept sorted for the binary search in ownReadAsOther(). Elements marked in ascending order
    // are simply appended; a second mark on one joins its flags (1 | 2 = 3) instead of adding an
    // entry.
    const auto at =
        std::lower_bound (m_readAsOther.begin(), m_readAsOther.end(), std::make_pair (element, uint8_t{0}));
    if (at != m_readAsOther.end() && at->first == element)
        at->second |= what;
    else
        m_readAsOther.insert (at, {element, static_cast<uint8_t> (what)});
}

FlatTree::Node FlatTree::getRoot()
{
    return m_elements.empty() ? Node() : Node (this, 0);
}

//==============================================================================
const juce::Identifier& FlatTree::Node::noName()
{
    static const juce::Identifier none;
    return none;
}

const juce::var& FlatTree::Node::noValue()
{
    static const juce::var none;
    return none;
}

int FlatTree::Node::getNumProperties() const noexcept
{
    if (m_tree == nullptr)
        return 0;
    if (m_member == plain)
        return static_cast<int> (m_tree->m_elements[m_index].liveProperties);
    const auto& p = part();
    int count = 0;
    for (auto f = p.firstField; f < p.firstField + p.numFields; ++f)
        count += isRemoved (f) ? 0 : 1;
    return count;
}

juce::Identifier FlatTree::Node::getPropertyName (int index) const
{
    if (m_tree == nullptr || index < 0)
        return {};
    if (m_member != plain)
    {
        const auto& p = part();
        // The index counts only properties still present: with a, b and c, and b removed, index 1
        // passes a (leaving 0), skips b without counting it and gives c.
        for (auto f = p.firstField; f < p.firstField + p.numFields; ++f)
            if (!isRemoved (f) && index-- == 0)
                return m_tree->m_names[shape().fields[f].name];
        return {};
    }
    const auto& e = m_tree->m_elements[m_index];
    for (auto i = e.firstProperty; i < e.firstProperty + e.numProperties; ++i)
        if (!m_tree->m_properties[i].removed && index-- == 0)
            return m_tree->m_names[m_tree->m_properties[i].name];
    return {};
}

PrimitiveForms::StoredReading FlatTree::readText (uint32_t textPlusOne, const PrimitiveTypeDescriptor& type,
                                                  void* value)
{
    auto& text = m_texts[textPlusOne - 1];
    // The float descriptor is compared by address, as getInstance() hands out a reference to it.
    // Other types are read from the text afresh at each call; only a float's result is remembered.
    if (&type != &ConcretePrimitiveTypeDescriptor<float>::getInstance())
        return PrimitiveForms::readStoredValue (type, text.value, value);
    // As readStoredValue reads a text into a float (NaN, where it is no number, marks the float for the
    // loader's range check), the text's number remembered.
    if (!text.numberRead)
    {
        text.number = PrimitiveForms::storedFloatFromVar (text.value);
        text.numberRead = true;
    }
    *static_cast<float*> (value) = text.number;
    return PrimitiveForms::StoredReading::asStored;
}

PrimitiveForms::StoredReading FlatTree::Node::readValue (const juce::Identifier& name,
                                                         const PrimitiveTypeDescriptor& type,
                                                         void* value) const
{
    if (m_member != plain)
    {
        const auto* field = findField (name);
        if (field == nullptr)
            return PrimitiveForms::StoredReading::absent;
        if (field->kind == FieldKind::text)
            return m_tree->readText (field->constant, type, value);
        return PrimitiveForms::readStoredValue (type, valueOf (*field), value);
    }
    const auto* property = find (name);
    if (property == nullptr)
        return PrimitiveForms::StoredReading::absent;
    if (property->text == 0)
        return PrimitiveForms::readStoredValue (type, property->value, value);
    return m_tree->readText (property->text, type, value);
}

juce::var FlatTree::Node::getStoredValue (const juce::Identifier& name) const
{
    uint32_t text = 0;
    if (m_member != plain)
    {
        const auto* field = findField (name);
        if (field == nullptr)
            return {};
        if (field->kind != FieldKind::text)
            return valueOf (*field);
        text = field->constant;
    }
    else
    {
        const auto* property = find (name);
        if (property == nullptr)
            return {};
        if (property->text == 0)
            return property->value;
        text = property->text;
    }
    const auto& held = m_tree->m_texts[text - 1];
    // Here a double kept as its text comes back as the double; valueOf() and the copies made by
    // toValueTree() give the text.
    return held.storedNumber ? juce::var (held.stored) : held.value;
}

juce::var FlatTree::Node::valueOf (const ShapeField& field) const
{
    switch (field.kind)
    {
    case FieldKind::text:
        return m_tree->m_texts[field.constant - 1].value;
    case FieldKind::truth:
        return field.constant != 0;
    case FieldKind::integer:
        // The bits are those of a signed 64-bit value: -5 is held as 2^64 - 5, becomes -5 again as
        // an int64 and is then narrowed to int.
        return static_cast<int> (static_cast<int64_t> (numberOf (field)));
    case FieldKind::integer64:
        return static_cast<juce::int64> (numberOf (field));
    case FieldKind::real:
    {
        const auto bits = numberOf (field);
        double number = 0.0;
        std::memcpy (&number, &bits, sizeof (number));
        return number;
    }
    }
    return {};
}

const juce::var* FlatTree::Node::fieldValue (const juce::Identifier& name) const
{
    const auto* field = findField (name);
    if (field == nullptr)
        return nullptr;
    if (field->kind == FieldKind::text)
        return &m_tree->m_texts[field->constant - 1].value;
    if (field->kind == FieldKind::truth)
    {
        static const juce::var truths[] = {false, true};
        return &truths[field->constant != 0 ? 1 : 0];
    }
    auto& run = m_tree->m_runs[m_index];
    const auto& s = shape();
    // A field that gets this far is a number, so the filled vector cannot be empty and emptiness
    // means not yet made. It is sized from numMembers now, so the run must have all its members
    // before a number is first asked for by reference. Removed properties are filled in too;
    // findField() is what hides them.
    if (run.values.empty())
    {
        // Every member's at once: the vector never grows again, so a reference given out stays good.
        run.values.resize (static_cast<size_t> (run.numMembers) * s.numNumbers);
        for (uint32_t member = 0; member < run.numMembers; ++member)
            for (uint32_t part = 0; part < s.parts.size(); ++part)
            {
                const Node node (m_tree, m_index, member, part);
                const auto& p = s.parts[part];
                for (auto f = p.firstField; f < p.firstField + p.numFields; ++f)
                    if (const auto& each = s.fields[f];
                        each.kind != FieldKind::text && each.kind != FieldKind::truth)
                        run.values[member * s.numNumbers + each.slot] = node.valueOf (each);
            }
    }
    // With 2 numbers to a member, slot 1 of member 3 lies at 3 * 2 + 1 = 7.
    return &run.values[m_member * s.numNumbers + field->slot];
}

void FlatTree::Node::removeProperty (const juce::Identifier& name, juce::UndoManager*)
{
    if (m_member != plain)
    {
        const auto* field = findField (name);
        if (field == nullptr)
            return;
        auto& run = m_tree->m_runs[m_index];
        const auto numFields = shape().fields.size();
        // The flags are made for the whole run on the first removal, after which recordShape()
        // answers 0 for every member of the run, touched or not.
        if (run.removed.empty())
            run.removed.assign (run.numMembers * numFields, 0);
        run.removed[m_member * numFields + static_cast<size_t> (field - shape().fields.data())] = 1;
        return;
    }
    if (auto* property = const_cast<Property*> (find (name)))
    {
        // numProperties stays as it is, because it bounds the scan over this element's range; only
        // the live count falls. The hidden entry still makes addProperty() refuse its name.
        property->removed = 1;
        --m_tree->m_elements[m_index].liveProperties;
    }
}

juce::ValueTree FlatTree::Node::toValueTree() const
{
    if (m_tree == nullptr)
        return {};
    juce::ValueTree node (getType());
    copyPropertiesTo (node);
    copyChildrenTo (node);
    return node;
}

// Copies a text as a text even where it stands for a stored double, so the copy holds what
// getProperty() gives. Removed properties are left out.
void FlatTree::Node::copyPropertiesTo (juce::ValueTree& node) const
{
    if (m_member != plain)
    {
        const auto& p = part();
        for (auto f = p.firstField; f < p.firstField + p.numFields; ++f)
            if (!isRemoved (f))
                node.setProperty (m_tree->m_names[shape().fields[f].name], valueOf (shape().fields[f]),
                                  nullptr);
        return;
    }
    const auto& e = m_tree->m_elements[m_index];
    for (auto i = e.firstProperty; i < e.firstProperty + e.numProperties; ++i)
        if (const auto& property = m_tree->m_properties[i]; !property.removed)
            node.setProperty (m_tree->m_names[property.name], m_tree->valueOf (property), nullptr);
}

void FlatTree::Node::copyChildrenTo (juce::ValueTree& node) const
{
    // Appending in index order keeps child i of the copy matched to child i of the source, which
    // noteReadAsOtherIn() relies on.
    for (int i = 0; i < getNumChildren(); ++i)
    {
        // A child joins its parent with its properties but before its own children: setting a property of an
        // attached node tells its ancestors, and attaching a subtree tells all of it.
        const auto source = getChild (i);
        juce::ValueTree child (source.getType());
        source.copyPropertiesTo (child);
        node.appendChild (child, nullptr);
        source.copyChildrenTo (child);
    }
}
} // namespace wr
