#include "ui/editor/MainMenu.h"

#include "ui/editor/ProductEditorUiContext.h"
#include "ui/editor/browser/EmbeddedIcons.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/menus/MenuFactory.h"
#include "ui/toolkit/tips/ControlTips.h"
#include "texts/Texts.h"

namespace wr
{
MainMenu::MainMenu (const UicCarrier& carrier, juce::Component& parent) : UicCarrier (carrier)
{
    const auto& config = getProductContext().getUiFactory().getConfig();
    m_button = new ClickControl (this, nullptr, nullptr);
    m_button->setClickOnPress (true);
    m_button->setOnClick ([this] { open(); });
    m_button->setTip (Texts::get().mainMenuButton.text);
    m_button->addElement (ElementId ("BACK"), new BackgroundElement (this, StyleWrapper()));
    m_button->addElement (ElementId ("FRONT"), new SvgElement (this, embeddedIconStates ("button_main_menu.svg"), StyleWrapper()));
    m_button->addTo (&parent, TopLeft (config.mainMenuPosition.x, config.mainMenuPosition.y));
}

ProductEditorUiContext& MainMenu::getProductContext() const
{
    return static_cast<ProductEditorUiContext&> (*getUiContext());
}

std::unique_ptr<CallbackPopupMenu> MainMenu::createMenu() const
{
    auto menu = std::make_unique<CallbackPopupMenu> (*this);
    getProductContext().getMenuSections().build (*menu, MenuFactory (*this));
    return menu;
}

void MainMenu::open()
{
    createMenu()->showMenuAsync (juce::PopupMenu::Options().withTargetComponent (m_button));
}
} // namespace wr
