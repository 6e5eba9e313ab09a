#pragma once

#include "ui/toolkit/controls/ControlStyleKeys.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/RangeSliderElements.h"

#include <memory>

namespace wr
{
class TipClient;

/** Edits a low and a high bound at once on a horizontal track with two handles: the user drags the low
   handle, the high handle, or the span between them (both handles, keeping their distance). Each bound has
   its own value adapter, so a handle drag is one gesture on its state and a span drag one on both. The wheel
   does nothing here. */
class RangeSliderControl : public MoveControl, public RangeSliderElementBase::Slider
{
public:
    enum class MouseReactivePart
    {
        None = 0,
        Low = 1,
        Center = 2,
        High = 3
    };

    /** What one press drags; the idle gesture drags nothing. */
    class Gesture;

    RangeSliderControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> low,
                        std::unique_ptr<ValueAdapter> high, std::unique_ptr<ControlLayout> layout);
    ~RangeSliderControl() override;

    static StyleClass& getStyleClassId() { return RangeSliderControlKeys::getStyleClassId(); }
    const StyleClass& getStyleClass() const override;

    ValueAdapter& getLowAdapter() const noexcept { return *m_lowAdapter; }
    ValueAdapter& getHighAdapter() const noexcept { return *m_highAdapter; }

    /** Tips shown while a handle is under the mouse (else the control's own tip). */
    void setLowPartTip (const juce::String& text);
    void setHighPartTip (const juce::String& text);
    void setTip (const juce::String& text) override;

    /** A control that lights up with the `part` handle (Low or High) and follows its bound, added as part
       `id` of this slider (which owns it). Presses fall through it to the slider. */
    CompositeControl* createPartControl (const ElementId& id, MouseReactivePart part, bool lightOnCentreOver,
                                         bool lightOnCentreDown, std::unique_ptr<ControlLayout> layout);
    /** The same, not added to the slider: the caller places and owns it. */
    std::unique_ptr<CompositeControl> createPartControl (MouseReactivePart part, bool lightOnCentreOver,
                                                         bool lightOnCentreDown,
                                                         std::unique_ptr<ControlLayout> layout);

    /** The geometry as drawn now. */
    RangeSliderGeometry getGeometry() const;
    int getLowHandlePosition() const;
    int getHighHandlePosition() const;
    /** The high bound as drawn: at least low + the minimum distance, at most 1. */
    float getHighValue() const;
    /** The part at a horizontal position (control coordinates). */
    MouseReactivePart getPartAt (int x) const;
    MouseReactivePart getActiveReactivePart() const noexcept { return m_activePart; }

    int getParameterIndex() const override;

    // The drag, turned into bounds by the current gesture.
    float constrainValue (float v) override;
    void valueChanged (float v) override;
    void dragStarted() override;
    void dragEnded() override;
    void positionChanged (juce::Point<float>& restorePosition) override;
    void setValueFromUser (float v) override;
    void setDragSensitivities (float drag, float wheel) override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void setStateIndex (int newState, int current) override;
    void stateIndexChanged() override;
    void repaintElement() override;

    // What the range slider elements read.
    RangeSliderGeometry::Input getRangeGeometryInput() const override;
    juce::BorderSize<float> getRangeBorders() const override { return m_borders; }
    int getActivePart() const override { return static_cast<int> (m_activePart); }

private:
    class LowGesture;
    class HighGesture;
    class CenterGesture;
    class PartControl;

    /** The low handle's centre for a low value, and the high handle's for a high value (no clamping). */
    int lowCentreFor (float low) const noexcept;
    int highCentreFor (float high) const noexcept;
    int getUsableWidth() const noexcept;
    std::unique_ptr<Gesture> createGesture (MouseReactivePart part, juce::Point<int> pressPoint);
    void showTip (TipClient* tip);

    Observed<TipClient> m_shownTip = nullptr;
    std::unique_ptr<TipClient> m_lowTip;
    std::unique_ptr<TipClient> m_highTip;
    int m_handleSize = 0;
    int m_middleGap = 0;
    float m_minimumDistance = 0.0f;
    juce::BorderSize<float> m_borders;
    std::unique_ptr<ValueAdapter> m_lowAdapter;
    std::unique_ptr<ValueAdapter> m_highAdapter;
    std::unique_ptr<Gesture> m_gesture;
    MouseReactivePart m_hoverPart = MouseReactivePart::None;
    MouseReactivePart m_activePart = MouseReactivePart::None;
    float m_baseDragSensitivity = 0.005f;
    float m_baseWheelSensitivity = 0.005f;
    MouseReactivePart m_parameterPart = MouseReactivePart::None;
};
} // namespace wr
