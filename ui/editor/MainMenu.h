#pragma once

#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr
{
class CallbackPopupMenu;
class ClickControl;
class ProductEditorUiContext;

/** The main-menu button in the editor's header and the menu it opens, composed each time from the UI
    context's numbered sections. Message thread. */
class MainMenu : public UicCarrier
{
public:
    /** Builds the button on `parent` at the configured position. */
    MainMenu (const UicCarrier& carrier, juce::Component& parent);

    ClickControl& getButton() const noexcept { return *m_button; }

    /** The menu as it opens now. */
    std::unique_ptr<CallbackPopupMenu> createMenu() const;

    /** Shows the menu attached to the button. */
    void open();

private:
    ProductEditorUiContext& getProductContext() const;

    ClickControl* m_button = nullptr; // a child of the parent, owned by the component tree
};
} // namespace wr
