/*
 * Maps a module id and a band to colours and builds the wave editor's styles from them.
 * getWarpelBandColour is the base: the other lookups fall back on it or call it, and the wave,
 * selection, control and slider styles derive their shades from its result. Wave lines go through
 * waveLine, which fills nine keys from one colour; waves shown behind the edited one have their
 * colour faded first. The lookups depend on the order of each module's colour set in the registry,
 * so a change to that order must be made here too.
 */
#include "plugin/registry/WarpelRegistry.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StateLists.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"

#include <algorithm>

namespace wr
{
namespace
{
    const juce::Colour white (0xffffffffu);
    const juce::Colour black (0xff000000u);

    // The fixed shades of a wave's states, each two operations in this order.
    juce::Colour dimmed (juce::Colour c)
    {
        // Leaves a near grey: a colour of saturation 0.5 and brightness 1.0 ends at about 0.05 and
        // 0.8.
        return c.withMultipliedSaturation (0.1f).withMultipliedBrightness (0.8f);
    }
    juce::Colour stretched (juce::Colour c)
    {
        return c.withMultipliedSaturation (0.8f).withMultipliedBrightness (0.7f);
    }
    juce::Colour bordered (juce::Colour c)
    {
        return c.withMultipliedSaturation (0.4f).withMultipliedBrightness (0.3f);
    }

    /** A background tier: the alpha replaced first, so every derived shade keeps it. */
    juce::Colour faded (juce::Colour c, juce::uint8 alpha)
    {
        // Opaque white with alpha 0x73 becomes a mid grey at about 45% opacity.
        return c.withAlpha (alpha).withMultipliedBrightness (0.5f);
    }

    // The running light's peak is a fixed white that does not come from `b`, so it stays fully
    // opaque even when the caller passes a faded colour.
    AttributeList waveLine (juce::Colour b)
    {
        using K = WaveCurveKeys;
        // The other bypassed shades start from this one, so the factors multiply: stretched and
        // bypassed keeps about 0.1 × 0.8 = 0.08 of the saturation and 0.8 × 0.7 = 0.56 of the
        // brightness of `b`.
        const auto bypassed = dimmed (b); // computed once: the colour conversions are the cost of these lists
        return StyleListBuilder()
            .set (K::WAVE, b)
            .set (K::WAVE_BYPASSED, bypassed)
            .set (K::WAVE_NO_PHASE, b)
            .set (K::WAVE_NO_PHASE_BYPASSED, bypassed)
            .set (K::WAVE_NO_PHASE_STRECHED, stretched (b))
            .set (K::WAVE_NO_PHASE_STRECHED_BYPASSED, stretched (bypassed))
            .set (K::WAVE_RUNNING_LIGHT_PEAK, white)
            .set (K::WAVE_IN_BORDER, bordered (b))
            .set (K::WAVE_IN_BORDER_BYPASSED, bordered (bypassed))
            .build();
    }
} // namespace

juce::Colour ProductStyles::getWarpelBandColour (WarpelId id, Defs::Band band) const
{
    // The id is range-checked before the registry is asked for its entry. An id outside the range
    // gets neutral colours instead: the text colour for the first band, the accent colour for the
    // others.
    const int index = static_cast<int> (id);
    // A band outside the range is moved to the nearest valid one, so the index below stays within
    // the band colours: band 0 reads entry 1, and so would a band of -1.
    const int bandIndex = std::clamp (static_cast<int> (band), 0, Defs::kNumBands - 1);
    if (index < 0 || index >= kNumWarpelIds)
        return bandIndex == 0 ? m_colours->text : m_accentColour;
    // The module's colour set holds its colour, then one colour per band.
    return juce::Colour (getWarpelConfig (id).colours[static_cast<std::size_t> (1 + bandIndex)]);
}

juce::Colour ProductStyles::getWarpelAltBandColour (WarpelId id, Defs::Band band) const
{
    // An unknown id has no second colour, so it gets the same colour as from getWarpelBandColour.
    const int index = static_cast<int> (id);
    if (index < 0 || index >= kNumWarpelIds)
        return getWarpelBandColour (id, band);
    // After the module's colour and its band colours come its second colours, one per band.
    const int bandIndex = std::clamp (static_cast<int> (band), 0, Defs::kNumBands - 1);
    // With three bands, for example, entry 0 is the module's colour, 1 to 3 are the band colours
    // and 4 to 6 the second colours; band 1 would read entry 1 + 3 + 1 = 5.
    return juce::Colour (
        getWarpelConfig (id).colours[static_cast<std::size_t> (1 + Defs::kNumBands + bandIndex)]);
}

juce::Colour ProductStyles::getWarpelColour (WarpelId id) const
{
    // The colour that stands for a whole module is its Mid band's, not entry 0 of the set; that
    // one comes from getWarpelOwnColour.
    return getWarpelBandColour (id, Defs::Band::Mid);
}

juce::Colour ProductStyles::getWarpelOwnColour (WarpelId id) const
{
    const int index = static_cast<int> (id);
    if (index < 0 || index >= kNumWarpelIds)
        return getWarpelBandColour (id, Defs::Band::Low);
    return juce::Colour (getWarpelConfig (id).colours[0]);
}

AttributeList ProductStyles::waveGridStyle() const
{
    using K = WaveGridKeys;
    // The brightness is scaled first and the alpha replaced last. MEDIUM and WIDE start from the
    // same grey of 33 and share an alpha of 0x66 (40%), so the factor alone sets them apart: 33 ×
    // 2.0 = 66 against 33 × 2.4, about 79.
    return StyleListBuilder()
        .set (K::NARROW,
              juce::Colour (0xff151516u).withMultipliedBrightness (1.75f).withAlpha ((juce::uint8)0x80))
        .set (K::MEDIUM,
              juce::Colour (0xff212121u).withMultipliedBrightness (2.0f).withAlpha ((juce::uint8)0x66))
        .set (K::WIDE,
              juce::Colour (0xff212121u).withMultipliedBrightness (2.4f).withAlpha ((juce::uint8)0x66))
        .build();
}

AttributeList ProductStyles::editedWaveStyle (WarpelId id, Defs::Band band) const
{
    return waveLine (getWarpelBandColour (id, band));
}

// The waves behind the edited one step down in opacity: 0x73 (about 45%) for another band, 0x40
// (25%) for another section and 0x26 (15%) for another module. Keep that order when changing a
// value, or a more distant wave will stand out more than a nearer one.
AttributeList ProductStyles::otherBandWaveStyle (WarpelId id, Defs::Band band) const
{
    return waveLine (faded (getWarpelBandColour (id, band), 0x73));
}

AttributeList ProductStyles::otherSectionWaveStyle (WarpelId id, Defs::Band band) const
{
    return waveLine (faded (getWarpelBandColour (id, band), 0x40));
}

AttributeList ProductStyles::otherModuleWaveStyle (WarpelId id, Defs::Band band) const
{
    return waveLine (faded (getWarpelBandColour (id, band), 0x26));
}

AttributeList ProductStyles::waveSelectionStyle (WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    using K = WaveSelectionKeys;
    // The outline at 0xb2 (about 70%) and the fill at 0x1f (about 12%) take the band's colour; the
    // handles are black and white in every band, so they stay visible on the fill.
    return StyleListBuilder()
        .set (K::OUTLINE, c.withAlpha ((juce::uint8)0xb2))
        .set (K::FILL, c.withAlpha ((juce::uint8)0x1f))
        .set (K::HANDLE_OUTLINE, black)
        .set (K::HANDLE_FILL, white)
        .build();
}

AttributeList ProductStyles::waveControlStyle (WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    const auto bypassed = dimmed (c);
    // Raising the brightness to full undoes the darkening done by dimmed(), so a bypassed
    // highlight differs from a normal one by its low saturation alone. The alpha marks the click:
    // 0x66 (40%) before, 0xb2 (about 70%) while clicked.
    auto highlight = [] (juce::Colour colour, juce::uint8 alpha)
    { return colour.withBrightness (1.0f).withAlpha (alpha); };
    using K = WaveControlKeys;
    return StyleListBuilder()
        .set (K::WAVE, c)
        .set (K::PEN_PATH, juce::Colour (0xffddddddu))
        .set (K::PEN_BACKGROUND_LINE, juce::Colour (0x33ffffffu))
        .set (K::PEN_BACKGROUND, juce::Colour (0x1affffffu))
        .set (K::CROSSHAIRS, juce::Colour (0x66ffffffu))
        .set (K::CURVE_HANDLE_SELECTION, highlight (c, 0x66))
        .set (K::CURVE_HANDLE_SELECTION_BYPASS, highlight (bypassed, 0x66))
        .set (K::CURVE_HANDLE_SELECTION_CLICKED, highlight (c, 0xb2))
        .set (K::CURVE_HANDLE_SELECTION_CLICKED_BYPASS, highlight (bypassed, 0xb2))
        .set (K::CURVE_HANDLE_POINT_1, juce::Colour (0xffe0e0e0u))
        .set (K::CURVE_HANDLE_POINT_2, juce::Colour (0xf0ffffffu))
        .set (K::CURVE_HANDLE_POINT_3, juce::Colour (0xf0ffffffu))
        .set (K::CURVE_HANDLE_POINT_CONTOUR, juce::Colour (0x99000000u))
        .build();
}

AttributeList ProductStyles::wavePhaseSliderStyle (WarpelId id, Defs::Band band) const
{
    // For the hovered marker below, brighter (0.3f) divides each channel's distance to 255 by 1.3,
    // so a channel of 100 becomes about 135.
    const auto c = getWarpelBandColour (id, band);
    using K = WavePhaseSliderKeys;
    // The handle in the band's colour, brighter under the mouse; the wave after the end is dimmed.
    return StyleListBuilder()
        .set (K::MARKER, c)
        .set (K::MARKER_OVER, c.brighter (0.3f))
        .set (K::MARKER_DOWN, white)
        .set (K::MARKER_BACK, m_colours->panelBack)
        .set (K::MARKER_BACK_OVER, m_colours->panelBackOver)
        .set (K::MARKER_BACK_DOWN, m_colours->panelBackDown)
        .set (K::MARKER_BACK_CORNERS, Corners{2.0f, true, true, true, true})
        .set (K::OVERLAY, black.withAlpha ((juce::uint8)0x59))
        .build();
}

// BorderSize takes top, left, bottom, right, so the labels are inset by 12 on the left and 13 on
// the right. These have to follow the wave area's margins, or the labels drift off the grid lines.
AttributeList ProductStyles::waveXLabelStyle() const
{
    using K = WaveXLabelsKeys;
    // The labels centre on the grid's wide lines, which lie between the wave's left and right margins.
    return StyleListBuilder()
        .set (K::TEXT, m_colours->textDisabled)
        .set (K::FONT, font (1))
        .set (K::LEFT_INDENT, 2)
        .set (K::RIGHT_INDENT, 2)
        .set (K::BORDERS, juce::BorderSize<float> (0.0f, 12.0f, 0.0f, 13.0f))
        .build();
}

// The top indent is 9, written as the top border of 16 less 7; a change to that border has to be
// repeated in the indent.
AttributeList ProductStyles::waveYLabelStyle() const
{
    using K = WaveYLabelsKeys;
    // Right-aligned beside the wave area, spread over its inner height.
    return StyleListBuilder()
        .set (K::TEXT, m_colours->textDisabled)
        .set (K::FONT, font (1))
        .set (K::JUSTIFICATION, juce::Justification (juce::Justification::centredRight))
        .set (K::TOP_INDENT, 16 - 7)
        .set (K::BORDERS, juce::BorderSize<float> (16.0f, 0.0f, 11.0f, 6.0f))
        .build();
}

AttributeListSet ProductStyles::waveToolSelectionSvgStyle (WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    auto active = onColourStates (c);
    // Entries 0 to 2 are the off states and 3 to 5 the on states in the same order. Copying the
    // second group over the first makes the active kind look switched on even while the control
    // itself is off; the disabled colour after them is untouched.
    for (size_t i = 0; i < 3; ++i)
        active[i] = active[i + 3];
    return {svgStatesWithOnColour (c), svgStateColours (active)};
}

AttributeListSet ProductStyles::waveToolSelectionBackStyle() const
{
    // One background for each of the two kinds that waveToolSelectionSvgStyle returns. They are
    // equal, so the icon alone shows which tool is active.
    return {lfoControlBackStyle(), lfoControlBackStyle()};
}
} // namespace wr
