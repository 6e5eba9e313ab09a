#include "ModulePanelTree.h"

#include "state/context/BaseContext.h"
#include "state/context/BaseContextData.h"
#include "state/document/PluginState.h"
#include "ui/modules/ModulePanels.h"
#include "ui/panels/WarpelUi.h"
#include "ui/styles/ProductUiContextData.h"

namespace wr::snapshot
{
namespace
{
    class EmptyModulePanel : public WarpelUiBandSplitted
    {
    public:
        explicit EmptyModulePanel (const WarpelUiContext& context) : WarpelUiBandSplitted (context) {}
    };

    /** The document and base context the panel reads (no plug-in instance, so nothing touches the user's
        folders, and the panel's context names no processor, spectrum, trace or scope), and the panel of the
        module, switched on and showing its first section, built and updated once as the editor's first tick
        does. A module without a panel of its own gets the bare base panel. */
    class PanelHost : public juce::Component
    {
    public:
        PanelHost (const UicCarrier& carrier, WarpelId module) : m_carrier (&m_base, carrier.getUiContext())
        {
            m_base.loadHandlesChanged ({nullptr, &m_document, nullptr});
            auto& state = *m_document.getModuleState (module);
            state.VISIBLE.setValue (1, StateUpdateContext (0));
            state.on.setValue (1, StateUpdateContext (0));
            m_document.selectedSection.getSimpleModifier()->setValue (SectionId{module, 0},
                                                                      StateUpdateContext (0));

            WarpelUiContext context;
            context.warpelId = static_cast<int> (module);
            context.carrier = &m_carrier;
            context.parent = this;
            m_panel = hasModulePanel (module) ? createModulePanel (module, context)
                                              : std::make_unique<EmptyModulePanel> (context);
            addAndMakeVisible (*m_panel);
        }

        void resized() override
        {
            m_panel->setTopLeftPosition (0, 0);
            m_panel->updateIfNeeded();
        }

    private:
        PluginState m_document;
        BaseContext m_base{std::make_unique<BaseContextData>()};
        UicCarrier m_carrier;
        std::unique_ptr<WarpelUi> m_panel;
    };
} // namespace

std::unique_ptr<juce::Component> createEmptyModulePanel (const UicCarrier& carrier)
{
    return std::make_unique<PanelHost> (carrier, WarpelId::Drive);
}

std::unique_ptr<juce::Component> createModulePanelTree (const UicCarrier& carrier, WarpelId module)
{
    return std::make_unique<PanelHost> (carrier, module);
}

std::unique_ptr<UiContextData> createModulePanelContext()
{
    return std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); });
}
} // namespace wr::snapshot
