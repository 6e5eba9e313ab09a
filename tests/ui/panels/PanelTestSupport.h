#pragma once

#include "plugin/processor/AudioProcessor.h"
#include "state/document/PluginState.h"
#include "support/TemporaryEnvironment.h"
#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/core/UiContext.h"
#include "ui/toolkit/core/UicCarrier.h"

#include <gtest/gtest.h>

namespace wr::test
{
/** A plug-in instance with an editor's UI context over the product style sheet (default colours), for panels
    that show and edit the user-side document. Runs with JUCE's GUI initialiser, no window. */
class PanelFixture : public ::testing::Test
{
protected:
    PluginState& document() { return processor->getUserDocument(); }

    /** Sets a node through its modifier with the node's default update kind, as a user edit does. */
    template <class Node, class Value> static void set (Node& node, Value value)
    {
        node.getSimpleModifier()->setValue (value, StateUpdateContext (0));
    }

    static juce::Image snapshot (juce::Component& component, float scale = 1.0f)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), false, scale);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryConfigHome preferences;
    std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
    UiContext context{std::make_unique<ProductUiContextData> (&processor->getBaseContext(),
                                                              [] { return juce::String ("default"); })};
    UicCarrier carrier{&processor->getBaseContext(), &context};
};
} // namespace wr::test
