#pragma once

#include <juce_core/juce_core.h>

namespace wr
{
/** The time and the waits of the web workers, so that a stand-in can run them without waiting. */
class WebClock
{
public:
    virtual ~WebClock() = default;

    /** Wall-clock milliseconds since 1970. */
    virtual juce::int64 nowMs() = 0;

    /** Waits on the worker's thread for `ms` or until the thread is woken (a stop). */
    virtual void wait (juce::Thread& thread, int ms) = 0;
};

/** The system's clock and the thread's own interruptible wait. */
class SystemWebClock final : public WebClock
{
public:
    juce::int64 nowMs() override { return juce::Time::currentTimeMillis(); }
    void wait (juce::Thread& thread, int ms) override { thread.wait (ms); }
};
} // namespace wr
