#pragma once

#include "state/context/FollowerMeters.h"
#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ElementSupport.h"
#include "ui/toolkit/elements/ElementGeometry.h"

#include <optional>

namespace wr
{
/** Shows a level as a filled rectangle, and optionally the part of it above a threshold (the control's value)
    in a second colour. The level comes from a level source on every paint; the owner repaints, or calls
    `refresh` at each tick of its timer to repaint only when the picture would change. */
class MeterElement : public ControlElement
{
public:
    using LevelSource = std::function<float()>;
    using Geometry = MeterGeometry::Function;

    /** An empty level source or geometry draws nothing. */
    MeterElement (const UicCarrier* carrier, LevelSource level, Geometry geometry, const StyleWrapper& style);
    ~MeterElement() override;

    /** Takes the peak published since the last paint (the value must outlive the element). Only the reading
        side of the value is touched; the audio thread never sees the element. */
    static LevelSource atomicPeak (AtomicPeakValue& value);

    /** The geometries of `MeterGeometry`; a range with low = high (or not finite) gives none. */
    static Geometry vertical (float low, float high) { return MeterGeometry::vertical (low, high); }
    static Geometry verticalWithAbove (float low, float high)
    {
        return MeterGeometry::verticalWithAbove (low, high);
    }
    static Geometry verticalFromTop (float low, float high)
    {
        return MeterGeometry::verticalFromTop (low, high);
    }
    static Geometry verticalBipolar (float low, float high)
    {
        return MeterGeometry::verticalBipolar (low, high);
    }

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    /** Repaints the element when its next paint would draw other parts than its last one did. A level
        from `atomicPeak` is looked at without being taken (a meter of silence draws what it drew); any
        other source, or an element not painted yet, repaints. */
    void refresh();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void repaintElement() override;

    /** The element's bounds less "BORDERS", as the last paint computed them. */
    const std::optional<juce::Rectangle<int>>& getContentArea() const noexcept { return m_contentArea; }

    inline static const StateColourKeys COLOURS{getStyleClassId(), {}, false};
    inline static const StateColourKeys ABOVE_COLOURS{getStyleClassId(), "ABOVE", true};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
    inline static const CornersKey CORNERS{getStyleClassId(), "CORNERS", true};

private:
    /** The source `atomicPeak` makes: `refresh` finds the value through it. */
    struct AtomicPeakReader
    {
        Observed<AtomicPeakValue> value;
        float operator()() const;
    };
    using Parts = std::pair<juce::Rectangle<int>, juce::Rectangle<int>>;

    LevelSource m_level;
    Geometry m_geometry;
    std::optional<juce::Rectangle<int>> m_contentArea;
    std::optional<juce::Path> m_clipOutline;
    /** What the last paint drew: the level's part and the part above the threshold. */
    std::optional<Parts> m_drawn;
};
} // namespace wr
