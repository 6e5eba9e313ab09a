/*
 * Checks four families of text styles, each made of a plain, an emphasis and a link style, against
 * one table of expected values. The same rows are used for both palettes, so the test also states
 * that these styles do not change with the scheme. Small readers turn a missing entry into a value
 * that no row expects, so a gap shows up as a failed comparison and not as a null dereference.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/elements/TextElement.h"

#include <gtest/gtest.h>

namespace wr::test
{
namespace
{
    struct FontSeen
    {
        float height;
        bool bold;
    };

    // Returns height -1 when the key is missing or holds an empty optional; no row expects that
    // height.
    FontSeen fontOf (const AttributeList& list, const FontKey& key)
    {
        auto* font = list.find (key);
        if (font == nullptr || !font->has_value())
            return {-1.0f, false};
        // Checked here so that every font read through this helper is covered. The expectation is
        // not fatal, so height and weight are still returned and compared.
        EXPECT_EQ ((*font)->getTypefaceName(), "Verdana");
        return {(*font)->getHeight(), (*font)->isBold()};
    }

    // The fallback 0x12345678 is none of the colours expected below, so a missing key cannot pass
    // as a match.
    juce::uint32 colourOf (const AttributeList& list, const ColourKey& key)
    {
        auto* value = list.find (key);
        return value == nullptr ? 0x12345678u : value->getARGB();
    }
} // namespace

TEST (TextStyles, EveryFamilyInBothSchemes)
{
    using S = ProductStyles;
    // One row per family. The method pointers let the same checks run on every family, so a new
    // one needs only a row.
    struct Family
    {
        const char* name;
        AttributeList (S::*text)() const;
        AttributeListSet (S::*emphasis)() const;
        AttributeListSet (S::*link)() const;
        float points;
        juce::uint32 textColour, emphasisColour;
        bool boldLink;
    };
    const Family families[] = {
        {"tip", &S::tipTextStyle, &S::tipTextEmphasisStyle, &S::tipTextLinkStyle, 14.0f, 0xffffffffu,
         0xffffffffu, true},
        {"message", &S::dialogMessageTextStyle, &S::dialogMessageEmphasisStyle, &S::dialogMessageLinkStyle,
         15.0f, 0xb2ffffffu, 0xccffffffu, false},
        {"detail", &S::dialogDetailTextStyle, &S::dialogDetailEmphasisStyle, &S::dialogDetailLinkStyle, 14.0f,
         0xff878889u, 0xff878889u, false},
        {"red", &S::redTextStyle, &S::redTextEmphasisStyle, &S::redTextLinkStyle, 14.0f, 0xffc1343fu,
         0xffc1343fu, false},
    };
    for (auto mode : {"default", "highContrast"})
    {
        const ProductStyles styles (makePalette (mode));
        // The two link colours share their RGB and differ in alpha: 0xcc is 204 of 255, or 80 %,
        // at rest, and full when hovered.
        EXPECT_EQ (styles.getLinkColour().getARGB(), 0xccec7811u);
        EXPECT_EQ (styles.getLinkOverColour().getARGB(), 0xffec7811u);
        for (const auto& f : families)
        {
            SCOPED_TRACE (juce::String (f.name) + " " + mode);
            const auto text = (styles.*f.text)();
            // The four entries are the font, borders, justification and colour read below, so any
            // additional entry fails the count.
            EXPECT_EQ (text.size(), 4u);
            EXPECT_EQ (fontOf (text, TextElement::FONT).height, f.points);
            EXPECT_FALSE (fontOf (text, TextElement::FONT).bold);
            // The fallback of 1 differs from the expected 0, so missing borders fail too.
            EXPECT_EQ (text.get (TextElement::BORDERS, juce::BorderSize<float> (1.0f)),
                       juce::BorderSize<float> (0.0f));
            // In JUCE's flags 9 is left (1) plus top (8).
            EXPECT_EQ (text.get (TextElement::JUSTIFICATION, juce::Justification (0)).getFlags(), 9);
            EXPECT_EQ (colourOf (text, TextElement::COLOUR), f.textColour);

            const auto emphasis = (styles.*f.emphasis)();
            // Fatal, because the lines below index the set.
            ASSERT_EQ (emphasis.size(), 1u);
            EXPECT_TRUE (fontOf (emphasis[0], TextElementKind::KIND_FONT).bold);
            EXPECT_EQ (fontOf (emphasis[0], TextElementKind::KIND_FONT).height, f.points);
            EXPECT_EQ (colourOf (emphasis[0], TextElementKind::KIND_COLOUR), f.emphasisColour);

            const auto link = (styles.*f.link)();
            // Index 0 is the link at rest and index 1 the hovered link; font and weight must be
            // the same in both, so only the colour changes.
            ASSERT_EQ (link.size(), 2u);
            EXPECT_EQ (colourOf (link[0], TextElementKind::KIND_COLOUR), 0xccec7811u);
            EXPECT_EQ (colourOf (link[1], TextElementKind::KIND_COLOUR), 0xffec7811u);
            for (const auto& list : link)
            {
                EXPECT_EQ (fontOf (list, TextElementKind::KIND_FONT).bold, f.boldLink);
                EXPECT_EQ (fontOf (list, TextElementKind::KIND_FONT).height, f.points);
            }
        }
    }
}
} // namespace wr::test
