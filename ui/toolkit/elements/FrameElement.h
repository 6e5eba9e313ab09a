#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
/** Draws a frame along the element's edge in the colour of the control's state: a rectangle outline, or a
    rounded outline stroked and clipped to the inside (so its straight edges show half the thickness). */
class FrameElement : public ControlElement
{
public:
    FrameElement (const UicCarrier* carrier, const StyleWrapper& style);
    ~FrameElement() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void repaintElement() override;

    inline static const StateColourKeys COLOURS{getStyleClassId(), {}, true};
    inline static const CornersKey CORNERS{getStyleClassId(), "CORNERS", true};
    inline static const FloatKey THICKNESS{getStyleClassId(), "THICKNESS", true};

private:
    juce::Path m_outline;
};
} // namespace wr
