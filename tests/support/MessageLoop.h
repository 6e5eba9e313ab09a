#pragma once

// Runs JUCE's message loop step by step on the test's thread (the message thread), for tests of code that
// posts to the message thread: watchers, loaders, timers.

#include "support/TestHelpers.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// The platform message loop's single step (JUCE's own; modal loops are switched off in this build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace wr::test
{
/** Runs the message loop on this thread for at most the given time, or until the predicate holds. */
inline void runMessageLoop (int milliseconds, const std::function<bool()>& until = {})
{
    // Without a message manager JUCE's single step finds no run loop and spins for ever: this thread becomes
    // the message thread if none exists yet.
    juce::MessageManager::getInstance();
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);

    while (juce::Time::getMillisecondCounter() < end)
    {
        if (until && until())
            return;

        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
    }
}

/** Runs the message loop on this thread until the predicate holds, and says whether it did: waits on what
    another thread or a timer is to do, for as long as that takes on a slow machine (see
    waitLimitMilliseconds). A fixed time with runMessageLoop only shows that nothing more arrives. */
inline bool runMessageLoopUntil (const std::function<bool()>& done,
                                 int limitMilliseconds = waitLimitMilliseconds)
{
    runMessageLoop (limitMilliseconds, done);
    return done();
}
} // namespace wr::test
