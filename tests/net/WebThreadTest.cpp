#include "NetTestSupport.h"
#include "support/TemporaryEnvironment.h"
#include "support/TestHelpers.h"

namespace wr
{
namespace
{
    using test::FakeClock;
    using test::StandIn;
    using test::TestWebThread;

    class WebThreadTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            texts = &test::loadedTexts();
            if (!standIn.isRunning())
                GTEST_SKIP() << "the stand-in web service is started by the CTest fixture";
        }

        std::unique_ptr<TestWebThread> makeWorker (const juce::String& endpoint, const WebLimits& limits = {})
        {
            WebThread::Connection connection;
            connection.endpoint = endpoint;
            connection.limits = limits;
            connection.transport = std::make_unique<CurlTransport> (limits, standIn.getCaFile());
            connection.clock = std::make_unique<FakeClock> (clock);
            return std::make_unique<TestWebThread> (std::move (connection));
        }

        /** A tag of its own for each test, so its requests can be told apart in the stand-in's log. */
        const juce::String& tag() const { return m_tag; }

        std::vector<juce::var> requests (const juce::String& suffix = {}) const
        {
            return standIn.requests (tag() + suffix);
        }

        StandIn standIn;
        FakeClock::Shared clock;
        const Texts* texts = nullptr;

    private:
        const juce::String m_tag = test::tagOfThisRun();
    };

    TEST_F (WebThreadTest, OkAnswersGiveTheirBody)
    {
        auto echo = makeWorker (standIn.endpoint ("echo", tag()));
        const auto result =
            echo->request ("get_username", {{"b", "2"}, {"a", juce::String::fromUTF8 ("\xc3\xa9")}});
        ASSERT_EQ (result.status, WebThread::Result::success) << result.text;
        // The service saw the envelope whole (its digest checked) and the members in order.
        EXPECT_TRUE (result.text.startsWith ("{")) << result.text;
        EXPECT_LT (result.text.indexOf ("\"action\""), result.text.indexOf ("\"a\""));
        EXPECT_LT (result.text.indexOf ("\"a\""), result.text.indexOf ("\"b\""));
        ASSERT_EQ (requests().size(), 1u);
        EXPECT_EQ (requests()[0]["params"]["a"].toString(), juce::String::fromUTF8 ("\xc3\xa9"));

        auto bare = makeWorker (standIn.endpoint ("okbare", tag()));
        const auto empty = bare->request ("x", {});
        EXPECT_EQ (empty.status, WebThread::Result::success);
        EXPECT_EQ (empty.text, "");

        auto utf8 = makeWorker (standIn.endpoint ("utf8", tag()));
        EXPECT_EQ (utf8->request ("x", {}).text, juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"
                                                                         "e \xe2\x98\x83"));
        EXPECT_TRUE (clock.waits.empty());
    }

    TEST_F (WebThreadTest, ServerErrorFailsAtOnceWithItsMessage)
    {
        auto worker = makeWorker (standIn.endpoint ("error", tag()));
        const auto result = worker->request ("x", {});
        EXPECT_EQ (result.status, WebThread::Result::failed);
        EXPECT_EQ (result.text, texts->errorInternetServerError.format ({{"serverResponse", "m"}}));
        EXPECT_TRUE (result.text.contains ("m"));
        EXPECT_EQ (requests().size(), 1u);
        EXPECT_TRUE (clock.waits.empty());
    }

    TEST_F (WebThreadTest, HoldPollsWithGetRequestAfterTenSeconds)
    {
        auto worker = makeWorker (standIn.endpoint ("hold", tag()));
        const auto result = worker->request ("get_db", {{"preset_version", "71"}});
        EXPECT_EQ (result.status, WebThread::Result::success);
        EXPECT_EQ (result.text, "held id");
        EXPECT_EQ (clock.waits, std::vector<int> ({10000}));
        const auto seen = requests();
        ASSERT_EQ (seen.size(), 2u);
        EXPECT_EQ (seen[1]["action"].toString(), "get_request");
        EXPECT_EQ (seen[1]["params"]["request_id"].toString(), "id");
    }

    TEST_F (WebThreadTest, RetriedFailuresWaitAndEndWithTheirText)
    {
        struct Case
        {
            const char* caseName;
            int wait;
            const TextEntry& text;
        };
        const Case cases[] = {
            {"empty", 4000, texts->errorInternetConnectionTimeout},
            {"digest17", 1000, texts->errorInternetConnectionBroken},
        };
        for (const auto& c : cases)
        {
            clock.waits.clear();
            auto worker = makeWorker (standIn.endpoint (c.caseName, tag()));
            const auto result = worker->request ("x", {});
            EXPECT_EQ (result.status, WebThread::Result::failed) << c.caseName;
            EXPECT_EQ (result.text, c.text.text) << c.caseName;
            EXPECT_EQ (clock.waits, std::vector<int> (3, c.wait)) << c.caseName;
            EXPECT_EQ (requests().size(), 4u * (&c - cases + 1)) << c.caseName << ": four attempts";
        }
    }

    TEST_F (WebThreadTest, StopDuringAHoldWaitCancelsAtOnce)
    {
        auto worker = makeWorker (standIn.endpoint ("hold", tag()));
        clock.onWait = [&] { worker->askToStop(); };
        const auto result = worker->request ("x", {});
        EXPECT_EQ (result.status, WebThread::Result::cancelled);
        EXPECT_EQ (result.text, "");
        EXPECT_EQ (requests().size(), 1u) << "no poll after the stop";
    }

    TEST_F (WebThreadTest, RealWaitEndsWhenTheWorkerIsStopped)
    {
        // The product's clock waits on the worker's thread, which a stop wakes. Its waits are made an hour
        // long here, so that a stop that did not wake it could not end within the test's limit.
        struct HourLongWaits final : public WebClock
        {
            juce::int64 nowMs() override { return system.nowMs(); }
            void wait (juce::Thread& thread, int) override { system.wait (thread, 60 * 60 * 1000); }
            SystemWebClock system;
        };
        WebThread::Connection connection;
        connection.endpoint = standIn.endpoint ("hold", tag());
        connection.transport = std::make_unique<CurlTransport> (WebLimits{}, standIn.getCaFile());
        connection.clock = std::make_unique<HourLongWaits>();
        struct Job final : public WebThread
        {
            using WebThread::WebThread;
            void run() override { result = request ("x", {}); }
            Result result;
        } worker ("HoldJob", nullptr, nullptr, std::move (connection));

        worker.start();
        const auto start = juce::Time::getMillisecondCounter();
        while (requests().empty() &&
               juce::Time::getMillisecondCounter() - start < (juce::uint32)test::waitLimitMilliseconds)
            juce::Thread::sleep (5);
        ASSERT_FALSE (requests().empty()) << "the worker never asked";
        juce::Thread::sleep (
            50); // into the wait its answer asks for: a stop before it ends the request as well
        EXPECT_TRUE (worker.stop (test::waitLimitMilliseconds)) << "the stop did not wake the wait";
        EXPECT_EQ (worker.result.status, WebThread::Result::cancelled);
        EXPECT_EQ (requests().size(), 1u) << "no poll after the stop";
    }

    /** Every way the service or the network can misbehave ends in a failure, within the caps of size and
        time. Each case is ended by the cap it tests, whatever the machine's load: the sizes by the bytes that
        arrive, the stalled server by a transfer that makes no progress (the stand-in stalls for 20 s, far
        longer than the stall cap; the whole request may take longer still, so that a slow but moving
        transfer on a loaded machine is never cut by the clock), the endless HOLD by its chain's cap on the
        test's clock. */
    TEST_F (WebThreadTest, HostileAnswersFailWithinTheCaps)
    {
        WebLimits tight;
        tight.maxAnswerBytes = 1024 * 1024;
        tight.maxPayloadBytes = 1024 * 1024;
        tight.requestTimeoutMs = 2 * test::waitLimitMilliseconds;
        tight.stallTimeoutMs = 3000;
        tight.maxHoldChainMs = 60000;

        struct Case
        {
            const char* name;
            juce::String endpoint;
            const TextEntry& text;
        };
        const Case cases[] = {
            {"untrusted certificate",
             standIn.address ("untrusted", "https", "echo", tag(), "connect_2022/v1.py"),
             texts->errorInternetNoConnection},
            {"HTTPS to the plain port",
             standIn.address ("plain", "https", "echo", tag(), "connect_2022/v1.py"),
             texts->errorInternetNoConnection},
            {"plain HTTP endpoint", standIn.address ("plain", "http", "echo", tag(), "connect_2022/v1.py"),
             texts->errorInternetNoConnection},
            {"redirect to http://", standIn.endpoint ("redirect", tag()), texts->errorInternetNoConnection},
            {"oversize answer", standIn.endpoint ("oversize", tag()), texts->errorInternetProtocolError},
            {"decompression bomb", standIn.endpoint ("bomb", tag()), texts->errorInternetProtocolError},
            {"stalled server", standIn.endpoint ("stall", tag()), texts->errorInternetConnectionTimeout},
            {"endless HOLD", standIn.endpoint ("endlesshold", tag()), texts->errorInternetConnectionTimeout},
        };
        // (A stalled server that the stall cap missed would close the connection after its 20 s and end in
        // "no connection" after the retries, not in a time-out.)
        for (const auto& c : cases)
        {
            auto worker = makeWorker (c.endpoint, tight);
            const auto result = worker->request ("x", {});
            EXPECT_EQ (result.status, WebThread::Result::failed) << c.name;
            EXPECT_EQ (result.text, c.text.text) << c.name;
        }

        // Nothing went out in plain text: the plain listener saw no request of this test.
        for (const auto& entry : requests())
            EXPECT_NE (entry["listener"].toString(), "plain") << juce::JSON::toString (entry, true);
        // The endless HOLD chain polled within its cap: 60 s of 10 s waits.
        int holds = 0;
        for (const auto& entry : requests())
            holds += entry["case"].toString() == "endlesshold" ? 1 : 0;
        EXPECT_LE (holds, 7);
    }

    class DownloadTest : public WebThreadTest
    {
    protected:
        juce::URL fileUrl (const char* caseName, int bytes) const
        {
            return juce::URL (standIn.address ("https", "https", caseName, tag(), juce::String (bytes)));
        }

        test::TemporaryFolder folder;
    };

    TEST_F (DownloadTest, SizesAndStatusesDecide)
    {
        auto worker = makeWorker ({});
        const auto target = folder.getChildFile ("sub/dir/file.wav");

        struct Case
        {
            const char* name;
            juce::URL url;
            const TextEntry* text; // none: success
        };
        const Case cases[] = {
            {"one byte short of 10 KB", fileUrl ("file", 10239), &texts->errorInternetUnknownError},
            {"no length announced", fileUrl ("nolength", 20000), &texts->errorInternetNoConnection},
            {"404", fileUrl ("missing", 0), &texts->errorInternet404},
            {"an error page", fileUrl ("failing", 0), &texts->errorInternetUnknownError},
            {"plain http", juce::URL (standIn.address ("plain", "http", "file", tag(), "20000")),
             &texts->errorInternetNoConnection},
            {"redirect to http", fileUrl ("redirect", 20000), &texts->errorInternetNoConnection},
            {"10 KB", fileUrl ("file", 10240), nullptr},
        };
        for (const auto& c : cases)
        {
            const auto result = worker->download (c.url, target, 10);
            EXPECT_EQ (result.status,
                       c.text == nullptr ? WebThread::Result::success : WebThread::Result::failed)
                << c.name;
            EXPECT_EQ (result.text, c.text == nullptr ? juce::String() : c.text->text) << c.name;
            EXPECT_EQ (target.existsAsFile(), c.text == nullptr) << c.name << ": only a good download writes";
        }
        EXPECT_EQ (target.getSize(), 10240);
        EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1)
            << "no temporary file left";
    }

    TEST_F (DownloadTest, AFailureKeepsTheOldTarget)
    {
        auto worker = makeWorker ({});
        const auto target = folder.getChildFile ("old.wav");
        ASSERT_TRUE (target.replaceWithText ("old content"));
        for (const auto* caseName : {"missing", "failing", "nolength"})
        {
            EXPECT_EQ (worker->download (fileUrl (caseName, 20000), target, 10).status,
                       WebThread::Result::failed);
            EXPECT_EQ (target.loadFileAsString(), "old content") << caseName;
        }

        WebLimits small;
        small.maxDownloadBytes = 15000;
        auto capped = makeWorker ({}, small);
        EXPECT_EQ (capped->download (fileUrl ("file", 20000), target, 10).text,
                   texts->errorInternetUnknownError.text);
        EXPECT_EQ (target.loadFileAsString(), "old content");
    }
} // namespace
} // namespace wr
