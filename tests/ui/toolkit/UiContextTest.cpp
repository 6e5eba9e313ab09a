/*
 * Drives the services a UI context offers: modifier polling with its parameter markers, the check
 * it hangs on the user task queue, grouped state controls and visibility watching. Modifier bits
 * come from a lambda, so the tests change a local variable and then run the context or drain the
 * queue. Several tests delete a registered component on purpose, because these services must drop
 * it without being told.
 */
#include "ToolkitTestSupport.h"

namespace wr::test
{
using UiContextServices = ToolkitFixture;

TEST_F (UiContextServices, HoldingControlOptionAndCommandShowsTheParameterMarkers)
{
    // Captured by reference, so whatever a step stores here is what the next run reads.
    std::uint64_t packed = 0;
    context->setModifierSource ([&] { return packed; });
    auto* deleted = new juce::Component();
    juce::Component markerA, markerB;
    for (auto* marker : {&markerA, &markerB, deleted})
        context->getParameterMarkers().add (marker);
    delete deleted; // leaves the set by itself
    EXPECT_EQ (context->getParameterMarkers().size(), 2u);

    struct Step
    {
        std::uint64_t packed;
        bool shown;
    };
    // Bits 1 to 3 and bit 32 must all be set. An extra shift bit does no harm, while 0b0110 lacks
    // bits 3 and 32 and hides the markers again. That last step also leaves the state read after
    // the loop.
    constexpr std::uint64_t shiftBit = 1, combinationBits = (1ull << 32) | 0b1110;
    for (auto step : {Step{shiftBit, false}, Step{combinationBits, true},
                      Step{combinationBits | shiftBit, true}, Step{0b0110, false}})
    {
        packed = step.packed;
        context->run();
        EXPECT_EQ (markerA.isVisible(), step.shown) << step.packed;
        EXPECT_EQ (markerB.isVisible(), step.shown) << step.packed;
    }
    EXPECT_TRUE (context->getModifierState (UiContext::control).m_value);
    EXPECT_FALSE (context->getModifierState (UiContext::shift).m_value);
}

TEST (UiContextCheck, RunsOnEveryDrainOfTheUserQueueWhileTheContextLives)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // Declared outside the inner scope because the context takes its check out of this queue when
    // it is destroyed.
    TaskQueue queue (16);
    int reads = 0;
    {
        auto data = std::make_unique<UiContextData>();
        data->setUserQueue (&queue);
        UiContext context (std::move (data));
        context.setModifierSource (
            [&]
            {
                ++reads;
                return std::uint64_t{1};
            });
        queue.executeAll();
        queue.executeAll();
        // Exactly one read per drain; creating the context and setting the source cause none.
        EXPECT_EQ (reads, 2);
        EXPECT_TRUE (context.getModifierState (UiContext::shift).m_value);
    }
    queue.executeAll(); // the context took its check out when it went
    EXPECT_EQ (reads, 2);
}

TEST_F (UiContextServices, StateControlsShowOneGroupAndForgetDeletedComponents)
{
    auto& controls = *context->getData().getStateControls();
    // Groups are keyed by address, so two ints of equal value are still two keys.
    int keyA = 0, keyB = 0;
    juce::Component a1, a2;
    auto* b = new juce::Component();
    controls.add (&keyA, &a1);
    controls.add (&keyA, &a2);
    controls.add (&keyB, b);

    controls.setVisible (&keyA, true);
    EXPECT_TRUE (a1.isVisible() && a2.isVisible());
    EXPECT_FALSE (b->isVisible());

    int unknown = 0;
    controls.setVisible (&unknown, true); // an empty group, nothing changes
    EXPECT_TRUE (controls.hasKey (&unknown));

    delete b;
    // The deleted component was the last of its group, so the key goes too; the other group keeps
    // its own.
    EXPECT_FALSE (controls.hasKey (&keyB));
    EXPECT_TRUE (controls.hasKey (&keyA));
}

TEST (Visibilities, ReportsShownComponentsAndForgetsDeletedOnes)
{
    struct Log : Visibilities::Listener
    {
        void watchedVisibilityChanged (juce::Component& c) override { names.add (c.getName()); }
        juce::StringArray names;
    } log;
    juce::Component a ("a"), c ("c");
    auto* b = new juce::Component ("b");
    {
        // The inner scope ends the watch before the last change to a, which therefore adds no
        // second entry to the log.
        Visibilities watch (&a, b, &c, log);
        b->setVisible (true);
        delete b;
        c.setVisible (true);
        a.setVisible (true);
    }
    a.setVisible (false); // no longer watched
    EXPECT_EQ (log.names.joinIntoString (","), "b,c,a");
}
} // namespace wr::test
