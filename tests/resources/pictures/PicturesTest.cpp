/*
 * Checks the embedded SVG pictures by parsing, drawing and recolouring them. The size declared in
 * the SVG text is read separately from the parser under test, so the two can be compared. Drawing
 * goes into a transparent image whose visible pixels are counted and grouped by a simplified
 * colour. The recolouring test draws each picture before and after the change and compares these
 * counts, with the expectation chosen by the picture's colour space.
 */
#include <gtest/gtest.h>

#include "resources/EmbeddedResourceList.h"
#include "ui/toolkit/svg/SvgSourceCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace wr
{
namespace
{
    // Every picture that the editor's code names, with the size a screen or style fixes where one does
    // (0 x 0: only the picture's own declared size is checked).
    struct Named
    {
        const char* name;
        int width, height;
    };

    // The names must match the resource names exactly, including the colour space part before
    // ".svg".
    const Named namedByTheEditor[] = {
        {"background.svg", 1040, 635},
        {"background_small.svg", 0, 0},
        {"button_main_menu.svg", 0, 0},
        {"dot.1a.svg", 0, 0},
        {"icon_ball_7px.1a.svg", 7, 7},
        {"icon_close_preset_browser.1a.svg", 0, 0},
        {"icon_control_active_marker.8a.svg", 0, 0},
        {"icon_info.1a.svg", 0, 0},
        {"icon_lfo_audio_sidechain.1a.svg", 0, 0},
        {"icon_lfo_beat_before.1a.svg", 0, 0},
        {"icon_lfo_beat_next.1a.svg", 0, 0},
        {"icon_lfo_link.1a.svg", 0, 0},
        {"icon_lfo_oneshot.1a.svg", 0, 0},
        {"icon_lfo_settings_drop_arrow_down.1a.svg", 0, 0},
        {"icon_lfo_settings_drop_arrow_up.1a.svg", 0, 0},
        {"icon_lfo_trigger_settings.1a.svg", 0, 0},
        {"icon_menu_value_next.1a.svg", 0, 0},
        {"icon_menu_value_prev.1a.svg", 0, 0},
        {"icon_plus.1a.svg", 0, 0},
        {"icon_slider_handle.1a.svg", 0, 0},
        {"icon_warpel_close.1a.svg", 0, 0},
        {"icon_warpel_move.1a.svg", 0, 0},
        {"icon_warpel_power.1a.svg", 0, 0},
        {"logo_quorvane.1.svg", 0, 0},
        {"logo_warpelrack.1.svg", 0, 0},
        {"modulated.1a.svg", 0, 0},
        {"slider_handle_7.8a.svg", 0, 0},
        {"slider_handle_8.8a.svg", 0, 0},
        {"slider_handle_9.8a.svg", 0, 0},
        {"warpel_button_add.1a.svg", 0, 0},
        {"button_reset.1a.svg", 12, 12},
        {"pack_image.svg", 156, 100},
        {"sub_menu_caret.svg", 0, 0},
        {"menu_tick.svg", 0, 0},
        {"help.svg", 0, 0},
        {"warpel_icon_volume.1a.svg", 0, 0},
        {"warpel_icon_big_volume.1a.svg", 0, 0},
    };

    // Searches the SVG list only, so a name of another kind comes back as nullptr just like an
    // unknown one.
    const BinaryObject* findResource (const juce::String& name)
    {
        for (auto* r : EmbeddedResourceList::svg)
            if (r->name == name)
                return r;

        return nullptr;
    }

    /** The size the SVG text declares on its root, rounded as the parsed bounds are. */
    juce::Point<int> declaredSize (const BinaryObject& resource)
    {
        const auto xml = juce::parseXML (juce::String::createStringFromData (resource.data, resource.size));

        // Text that is not valid XML gives 0 x 0, which the callers compare with the parsed size.
        // A missing width or height attribute reads as 0 too.
        if (xml == nullptr)
            return {};

        return {juce::roundToInt (xml->getDoubleAttribute ("width")),
                juce::roundToInt (xml->getDoubleAttribute ("height"))};
    }

    struct Rendered
    {
        juce::Image image;
        int visible = 0;                 // pixels with some alpha
        std::map<juce::uint32, int> rgb; // visible pixels by their colour with the alpha removed
    };

    // Draws the picture at full opacity into an image of its own size and counts what became
    // visible. Fully transparent pixels are skipped, so a transparent frame adds nothing to the
    // counts.
    Rendered render (const Svg& svg)
    {
        const auto bounds = svg.getContentBounds();
        Rendered r;
        // The size is at least 1 x 1, because an image with no area could not be drawn into. The
        // final true clears the image to transparent, on which the alpha test below relies.
        r.image = juce::Image (juce::Image::ARGB, juce::jmax (1, bounds.getWidth()),
                               juce::jmax (1, bounds.getHeight()), true);

        {
            // The context lives in its own block, so that drawing has ended before the pixels are
            // read.
            juce::Graphics g (r.image);
            // Moves the top left corner of the content to the image's origin: bounds that start at
            // (3, 5) are shifted by (-3, -5).
            svg.draw (g, 1.0f,
                      juce::AffineTransform::translation ((float)-bounds.getX(), (float)-bounds.getY()));
        }

        for (int y = 0; y < r.image.getHeight(); ++y)
            for (int x = 0; x < r.image.getWidth(); ++x)
            {
                const auto c = r.image.getPixelAt (x, y);

                if (c.getAlpha() == 0)
                    continue;

                ++r.visible;
                // Premultiplied edges blur the channels; only the hue matters here.
                const auto pure = juce::Colour (c.getRed() > 0 ? 0xffu : 0u, c.getGreen() > 0 ? 0xffu : 0u,
                                                c.getBlue() > 0 ? 0xffu : 0u);
                // The mask drops the alpha byte, so opaque red is stored under 0xff0000.
                ++r.rgb[pure.getARGB() & 0xffffffu];
            }

        return r;
    }

    // Gives each test its own JUCE set-up and its own cache, so parsed pictures do not carry over
    // between tests.
    class Pictures : public ::testing::Test
    {
    protected:
        // Builds an Svg from the cached parse result and takes its colour space from the resource
        // name, so a wrong name part leads to a wrong expectation in the recolouring test.
        std::unique_ptr<Svg> picture (const BinaryObject& resource)
        {
            auto& parsed = getParsedSvgSource (cache, resource);
            auto svg = std::make_unique<Svg> (parsed.getDrawable(), parsed.getBounds());
            svg->setIndexedColourSpace (Svg::IndexedColourSpace::fromFileName (resource.name));
            return svg;
        }

        // Declared before the cache, so it is destroyed after it and JUCE is still up when the
        // cached pictures go.
        juce::ScopedJuceInitialiser_GUI gui;
        SvgSourceCache cache;
    };
} // namespace

TEST_F (Pictures, EveryNamedPictureIsAnEmbeddedSvgOfItsSize)
{
    for (auto& named : namedByTheEditor)
    {
        SCOPED_TRACE (named.name);
        const auto* resource = findResource (named.name);
        // The resource is dereferenced below, so a missing picture ends the test here.
        ASSERT_NE (resource, nullptr) << "not embedded";

        const auto declared = declaredSize (*resource);
        const auto bounds = getParsedSvgSource (cache, *resource).getBounds();
        // The product is 0 if either side is missing or the text could not be parsed. Without this
        // check, 0 x 0 on both sides would pass as equal.
        EXPECT_GT (declared.x * declared.y, 0) << "no declared size";
        EXPECT_EQ (bounds.getWidth(), declared.x);
        EXPECT_EQ (bounds.getHeight(), declared.y);

        // A width of 0 in the table means that no size is fixed, and then only the declared size
        // counts.
        if (named.width > 0)
        {
            EXPECT_EQ (bounds.getWidth(), named.width);
            EXPECT_EQ (bounds.getHeight(), named.height);
        }
    }
}

TEST_F (Pictures, EveryEmbeddedSvgParsesToItsDeclaredSizeAndDrawsSomething)
{
    // The named pictures are a subset of the embedded ones, so a shorter list cannot be complete.
    ASSERT_GE (EmbeddedResourceList::svg.size(), std::size (namedByTheEditor));

    for (auto* resource : EmbeddedResourceList::svg)
    {
        SCOPED_TRACE (resource->name);
        const auto svg = picture (*resource);
        const auto declared = declaredSize (*resource);
        EXPECT_EQ (svg->getContentBounds().getWidth(), declared.x);
        EXPECT_EQ (svg->getContentBounds().getHeight(), declared.y);
        EXPECT_FALSE (svg->getColourSlots().empty());
        EXPECT_GT (render (*svg).visible, 0) << "an invisible picture";
    }
}

// Each colour space recolours what the style sheet expects: a single-colour picture turns wholly into the
// style's colour, an eight-colour picture shows its index 0 and index 1 parts in their own colours, and a
// picture without a space keeps its colours. Recolouring never shows what was invisible (the transparent
// frame that gives a picture its size, the fill of a stroked shape).
TEST_F (Pictures, RecolouringThroughEachColourSpaceChangesTheExpectedParts)
{
    // Written without alpha to match the keys that render stores.
    constexpr juce::uint32 red = 0xff0000, blue = 0x0000ff;
    // Counts the pictures tested per space, in the order: none, single, single with joined alpha,
    // eight with joined alpha.
    int checked[4] = {};

    for (auto* resource : EmbeddedResourceList::svg)
    {
        SCOPED_TRACE (resource->name);
        auto svg = picture (*resource);
        const auto* space = svg->getIndexedColourSpace();
        // Must be drawn before setColour is called, since the same Svg object is changed and drawn
        // again.
        const auto before = render (*svg);

        if (space == Svg::IndexedColourSpace::EMPTY())
        {
            svg->setColour (0, juce::Colour (0xffff0000));
            const auto after = render (*svg);
            // The corner pixel is compared with its exact colour and alpha, while the map compares
            // the number of pixels per simplified colour.
            EXPECT_TRUE (after.image.getPixelAt (0, 0) == before.image.getPixelAt (0, 0) &&
                         after.rgb == before.rgb)
                << "a picture without a colour space was recoloured";
            ++checked[0];
        }
        else if (space == Svg::IndexedColourSpace::SINGLE() ||
                 space == Svg::IndexedColourSpace::SINGLE_JOIN_ALPHA())
        {
            svg->setColour (0, juce::Colour (0xffff0000));
            const auto after = render (*svg);
            // One entry means that no second colour is left, and the next check makes sure that
            // this entry is the red just set.
            EXPECT_EQ (after.rgb.size(), 1u);
            EXPECT_EQ (after.rgb.count (red), 1u) << "not every part took the colour";
            EXPECT_EQ (after.visible, before.visible)
                << "recolouring showed or hid parts (a frame or an unfilled shape)";
            ++checked[space == Svg::IndexedColourSpace::SINGLE() ? 1 : 2];
        }
        else
        {
            // The remaining pictures have to be in the eight-colour space; another space ends the
            // test, as there is no expectation for it.
            ASSERT_EQ (space, Svg::IndexedColourSpace::EIGHT_JOIN_ALPHA());
            svg->setColour (0, juce::Colour (0xff0000ff));
            svg->setColour (1, juce::Colour (0xffff0000));
            const auto after = render (*svg);
            // Only presence is checked: parts with other indices keep their own colours, so the
            // map may hold more than blue and red.
            EXPECT_EQ (after.rgb.count (blue), 1u) << "no part of index 0";
            EXPECT_EQ (after.rgb.count (red), 1u) << "no part of index 1";
            EXPECT_EQ (after.visible, before.visible)
                << "recolouring showed or hid parts (a frame or an unfilled shape)";
            ++checked[3];
        }
    }

    // Without this, a space with no pictures would pass untested, because its branch was not
    // entered.
    for (int space = 0; space < 4; ++space)
        EXPECT_GT (checked[space], 0) << "no picture in colour space " << space;
}
} // namespace wr
