#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace wr
{
/** Swallows the click that dismisses a popup menu.

    JUCE closes a popup menu when the user clicks beside it and then hands that click on to whatever lies
    under the mouse. While a menu is open this invisible, always-on-top component covers its parent (the
    editor's main screen), so the dismissing press lands here; it hides again when that click is over. The
    menu's owner learns when the menu window has closed (`menuClosed`) and when the absorber has closed
    (`closed`, once per opening, after the absorber is hidden). */
class PopupCloseClickAbsorber : public UicCarrier, public juce::Component, private juce::ComponentListener
{
public:
    explicit PopupCloseClickAbsorber (const UicCarrier& carrier);
    ~PopupCloseClickAbsorber() override;

    /** Covers the parent while the menu opened from `target` is open. A closed function of an earlier
        opening that has not run yet is dropped. */
    void openFor (juce::Component& target, std::function<void()> menuClosed, std::function<void()> closed);

    juce::Component* getTarget() const noexcept { return m_target; }
    bool isMenuShown() const noexcept { return m_menuShown; }
    bool isArmed() const noexcept { return m_armed; }

    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    void internClose();
    void detach();
    void componentBeingDeleted (juce::Component& component) override;
    juce::Identifier getListenerId() const;

    Observed<juce::Component> m_target = nullptr;
    bool m_menuShown = false;
    bool m_armed = false;
    std::function<void()> m_closed;
};
} // namespace wr
