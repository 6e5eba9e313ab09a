/*
 * Turns mouse events and direct calls into clicks. Both mouse handlers let CompositeControl
 * process the event first; m_clickOnPress then decides which of them goes on to performClick. That
 * runs the virtual `clicked` before the stored function, and a SafePointer is checked between
 * steps because each may delete the control.
 */
#include "ui/toolkit/controls/ClickControl.h"

namespace wr
{
ClickControl::ClickControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                            std::unique_ptr<ControlLayout> layout)
    : CompositeControl (carrier, std::move (adapter), std::move (layout))
{
}

ClickControl::~ClickControl() = default;

void ClickControl::setOnClick (std::function<void()> callable)
{
    if (!callable)
    {
        m_onClick = nullptr;
        return;
    }
    m_onClick = [callable = std::move (callable)] (juce::ModifierKeys) { callable(); };
}

void ClickControl::performClick (juce::ModifierKeys mods)
{
    if (isDisabledInChain (*this))
        return;
    juce::Component::SafePointer<ClickControl> self (this);
    clicked (mods);
    if (self != nullptr && m_onClick)
    {
        // A copy: the function may replace itself or delete the control.
        auto onClick = m_onClick;
        onClick (mods);
    }
}

void ClickControl::mouseDown (const juce::MouseEvent& e)
{
    juce::Component::SafePointer<ClickControl> self (this);
    CompositeControl::mouseDown (e);
    if (self != nullptr && m_clickOnPress && !isParameterGesture (e.mods))
        performClick (e.mods);
}

void ClickControl::mouseUp (const juce::MouseEvent& e)
{
    juce::Component::SafePointer<ClickControl> self (this);
    CompositeControl::mouseUp (e);
    // Read after the base has handled the release: unless that leaves the state at over, there is
    // no click.
    if (self != nullptr && !m_clickOnPress && getMouseState() == mouseStateOver &&
        !isParameterGesture (e.mods))
        performClick (e.mods);
}
} // namespace wr
