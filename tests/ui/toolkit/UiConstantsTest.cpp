/*
 * Pins shared names, texts, fallback colours and insets to literal values, then checks how the
 * default image scaler treats equal, smaller and unusable sizes. The first two tests are plain
 * ones, while the scaler test borrows the toolkit fixture under another name for its JUCE
 * initialiser.
 */
#include "ToolkitTestSupport.h"

#include "ui/toolkit/UiConstants.h"

namespace wr
{
TEST (UiConstants, NamesOfEqualTextAreOneKey)
{
    EXPECT_EQ (TipViewNames::BACK_ELEMENT, ElementNames::BACK_ELEMENT);
    // Two separate objects, so the equality above comes from their text and not from a shared
    // address.
    EXPECT_NE (&TipViewNames::BACK_ELEMENT, &ElementNames::BACK_ELEMENT);
    EXPECT_EQ (ElementNames::EMPTY_ELEMENT.toString(), "EMPTY_ELEMENT");
    EXPECT_EQ (UiTexts::minusInfinitySign, juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e")));
    EXPECT_EQ (juce::String ("new") + UiTexts::groupBegin, "new__begin");
}

TEST (UiConstants, GridFallBacksAreWhiteAtTheirAlphas)
{
    const std::pair<juce::Colour, juce::uint32> cases[] = {
        {UiColours::gridNarrow, 0x08ffffff}, {UiColours::gridMedium, 0x0dffffff},
        {UiColours::gridWide, 0x14ffffff},   {UiColours::gridNoteLines, 0x2bffffff},
        {UiColours::gridCentre, 0x00000000}, {UiColours::accent, 0xffec7811}};
    for (const auto& [colour, argb] : cases)
        EXPECT_EQ (colour.getARGB(), argb);
    EXPECT_EQ (UiInsets::waveArea, juce::BorderSize<int> (16, 12, 11, 13));
}

using UiImageScaler = test::ToolkitFixture;

TEST_F (UiImageScaler, KeepsAnImageOfTheWantedSize)
{
    juce::Image image (juce::Image::ARGB, 8, 4, true);
    // Comparing the pixel data pointers proves that an equal size costs no copy.
    const auto same = defaultImageScaler (image, {8, 4});
    EXPECT_EQ (same.getPixelData(), image.getPixelData());

    const auto half = defaultImageScaler (image, {4, 2});
    EXPECT_EQ (half.getBounds(), juce::Rectangle<int> (0, 0, 4, 2));
    // An invalid source or a zero side yields an invalid image.
    EXPECT_FALSE (defaultImageScaler (juce::Image(), {4, 2}).isValid());
    EXPECT_FALSE (defaultImageScaler (image, {0, 2}).isValid());
}
} // namespace wr
