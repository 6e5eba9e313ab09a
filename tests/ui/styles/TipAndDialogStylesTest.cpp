#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"

#include <gtest/gtest.h>

namespace wr::test
{
TEST (TipAndDialogStyles, FadeLogoAndDialogButtonsInBothSchemes)
{
    struct Scheme
    {
        const char* mode;
        juce::uint32 fadeA, fadeB;
    };
    for (auto s : { Scheme { "default", 0xff38383bu, 0x0038383bu }, Scheme { "highContrast", 0xff444447u, 0x00444447u } })
    {
        SCOPED_TRACE (s.mode);
        const ProductStyles styles (makePalette (s.mode));
        const auto fade = styles.tipFadeStyle();
        EXPECT_EQ (fade.get (GradientElement::A_COLOURS.NORMAL, {}).getARGB(), s.fadeA);
        EXPECT_EQ (fade.get (GradientElement::B_COLOURS.NORMAL, {}).getARGB(), s.fadeB);

        const auto logo = styles.logoSvgStyle();
        EXPECT_EQ (logo.get (SvgElement::COLOURS.NORMAL, {}), (SvgColours { { 0, juce::Colour (0xb2ec7811u) } }));
        EXPECT_EQ (logo.get (SvgElement::COLOURS.OVER, {}), (SvgColours { { 0, juce::Colour (0xffec7811u) } }));

        const auto caption = styles.dialogButtonLabelStyle();
        EXPECT_EQ (caption.get (LabelElement::COLOURS.NORMAL, {}).getARGB(), 0xb2ffffffu);
        EXPECT_EQ (caption.get (LabelElement::COLOURS.DISABLED, {}).getARGB(), 0x47ffffffu);
        EXPECT_EQ (caption.get (LabelElement::JUSTIFICATION, juce::Justification (0)).getFlags(), 36);
        EXPECT_EQ (styles.tipBackStyle().size(), 1u);
    }
}

TEST (TipAndDialogStyles, TipViewScrollsAndBlendsAtFixedSettings)
{
    const ProductStyles styles (makePalette ("default"));
    const auto tip = styles.tipViewStyle();
    EXPECT_EQ (tip.size(), 4u);
    EXPECT_EQ (tip.get (TipViewKeys::MILLISECONDS_PER_PIXEL, 0), 18);
    EXPECT_EQ (tip.get (TipViewKeys::SCROLL_DELAY, 0), 1500);
    EXPECT_EQ (tip.get (TipViewKeys::BLEND_WIDTH, 0), 15);
    EXPECT_EQ (tip.get (TipViewKeys::JUSTIFICATION, juce::Justification (0)).getFlags(), 33);
}
} // namespace wr::test
