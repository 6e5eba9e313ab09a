#include "LoadFeedback.h"
#include "ProcessorFixture.h"

#include "plugin/context/ProductTexts.h"
#include "plugin/processor/HostState.h"
#include "runtime/events/CollectingEventFactory.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"
#include "state/persist/LoadReport.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace wr
{
using wr::test::LoadFeedback;
using wr::test::ProcessorTest;

namespace
{
    using test::loadFromAnotherThread;
    using test::pendingLoadArrives;
    using test::savedWithMix;
} // namespace

// A host thread's load waits for the message thread to apply it, "or a later one": a load on the message
// thread that replaces it while it waits ends its wait as soon as it is applied. The message loop does not
// run here, so nothing else could apply the waiting load; the call returning before its own wait could have
// run out shows that the later load woke it.
TEST_F (ProcessorTest, AHostLoadFromAnotherThreadReturnsOnceALaterLoadIsApplied)
{
    const auto first = savedWithMix (0.25f);
    const auto later = savedWithMix (0.75f);
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> returned{false};
    Clock::time_point called, back;
    std::thread host (
        [&]
        {
            called = Clock::now();
            processor().setStateInformation (first.getData(), static_cast<int> (first.getSize()));
            back = Clock::now();
            returned = true;
        });

    // A load still waiting is what a save hands back.
    juce::MemoryBlock saved;
    const auto deadline = Clock::now() + std::chrono::milliseconds (test::waitLimitMilliseconds);
    while (!(saved == first) && !returned && Clock::now() < deadline)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        saved.reset();
        processor().getStateInformation (saved);
    }
    ASSERT_TRUE (saved == first) << "the host thread's load never waited";

    processor().setStateInformation (later.getData(), static_cast<int> (later.getSize()));
    const auto applied = Clock::now();
    while (!returned && Clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    host.join();

    EXPECT_EQ (user().masterMix.m_value, 0.75f) << "the later load is the one that stands";
    const auto waitEnds = called + std::chrono::milliseconds (HostState::offThreadLoadWaitMs);
    if (applied >= waitEnds)
        GTEST_SKIP() << "the machine took the host thread's whole wait to load on the message thread";
    EXPECT_LT (back, waitEnds) << "the host thread sat out its wait instead of being woken by the later load";
}

// A host's load from another thread answers whether it loaded once the message thread has applied it: a
// damaged state is no more "loaded" when it arrives from another thread.
TEST_F (ProcessorTest, AHostLoadFromAnotherThreadAnswersWhetherItLoaded)
{
    const auto good = savedWithMix (0.25f);
    const auto whole = savedWithMix (0.75f);
    const juce::MemoryBlock damaged (whole.getData(), whole.getSize() / 2);
    for (const auto* state : {&good, &damaged})
    {
        auto answer = loadFromAnotherThread (processor(), *state);
        ASSERT_TRUE (pendingLoadArrives (processor(), *state)) << "the host thread's load never waited";
        processor().getHostState().applyPendingLoad();
        EXPECT_EQ (answer.get(), state == &good);
    }
    EXPECT_EQ (user().masterMix.m_value, 0.25f) << "the damaged state was refused";
}

// A load from another thread that a later load replaces before it was applied was never read: its call
// answers that it did not load, and the later one stands.
TEST_F (ProcessorTest, AHostLoadReplacedBeforeItWasAppliedAnswersThatItDidNotLoad)
{
    const auto first = savedWithMix (0.25f);
    const auto later = savedWithMix (0.75f);
    auto answer = loadFromAnotherThread (processor(), first);
    ASSERT_TRUE (pendingLoadArrives (processor(), first)) << "the host thread's load never waited";
    EXPECT_TRUE (loadHostState (processor(), later.getData(), static_cast<int> (later.getSize())));
    EXPECT_FALSE (answer.get());
    EXPECT_EQ (user().masterMix.m_value, 0.75f);
}

// A load whose wait runs out before the message thread applied it is not loaded when its call returns: the
// host is not told it was. It stays the host's state, and is applied (and says whether it loaded) later.
TEST_F (ProcessorTest, AHostLoadStillWaitingWhenItsWaitRunsOutIsNotAnsweredAsLoaded)
{
    const auto state = savedWithMix (0.25f);
    auto answer = loadFromAnotherThread (processor(), state);
    EXPECT_FALSE (answer.get());
    juce::MemoryBlock saved;
    processor().getStateInformation (saved);
    EXPECT_TRUE (saved == state) << "a save hands back the load still waiting";
    processor().getHostState().applyPendingLoad();
    EXPECT_EQ (user().masterMix.m_value, 0.25f);
}

// A state a wrapper refuses before the plug-in sees it is named to the user as a refused load is: the status
// says what was wrong, the report what the host's stream did. The document stays as it was.
struct WrapperRefusal
{
    const char* name;
    HostStateRefusal refusal;
    const char* status;
    const char* reportLine;
};

void PrintTo (const WrapperRefusal& refusal, std::ostream* os)
{
    *os << refusal.name;
}

class HostStateRefusals : public ProcessorTest, public ::testing::WithParamInterface<WrapperRefusal>
{
};

TEST_P (HostStateRefusals, SayWhatWasWrong)
{
    user().masterMix.setValue (0.5f, StateUpdateContext (0));
    LoadFeedback feedback (processor());
    refuseHostState (processor(), GetParam().refusal);
    feedback.collect();
    EXPECT_EQ (feedback.status(), ProductTexts::get (GetParam().status));
    EXPECT_TRUE (
        feedback.report().startsWith (ProductTexts::get (LoadReport::errorPresetFailedToLoadHeadline)))
        << feedback.report();
    EXPECT_TRUE (feedback.report().contains (GetParam().reportLine)) << feedback.report();
    EXPECT_EQ (user().masterMix.m_value, 0.5f);
}

const WrapperRefusal wrapperRefusals[] = {
    {"Unseekable", HostStateRefusal::unseekable, "loadPresetFailedUnreadable",
     "The host's stream could not be read from its start."},
    {"Miscounted", HostStateRefusal::miscounted, "loadPresetFailedUnreadable",
     "A read of the host's stream reported a number of bytes it was not asked for."},
    {"TooLarge", HostStateRefusal::tooLarge, LoadReport::loadPresetFailedTooLarge,
     "The host's stream goes on past the most a preset holds."},
};

INSTANTIATE_TEST_SUITE_P (Wrappers, HostStateRefusals, ::testing::ValuesIn (wrapperRefusals),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace wr

namespace wr
{
// A host saves from a thread of its own while the message thread applies the load another host thread gave:
// once that load was accepted, every save hands it back, as its bytes while it waits and as the document it
// made once applied, never the document from before it. Here the save thread holds the user side as a save
// in progress holds it, and saves again and again while the message thread sets about applying the load.
TEST_F (ProcessorTest, ASaveWhileAWaitingLoadIsAppliedHandsBackThatLoad)
{
    const auto before = savedWithMix (0.25f);
    const auto state = savedWithMix (0.75f);
    ASSERT_TRUE (loadHostState (processor(), before.getData(), static_cast<int> (before.getSize())));
    auto answer = loadFromAnotherThread (processor(), state);
    ASSERT_TRUE (pendingLoadArrives (processor(), state)) << "the host thread's load never waited";

    std::atomic<bool> holding{false};
    std::atomic<int> oldDocuments{0}, saves{0};
    std::thread saver (
        [&]
        {
            std::lock_guard<std::recursive_mutex> lock (processor().getHostState().getUserSideLock());
            holding = true;
            // Long enough for the message thread to reach the load; each save is an ordinary host save.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (300);
            while (std::chrono::steady_clock::now() < until)
            {
                juce::MemoryBlock saved;
                processor().getStateInformation (saved);
                ++saves;
                if (!(saved == state))
                    ++oldDocuments;
                std::this_thread::yield();
            }
        });
    while (!holding)
        std::this_thread::yield();
    processor().getHostState().applyPendingLoad();
    saver.join();

    EXPECT_GT (saves.load(), 0);
    EXPECT_EQ (oldDocuments.load(), 0) << "a save handed back the document from before the accepted load";
    EXPECT_TRUE (answer.get());
    EXPECT_EQ (user().masterMix.m_value, 0.75f);
    juce::MemoryBlock saved;
    processor().getStateInformation (saved);
    AudioProcessor reader;
    ASSERT_TRUE (loadHostState (reader, saved.getData(), static_cast<int> (saved.getSize())));
    EXPECT_EQ (reader.getUserDocument().masterMix.m_value, 0.75f);
}
} // namespace wr
