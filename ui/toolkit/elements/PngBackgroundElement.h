#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/elements/ElementSupport.h"

namespace wr
{
/** Draws a bitmap from the element's top-left corner at half its pixel size, faded by "OPACITY" and clipped
   to the rounded "CORNERS". Elements decoded from the same PNG bytes share one picture. */
class PngBackgroundElement : public ControlElement
{
public:
    PngBackgroundElement (const UicCarrier* carrier, const juce::Image& picture, const StyleWrapper& style);
    /** Bytes that do not decode give an invalid picture: nothing is drawn and there is no default size. */
    PngBackgroundElement (const UicCarrier* carrier, const void* pngData, int size,
                          const StyleWrapper& style);
    ~PngBackgroundElement() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void repaintElement() override;
    /** The picture's full pixel size. */
    std::optional<juce::Point<int>> getDefaultSize() const override;

    const juce::Image& getPicture() const noexcept { return m_picture; }
    const juce::Path& getClipOutline() const noexcept { return m_clipOutline; }

    inline static const FloatKey OPACITY{getStyleClassId(), "OPACITY", true};
    inline static const CornersKey CORNERS{getStyleClassId(), "CORNERS", true};

private:
    juce::Path m_clipOutline;
    juce::Image m_picture;
};
} // namespace wr
