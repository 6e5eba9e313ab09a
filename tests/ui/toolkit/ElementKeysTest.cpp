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

namespace wr
{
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
