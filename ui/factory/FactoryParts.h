#pragma once

#include "ui/factory/WarpelControlFactory.h"

#include "ui/styles/ProductStyles.h"
#include "ui/toolkit/controls/CompositeControl.h"
#include "ui/toolkit/controls/MoveControl.h"
#include "ui/toolkit/controls/ValueAdapter.h"
#include "ui/toolkit/core/Placement.h"
#include "ui/toolkit/elements/BarElement.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"

namespace wr
{
/** What the control factory's files share: small steps of building a control, used only inside the factory.
 */
namespace factoryparts
{
    using Rect = juce::Rectangle<int>;

    inline float normalisedValueOf (const CompositeControl* control)
    {
        auto* adapter = control != nullptr ? control->getValueAdapter() : nullptr;
        return adapter != nullptr ? juce::jlimit (0.0f, 1.0f, adapter->getNormalisedValue()) : 0.0f;
    }

    inline bool isFullPass (const LambdaControlLayout& layout)
    {
        return layout.getControl() != nullptr && layout.getControl()->isFullLayout();
    }

    /** An embedded picture by file name, in the colour space its file name chooses. */
    inline SvgSource picture (const char* fileName)
    {
        return embeddedSvgSource (fileName);
    }

    inline SvgStates handlePicture (const char* fileName)
    {
        SvgStates states;
        states.fill (picture (fileName));
        return states;
    }

    inline juce::BorderSize<float> borders (float top, float left, float bottom, float right)
    {
        return juce::BorderSize<float> (top, left, bottom, right);
    }

    inline void mergeInto (CompositeControl& control, const ElementId& part, const StyleWrapper& style)
    {
        if (auto* element = control.findElement (part))
            element->addStyle (style);
    }

    inline void replaceIn (CompositeControl& control, const ElementId& part, const StyleWrapper& style)
    {
        if (auto* element = control.findElement (part))
            element->setStyle (style);
    }

    /** The option-label style of a module and band (the sheet has a plain one of the same name). */
    inline constexpr auto moduleOptionLabelStyle =
        static_cast<AttributeList (ProductStyles::*) (WarpelId, Defs::Band, bool) const> (
            &ProductStyles::optionLabelStyle);

    inline SvgStates uniformStates (const BinaryObject& resource)
    {
        SvgStates states;
        makeUniformSvgStates (states, resource);
        return states;
    }

    /** The common end of every slider: parameter dot, drag in either direction, tip, attached at `bounds`. */
    inline void finishSlider (const WarpelControlFactory& factory, std::unique_ptr<MoveControl> slider,
                              const juce::String& tip, juce::Component& parent, juce::Rectangle<int> bounds)
    {
        factory.addParameterDot (slider.get(), nullptr, TopLeft (2, 2));
        slider->setDragDirection (MouseMovable::automatic);
        slider->setTip (tip);
        addOwned (parent, std::move (slider), Bounds (bounds));
    }

    /** "BAR" as a thin vertical level indicator, without the room a handle would take at its ends. */
    inline void addLevelBar (const UicCarrier& carrier, CompositeControl& control, bool bipolar,
                             const StyleWrapper& style)
    {
        auto* bar = &control.addElement (
            "BAR", std::make_unique<BarElement> (&carrier, BarElement::vertical (bipolar), style));
        WarpelControlFactory::setOnEveryKind (*bar, BarElement::HANDLE_HEIGHT, 0);
        WarpelControlFactory::setOnEveryKind (*bar, BarElement::HANDLE_WIDTH, 0);
    }

    /** An adapter over `state` that reads its value as the module's description does, or with `formatter`
        where that names no reading. */
    inline std::unique_ptr<ValueAdapter> floatAdapter (const WarpelControlFactory& factory,
                                                       GestureFloatState& state,
                                                       WarpelControlFactory::Formatter formatter)
    {
        return std::make_unique<ValueAdapter> (
            state, WarpelControlFactory::readingOf (factory, factory.getWarpelId(), *state.getModel(),
                                                    std::move (formatter)));
    }
} // namespace factoryparts
} // namespace wr
