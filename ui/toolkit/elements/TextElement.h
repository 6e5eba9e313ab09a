#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ElementSupport.h"
#include "ui/toolkit/elements/TextMarkup.h"

#include <optional>
#include <unordered_map>

namespace wr
{
/** The keys of one kind of text: the element's default kind or a markup style. Own record only. */
struct TextElementKind
{
    static StyleClass& getStyleClassId();

    inline static const ColourKey KIND_COLOUR{getStyleClassId(), "KIND_COLOUR", false};
    inline static const FontKey KIND_FONT{getStyleClassId(), "KIND_FONT", false};
};

/** A block of word-wrapped text with markup: tagged segments take the look their tag's markup style gives
   them (list 0 at rest, list 1 under the mouse) and know where they were drawn, so the owning control can
   find the segment under the mouse. The work is done lazily in steps; a change redoes only the steps it
   invalidates. */
class TextElement : public ControlElement
{
public:
    /** What the owning control tells about the mouse: the index of the segment (region) under it, if any. */
    class RegionSource
    {
    public:
        virtual ~RegionSource() = default;
        virtual std::optional<int> getRegionUnderMouse() const = 0;
    };

    using SegmentTest = std::function<bool (const TextSegment&)>;

    TextElement (const UicCarrier* carrier, const StyleWrapper& style);
    ~TextElement() override;

    /** Stores the text and starts over from parsing. */
    void setText (const juce::String& text);
    const juce::String& getText() const noexcept { return m_text; }

    /** Gives segments tagged `tag` their look. A set without lists is refused (false): a segment would have
       no list to take its font and colour from. */
    bool setMarkupStyle (const juce::String& tag, const AttributeListSet& set);

    /** Brings the layout up to date and returns the element's bounds less "BORDERS". */
    juce::Rectangle<float> getTextArea();

    /** The first segment passing `test` whose drawn rectangle holds `point` (element coordinates, converted
       to the layout's placement inside the text area). An empty test finds nothing. */
    std::optional<int> findSegmentAt (juce::Point<int> point, const SegmentTest& test);

    const std::vector<TextSegment>& getSegments();
    /** The drawn rectangles of each segment, in the layout's own coordinates. */
    const std::vector<std::vector<juce::Rectangle<int>>>& getSegmentRectangles();
    /** Where the layout's origin lies in the element. */
    juce::Point<float> getLayoutOrigin();
    /** The text laid out in the element's text area. */
    const juce::TextLayout& getLayout();

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    std::optional<juce::Point<int>> getDefaultSize() const override;
    void setParentControl (ControlElement* parent) override;
    void stateIndexChanged() override;
    void repaintElement() override;

    inline static const FontKey FONT{getStyleClassId(), "FONT", false};
    inline static const ColourKey COLOUR{getStyleClassId(), "COLOUR", false};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", false};
    inline static const JustificationKey JUSTIFICATION{getStyleClassId(), "JUSTIFICATION", true};
    inline static const FloatKey LINE_SPACING{getStyleClassId(), "LINE_SPACING", true};
    inline static const IntKey MAX_TEXT_WIDTH{getStyleClassId(), "MAX_TEXT_WIDTH", true};

private:
    void buildUpTo (int stage, float width);
    void parse();
    void assignSegmentStyles();
    void buildAttributedText();
    void layOut (float width);
    void measureSegments();
    void lowerStageTo (int stage) noexcept { m_stage = juce::jmin (m_stage, stage); }

    juce::String m_text;
    std::unordered_map<juce::String, AttributeListSet> m_markupStyles;
    Observed<const RegionSource> m_regionSource = nullptr;
    int m_stage = 0;
    std::vector<TextSegment> m_segments;
    std::vector<int> m_segmentStates;
    juce::AttributedString m_attributed;
    juce::TextLayout m_layout;
    std::vector<Observed<const AttributeListSet>> m_segmentStyles;
    std::vector<std::vector<juce::Rectangle<int>>> m_segmentRectangles;
    AttributeList m_defaultKind;
    std::optional<int> m_hovered;
};
} // namespace wr
