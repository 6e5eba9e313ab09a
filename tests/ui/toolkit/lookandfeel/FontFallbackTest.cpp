/*
 * Checks that fonts asked for as Verdana resolve to a typeface with usable metrics, that a text's
 * last line is drawn whole, and that the fallback replaces JUCE's default look-and-feel just while
 * somebody holds it. The metric and drawing tests run in the element fixture. The lifetime tests
 * start JUCE and create the holders themselves, because they compare the state before the first
 * holder, during its life and after the last one.
 */
#include "ui/toolkit/lookandfeel/FontFallback.h"

#include "ui/toolkit/ElementTestSupport.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr::test
{
using FontFallbackTest = ElementFixture;

TEST_F (FontFallbackTest, TheProductFontHasRealMetricsAndKeepsItsName)
{
    for (const auto style : {juce::Font::plain, juce::Font::bold})
    {
        const juce::Font font ("Verdana", 14.0f, style);
        // The font keeps the name it was asked for, while the typeface behind it carries the
        // resolved family; the two names are checked apart.
        EXPECT_EQ (font.getTypefaceName(), "Verdana");
        EXPECT_EQ (font.getTypefacePtr()->getName(), FontFallback::resolvedFamily());
        // An unresolved family reports the whole height as ascent: text then sits on the box's bottom edge.
        EXPECT_GT (font.getDescent(), 1.0f) << style;
        EXPECT_LT (font.getAscent(), 13.0f) << style;
        EXPECT_GT (font.getStringWidthFloat ("Quorvane"), 30.0f) << style;
    }
}

TEST_F (FontFallbackTest, ALastLineKeepsItsDescendersInsideItsBox)
{
    AttributeList list;
    list.set (TextElement::COLOUR, juce::Colours::white);
    list.set (TextElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft));
    list.set (TextElement::FONT,
              std::optional<juce::Font> (juce::Font ("Verdana", 14.0f, juce::Font::plain)));
    auto& text = adopt (std::make_unique<TextElement> (&carrier, style (list)), 400, 100);
    // The empty middle line counts as a line, so the last one has index 2. Its "p", "y" and "Q"
    // reach below the baseline.
    text.setText ("Line\n\nPath: /Quorvane/gypsy");
    const auto size = *text.getDefaultSize();
    // The element gets exactly the size it asks for, so a descender outside that box would be
    // missing from the snapshot.
    text.setSize (size.x, size.y);
    const auto& layout = text.getLayout();
    ASSERT_EQ (layout.getNumLines(), 3);
    const auto& last = layout.getLine (2);
    ASSERT_GT (last.descent, 1.0f);
    // Rounding up keeps the scan clear of the baseline row: an origin of 40.2 gives 41, and
    // counting starts at row 42.
    const int baseline = (int)std::ceil (last.lineOrigin.y);
    ASSERT_LT (baseline, size.y);

    const auto image = snapshot (text);
    // Counts pixels with an alpha above 64, so faint edge smoothing alone does not pass for a
    // descender.
    int below = 0;
    for (int y = baseline + 1; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            below += image.getPixelAt (x, y).getAlpha() > 64;
    EXPECT_GT (below, 5) << "no descender drawn below the last baseline";
}

TEST (FontFallbackLifetime, TheDefaultLookAndFeelIsJucesOwnAgainOnceTheLastHolderIsGone)
{
    // Declared first so that JUCE is running before the default look-and-feel is read and until
    // every holder below is gone.
    juce::ScopedJuceInitialiser_GUI gui;
    const auto* before = &juce::LookAndFeel::getDefaultLookAndFeel();
    {
        juce::SharedResourcePointer<FontFallback> first;
        const auto* during = &juce::LookAndFeel::getDefaultLookAndFeel();
        EXPECT_NE (during, before);
        {
            // A second holder shares the object of the first, so neither its arrival nor its
            // departure may change the default.
            juce::SharedResourcePointer<FontFallback> second;
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), during);
        }
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), during);
    }
    // Nothing may point at the destroyed look-and-feel: fonts resolve through JUCE's default once more.
    EXPECT_GT (juce::Font ("Verdana", 14.0f, juce::Font::plain).getHeight(), 13.0f);
    EXPECT_NE (juce::LookAndFeel::getDefaultLookAndFeel()
                   .findColour (juce::ResizableWindow::backgroundColourId)
                   .getARGB(),
               0u);
}
TEST (FontFallbackLifetime, AFallbackMadeAfterTheLastOneWentFindsTheTypefacesWithTheirGlyphs)
{
    // Loading a glyph of a font file costs its kerning against every character of the font: an editor
    // opened again must not load the glyphs of its texts anew.
    juce::ScopedJuceInitialiser_GUI gui;
    // Holding the typeface across the gap keeps it alive, so an equal pointer later means the same
    // object and not a new one at a reused address.
    juce::Typeface::Ptr first;
    {
        juce::SharedResourcePointer<FontFallback> fallback;
        first = juce::Font ("Verdana", 14.0f, juce::Font::bold).getTypefacePtr();
    }
    EXPECT_NE (juce::Font ("Verdana", 14.0f, juce::Font::bold).getTypefacePtr(), first)
        << "with no fallback alive, fonts resolve through JUCE's default";
    juce::SharedResourcePointer<FontFallback> again;
    const juce::Font font ("Verdana", 14.0f, juce::Font::bold);
    // Comparing pointers, not names, shows that the typeface with its loaded glyphs is reused and
    // not built again.
    EXPECT_EQ (font.getTypefacePtr(), first);
    EXPECT_EQ (font.getTypefacePtr()->getName(), FontFallback::resolvedFamily());
    EXPECT_NE (juce::Font ("Verdana", 14.0f, juce::Font::plain).getTypefacePtr(), first)
        << "a style of its own";
}
} // namespace wr::test
