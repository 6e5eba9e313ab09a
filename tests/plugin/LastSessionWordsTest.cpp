// The Standalone's last session, restored or not, is told as a session, never as a preset: one restored
// with errors says so in its status and its report's headline, and one refused says, under what the user
// starts with; both say what became of it (what the Standalone's keeper answers).

#include "LoadFeedback.h"
#include "ProcessorFixture.h"

#include "plugin/context/ProductTexts.h"
#include "plugin/processor/HostState.h"
#include "plugin/processor/HostStateCalls.h"
#include "state/persist/LoadReport.h"
#include "state/persist/PluginStateTraits.h"
#include "state/persist/StateContainer.h"

namespace wr
{
using wr::test::LoadFeedback;
using wr::test::ProcessorTest;

namespace
{
    /** A fresh document that says it is of an older version whose upgrade it does not hold: it loads, with
        errors. */
    juce::MemoryBlock loadsWithErrors()
    {
        auto tree = PluginStateTraits::encode (*PluginStateTraits::createDocument(),
                                               PluginStateTraits::createServices());
        tree.setProperty ("version", "30", nullptr);
        tree.getChildWithProperty ("id", "metaData")
            .getChildWithProperty ("id", "version")
            .setProperty ("value", "30", nullptr);
        juce::MemoryBlock bytes;
        StateContainer::appendBinary (tree, bytes);
        return bytes;
    }

    /** The keeper for the length of a test. */
    struct InstalledKeeper
    {
        explicit InstalledKeeper (HostState::SessionKeeper keeper)
        {
            HostState::setSessionKeeper (std::move (keeper));
        }
        ~InstalledKeeper() { HostState::setSessionKeeper ({}); }
    };
} // namespace

TEST_F (ProcessorTest, ALastSessionRestoredWithErrorsIsCalledASessionAndKeptAside)
{
    int kept = 0;
    const InstalledKeeper keeper (
        [&kept] (bool restored)
        {
            EXPECT_TRUE (restored);
            ++kept;
            return juce::String ("It was kept as &quot;x&quot;.");
        });
    LoadFeedback feedback (processor());
    const auto state = loadsWithErrors();
    ASSERT_TRUE (restoreLastSession (processor(), state.getData(), static_cast<int> (state.getSize())));
    feedback.collect();
    const auto words = ProductTexts::get ("lastSessionRestoredWithErrors");
    EXPECT_TRUE (words.isNotEmpty());
    EXPECT_EQ (feedback.status(), words);
    EXPECT_EQ (feedback.report().upToFirstOccurrenceOf ("\n", false, false), words) << feedback.report();
    EXPECT_FALSE (feedback.report().containsIgnoreCase ("preset")) << feedback.report();
    // What it could not read would be lost at the next save: it is kept aside, and the report says where.
    EXPECT_EQ (kept, 1);
    EXPECT_TRUE (feedback.report().startsWith (words + "\nIt was kept as &quot;x&quot;.\n\nErrors:"))
        << feedback.report();

    // The same document from a host is still a preset's load, and nothing is kept aside.
    LoadFeedback host (processor());
    ASSERT_TRUE (loadHostState (processor(), state.getData(), static_cast<int> (state.getSize())));
    host.collect();
    EXPECT_EQ (host.status(), ProductTexts::get (LoadReport::loadPresetWithErrors));
    EXPECT_FALSE (host.report().contains ("kept")) << host.report();
    EXPECT_EQ (kept, 1);
}

TEST_F (ProcessorTest, ALastSessionRefusedSaysWhatBecameOfItUnderWhatTheUserStartsWith)
{
    const InstalledKeeper keeper (
        [] (bool restored)
        {
            EXPECT_FALSE (restored);
            return juce::String ("It was kept as &quot;x&quot;.");
        });
    LoadFeedback feedback (processor());
    const char notAState[] = "abc";
    EXPECT_FALSE (restoreLastSession (processor(), notAState, 3));
    feedback.collect();
    EXPECT_EQ (feedback.status(), ProductTexts::get (LoadReport::lastSessionNotRestored));
    EXPECT_TRUE (
        feedback.report().startsWith (ProductTexts::get (LoadReport::lastSessionNotRestored) + "\n" +
                                      ProductTexts::get (LoadReport::lastSessionNotRestoredFreshRack) +
                                      "\n\nIt was kept as &quot;x&quot;.\n\nErrors:"))
        << feedback.report();
}
} // namespace wr
