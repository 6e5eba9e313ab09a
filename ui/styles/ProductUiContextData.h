#pragma once

#include "ui/toolkit/core/UiContext.h"

#include <functional>

namespace wr
{
/** The editor's UI context data: its style sheet is the product's, over the palette that the "ColourMode"
    preference selects at the moment the context is built. */
class ProductUiContextData : public UiContextData
{
public:
    /** Where the colour mode is read; by default the user preference. */
    using ColourModeSource = std::function<juce::String()>;

    explicit ProductUiContextData (BaseContext* baseContext = nullptr, ColourModeSource colourMode = {});

protected:
    std::unique_ptr<BaseStyles> createStyles() override;

private:
    ColourModeSource m_colourMode;
};
} // namespace wr
