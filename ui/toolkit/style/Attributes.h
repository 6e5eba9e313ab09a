#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace wr
{
class StyleClass;

/** The kind of a style value; its number is also the index of the alternative in `AttributeValue`. Number 9
    belongs to no key. */
enum class AttributeType : int
{
    None = 0,
    Bool = 1,
    Int = 2,
    Float = 3,
    Colour = 4,
    SvgColours = 5,
    Font = 6,
    Justification = 7,
    Borders = 8,
    Corners = 10
};

/** Rounding of a painted area: the radius and which corners are rounded. The lowest float as radius stands
   for half the smaller side of the painted area. */
struct Corners
{
    /** Which corner set a style function is asked for; the style sheet names and interprets the values. */
    enum class Target : std::int32_t
    {
    };

    static constexpr float halfOfSmallerSide = std::numeric_limits<float>::lowest();

    float radius = 0.0f;
    bool topLeft = true;
    bool topRight = true;
    bool bottomRight = true;
    bool bottomLeft = true;

    bool operator== (const Corners& other) const noexcept
    {
        return radius == other.radius && topLeft == other.topLeft && topRight == other.topRight &&
               bottomRight == other.bottomRight && bottomLeft == other.bottomLeft;
    }

    /** True when nothing is rounded: radius 0 or no corner selected. */
    bool isPlain() const noexcept
    {
        return radius == 0.0f || !(topLeft || topRight || bottomRight || bottomLeft);
    }

    /** The radius for an area of the given size (resolving the half-of-the-smaller-side marker). */
    float radiusFor (float width, float height) const noexcept
    {
        return radius == halfOfSmallerSide ? std::min (width, height) * 0.5f : radius;
    }
};

/** Colours that replace the colour indices of an indexed-colour SVG picture. */
using SvgColours = std::vector<std::pair<int, juce::Colour>>;

/** Placeholder of the unused kind number 9, so that every other kind keeps its number as variant index. */
struct UnusedAttributeKind
{
    bool operator== (const UnusedAttributeKind&) const noexcept { return true; }
};

using AttributeVariant = std::variant<std::monostate, bool, std::int32_t, float, juce::Colour, SvgColours,
                                      std::optional<juce::Font>, juce::Justification, juce::BorderSize<float>,
                                      UnusedAttributeKind, Corners>;

/** The value type a key of kind N holds. */
template <AttributeType N>
using AttributeValueType = std::variant_alternative_t<static_cast<std::size_t> (N), AttributeVariant>;

/** A style value: a tagged union whose index is its `AttributeType`; default-constructed as `None`. */
class AttributeValue
{
public:
    AttributeValue() = default;
    template <AttributeType N> static AttributeValue of (AttributeValueType<N> value)
    {
        AttributeValue result;
        result.m_value.template emplace<static_cast<std::size_t> (N)> (std::move (value));
        return result;
    }

    AttributeType getType() const noexcept { return static_cast<AttributeType> (m_value.index()); }

    /** The value when it is of kind N, else null: a list may hold another kind under a key (a merge or a
        direct write can put one there), and reading it as the key's kind would read the wrong alternative. */
    template <AttributeType N> const AttributeValueType<N>* getIf() const noexcept
    {
        return std::get_if<static_cast<std::size_t> (N)> (&m_value);
    }

private:
    AttributeVariant m_value;
};

/** Hashes a pooled identifier by the address of its pooled text: equal identifiers share that text. */
struct IdentifierHash
{
    std::size_t operator() (const juce::Identifier& id) const noexcept
    {
        return std::hash<const void*>() (id.getCharPointer().getAddress());
    }
};

template <AttributeType N> class TypedAttributeId;

/** The values of one element kind: style key identifier to value. */
class AttributeList
{
public:
    using Map = std::unordered_map<juce::Identifier, AttributeValue, IdentifierHash>;
    using Entry = std::pair<juce::Identifier, AttributeValue>;

    AttributeList() { m_entries.max_load_factor (1.0f); }
    AttributeList (std::initializer_list<Entry> entries) : AttributeList()
    {
        m_entries.reserve (entries.size());
        for (auto& entry : entries)
            set (entry.first, entry.second);
    }

    /** Sets every entry of `other` over this list (also replacing a value of another kind). */
    void merge (const AttributeList& other)
    {
        for (auto& entry : other.m_entries)
            m_entries.insert_or_assign (entry.first, entry.second);
    }

    /** A copy of `base` with every entry of `over` set over it. */
    static AttributeList merged (const AttributeList& base, const AttributeList& over)
    {
        AttributeList result (base);
        result.merge (over);
        return result;
    }

    void set (const juce::Identifier& id, AttributeValue value)
    {
        m_entries.insert_or_assign (id, std::move (value));
    }

    template <AttributeType N> void set (const TypedAttributeId<N>& key, AttributeValueType<N> value);

    /** The value stored under `key` when it is of the key's kind; null when absent or of another kind. */
    template <AttributeType N>
    const AttributeValueType<N>* find (const TypedAttributeId<N>& key) const noexcept;

    /** The value stored under `key`, or `fallback` when absent or of another kind. */
    template <AttributeType N>
    AttributeValueType<N> get (const TypedAttributeId<N>& key, AttributeValueType<N> fallback) const
    {
        if (auto* value = find (key))
            return *value;
        return fallback;
    }

    const AttributeValue* findValue (const juce::Identifier& id) const noexcept
    {
        auto found = m_entries.find (id);
        return found == m_entries.end() ? nullptr : &found->second;
    }

    /** Makes room for `count` entries at once, so that a list built entry by entry is not rehashed. */
    void reserve (std::size_t count) { m_entries.reserve (count); }

    bool contains (const juce::Identifier& id) const noexcept { return m_entries.count (id) != 0; }
    std::size_t size() const noexcept { return m_entries.size(); }
    bool isEmpty() const noexcept { return m_entries.empty(); }
    Map::const_iterator begin() const noexcept { return m_entries.begin(); }
    Map::const_iterator end() const noexcept { return m_entries.end(); }

private:
    Map m_entries;
};

/** One attribute list per element kind; element i holds the values of kind index i. */
using AttributeListSet = std::vector<AttributeList>;

/** The typed identity of a style key: what readers pass to look a value up. */
template <AttributeType N> class TypedAttributeId
{
public:
    TypedAttributeId (juce::Identifier id, bool optional) : m_id (std::move (id)), m_optional (optional) {}

    const juce::Identifier& getIdentifier() const noexcept { return m_id; }
    bool isOptionalKey() const noexcept { return m_optional; }

private:
    juce::Identifier m_id;
    bool m_optional;
};

/** Abstract base of every style key. Keys are static objects, never destroyed through this base. */
class ConfigurableAttributeBase
{
public:
    virtual const juce::Identifier& getId() const noexcept = 0;
    virtual AttributeType getType() const noexcept = 0;
    virtual bool isOptional() const noexcept = 0;
    virtual ~ConfigurableAttributeBase() = default;

    /** The identifier text of a key: the owner class's name, "#", the key name (Box and BACK give Box#BACK).
     */
    static void composeName (juce::String& out, const StyleClass& owner, const juce::String& key);
};

/** One style key of kind N. Its constructor registers the key with its owner class; when the class already
    holds the identifier, the key registered first stays the class's key. */
template <AttributeType N>
class ConfigurableAttribute final : public ConfigurableAttributeBase, public TypedAttributeId<N>
{
public:
    ConfigurableAttribute (StyleClass& owner, const juce::String& key, bool optional);

    const juce::Identifier& getId() const noexcept override { return this->getIdentifier(); }
    AttributeType getType() const noexcept override { return N; }
    bool isOptional() const noexcept override { return this->isOptionalKey(); }
};

using BoolKey = ConfigurableAttribute<AttributeType::Bool>;
using IntKey = ConfigurableAttribute<AttributeType::Int>;
using FloatKey = ConfigurableAttribute<AttributeType::Float>;
using ColourKey = ConfigurableAttribute<AttributeType::Colour>;
using SvgColoursKey = ConfigurableAttribute<AttributeType::SvgColours>;
using FontKey = ConfigurableAttribute<AttributeType::Font>;
using JustificationKey = ConfigurableAttribute<AttributeType::Justification>;
using BordersKey = ConfigurableAttribute<AttributeType::Borders>;
using CornersKey = ConfigurableAttribute<AttributeType::Corners>;

template <AttributeType N>
void AttributeList::set (const TypedAttributeId<N>& key, AttributeValueType<N> value)
{
    set (key.getIdentifier(), AttributeValue::of<N> (std::move (value)));
}

template <AttributeType N>
const AttributeValueType<N>* AttributeList::find (const TypedAttributeId<N>& key) const noexcept
{
    auto* value = findValue (key.getIdentifier());
    return value == nullptr ? nullptr : value->template getIf<N>();
}

/** The "Verdana" font of a size index 1 to 9 (heights 11, 14, 14, 15, 19, 32, 13.2, 12, 21); any other index
    gives height 10. */
std::optional<juce::Font> makeVerdanaFont (int sizeIndex);

AttributeList::Entry makeColourAttribute (const juce::Identifier& key, const juce::Colour& colour);
AttributeList::Entry makeCornersAttribute (const juce::Identifier& key, const Corners& corners);
AttributeList::Entry makeFontAttribute (const juce::Identifier& key, const int& sizeIndex);
} // namespace wr
