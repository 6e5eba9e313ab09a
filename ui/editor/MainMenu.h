#pragma once

#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr
{
class CallbackPopupMenu;
class ClickControl;
class EventResponder;
class ProductEditorUiContext;
class Svg;
class VersionCheck;

/** The main-menu button in the editor's header and the menu it opens, composed each time from the UI
    context's numbered sections. While the check for a newer version holds news, a marker sits on the button;
    news that a check brings opens the "New Update" dialog once. Message thread. */
class MainMenu : public UicCarrier
{
public:
    /** Builds the button on `parent` at the configured position. `versionCheck` (may be null) tells the news.
     */
    MainMenu (const UicCarrier& carrier, juce::Component& parent, VersionCheck* versionCheck = nullptr);
    ~MainMenu();

    ClickControl& getButton() const noexcept { return *m_button; }

    /** The update marker; null while there is no news. */
    Svg* getUpdateMarker() const noexcept;

    /** The menu as it opens now. */
    std::unique_ptr<CallbackPopupMenu> createMenu() const;

    /** Shows the menu attached to the button. */
    void open();

    /** A check finished with news: the marker follows it, and the news opens the "New Update" dialog. */
    void updateCheckFinished();

private:
    ProductEditorUiContext& getProductContext() const;
    void refreshUpdateMarker();

    Observed<ClickControl> m_button = nullptr; // a child of the parent, owned by the component tree
    /** A child of the button's parent, which owns it; taken back from it when the news changes. */
    juce::Component::SafePointer<Svg> m_updateMarker;
    Observed<VersionCheck> m_versionCheck = nullptr;
    std::unique_ptr<EventResponder> m_updateResponder;
};
} // namespace wr
