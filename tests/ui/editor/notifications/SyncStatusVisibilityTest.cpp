/*
 * Checks that the listener shows its component while the sync phase is 0 and hides it otherwise. A
 * change on the message thread applies at once, while one from a worker waits for the message
 * loop.
 */
#include "ui/editor/notifications/SyncStatusVisibility.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace wr
{
namespace
{
    class SyncStatusVisibilityTest : public testing::Test
    {
    protected:
        void setPhase (int phase)
        {
            status.getSimpleModifier()->setValue ({"sync", 0.5f, phase}, StateUpdateContext (0));
        }

        void setPhaseOnWorker (int phase)
        {
            std::thread worker ([this, phase] { setPhase (phase); });
            // Joining first means the change has been fully reported before the test looks, so any
            // delay left comes from the message queue.
            worker.join();
        }

        // Declared first so that JUCE is set up before the component exists and shut down after it
        // is gone.
        juce::ScopedJuceInitialiser_GUI gui;
        SimpleStateModel<SyncStatus> status{SyncStatus::idle()};
        juce::Component display;
    };

    TEST_F (SyncStatusVisibilityTest, FollowsThePhaseOnTheMessageThreadFromRegistrationOn)
    {
        display.setVisible (true);
        // Set before the listener exists, so the check after it can pass just if the constructor
        // reads the current status.
        setPhase (3);
        SyncStatusVisibility visibility (display, status);
        EXPECT_FALSE (display.isVisible()); // applied at registration

        for (int phase : {0, 1, 2, 0, 4, 0})
        {
            setPhase (phase);
            EXPECT_EQ (display.isVisible(), phase == 0) << phase;
        }
    }

    TEST_F (SyncStatusVisibilityTest, AChangeOnAnotherThreadIsAppliedByTheMessageThread)
    {
        display.setVisible (true);
        SyncStatusVisibility visibility (display, status);

        setPhaseOnWorker (2);
        EXPECT_TRUE (display.isVisible()); // not touched from the worker
        test::runMessageLoop (200, [this] { return !display.isVisible(); });
        EXPECT_FALSE (display.isVisible());

        setPhaseOnWorker (0);
        test::runMessageLoop (200, [this] { return display.isVisible(); });
        EXPECT_TRUE (display.isVisible());
    }

    TEST_F (SyncStatusVisibilityTest, ALateHandOverNeverUndoesANewerStatus)
    {
        display.setVisible (true);
        SyncStatusVisibility visibility (display, status);

        setPhaseOnWorker (2); // queued
        setPhase (0);         // the sync ended on the message thread before the queue ran
        // A queued call that carried phase 2 with it would hide the display here; it has to read
        // the status when it runs.
        test::runMessageLoop (100);
        EXPECT_TRUE (display.isVisible());
    }

    TEST_F (SyncStatusVisibilityTest, AHandOverQueuedForAGoneListenerTouchesNothing)
    {
        auto display2 = std::make_unique<juce::Component>();
        display2->setVisible (true);
        {
            // The inner scope destroys the listener while its hand-over is still queued.
            SyncStatusVisibility visibility (*display2, status);
            setPhaseOnWorker (2);
        }
        display2.reset();
        test::runMessageLoop (100); // would write to the deleted component
        // Shows that the listener has also left the status, since this change would otherwise
        // reach it directly.
        setPhase (0);
        SUCCEED();
    }
} // namespace
} // namespace wr
