/*
 * Checks that the builder functions turn typed values into entries of a key and a value, and that
 * builders given an rvalue empty the caller's object. Each test calls a builder directly and reads
 * the stored value back through getIf, so no component or palette is needed. The last test drives
 * the float to integer conversion from a table.
 */
#include "ui/styles/StyleEntryBuilders.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

#include <gtest/gtest.h>

namespace wr::test
{
TEST (StyleEntryBuilders, TakenArgumentsAreLeftEmpty)
{
    auto font = makeFont (2);
    const auto fontEntry = makeOptionalFontAttribute (LabelElement::FONT, std::move (font));
    // Moving from a std::optional by itself leaves it engaged with a moved-from font, so this
    // holds only because the builder also resets its argument.
    EXPECT_FALSE (font.has_value());
    auto* stored = fontEntry.second.getIf<AttributeType::Font>();
    ASSERT_TRUE (stored != nullptr && stored->has_value());
    EXPECT_FLOAT_EQ ((*stored)->getHeight(), 14.0f);

    std::optional<juce::Font> none;
    const auto noFont = makeOptionalFontAttribute (LabelElement::FONT, std::move (none));
    ASSERT_NE (noFont.second.getIf<AttributeType::Font>(),
               nullptr); // an entry holding no font, not a missing one
    EXPECT_FALSE (noFont.second.getIf<AttributeType::Font>()->has_value());

    SvgColours pairs{{0, juce::Colour (0xff112233u)}, {1, juce::Colour (0xff445566u)}};
    const auto listEntry = makeSvgColoursAttribute (SvgBox::PALETTE, std::move (pairs));
    EXPECT_TRUE (pairs.empty());
    EXPECT_EQ (*listEntry.second.getIf<AttributeType::SvgColours>(),
               (SvgColours{{0, juce::Colour (0xff112233u)}, {1, juce::Colour (0xff445566u)}}));
}

TEST (StyleEntryBuilders, OneSvgColourIsOnePairAtIndexZero)
{
    const auto entry = makeSvgColourAttribute (SvgElement::COLOURS.NORMAL, juce::Colour (0x00000000u));
    EXPECT_EQ (entry.first, SvgElement::COLOURS.NORMAL.getIdentifier());
    EXPECT_EQ (*entry.second.getIf<AttributeType::SvgColours>(),
               (SvgColours{{0, juce::Colour (0x00000000u)}}));
}

TEST (StyleEntryBuilders, IntFromFloatTruncatesAndClampsWhatNoIntHolds)
{
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min(),
                   highest = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        float value;
        std::int32_t expected;
    };
    // Fractions are cut towards zero, so 6.9 gives 6 and -6.9 gives -6. 2147483648 is 2^31, one
    // above the highest int32, and clamps; 2147483520 is the largest float below it and must pass
    // unchanged.
    for (auto c : {Case{10.0f, 10}, Case{6.9f, 6}, Case{-6.9f, -6}, Case{0.0f, 0},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{2147483648.0f, highest},
                   Case{std::numeric_limits<float>::infinity(), highest}, Case{-2147483648.0f, lowest},
                   Case{-1.0e20f, lowest}, Case{-std::numeric_limits<float>::infinity(), lowest},
                   Case{2147483520.0f, 2147483520}})
        EXPECT_EQ (intFromFloat (c.value), c.expected) << c.value;
}
} // namespace wr::test
