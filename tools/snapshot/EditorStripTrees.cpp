#include "EditorStripTrees.h"

#include "state/document/ModuleSlotOrder.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelStateBase.h"
#include "ui/editor/line/WarpelLine.h"
#include "ui/styles/Colours.h"
#include "ui/styles/ProductUiContextData.h"

namespace wr::snapshot
{
namespace
{
    /** Holds the document (and what else the shown component reads) for as long as the tree lives. */
    class DocumentHolder : public juce::Component
    {
    public:
        DocumentHolder()
        {
            const ModuleOrder rack{ WarpelId::Time, WarpelId::Filter, WarpelId::Dynamics, WarpelId::Reverb };
            for (auto id : rack)
            {
                auto* state = document.getModuleState (id);
                state->VISIBLE.getSimpleModifier()->setValue (true, state->VISIBLE.getDefaultContext());
                state->on.getSimpleModifier()->setValue (id != WarpelId::Reverb, state->on.getDefaultContext());
            }
            ModuleSlotOrder::writeSlots (document.moduleSlots, ModuleSlotOrder::complete (rack));
            document.selectedSection.getSimpleModifier()->setValue (SectionId{ WarpelId::Filter, 0 }, document.selectedSection.getDefaultContext());
        }

        ~DocumentHolder() override { deleteAllChildren(); }

        void resized() override
        {
            for (auto* child : getChildren())
                child->setBounds (getLocalBounds());
        }

        PluginState document;
        RememberedSections remembered;
    };
} // namespace

std::unique_ptr<UiContextData> createProductStylesContext()
{
    return std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); });
}

std::unique_ptr<juce::Component> createModuleLineTree (const UicCarrier& carrier)
{
    auto holder = std::make_unique<DocumentHolder>();
    auto* line = new WarpelLine (carrier, holder->document, nullptr, nullptr, holder->remembered, nullptr, StyleWrapper());
    line->replaceStyle (AttributeListSet{ WarpelLine::paletteStyle (Colours (Colours::Default{})) });
    holder->addAndMakeVisible (line);
    return holder;
}
} // namespace wr::snapshot
