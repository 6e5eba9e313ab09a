/*
 * Lays out and draws the texts along the two axes of a wave display. Each element turns its texts,
 * size and style attributes into a list of boxes in layoutLabels, and its paint sets colour and
 * font and hands that list to one shared drawing helper. Boxes are computed afresh on each paint,
 * so setters only store their value and ask for a repaint. The horizontal axis alone keeps
 * something between paints, the half widths of its edge texts, which a change of texts or style
 * must reset.
 */
#include "ui/wave/display/WaveAxisLabels.h"

#include "ui/styles/keys/ViewStyleKeys.h"

#include <algorithm>

namespace wr
{
namespace
{
    // Falls back to a default font when the style has no entry for the key or the entry holds no
    // value.
    juce::Font fontOf (const Configurable& element, const FontKey& key)
    {
        const auto* font = element.getAttributes().find (key);
        return font != nullptr && font->has_value() ? **font : juce::Font();
    }

    void drawBoxes (juce::Graphics& g, const std::vector<WaveAxisLabelBox>& boxes)
    {
        // The false means that a text too long for its box is not ended with an ellipsis.
        for (const auto& label : boxes)
            g.drawText (label.text, label.box, label.justification, false);
    }
} // namespace

WaveXLabels::WaveXLabels (const UicCarrier* carrier, const StyleWrapper& style)
    : ConfigurableElement (carrier)
{
    setInterceptsMouseClicks (false, false);
    setStyle (style);
}

void WaveXLabels::setLabels (const juce::StringArray& labels)
{
    m_labels = labels;
    // -1 marks a width as unmeasured, and the next layout measures it again. Resizing needs no
    // reset because the widths depend only on text and font.
    m_firstHalfWidth = m_lastHalfWidth = -1;
    repaint();
}

void WaveXLabels::styleChanged()
{
    // The new style may bring another font, which would make the kept widths wrong.
    m_firstHalfWidth = m_lastHalfWidth = -1;
    repaint();
}

juce::Font WaveXLabels::getFont() const
{
    return fontOf (*this, WaveXLabelsKeys::FONT);
}

std::vector<WaveAxisLabelBox> WaveXLabels::layoutLabels()
{
    using K = WaveXLabelsKeys;
    const int n = m_labels.size();
    std::vector<WaveAxisLabelBox> boxes;
    if (n == 0)
        return boxes;
    const auto font = getFont();
    auto halfWidth = [&font] (const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        // The cast comes before the division, so a text 25.8 pixels wide gives 25 and then 12.
        return (int)glyphs.getBoundingBox (0, -1, true).getWidth() / 2;
    };
    if (n > 1)
    {
        if (m_firstHalfWidth < 0)
            m_firstHalfWidth = halfWidth (m_labels[0]);
        if (m_lastHalfWidth < 0)
            m_lastHalfWidth = halfWidth (m_labels[n - 1]);
    }

    const auto borders = getAttribute (K::BORDERS, {});
    const int leftIndent = getAttribute (K::LEFT_INDENT, 0);
    const int rightIndent = getAttribute (K::RIGHT_INDENT, 0);
    const int w = getWidth();
    // The divisor is at least 1, so a single text does not divide by zero. With a width of 430,
    // borders of 10 and 20 and five texts, the step is 400 / 4 = 100.
    const float step =
        (float)(w - (int)(borders.getLeft() + borders.getRight())) / (float)std::max (1, n - 1);
    const int cell = (int)step;
    const int half = (int)(0.5f * step);
    const int x0 = (int)borders.getLeft();
    const int top = (int)borders.getTop();
    const int height = getHeight() - (int)(borders.getTop() + borders.getBottom());
    auto place = [&] (int i, int x, juce::Justification::Flags horizontal)
    {
        boxes.push_back ({m_labels[i],
                          {x, top, cell, height},
                          juce::Justification (horizontal | juce::Justification::top)});
    };
    // The box ends exactly at the right indent: with width 430, indent 0 and cell 100 it starts at
    // 330.
    auto rightAligned = [&] (int i) { place (i, w - rightIndent - cell, juce::Justification::right); };

    if (x0 - m_firstHalfWidth < leftIndent)
        place (0, leftIndent, juce::Justification::left);
    else if (n == 1 && x0 + m_lastHalfWidth > w - rightIndent)
        rightAligned (0);
    else
        place (0, x0 - half + 1, juce::Justification::horizontallyCentred);

    for (int i = 1; i < n; ++i)
    {
        // Multiplying the unrounded step keeps truncation from adding up: with a step of 28.57,
        // label 3 lands 85 pixels in, not 3 * 28 = 84.
        const int c = (int)((float)i * step) + x0;
        // Only the last text can be pushed off its centre here. With its centre at 410 and a half
        // width of 25 it would reach 435, past a width of 430, so it is right-aligned.
        if (i == n - 1 && c + m_lastHalfWidth > w - rightIndent)
            rightAligned (i);
        else
            place (i, c - half + 1, juce::Justification::horizontallyCentred);
    }
    return boxes;
}

void WaveXLabels::paint (juce::Graphics& g)
{
    const auto boxes = layoutLabels();
    if (boxes.empty())
        return;
    g.setColour (getAttribute (WaveXLabelsKeys::TEXT, {}));
    g.setFont (getFont());
    drawBoxes (g, boxes);
}

const StyleClass& WaveXLabels::getStyleClass() const
{
    return mergedStyleClass<WaveXLabelsKeys> (Configurable::getStyleClassId());
}

WaveYLabels::WaveYLabels (const UicCarrier* carrier, const StyleWrapper& style)
    : ConfigurableElement (carrier)
{
    setInterceptsMouseClicks (false, false);
    setStyle (style);
}

void WaveYLabels::setLabels (const juce::StringArray& labels)
{
    m_labels = labels;
    repaint();
}

void WaveYLabels::setPosition (Position position)
{
    // The function is called for each label on every layout, so whatever it captures must stay
    // valid while it is set.
    m_position = std::move (position);
    repaint();
}

std::vector<WaveAxisLabelBox> WaveYLabels::layoutLabels() const
{
    using K = WaveYLabelsKeys;
    const auto borders = getAttribute (K::BORDERS, {});
    const auto justification =
        getAttribute (K::JUSTIFICATION, juce::Justification (juce::Justification::centred));
    const int topIndent = getAttribute (K::TOP_INDENT, 0);
    const int x = (int)borders.getLeft();
    const int width = getWidth() - (int)(borders.getLeft() + borders.getRight());
    const int height = getHeight() - (int)(borders.getTop() + borders.getBottom());
    const int n = m_labels.size();

    std::vector<WaveAxisLabelBox> boxes;
    for (int i = 0; i < n; ++i)
    {
        // A lone label without a position function gets 0 / 1 and sits at the top.
        const float t = m_position ? m_position (i) : (float)i / (float)std::max (1, n - 1);
        int y = topIndent + (int)(t * (float)height);
        const auto lines = juce::StringArray::fromLines (m_labels[i]);
        // A top label hangs down from its place, a middle one is centred on it, a bottom one stands on it.
        const float rise = (i % 3) * 0.5f;
        // A label at y 55 with index 1 and three lines moves up by 22 * 0.5 = 11, so its lines
        // start at 44, 55 and 66 and the middle one keeps the place. The index alone picks the
        // case, even with a position function, and a single line never moves.
        y -= (int)((float)((lines.size() - 1) * lineHeight) * rise);
        for (const auto& line : lines)
        {
            // Each box is 14 pixels high while lines advance by 11, so neighbouring boxes overlap
            // by 3.
            boxes.push_back ({line, {x, y, width, lineHeight + boxPadding}, justification});
            y += lineHeight;
        }
    }
    return boxes;
}

void WaveYLabels::paint (juce::Graphics& g)
{
    using K = WaveYLabelsKeys;
    g.setColour (getAttribute (K::TEXT, {}));
    g.setFont (fontOf (*this, K::FONT));
    drawBoxes (g, layoutLabels());
}

const StyleClass& WaveYLabels::getStyleClass() const
{
    return mergedStyleClass<WaveYLabelsKeys> (Configurable::getStyleClassId());
}
} // namespace wr
