#pragma once

#include "ui/toolkit/style/Attributes.h"

namespace wr
{
/** Builds one attribute list entry by entry, in order: a later entry with the same key replaces an earlier
   one, and a reference entry (`same`) takes the value the named key holds at that point (none when it has not
   come yet). */
class StyleListBuilder
{
public:
    StyleListBuilder() = default;
    explicit StyleListBuilder (AttributeList start) : m_list (std::move (start)) {}

    template <AttributeType N>
    StyleListBuilder& set (const TypedAttributeId<N>& key, AttributeValueType<N> value)
    {
        m_list.set (key, std::move (value));
        return *this;
    }

    /** `key` takes the value `earlier` holds now. */
    template <AttributeType N>
    StyleListBuilder& same (const TypedAttributeId<N>& key, const TypedAttributeId<N>& earlier)
    {
        if (auto* value = m_list.find (earlier))
            m_list.set (key, *value);
        return *this;
    }

    /** Every entry of `over` set over the list built so far. */
    StyleListBuilder& merge (const AttributeList& over)
    {
        m_list.merge (over);
        return *this;
    }

    /** Hands the list over; the builder is spent afterwards. */
    AttributeList build() { return std::move (m_list); }
    operator AttributeList() { return build(); }

private:
    AttributeList m_list;
};

/** A set of element kinds, kind 0 first, taking the lists over (a braced set would copy each of them). */
template <class... Lists> AttributeListSet kinds (Lists&&... lists)
{
    AttributeListSet set;
    set.reserve (sizeof...(Lists));
    (set.push_back (std::forward<Lists> (lists)), ...);
    return set;
}
} // namespace wr
