#pragma once

#include "ui/toolkit/controls/MoveControl.h"

namespace wr
{
/** The marker over a wave with which the one-shot end of the LFO is set: a handle sliding along the inner
    width (the component less "BORDERS") with a line from its right edge down through the wave, the wave
    after the line covered by "OVERLAY". The value is the phase 0 .. 1 of the adapter; values below 1/32 are
    drawn (and dragged from) at 1/32. Only the handle takes presses: the wave control below gets the rest. */
class WavePhaseSlider : public ReactiveControl, public MoveControlBase
{
public:
    static constexpr int handleWidth = 19, handleHeight = 16;
    static constexpr float smallestShownValue = 0.03125f;

    WavePhaseSlider (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                     const StyleWrapper& style);
    ~WavePhaseSlider() override;

    /** The handle for the value the slider shows. */
    juce::Rectangle<int> getHandleBounds() const;
    juce::Rectangle<float> getInnerArea() const noexcept { return m_inner; }

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void repaintElement() override;
    const StyleClass& getStyleClass() const override;
    void dragStarted() override;
    void positionChanged (juce::Point<float>& restorePosition) override;

private:
    /** The x of the line for a value: where the handle's right edge ends, plus one. */
    int lineX (float value) const;
    void layout();

    float m_dragStartValue = smallestShownValue;
    juce::Rectangle<float> m_inner;
    float m_trackStart = 0.0f, m_trackEnd = 0.0f;
};
} // namespace wr
