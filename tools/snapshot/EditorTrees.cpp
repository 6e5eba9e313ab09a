#include "EditorTrees.h"

#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelStateBase.h"
#include "plugin/notifications/ProductNotifications.h"
#include "runtime/events/Event.h"
#include "texts/Texts.h"
#include "ui/editor/browser/WarpelScreen.h"
#include "ui/editor/line/WarpelLine.h"
#include "ui/editor/notifications/NotificationDisplay.h"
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
            const WarpelOrder rack{WarpelId::Time, WarpelId::Filter, WarpelId::Dynamics, WarpelId::Reverb};
            for (auto id : rack)
            {
                auto* state = document.getModuleState (id);
                state->VISIBLE.getSimpleModifier()->setValue (true, state->VISIBLE.getDefaultContext());
                state->on.getSimpleModifier()->setValue (id != WarpelId::Reverb,
                                                         state->on.getDefaultContext());
            }
            WarpelSlotOrder::writeSlots (document.moduleSlots, WarpelSlotOrder::complete (rack));
            document.selectedSection.getSimpleModifier()->setValue (
                SectionId{WarpelId::Filter, 0}, document.selectedSection.getDefaultContext());
        }

        ~DocumentHolder() override { deleteAllChildren(); }

        void resized() override
        {
            for (auto* child : getChildren())
                child->setBounds (getLocalBounds());
        }

        PluginState document;
        RememberedSections remembered;
        std::vector<QuickPresetGroup> quickPresets;
        EventDispatcher dispatcher;
        ProductNotifications notifications{dispatcher};
    };
} // namespace

std::unique_ptr<juce::Component> createModuleBrowserTree (const UicCarrier& carrier)
{
    auto holder = std::make_unique<DocumentHolder>();
    holder->quickPresets.resize (kNumWarpelIds);
    for (const auto& [id, name] :
         {std::pair (WarpelId::Time, "Init"), std::pair (WarpelId::Time, "Half-time"),
          std::pair (WarpelId::Volume, "Init"), std::pair (WarpelId::Volume, "Sidechain"),
          std::pair (WarpelId::Volume, "Trim")})
        holder->quickPresets[static_cast<std::size_t> (id)].emplace_back (
            nullptr, static_cast<std::int32_t> (id), name, nullptr, juce::String());
    auto* screen = new WarpelScreen (carrier, holder->document, &holder->quickPresets);
    screen->setVisible (true);
    holder->addAndMakeVisible (screen);
    return holder;
}

std::unique_ptr<juce::Component> createNotificationTree (const UicCarrier& carrier)
{
    auto holder = std::make_unique<DocumentHolder>();
    holder->notifications.handleEvent (IntEvent (ActionId (9), NotificationIds::noMidiTriggers));
    auto* display = new NotificationDisplay (&carrier, holder->notifications);
    holder->addAndMakeVisible (display);
    return holder;
}

std::unique_ptr<UiContextData> createProductStylesContext()
{
    // The screens show catalogue texts (teasers, notifications): the built-in ones, as a first run has them.
    Texts::get().initialise (TextSource{}, false);
    return std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); });
}

std::unique_ptr<juce::Component> createModuleLineTree (const UicCarrier& carrier)
{
    auto holder = std::make_unique<DocumentHolder>();
    auto* line = new WarpelLine (carrier, holder->document, nullptr, nullptr, holder->remembered, nullptr,
                                 StyleWrapper());
    line->replaceStyle (AttributeListSet{WarpelLine::paletteStyle (Colours (Colours::Default{}))});
    holder->addAndMakeVisible (line);
    return holder;
}
} // namespace wr::snapshot
