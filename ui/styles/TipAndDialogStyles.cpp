/*
 * Builds the attribute lists for the tip view with its background and fade, for the logo icon and
 * for the labels of dialog buttons. Each method fills a fresh builder and changes no state, so
 * they can be called in any order.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/GradientElement.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
AttributeList ProductStyles::tipViewStyle() const
{
    using K = TipViewKeys;
    return StyleListBuilder()
        .set (K::MILLISECONDS_PER_PIXEL, 18)
        .set (K::SCROLL_DELAY, 1500)
        .set (K::BLEND_WIDTH, 15)
        .set (K::JUSTIFICATION, juce::Justification (juce::Justification::centredLeft))
        .build();
}

AttributeList ProductStyles::tipBackStyle() const
{
    return StyleListBuilder().set (BackgroundElement::NORMAL, juce::Colour (0x00000000u)).build();
}

AttributeList ProductStyles::tipFadeStyle() const
{
    // Both ends of the gradient have the same red, green and blue; only the alpha falls to 0, so
    // the fade changes opacity and not hue.
    const auto back = getMarkerBackColour();
    return StyleListBuilder()
        .set (GradientElement::A_COLOURS.NORMAL, back)
        .set (GradientElement::B_COLOURS.NORMAL, back.withAlpha ((juce::uint8)0))
        .build();
}

AttributeList ProductStyles::logoSvgStyle() const
{
    // Only the resting and hovered states get a colour here; pressed, on and disabled are left
    // unset.
    const auto& keys = SvgElement::COLOURS;
    return StyleListBuilder()
        .set (keys.NORMAL, SvgColours{{0, m_colours->logoNormal}})
        .set (keys.OVER, SvgColours{{0, getAccentColour()}})
        .build();
}

AttributeList ProductStyles::dialogButtonLabelStyle() const
{
    const auto& keys = LabelElement::COLOURS;
    // One white serves every state and alpha alone separates them: 0xb2 (about 70%) at rest, 0x47
    // (71 of 255, about 28%) when disabled, and full opacity for the rest.
    const juce::Colour white (0xffffffffu);
    return StyleListBuilder()
        .set (LabelElement::FONT, font (2))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centred))
        .set (keys.NORMAL, white.withAlpha ((juce::uint8)0xb2))
        .set (keys.OVER, white)
        .set (keys.DOWN, white)
        .set (keys.ON, white)
        .set (keys.ON_OVER, white)
        .set (keys.ON_DOWN, white)
        .set (keys.DISABLED, white.withAlpha ((juce::uint8)0x47))
        .build();
}
} // namespace wr
