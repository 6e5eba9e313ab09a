#pragma once

#include "support/MessageLoop.h"
#include "ui/toolkit/ToolkitTestSupport.h"

#include "ui/styles/ProductUiContextData.h"
#include "ui/toolkit/controls/ClickControl.h"
#include "ui/toolkit/controls/RegionClickControl.h"
#include "ui/toolkit/core/QvComponent.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/toolkit/elements/Box.h"

namespace wr::test
{
/** An editor's dialog layer and owner under the product's style sheet; dialogs open over the layer. */
class StandardDialogFixture : public ::testing::Test
{
protected:
    StandardDialogFixture()
    {
        layer = std::make_unique<QvComponent> (carrier);
        layer->setBounds (0, 0, 1040, 635);
        dialogs.initialize (*layer);
    }

    /** Closes the editor first: the dialogs still open answer -1 into the fixture's records. */
    ~StandardDialogFixture() override { layer.reset(); }

    /** Prepares `dialog` for the owner with `style` and hands it back; it deletes itself once gone. */
    template <class D, class Style> D* prepare (std::unique_ptr<D> dialog)
    {
        return dialogs.prepare (std::move (dialog), std::make_unique<Style>());
    }

    /** Clicks a dialog button as the mouse does, inside the button's own click handling. */
    static void push (ClickControl& button) { button.performClick ({}); }

    /** Runs the message loop until the dialog's overlay has gone. */
    static bool closes (juce::Component* overlay)
    {
        juce::Component::SafePointer<juce::Component> watched (overlay);
        return runMessageLoopUntil ([&] { return watched == nullptr; });
    }

    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<UiContext> context = std::make_unique<UiContext> (
        std::make_unique<ProductUiContextData> (nullptr, [] { return juce::String ("default"); }));
    UicCarrier carrier{nullptr, context.get()};
    std::vector<int> results; // before the layer: dialogs open at the end report -1 into it as the layer goes
    Dialogs dialogs{carrier, nullptr};
    std::unique_ptr<QvComponent> layer;
};
} // namespace wr::test
