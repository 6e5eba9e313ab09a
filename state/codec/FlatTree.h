#pragma once

#include "state/codec/LargeRoom.h"
#include "state/types/PrimitiveTypeDescriptor.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace wr
{
/** A document tree held in flat arrays (elements, properties, child lists, texts): what a stored document is
    read into before it is decoded. It has none of juce::ValueTree's per-node objects, reference counts and
    listeners, which dominate reading, decoding and releasing a document that is read once. `Node` offers the
    part of juce::ValueTree's interface that decoding uses, so the same decoding code reads either. */
class FlatTree
{
    // Names are held once each and referred to by their index; the properties of an element are contiguous,
    // as are the child indices of an element. Text values are held once each too (a document repeats a few
    // dozen texts many thousand times): a property of a text refers to it and holds a void value.
    struct TextIndex
    {
        uint32_t plusOne;
    };
    struct Property
    {
        Property (uint32_t n, TextIndex t) : name (n), removed (0), text (t.plusOne) {}
        /** The value is built in place from what makes it (a number, a flag or a var to move). */
        template <class Value>
        Property (uint32_t n, Value&& v) : name (n), removed (0), text (0), value (std::forward<Value> (v))
        {
        }

        uint32_t name : 31;
        uint32_t removed : 1;
        /** The index of the text plus one, or 0 where the value is held here. */
        uint32_t text;
        juce::var value;
    };
    struct Text
    {
        juce::var value;
        /** The value's characters (it owns them): a text is compared without a copy of it. */
        const char* characters;
        /** The text read as a stored float (NaN where it is no number), once a property holding it has been
            (see Node::readValue). */
        bool numberRead = false;
        float number = 0.0f;
        /** Whether the text is that of a double the document stored (see addNumberText), not a stored text:
            the two read alike, and a warning names the first as the number it is. */
        bool storedNumber = false;
        double stored = 0.0;
    };
    struct Element
    {
        // Built in place: a copy assembled on the stack costs a stalled load per element.
        Element (uint32_t t, uint32_t properties) : type (t), firstProperty (properties) {}

        uint32_t type = 0;
        uint32_t firstProperty = 0;
        uint32_t numProperties = 0;
        uint32_t liveProperties = 0;
        uint32_t firstChild = 0;
        uint32_t numChildren = 0;
    };

    // A run of records: children of one element in a row, each with the same elements, names, texts and
    // truth values, differing only in their numbers (a wave's points, thousands in a row). The run holds its
    // shape once and each member's numbers; a member and its children are presented by nodes as they come.
    // Plain elements cost some 250 bytes a point, which a large document touches for the first time on every
    // restore in a fresh process.
public:
    /** What a property of a record holds: a shared text or a truth value (the same in every member), or a
        number (each member's own). */
    enum class FieldKind : uint8_t
    {
        text,
        truth,
        integer,
        integer64,
        real
    };
    /** An element of a record: the record's own first, then its children (which have none) in order. */
    struct RecordPart
    {
        uint32_t type = 0;
        uint32_t numProperties = 0;
        uint32_t numChildren = 0;
    };
    /** A property of a record, the parts' in order: for a text, the index of the added text; for a truth
        value, 1 or 0. */
    struct RecordField
    {
        uint32_t name = 0;
        FieldKind kind = FieldKind::text;
        uint32_t constant = 0;
    };

private:
    struct ShapePart
    {
        uint32_t type, firstField, numFields, numChildren;
    };
    struct ShapeField
    {
        uint32_t name;
        FieldKind kind;
        /** The text's index plus one, or the truth value. */
        uint32_t constant;
        /** The number's place among a member's numbers. */
        uint32_t slot;
    };
    struct Shape
    {
        std::vector<ShapePart> parts;
        std::vector<ShapeField> fields;
        uint32_t numNumbers = 0;
        /** Unique in the process (see Node::recordShape). */
        uint64_t id = 0;
    };
    struct Run
    {
        uint32_t shape = 0, parent = 0, firstPosition = 0, numMembers = 0;
        /** Where the first member's numbers lie in the tree's numbers. */
        size_t firstNumber = 0;
        /** Each member's numbers as vars, made when one is first asked for by reference (a decoder asks for
            them by value); made whole at once, so that a reference stays good for the tree's life. */
        std::vector<juce::var> values;
        /** One flag per member and field once a property of a member is taken. */
        std::vector<uint8_t> removed;
    };
    /** A child slot of a member of a run holds its run's index with this bit set. */
    static constexpr uint32_t memberBit = 0x80000000u;

public:
    FlatTree() = default;
    /** Keeps the arrays' room for the next tree read (see reserve()). */
    ~FlatTree();
    FlatTree (const FlatTree&) = default;
    FlatTree& operator= (const FlatTree&) = default;

    /** One element of the tree, or an invalid node (where juce::ValueTree would be invalid). */
    class Node
    {
    public:
        /** What of this element or of any below it was not read as it was stored (`ReadAsOther` flags): a
            name the document stored as no text (empty, or bytes that are no UTF-8), read as another; text
            between an element's tags (or a CDATA section), which no document's element holds, read past. */
        uint8_t readAsOther() const;

        Node() = default;
        Node (FlatTree* tree, uint32_t index) : m_tree (tree), m_index (index) {}

        bool isValid() const noexcept { return m_tree != nullptr; }
        const juce::Identifier& getType() const
        {
            if (m_tree == nullptr)
                return noName();
            return m_tree->m_names[m_member == plain ? m_tree->m_elements[m_index].type : part().type];
        }
        int getNumChildren() const noexcept
        {
            if (m_tree == nullptr)
                return 0;
            return static_cast<int> (m_member == plain ? m_tree->m_elements[m_index].numChildren
                                                       : part().numChildren);
        }
        Node getChild (int index) const
        {
            if (index < 0 || index >= getNumChildren())
                return {};
            if (m_member != plain)
                return {m_tree, m_index, m_member, static_cast<uint32_t> (index) + 1};
            const auto slot =
                m_tree->m_children[m_tree->m_elements[m_index].firstChild + static_cast<uint32_t> (index)];
            if ((slot & memberBit) == 0)
                return {m_tree, slot};
            const auto run = slot & ~memberBit;
            return {m_tree, run, static_cast<uint32_t> (index) - m_tree->m_runs[run].firstPosition, 0};
        }
        int getNumProperties() const noexcept;
        juce::Identifier getPropertyName (int index) const;
        bool hasProperty (const juce::Identifier& name) const
        {
            return m_member == plain ? find (name) != nullptr : findField (name) != nullptr;
        }
        /** The property's value, or a void var. */
        const juce::var& getProperty (const juce::Identifier& name) const
        {
            const auto* value = getPropertyPointer (name);
            return value != nullptr ? *value : noValue();
        }
        const juce::var& operator[] (const juce::Identifier& name) const { return getProperty (name); }
        /** The property's value, or null where there is no such property. */
        const juce::var* getPropertyPointer (const juce::Identifier& name) const
        {
            if (m_member != plain)
                return fieldValue (name);
            const auto* property = find (name);
            return property != nullptr ? &m_tree->valueOf (*property) : nullptr;
        }
        /** Whether the property holds a text that is exactly the given one. The tree remembers which of its
            texts matched the given one by the address of its characters (holding a reference to them, so
            that the address cannot come to name another text while it is remembered). */
        bool isText (const juce::Identifier& name, const juce::String& text) const
        {
            if (m_member != plain)
            {
                const auto* field = findField (name);
                return field != nullptr && field->kind == FieldKind::text &&
                       m_tree->holdsText (field->constant, text);
            }
            const auto* property = find (name);
            return property != nullptr && property->text != 0 && m_tree->holdsText (property->text, text);
        }
        /** The property's value as the document stored it, for a warning to name: a double kept as its text
            (see addNumberText) is that double, any other value the property's own; a void var where there is
            no such property. */
        juce::var getStoredValue (const juce::Identifier& name) const;
        /** Reads the property into the value as the primitive type reads a var (`fromVar`); does nothing
           where there is no such property (answering `absent`). A float is read from each text once, however
           many properties hold it: reading a real number from a text is slow, and a document holds its
           numbers as a few dozen texts. */
        PrimitiveForms::StoredReading readValue (const juce::Identifier& name,
                                                 const PrimitiveTypeDescriptor& type, void* value) const;

        /** Takes the property out (the arrays keep it, hidden). */
        void removeProperty (const juce::Identifier& name, juce::UndoManager*);

        /** A juce::ValueTree of this node and its subtree. */
        juce::ValueTree toValueTree() const;
        /** The same where what is read from it is read as this is (the decoder of an older document's
            upgraded tree): each element that holds what the reader read as another or past (`readAsOther`)
            says so by a property that no stored document can hold (`readAsOtherOf`). */
        juce::ValueTree toValueTreeNotingReadAsOther() const;
        /** What of the element or of any below it was read as another, as `toValueTreeNotingReadAsOther`
            noted it (`ReadAsOther` flags; 0 for a tree of no such copy). */
        static uint8_t readAsOtherOf (const juce::ValueTree& element);

        /** For a record of a run of records that have all their properties: a number that stands for its
            shape (its type, properties, texts, truth values and children, all but its numbers), the same for
            every record of that shape and unique in the process; else 0. */
        uint64_t recordShape() const noexcept
        {
            if (m_tree == nullptr || m_member == plain || m_part != 0 || !run().removed.empty())
                return 0;
            return shape().id;
        }

    private:
        /** The member of a node that is a plain element. */
        static constexpr uint32_t plain = UINT32_MAX;

        /** A member's part: m_index is the run's, m_part 0 the record's own element, 1... its children. */
        Node (FlatTree* tree, uint32_t run, uint32_t member, uint32_t part)
            : m_tree (tree), m_index (run), m_member (member), m_part (part)
        {
        }

        static const juce::Identifier& noName();
        static const juce::var& noValue();
        const Property* find (const juce::Identifier& name) const
        {
            if (m_tree == nullptr)
                return nullptr;
            const auto& e = m_tree->m_elements[m_index];
            const auto* property = m_tree->m_properties.data() + e.firstProperty;
            for (const auto* end = property + e.numProperties; property != end; ++property)
                if (m_tree->m_names[property->name] == name && !property->removed)
                    return property;
            return nullptr;
        }
        /** The `ReadAsOther` flags of this element itself. */
        uint8_t ownReadAsOther() const;
        /** Notes on the copy of this node, and on those of its children, what was read as another. */
        void noteReadAsOtherIn (juce::ValueTree& copy) const;
        const Run& run() const { return m_tree->m_runs[m_index]; }
        const Shape& shape() const { return m_tree->m_shapes[run().shape]; }
        const ShapePart& part() const { return shape().parts[m_part]; }
        bool isRemoved (uint32_t field) const
        {
            const auto& removed = run().removed;
            return !removed.empty() && removed[m_member * shape().fields.size() + field] != 0;
        }
        /** The member's field of that name, or null. */
        const ShapeField* findField (const juce::Identifier& name) const
        {
            if (m_tree == nullptr)
                return nullptr;
            const auto& s = shape();
            const auto& p = s.parts[m_part];
            const auto* names = m_tree->m_names.data();
            const auto* first = s.fields.data();
            for (const auto *field = first + p.firstField, *end = field + p.numFields; field != end; ++field)
                if (names[field->name] == name)
                    // Names of an element differ: a taken property is not there at all.
                    return isRemoved (static_cast<uint32_t> (field - first)) ? nullptr : field;
            return nullptr;
        }
        /** The member's number of the field. */
        uint64_t numberOf (const ShapeField& field) const
        {
            const auto& r = run();
            return m_tree->m_numbers[r.firstNumber + size_t{m_member} * m_tree->m_shapes[r.shape].numNumbers +
                                     field.slot];
        }
        /** The field's value as a var of its own. */
        juce::var valueOf (const ShapeField& field) const;
        const juce::var* fieldValue (const juce::Identifier& name) const;
        void copyPropertiesTo (juce::ValueTree& node) const;
        void copyChildrenTo (juce::ValueTree& node) const;

        FlatTree* m_tree = nullptr;
        /** The element's index, or a member's run's. */
        uint32_t m_index = 0;
        uint32_t m_member = plain;
        uint32_t m_part = 0;

        friend class FlatTree;
    };

    /** Building, in document order: an element, then its properties, then its child count, then each child
        (built the same way) is set in its place. */
    /** A name for elements and properties: each distinct name is added once. */
    uint32_t addName (const juce::Identifier& name);
    const juce::Identifier& getName (uint32_t name) const { return m_names[name]; }
    /** What a reader could not read of an element as it was stored (see `Node::readAsOther`). */
    enum ReadAsOther : uint8_t
    {
        damagedName = 1,
        heldText = 2
    };
    /** Marks the element as holding what the reader read as another (or past). */
    void noteReadAsOther (uint32_t element, ReadAsOther what);
    uint32_t addElement (uint32_t type)
    {
        m_elements.emplace_back (type, static_cast<uint32_t> (m_properties.size()));
        return static_cast<uint32_t> (m_elements.size() - 1);
    }
    /** A text value, to be referred to by properties (each distinct text is added once). */
    uint32_t addText (const juce::String& text)
    {
        // The value shares the string's characters, so they live as long as it.
        m_texts.push_back ({text, text.toRawUTF8()});
        return static_cast<uint32_t> (m_texts.size() - 1);
    }
    /** A double the document stored that is kept as its text (the readers of stored values read it as they
        read any text): a text of its own, marked as a number. */
    uint32_t addNumberText (const juce::String& text, double number)
    {
        const auto index = addText (text);
        m_texts[index].storedNumber = true;
        m_texts[index].stored = number;
        return index;
    }
    const juce::var& getText (uint32_t text) const { return m_texts[text].value; }
    /** False when the element (the last one added) has a property of that name already. The value is what
        builds the property's var (a number, a flag, an int64 or a var that is not a text). */
    template <class Value> bool addProperty (uint32_t element, uint32_t name, Value&& value)
    {
        if constexpr (std::is_same_v<std::decay_t<Value>, juce::var>)
            jassert (!value.isString());
        return appendProperty (element, name, std::forward<Value> (value));
    }
    /** The same for a property that holds an added text. */
    bool addTextProperty (uint32_t element, uint32_t name, uint32_t text)
    {
        return appendProperty (element, name, TextIndex{text + 1});
    }
    void setChildCount (uint32_t element, int count)
    {
        auto& e = m_elements[element];
        e.firstChild = static_cast<uint32_t> (m_children.size());
        e.numChildren = static_cast<uint32_t> (count);
        m_children.resize (m_children.size() + static_cast<size_t> (count));
    }
    void setChild (uint32_t parent, int index, uint32_t child)
    {
        m_children[m_elements[parent].firstChild + static_cast<uint32_t> (index)] = child;
    }
    /** A shape of records, for addMember(): its parts (the record's element, then its children) and their
        properties in order. */
    uint32_t addShape (const std::vector<RecordPart>& parts, const std::vector<RecordField>& fields);
    /** Sets the parent's child at the index to a record of the shape, whose numbers (for each field that
        holds one, in order: an int or int64 as a signed 64-bit value, a double as its bits) follow. A member
        right after one of the same shape and parent joins its run. */
    void addMember (uint32_t shape, uint32_t parent, int index, const uint64_t* numbers)
    {
        const auto position = static_cast<uint32_t> (index);
        if (m_runs.empty() || m_runs.back().shape != shape || m_runs.back().parent != parent ||
            m_runs.back().firstPosition + m_runs.back().numMembers != position)
        {
            m_runs.emplace_back();
            auto& run = m_runs.back();
            run.shape = shape;
            run.parent = parent;
            run.firstPosition = position;
            run.firstNumber = m_numbers.size();
        }
        ++m_runs.back().numMembers;
        m_numbers.insert (m_numbers.end(), numbers, numbers + m_shapes[shape].numNumbers);
        setChild (parent, index, static_cast<uint32_t> (m_runs.size() - 1) | memberBit);
    }

    /** Room for about as many elements and properties, and as many numbers of records (a hint: the arrays
       grow as needed). The room of the last tree released is taken over where it is larger: reading a large
       document fills several megabytes of arrays, and memory taken afresh from the system is slower to fill
       than the reading itself. */
    void reserve (size_t elements, size_t properties);

    void clear();

    /** Whether the predicate holds for any property value of the tree (every element's, taken properties
        left out). */
    template <class Predicate> bool anyValue (Predicate&& predicate) const
    {
        // Each text once, however many properties hold it.
        std::vector<bool> heldTexts (m_texts.size());
        for (const auto& property : m_properties)
        {
            if (property.removed)
                continue;
            if (property.text != 0)
                heldTexts[property.text - 1] = true;
            else if (predicate (property.value))
                return true;
        }
        for (uint32_t r = 0; r < m_runs.size(); ++r)
        {
            const auto& shape = m_shapes[m_runs[r].shape];
            for (uint32_t member = 0; member < m_runs[r].numMembers; ++member)
                for (uint32_t part = 0; part < shape.parts.size(); ++part)
                {
                    const Node node (const_cast<FlatTree*> (this), r, member, part);
                    const auto& p = shape.parts[part];
                    for (auto f = p.firstField; f < p.firstField + p.numFields; ++f)
                    {
                        const auto& field = shape.fields[f];
                        if (node.isRemoved (f))
                            continue;
                        if (field.kind == FieldKind::text)
                            heldTexts[field.constant - 1] = true;
                        else if (predicate (node.valueOf (field)))
                            return true;
                    }
                }
        }
        for (size_t i = 0; i < m_texts.size(); ++i)
            if (heldTexts[i] && predicate (m_texts[i].value))
                return true;
        return false;
    }

    /** Whether the predicate holds for any text of the tree. Texts are added for the values that hold them,
        so in a tree as read (no property taken) these are the texts its properties hold. */
    template <class Predicate> bool anyText (Predicate&& predicate) const
    {
        for (const auto& text : m_texts)
            if (predicate (text.value))
                return true;
        return false;
    }

    /** The first element added, or an invalid node. */
    Node getRoot();

private:
    const juce::var& valueOf (const Property& property) const
    {
        return property.text != 0 ? m_texts[property.text - 1].value : property.value;
    }
    /** Whether the text (its index plus one) is exactly the given one (see Node::isText). */
    bool holdsText (uint32_t textPlusOne, const juce::String& text)
    {
        const auto* b = text.getCharPointer().getAddress();
        auto& matched = m_matchedTexts[matchedSlot (b)];
        if (matched.name.getCharPointer().getAddress() == b && matched.text == textPlusOne)
            return true;
        // Member names are a few characters long: comparing them here is quicker than calling strcmp.
        const auto* a = m_texts[textPlusOne - 1].characters;
        for (const auto* c = b; *a == *c; ++a, ++c)
            if (*a == 0)
            {
                matched = {text, textPlusOne};
                return true;
            }
        return false;
    }
    /** Reads the text (its index plus one) into the value as the primitive type reads it. */
    PrimitiveForms::StoredReading readText (uint32_t textPlusOne, const PrimitiveTypeDescriptor& type,
                                            void* value);
    /** Appends a property of the text (its index plus one) or the value, built in place. */
    template <class Value> bool appendProperty (uint32_t element, uint32_t name, Value&& value)
    {
        auto& e = m_elements[element];
        jassert (e.firstProperty + e.numProperties == m_properties.size());
        for (auto i = e.firstProperty; i < e.firstProperty + e.numProperties; ++i)
            if (m_properties[i].name == name)
                return false;
        m_properties.emplace_back (name, std::forward<Value> (value));
        ++e.numProperties;
        ++e.liveProperties;
        return true;
    }

    /** A text of a caller (compared by the address of its characters, which the reference held here keeps
        from being reused) and the text of the tree (its index plus one) last found equal to it: the decoder
        asks for the same few member names at every element of a list. */
    struct MatchedText
    {
        juce::String name;
        uint32_t text = 0;
    };
    static constexpr int matchedSlotBits = 6;
    static size_t matchedSlot (const char* characters)
    {
        // Fibonacci hashing: the top bits of the product.
        const auto address = static_cast<uint64_t> (reinterpret_cast<uintptr_t> (characters));
        return static_cast<size_t> ((address * 0x9e3779b97f4a7c15ull) >> (64 - matchedSlotBits));
    }

    /** The arrays of the last large tree released, emptied, kept for the next tree read. */
    struct Room;
    static Room& spareRoom();

    std::vector<juce::Identifier> m_names;
    /** The arrays that a large document fills and that are kept between trees: in room whose first filling
        takes huge pages. */
    template <class T> using RoomArray = std::vector<T, RoomAllocator<T>>;

    RoomArray<Element> m_elements;
    RoomArray<Property> m_properties;
    RoomArray<uint32_t> m_children;
    std::vector<Text> m_texts;
    std::vector<Shape> m_shapes;
    std::vector<Run> m_runs;
    RoomArray<uint64_t> m_numbers;
    /** The elements marked by `noteReadAsOther`, in the order of their indices, and what each holds. */
    std::vector<std::pair<uint32_t, uint8_t>> m_readAsOther;
    std::array<MatchedText, size_t{1} << matchedSlotBits> m_matchedTexts;
};

/** A property's value as the document stored it, for a warning to name, from either tree a document is read
    into: a flat tree's double kept as its text is the number (see Node::getStoredValue). */
inline juce::var storedValueOf (const juce::ValueTree& element, const juce::Identifier& name)
{
    return element.getProperty (name);
}

inline juce::var storedValueOf (const FlatTree::Node& element, const juce::Identifier& name)
{
    return element.getStoredValue (name);
}
} // namespace wr
