#pragma once

#include "ui/toolkit/style/Attributes.h"

#include <initializer_list>

namespace wr
{
/** A copy of `source` without the listed keys; keys it does not hold are skipped. */
AttributeList without (const AttributeList& source, std::initializer_list<juce::Identifier> keys);

/** "Verdana" of a size index (1 to 9; any other index gives 10 points), plain and bold. */
std::optional<juce::Font> makeFont (int sizeIndex);
std::optional<juce::Font> makeBoldFont (int sizeIndex);
} // namespace wr
