#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
/** What a label shows: a fixed text, a formatter over the control's value, or the value's own text. */
class LabelText
{
public:
    enum Kind : int
    {
        fixed = 0,
        formatted = 1,
        value = 2
    };

    using Formatter = std::function<juce::String (const ValueAdapter&)>;

    /** The control's value as its adapter shows it. */
    LabelText() : m_kind (value) {}
    LabelText (const juce::String& text) : m_kind (fixed), m_text (text) {}
    LabelText (const char* text) : LabelText (juce::String (text)) {}

    /** The value read as a float (stepped values as index / (steps − 1)); an empty function shows the value.
     */
    static LabelText fromFloat (std::function<juce::String (float)> format);
    /** The value read as a step index in [0, max(steps − 1, 0)]; an empty function shows the value. */
    static LabelText fromInt (std::function<juce::String (int)> format);

    /** The text to show for the control's adapter (which may be null). */
    juce::String getText (const ValueAdapter* adapter) const;

    int getKind() const noexcept { return m_kind; }

    static float readFloat (const ValueAdapter& adapter);
    static int readInt (const ValueAdapter& adapter);
    /** The step of a normalised value among `steps`: trunc((steps − 1) v + 0.5), within [0, max(steps − 1,
     * 0)]. */
    static int stepOf (float value, int steps) noexcept;

private:
    int m_kind;
    juce::String m_text;
    Formatter m_formatter;
};

/** A line of text in the colour of the control's state: a caption or the control's value. A label given more
    than one line wraps a text too wide for its box at word boundaries. */
class LabelElement : public ControlElement
{
public:
    LabelElement (const UicCarrier* carrier, const LabelText& text, const StyleWrapper& style);
    ~LabelElement() override;

    /** Replaces what the label shows and repaints; the size stays. */
    void setText (const LabelText& text);
    juce::String getShownText() const { return m_text.getText (getValueAdapter()); }

    /** The most lines the text may take (1 at first); repaints. */
    void setMaxLines (int lines);
    int getMaxLines() const noexcept { return m_maxLines; }

    /** Whether the text breaks at word boundaries onto as many lines as its width needs, never squeezed or
        cut (the most lines then do not count): for a text that must be read whole, such as a dialog's title;
        repaints. */
    void setWrapsWords (bool wraps);
    /** The height the text takes so wrapped at `width`, borders included: whole lines of the font. */
    int getWrappedHeight (int width) const;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;
    /** The text's size plus the borders, 2 pixels wider. */
    std::optional<juce::Point<int>> getDefaultSize() const override;

    inline static const FontKey FONT{getStyleClassId(), "FONT", false};
    inline static const StateColourKeys COLOURS{getStyleClassId(), {}, false};
    inline static const JustificationKey JUSTIFICATION{getStyleClassId(), "JUSTIFICATION", true};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};

    /** The font of the current style (JUCE's default font when the style has none). */
    juce::Font getFont() const;

private:
    LabelText m_text;
    int m_maxLines = 1;
    bool m_wrapsWords = false;
};
} // namespace wr
