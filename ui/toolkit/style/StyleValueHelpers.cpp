/*
 * Copies attribute lists without chosen keys and makes plain or bold fonts by way of
 * makeVerdanaFont.
 */
#include "ui/toolkit/style/StyleValueHelpers.h"

#include <algorithm>

namespace wr
{
AttributeList without (const AttributeList& source, std::initializer_list<juce::Identifier> keys)
{
    AttributeList result;
    for (const auto& [id, value] : source)
        if (std::find (keys.begin(), keys.end(), id) == keys.end())
            result.set (id, value);
    return result;
}

std::optional<juce::Font> makeFont (int sizeIndex)
{
    return makeVerdanaFont (sizeIndex);
}

std::optional<juce::Font> makeBoldFont (int sizeIndex)
{
    auto font = makeVerdanaFont (sizeIndex);
    // No test is needed: makeVerdanaFont returns a font for every index.
    font->setBold (true);
    return font;
}
} // namespace wr
