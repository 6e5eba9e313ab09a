/*
 * Carries tip events from a UI context to a plain vector without a running timer. Posted events
 * wait in the queue until drain() executes it, which calls the recorder for events of tipActionId.
 * The constructor wires the factory of the base context to the queue before the context is built
 * on both, and the destructor undoes this in reverse.
 */
#pragma once

#include "../ToolkitTestSupport.h"

#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/EventDispatcher.h"
#include "state/context/BaseContext.h"
#include "state/context/BaseContextData.h"

namespace wr::test
{
/** A UI context over a base context whose event factory posts into a user queue the test drains, as the
    processor's timer does; the tip texts delivered are recorded. */
class TipFixture : public ::testing::Test
{
protected:
    struct Data : UiContextData
    {
        using UiContextData::UiContextData;
        std::unique_ptr<BaseStyles> createStyles() override { return std::make_unique<CountingStyles>(); }
    };

    TipFixture()
    {
        queue.addSharedFactory (*base.getCollectingEventFactory());
        base.getCollectingEventFactory()->setEnabled (true);
        auto data = std::make_unique<Data> (&base);
        data->setUserQueue (&queue);
        context = std::make_unique<UiContext> (std::move (data));
        carrier = UicCarrier (&base, context.get());
    }

    ~TipFixture() override
    {
        // The members still exist while this body runs. Leaving the context to its member
        // destructor would end it after the factory had left the queue.
        context.reset();
        queue.removeFactory (*base.getCollectingEventFactory());
    }

    /** The texts delivered by one drain of the user queue. */
    std::vector<juce::String> drain()
    {
        tips.clear();
        queue.executeAll();
        return tips;
    }

    CountingStyles& styles() const { return static_cast<CountingStyles&> (*context->getStyles()); }

    // Names the component as both the event component and the originator, so a listener on a
    // parent can tell which part was entered.
    static juce::MouseEvent mouseEvent (juce::Component& component)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, {1.0f, 1.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                 &component, now, {1.0f, 1.0f}, now, 1, false);
    }

    // Declared first so that JUCE is initialised before the other members and shut down after
    // them. The recorder likewise follows the base context and the vector it uses.
    juce::ScopedJuceInitialiser_GUI gui;
    BaseContext base{std::make_unique<BaseContextData>()};
    TaskQueue queue{64};
    std::vector<juce::String> tips;
    std::unique_ptr<EventResponder> recorder =
        EventResponder::callFunctionOn (*base.getEventDispatcher(), {tipActionId},
                                        [this] (const Event& e) { tips.push_back (e.getStringValue()); });
    std::unique_ptr<UiContext> context;
    UicCarrier carrier;
};
} // namespace wr::test
