#pragma once

#include "plugin/notifications/ProductUiContext.h"
#include "ui/editor/MenuSections.h"
#include "ui/library/LibraryContext.h"
#include "ui/styles/ProductUiFactory.h"
#include "ui/panels/WarpelColouring.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/toolkit/core/Observed.h"

#include <functional>
#include <memory>

namespace wr
{
/** The UI context of one product editor: the toolkit's context over the product's style sheet, with the
    product UI factory. It is also the editor's side that the plug-in layer reaches (a notification's info
    action opens its dialog through it), and the preset library's `LibraryContext`. Named apart from that
   `ProductUiContext` interface, so that the two never share one name in the linked program. Built by the
   editor before any component and deleted after the last one. Message thread. */
class ProductEditorUiContext : public UiContext,
                               public ProductUiContext,
                               public WarpelColouring,
                               public LibraryContext
{
public:
    /** `document`: the user-side document the editor shows; `events`: the message thread's event factory of
        the plug-in instance. Both outlive the context. */
    ProductEditorUiContext (std::unique_ptr<ProductUiContextData> data, PluginState& document,
                            EventFactory& events);
    ~ProductEditorUiContext() override;

    const ProductStyles& getProductStyles() const noexcept override { return *m_productStyles; }
    ProductUiFactory& getUiFactory() const noexcept override { return *m_uiFactory; }
    /** The editor's dialog owner; the main screen binds it to its dialog layer. */
    Dialogs& getDialogs() const noexcept { return *m_dialogs; }
    Dialogs& getDialogs() noexcept override { return *m_dialogs; }
    PluginState& getUserDocument() noexcept override { return m_document; }
    EventFactory& getEventFactory() noexcept override { return m_events; }

    /** The module look-and-feels' colours, through the product UI factory. */
    void applyModuleColours (int moduleId, int band) override
    {
        m_uiFactory->applyModuleColours (moduleId, band);
    }

    /** The main menu's section builders. */
    MenuSections& getMenuSections() noexcept { return m_menuSections; }

    /** Opens web pages (the system browser unless replaced, as tests do, before the screens are built). */
    const Dialogs::UrlLauncher& getUrlLauncher() const noexcept { return m_urlLauncher; }
    void setUrlLauncher (Dialogs::UrlLauncher launcher);

    /** Shows a file in the system's file browser (the system's own unless replaced, as tests do). */
    using FileRevealer = std::function<void (const juce::File&)>;
    const FileRevealer& getFileRevealer() const noexcept { return m_fileRevealer; }
    void setFileRevealer (FileRevealer revealer) { m_fileRevealer = std::move (revealer); }

    /** Opens the product's help dialog over the dialog layer (the help button's action). */
    void openHelpDialog();

    /** The periodic check: the modifier keys, then the editor window: when it has moved, or has lost the
        keyboard focus, every open popup menu is dismissed (a menu left behind would float where the window
       was). The window's own menus take no focus, so opening one closes nothing. */
    void run() override;

    /** Closes every open popup menu (JUCE's own way unless replaced, as tests do). */
    using MenuCloser = std::function<void()>;
    void setMenuCloser (MenuCloser closer) { m_menuCloser = std::move (closer); }

    /** The editor's main screen, registered by the screen itself; none before it exists. */
    juce::Component* getMainScreen() const noexcept { return m_mainScreen; }
    void setMainScreen (juce::Component* screen) noexcept { m_mainScreen = screen; }

private:
    PluginState& m_document;
    EventFactory& m_events;
    Observed<const ProductStyles> m_productStyles = nullptr;
    std::unique_ptr<ProductUiFactory> m_uiFactory;
    std::unique_ptr<Dialogs> m_dialogs;
    Dialogs::UrlLauncher m_urlLauncher;
    FileRevealer m_fileRevealer = [] (const juce::File& file) { file.revealToUser(); };
    MenuSections m_menuSections;
    Observed<juce::Component> m_mainScreen = nullptr;
    /** The editor window's screen position and keyboard focus at the last check. */
    juce::Point<int> m_lastWindowPosition;
    bool m_windowFocused = false;
    MenuCloser m_menuCloser = [] { juce::PopupMenu::dismissAllActiveMenus(); };
};
} // namespace wr
