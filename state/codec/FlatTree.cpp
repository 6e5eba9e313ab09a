#include "state/codec/FlatTree.h"
#include "state/codec/LargeRoom.h"

#include "state/types/PrimitiveTypeDescriptor.h"

#include <mutex>
#include <utility>

namespace wr
{
struct FlatTree::Room
{
    std::mutex lock;
    std::vector<Element> elements;
    std::vector<Property> properties;
    std::vector<uint32_t> children;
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
                       m_children.capacity() * sizeof (uint32_t);
    if (bytes < smallestKept || bytes > largestKept)
        return;
    clear();
    auto& room = spareRoom();
    const std::lock_guard<std::mutex> guard (room.lock);
    // The room kept before goes with this tree's arrays.
    room.elements.swap (m_elements);
    room.properties.swap (m_properties);
    room.children.swap (m_children);
}

uint32_t FlatTree::addName (const juce::Identifier& name)
{
    m_names.push_back (name);
    return static_cast<uint32_t> (m_names.size() - 1);
}

void FlatTree::reserve (size_t elements, size_t properties)
{
    if (m_elements.capacity() < elements && m_elements.empty() && m_properties.empty() && m_children.empty())
    {
        auto& room = spareRoom();
        const std::lock_guard<std::mutex> guard (room.lock);
        if (room.elements.capacity() >= elements)
        {
            m_elements.swap (room.elements);
            m_properties.swap (room.properties);
            m_children.swap (room.children);
        }
    }
    const auto reserveLarge = [] (auto& array, size_t size)
    {
        if (array.capacity() >= size)
            return;
        array.reserve (size);
        adviseLargeRoom (array.data(), array.capacity() * sizeof (array[0]));
    };
    reserveLarge (m_elements, elements);
    reserveLarge (m_children, elements);
    reserveLarge (m_properties, properties);
}

void FlatTree::clear()
{
    m_names.clear();
    m_elements.clear();
    m_properties.clear();
    m_children.clear();
    m_texts.clear();
    m_matchedTexts.fill ({});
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
    return m_tree != nullptr ? static_cast<int> (m_tree->m_elements[m_index].liveProperties) : 0;
}

juce::Identifier FlatTree::Node::getPropertyName (int index) const
{
    if (m_tree == nullptr || index < 0)
        return {};
    const auto& e = m_tree->m_elements[m_index];
    for (auto i = e.firstProperty; i < e.firstProperty + e.numProperties; ++i)
        if (!m_tree->m_properties[i].removed && index-- == 0)
            return m_tree->m_names[m_tree->m_properties[i].name];
    return {};
}

void FlatTree::Node::readValue (const juce::Identifier& name, const PrimitiveTypeDescriptor& type,
                                void* value) const
{
    const auto* property = find (name);
    if (property == nullptr)
        return;
    if (property->text == 0 || &type != &ConcretePrimitiveTypeDescriptor<float>::getInstance())
    {
        type.fromVar (m_tree->valueOf (*property), value);
        return;
    }
    // As the float type reads a var, the text's number remembered.
    auto& text = m_tree->m_texts[property->text - 1];
    if (text.read == Text::Read::notYet)
        text.read = PrimitiveForms::floatFromVar (text.value, text.number) ? Text::Read::usable
                                                                           : Text::Read::unusable;
    if (text.read == Text::Read::usable)
        *static_cast<float*> (value) = text.number;
}

void FlatTree::Node::removeProperty (const juce::Identifier& name, juce::UndoManager*)
{
    if (auto* property = const_cast<Property*> (find (name)))
    {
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

void FlatTree::Node::copyPropertiesTo (juce::ValueTree& node) const
{
    const auto& e = m_tree->m_elements[m_index];
    for (auto i = e.firstProperty; i < e.firstProperty + e.numProperties; ++i)
        if (const auto& property = m_tree->m_properties[i]; !property.removed)
            node.setProperty (m_tree->m_names[property.name], m_tree->valueOf (property), nullptr);
}

void FlatTree::Node::copyChildrenTo (juce::ValueTree& node) const
{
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
