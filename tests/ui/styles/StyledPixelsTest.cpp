/*
 * Renders one background element off screen and compares pixels, which tests the path from a style
 * function through the control's state to the painted colour.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/elements/Box.h"

#include <gtest/gtest.h>

namespace wr::test
{
TEST (StyledPixels, IconButtonBackPressedWhileOnIsTheDarkPressColourWithRoundedCorners)
{
    // JUCE must be initialised before components exist, and declaring this first makes it the last
    // object destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    UiContext context (
        std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); }));
    const UicCarrier carrier (nullptr, &context);
    CompositeControl control (&carrier, nullptr, nullptr);
    control.setBounds (0, 0, 40, 20);
    auto* background = &control.addElement (
        0,
        std::make_unique<BackgroundElement> (&carrier, StyleWrapper (&ProductStyles::iconButtonBackStyle)));
    background->setBounds (0, 0, 40, 20);
    // The state is set on the parent control and has to reach the child before the snapshot, since
    // the painted colour depends on it.
    control.setStateIndex (ON_DOWN, control.getStateIndex());
    ASSERT_EQ (background->getStateIndex(), ON_DOWN);

    const auto image = background->createComponentSnapshot (background->getLocalBounds(), false, 1.0f);
    EXPECT_EQ (image.getPixelAt (20, 10).getARGB(), 0xff2a2a2eu);
    // Radius 3: the corner pixel is left (mostly) unpainted, the pixel three in along the diagonal is filled.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 0x80);
    EXPECT_EQ (image.getPixelAt (3, 3).getARGB(), 0xff2a2a2eu);
    EXPECT_LT (image.getPixelAt (39, 19).getAlpha(), 0x80);
}
} // namespace wr::test
