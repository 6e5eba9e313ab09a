/*
 * Packs a typed key's identifier and a value of the matching attribute type into one list entry.
 * The builders that take an rvalue also empty the caller's object, and the integer builder first
 * passes its float through a clamping conversion.
 */
#include "ui/styles/StyleEntryBuilders.h"

#include "ui/toolkit/controls/ControlStyleKeys.h"

#include <cmath>
#include <limits>

namespace wr
{
AttributeList::Entry makeSvgColourAttribute (const TypedAttributeId<AttributeType::SvgColours>& key,
                                             juce::Colour colour)
{
    return {key.getIdentifier(), AttributeValue::of<AttributeType::SvgColours> (SvgColours{{0, colour}})};
}

AttributeList::Entry makeSvgColoursAttribute (const TypedAttributeId<AttributeType::SvgColours>& key,
                                              SvgColours&& colours)
{
    // Swapping with a new, empty list is what leaves the caller's list empty, without relying on
    // the state a move leaves behind.
    SvgColours taken;
    taken.swap (colours);
    return {key.getIdentifier(), AttributeValue::of<AttributeType::SvgColours> (std::move (taken))};
}

AttributeList::Entry makeOptionalFontAttribute (const TypedAttributeId<AttributeType::Font>& key,
                                                std::optional<juce::Font>&& font)
{
    // A moved-from optional still holds a (moved-from) font: empty it explicitly.
    auto value = AttributeValue::of<AttributeType::Font> (std::move (font));
    font.reset();
    return {key.getIdentifier(), std::move (value)};
}

AttributeList::Entry makeFloatAttribute (const TypedAttributeId<AttributeType::Float>& key, float value)
{
    return {key.getIdentifier(), AttributeValue::of<AttributeType::Float> (value)};
}

AttributeList::Entry makeBordersAttribute (const TypedAttributeId<AttributeType::Borders>& key,
                                           const juce::BorderSize<float>& borders)
{
    return {key.getIdentifier(), AttributeValue::of<AttributeType::Borders> (borders)};
}

// Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2, while 3e9 is clamped to 2147483647.
std::int32_t intFromFloat (float value) noexcept
{
    // NaN has to be caught first: both range comparisons below are false for it, so it would
    // otherwise reach the cast.
    if (std::isnan (value))
        return 0;
    // 2^31 is the first float above the int range; the lowest int is exactly representable.
    constexpr float above = 2147483648.0f;
    if (value >= above)
        return std::numeric_limits<std::int32_t>::max();
    // The comparison is strict, unlike the upper one, because -2147483648 itself fits an int and
    // converts exactly, whereas 2147483648 does not fit.
    if (value < -above)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t> (value);
}

AttributeList::Entry makeIntAttributeFromFloat (const TypedAttributeId<AttributeType::Int>& key, float value)
{
    return {key.getIdentifier(), AttributeValue::of<AttributeType::Int> (intFromFloat (value))};
}

AttributeList::Entry makeMinimumDistanceAttribute()
{
    return makeFloatAttribute (RangeSliderControlKeys::MINIMUM_DISTANCE, 0.05f);
}
} // namespace wr
