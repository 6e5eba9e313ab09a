/*
 * Builds the attribute lists for the scope, trigger, wave-time, impulse-response and filter
 * displays. Methods that take a module id and a band look up that band's colour first and give it
 * to the trace, label, curve or marker; the others use m_colours, the accent colour or fixed
 * shades. Each call builds a new list and changes no state. The two trigger graphs share one
 * template, which keeps their common colours equal although their key classes differ.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/LabelElement.h"
#include "ui/toolkit/style/StyleValueHelpers.h"

namespace wr
{
namespace
{
    const juce::Colour white (0xffffffffu);
    const juce::Colour black (0xff000000u);

    juce::Colour whiteAlpha (juce::uint8 alpha)
    {
        // Sets the opacity out of 255: 0x1a (26) is about 10%, 0x12 (18) about 7% and 0x59 (89)
        // about 35%.
        return white.withAlpha (alpha);
    }

    Corners rounded (float radius, bool topLeft, bool topRight, bool bottomRight, bool bottomLeft)
    {
        // The corners run clockwise from the top left, so bottom right comes before bottom left.
        return {radius, topLeft, topRight, bottomRight, bottomLeft};
    }

    /** The trigger graphs' shared colours, on either graph's keys. */
    template <class Keys> StyleListBuilder triggerGraph (const Colours& c, juce::Colour accent)
    {
        // The chain works on a temporary builder that lives until the end of this statement; the
        // move lets the returned builder take over its contents before then. Returning a builder
        // and not a finished list lets a caller add keys of its own.
        return std::move (StyleListBuilder()
                              .set (Keys::THRESHOLD, c.text)
                              .set (Keys::PULSE, c.iconNormal)
                              .set (Keys::BELOW_TRIGGER, c.text)
                              .set (Keys::ABOVE_TRIGGER, accent)
                              .set (Keys::TRIGGER_MARK, accent));
    }
} // namespace

AttributeList ProductStyles::vectorScopeStyle (WarpelId id, Defs::Band band) const
{
    // An id outside the known modules still gives a usable colour, since the lookup has its own
    // fallback; no check is needed here.
    const auto c = getWarpelBandColour (id, band);
    using K = VectorScopeViewKeys;
    return StyleListBuilder()
        .set (K::BACKGROUND, m_colours->displayBack)
        .set (K::TRACE_INITIAL, white)
        .set (K::TRACE_FADED, c)
        .set (K::GRID, whiteAlpha (0x1a))
        .build();
}

AttributeList ProductStyles::triggerPanelTitleStyle() const
{
    return StyleListBuilder()
        .set (LabelElement::FONT, font (4, true))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft))
        .set (LabelElement::COLOURS.NORMAL, juce::Colour (0xffbababeu))
        .build();
}

AttributeList ProductStyles::triggerPanelStyle() const
{
    return StyleListBuilder()
        .set (Box::BACK, m_colours->panelBack)
        .set (AudioTriggerPanelKeys::BYPASS_OVERLAY, m_colours->bypassOverlay)
        .build();
}

AttributeList ProductStyles::triggerGraphBoxStyle() const
{
    return StyleListBuilder()
        .set (Box::CORNERS, rounded (3.0f, true, true, true, true))
        .set (Box::BACK, m_colours->nearBlack)
        .build();
}

AttributeList ProductStyles::triggerFloatingGraphStyle() const
{
    return triggerGraph<AudioTriggerFloatingGraphKeys> (*m_colours, getAccentColour()).build();
}

AttributeList ProductStyles::triggerSnapshotGraphStyle() const
{
    // FLASH_FRAME is not among the keys the template sets, so it is added to the returned builder
    // before build().
    return triggerGraph<AudioTriggerSnapshotGraphKeys> (*m_colours, getAccentColour())
        .set (AudioTriggerSnapshotGraphKeys::FLASH_FRAME, getAccentColour())
        .build();
}

AttributeList ProductStyles::waveTimeOffsetStyle() const
{
    using K = WaveTimeOffsetKeys;
    // withBrightness replaces the brightness instead of scaling it: white at 0.8 becomes a grey of
    // 204 (0.8 × 255) in each channel.
    return StyleListBuilder()
        .set (K::BACKGROUND, m_colours->displayBack)
        .set (K::OSCILLOSCOPE, whiteAlpha (0x12))
        .set (K::GRID, whiteAlpha (0x1a))
        .set (K::CURRENT_POSITION, white.withBrightness (0.8f))
        .set (K::POINTER, juce::Colour (0xffeb3e3fu))
        .set (K::POINTER_PAST_END, juce::Colour (0xff666666u))
        .build();
}

AttributeList ProductStyles::waveTimeBackgroundStyle() const
{
    // The leading byte is the alpha: 0x16 is 22 of 255 (about 9%) and 0x10 is 16 (about 6%), so
    // both shades only tint what lies behind them.
    return StyleListBuilder()
        .set (WaveTimeBackgroundKeys::LINE, juce::Colour (0x16ffffffu))
        .set (WaveTimeBackgroundKeys::PATTERN, juce::Colour (0x10b6b6b6u))
        .build();
}

AttributeList ProductStyles::timeWaveLabelStyle (WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    // The band colour passes through the same transform that waveButtonWaveStyle uses for its on
    // state, so the label and a switched-on wave button of the same band match.
    return StyleListBuilder()
        .set (LabelElement::FONT, font (4))
        .set (LabelElement::JUSTIFICATION, juce::Justification (juce::Justification::right))
        .set (LabelElement::COLOURS.NORMAL, m_colours->onNormalTransform (c))
        .build();
}

AttributeList ProductStyles::impulseResponseViewStyle() const
{
    using K = ImpulseResponseViewKeys;
    // BorderSize takes top, left, bottom, right: the -1 lets an area reduced by these borders
    // reach one unit past the right edge. The corner flags leave the top square and round the
    // bottom.
    return StyleListBuilder()
        .set (K::BACKGROUND, m_colours->panelBack)
        .set (K::IR, m_colours->sectionBack.brighter (0.03f))
        .set (K::OSCILLOSCOPE, whiteAlpha (0x59))
        .set (K::OSCILLOSCOPE_CLIPPED, whiteAlpha (0x59))
        .set (K::BORDERS, juce::BorderSize<float> (2.0f, 0.0f, 2.0f, -1.0f))
        .set (K::CORNERS, rounded (3.0f, false, false, true, true))
        .build();
}

AttributeList ProductStyles::filterTransferFunctionStyle (WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    using K = FilterTransferFunctionDisplayKeys;
    // The area's alpha is scaled, not replaced: an opaque band colour ends at 51 of 255 (0.2 ×
    // 255), while the outline keeps its full strength.
    return StyleListBuilder()
        .set (K::BACK, m_colours->panelBack)
        .set (K::AREA, c.withMultipliedAlpha (0.2f))
        .set (K::OUTLINE, c)
        .build();
}

AttributeList ProductStyles::filterWaveHighlightStyle() const
{
    // The accent comes from Colours::accentArgb and not from getAccentColour(), so this highlight
    // does not depend on the accent held by this object.
    return StyleListBuilder()
        .set (BackgroundElement::NORMAL, juce::Colour (Colours::accentArgb).withAlpha ((juce::uint8)0x1a))
        .build();
}

AttributeList ProductStyles::zeroBreakpointMarkerStyle (WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    using K = ZeroBreakpointMarkerLineKeys;
    // Hovering swaps the band's colour for white with a black outline, which stands out whatever
    // colour the band has.
    return StyleListBuilder()
        .set (K::MARKER, c)
        .set (K::HOVERED_MARKER, white)
        .set (K::HOVERED_OUTLINE, black)
        .build();
}
} // namespace wr
