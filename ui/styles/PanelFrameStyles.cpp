/*
 * Builds the attribute lists for a module panel's frame, its hints, the scope channel buttons and
 * the master slider. Button-like elements start from a seven-state colour set, drop or replace
 * single states, and then add corners, font or justification. The palette supplies the neutral
 * colours, while getWarpelBandColour supplies the one that marks the module and band. A channel
 * button's label and back are separate lists that have to leave out the same states to stay in
 * step.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StateLists.h"
#include "ui/styles/StyleEntryBuilders.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgBox.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    using B = BackgroundElement;
    const auto& labelKeys = LabelElement::COLOURS;

    // The four flags run clockwise from the top left corner, as the side cases below show: top
    // sets the first two, left the first and the last.
    Corners allRounded (float radius)
    {
        return {radius, true, true, true, true};
    }

    /** The corner pair a segment of a button row rounds: 0 top, 1 right, 2 bottom, 3 left, 4 none, else all.
     */
    Corners segmentCorners (Corners::Target target)
    {
        // Switched on as an int so that values without a case, such as 5 or -1, reach the default
        // and round all corners.
        switch (static_cast<int> (target))
        {
        case 0:
            return {3.0f, true, true, false, false};
        case 1:
            return {3.0f, false, true, true, false};
        case 2:
            return {3.0f, false, false, true, true};
        case 3:
            return {3.0f, true, false, false, true};
        case 4:
            return {3.0f, false, false, false, false};
        default:
            return allRounded (3.0f);
        }
    }

    // The two keys are passed in because labels and backgrounds each have their own set. With
    // these entries gone, the list gives a switched-on control no separate colour under the
    // pointer or while pressed.
    AttributeList withoutOnHoverAndPress (const AttributeList& list, const ColourKey& onOver,
                                          const ColourKey& onDown)
    {
        return without (list, {onOver.getIdentifier(), onDown.getIdentifier()});
    }
} // namespace

AttributeList ProductStyles::setStateColours() const
{
    // The order is fixed: normal, over, down, the same three while on, then disabled. The on
    // colours repeat the off ones, so a selected button has to be told apart by its label.
    const auto& c = *m_colours;
    return backgroundStateColours ({c.background, c.darkButtonOver, c.darkButtonDown, c.background,
                                    c.darkButtonOver, c.darkButtonDown, c.darkButtonDisabled});
}

AttributeList ProductStyles::warpelUiStyle() const
{
    return StyleListBuilder()
        .set (Box::BACK, juce::Colour (0x00000000u))
        .set (WarpelUiKeys::INACTIVE_OVERLAY, m_colours->inactiveOverlay)
        .set (WarpelUiKeys::BYPASS_OVERLAY, m_colours->bypassOverlay)
        .build();
}

AttributeList ProductStyles::spectrumSectionBoxStyle() const
{
    return StyleListBuilder().set (Box::BACK, m_colours->sectionBack).build();
}

AttributeList ProductStyles::missingNoiseHintStyle() const
{
    return StyleListBuilder().set (NoiseWarpelUiKeys::MISSING_NOISE_HINT, m_colours->warningText).build();
}

AttributeList ProductStyles::missingReverbHintStyle() const
{
    return StyleListBuilder().set (ReverbWarpelUiKeys::MISSING_REVERB_HINT, m_colours->warningText).build();
}

AttributeList ProductStyles::parameterDotStyle (WarpelId id, Defs::Band band) const
{
    return AttributeList{makeSvgColourAttribute (SvgBox::PALETTE, getWarpelBandColour (id, band))};
}

AttributeList ProductStyles::scopeChannelLabelStyle (WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    // The band colour enters only through the on states. The shared set's disabled colour gives
    // way to the dim text, so that entry has to come after the starting set.
    return StyleListBuilder (
               withoutOnHoverAndPress (labelStatesWithOnColour (c), labelKeys.ON_OVER, labelKeys.ON_DOWN))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::centred))
        .set (LabelElement::FONT, font (4))
        .set (labelKeys.DISABLED, m_colours->dimText)
        .build();
}

AttributeList ProductStyles::scopeChannelBackStyle (Corners::Target target) const
{
    return StyleListBuilder (withoutOnHoverAndPress (setStateColours(), B::ON_OVER, B::ON_DOWN))
        .set (B::CORNERS, segmentCorners (target))
        .build();
}

AttributeList ProductStyles::masterSliderBackStyle() const
{
    // Normal, over, down and disabled get the lighter button colours; the three on states are not
    // named here and keep the dark ones from setStateColours.
    const auto& c = *m_colours;
    return StyleListBuilder (setStateColours())
        .set (B::CORNERS, allRounded (3.0f))
        .set (B::NORMAL, c.buttonBack)
        .set (B::OVER, c.buttonBackOver)
        .set (B::DOWN, c.buttonBackDown)
        .set (B::DISABLED, c.buttonBackDisabled)
        .build();
}

AttributeList ProductStyles::masterSliderSlotStyle (bool active) const
{
    const auto& c = *m_colours;
    // The inactive slot has the bypass overlay already mixed into its back colour, so one entry is
    // enough and no second layer has to be drawn.
    return StyleListBuilder()
        .set (B::NORMAL, active ? c.black : c.darkBack.overlaidWith (c.bypassOverlay))
        .set (B::CORNERS, allRounded (1.5f))
        .build();
}

AttributeList ProductStyles::masterSliderCaptionStyle (WarpelId id, Defs::Band band, bool active) const
{
    const auto& c = *m_colours;
    StyleListBuilder list;
    // 16 px, not the 11 px of the other captions: the header is shown down to 75 %, where the smaller
    // font's capitals are about 5 px high.
    list.set (LabelElement::FONT,
              std::optional<juce::Font> (juce::Font ("Verdana", 16.0f, juce::Font::plain)))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft));
    if (active)
    {
        // The band colour shows only while the caption is pressed, and it is the same whether the
        // control is on or off.
        const auto pressed = c.captionTransform (getWarpelBandColour (id, band));
        return list.set (labelKeys.NORMAL, c.tabText)
            .set (labelKeys.OVER, c.tabTextOver)
            .set (labelKeys.DOWN, pressed)
            .set (labelKeys.ON, c.tabText)
            .set (labelKeys.ON_OVER, c.tabTextOver)
            .set (labelKeys.ON_DOWN, pressed)
            .set (labelKeys.DISABLED, c.tabTextDisabled)
            .build();
    }
    // An inactive caption ignores the module and band. Its on states and the disabled state share
    // one colour, so hovering or pressing changes nothing while it is on.
    return list.set (labelKeys.NORMAL, c.secondaryText)
        .set (labelKeys.OVER, c.secondaryTextOver)
        .set (labelKeys.DOWN, c.secondaryTextDown)
        .set (labelKeys.ON, c.captionText)
        .set (labelKeys.ON_OVER, c.captionText)
        .set (labelKeys.ON_DOWN, c.captionText)
        .set (labelKeys.DISABLED, c.captionText)
        .build();
}
} // namespace wr
