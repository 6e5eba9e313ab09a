#include "ui/editor/ProductUiContext.h"

namespace wr
{
ProductUiContext::ProductUiContext (std::unique_ptr<ProductUiContextData> data)
    : UiContext (std::move (data)), m_productStyles (dynamic_cast<const ProductStyles*> (getStyles()))
{
    // The product data always builds the product's sheet.
    jassert (m_productStyles != nullptr);
    m_uiFactory = std::make_unique<ProductUiFactory> (*m_productStyles);
}

ProductUiContext::~ProductUiContext() = default;
} // namespace wr
