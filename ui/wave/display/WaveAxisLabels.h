#pragma once

#include "ui/toolkit/elements/ConfigurableElement.h"

#include <functional>
#include <vector>

namespace wr
{
/** One text of an axis, where it is drawn and how it is justified in its box. */
struct WaveAxisLabelBox
{
    juce::String text;
    juce::Rectangle<int> box;
    juce::Justification justification{juce::Justification::centredTop};
};

/** The time-axis labels of a wave area: n texts spread evenly from the left to the right border, each centred
    on its position, except that the first is kept right of "LEFT_INDENT" and the last left of the width less
    "RIGHT_INDENT" (left- or right-aligned there instead). The half widths of the first and last text are
    measured once per label set and style. Takes no mouse clicks. Message thread only. */
class WaveXLabels : public ConfigurableElement
{
public:
    WaveXLabels (const UicCarrier* carrier, const StyleWrapper& style);

    /** Replaces the texts, forgets the measured widths and repaints. */
    void setLabels (const juce::StringArray& labels);
    const juce::StringArray& getLabels() const noexcept { return m_labels; }

    /** Where each text goes (measuring the edge texts first when still unmeasured). */
    std::vector<WaveAxisLabelBox> layoutLabels();

    void paint (juce::Graphics& g) override;
    const StyleClass& getStyleClass() const override;
    void styleChanged() override;

private:
    juce::Font getFont() const;

    juce::StringArray m_labels;
    int m_firstHalfWidth = -1;
    int m_lastHalfWidth = -1;
};

/** The value-axis labels of a wave area: n texts from top to bottom (label i at i / (n - 1) of the height
    less the borders, unless a position function says otherwise). A text of several lines ("\n") hangs down
    from the top position, is centred on a middle one and stands on a bottom one (by index modulo 3), its
   lines 11 pixels apart. Takes no mouse clicks. Message thread only. */
class WaveYLabels : public ConfigurableElement
{
public:
    using Position = std::function<float (int index)>;

    WaveYLabels (const UicCarrier* carrier, const StyleWrapper& style);

    void setLabels (const juce::StringArray& labels);
    const juce::StringArray& getLabels() const noexcept { return m_labels; }
    /** Where label i sits, 0 (top) .. 1 (bottom); an empty function restores the even spread. */
    void setPosition (Position position);

    /** One box per text line. */
    std::vector<WaveAxisLabelBox> layoutLabels() const;

    void paint (juce::Graphics& g) override;
    const StyleClass& getStyleClass() const override;
    void styleChanged() override { repaint(); }

    static constexpr int lineHeight = 11;
    static constexpr int boxPadding = 3;

private:
    juce::StringArray m_labels;
    Position m_position;
};
} // namespace wr
