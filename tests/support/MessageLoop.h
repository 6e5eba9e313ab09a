#pragma once

// Runs JUCE's message loop step by step on the test's thread (the message thread), for tests of code that
// posts to the message thread: watchers, loaders, timers.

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
} // namespace wr::test
