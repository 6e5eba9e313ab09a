#pragma once

#include "ui/editor/MenuSections.h"
#include "ui/editor/ProductUiFactory.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/dialogs/Dialogs.h"

#include <memory>

namespace wr
{
/** The UI context of one product editor: the toolkit's context over the product's style sheet, with the
    product UI factory. Named apart from the notifications' `ProductUiContext` interface, so that the two never
    share one name in the linked program. Built by the editor before any component and deleted after the last
    one. Message thread. */
class ProductEditorUiContext : public UiContext
{
public:
    explicit ProductEditorUiContext (std::unique_ptr<ProductUiContextData> data);
    ~ProductEditorUiContext() override;

    const ProductStyles& getProductStyles() const noexcept { return *m_productStyles; }
    ProductUiFactory& getUiFactory() const noexcept { return *m_uiFactory; }
    /** The editor's dialog owner; the main screen binds it to its dialog layer. */
    Dialogs& getDialogs() const noexcept { return *m_dialogs; }

    /** The main menu's section builders. */
    MenuSections& getMenuSections() noexcept { return m_menuSections; }

    /** Opens web pages (the system browser unless replaced, as tests do, before the screens are built). */
    const Dialogs::UrlLauncher& getUrlLauncher() const noexcept { return m_urlLauncher; }
    void setUrlLauncher (Dialogs::UrlLauncher launcher);

    /** Opens the product's help dialog over the dialog layer (the help button's action). */
    void openHelpDialog();

    /** The editor's main screen, registered by the screen itself; none before it exists. */
    juce::Component* getMainScreen() const noexcept { return m_mainScreen; }
    void setMainScreen (juce::Component* screen) noexcept { m_mainScreen = screen; }

private:
    const ProductStyles* m_productStyles = nullptr;
    std::unique_ptr<ProductUiFactory> m_uiFactory;
    std::unique_ptr<Dialogs> m_dialogs;
    Dialogs::UrlLauncher m_urlLauncher;
    MenuSections m_menuSections;
    juce::Component* m_mainScreen = nullptr;
};
} // namespace wr
