/*
 * Turns marked-up text into a drawn layout through a chain of steps: parse, assign styles, build
 * the attributed string, lay out, measure. m_stage is the number of the next step to run, and
 * buildUpTo runs the steps below the stage it is given. Changes only lower m_stage, and the work
 * waits until a getter, paint or getDefaultSize needs the result. Hovering goes through the same
 * chain: stateIndexChanged flags the segment under the mouse, and the attributed string is built
 * again with that segment's other look.
 */
#include "ui/toolkit/elements/TextElement.h"

#include <cmath>
#include <string>

namespace wr
{
namespace
{
    constexpr float unlimitedHeight = 10000000.0f;

    // The key may be missing or may hold an empty optional; both fall back to JUCE's default font.
    juce::Font fontOf (const AttributeList& kind)
    {
        const auto* font = kind.find (TextElementKind::KIND_FONT);
        return font != nullptr && font->has_value() ? **font : juce::Font();
    }
} // namespace

StyleClass& TextElementKind::getStyleClassId()
{
    static StyleClass record ("TextElementKind");
    return record;
}

TextElement::TextElement (const UicCarrier* carrier, const StyleWrapper& style) : ControlElement (carrier)
{
    m_attributed.setWordWrap (juce::AttributedString::byWord);
    m_attributed.setLineSpacing (0.0f);
    m_attributed.setJustification (juce::Justification::left);
    // The default kind is filled before the style is set, so text without a markup style has a
    // font and colour from the start.
    m_defaultKind.set (TextElementKind::KIND_FONT, std::optional<juce::Font> (juce::Font()));
    m_defaultKind.set (TextElementKind::KIND_COLOUR, juce::Colours::white);
    setStyle (style);
}

TextElement::~TextElement() = default;

StyleClass& TextElement::getStyleClassId()
{
    static StyleClass record ("TextElement");
    return record;
}

const StyleClass& TextElement::getStyleClass() const
{
    return mergedStyleClass<TextElement> (Configurable::getStyleClassId());
}

void TextElement::setText (const juce::String& text)
{
    m_text = text;
    m_stage = 0;
    repaint();
}

bool TextElement::setMarkupStyle (const juce::String& tag, const AttributeListSet& set)
{
    // buildAttributedText clamps a segment's state to size - 1, which needs at least one list.
    if (set.empty())
        return false;
    m_markupStyles[tag] = set;
    lowerStageTo (3);
    return true;
}

void TextElement::parse()
{
    m_segments = parseTextMarkup (m_text);
}

void TextElement::assignSegmentStyles()
{
    // resize keeps the hover flags of the indices that remain and gives new segments 0, while
    // assign drops all the old style pointers.
    m_segmentStates.resize (m_segments.size(), 0);
    m_segmentStyles.assign (m_segments.size(), nullptr);
    for (size_t i = 0; i < m_segments.size(); ++i)
    {
        const auto& tag = m_segments[i].tag;
        if (tag.isEmpty())
            continue;
        const auto found = m_markupStyles.find (tag);
        // The pointer goes into the map's own value. An unordered_map does not move its elements
        // when it grows, so adding other tags leaves it valid. A tag without a style keeps null
        // and takes the default kind.
        if (found != m_markupStyles.end())
            m_segmentStyles[i] = &found->second;
    }
}

void TextElement::buildAttributedText()
{
    // Each append to the attributed string copies all of its text and walks all of its runs: segments of one
    // look in a row are gathered (as bytes, a juce::String append finds its end again) and appended as one.
    m_attributed.clear();
    const auto kindOf = [this] (size_t i) -> const AttributeList*
    {
        // State 1 in a set with a single list is limited to 0, so such a segment looks the same
        // under the mouse.
        if (const auto* set = m_segmentStyles[i])
            return &(*set)[(size_t)juce::jlimit (0, (int)set->size() - 1, m_segmentStates[i])];
        return &m_defaultKind;
    };
    std::string run;
    for (size_t first = 0; first < m_segments.size();)
    {
        const auto* kind = kindOf (first);
        auto end = first + 1;
        // Looks are compared by address, not by content. Kinds A, A, B, A give three appends: the
        // first two together, then B, then the last A.
        while (end < m_segments.size() && kindOf (end) == kind)
            ++end;
        const auto colour = kind->get (TextElementKind::KIND_COLOUR, juce::Colour());
        if (end == first + 1)
        {
            m_attributed.append (m_segments[first].text, fontOf (*kind), colour);
        }
        else
        {
            run.clear();
            for (auto i = first; i < end; ++i)
                run.append (m_segments[i].text.toRawUTF8(), m_segments[i].text.getNumBytesAsUTF8());
            m_attributed.append (juce::String::fromUTF8 (run.data(), (int)run.size()), fontOf (*kind),
                                 colour);
        }
        first = end;
    }
}

void TextElement::layOut (float width)
{
    m_layout.createLayout (m_attributed, width, unlimitedHeight);
}

void TextElement::measureSegments()
{
    // One list per segment, empty where nothing was matched, so findSegmentAt can use the same
    // index for both vectors.
    m_segmentRectangles.assign (m_segments.size(), {});
    size_t segment = 0;
    for (const auto& line : m_layout)
    {
        const auto* linePtr = &line;
        for (const auto* run : line.runs)
        {
            if (run->glyphs.isEmpty())
                continue;
            const auto holdsRun = [run] (const TextSegment& s)
            { return s.start <= run->stringRange.getStart() && run->stringRange.getEnd() <= s.end; };
            // The search only moves forward, as runs and segments are both taken in text order. It
            // starts at the last match rather than after it, because a segment wrapped over two
            // lines has a run on each: a segment 5 to 9 holds the runs 5 to 7 and 7 to 9 and gets
            // two rectangles.
            auto found = segment;
            while (found < m_segments.size() && !holdsRun (m_segments[found]))
                ++found;
            // A run that no single segment contains is passed over, and the search place stays
            // where it was.
            if (found >= m_segments.size())
                continue;
            segment = found;
            auto left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
            for (const auto& glyph : run->glyphs)
            {
                left = juce::jmin (left, glyph.anchor.x);
                right = juce::jmax (right, glyph.anchor.x + juce::jmax (0.0f, glyph.width));
            }
            const auto x = linePtr->lineOrigin.x;
            // The line's origin is on its baseline, so the top lies one ascent higher: a baseline
            // of 20.4 and an ascent of 12 give 8.
            const auto top = juce::roundToInt (linePtr->lineOrigin.y - linePtr->ascent);
            const auto height = juce::jmax (0, juce::roundToInt (linePtr->ascent + linePtr->descent));
            const auto rectLeft = (int)(x + left);
            // The width is counted from the truncated left edge, so the right edge is truncated
            // too: glyphs from 10.6 to 30.9 give left 10 and width 20.
            m_segmentRectangles[segment].push_back (
                juce::Rectangle<int> (rectLeft, top, (int)(x + right - (float)rectLeft), height));
        }
    }
}

void TextElement::buildUpTo (int stage, float width)
{
    // From stage 0, a target of 4 runs steps 1 to 3 and stops before the layout; a target of 6
    // runs them all. Stage 0 itself does nothing. The width matters only if step 4 runs, and a
    // finished layout is not compared with it.
    while (m_stage < stage)
    {
        switch (m_stage)
        {
        case 1:
            parse();
            break;
        case 2:
            assignSegmentStyles();
            break;
        case 3:
            buildAttributedText();
            break;
        case 4:
            layOut (width);
            break;
        case 5:
            measureSegments();
            break;
        default:
            break;
        }
        ++m_stage;
    }
}

juce::Rectangle<float> TextElement::getTextArea()
{
    const auto area = innerAreaFloat (getAttribute (BORDERS, {}), getWidth(), getHeight());
    buildUpTo (6, area.getWidth());
    return area;
}

juce::Point<float> TextElement::getLayoutOrigin()
{
    // This call comes first because it brings m_layout, whose size is used below, up to date.
    const auto area = getTextArea();
    return m_attributed.getJustification()
        .appliedToRectangle (juce::Rectangle<float> (m_layout.getWidth(), m_layout.getHeight()), area)
        .getPosition();
}

const juce::TextLayout& TextElement::getLayout()
{
    getTextArea();
    return m_layout;
}

const std::vector<TextSegment>& TextElement::getSegments()
{
    getTextArea();
    return m_segments;
}

const std::vector<std::vector<juce::Rectangle<int>>>& TextElement::getSegmentRectangles()
{
    getTextArea();
    return m_segmentRectangles;
}

std::optional<int> TextElement::findSegmentAt (juce::Point<int> point, const SegmentTest& test)
{
    if (!test)
        return std::nullopt;
    // The rectangles lie in the layout's coordinates; the layout is drawn at its justified place in the area.
    const auto origin = getLayoutOrigin();
    const auto local = point.toFloat() - origin;
    // getLayoutOrigin has already brought the segments and rectangles up to date. With the origin
    // at (5, 3), the point (20, 10) is looked up as (15, 7).
    for (size_t i = 0; i < m_segments.size(); ++i)
    {
        if (!test (m_segments[i]))
            continue;
        for (const auto& rectangle : m_segmentRectangles[i])
            if (rectangle.toFloat().contains (local))
                return (int)i;
    }
    return std::nullopt;
}

void TextElement::paint (juce::Graphics& g)
{
    const auto area = getTextArea();
    // The whole area is passed, not getLayoutOrigin, since draw applies the justification itself.
    m_layout.draw (g, area);
}

void TextElement::resized()
{
    // Only the layout and the rectangles depend on the width. Lowering the stage is what makes
    // them follow a new size.
    lowerStageTo (4);
}

std::optional<juce::Point<int>> TextElement::getDefaultSize() const
{
    auto& self = const_cast<TextElement&> (*this);
    const auto* limit = getAttributes().find (MAX_TEXT_WIDTH);
    // The 2 taken off here is added back to the result: with a limit of 100 the text wraps at 98,
    // and a layout 98 wide reports 100 plus the borders.
    const auto width = limit != nullptr ? (float)*limit - 2.0f : 2147483648.0f;
    // Stopping at 4 leaves m_layout alone. The measuring uses a local layout, because its width is
    // not the width of the element's own text area.
    self.buildUpTo (4, width);
    juce::TextLayout layout;
    layout.createLayout (m_attributed, width, unlimitedHeight);
    const auto b = getAttribute (BORDERS, {});
    return juce::Point<int> ((int)layout.getWidth() + (int)(b.getLeft() + b.getRight()) + 2,
                             (int)layout.getHeight() + (int)(b.getTop() + b.getBottom()));
}

void TextElement::setParentControl (ControlElement* parent)
{
    // The cast gives null for a parent that is no RegionSource, and stateIndexChanged then skips
    // the hover handling.
    m_regionSource = dynamic_cast<const RegionSource*> (parent);
    ControlElement::setParentControl (parent);
}

void TextElement::stateIndexChanged()
{
    if (m_regionSource != nullptr)
    {
        const auto region = m_regionSource->getRegionUnderMouse();
        if (region != m_hovered)
        {
            // The flags need one entry per segment before they are written. This call also raises
            // the stage to 6, so the stage has to be lowered after it.
            getTextArea();
            if (m_hovered && *m_hovered >= 0 && *m_hovered < (int)m_segmentStates.size())
                m_segmentStates[(size_t)*m_hovered] = 0;
            if (region && *region >= 0 && *region < (int)m_segmentStates.size())
                m_segmentStates[(size_t)*region] = 1;
            m_hovered = region;
            // Hovering changes neither the segments nor their styles, only which list is picked,
            // so the chain restarts at the attributed string.
            lowerStageTo (3);
        }
    }
    ControlElement::stateIndexChanged();
}

void TextElement::repaintElement()
{
    m_stage = 0;
    m_attributed.setJustification (
        getAttribute (JUSTIFICATION, juce::Justification (juce::Justification::centred)));
    m_defaultKind.set (TextElementKind::KIND_COLOUR, getAttribute (COLOUR, juce::Colour()));
    // A style without a font stores an empty optional, which fontOf turns into the default font.
    m_defaultKind.set (TextElementKind::KIND_FONT, getAttribute (FONT, std::optional<juce::Font>()));
    repaint();
}
} // namespace wr
