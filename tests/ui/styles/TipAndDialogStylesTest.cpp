/*
 * Checks the tip area, the logo and the controls of dialogs against literal colours, sizes and
 * flags. The first test runs over both palettes because some of its values depend on the scheme,
 * while the other two each build a single sheet. Entry counts accompany several of the value
 * checks, so an entry added to or dropped from those styles is noticed as well.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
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
        // Both ends of the fade have the same RGB, and only the alpha goes from 255 to 0, so the
        // gradient fades out without passing through another tint.
        juce::uint32 fadeA, fadeB;
        juce::uint32 logoAtRest;
    };
    // The logo rests faded in the default scheme; in high contrast a faded accent is too weak on the header.
    for (auto s : {Scheme{"default", 0xff38383bu, 0x0038383bu, 0xb2ec7811u},
                   Scheme{"highContrast", 0xff444447u, 0x00444447u, 0xffec7811u}})
    {
        SCOPED_TRACE (s.mode);
        const ProductStyles styles (makePalette (s.mode));
        const auto fade = styles.tipFadeStyle();
        EXPECT_EQ (fade.get (GradientElement::A_COLOURS.NORMAL, {}).getARGB(), s.fadeA);
        EXPECT_EQ (fade.get (GradientElement::B_COLOURS.NORMAL, {}).getARGB(), s.fadeB);

        const auto logo = styles.logoSvgStyle();
        // The whole list is compared, so an additional colour pair fails as well as a wrong one.
        EXPECT_EQ (logo.get (SvgElement::COLOURS.NORMAL, {}), (SvgColours{{0, juce::Colour (s.logoAtRest)}}));
        EXPECT_EQ (logo.get (SvgElement::COLOURS.OVER, {}), (SvgColours{{0, juce::Colour (0xffec7811u)}}));

        const auto caption = styles.dialogButtonLabelStyle();
        // Captions are white at two strengths: 0xb2 is about 70 % alpha at rest, 0x47 about 28 %
        // when disabled.
        EXPECT_EQ (caption.get (LabelElement::COLOURS.NORMAL, {}).getARGB(), 0xb2ffffffu);
        EXPECT_EQ (caption.get (LabelElement::COLOURS.DISABLED, {}).getARGB(), 0x47ffffffu);
        // 36 is JUCE's horizontal centre (4) plus vertical centre (32).
        EXPECT_EQ (caption.get (LabelElement::JUSTIFICATION, juce::Justification (0)).getFlags(), 36);
        EXPECT_EQ (styles.tipBackStyle().size(), 1u);
    }
}

TEST (TipAndDialogStyles, TipViewScrollsAndBlendsAtFixedSettings)
{
    const ProductStyles styles (makePalette ("default"));
    const auto tip = styles.tipViewStyle();
    // The four entries are the ones read below. Each fallback is 0, which none of the expected
    // values equals, so a missing key fails.
    EXPECT_EQ (tip.size(), 4u);
    EXPECT_EQ (tip.get (TipViewKeys::MILLISECONDS_PER_PIXEL, 0), 18);
    EXPECT_EQ (tip.get (TipViewKeys::SCROLL_DELAY, 0), 1500);
    EXPECT_EQ (tip.get (TipViewKeys::BLEND_WIDTH, 0), 15);
    // 33 is left (1) plus vertically centred (32).
    EXPECT_EQ (tip.get (TipViewKeys::JUSTIFICATION, juce::Justification (0)).getFlags(), 33);
}

TEST (TipAndDialogStyles, DialogButtonsEditorsAndGreyButtons)
{
    const ProductStyles styles (makePalette ("highContrast"));
    const auto button = styles.dialogButtonBackStyle();
    // Runs parallel to the alphas below, so the order matters: ON at index 3 belongs to alpha 33.
    const ColourKey* states[]{&BackgroundElement::NORMAL,  &BackgroundElement::OVER,
                              &BackgroundElement::DOWN,    &BackgroundElement::ON,
                              &BackgroundElement::ON_OVER, &BackgroundElement::ON_DOWN,
                              &BackgroundElement::DISABLED};
    // Alphas of white out of 255. They rise from 10 at rest to 48 for a pressed button that is on,
    // and the disabled state is the faintest at 5.
    const int alphas[]{10, 18, 26, 33, 41, 48, 5};
    // The count must match both arrays. The cast to uint8 picks the withAlpha overload that takes
    // 0 to 255 rather than the one that takes a fraction.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ (button.get (*states[i], {}).getARGB(),
                   juce::Colour (0xffffffffu).withAlpha ((juce::uint8)alphas[i]).getARGB())
            << i;
    EXPECT_EQ (button.get (BackgroundElement::CORNERS, {}), (Corners{3.0f, true, true, true, true}));

    struct Editor
    {
        AttributeList list;
        juce::uint32 text;
    };
    // The dialog editor writes in black and the search editor in white. The caret must match the
    // text in each, while the half-transparent selection is the same for both.
    for (const auto& e :
         {Editor{styles.dialogEditorStyle(), 0xff000000u}, Editor{styles.searchEditorStyle(), 0xffffffffu}})
    {
        EXPECT_EQ (e.list.get (EditorControlKeys::SELECTED_TEXT_BACK, {}).getARGB(), 0x80ec7811u);
        EXPECT_EQ (e.list.get (EditorControlKeys::TEXT, {}).getARGB(), e.text);
        EXPECT_EQ (e.list.get (EditorControlKeys::CARET, {}).getARGB(), e.text);
        EXPECT_TRUE (e.list.get (EditorControlKeys::SELECT_ALL_WHEN_FOCUSED, false));
        // Seven entries in all, of which the four above are compared by value.
        EXPECT_EQ (e.list.size(), 7u);
    }
    const auto grey = styles.greyButtonBackStyle();
    // A grey button that is on looks the same as one at rest; pressing it then halves the
    // brightness of the 0x55 grey.
    EXPECT_EQ (grey.get (BackgroundElement::ON, {}), grey.get (BackgroundElement::NORMAL, {}));
    EXPECT_EQ (grey.get (BackgroundElement::ON_DOWN, {}),
               juce::Colour (0xff555555u).withMultipliedBrightness (0.5f));
    // Black at alpha 0xd9, 217 of 255, so about 15 % of what lies beneath still shows through.
    EXPECT_EQ (styles.dialogOverlayStyle().get (Box::BACK, {}).getARGB(), 0xd9000000u);
    EXPECT_EQ (styles.dialogTitleLabelStyle().get (LabelElement::COLOURS.NORMAL, {}).getARGB(), 0xffec7811u);
    // The key must be absent, which get could not show because it would return its fallback.
    EXPECT_FALSE (styles.cornerIconStyle().contains (SvgElement::COLOURS.DISABLED.getIdentifier()));
    EXPECT_EQ (styles.lightGreyToggleLabelStyle().get (LabelElement::COLOURS.ON, {}).getARGB(), 0xff00ffffu);
}
} // namespace wr::test
