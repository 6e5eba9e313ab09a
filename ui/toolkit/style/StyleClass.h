#pragma once

#include "ui/toolkit/style/Attributes.h"

namespace wr
{
/** The record of a style class: its name and the keys its objects read. Each class has an own record (its
    `getStyleClassId`, the keys registered for it) and a merged record (its `getStyleClass`: the own keys and
    those of the parent's merged record). Records are function-local statics; the key objects are not owned.
 */
class StyleClass
{
public:
    using Map = std::unordered_map<juce::Identifier, ConfigurableAttributeBase*, IdentifierHash>;

    /** An own record, without keys. */
    explicit StyleClass (const juce::Identifier& name);

    /** A merged record: the own record's name and keys, then every key of the parent not yet present. */
    StyleClass (const StyleClass& own, const StyleClass& parentMerged);

    StyleClass& operator= (const StyleClass&) = delete;

    /** Inserts the key unless its identifier is present (the key registered first stays). */
    void addAttribute (ConfigurableAttributeBase& key);

    const juce::Identifier& getName() const noexcept { return m_name; }
    const Map& getAttributes() const noexcept { return m_attributes; }
    ConfigurableAttributeBase* find (const juce::Identifier& id) const noexcept;

private:
    juce::Identifier m_name;
    Map m_attributes;
};

/** The merged record of `Owner` (its own record `Owner::getStyleClassId()` over `parentMerged`), built once
   on first use. */
template <class Owner> const StyleClass& mergedStyleClass (const StyleClass& parentMerged)
{
    static const StyleClass merged (Owner::getStyleClassId(), parentMerged);
    return merged;
}

/** The pooled identifier of a key of `owner` (see `ConfigurableAttributeBase::composeName`). */
juce::Identifier composeKeyId (const StyleClass& owner, const juce::String& key);

template <AttributeType N>
ConfigurableAttribute<N>::ConfigurableAttribute (StyleClass& owner, const juce::String& key, bool optional)
    : TypedAttributeId<N> (composeKeyId (owner, key), optional)
{
    static_assert (N != AttributeType::None && static_cast<int> (N) != 9, "no key has this kind");
    owner.addAttribute (*this);
}
} // namespace wr
