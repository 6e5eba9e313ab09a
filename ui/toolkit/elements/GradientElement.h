#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/elements/ElementSupport.h"

#include <optional>

namespace wr
{
/** Fills its area (less its borders, optionally rounded) with a two-colour gradient whose colours follow the
    control's state. The fill is cached until the value, the state, the size or the style changes. */
class GradientElement : public ControlElement
{
public:
    /** From the value and the inner area to the gradient's line and whether it is radial. */
    using LineFunction =
        std::function<std::pair<juce::Line<float>, bool> (float, const juce::Rectangle<float>&)>;
    /** From the value, the inner area, the state and the two resolved colours to the whole gradient. */
    using GradientFunction = std::function<juce::ColourGradient (float, const juce::Rectangle<float>&,
                                                                 ControlState, juce::Colour, juce::Colour)>;

    GradientElement (const UicCarrier* carrier, LineFunction line, const StyleWrapper& style);
    GradientElement (const UicCarrier* carrier, GradientFunction gradient, const StyleWrapper& style);
    ~GradientElement() override;

    /** From the area's left edge to its right edge, and the other way round; both ignore the value. */
    static LineFunction toRight();
    static LineFunction toLeft();

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void stateIndexChanged() override;
    void repaintElement() override;
    void valueAdapterChanged (ValueAdapter& adapter, const StateUpdateContext& context) override;

    /** The fill the last paint used, if it is still valid. */
    const std::optional<juce::FillType>& getFill() const noexcept { return m_fill; }

    inline static const StateColourKeys A_COLOURS{getStyleClassId(), "A", false};
    inline static const StateColourKeys B_COLOURS{getStyleClassId(), "B", false};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
    inline static const CornersKey CORNERS{getStyleClassId(), "CORNERS", true};

private:
    void computeInnerArea();
    float getValue() const;

    LineFunction m_line;
    GradientFunction m_gradient;
    bool m_hasBorders = false;
    bool m_rounded = false;
    std::optional<juce::Rectangle<float>> m_innerArea;
    std::optional<juce::FillType> m_fill;
    juce::Path m_outline;
};
} // namespace wr
