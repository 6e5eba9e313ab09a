#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wr
{
/** A document tree held in three flat arrays (elements, properties, child lists): what a stored document is
    read into before it is decoded. It has none of juce::ValueTree's per-node objects, reference counts and
    listeners, which dominate reading, decoding and releasing a document that is read once. `Node` offers the
    part of juce::ValueTree's interface that decoding uses, so the same decoding code reads either. */
class FlatTree
{
    // Names are held once each and referred to by their index; the properties of an element are contiguous,
    // as are the child indices of an element.
    struct Property
    {
        uint32_t name;
        bool removed;
        juce::var value;
    };
    struct Element
    {
        uint32_t type = 0;
        uint32_t firstProperty = 0;
        uint32_t numProperties = 0;
        uint32_t liveProperties = 0;
        uint32_t firstChild = 0;
        uint32_t numChildren = 0;
    };

public:
    /** One element of the tree, or an invalid node (where juce::ValueTree would be invalid). */
    class Node
    {
    public:
        Node() = default;
        Node (FlatTree* tree, uint32_t index) : m_tree (tree), m_index (index) {}

        bool isValid() const noexcept { return m_tree != nullptr; }
        const juce::Identifier& getType() const;
        int getNumChildren() const noexcept;
        Node getChild (int index) const;
        int getNumProperties() const noexcept;
        juce::Identifier getPropertyName (int index) const;
        bool hasProperty (const juce::Identifier& name) const;
        /** The property's value, or a void var. */
        const juce::var& getProperty (const juce::Identifier& name) const;
        const juce::var& operator[] (const juce::Identifier& name) const { return getProperty (name); }
        /** Takes the property out (the arrays keep it, hidden). */
        void removeProperty (const juce::Identifier& name, juce::UndoManager*);

        /** A juce::ValueTree of this node and its subtree. */
        juce::ValueTree toValueTree() const;

    private:
        const Property* find (const juce::Identifier& name) const;
        void copyPropertiesTo (juce::ValueTree& node) const;
        void copyChildrenTo (juce::ValueTree& node) const;

        FlatTree* m_tree = nullptr;
        uint32_t m_index = 0;
    };

    /** Building, in document order: an element, then its properties, then its child count, then each child
        (built the same way) is set in its place. */
    /** A name for elements and properties: each distinct name is added once. */
    uint32_t addName (const juce::Identifier& name);
    uint32_t addElement (uint32_t type);
    /** False when the element (the last one added) has a property of that name already. */
    bool addProperty (uint32_t element, uint32_t name, juce::var&& value);
    void setChildCount (uint32_t element, int count);
    void setChild (uint32_t parent, int index, uint32_t child);

    /** Room for about as many elements and properties (a hint: the arrays grow as needed). */
    void reserve (size_t elements, size_t properties);

    void clear();

    /** Whether the predicate holds for any property value of the tree (every element's, taken properties
        left out). */
    template <class Predicate> bool anyValue (Predicate&& predicate) const
    {
        for (const auto& property : m_properties)
            if (!property.removed && predicate (property.value))
                return true;
        return false;
    }

    /** The first element added, or an invalid node. */
    Node getRoot();

private:
    std::vector<juce::Identifier> m_names;
    std::vector<Element> m_elements;
    std::vector<Property> m_properties;
    std::vector<uint32_t> m_children;
};
} // namespace wr
