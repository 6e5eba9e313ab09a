/*
 * Checks the colours that the product style sheet gives to oscilloscope layers, threshold line and
 * trace view. Two fake views stand in for the real one: one records the last colour per layer, the
 * other keeps whole attribute lists, so that extra or absent keys show up. The tests pass a fake
 * to the sheet, or to the fader function the sheet creates, and compare exact ARGB values. Most
 * expectations rest on one band colour, blended at file scope with JUCE's own colour operations.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/keys/ViewStyleKeys.h"
#include "ui/toolkit/style/Configurable.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace wr::test
{
namespace
{
    /** A view of some layers that records what was set (nothing set: no value). */
    struct RecordingView : OscilloscopeLayerColours, ThresholdLineColour
    {
        // Parentheses pick the count constructor: RecordingView (4) starts with four empty
        // optionals. A layer nobody sets stays empty and so differs from one set to transparent
        // black, 0x00000000.
        explicit RecordingView (int layers) : colours (static_cast<std::size_t> (layers)) {}
        int getNumLayers() const override { return static_cast<int> (colours.size()); }
        void setLayerColour (int layer, juce::Colour colour) override
        {
            // at() throws for an index past the last layer, so styling code that ignores
            // getNumLayers() fails the test instead of writing out of bounds.
            colours.at (static_cast<std::size_t> (layer)) = colour.getARGB();
        }
        void setLayerAttribute (int, const ColourKey&, juce::Colour) override { ++otherAttributes; }
        void setThresholdColour (juce::Colour colour) override { threshold = colour.getARGB(); }

        std::vector<std::optional<juce::uint32>> colours;
        std::optional<juce::uint32> threshold;
        int otherAttributes = 0;
    };

    /** A view whose layers hold their styles as the real view's layers do. */
    struct LayeredView : OscilloscopeLayerColours
    {
        explicit LayeredView (int layers) : layers (static_cast<std::size_t> (layers)) {}
        int getNumLayers() const override { return static_cast<int> (layers.size()); }
        void setLayerColour (int layer, juce::Colour colour) override
        {
            // A plain layer colour is stored under the COLOUR key, so it counts as one attribute
            // in the size checks and is replaced by a later setLayerAttribute call with the same
            // key.
            setLayerAttribute (layer, OscilloscopeLayerKeys::COLOUR, colour);
        }
        void setLayerAttribute (int layer, const ColourKey& key, juce::Colour colour) override
        {
            layers.at (static_cast<std::size_t> (layer)).setAttribute (key, colour);
        }

        std::vector<Configurable> layers;
    };

    const ProductStyles& styles()
    {
        // Built on first use and then shared by the tests that call styles(). It is const, so no
        // test can change what another one sees.
        static const ProductStyles sheet (makePalette ("default"));
        return sheet;
    }

    // The Time module's band 0 colour, darkened and glowing as the oscilloscope's layers show it.
    const juce::Colour band0 (0xff4ea322u);
    const juce::uint32 tint =
        band0.overlaidWith (juce::Colour (0x4c000000u)).withAlpha ((juce::uint8)0x80).getARGB();
    // Blended from the bottom up: an opaque near-black, white at alpha 0x14 (about 8%), the band
    // colour at 0x38 (about 22%), and last the alpha of the whole result set to 0x80. The order
    // matters, since each overlay mixes with what lies below it.
    const juce::uint32 glow = juce::Colour (0xff0f0f12u)
                                  .overlaidWith (juce::Colour (0x14ffffffu))
                                  .overlaidWith (band0.withAlpha ((juce::uint8)0x38))
                                  .withAlpha ((juce::uint8)0x80)
                                  .getARGB();
    // The hover glow has the same base but stronger overlays: white at 0x1f (about 12%) and the
    // band colour at 0x80 (about half).
    const juce::uint32 glowHover = juce::Colour (0xff0f0f12u)
                                       .overlaidWith (juce::Colour (0x1fffffffu))
                                       .overlaidWith (band0.withAlpha ((juce::uint8)0x80))
                                       .withMultipliedAlpha (0.5f)
                                       .getARGB();
} // namespace

TEST (OscilloscopeStyles, FaderCrossFadesTheLayersAndTheThreshold)
{
    const auto fader = styles().createOscFader (WarpelId::Time, Defs::Band::Low);
    struct Case
    {
        float x, y;
        juce::uint32 layers[4];
        juce::uint32 threshold;
    };
    // Each row is x, y, four layer colours and the threshold. With y at 0, x moves layers 0, 1 and
    // 3 from their resting to their hover colours while layer 2 keeps the tint. With y at 1, the
    // rows for x = 0, 0.5 and 1 are identical: x no longer counts, layers 1 and 2 are fully
    // transparent and the threshold shows at alpha 0x99.
    const Case cases[] = {
        {0.0f, 0.0f, {0x14ffffffu, glow, tint, 0x14ffffffu}, 0x00ffffffu},
        {1.0f, 0.0f, {0x1fffffffu, glowHover, tint, 0x1fffffffu}, 0x00ffffffu},
        {0.0f, 1.0f, {0x27ffffffu, 0x00000000u, 0x00000000u, 0x27ffffffu}, 0x99ffffffu},
        {0.5f, 1.0f, {0x27ffffffu, 0x00000000u, 0x00000000u, 0x27ffffffu}, 0x99ffffffu},
        {1.0f, 1.0f, {0x27ffffffu, 0x00000000u, 0x00000000u, 0x27ffffffu}, 0x99ffffffu},
    };
    for (const auto& c : cases)
    {
        RecordingView view (4);
        // One object serves as both arguments because RecordingView implements both interfaces. An
        // optional without a value equals no colour, so the comparisons below also prove that each
        // setter was called.
        fader (&view, &view, c.x, c.y);
        for (int layer = 0; layer < 4; ++layer)
            EXPECT_EQ (view.colours[static_cast<std::size_t> (layer)], c.layers[layer])
                << c.x << "," << c.y << " layer " << layer;
        EXPECT_EQ (view.threshold, c.threshold) << c.x << "," << c.y;
    }

    // The static style has to equal the fader at (0, 0); otherwise a view would jump in colour
    // when its first fade starts. The fader also accepts a null threshold view and then sets
    // layers only.
    RecordingView resting (4);
    styles().styleWaveOscilloscope (resting, WarpelId::Time, Defs::Band::Low);
    RecordingView faded (4);
    fader (&faded, nullptr, 0.0f, 0.0f);
    EXPECT_EQ (resting.colours, faded.colours);
    EXPECT_FALSE (faded.threshold.has_value());
    EXPECT_EQ (resting.otherAttributes + faded.otherAttributes, 0);
}

TEST (OscilloscopeStyles, AViewWithFewerLayersHasOnlyThoseSet)
{
    const auto fader = styles().createOscFader (WarpelId::Time, Defs::Band::Low);
    // With 0 layers the inner loop checks nothing; that round only shows that both calls return
    // without touching a layer.
    for (int layers : {0, 1, 2, 3})
    {
        RecordingView faded (layers), resting (layers);
        fader (&faded, nullptr, 1.0f, 0.0f);
        styles().styleWaveOscilloscope (resting, WarpelId::Time, Defs::Band::Low);
        for (int layer = 0; layer < layers; ++layer)
        {
            EXPECT_TRUE (faded.colours[static_cast<std::size_t> (layer)].has_value());
            EXPECT_TRUE (resting.colours[static_cast<std::size_t> (layer)].has_value());
        }
        if (layers == 2)
        {
            // Layer 1 keeps its own colour in a shorter view: at x = 1, y = 0 it is glowHover,
            // just as in the four-layer table.
            EXPECT_EQ (faded.colours[1], glowHover);
        }
    }
}

TEST (OscilloscopeStyles, ModuleViewRecoloursLayersOneAndTwoOnly)
{
    using K = OscilloscopeLayerKeys;
    struct Case
    {
        const char* mode;
        juce::uint32 trace;
    };
    for (const auto& k : {Case{"default", 0xccbababeu}, Case{"highContrast", 0xccf5f5fau}})
    {
        SCOPED_TRACE (k.mode);
        const ProductStyles sheet (makePalette (k.mode));
        const auto& c = sheet.getColours();
        LayeredView view (4);
        sheet.styleWaveOscilloscope (view, WarpelId::Oscilloscope, Defs::Band::Low);
        // A copy, taken after the wave style gave each layer its COLOUR and before the module
        // style runs, to compare layers 0 and 3 against.
        const auto before = view.layers;
        // The second pass shows that styling again replaces values and adds no keys.
        for (int pass = 0; pass < 2; ++pass)
        {
            sheet.styleOscilloscopeModuleView (view);
            const auto& one = view.layers[1].getAttributes();
            const auto& two = view.layers[2].getAttributes();
            EXPECT_EQ (one.get (K::COLOUR, {}).getARGB(), k.trace);
            EXPECT_EQ (one.get (K::FROZEN_COLOUR, {}), c.scopeTraceFrozen);
            EXPECT_EQ (one.get (K::CLIPPING_COLOUR, {}), c.clipping);
            EXPECT_EQ (two.get (K::COLOUR, {}), c.scopeAccent);
            EXPECT_EQ (two.get (K::FROZEN_COLOUR, {}), c.scopeAccentFrozen);
            EXPECT_FALSE (two.contains (K::CLIPPING_COLOUR.getIdentifier()));
            // The two lookups use different fallbacks, transparent and red, so a COLOUR missing on
            // both sides cannot pass as equal.
            for (std::size_t layer : {0u, 3u})
            {
                EXPECT_EQ (view.layers[layer].getAttributes().size(), 1u);
                EXPECT_EQ (view.layers[layer].getAttributes().get (K::COLOUR, {}),
                           before[layer].getAttributes().get (K::COLOUR, juce::Colours::red));
            }
        }
    }

    // A view with fewer layers has only those it has set; none at all is no fault.
    const ProductStyles sheet (makePalette ("default"));
    for (int layers : {0, 1, 2})
    {
        LayeredView view (layers);
        sheet.styleOscilloscopeModuleView (view);
        if (layers == 2)
        {
            // This view had no earlier styling, so the three attributes (colour, frozen colour,
            // clipping colour) all come from the module style.
            EXPECT_EQ (view.layers[1].getAttributes().size(), 3u);
        }
    }
}

TEST (OscilloscopeStyles, TraceShowsTheBandColourAndAnInvisibleThreshold)
{
    const auto set = styles().traceViewStyle (WarpelId::Time, Defs::Band::Low);
    // Must be an ASSERT: the lines below index both entries.
    ASSERT_EQ (set.size(), 2u);
    EXPECT_EQ (set[0].get (TraceViewKeys::PATH, {}).getARGB(), 0xff4ea322u);
    EXPECT_EQ (set[1].get (TraceViewKeys::PATH, {}).getARGB(), 0xcc4ea322u);
    for (const auto& list : set)
        EXPECT_EQ (list.get (TraceViewWithThresholdKeys::THRESHOLD, {}).getARGB(), 0x00ffffffu);
}
} // namespace wr::test
