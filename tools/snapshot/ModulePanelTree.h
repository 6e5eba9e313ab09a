#pragma once

#include "state/context/BaseContext.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelId.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace wr
{
class WarpelUi;
}

namespace wr::snapshot
{
/** A module's panel over a document and base context of its own (no plug-in instance, so nothing touches the
    user's folders, and the panel's context names no processor, spectrum, trace or scope): the module in the
    rack, on, split into three bands with the middle one shown, its first section selected; the panel built
    and updated once as the editor's first tick does. A module without a panel of its own gets the bare base
    panel. */
class WarpelPanelHost : public juce::Component
{
public:
    WarpelPanelHost (const UicCarrier& carrier, WarpelId module);
    ~WarpelPanelHost() override;

    void resized() override;

    /** Selects `band` of the module's split and lets the panel rebuild what that makes stale, as the editor's
        next tick does. */
    void showBand (int band);

    WarpelUi& getPanel() const noexcept { return *m_panel; }
    PluginState& getDocument() noexcept { return m_document; }

private:
    PluginState m_document;
    BaseContext m_base;
    UicCarrier m_carrier;
    WarpelId m_module = WarpelId::Drive;
    std::unique_ptr<WarpelUi> m_panel;
};

/** A module panel with no controls of its own (Drive), as every module panel starts: the panel frame, its
    spectrum and controls strips and the empty wave area. */
std::unique_ptr<juce::Component> createEmptyModulePanel (const UicCarrier& carrier);

/** The panel of `module` in a `WarpelPanelHost`. */
std::unique_ptr<juce::Component> createModulePanelTree (const UicCarrier& carrier, WarpelId module);

/** The Drive panel with its first section's envelope follower on and its strip unfolded. */
std::unique_ptr<juce::Component> createFollowerStripTree (const UicCarrier& carrier);

/** UI context data over the product style sheet in the default colours. */
std::unique_ptr<UiContextData> createModulePanelContext();
} // namespace wr::snapshot
