#pragma once

#include "ToolkitTestSupport.h"

#include "ui/toolkit/controls/ControlElement.h"

namespace wr::test
{
/** A control whose state, mouse state and value the test sets directly; its parts follow it. */
class ProbeControl : public ControlElement
{
public:
    using ControlElement::ControlElement;

    int getStateIndex() const override { return state; }
    int getMouseState() const override { return mouse; }
    ValueAdapter* getValueAdapter() const override { return adapter.get(); }

    /** Moves the parts to `newState` as a state change of the control does. */
    void setState (int newState)
    {
        state = newState;
        for (auto* child : getChildren())
            if (auto* part = dynamic_cast<ControlElement*> (child))
                part->stateIndexChanged();
    }

    int state = NORMAL;
    int mouse = mouseStateNone;
    std::unique_ptr<ValueAdapter> adapter;
};

/** Drawing elements as parts of a `ProbeControl`, styled through the counting style sheet. */
class ElementFixture : public ToolkitFixture
{
protected:
    /** Adopts `element` into the control, both sized `width` × `height` at the origin. */
    template <class Element> Element& adopt (std::unique_ptr<Element> element, int width, int height)
    {
        control.setBounds (0, 0, width, height);
        element->setBounds (0, 0, width, height);
        element->setParentControl (&control);
        auto& result = *element;
        control.addAndMakeVisible (element.release());
        return result;
    }

    void setValue (float value) { control.adapter = std::make_unique<ValueAdapter> (value); }

    StyleWrapper style (AttributeList list) { return styles().give (std::move (list)); }

    ProbeControl control{&carrier};
};

inline constexpr juce::uint32 kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;
} // namespace wr::test
