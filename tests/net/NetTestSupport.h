#pragma once

// What the network tests share: the stand-in web service started by the CTest fixture, a clock whose waits
// pass at once, and a web worker whose requests the test makes on its own thread.

#include "net/WebThread.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

namespace wr::test
{
/** The stand-in service (tests/net/server) of this test run. */
class StandIn
{
public:
    StandIn()
    {
        const auto* folder = std::getenv ("WR_WEB_SERVICE_STAND_IN");
        if (folder == nullptr)
            return;
        m_folder = juce::File (folder);
        m_ports = juce::JSON::parse (m_folder.getChildFile ("ports.json"));
    }

    bool isRunning() const { return m_ports.isObject(); }
    int port (const char* listener) const { return (int)m_ports[listener]; }
    juce::File getCaFile() const { return m_folder.getChildFile ("ca.pem"); }

    /** An address on a listener ("https", "untrusted", "plain"), of a case, for a test's tag. */
    juce::String address (const char* listener, const juce::String& scheme, const juce::String& caseName,
                          const juce::String& tag, const juce::String& rest) const
    {
        return scheme + "://127.0.0.1:" + juce::String (port (listener)) + "/" + caseName + "/" + tag + "/" +
               rest;
    }

    juce::String endpoint (const juce::String& caseName, const juce::String& tag) const
    {
        return address ("https", "https", caseName, tag, "connect_2022/v1.py");
    }

    /** The requests of a tag that reached the stand-in, in arrival order. */
    std::vector<juce::var> requests (const juce::String& tag) const
    {
        std::vector<juce::var> found;
        juce::StringArray lines;
        m_folder.getChildFile ("requests.log").readLines (lines);
        for (const auto& line : lines)
        {
            const auto entry = juce::JSON::parse (line);
            if (entry["tag"].toString() == tag)
                found.push_back (entry);
        }
        return found;
    }

private:
    juce::File m_folder;
    juce::var m_ports;
};

/** A tag for the running test's requests of this run alone: the stand-in's log outlives a run, and a test run
    again (ctest --repeat) must not count the requests of its earlier runs. Taken once per test, when its
    fixture is made. */
inline juce::String tagOfThisRun()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return juce::String (info->test_suite_name()) + "." + info->name() + "." + juce::Uuid().toString();
}

/** Time that moves only when the code waits: every wait passes at once and is recorded. */
class FakeClock final : public WebClock
{
public:
    struct Shared
    {
        std::atomic<juce::int64> now{1700000000000};
        std::vector<int> waits;
        std::function<void()> onWait;
    };

    explicit FakeClock (Shared& shared) : m_shared (&shared) {}

    juce::int64 nowMs() override { return m_shared->now; }

    void wait (juce::Thread&, int ms) override
    {
        m_shared->waits.push_back (ms);
        m_shared->now += ms;
        if (m_shared->onWait)
            m_shared->onWait();
    }

private:
    Shared* m_shared;
};

/** A web worker without a job, whose requests and downloads the test makes itself. */
class TestWebThread final : public WebThread
{
public:
    explicit TestWebThread (Connection connection)
        : WebThread ("TestWeb", nullptr, nullptr, std::move (connection))
    {
    }
    void run() override {}
    void askToStop() { getThread().signalThreadShouldExit(); }
};

/** Loads the built-in text catalogue once, so that failure texts are the real ones. */
inline const Texts& loadedTexts()
{
    TextCatalogue::initialiseFromPreferences();
    return Texts::get();
}
} // namespace wr::test

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/EventFactory.h"

#include <mutex>

namespace wr::test
{
/** An event factory that keeps what is posted on it, from any thread. */
class RecordingEventFactory final : public EventFactory
{
public:
    struct Posted
    {
        ActionId id;
        juce::String text;
    };

    RecordingEventFactory() : EventFactory (m_dispatcher) {}

    void postEvent (const Event& event, LinkableTaskFactory*) override
    {
        const std::lock_guard<std::mutex> lock (m_lock);
        m_posted.push_back ({event.getId(), event.getStringValue()});
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock (m_lock);
        m_posted.clear();
    }

    std::vector<Posted> posted() const
    {
        const std::lock_guard<std::mutex> lock (m_lock);
        return m_posted;
    }

    std::vector<juce::String> reports() const
    {
        std::vector<juce::String> found;
        for (const auto& p : posted())
            if (p.id == reportActionId)
                found.push_back (p.text);
        return found;
    }

private:
    EventDispatcher m_dispatcher;
    mutable std::mutex m_lock;
    std::vector<Posted> m_posted;
};
} // namespace wr::test
