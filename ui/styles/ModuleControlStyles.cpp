/*
 * Turns the palette behind m_colours into attribute lists for module controls: slots, bars,
 * values, captions, handles, icons and selectors. An active flag usually decides between the
 * band's colour, fetched with getWarpelBandColour, and a dimmed set built from dimStates() or the
 * palette's dim entries. Seven-colour sets run in one fixed order: normal, over, down, on, on
 * over, on down, disabled. Some methods extend another method's list and rely on a later set()
 * replacing the value already stored under the same key.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StateLists.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/StyleShorthands.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    using B = BackgroundElement;
    // Bound once at static initialisation; the methods below use these sets to name one state of a
    // label or an SVG as a key.
    const auto& labelKeys = styles::labelStates();
    const auto& svgKeys = styles::svgStates();

    // Takes the list by value and moves it into the builder, so a caller can pass a temporary
    // straight from a colour method.
    AttributeList withFont (const std::optional<juce::Font>& font, AttributeList colours)
    {
        return StyleListBuilder (std::move (colours)).set (LabelElement::FONT, font).build();
    }
} // namespace

AttributeList ProductStyles::controlLabelColours() const
{
    // Labels and SVGs share dimStates(), so an inactive control's text and icon dim together in
    // every state.
    return labelStateColours (dimStates());
}

AttributeList ProductStyles::controlSvgColours() const
{
    return svgStateColours (dimStates());
}

AttributeList ProductStyles::accentLabelColours (const juce::Colour& accent) const
{
    const auto& c = *m_colours;
    // The accent appears only in the two pressed slots, third and sixth, after captionTransform.
    // The on slots repeat the plain ones, and disabled looks like rest.
    return labelStateColours ({c.captionText, c.captionTextOver, c.captionTransform (accent), c.captionText,
                               c.captionTextOver, c.captionTransform (accent), c.captionText});
}

AttributeList ProductStyles::masterSliderValueStyle (WarpelId id, Defs::Band band, bool active) const
{
    // Starts from the ordinary slider value, then replaces its font(4) with font(7). The colours
    // for an active control stay as sliderValueStyle chose them.
    StyleListBuilder list (sliderValueStyle (id, band, active));
    list.set (LabelElement::FONT, font (7))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft));
    // Only the three plain states move to the secondary text colours; the on and disabled states
    // keep what controlLabelColours gave them.
    if (!active)
        list.set (labelKeys.NORMAL, m_colours->secondaryText)
            .set (labelKeys.OVER, m_colours->secondaryTextOver)
            .set (labelKeys.DOWN, m_colours->secondaryTextDown);
    return list.build();
}

AttributeList ProductStyles::spectrumBoxStyle() const
{
    return StyleListBuilder()
        .set (Box::BACK, m_colours->background)
        .set (Box::CORNERS, styles::roundedCorners (3.0f))
        .build();
}

AttributeList ProductStyles::panelBoxStyle (bool onDisplayBack) const
{
    return StyleListBuilder()
        .set (Box::BACK, onDisplayBack ? m_colours->displayBack : m_colours->panelBack)
        .build();
}

AttributeList ProductStyles::controlBackStyle (bool onDisplayBack) const
{
    // On states repeat the plain ones: a control's background never shows whether it is on.
    const auto& c = *m_colours;
    return onDisplayBack
               ? backgroundStateColours ({c.displayBack, c.displayBackOver, c.displayBackDown, c.displayBack,
                                          c.displayBackOver, c.displayBackDown, c.displayBackDisabled})
               : backgroundStateColours ({c.panelBack, c.panelBackOver, c.panelBackDown, c.panelBack,
                                          c.panelBackOver, c.panelBackDown, c.panelBackDisabled});
}

AttributeList ProductStyles::sliderSlotStyle (bool onDisplayBack, bool active) const
{
    const auto& c = *m_colours;
    // The active flag wins over the background: an active slot is black on either one, and
    // onDisplayBack matters only for an inactive slot.
    const auto colour = active ? c.black : (onDisplayBack ? c.darkBack : c.darkButtonOver);
    return StyleListBuilder()
        .set (B::NORMAL, colour)
        .set (B::CORNERS, styles::roundedCorners (Corners::halfOfSmallerSide))
        .build();
}

AttributeList ProductStyles::sliderBarStyle (WarpelId id, Defs::Band band, bool active) const
{
    // The band colour is looked up only for an active bar; an inactive one looks the same for
    // every module and band.
    return StyleListBuilder()
        .set (BarElement::CORNERS, styles::roundedCorners (Corners::halfOfSmallerSide))
        .set (BarElement::ADAPT_CORNERS, true)
        .set (BarElement::COLOURS.NORMAL, active ? getWarpelBandColour (id, band) : m_colours->dimTextOnOver)
        .build();
}

AttributeList ProductStyles::sliderValueStyle (WarpelId id, Defs::Band band, bool active) const
{
    return withFont (font (4), active ? labelStatesWithOnColour (getWarpelBandColour (id, band))
                                      : controlLabelColours());
}

AttributeList ProductStyles::sliderCaptionStyle (WarpelId id, Defs::Band band, bool active) const
{
    // Unlike the value next to it, an active caption stays neutral until pressed, because
    // accentLabelColours tints just the down states.
    return withFont (font (1),
                     active ? accentLabelColours (getWarpelBandColour (id, band)) : controlLabelColours());
}

AttributeList ProductStyles::sliderHandleStyle (bool active) const
{
    // Only the mark (index 1) dims; the outline and the inner line keep their colours.
    const auto& c = *m_colours;
    // The order must match svgKeys.keys(), since the loop below pairs the two by index.
    const std::array<juce::Colour, 7> marks =
        active ? std::array<juce::Colour, 7>{c.text,     c.textOver, c.textDown,    c.text,
                                             c.textOver, c.textDown, c.textDisabled}
               : std::array<juce::Colour, 7>{c.dimText,     c.dimTextOver, c.dimTextDown,    c.dimText,
                                             c.dimTextOver, c.dimTextDown, c.dimTextDisabled};
    const auto keys = svgKeys.keys();
    AttributeList list;
    // An inactive handle at state 4, on over, gets dimTextOver at index 1, while index 0 stays
    // outlineBlack and index 2 stays text. The loop runs to marks.size(), so keys() must hold at
    // least seven entries.
    for (std::size_t state = 0; state < marks.size(); ++state)
        list.set (*keys[state], SvgColours{{1, marks[state]}, {0, c.outlineBlack}, {2, c.text}});
    return list;
}

AttributeList ProductStyles::iconSliderFrontStyle (WarpelId id, Defs::Band band, bool active) const
{
    return active ? svgStatesWithOnColour (getWarpelBandColour (id, band)) : controlSvgColours();
}

AttributeListSet ProductStyles::sectionSliderIconStyle (WarpelId id, Defs::Band band) const
{
    const auto& c = *m_colours;
    const auto bandColour = getWarpelBandColour (id, band);
    auto icon = [] (juce::Colour normal, juce::Colour over, juce::Colour down)
    {
        return StyleListBuilder()
            .set (svgKeys.NORMAL, styles::singleSvg (normal))
            .set (svgKeys.OVER, styles::singleSvg (over))
            .set (svgKeys.DOWN, styles::singleSvg (down))
            .build();
    };
    // In the neutral kind 0, pressing looks like hovering, because dimTextOver is passed twice.
    // Kind 1 derives a separate colour from the band for each of the three states.
    return kinds (icon (c.dimText, c.dimTextOver, c.dimTextOver),
                  icon (c.onNormalTransform (bandColour), c.onOverTransform (bandColour),
                        c.onDownTransform (bandColour)));
}

AttributeListSet ProductStyles::sectionSelectorStyle (WarpelId id, Defs::Band band) const
{
    const auto& c = *m_colours;
    const auto bandColour = getWarpelBandColour (id, band);
    const auto fade = c.selectorFadeTransform (bandColour);
    // Each state colours two parts of the SVG: the mark at index 1 varies, and index 0 is always
    // selectorBack.
    auto selector = [&c] (juce::Colour normal, juce::Colour over, juce::Colour down, juce::Colour on)
    {
        auto marked = [&c] (juce::Colour mark) { return SvgColours{{1, mark}, {0, c.selectorBack}}; };
        return StyleListBuilder()
            .set (svgKeys.NORMAL, marked (normal))
            .set (svgKeys.OVER, marked (over))
            .set (svgKeys.DOWN, marked (down))
            .set (svgKeys.ON, marked (on))
            .build();
    };
    const auto pressed = c.selectorTransform (bandColour);
    const auto on = c.selectorOnTransform (bandColour);
    // The kinds differ only at rest: kind 0 starts from transparentWhite and takes the fade on
    // hover, while kind 1 already rests on the fade, so hovering changes nothing there. Pressed
    // and on colours are shared.
    return kinds (selector (c.transparentWhite, fade, pressed, on), selector (fade, fade, pressed, on));
}
} // namespace wr
