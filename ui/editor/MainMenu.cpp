#include "ui/editor/MainMenu.h"

#include "plugin/context/ProductBaseContext.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "ui/editor/ProductEditorUiContext.h"
#include "ui/toolkit/svg/EmbeddedIcons.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/elements/Box.h"
#include "ui/toolkit/elements/SvgElement.h"
#include "ui/toolkit/menus/CallbackPopupMenu.h"
#include "ui/toolkit/menus/MenuFactory.h"
#include "ui/toolkit/svg/EmbeddedSvg.h"
#include "ui/toolkit/tips/ControlTips.h"
#include "texts/Texts.h"
#include "runtime/text/MarkupEscape.h"

namespace wr
{
MainMenu::MainMenu (const UicCarrier& carrier, juce::Component& parent, VersionCheck* versionCheck)
    : UicCarrier (carrier), m_versionCheck (versionCheck)
{
    const auto& config = getProductContext().getUiFactory().getConfig();
    auto button = std::make_unique<ClickControl> (this, nullptr, nullptr);
    m_button = button.get();
    m_button->setClickOnPress (true);
    m_button->setOnClick ([this] { open(); });
    m_button->setTip (Texts::get().mainMenuButton.text);
    m_button->addElement (ElementId ("BACK"), std::make_unique<BackgroundElement> (this, StyleWrapper()));
    m_button->addElement (
        ElementId ("FRONT"),
        std::make_unique<SvgElement> (this, embeddedIconStates ("button_main_menu.svg"), StyleWrapper()));
    addOwned (parent, std::move (button), TopLeft (config.mainMenuPosition.x, config.mainMenuPosition.y));
    refreshUpdateMarker();

    if (auto* dispatcher = getBaseContext() != nullptr ? getBaseContext()->getEventDispatcher() : nullptr)
        m_updateResponder = EventResponder::callFunctionOn (*dispatcher, {updateCheckFinishedActionId},
                                                            [this] (const Event&) { updateCheckFinished(); });
}

MainMenu::~MainMenu() = default;

Svg* MainMenu::getUpdateMarker() const noexcept
{
    return m_updateMarker.getComponent();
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

void MainMenu::refreshUpdateMarker()
{
    if (auto* marker = m_updateMarker.getComponent())
        if (auto* owner = marker->getParentComponent())
            removeOwned (*owner, *marker); // taken back from its parent and deleted here
    m_updateMarker = nullptr;
    auto* parent = m_button->getParentComponent();
    auto* cache = getUiContext()->getData().getSvgSourceCache();
    if (m_versionCheck == nullptr || m_versionCheck->getMessage().isEmpty() || parent == nullptr ||
        cache == nullptr)
        return;

    const auto& config = getProductContext().getUiFactory().getConfig();
    const auto offset = config.builtInMarkerOffset ? juce::Point<int> (17, 3) : config.markerOffset;
    auto marker = createSvg (embeddedSvgSource ("main_menu_update_marker.svg"), *cache);
    marker->setTopLeftPosition (parent->getLocalPoint (m_button, offset));
    // Clicks go through to the button, which the marker sits directly above.
    marker->setInterceptsMouseClicks (false, false);
    m_updateMarker = &addOwnedAndMakeVisible (*parent, std::move (marker));
    m_updateMarker->toBehind (m_button);
    m_button->toBehind (m_updateMarker);
}

void MainMenu::updateCheckFinished()
{
    refreshUpdateMarker();
    const auto news = m_versionCheck != nullptr ? m_versionCheck->getMessage() : juce::String();
    auto& dialogs = getProductContext().getDialogs();
    if (news.isNotEmpty() && dialogs.getLayer() != nullptr && !dialogs.isLayerGone())
        dialogs.showMessageDialog ("New Update", escapeTextMarkup (news),
                                   "Hint: This message will not be shown again.", "OK");
}
} // namespace wr
