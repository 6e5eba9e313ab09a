#pragma once

#include "state/document/WarpelSlotOrder.h"
#include "state/document/PluginState.h"
#include "state/schema/base/WarpelStateBase.h"
#include "ui/styles/ProductUiContextData.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace wr::test
{
/** A user-side document and the UI context of an editor with the product's default style sheet, without a
    window. Named apart from `EditorFixture` (EditorFixture.h, an editor on a processor): both are linked into
    the UI test program, and two classes of one name there would share one set of inline members. */
class DocumentUiFixture : public ::testing::Test
{
protected:
    template <class Node, class Value> static void set (Node& node, const Value& value)
    {
        node.getSimpleModifier()->setValue (value, node.getDefaultContext());
    }

    /** Puts exactly `rack` into the rack, in that order: the modules' flags first, then the slots, as a load
        of the library writes them. */
    void setRack (std::initializer_list<WarpelId> rack)
    {
        WarpelOrder order;
        for (auto id : rack)
            order.add (id);
        for (int i = 0; i < kNumWarpelIds; ++i)
            if (auto* state = document.getModuleState (static_cast<WarpelId> (i)))
                set (state->VISIBLE, order.contains (static_cast<WarpelId> (i)));
        WarpelSlotOrder::writeSlots (document.moduleSlots, WarpelSlotOrder::complete (order));
    }

    void select (WarpelId id, int section = 0) { set (document.selectedSection, SectionId{id, section}); }

    static juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position,
                                     juce::Point<float> downAt, bool dragged = false)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                                 now, downAt, now, 1, dragged);
    }

    static bool takesClicks (const juce::Component& component)
    {
        bool self = false, children = false;
        component.getInterceptsMouseClicks (self, children);
        return self;
    }

    static juce::Image snapshot (juce::Component& component, float scale = 1.0f)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<UiContext> context = std::make_unique<UiContext> (
        std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); }));
    UicCarrier carrier{nullptr, context.get()};
    PluginState document;
};
} // namespace wr::test
