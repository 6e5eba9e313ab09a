#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/elements/ElementSupport.h"

#include <optional>

namespace wr
{
/** Fills a bar whose extent follows the control's normalised value, from an edge or from the centre, in the
    colour of the control's state. The outline and the style-derived area are cached until the value, the size
    or the style changes. */
class BarElement : public ControlElement
{
public:
    /** From the value to the bar's rectangle in relative units (0 to 1 across the inner area) and the corners
        that keep their rounding (a `Corners::Target` number). */
    using Geometry = std::function<std::pair<juce::Rectangle<float>, int> (float)>;

    /** An empty geometry draws nothing. */
    BarElement (const UicCarrier* carrier, Geometry geometry, const StyleWrapper& style);
    ~BarElement() override;

    /** Left to right, or from the centre out; `collapsed` keeps an edge bar at width 0. */
    static Geometry horizontal (bool fromCentre, bool collapsed = false);
    /** Bottom up, or from the centre out; `collapsed` keeps an edge bar at height 0. */
    static Geometry vertical (bool fromCentre, bool collapsed = false);

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void repaintElement() override;

    /** The outline the last paint filled (empty before the first). */
    const juce::Path& getOutline() const noexcept { return m_outline; }

    inline static const StateColourKeys COLOURS{getStyleClassId(), {}, false};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
    inline static const BordersKey IN_BORDERS{getStyleClassId(), "IN_BORDERS", true};
    inline static const BordersKey IN_ADD_BORDERS{getStyleClassId(), "IN_ADD_BORDERS", true};
    inline static const CornersKey CORNERS{getStyleClassId(), "CORNERS", true};
    inline static const BoolKey ADAPT_CORNERS{getStyleClassId(), "ADAPT_CORNERS", true};
    inline static const BoolKey RELATIVE_AREA{getStyleClassId(), "RELATIVE_AREA", true};
    inline static const IntKey HANDLE_WIDTH{getStyleClassId(), "HANDLE_WIDTH", true};
    inline static const IntKey HANDLE_HEIGHT{getStyleClassId(), "HANDLE_HEIGHT", true};

private:
    void dropCaches();
    void computeInnerArea();
    void buildOutline();

    std::optional<juce::BorderSize<float>> m_extraBorders;
    std::optional<juce::Rectangle<float>> m_innerArea;
    std::optional<juce::Rectangle<float>> m_cachedGeometry;
    int m_cachedTarget = 6;
    float m_handleWidth = 0.0f;
    float m_handleHeight = 0.0f;
    juce::Path m_outline;
    Geometry m_geometry;
};
} // namespace wr
