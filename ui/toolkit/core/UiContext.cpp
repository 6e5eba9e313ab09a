#include "ui/toolkit/core/UiContext.h"

#include "ui/toolkit/svg/SvgSourceCache.h"

namespace wr
{
UiContextData::UiContextData (BaseContext* baseContext) : BaseContextCarrier (baseContext) {}

UiContextData::~UiContextData()
{
    m_stylesCache.reset();
    m_styles.reset();
}

std::unique_ptr<BaseStyles> UiContextData::createStyles()
{
    return std::make_unique<BaseStyles>();
}

bool UiContextData::build()
{
    m_stylesCache.reset();
    m_styles = createStyles();
    m_stylesCache = std::make_unique<StylesCache> (m_styles.get());
    m_svgSourceCache = std::make_unique<SvgSourceCache>();
    return true;
}

UiContext::UiContext (std::unique_ptr<UiContextData> data) : BaseContextCarrier (data->getBaseContext())
{
    data->setUiContext (this);
    m_built = data->build();
    m_data = std::move (data);
}

UiContext::~UiContext() = default;
} // namespace wr
