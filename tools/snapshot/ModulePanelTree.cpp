/*
 * Builds a module's panel over a document that the host owns, so that the panel can be shown
 * without a plug-in around it. The constructor writes the module's state first and creates the
 * panel last, so whatever the panel reads while it is built is already in place. Later changes go
 * into the same document and become visible through updateIfNeeded, which resized and showBand
 * call. A host therefore needs a size before its panel has been updated at all.
 */
#include "ModulePanelTree.h"

#include "state/schema/envelope/EnvelopeFollowerWarpelRackState.h"
#include "state/schema/base/WarpelBandStateBase.h"
#include "state/schema/base/WarpelSectionState.h"

#include "state/context/BaseContextData.h"
#include "ui/modules/ModulePanels.h"
#include "ui/panels/WarpelUi.h"
#include "ui/panels/WarpelUiContext.h"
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
} // namespace

// The carrier and the panel's context hold addresses of other members. Declaration order in the
// class matters for that: the panel is declared last and so destroyed first, while the carrier,
// base context and document still exist.
WarpelPanelHost::WarpelPanelHost (const UicCarrier& carrier, WarpelId module)
    : m_base (std::make_unique<BaseContextData>()), m_carrier (&m_base, carrier.getUiContext())
{
    // Connects the host's document to the base context; the other two handles stay null.
    m_base.loadHandlesChanged ({nullptr, &m_document, nullptr});
    auto& state = *m_document.getModuleState (module);
    state.VISIBLE.setValue (1, StateUpdateContext (0));
    state.on.setValue (1, StateUpdateContext (0));
    // All three bands exist, so that every band can be shown.
    state.split.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
    // Has to stay above the low split value, 0.3 against 0.7 here, to leave room for the middle
    // band.
    state.split.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
    m_document.selectedSection.getSimpleModifier()->setValue (SectionId{module, 0}, StateUpdateContext (0));

    WarpelUiContext context;
    context.warpelId = static_cast<int> (module);
    context.carrier = &m_carrier;
    context.parent = this;
    m_panel = hasModulePanel (module) ? createModulePanel (module, context)
                                      : std::make_unique<EmptyModulePanel> (context);
    m_module = module;
    addAndMakeVisible (*m_panel);
}

WarpelPanelHost::~WarpelPanelHost() = default;

void WarpelPanelHost::resized()
{
    // Only the position is set; the host never gives the panel a size.
    m_panel->setTopLeftPosition (0, 0);
    m_panel->updateIfNeeded();
}

void WarpelPanelHost::showBand (int band)
{
    // `band` is cast without a range check, so it must be a value of Defs::Band.
    m_document.getModuleState (m_module)->split.selectedBand.getSimpleModifier()->setValue (
        static_cast<Defs::Band> (band), StateUpdateContext (0));
    m_panel->updateIfNeeded();
}

std::unique_ptr<juce::Component> createEmptyModulePanel (const UicCarrier& carrier)
{
    return std::make_unique<WarpelPanelHost> (carrier, WarpelId::Drive);
}

std::unique_ptr<juce::Component> createModulePanelTree (const UicCarrier& carrier, WarpelId module)
{
    return std::make_unique<WarpelPanelHost> (carrier, module);
}

std::unique_ptr<juce::Component> createFollowerStripTree (const UicCarrier& carrier)
{
    auto host = std::make_unique<WarpelPanelHost> (carrier, WarpelId::Drive);
    auto& follower = *host->getDocument()
                          .getModuleState (WarpelId::Drive)
                          ->getBand (1)
                          ->getSection (0)
                          ->getEnvelopeFollowerState();
    // The panel already exists at this point, but the host has no size yet, so the first update in
    // resized comes after these values are written.
    follower.active.getSimpleModifier()->setValue (true, StateUpdateContext (0));
    follower.expanded.getSimpleModifier()->setValue (true, StateUpdateContext (0));
    follower.threshold.getSimpleModifier()->setValue (0.35f, StateUpdateContext (0));
    follower.amount.getSimpleModifier()->setValue (0.8f, StateUpdateContext (0));
    return host;
}

std::unique_ptr<UiContextData> createModulePanelContext()
{
    return std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); });
}
} // namespace wr::snapshot
