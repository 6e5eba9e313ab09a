// The preset library's pack pictures: a colour field with a motif per pack group, painted in software and
// encoded as PNG. Small pictures are painted at twice the size they are shown at (the buttons draw them
// halved); large ones fill the browser header at their own size.

#include "GeneratedContent.h"
#include "SeededRandom.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <functional>

namespace wr
{
namespace
{
    /** The buttons: the three large ones at the top, the square category buttons; the browser header. */
    constexpr int builtInWidth = 360, builtInHeight = 94;
    constexpr int categorySize = 90;
    constexpr int largeWidth = 432, largeHeight = 110;

    using Motif = std::function<void (juce::Graphics&, juce::Rectangle<float>, SeededRandom&)>;

    // One row of the table in generateLibraryPictures. The row gives only the small size, because
    // the large version takes its size from largeWidth and largeHeight.
    struct PackPicture
    {
        // Base of both output names: "lib_all" becomes "lib_all.png" and "lib_all_large.png".
        const char* stem;
        // ARGB with full alpha. It is never painted as it stands, since paintPicture derives both
        // gradient ends from it with darker().
        juce::uint32 colour;
        int smallWidth, smallHeight;
        Motif motif;
    };

    // Samples a sine at 97 points, both ends included. The phase counts in whole cycles, not
    // radians, and depth is the swing to either side of the centre line as a fraction of the
    // height, so it must stay below 0.5 to remain inside the area.
    juce::Path wave (juce::Rectangle<float> area, float cycles, float phase, float depth)
    {
        juce::Path p;
        for (int i = 0; i <= 96; ++i)
        {
            const auto t = static_cast<float> (i) / 96.0f;
            const auto y =
                area.getCentreY() + depth * area.getHeight() *
                                        std::sin (juce::MathConstants<float>::twoPi * (cycles * t + phase));
            const auto x = area.getX() + t * area.getWidth();
            if (i == 0)
                p.startNewSubPath (x, y);
            else
                p.lineTo (x, y);
        }
        return p;
    }

    void bars (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom& random)
    {
        // Bars are about 0.22 of the height apart: a 68.4 square area gives 4, the 405.6 by 83.6
        // area of a large picture gives 22.
        const int count = juce::jmax (4, static_cast<int> (a.getWidth() / (a.getHeight() * 0.22f)));
        const auto step = a.getWidth() / static_cast<float> (count);
        for (int i = 0; i < count; ++i)
        {
            // Every fourth bar has the fixed level 0.8 and draws no random number, so changing
            // this rhythm also shifts the levels of the bars after it.
            const auto level = i % 4 == 0 ? 0.8f : 0.25f + 0.4f * static_cast<float> (random.nextUnit());
            g.fillRoundedRectangle (a.getX() + step * (static_cast<float> (i) + 0.2f),
                                    a.getBottom() - level * a.getHeight(), step * 0.6f, level * a.getHeight(),
                                    step * 0.1f);
        }
    }

    void waves (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom&)
    {
        // One cycle per height of width, so waves keep their proportions: 1 cycle in a square,
        // about 4.85 in a large picture.
        const auto cycles = juce::jmax (1.0f, a.getWidth() / a.getHeight());
        for (int i = 0; i < 3; ++i)
            g.strokePath (
                wave (a, cycles, 0.15f * static_cast<float> (i), 0.3f - 0.07f * static_cast<float> (i)),
                juce::PathStrokeType (a.getHeight() * 0.035f, juce::PathStrokeType::curved,
                                      juce::PathStrokeType::rounded));
    }

    void ducking (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom&)
    {
        // A square area works out at 1.5, cut to 1, and is raised to 2 beats; a large picture gets
        // 7.
        const int beats = juce::jmax (2, static_cast<int> (a.getWidth() / a.getHeight() * 1.5f));
        const auto beat = a.getWidth() / static_cast<float> (beats);
        juce::Path p;
        p.startNewSubPath (a.getX(), a.getY());
        for (int i = 0; i < beats; ++i)
        {
            const auto x = a.getX() + beat * static_cast<float> (i);
            p.lineTo (x, a.getBottom());
            // The control point sits at full height after a fifth of the beat, so the curve rises
            // fast and then levels off. It ends at the top where the next beat begins, which makes
            // the next lineTo a vertical drop.
            p.quadraticTo (x + beat * 0.2f, a.getY(), x + beat, a.getY());
        }
        g.strokePath (p, juce::PathStrokeType (a.getHeight() * 0.045f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
    }

    void rings (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom&)
    {
        const auto r = a.getHeight() * 0.32f;
        // At least three, which also keeps the division by count - 1 below from dividing by zero.
        const int count = juce::jmax (3, static_cast<int> (a.getWidth() / r * 0.5f));
        for (int i = 0; i < count; ++i)
        {
            // Spreads the centres so that the first and last discs touch the sides of the area. In
            // a square they overlap heavily, and each overlap looks brighter because every disc is
            // a separate translucent fill.
            const auto x = a.getX() + r +
                           (a.getWidth() - 2 * r) * static_cast<float> (i) / static_cast<float> (count - 1);
            const auto y = a.getCentreY() + (i % 2 == 0 ? -0.25f : 0.25f) * r;
            g.fillEllipse (x - r, y - r, 2 * r, 2 * r);
        }
    }

    void steps (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom&)
    {
        const int count = juce::jmax (4, static_cast<int> (a.getWidth() / a.getHeight() * 3.0f));
        const auto w = a.getWidth() / static_cast<float> (count);
        juce::Path p;
        p.startNewSubPath (a.getX(), a.getBottom());
        for (int i = 0; i < count; ++i)
        {
            // Levels climb from one fifth to the full height and start again: i = 4 reaches the
            // top, i = 5 drops back to one fifth.
            const auto y = a.getBottom() - a.getHeight() * static_cast<float> ((i % 5) + 1) / 5.0f;
            p.lineTo (a.getX() + w * static_cast<float> (i), y);
            p.lineTo (a.getX() + w * static_cast<float> (i + 1), y);
        }
        g.strokePath (p, juce::PathStrokeType (a.getHeight() * 0.04f));
    }

    void faders (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom& random)
    {
        const int count = juce::jmax (3, static_cast<int> (a.getWidth() / (a.getHeight() * 0.35f)));
        const auto step = a.getWidth() / static_cast<float> (count);
        for (int i = 0; i < count; ++i)
        {
            const auto x = a.getX() + step * (static_cast<float> (i) + 0.5f);
            g.fillRect (x - step * 0.03f, a.getY(), step * 0.06f, a.getHeight());
            // A draw of 0 puts the knob's centre at 0.15 of the height and a draw of 1 at 0.85;
            // with a half height of 0.06 the knob stays on its track.
            const auto y = a.getY() + a.getHeight() * (0.15f + 0.7f * static_cast<float> (random.nextUnit()));
            g.fillRoundedRectangle (x - step * 0.25f, y - a.getHeight() * 0.06f, step * 0.5f,
                                    a.getHeight() * 0.12f, a.getHeight() * 0.03f);
        }
    }

    void dots (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom& random)
    {
        // Scales with the area, so density is the same at both sizes: 38 dots in a square category
        // picture, 282 in a large one.
        const int count = static_cast<int> (a.getWidth() * a.getHeight() / 120.0f);
        for (int i = 0; i < count; ++i)
        {
            // Radius, x and y are drawn in separate statements, which fixes their order; as
            // arguments of one call their order would be up to the compiler.
            const auto r = a.getHeight() * (0.01f + 0.05f * static_cast<float> (random.nextUnit()));
            const auto x = a.getX() + a.getWidth() * static_cast<float> (random.nextUnit());
            const auto y = a.getY() + a.getHeight() * static_cast<float> (random.nextUnit());
            g.fillEllipse (x - r, y - r, 2 * r, 2 * r);
        }
    }

    void rays (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom&)
    {
        const auto centre = juce::Point<float> (a.getRight() - a.getHeight() * 0.6f, a.getCentreY());
        // Long enough to pass the far edge of the image, where the outer ends are clipped out of
        // sight.
        const auto length = a.getWidth();
        for (int i = 0; i < 24; ++i)
        {
            const auto angle = juce::MathConstants<float>::twoPi * static_cast<float> (i) / 24.0f;
            juce::Path ray;
            ray.addTriangle (centre, centre.getPointOnCircumference (length, angle - 0.05f),
                             centre.getPointOnCircumference (length, angle + 0.05f));
            g.fillPath (ray);
        }
    }

    void grid (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom& random)
    {
        const auto cell = a.getHeight() / 4.0f;
        // The half pixel of tolerance keeps rounding in the summed floats from losing the fourth
        // row or a last column that just fits.
        for (float y = a.getY(); y + cell <= a.getBottom() + 0.5f; y += cell)
            for (float x = a.getX(); x + cell <= a.getRight() + 0.5f; x += cell)
                if (random.nextUnit() < 0.6)
                    g.fillRoundedRectangle (x + cell * 0.12f, y + cell * 0.12f, cell * 0.76f, cell * 0.76f,
                                            cell * 0.12f);
    }

    void person (juce::Graphics& g, juce::Rectangle<float> a, SeededRandom&)
    {
        const auto h = a.getHeight();
        const auto x = a.getRight() - h * 0.8f;
        g.fillEllipse (x - h * 0.18f, a.getY() + h * 0.08f, h * 0.36f, h * 0.36f);
        juce::Path shoulders;
        // Angles run clockwise from the top, so this is the upper half of a circle, from 0.5 to
        // 0.88 of the height, just below the head, which ends at 0.44.
        shoulders.addPieSegment (x - h * 0.38f, a.getY() + h * 0.5f, h * 0.76f, h * 0.76f,
                                 -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi,
                                 0.0f);
        g.fillPath (shoulders);
    }

    juce::MemoryBlock paintPicture (const PackPicture& picture, int width, int height, int seed)
    {
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        {
            // The context lives only in this block, so drawing is finished before the image is
            // encoded.
            juce::Graphics g (image);
            const auto colour = juce::Colour (picture.colour);
            const auto bounds = image.getBounds().toFloat();
            g.setGradientFill (juce::ColourGradient (colour.darker (0.2f), 0.0f, 0.0f, colour.darker (1.4f),
                                                     bounds.getWidth(), bounds.getHeight(), false));
            g.fillAll();
            // Motifs rely on this colour and set none themselves.
            g.setColour (juce::Colours::white.withAlpha (0.22f));
            // A fresh generator for each image makes the result depend on its seed alone, not on
            // what was painted before.
            SeededRandom random (static_cast<std::uint64_t> (seed));
            picture.motif (g, bounds.reduced (bounds.getHeight() * 0.12f), random);
        }
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }
} // namespace

GeneratedContent generateLibraryPictures()
{
    // The position in this table is the seed, from 1 upwards. Inserting or moving a row changes
    // the look of the later pictures whose motifs draw random numbers (bars, faders, dots, grid);
    // appending leaves the others as they are.
    const PackPicture pictures[] = {
        {"lib_showcase", 0xffec7811, builtInWidth, builtInHeight, rays},
        {"lib_all", 0xff2f8f8a, builtInWidth, builtInHeight, grid},
        {"lib_user", 0xff6f4fb8, builtInWidth, builtInHeight, person},
        {"lib_category_rhythmic", 0xffd0482f, categorySize, categorySize, bars},
        {"lib_category_motion", 0xff2f6fd0, categorySize, categorySize, waves},
        {"lib_category_sidechain", 0xff3f9f4a, categorySize, categorySize, ducking},
        {"lib_category_color", 0xffc03f8f, categorySize, categorySize, rings},
        {"lib_category_pitch_n_time", 0xffc8a02a, categorySize, categorySize, steps},
        {"lib_category_mixing", 0xff2a9fb8, categorySize, categorySize, faders},
        {"lib_category_sound_design", 0xff8a4fc8, categorySize, categorySize, dots},
    };

    GeneratedContent content;
    int seed = 1;
    for (const auto& picture : pictures)
    {
        const juce::String stem (picture.stem);
        content[stem + ".png"] = paintPicture (picture, picture.smallWidth, picture.smallHeight, seed);
        // Painted anew rather than scaled up. With the same seed, the first four bars of the large
        // rhythmic picture have the same levels as the small one's.
        content[stem + "_large.png"] = paintPicture (picture, largeWidth, largeHeight, seed);
        ++seed;
    }

    // What the header shows while no pack picture is chosen: nothing.
    juce::Image empty (juce::Image::ARGB, largeWidth, largeHeight, true, juce::SoftwareImageType());
    // The image was cleared on construction and is never drawn on, so it encodes as a fully
    // transparent picture of header size.
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (empty, out);
    content["empty.png"] = out.getMemoryBlock();
    return content;
}
} // namespace wr
