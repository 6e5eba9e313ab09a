#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
/** The picture of the "Smooth" control: a falling edge whose corner widens and softens with the control's
    value, with a round handle at the foot of the edge. Built afresh in every paint. */
class SmoothingCurveElement : public ControlElement
{
public:
    SmoothingCurveElement (const UicCarrier* carrier, const StyleWrapper& style);
    ~SmoothingCurveElement() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;
    void repaintElement() override;

    inline static const FloatKey THICKNESS{getStyleClassId(), "THICKNESS", false};
    inline static const FloatKey HANDLE_RADIUS{getStyleClassId(), "HANDLE_RADIUS", false};
    inline static const StateColourKeys COLOURS{getStyleClassId(), {}, false};
    inline static const StateColourKeys HANDLE_COLOURS{getStyleClassId(), "HANDLE", false, true};
};

/** The outline of a wave in a wave button, stroked in the colour and thickness of the control's state. The
    outline is built when the wave changes, never in paint. */
class WaveElement : public ControlElement
{
public:
    WaveElement (const UicCarrier* carrier, const StyleWrapper& style);
    ~WaveElement() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;

    /** Rebuilds the outline through `count` samples between −1 and 1 inside the element less "BASE_BORDER"
       and "BORDERS" (no samples: no outline), then repaints. */
    void setWave (const float* samples, int count);
    const juce::Path& getOutline() const noexcept { return m_outline; }

    inline static const FloatKey THICKNESS{getStyleClassId(), "THICKNESS", false};
    inline static const FloatKey THICKNESS_ON{getStyleClassId(), "THICKNESS_ON", true};
    inline static const StateColourKeys COLOURS{getStyleClassId(), {}, false};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
    inline static const FloatKey BASE_BORDER{getStyleClassId(), "BASE_BORDER", true};

private:
    juce::Path m_outline;
};
} // namespace wr
