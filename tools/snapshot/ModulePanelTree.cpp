#include "ModulePanelTree.h"

#include "state/context/BaseContext.h"
#include "state/context/BaseContextData.h"
#include "state/document/PluginState.h"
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
        folders), and the panel, built and updated once as the editor's first tick does. */
    class PanelHost : public juce::Component
    {
    public:
        explicit PanelHost (const UicCarrier& carrier) : m_carrier (&m_base, carrier.getUiContext())
        {
            m_base.loadHandlesChanged ({nullptr, &m_document, nullptr});
            auto& drive = *m_document.getModuleState (WarpelId::Drive);
            drive.VISIBLE.setValue (1, StateUpdateContext (0));
            drive.on.setValue (1, StateUpdateContext (0));
            m_document.selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Drive, 0},
                                                                      StateUpdateContext (0));

            WarpelUiContext context;
            context.warpelId = static_cast<int> (WarpelId::Drive);
            context.carrier = &m_carrier;
            context.parent = this;
            m_panel = std::make_unique<EmptyModulePanel> (context);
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
        std::unique_ptr<EmptyModulePanel> m_panel;
    };
} // namespace

std::unique_ptr<juce::Component> createEmptyModulePanel (const UicCarrier& carrier)
{
    return std::make_unique<PanelHost> (carrier);
}

std::unique_ptr<UiContextData> createModulePanelContext()
{
    return std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); });
}
} // namespace wr::snapshot
