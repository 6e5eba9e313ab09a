#include "NetTestSupport.h"
#include "net/UpdateCheck.h"
#include "resources/constants/PreferenceKeys.h"
#include "support/TemporaryEnvironment.h"
#include "support/TestHelpers.h"

namespace wr
{
namespace
{
    using test::FakeClock;

    class UpdateCheckTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            test::loadedTexts();
            if (!standIn.isRunning())
                GTEST_SKIP() << "the stand-in web service is started by the CTest fixture";
        }

        std::unique_ptr<UpdateCheck> makeCheck (const char* caseName)
        {
            WebThread::Connection connection;
            connection.endpoint = standIn.endpoint (caseName, tag());
            connection.transport = std::make_unique<CurlTransport> (WebLimits{}, standIn.getCaFile());
            connection.clock = std::make_unique<FakeClock> (clock);
            return std::make_unique<UpdateCheck> (nullptr, &events, std::move (connection));
        }

        const juce::String& tag() const { return m_tag; }
        size_t checksSent() const { return standIn.requests (tag()).size(); }
        juce::int64 nowSeconds() const { return clock.now / 1000; }
        size_t newsEvents() const
        {
            size_t count = 0;
            for (const auto& p : events.posted())
                count += p.id == updateCheckFinishedActionId ? 1 : 0;
            return count;
        }

        const juce::String news = juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f"
                                                          "e \xe2\x98\x83");
        test::TemporaryConfigHome preferences;
        test::StandIn standIn;
        test::RecordingEventFactory events;
        FakeClock::Shared clock;

    private:
        const juce::String m_tag = test::tagOfThisRun();
    };

    TEST_F (UpdateCheckTest, FirstCheckSendsAndStoresTheNews)
    {
        auto check = makeCheck ("utf8");
        check->run();
        ASSERT_EQ (checksSent(), 1u);
        EXPECT_EQ (standIn.requests (tag())[0]["action"].toString(), "check_for_update");
        EXPECT_EQ (PreferenceKeys::lastUpdateCheck.getValue(), juce::String (nowSeconds()));
        EXPECT_EQ (PreferenceKeys::lastUpdateCheckWorked.getValue(), "Y");
        EXPECT_EQ (PreferenceKeys::lastUpdateCheckMessage.getValue(), news);
        EXPECT_EQ (check->getMessage(), news);
        EXPECT_EQ (newsEvents(), 1u);

        // The same news again: nothing new to tell.
        PreferenceKeys::lastUpdateCheck.setValue ({});
        auto again = makeCheck ("utf8");
        again->run();
        EXPECT_EQ (checksSent(), 2u);
        EXPECT_EQ (newsEvents(), 1u);
    }

    TEST_F (UpdateCheckTest, IntervalsDependOnTheLastResult)
    {
        struct Case
        {
            const char* name;
            juce::int64 secondsAgo;
            const char* worked;
            bool sends;
        };
        const Case cases[] = {
            {"success an hour ago", 3600, "Y", false},   {"success 48 h ago", 48 * 3600, "Y", true},
            {"failure 29 min ago", 29 * 60, "N", false}, {"failure 30 min ago", 30 * 60, "N", true},
            {"a time in the future", -3600, "Y", true},
        };
        size_t sent = 0;
        for (const auto& c : cases)
        {
            PreferenceKeys::lastUpdateCheck.setValue (juce::String (nowSeconds() - c.secondsAgo));
            PreferenceKeys::lastUpdateCheckWorked.setValue (c.worked);
            makeCheck ("okbare")->run();
            sent += c.sends ? 1 : 0;
            EXPECT_EQ (checksSent(), sent) << c.name;
        }
    }

    TEST_F (UpdateCheckTest, FailureIsRecordedAndKeepsTheMessage)
    {
        PreferenceKeys::lastUpdateCheckMessage.setValue ("known");
        auto check = makeCheck ("error");
        check->run();
        EXPECT_EQ (PreferenceKeys::lastUpdateCheckWorked.getValue(), "N");
        EXPECT_EQ (check->getMessage(), "known");
        EXPECT_EQ (newsEvents(), 0u);
        EXPECT_TRUE (events.reports().empty()) << "a failed check is not shown";
    }

    TEST_F (UpdateCheckTest, OverlongNewsIsCapped)
    {
        PreferenceKeys::lastUpdateCheckMessage.setValue (juce::String::repeatedString ("x", 100000));
        auto check = makeCheck ("okbare");
        EXPECT_EQ (check->getMessage().length(), UpdateCheck::maxMessageLength);
    }

    TEST_F (UpdateCheckTest, StartsOncePerInstance)
    {
        auto check = makeCheck ("utf8");
        EXPECT_TRUE (check->startOnce());
        EXPECT_FALSE (check->startOnce());
        const auto start = juce::Time::getMillisecondCounter();
        while ((check->isRunning() || newsEvents() == 0) &&
               juce::Time::getMillisecondCounter() - start < (juce::uint32)test::waitLimitMilliseconds)
            juce::Thread::sleep (5);
        EXPECT_FALSE (check->startOnce());
        EXPECT_EQ (checksSent(), 1u);
    }

    TEST_F (UpdateCheckTest, TheMessageCanBeReadWhileTheCheckReplacesIt)
    {
        // Run under ThreadSanitizer, this shows the reader and the worker share the message safely.
        auto check = makeCheck ("utf8");
        check->startOnce();
        juce::String seen;
        while (check->isRunning())
            seen = check->getMessage();
        EXPECT_EQ (check->getMessage(), news);
    }
} // namespace
} // namespace wr
