/*
 * Builds the attribute lists that style a smoothing slider's back, value label, caption and curve.
 * Each method starts from a shared list or an empty one and sets its own entries after it, so that
 * they win over earlier entries with the same key. The caption and the curve take their colour
 * from the same module and band lookup, which keeps the two matched.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/StyleShorthands.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/CurveElements.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
AttributeList ProductStyles::smoothingSliderBackStyle() const
{
    return StyleListBuilder (setStateColours())
        .set (BackgroundElement::CORNERS, styles::roundedCorners (3.0f))
        .build();
}

AttributeList ProductStyles::smoothingValueLabelStyle() const
{
    // The font comes after the LFO label's entries because a later entry replaces an earlier one
    // with the same key; the other entries stay as the LFO label has them.
    return StyleListBuilder (lfoValueLabelStyle()).set (LabelElement::FONT, font (7)).build();
}

AttributeList ProductStyles::smoothingCaptionStyle (WarpelId id, Defs::Band band) const
{
    return StyleListBuilder (accentLabelColours (getWarpelBandColour (id, band)))
        .set (LabelElement::FONT, font (1))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft))
        .build();
}

AttributeList ProductStyles::smoothingGraphStyle (WarpelId id, Defs::Band band) const
{
    // Only the resting colours: every other state falls back to them, so the curve keeps the band colour and
    // its handle stays white.
    using E = SmoothingCurveElement;
    return StyleListBuilder()
        .set (E::COLOURS.NORMAL, getWarpelBandColour (id, band))
        .set (E::HANDLE_COLOURS.NORMAL, juce::Colour (0xffffffffu))
        .set (E::HANDLE_RADIUS, 3.0f)
        .set (E::THICKNESS, 1.5f)
        .build();
}
} // namespace wr
