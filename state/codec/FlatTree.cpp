#include "state/codec/FlatTree.h"

#include <utility>

namespace wr
{
namespace
{
const juce::var& voidVar()
{
    static const juce::var none;
    return none;
}
} // namespace

uint32_t FlatTree::addName (const juce::Identifier& name)
{
    m_names.push_back (name);
    return static_cast<uint32_t> (m_names.size() - 1);
}

uint32_t FlatTree::addElement (uint32_t type)
{
    Element element;
    element.type = type;
    element.firstProperty = static_cast<uint32_t> (m_properties.size());
    m_elements.push_back (element);
    return static_cast<uint32_t> (m_elements.size() - 1);
}

bool FlatTree::addProperty (uint32_t element, uint32_t name, juce::var&& value)
{
    auto& e = m_elements[element];
    jassert (e.firstProperty + e.numProperties == m_properties.size());
    for (auto i = e.firstProperty; i < e.firstProperty + e.numProperties; ++i)
        if (m_properties[i].name == name)
            return false;
    m_properties.push_back ({name, false, std::move (value)});
    ++e.numProperties;
    ++e.liveProperties;
    return true;
}

void FlatTree::setChildCount (uint32_t element, int count)
{
    auto& e = m_elements[element];
    e.firstChild = static_cast<uint32_t> (m_children.size());
    e.numChildren = static_cast<uint32_t> (count);
    m_children.resize (m_children.size() + static_cast<size_t> (count));
}

void FlatTree::setChild (uint32_t parent, int index, uint32_t child)
{
    m_children[m_elements[parent].firstChild + static_cast<uint32_t> (index)] = child;
}

void FlatTree::reserve (size_t elements, size_t properties)
{
    m_elements.reserve (elements);
    m_children.reserve (elements);
    m_properties.reserve (properties);
}

void FlatTree::clear()
{
    m_names.clear();
    m_elements.clear();
    m_properties.clear();
    m_children.clear();
}

FlatTree::Node FlatTree::getRoot()
{
    return m_elements.empty() ? Node() : Node (this, 0);
}

//==============================================================================
const juce::Identifier& FlatTree::Node::getType() const
{
    static const juce::Identifier none;
    return m_tree != nullptr ? m_tree->m_names[m_tree->m_elements[m_index].type] : none;
}

int FlatTree::Node::getNumChildren() const noexcept
{
    return m_tree != nullptr ? static_cast<int> (m_tree->m_elements[m_index].numChildren) : 0;
}

FlatTree::Node FlatTree::Node::getChild (int index) const
{
    if (m_tree == nullptr || index < 0 || index >= getNumChildren())
        return {};
    return {m_tree, m_tree->m_children[m_tree->m_elements[m_index].firstChild + static_cast<uint32_t> (index)]};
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

const FlatTree::Property* FlatTree::Node::find (const juce::Identifier& name) const
{
    if (m_tree == nullptr)
        return nullptr;
    const auto& e = m_tree->m_elements[m_index];
    for (auto i = e.firstProperty; i < e.firstProperty + e.numProperties; ++i)
    {
        const auto& property = m_tree->m_properties[i];
        if (m_tree->m_names[property.name] == name && !property.removed)
            return &property;
    }
    return nullptr;
}

bool FlatTree::Node::hasProperty (const juce::Identifier& name) const
{
    return find (name) != nullptr;
}

const juce::var& FlatTree::Node::getProperty (const juce::Identifier& name) const
{
    const auto* property = find (name);
    return property != nullptr ? property->value : voidVar();
}

void FlatTree::Node::removeProperty (const juce::Identifier& name, juce::UndoManager*)
{
    if (auto* property = const_cast<Property*> (find (name)))
    {
        property->removed = true;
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
        if (!m_tree->m_properties[i].removed)
            node.setProperty (m_tree->m_names[m_tree->m_properties[i].name], m_tree->m_properties[i].value,
                              nullptr);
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
