/*
 * Builds the styles for four families of running text, with one small record describing each
 * family. Every style getter fetches its family's record and hands it to one of three shared
 * builders: textStyle for the body, emphasisStyle for emphasised spans and linkStyle for links. A
 * change to a record therefore reaches all three looks of that family, and a change to a builder
 * reaches all four families.
 */
#include "ui/styles/ProductStyles.h"
#include "ui/styles/StyleEntryBuilders.h"
#include "ui/styles/StyleListBuilder.h"
#include "ui/toolkit/elements/TextElement.h"

namespace wr
{
/** The look of one text family: its text, its emphasised spans and its links. */
struct ProductStyles::TextFamily
{
    // The size is held twice: the body font is picked by this index, while emphasised spans and
    // links are given `points` directly. Change the two together, or spans stop matching the text
    // around them.
    int sizeIndex;
    float points;
    juce::Colour text;
    juce::Colour emphasis;
    // Applies to both the resting and the hovered link; of the families here only the tip text
    // sets it.
    bool boldLinks;
};

namespace
{
    std::optional<juce::Font> verdana (float points, bool bold)
    {
        // JUCE takes this number as the font's total height, not as a typographic point size.
        return juce::Font ("Verdana", points, bold ? juce::Font::bold : juce::Font::plain);
    }

    AttributeList kindList (std::optional<juce::Font> font, juce::Colour colour)
    {
        return AttributeList{makeOptionalFontAttribute (TextElementKind::KIND_FONT, std::move (font)),
                             makeColourAttribute (TextElementKind::KIND_COLOUR.getIdentifier(), colour)};
    }
} // namespace

ProductStyles::TextFamily ProductStyles::tipText() const
{
    // Text and emphasis share one colour, so an emphasised span relies on the bold font from
    // emphasisStyle to stand out.
    return {2, 14.0f, getHighlightColour(), getHighlightColour(), true};
}

ProductStyles::TextFamily ProductStyles::dialogMessageText() const
{
    // White at two opacities: 0xb2 is 178 of 255 (about 70%) for the text, 0xcc is 204 (80%) for
    // emphasis.
    return {4, 15.0f, juce::Colour (0xb2ffffffu), juce::Colour (0xccffffffu), false};
}

ProductStyles::TextFamily ProductStyles::dialogDetailText() const
{
    return {2, 14.0f, juce::Colour (0xff878889u), juce::Colour (0xff878889u), false};
}

ProductStyles::TextFamily ProductStyles::redText() const
{
    return {2, 14.0f, juce::Colour (0xffc1343fu), juce::Colour (0xffc1343fu), false};
}

AttributeList ProductStyles::textStyle (const TextFamily& family) const
{
    return StyleListBuilder()
        .set (TextElement::FONT, makeVerdanaFont (family.sizeIndex))
        .set (TextElement::BORDERS, juce::BorderSize<float> (0.0f))
        .set (TextElement::JUSTIFICATION, juce::Justification (juce::Justification::topLeft))
        .set (TextElement::COLOUR, family.text)
        .build();
}

AttributeListSet ProductStyles::emphasisStyle (const TextFamily& family) const
{
    // A single kind that is bold in every family; boldLinks has no say here.
    return kinds (kindList (verdana (family.points, true), family.emphasis));
}

AttributeListSet ProductStyles::linkStyle (const TextFamily& family) const
{
    // The link colour comes first and the hover colour second, and the order tells the kinds
    // apart. Both use the same font, so a link keeps its width when the pointer moves onto it.
    return kinds (kindList (verdana (family.points, family.boldLinks), getLinkColour()),
                  kindList (verdana (family.points, family.boldLinks), getLinkOverColour()));
}

AttributeList ProductStyles::tipTextStyle() const
{
    return textStyle (tipText());
}
AttributeListSet ProductStyles::tipTextEmphasisStyle() const
{
    return emphasisStyle (tipText());
}
AttributeListSet ProductStyles::tipTextLinkStyle() const
{
    return linkStyle (tipText());
}
AttributeList ProductStyles::dialogMessageTextStyle() const
{
    return textStyle (dialogMessageText());
}
AttributeListSet ProductStyles::dialogMessageEmphasisStyle() const
{
    return emphasisStyle (dialogMessageText());
}
AttributeListSet ProductStyles::dialogMessageLinkStyle() const
{
    return linkStyle (dialogMessageText());
}
AttributeList ProductStyles::dialogDetailTextStyle() const
{
    return textStyle (dialogDetailText());
}
AttributeListSet ProductStyles::dialogDetailEmphasisStyle() const
{
    return emphasisStyle (dialogDetailText());
}
AttributeListSet ProductStyles::dialogDetailLinkStyle() const
{
    return linkStyle (dialogDetailText());
}
AttributeList ProductStyles::redTextStyle() const
{
    return textStyle (redText());
}
AttributeListSet ProductStyles::redTextEmphasisStyle() const
{
    return emphasisStyle (redText());
}
AttributeListSet ProductStyles::redTextLinkStyle() const
{
    return linkStyle (redText());
}
} // namespace wr
