/*
 * Joins the product's style sheet, UI factory and dialog owner into one context, and watches the
 * editor window to close menus left behind. The constructor builds the factory from the styles,
 * then the dialogs, then connects the launcher and the help action to them. `run` compares the
 * window with what the previous check stored.
 */
#include "ui/editor/ProductEditorUiContext.h"

#include "state/context/BaseContext.h"
#include "texts/Texts.h"
#include "ui/dialogs/standard/MessageDialogs.h"

namespace wr
{
ProductEditorUiContext::ProductEditorUiContext (std::unique_ptr<ProductUiContextData> data,
                                                PluginState& document, EventFactory& events)
    : UiContext (std::move (data)), m_document (document), m_events (events),
      m_productStyles (dynamic_cast<const ProductStyles*> (getStyles()))
{
    // The product data always builds the product's sheet.
    jassert (m_productStyles != nullptr);
    m_uiFactory = std::make_unique<ProductUiFactory> (*m_productStyles);
    m_dialogs = std::make_unique<Dialogs> (
        UicCarrier (getBaseContext(), this),
        getBaseContext() != nullptr ? getBaseContext()->getEventDispatcher() : nullptr);
    // Needs `m_dialogs` to exist already, because the setter passes the launcher on to it.
    setUrlLauncher ([] (const juce::URL& url) { url.launchInDefaultBrowser(); });
    m_uiFactory->getConfig().help = [this] { openHelpDialog(); };
}

void ProductEditorUiContext::openHelpDialog()
{
    // Before the main screen binds the dialogs to its layer there is nowhere to open it.
    if (m_dialogs->getLayer() == nullptr || m_dialogs->isLayerGone())
        return;
    const auto& texts = Texts::get();
    m_dialogs
        ->prepare (std::make_unique<MultiMessageDialog> (
                       616, 400, texts.helpDialogTitleWarpelRack.text,
                       juce::StringArray (texts.helpDialogTextWarpelRack.text), juce::StringArray ("OK")),
                   std::make_unique<CommonStyleClass::MultiMessageDialog_Default>())
        ->open();
}

void ProductEditorUiContext::setUrlLauncher (Dialogs::UrlLauncher launcher)
{
    // Copied here before the move below, so that the context and the dialogs each hold a launcher.
    m_urlLauncher = launcher;
    m_dialogs->setUrlLauncher (std::move (launcher));
}

void ProductEditorUiContext::run()
{
    UiContext::run();
    auto* window = m_mainScreen != nullptr ? m_mainScreen->getTopLevelComponent() : nullptr;
    if (window == nullptr)
        return;
    const auto position = window->getScreenPosition();
    const auto* peer = window->getPeer();
    const bool focused = peer != nullptr && peer->isFocused();
    const bool moved = position != m_lastWindowPosition;
    // Only the change from focused to unfocused counts; a window that stays unfocused does not
    // close menus at every check.
    const bool focusLost = m_windowFocused && !focused;
    // Stored before the menus are closed, so one move counts once: going from x = 100 to 120
    // triggers this check, and the next finds 120 unchanged.
    m_lastWindowPosition = position;
    m_windowFocused = focused;
    if ((moved || focusLost) && m_menuCloser)
        m_menuCloser();
}

ProductEditorUiContext::~ProductEditorUiContext() = default;
} // namespace wr
