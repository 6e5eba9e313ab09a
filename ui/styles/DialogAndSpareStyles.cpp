/*
 * Builds the attribute lists for dialogs, their text fields and search hint, and a set of panels,
 * captions, icons, links and buttons. Each method fills a StyleListBuilder and returns the
 * finished list by value, so the methods share no changing state. The greys, blacks and whites are
 * fixed numbers instead of palette entries; accent and link colours come from the class's getters.
 * The file-local helpers supply the repeated parts, above all `editor`, behind both text field
 * styles.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/StyleShorthands.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    using B = BackgroundElement;
    // Both key references are bound during static initialisation, so no style may be built from
    // another file's static initialiser, which could run first.
    const auto& labelKeys = styles::labelStates();
    const auto& svgKeys = styles::svgStates();
    const juce::Colour white (0xffffffffu), black (0xff000000u);

    // `alpha` is a byte from 0 to 255, not a percentage: 26 gives 0x1affffff, about 10 % white.
    // Larger values wrap, so 256 would be fully transparent.
    juce::Colour whiteAlpha (int alpha)
    {
        // The cast selects JUCE's byte overload; a plain int would be ambiguous with the float
        // overload, which expects 0 to 1.
        return white.withAlpha ((juce::uint8)alpha);
    }
    juce::Justification justified (int flags)
    {
        return juce::Justification (flags);
    }
    std::optional<juce::Font> verdana (float height, int styleFlags)
    {
        return juce::Font ("Verdana", height, styleFlags);
    }

    /** A text field that selects all of its text on focus and marks a selection in the accent at half
     * opacity. */
    AttributeList editor (const std::optional<juce::Font>& font, juce::Colour text, juce::Colour accent)
    {
        using K = EditorControlKeys;
        // Text, caret and selected text share one colour, so a selection shows only by its back.
        // 0x80 is 128 of 255 and replaces whatever alpha the accent had.
        return StyleListBuilder()
            .set (K::FONT, font)
            .set (K::TEXT, text)
            .set (K::CARET, text)
            .set (K::SELECTED_TEXT, text)
            .set (K::SELECTED_TEXT_BACK, accent.withAlpha ((juce::uint8)0x80))
            .set (K::CARET_VISIBLE, true)
            .set (K::SELECT_ALL_WHEN_FOCUSED, true)
            .build();
    }
} // namespace

// White laid over the ground at rising strength, so the button lightens whatever it is drawn on.
// Each on state is 22 or 23 steps above its off state (10 to 33, 18 to 41, 26 to 48), which keeps
// on and off distinct while hovered or pressed. Disabled, at 5, is the faintest.
AttributeList ProductStyles::dialogButtonBackStyle() const
{
    return StyleListBuilder()
        .set (B::CORNERS, styles::roundedCorners (3.0f))
        .set (B::NORMAL, whiteAlpha (10))
        .set (B::OVER, whiteAlpha (18))
        .set (B::DOWN, whiteAlpha (26))
        .set (B::ON, whiteAlpha (33))
        .set (B::ON_OVER, whiteAlpha (41))
        .set (B::ON_DOWN, whiteAlpha (48))
        .set (B::DISABLED, whiteAlpha (5))
        .build();
}

AttributeList ProductStyles::dialogTitleLabelStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, verdana (15.0f, juce::Font::bold))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::topLeft))
        .set (labelKeys.NORMAL, getAccentColour())
        .build();
}

AttributeList ProductStyles::dialogOverlayStyle() const
{
    // Alpha 0xd9 is 217 of 255: black at about 85 %, so the view behind still shows faintly.
    return StyleListBuilder().set (Box::BACK, juce::Colour (0xd9000000u)).build();
}

AttributeList ProductStyles::dialogBoxStyle() const
{
    return StyleListBuilder().set (Box::BACK, juce::Colour (0xff19191cu)).build();
}

AttributeList ProductStyles::dialogEditorStyle() const
{
    // Black text relies on the white ground of dialogEditorBackStyle; change the two together.
    return editor (font (2), black, getAccentColour());
}

AttributeList ProductStyles::dialogEditorBackStyle() const
{
    return StyleListBuilder().set (B::CORNERS, styles::roundedCorners (3.0f)).set (B::NORMAL, white).build();
}

AttributeList ProductStyles::searchEditorStyle() const
{
    // The same field as the dialog's but with white text, so it needs a dark ground, which this
    // list does not supply.
    return editor (font (2), white, getAccentColour());
}

AttributeList ProductStyles::searchHintLabelStyle() const
{
    // Border values run top, left, bottom, right: the hint starts 4 in from the top and left
    // edges.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (2))
        .set (labelKeys.NORMAL, juce::Colour (0xff89898du))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::topLeft))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (4.0f, 4.0f, 0.0f, 0.0f))
        .build();
}

AttributeList ProductStyles::centredGreyLabelStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (2))
        .set (labelKeys.NORMAL, juce::Colour (0xff888888u))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::centred))
        .build();
}

AttributeList ProductStyles::roundedPanelStyle() const
{
    return StyleListBuilder()
        .set (Box::BACK, juce::Colour (0xff29292cu))
        .set (Box::CORNERS, styles::roundedCorners (3.0f))
        .build();
}

AttributeList ProductStyles::smallCaptionLabelStyle() const
{
    // The bottom border of 26 lifts the bottom-aligned text well off the lower edge: a label 60
    // high leaves 60 - 1 - 26 = 33 for it.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (1))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (1.0f, 7.0f, 26.0f, 7.0f))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::bottomLeft))
        .set (labelKeys.NORMAL, juce::Colour (0xff969696u))
        .build();
}

AttributeList ProductStyles::cornerIconStyle() const
{
    StyleListBuilder list;
    // Alpha 0 hides the icon at rest; it appears in white once hovered, pressed or on.
    list.set (svgKeys.NORMAL, styles::singleSvg (juce::Colour (0x00ffffffu)));
    // The list holds addresses because an initializer_list cannot hold references; the keys
    // themselves are not copied.
    for (auto* key : {&svgKeys.OVER, &svgKeys.DOWN, &svgKeys.ON, &svgKeys.ON_OVER, &svgKeys.ON_DOWN})
        list.set (*key, styles::singleSvg (white));
    return list.set (SvgElement::BORDERS, juce::BorderSize<float> (0.0f, 0.0f, 2.0f, 0.0f))
        .set (SvgElement::JUSTIFICATION, justified (juce::Justification::bottomRight))
        .build();
}

AttributeList ProductStyles::optionLabelStyle() const
{
    // Unequal top and bottom borders shift the vertically centred text down by (20 - 5) / 2 = 7.5
    // from the label's middle.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (4))
        .set (LabelElement::BORDERS, juce::BorderSize<float> (20.0f, 7.0f, 5.0f, 2.0f))
        .set (LabelElement::JUSTIFICATION, justified (juce::Justification::centredLeft))
        .set (labelKeys.NORMAL, white)
        .set (labelKeys.ON, getAccentColour())
        .set (labelKeys.DISABLED, juce::Colour (0xff969696u))
        .build();
}

AttributeList ProductStyles::flatButtonBackStyle() const
{
    // The on states repeat the off states, so this background alone does not show that a button is
    // on. Disabled is the opaque grey of roundedPanelStyle and disappears against such a panel.
    const juce::Colour none (0x00000000u);
    return StyleListBuilder()
        .set (B::NORMAL, none)
        .set (B::OVER, whiteAlpha (0x12))
        .set (B::DOWN, whiteAlpha (0x21))
        .set (B::ON, none)
        .set (B::ON_OVER, whiteAlpha (0x12))
        .set (B::ON_DOWN, whiteAlpha (0x21))
        .set (B::DISABLED, juce::Colour (0xff29292cu))
        .set (B::CORNERS, styles::roundedCorners (3.0f))
        .build();
}

AttributeList ProductStyles::linkLabelStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, verdana (14.0f, juce::Font::underlined))
        .set (labelKeys.NORMAL, getLinkColour())
        .set (labelKeys.OVER, getLinkOverColour())
        .build();
}

AttributeList ProductStyles::greyButtonBackStyle() const
{
    // Brightness 0x55 is 85, so the factors give about 60 at rest, 42 hovered or pressed and 102
    // disabled. Pressing adds nothing to the hover look, and disabled is the lightest state.
    const juce::Colour grey (0xff555555u);
    return StyleListBuilder()
        .set (B::NORMAL, grey.withMultipliedBrightness (0.7f))
        .set (B::OVER, grey.withMultipliedBrightness (0.5f))
        .set (B::DOWN, grey.withMultipliedBrightness (0.5f))
        .same (B::ON, B::NORMAL)
        .same (B::ON_OVER, B::OVER)
        .same (B::ON_DOWN, B::DOWN)
        .set (B::DISABLED, grey.withMultipliedBrightness (1.2f))
        .build();
}

AttributeList ProductStyles::lightGreyLabelStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, verdana (14.0f, juce::Font::plain))
        .set (labelKeys.NORMAL, juce::Colour (0xffd3d3d3u))
        .build();
}

AttributeList ProductStyles::lightGreyToggleLabelStyle() const
{
    // Starts from the finished plain label, so a change of font or resting colour there carries
    // over here; only the on colour is added.
    return StyleListBuilder (lightGreyLabelStyle()).set (labelKeys.ON, juce::Colour (0xff00ffffu)).build();
}
} // namespace wr
