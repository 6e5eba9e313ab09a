/*
 * Sets up the UI services of one editor in dependency order: the product's styles, the factory
 * built from them, the dialogs, and last the URL launcher, which the dialogs must already exist to
 * receive.
 */
#include "ui/editor/ProductUiContext.h"

#include "state/context/BaseContext.h"

namespace wr
{
ProductUiContext::ProductUiContext (std::unique_ptr<ProductUiContextData> data)
    : UiContext (std::move (data)), m_productStyles (dynamic_cast<const ProductStyles*> (getStyles()))
{
    // The product data always builds the product's sheet.
    jassert (m_productStyles != nullptr);
    m_uiFactory = std::make_unique<ProductUiFactory> (*m_productStyles);
    m_dialogs = std::make_unique<Dialogs> (UicCarrier (getBaseContext(), this),
                                           getBaseContext() != nullptr ? getBaseContext()->getEventDispatcher() : nullptr);
    setUrlLauncher ([] (const juce::URL& url) { url.launchInDefaultBrowser(); });
}

void ProductUiContext::setUrlLauncher (Dialogs::UrlLauncher launcher)
{
    // Copied here first, because the next line moves the launcher away into the dialogs.
    m_urlLauncher = launcher;
    m_dialogs->setUrlLauncher (std::move (launcher));
}

ProductUiContext::~ProductUiContext() = default;
} // namespace wr
