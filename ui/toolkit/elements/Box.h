#pragma once

#include "ui/toolkit/controls/ControlElement.h"

namespace wr
{
/** Fills an area with optionally rounded corners, keeping the rounded outline until it is invalidated (on
    resize and restyle) so that repaints reuse it. */
class CornerFill
{
public:
    /** Fills `area` of `g` (in the current colour) with `corners`: the whole clip for plain corners, else the
        cached rounded outline. */
    void fill (juce::Graphics& g, juce::Rectangle<int> area, const Corners& corners);

    void invalidate() { m_outline.clear(); }
    const juce::Path& getOutline() const noexcept { return m_outline; }

private:
    juce::Path m_outline;
};

/** A panel that paints its background colour with rounded corners; it never takes a click itself, its
    children do. */
class Box : public ConfigurableElement
{
public:
    Box (const UicCarrier& carrier, const StyleWrapper& style);
    ~Box() override;

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    inline static const ColourKey BACK{getStyleClassId(), "BACK", true};
    inline static const CornersKey CORNERS{getStyleClassId(), "CORNERS", true};

    void paint (juce::Graphics& g) override;
    void resized() override;
    void styleChanged() override;

private:
    CornerFill m_cornerFill;
};

/** A control part that fills its area in the colour of its control's state. */
class BackgroundElement : public ControlElement
{
public:
    BackgroundElement (const UicCarrier* carrier, const StyleWrapper& style);

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    inline static const ColourKey NORMAL{getStyleClassId(), "NORMAL", true};
    inline static const ColourKey OVER{getStyleClassId(), "OVER", true};
    inline static const ColourKey DOWN{getStyleClassId(), "DOWN", true};
    inline static const ColourKey ON{getStyleClassId(), "ON", true};
    inline static const ColourKey ON_OVER{getStyleClassId(), "ON_OVER", true};
    inline static const ColourKey ON_DOWN{getStyleClassId(), "ON_DOWN", true};
    inline static const ColourKey DISABLED{getStyleClassId(), "DISABLED", true};
    inline static const CornersKey CORNERS{getStyleClassId(), "CORNERS", true};

    static const StateKeys<AttributeType::Colour>& stateColours();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void styleChanged() override;

private:
    CornerFill m_cornerFill;
};
} // namespace wr
