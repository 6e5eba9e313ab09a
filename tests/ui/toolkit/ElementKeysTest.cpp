#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/FrameElement.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/MeterElement.h"
#include "ui/toolkit/elements/PngBackgroundElement.h"
#include "ui/toolkit/elements/RangeSliderElements.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/elements/TextElement.h"

#include <gtest/gtest.h>

#include <map>

namespace wr
{
namespace
{
int total (const std::map<AttributeType, int>& byType)
{
    int sum = 0;
    for (const auto& [type, count] : byType)
        sum += count;
    return sum;
}
} // namespace

TEST (ElementKeys, EachClassRegistersItsKeysOnceByType)
{
    using T = AttributeType;
    const struct
    {
        const char* name;
        const StyleClass& record;
        std::map<T, int> byType;
    } cases[] = {
        {"BarElement", BarElement::getStyleClassId(), {{T::Colour, 7}, {T::Borders, 3}, {T::Corners, 1}, {T::Bool, 2}, {T::Int, 2}}},
        {"GradientElement", GradientElement::getStyleClassId(), {{T::Colour, 14}, {T::Borders, 1}, {T::Corners, 1}}},
        {"FrameElement", FrameElement::getStyleClassId(), {{T::Colour, 7}, {T::Corners, 1}, {T::Float, 1}}},
        {"MeterElement", MeterElement::getStyleClassId(), {{T::Colour, 14}, {T::Borders, 1}, {T::Corners, 1}}},
        {"RangeSliderBackElement", RangeSliderBackElement::getStyleClassId(),
         {{T::Colour, 7}, {T::Corners, 1}, {T::Borders, 1}, {T::Int, 2}}},
        {"RangeSliderElement", RangeSliderElement::getStyleClassId(), {{T::Colour, 14}, {T::Corners, 1}, {T::Bool, 2}}},
        {"PngBackgroundElement", PngBackgroundElement::getStyleClassId(), {{T::Float, 1}, {T::Corners, 1}}},
        {"SvgElement", SvgElement::getStyleClassId(), {{T::SvgColours, 7}, {T::Justification, 1}, {T::Borders, 1}}},
        {"SvgBox", SvgBox::getStyleClassId(), {{T::SvgColours, 1}, {T::Justification, 1}, {T::Borders, 1}}},
        {"SmoothingCurveElement", SmoothingCurveElement::getStyleClassId(), {{T::Float, 2}, {T::Colour, 14}}},
        {"WaveElement", WaveElement::getStyleClassId(), {{T::Float, 3}, {T::Colour, 7}, {T::Borders, 1}}},
        {"TextElement", TextElement::getStyleClassId(),
         {{T::Font, 1}, {T::Colour, 1}, {T::Borders, 1}, {T::Justification, 1}, {T::Float, 1}, {T::Int, 1}}},
        {"TextElementKind", TextElementKind::getStyleClassId(), {{T::Colour, 1}, {T::Font, 1}}},
        {"LabelElement", LabelElement::getStyleClassId(), {{T::Font, 1}, {T::Colour, 7}, {T::Justification, 1}, {T::Borders, 1}}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.record.getName().toString(), c.name);
        std::map<T, int> byType;
        for (const auto& [id, key] : c.record.getAttributes())
        {
            ++byType[key->getType()];
            EXPECT_TRUE (id.toString().startsWith (juce::String (c.name) + "#")) << id.toString();
        }
        EXPECT_EQ (byType, c.byType) << c.name << ": " << total (byType) << " keys";
    }
}

TEST (ElementKeys, MergedClassesAddNothingFromBaseAndNamesAreTheStylesOwn)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const std::pair<const StyleClass&, size_t> merged[] = {
        {MeterElement (nullptr, {}, {}, {}).getStyleClass(), 16},
        {LabelElement (nullptr, "", {}).getStyleClass(), 10},
        {GradientElement (nullptr, GradientElement::toLeft(), {}).getStyleClass(), 16},
    };
    for (const auto& [styleClass, count] : merged)
        EXPECT_EQ (styleClass.getAttributes().size(), count) << styleClass.getName().toString();

    EXPECT_NE (TextElement::FONT.getIdentifier(), LabelElement::FONT.getIdentifier());
    EXPECT_EQ (RangeSliderElement::CENTER_DOWN_IMPLIES_HANDLE_DOWN.getIdentifier().toString(),
               "RangeSliderElement#CENTER_DOWN_IMPLIES_HANDLE_DOWN");
    EXPECT_EQ (MeterElement::ABOVE_COLOURS.ON.getIdentifier().toString(), "MeterElement#ABOVE_ON");
    EXPECT_EQ (SmoothingCurveElement::HANDLE_COLOURS.NORMAL.getIdentifier().toString(),
               "SmoothingCurveElement#HANDLE_NORMAL");
    EXPECT_EQ (GradientElement::B_COLOURS.ON_DOWN.getIdentifier().toString(), "GradientElement#B_ON_DOWN");
    EXPECT_FALSE (LabelElement::FONT.isOptional());
    EXPECT_TRUE (LabelElement::COLOURS.OVER.isOptional());
}
} // namespace wr
