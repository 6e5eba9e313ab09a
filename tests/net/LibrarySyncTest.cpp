/*
 * Runs one whole library sync against an in-process service, using a real preset manager and its
 * database. A change is queued in the database first, then the sync is started and the message
 * loop runs until the worker has ended and the user name has arrived. The requests recorded by the
 * service then show what was sent.
 */
#include "NetTestSupport.h"
#include "ScriptedService.h"
#include "net/LibrarySync.h"
#include "resources/constants/PreferenceKeys.h"
#include "state/context/BaseContext.h"
#include "support/MessageLoop.h"
#include "support/TemporaryEnvironment.h"

namespace wr
{
namespace
{
    struct NoCustomColumn final : CustomPresetColumnHandler
    {
        juce::String getColumnValue (const PluginState&) const override { return {}; }
        std::shared_ptr<DatabaseDynamicTableRowFilter<Preset>>
        createColumnFilter (DatabaseDynamicTableFilter&) override
        {
            return {};
        }
    };

    TEST (LibrarySync, RunsOnThePresetManagersLibrary)
    {
        test::loadedTexts();
        // Creates the message manager on this thread, which later runs the loop.
        juce::MessageManager::getInstance();
        test::TemporaryConfigHome preferences;
        // Declared before the manager and the sync, so it is destroyed after them.
        test::TemporaryFolder folder;
        BaseContext context{std::make_unique<BaseContextData>()};
        const PresetManager::SoundFileFolders folders{{"noise", "files"}, {"reverb", "files_reverb"}};
        PresetManager manager (context, std::make_unique<NoCustomColumn>(), {}, folders, nullptr,
                               folder.getFolder());

        auto transport = std::make_unique<test::ScriptedService> (
            [] (const test::ScriptedService::Request& r)
            { return r.action == "get_username" ? juce::String ("OK\nRain") : juce::String ("OK\n"); });
        // Taken before the pointer is moved away: the move changes the owner, not the object, so
        // the reference still reaches the recorded requests.
        auto& service = *transport;
        WebThread::Connection connection;
        connection.endpoint = "https://service.test/connect_2022/v1.py";
        connection.transport = std::move (transport);
        auto sync = createLibrarySync (context, manager, folders, std::move (connection));

        LibraryCommandTableQueue (manager.getDatabase())
            .putUpdates ({"presets", "0123456789abcdef0123456789abcdef", ""}, {{"liked", "1"}});
        manager.m_syncAccount = "user@example.com";
        ASSERT_TRUE (sync->startSync());
        // Waits for both, since the worker's end alone does not show that the name has reached the
        // manager.
        ASSERT_TRUE (test::runMessageLoopUntil (
            [&] { return !sync->isRunning() && manager.m_userName.m_value == "Rain"; }));

        EXPECT_EQ (service.requests ("get_username").size(), 1u);
        // Stops the test on a wrong count, because the next line reads the first entry.
        ASSERT_EQ (service.requests ("queue").size(), 1u) << "the manager's queued change went up";
        EXPECT_EQ (service.requests ("queue")[0].parameters.at ("column_liked"), "1");
        EXPECT_EQ (sync->getLibrary().soundFileFolders.at ("reverb"), folder.getChildFile ("files_reverb"));
        sync->stop (test::waitLimitMilliseconds);
    }
} // namespace
} // namespace wr
