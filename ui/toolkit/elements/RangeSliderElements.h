#pragma once

#include "ui/toolkit/controls/ControlElement.h"
#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/elements/ElementSupport.h"
#include "ui/toolkit/elements/ElementGeometry.h"

namespace wr
{
/** A part of a two-handle range slider. It draws from the geometry of the control that adopted it, and
   nothing before that. */
class RangeSliderElementBase : public ControlElement
{
public:
    /** What the parts read of their range slider; the range-slider control implements it. */
    class Slider
    {
    public:
        virtual ~Slider() = default;
        /** The control's width, handle size, minimum middle, minimum distance, left and right borders and its
            low and high values. */
        virtual RangeSliderGeometry::Input getRangeGeometryInput() const = 0;
        /** The control's borders (top, left, bottom, right). */
        virtual juce::BorderSize<float> getRangeBorders() const = 0;
        /** 0 none, 1 low handle, 2 centre, 3 high handle. */
        virtual int getActivePart() const = 0;
    };

    using ControlElement::ControlElement;

    /** Adopts the element: the parent is its range slider when it is one. */
    void setParentControl (ControlElement* parent) override;
    const Slider* getSlider() const noexcept { return m_slider; }

protected:
    /** The colour of a band or handle: the full state when `lit`, else the state without hover and press. */
    juce::Colour resolveColour (const StateColourKeys& keys, bool lit) const;

    Observed<const Slider> m_slider = nullptr;
};

/** The track in three bands: left of the low handle, between the handles, right of the high handle, each in
    the colours of its own part. */
class RangeSliderBackElement : public RangeSliderElementBase
{
public:
    RangeSliderBackElement (const UicCarrier* carrier, const StyleWrapper& style);

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;

    inline static const StateColourKeys COLOURS{getStyleClassId(), {}, false};
    inline static const CornersKey CORNERS{getStyleClassId(), "CORNERS", true};
    inline static const BordersKey BORDERS{getStyleClassId(), "BORDERS", true};
    inline static const IntKey LOW_OFFSET{getStyleClassId(), "LOW_OFFSET", true};
    inline static const IntKey HIGH_OFFSET{getStyleClassId(), "HIGH_OFFSET", true};
};

/** The filled range between the handles and the two handles. */
class RangeSliderElement : public RangeSliderElementBase
{
public:
    RangeSliderElement (const UicCarrier* carrier, const StyleWrapper& style);

    static StyleClass& getStyleClassId();
    const StyleClass& getStyleClass() const override;

    void paint (juce::Graphics& g) override;

    inline static const StateColourKeys RANGE_COLOURS{getStyleClassId(), "COLOUR", false};
    inline static const StateColourKeys HANDLE_COLOURS{getStyleClassId(), "HANDLE", false};
    inline static const CornersKey HANDLE_CORNERS{getStyleClassId(), "HANDLE_CORNERS", true};
    inline static const BoolKey CENTER_DOWN_IMPLIES_HANDLE_DOWN{getStyleClassId(),
                                                                "CENTER_DOWN_IMPLIES_HANDLE_DOWN", true};
    inline static const BoolKey CENTER_OVER_IMPLIES_HANDLE_OVER{getStyleClassId(),
                                                                "CENTER_OVER_IMPLIES_HANDLE_OVER", true};
};
} // namespace wr
