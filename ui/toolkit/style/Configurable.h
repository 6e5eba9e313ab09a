#pragma once

#include "ui/toolkit/style/StyleClass.h"

namespace wr
{
/** The part of every styled object that holds its style: one attribute list per element kind and the index of
    the kind in use. Readers look their keys up in the list of the current kind and fall back to their own
    defaults. */
class Configurable
{
public:
    Configurable();
    virtual ~Configurable();

    /** The root style class "Base", without keys. */
    static StyleClass& getStyleClassId();

    /** The merged style class of the object's class; the base reports the root "Base". */
    virtual const StyleClass& getStyleClass() const;

    /** Called when a style update moved the kind index. */
    virtual void kindIndexChanged() {}

    /** Called after the lists were replaced or changed. */
    virtual void styleChanged() {}

    const AttributeListSet& getAttributeLists() const noexcept { return m_lists; }
    int getKindIndex() const noexcept { return m_kindIndex; }

    /** The list of the current kind. */
    const AttributeList& getAttributes() const noexcept
    {
        return m_lists[static_cast<std::size_t> (m_kindIndex)];
    }

    /** The value of `key` in the current kind's list, or `fallback` when absent or stored as another kind. */
    template <AttributeType N>
    AttributeValueType<N> getAttribute (const TypedAttributeId<N>& key, AttributeValueType<N> fallback) const
    {
        return getAttributes().get (key, std::move (fallback));
    }

    /** Sets one value in the current kind's list, then notifies the style change. */
    template <AttributeType N> void setAttribute (const TypedAttributeId<N>& key, AttributeValueType<N> value)
    {
        m_lists[static_cast<std::size_t> (m_kindIndex)].set (key, std::move (value));
        styleChanged();
    }

    /** Switches to another kind; an index outside the lists is refused (false). Notifies when it moved. */
    bool setKindIndex (int index);

    /** Starts a style from scratch: two empty lists (kinds 0 and 1), kind 0. */
    void resetAttributes();

    /** Replaces the lists by `set` and returns to kind 0 (the rule of objects that are restyled as a whole).
        An empty set changes nothing. */
    void replaceStyle (const AttributeListSet& set);

protected:
    /** Replaces the lists by `set`, keeping the kind index when it stays valid (else 0). An empty set changes
        nothing. */
    void assignLists (const AttributeListSet& set);

    /** Merges each list of `set` over the list of the same kind; kinds that `set` lacks stay unchanged. An
        empty set changes nothing. */
    void mergeLists (const AttributeListSet& set);

private:
    void moveKindIndexTo (int index);

    AttributeListSet m_lists;
    int m_kindIndex = 0;
};
} // namespace wr
