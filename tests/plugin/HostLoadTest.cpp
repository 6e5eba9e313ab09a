#include "ProcessorFixture.h"

#include "plugin/processor/HostState.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace wr
{
using wr::test::ProcessorTest;

namespace
{
    /** The state a processor saves for a host with its master mix at `mix`. */
    juce::MemoryBlock savedWithMix (float mix)
    {
        AudioProcessor source;
        source.getUserDocument().masterMix.setValue (mix, StateUpdateContext (0));
        juce::MemoryBlock saved;
        source.getStateInformation (saved);
        return saved;
    }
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
} // namespace wr
