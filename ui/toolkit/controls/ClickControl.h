#pragma once

#include "ui/toolkit/controls/CompositeControl.h"

#include <functional>

namespace wr
{
/** A composite control that acts when it is clicked: on the release over the control, or on the press with
    `setClickOnPress`. Subclasses act in `clicked`; owners add a click function. */
class ClickControl : public CompositeControl
{
public:
    using ClickFunction = std::function<void (juce::ModifierKeys)>;

    ClickControl (const UicCarrier* carrier, std::unique_ptr<ValueAdapter> adapter,
                  std::unique_ptr<ControlLayout> layout);
    ~ClickControl() override;

    /** The function run after `clicked` on every click; a later call replaces it. */
    void setOnClick (std::function<void()> callable);

    /** Clicks at the press instead of at the release. */
    void setClickOnPress (bool onPress) noexcept { m_clickOnPress = onPress; }
    bool isClickOnPress() const noexcept { return m_clickOnPress; }

    /** Clicks unless the control or an ancestor is disabled: `clicked`, then the click function while the
        control still exists. */
    void performClick (juce::ModifierKeys mods);

    /** Runs first on every click. */
    virtual void clicked (juce::ModifierKeys mods) {}

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    ClickFunction m_onClick;
    bool m_clickOnPress = false;
};
} // namespace wr
