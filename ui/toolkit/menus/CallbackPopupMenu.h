#pragma once

#include "ui/toolkit/core/Observed.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace wr
{
/** A popup menu whose items each run a function when chosen.

    Item id k runs the k-th function; id 0 (headers, layout items, sub-menu entries) runs nothing. The
    functions are shared with the menu that is shown, so a menu opened asynchronously still runs them after
    this object (usually a local of the caller) is gone. A menu opened from a component that is deleted while
    the menu is open runs nothing. */
class CallbackPopupMenu : public UicCarrier, public juce::PopupMenu
{
public:
    using Callback = std::function<void()>;

    CallbackPopupMenu (const UicCarrier& carrier, juce::LookAndFeel* lookAndFeel);
    /** A menu drawn by the look-and-feel of the carrier's UI context. */
    explicit CallbackPopupMenu (const UicCarrier& carrier);
    ~CallbackPopupMenu() override;

    /** Appends an item that runs `callback`. */
    void addItem (Callback callback, const juce::String& text, bool enabled = true, bool ticked = false);

    /** Appends `sub` as a sub-menu named `name`; its items are renumbered into this menu, at any depth, and
        keep their functions. `sub` itself is left as it was. */
    void addSubMenu (const juce::String& name, const CallbackPopupMenu& sub);

    /** Shows the menu (over the UI context's close-click absorber when there is one); `menuClosed` runs when
        the menu window has gone, `closed` when the absorber has closed too. */
    void showMenuAsync (const juce::PopupMenu::Options& options, std::function<void()> menuClosed = {},
                        std::function<void()> closed = {});

    int getNumCallbacks() const noexcept { return static_cast<int> (m_callbacks->size()); }

    /** Runs the function of `itemId`: nothing for ids outside the menu's functions or an empty function. */
    static void runChosen (const std::shared_ptr<std::vector<Callback>>& callbacks, int itemId);

private:
    std::shared_ptr<std::vector<Callback>> m_callbacks;
    Observed<juce::LookAndFeel> m_lookAndFeel = nullptr;
};
} // namespace wr
