/*
 * Builds the key records of style classes and carries out the style changes of styled objects. A
 * record maps identifiers to key pointers, and the first key stored under an identifier wins. A
 * Configurable holds at least one list and a kind index inside its lists, because getAttributes
 * reads without a bounds check. Changes of the whole style therefore replace the lists first,
 * correct the index next and call styleChanged last.
 */
#include "ui/toolkit/style/Configurable.h"

namespace wr
{
StyleClass::StyleClass (const juce::Identifier& name) : m_name (name)
{
    m_attributes.max_load_factor (1.0f);
}

StyleClass::StyleClass (const StyleClass& own, const StyleClass& parentMerged) : m_name (own.m_name)
{
    m_attributes.max_load_factor (own.m_attributes.max_load_factor());
    // Own keys go in first: emplace skips an identifier already present, so they win over the
    // parent's.
    for (auto& entry : own.m_attributes)
        m_attributes.emplace (entry);
    for (auto& entry : parentMerged.m_attributes)
        m_attributes.emplace (entry);
}

void StyleClass::addAttribute (ConfigurableAttributeBase& key)
{
    m_attributes.emplace (key.getId(), &key);
}

ConfigurableAttributeBase* StyleClass::find (const juce::Identifier& id) const noexcept
{
    auto found = m_attributes.find (id);
    return found == m_attributes.end() ? nullptr : found->second;
}

void ConfigurableAttributeBase::composeName (juce::String& out, const StyleClass& owner,
                                             const juce::String& key)
{
    out = owner.getName().toString() + "#" + key;
}

// juce::Identifier pools the text, which gives equal names one address, as IdentifierHash needs.
juce::Identifier composeKeyId (const StyleClass& owner, const juce::String& key)
{
    juce::String name;
    ConfigurableAttributeBase::composeName (name, owner, key);
    return juce::Identifier (name);
}

Configurable::Configurable() : m_lists (1) {}

Configurable::~Configurable() = default;

StyleClass& Configurable::getStyleClassId()
{
    static StyleClass root ("Base");
    return root;
}

const StyleClass& Configurable::getStyleClass() const
{
    return getStyleClassId();
}

void Configurable::moveKindIndexTo (int index)
{
    if (index == m_kindIndex)
        return;
    // Stored before the hook runs, so that kindIndexChanged reads the new kind.
    m_kindIndex = index;
    kindIndexChanged();
}

bool Configurable::setKindIndex (int index)
{
    if (index < 0 || index >= static_cast<int> (m_lists.size()))
        return false;
    moveKindIndexTo (index);
    return true;
}

void Configurable::resetAttributes()
{
    m_lists.assign (2, AttributeList());
    moveKindIndexTo (0);
    styleChanged();
}

void Configurable::replaceStyle (const AttributeListSet& set)
{
    if (set.empty())
        return;
    m_lists = set;
    moveKindIndexTo (0);
    styleChanged();
}

void Configurable::assignLists (const AttributeListSet& set)
{
    if (set.empty())
        return;
    m_lists = set;
    // With kind 2 in use and a new set of two lists, 2 >= 2 falls back to 0; kind 1 would stay.
    if (m_kindIndex >= static_cast<int> (m_lists.size()))
        moveKindIndexTo (0);
    styleChanged();
}

void Configurable::mergeLists (const AttributeListSet& set)
{
    if (set.empty())
        return;
    // Three lists merged into an object with two touch kinds 0 and 1 only; the third is ignored,
    // so the kind index stays valid.
    const auto common = std::min (set.size(), m_lists.size());
    for (std::size_t i = 0; i < common; ++i)
        m_lists[i].merge (set[i]);
    styleChanged();
}

std::optional<juce::Font> makeVerdanaFont (int sizeIndex)
{
    static constexpr float heights[] = {11.0f, 14.0f, 14.0f, 15.0f, 19.0f, 32.0f, 13.2f, 12.0f, 21.0f};
    // Indices count from 1: 7 reads heights[6], which is 13.2, while 0 or 10 gives 10.
    const float height = sizeIndex >= 1 && sizeIndex <= 9 ? heights[sizeIndex - 1] : 10.0f;
    return juce::Font ("Verdana", height, juce::Font::plain);
}

AttributeList::Entry makeColourAttribute (const juce::Identifier& key, const juce::Colour& colour)
{
    return {key, AttributeValue::of<AttributeType::Colour> (colour)};
}

AttributeList::Entry makeCornersAttribute (const juce::Identifier& key, const Corners& corners)
{
    return {key, AttributeValue::of<AttributeType::Corners> (corners)};
}

AttributeList::Entry makeFontAttribute (const juce::Identifier& key, const int& sizeIndex)
{
    return {key, AttributeValue::of<AttributeType::Font> (makeVerdanaFont (sizeIndex))};
}
} // namespace wr
