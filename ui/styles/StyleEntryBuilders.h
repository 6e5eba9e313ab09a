#pragma once

#include "ui/toolkit/style/Attributes.h"

#include <optional>

namespace wr
{
// Entry builders of the style sheet: one entry from a typed key and its value. Each is used only with keys of
// its own kind, which the key's type enforces.

/** The one pair (colour index 0, `colour`); the list is never empty, even for a transparent colour. */
AttributeList::Entry makeSvgColourAttribute (const TypedAttributeId<AttributeType::SvgColours>& key,
                                             juce::Colour colour);

/** Takes the list over in its order; the caller's list is left empty. */
AttributeList::Entry makeSvgColoursAttribute (const TypedAttributeId<AttributeType::SvgColours>& key,
                                              SvgColours&& colours);

/** Takes the font (or the absence of one) over; the caller's optional is left without a value. An empty
    optional still gives an entry, holding no font. */
AttributeList::Entry makeOptionalFontAttribute (const TypedAttributeId<AttributeType::Font>& key,
                                                std::optional<juce::Font>&& font);

AttributeList::Entry makeFloatAttribute (const TypedAttributeId<AttributeType::Float>& key, float value);

/** Borders in the order top, left, bottom, right. */
AttributeList::Entry makeBordersAttribute (const TypedAttributeId<AttributeType::Borders>& key,
                                           const juce::BorderSize<float>& borders);

/** An int size from a float, truncated toward zero. NaN gives 0 and values beyond the int range are clamped
   to it, so that no float reaches a conversion whose result would be undefined. */
AttributeList::Entry makeIntAttributeFromFloat (const TypedAttributeId<AttributeType::Int>& key, float value);

/** A range slider's smallest range, 0.05 of its span. */
AttributeList::Entry makeMinimumDistanceAttribute();

/** The int a float size stands for (see `makeIntAttributeFromFloat`). */
std::int32_t intFromFloat (float value) noexcept;
} // namespace wr
