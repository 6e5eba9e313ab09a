/*
 * Turns a control's value or a fixed string into text and draws it inside the element's borders.
 * `LabelText` wraps a typed formatter so that the adapter is read again at each call, and nothing
 * here caches the result. `LabelElement` fetches that text both when it paints and when it
 * measures, so the two follow the adapter's present value. Painting takes one of two routes,
 * fitted or word-wrapped, and `getWrappedHeight` measures the wrapped one with the same helper
 * that draws it.
 */
#include "ui/toolkit/elements/LabelElement.h"

#include <algorithm>
#include <cmath>

namespace wr
{
float LabelText::readFloat (const ValueAdapter& adapter)
{
    return adapter.getNormalisedValue();
}

int LabelText::readInt (const ValueAdapter& adapter)
{
    const auto mode = adapter.getMode();
    // These two modes return the adapter's index as it stands, with no detour through a float.
    if (mode == ValueAdapter::Mode::intState || mode == ValueAdapter::Mode::localInt)
        return adapter.getIndex();
    return stepOf (adapter.getNormalisedValue(), adapter.getCount());
}

int LabelText::stepOf (float value, int steps) noexcept
{
    // Adding 0.5 makes the later truncation round to the nearest step: among 5 steps, 0.6 gives
    // 2.9 and so step 2, while 0.7 gives 3.3 and so step 3.
    const auto scaled = (float)(steps - 1) * value + 0.5f;
    // A value below 0 (or NaN, or no steps at all) would give a negative step, and a formatter indexes with
    // it.
    const auto step = std::isnan (scaled) ? 0 : (int)juce::jlimit (-1.0e9f, 1.0e9f, scaled);
    // With 0 or 1 steps the upper bound is 0, so the result is 0 whatever the value. The limit
    // above keeps the cast within int's range, infinities included.
    return juce::jlimit (0, juce::jmax (steps - 1, 0), step);
}

LabelText LabelText::fromFloat (std::function<juce::String (float)> format)
{
    LabelText text;
    // Tested before wrapping, because the lambda is never empty itself: an empty `format` inside
    // it would pass the `m_formatter` check in `getText` and throw when called.
    if (format)
    {
        text.m_kind = formatted;
        text.m_formatter = [format] (const ValueAdapter& adapter) { return format (readFloat (adapter)); };
    }
    return text;
}

LabelText LabelText::fromInt (std::function<juce::String (int)> format)
{
    LabelText text;
    if (format)
    {
        text.m_kind = formatted;
        text.m_formatter = [format] (const ValueAdapter& adapter) { return format (readInt (adapter)); };
    }
    return text;
}

juce::String LabelText::getText (const ValueAdapter* adapter) const
{
    switch (m_kind)
    {
    case fixed:
        return m_text;
    case formatted:
        return adapter != nullptr && m_formatter ? m_formatter (*adapter) : juce::String();
    case value:
        return adapter != nullptr ? adapter->getText() : juce::String();
    default:
        return {};
    }
}

LabelElement::LabelElement (const UicCarrier* carrier, const LabelText& text, const StyleWrapper& style)
    : ControlElement (carrier), m_text (text)
{
    setStyle (style);
}

LabelElement::~LabelElement() = default;

void LabelElement::setText (const LabelText& text)
{
    m_text = text;
    repaint();
}

void LabelElement::setMaxLines (int lines)
{
    m_maxLines = std::max (1, lines);
    repaint();
}

void LabelElement::setWrapsWords (bool wraps)
{
    m_wrapsWords = wraps;
    repaint();
}

namespace
{
    /** The text broken at word boundaries into lines no wider than `width`, never squeezed: a word wider than
        a line is broken where it meets the edge. */
    juce::GlyphArrangement wrappedGlyphs (const juce::Font& font, const juce::String& text,
                                          juce::Rectangle<int> area, juce::Justification justification)
    {
        juce::GlyphArrangement glyphs;
        // The y passed is a baseline, so the ascent is added to put the first line's top at the
        // area's top. The area's height is not used: long text runs on below it.
        glyphs.addJustifiedText (font, text, (float)area.getX(), (float)area.getY() + font.getAscent(),
                                 (float)area.getWidth(), justification.getOnlyHorizontalFlags());
        return glyphs;
    }
} // namespace

int LabelElement::getWrappedHeight (int width) const
{
    const auto b = getAttribute (BORDERS, {});
    const auto font = getFont();
    const auto inner = juce::jmax (1, width - (int)(b.getLeft() + b.getRight()));
    const auto glyphs = wrappedGlyphs (font, getShownText(), {0, 0, inner, 10000}, juce::Justification::left);
    const auto box = glyphs.getBoundingBox (0, -1, true);
    // Rounding to whole lines absorbs small differences in the measured box, and blank text still
    // counts as one line. A box 27 high with a font height of 13.5 gives 2 lines; borders of 3 and
    // 3.5 make 33.5, returned as 34.
    const auto lines = juce::jmax (1.0f, std::round (box.getHeight() / font.getHeight()));
    return (int)std::ceil (lines * font.getHeight() + b.getTop() + b.getBottom());
}

StyleClass& LabelElement::getStyleClassId()
{
    // The class's static keys call this during static initialisation; a function-local static is
    // built at the first such call, so the record exists whenever a key needs it.
    static StyleClass record ("LabelElement");
    return record;
}

const StyleClass& LabelElement::getStyleClass() const
{
    return mergedStyleClass<LabelElement> (Configurable::getStyleClassId());
}

juce::Font LabelElement::getFont() const
{
    const auto* font = getAttributes().find (FONT);
    return font != nullptr && font->has_value() ? **font : juce::Font();
}

void LabelElement::paint (juce::Graphics& g)
{
    const auto area = innerArea (getAttribute (BORDERS, {}), getWidth(), getHeight());
    const auto justification =
        getAttribute (JUSTIFICATION, juce::Justification (juce::Justification::centred));
    g.setColour (getStateAttribute<AttributeType::Colour> (getStateIndex(), juce::Colour(), COLOURS.keys()));
    g.setFont (getFont());
    // The wrapped route ignores `m_maxLines` and vertical justification. The fitted route uses
    // both, and its minimum horizontal scale of 1 keeps glyphs from being squeezed.
    if (m_wrapsWords)
        wrappedGlyphs (getFont(), getShownText(), area, justification).draw (g);
    else
        g.drawFittedText (getShownText(), area, justification, m_maxLines, 1.0f);
}

std::optional<juce::Point<int>> LabelElement::getDefaultSize() const
{
    const auto b = getAttribute (BORDERS, {});
    const auto justification =
        getAttribute (JUSTIFICATION, juce::Justification (juce::Justification::centred));
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (getFont(), getShownText(), 0.0f, 0.0f, 10000.0f, 10000.0f, justification, 10000,
                          1.0f);
    const auto box = glyphs.getBoundingBox (0, -1, true);
    // The cast drops fractions: borders of 4 and 4 around a box 50.6 wide give 58, then 60 with
    // the 2 extra pixels.
    return juce::Point<int> ((int)(b.getLeft() + b.getRight() + box.getWidth()) + 2,
                             (int)(b.getTop() + b.getBottom() + box.getHeight()));
}
} // namespace wr
