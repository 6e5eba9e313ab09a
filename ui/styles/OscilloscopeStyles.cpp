/*
 * Derives the oscilloscope's layer colours from a module's band colour and passes them to the
 * view, either directly for the resting look or through a fader on each of its calls. Both routes
 * use the same tint and glow helpers, so a fader called with x = 0 and y = 0 gives the resting
 * look again. The Oscilloscope module's own panel takes palette colours instead and sets single
 * keys per layer.
 */
#include "ui/styles/OscilloscopeColours.h"
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/styles/keys/ViewStyleKeys.h"

namespace wr
{
namespace
{
    const juce::Colour white (0xffffffffu);
    const juce::Colour black (0xff000000u);
    const juce::Colour transparentBlack (0x00000000u);
    const juce::Colour panelDark (0xff0f0f12u);

    juce::Colour tintOf (juce::Colour c)
    {
        return c.overlaidWith (black.withAlpha ((juce::uint8)0x4c)).withAlpha ((juce::uint8)0x80);
    }

    // The opaque panel colour takes about 8 % white (0x14 of 255), then about 22 % of the band
    // colour (0x38). The alpha is halved last, so the mixing happens on an opaque base.
    juce::Colour glowOf (juce::Colour c)
    {
        return panelDark.overlaidWith (white.withAlpha ((juce::uint8)0x14))
            .overlaidWith (c.withAlpha ((juce::uint8)0x38))
            .withAlpha ((juce::uint8)0x80);
    }

    juce::Colour glowHoverOf (juce::Colour c)
    {
        return panelDark.overlaidWith (white.withAlpha ((juce::uint8)0x1f))
            .overlaidWith (c.withAlpha ((juce::uint8)0x80))
            .withMultipliedAlpha (0.5f);
    }
} // namespace

void setOscilloscopeLayers (OscilloscopeLayerColours& view, const juce::Colour (&colours)[4])
{
    // Bounded by the view and by the array: a view with two layers takes colours 0 and 1, one with
    // six keeps its last two.
    const int layers = juce::jmin (view.getNumLayers(), 4);
    for (int layer = 0; layer < layers; ++layer)
        view.setLayerColour (layer, colours[layer]);
}

void OscFader::operator() (OscilloscopeLayerColours* view, ThresholdLineColour* trace, float x, float y) const
{
    if (view != nullptr)
    {
        const auto a = m_white.at (x, y);
        const juce::Colour colours[4]{a, m_glow.at (x, y), m_tint.at (x, y), a};
        setOscilloscopeLayers (*view, colours);
    }
    // The line depends on y alone: alpha 0 at y = 0, 0.3 at 0.5 and 0.6 at 1.
    if (trace != nullptr)
        trace->setThresholdColour (white.withAlpha (0.6f * y));
}

AttributeListSet ProductStyles::traceViewStyle (WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    auto kind = [] (juce::Colour path)
    {
        return StyleListBuilder()
            .set (TraceViewKeys::PATH, path)
            .set (TraceViewWithThresholdKeys::THRESHOLD, juce::Colour (0x00ffffffu))
            .build();
    };
    return kinds (kind (c), kind (c.withAlpha ((juce::uint8)0xcc)));
}

void ProductStyles::styleWaveOscilloscope (OscilloscopeLayerColours& view, WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    const auto faint = white.withAlpha ((juce::uint8)0x14);
    const juce::Colour colours[4]{faint, glowOf (c), tintOf (c), faint};
    setOscilloscopeLayers (view, colours);
}

void ProductStyles::styleOscilloscopeModuleView (OscilloscopeLayerColours& view) const
{
    // The Oscilloscope module's own traces: layer 1 in the grey trace colour (red where it clips), layer 2 in
    // the accent, each with its own colour while frozen. Layers the view does not have are skipped.
    using K = OscilloscopeLayerKeys;
    const auto& c = *m_colours;
    const struct
    {
        int layer;
        const ColourKey& key;
        juce::Colour colour;
    } steps[]{{1, K::COLOUR, c.scopeTrace},
              {1, K::FROZEN_COLOUR, c.scopeTraceFrozen},
              {1, K::CLIPPING_COLOUR, c.clipping},
              {2, K::COLOUR, c.scopeAccent},
              {2, K::FROZEN_COLOUR, c.scopeAccentFrozen}};
    const int layers = view.getNumLayers();
    for (const auto& step : steps)
        if (step.layer < layers)
            view.setLayerAttribute (step.layer, step.key, step.colour);
}

OscFader ProductStyles::createOscFader (WarpelId id, Defs::Band band) const
{
    const auto c = getWarpelBandColour (id, band);
    const auto tint = tintOf (c);
    // The tint ignores x because its start and hover colours are equal. At y = 1 the second look
    // wins whatever x is: tint and glow have faded out and the white layers stand at alpha 0x27.
    return OscFader ({white.withAlpha ((juce::uint8)0x14), white.withAlpha ((juce::uint8)0x1f),
                      white.withAlpha ((juce::uint8)0x27)},
                     {tint, tint, transparentBlack}, {glowOf (c), glowHoverOf (c), transparentBlack});
}
} // namespace wr
