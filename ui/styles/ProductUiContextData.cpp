/*
 * Asks for the colour mode afresh at each createStyles() call, so a later call can produce a
 * different palette.
 */
#include "ui/styles/ProductUiContextData.h"

#include "resources/constants/PreferenceKeys.h"
#include "ui/styles/ProductStyles.h"

namespace wr
{
ProductUiContextData::ProductUiContextData (BaseContext* baseContext, ColourModeSource colourMode)
    : UiContextData (baseContext), m_colourMode (std::move (colourMode))
{
    // createStyles() calls this without a check, and an empty std::function would throw there.
    if (!m_colourMode)
        m_colourMode = [] { return PreferenceKeys::colourMode.getValue(); };
}

std::unique_ptr<BaseStyles> ProductUiContextData::createStyles()
{
    return std::make_unique<ProductStyles> (makePalette (m_colourMode()));
}
} // namespace wr
