// The Standalone's last session, restored or not, is told as a session, never as a preset: one restored
// with errors says so in its status and its report's headline, one refused says so under what the user
// starts with; both say what became of it (what the Standalone's keeper answers), and a refusal's error lines
// call it a session where a preset's call it a preset.

#include "tests/support/CallingKeeper.h"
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
} // namespace

TEST_F (ProcessorTest, ALastSessionRestoredWithErrorsIsCalledASessionAndKeptAside)
{
    int kept = 0;
    test::CallingKeeper keeper (
        [&kept] (bool restored)
        {
            EXPECT_TRUE (restored);
            ++kept;
            return juce::String ("It was kept as &quot;x&quot;.");
        });
    LoadFeedback feedback (processor());
    const auto state = loadsWithErrors();
    ASSERT_TRUE (
        restoreLastSession (processor(), state.getData(), static_cast<int> (state.getSize()), &keeper));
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

TEST_F (ProcessorTest, ALastSessionRestoredWholeOrWithRepairsIsCalledASessionAndNotKeptAside)
{
    int kept = 0;
    test::CallingKeeper keeper (
        [&kept] (bool)
        {
            ++kept;
            return juce::String ("It was kept.");
        });
    // The session as the Standalone saved it, and the same with a choice its menu cannot show, which the
    // load sets to its last item and names in a warning.
    const auto whole = test::savedHolding (processor(), {});
    const auto repaired = test::savedHolding (processor(), {{"volume/bands/0/volume/lfo/timingMode", 99}});

    const auto words = ProductTexts::get ("lastSessionRestored");
    EXPECT_TRUE (words.isNotEmpty());
    for (const auto* state : {&whole, &repaired})
    {
        LoadFeedback feedback (processor());
        ASSERT_TRUE (
            restoreLastSession (processor(), state->getData(), static_cast<int> (state->getSize()), &keeper));
        feedback.collect();
        EXPECT_EQ (feedback.status(), words);
        EXPECT_FALSE (feedback.report().containsIgnoreCase ("preset")) << feedback.report();
        if (state == &repaired)
        {
            EXPECT_TRUE (feedback.report().startsWith (words + "\nWarnings:\n- Volume Low Timing Mode"))
                << feedback.report();
        }
    }
    // Nothing was lost that the next save would write over: the settings file is not kept aside.
    EXPECT_EQ (kept, 0);
}

TEST_F (ProcessorTest, ALastSessionRefusedSaysWhatBecameOfItUnderWhatTheUserStartsWith)
{
    test::CallingKeeper keeper (
        [] (bool restored)
        {
            EXPECT_FALSE (restored);
            return juce::String ("It was kept as &quot;x&quot;.");
        });
    LoadFeedback feedback (processor());
    const char notAState[] = "abc";
    EXPECT_FALSE (restoreLastSession (processor(), notAState, 3, &keeper));
    feedback.collect();
    EXPECT_EQ (feedback.status(), ProductTexts::get (LoadReport::lastSessionNotRestored));
    EXPECT_TRUE (
        feedback.report().startsWith (ProductTexts::get (LoadReport::lastSessionNotRestored) + "\n" +
                                      ProductTexts::get (LoadReport::lastSessionNotRestoredFreshRack) +
                                      "\n\nIt was kept as &quot;x&quot;.\n\nErrors:"))
        << feedback.report();
}

TEST_F (ProcessorTest, ARefusalsErrorLineNamesWhatWasLoaded)
{
    // What each kind of load is called in its error lines: a host's state is a preset's load, as the
    // status and headline of its refusal say.
    enum class Kind
    {
        preset,
        hostState,
        lastSession
    };
    const auto packedTwice = []
    {
        juce::MemoryBlock once, twice;
        StateContainer::appendZip ("x", 1, once);
        StateContainer::appendZip (static_cast<const char*> (once.getData()) + 6, once.getSize() - 6, twice);
        return twice;
    }();
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        const char* line; // "@" for what the load is called
    };
    const Case cases[] = {
        {"damaged packed data", juce::MemoryBlock ("#zip#\0\1\2\3", 9),
         "The @'s compressed data is damaged."},
        {"data of no kind", juce::MemoryBlock ("hello world", 11),
         "The data (11 bytes) is of no kind a @ is stored in: it begins \"hello world\"."},
        {"UTF-16 text", juce::MemoryBlock ("\xff\xfe<\0?\0", 6),
         "The data is text in UTF-16, and @s are stored as UTF-8 text."},
        {"a gzip file", juce::MemoryBlock ("\x1f\x8b\x08\0\0\0", 6),
         "The data is packed with gzip, and @s are not stored that way."},
        {"a zlib stream without its mark", juce::MemoryBlock ("\x78\x9c\x01\x02", 4),
         "The data is packed without the \"#zip#\" mark that packed @s begin with."},
        {"XML of another root", juce::MemoryBlock ("<Other/>", 8),
         "The data is XML text whose root element is \"Other\", and a @'s is \"PluginState\"."},
        {"XML with a document type", juce::MemoryBlock ("<!DOCTYPE x><PluginState/>", 26),
         "The data is XML text with a document type declaration, which no @ holds."},
        {"packed data packed once more", packedTwice,
         "The packed data holds data packed once more, which no @ holds."},
        // Lines that name no kind read the same for every one.
        {"no bytes", juce::MemoryBlock(), "The data is empty."},
        {"a tree without its version", juce::MemoryBlock ("PluginState\0", 12),
         "Document version not found."},
    };
    for (const auto kind : {Kind::preset, Kind::hostState, Kind::lastSession})
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + (kind == Kind::preset      ? ", a preset"
                                                   : kind == Kind::hostState ? ", a host's state"
                                                                             : ", the last session"));
            LoadFeedback feedback (processor());
            static constexpr char noBytes = 0;
            const void* data = c.bytes.getSize() > 0 ? c.bytes.getData() : &noBytes;
            const auto size = static_cast<int> (c.bytes.getSize());
            bool loaded = true;
            if (kind == Kind::preset)
            {
                WarpelRackStateTransmitter::Request request;
                request.m_data = data;
                request.m_size = size;
                request.m_requester = LoadingRequester::PresetManager;
                loaded = processor().getTransmitter().loadState (request);
            }
            else
                loaded = kind == Kind::hostState ? loadHostState (processor(), data, size)
                                                 : restoreLastSession (processor(), data, size);
            EXPECT_FALSE (loaded);
            feedback.collect();
            const auto errors = feedback.report().fromFirstOccurrenceOf ("\nErrors:\n- ", false, false);
            EXPECT_EQ (errors.upToFirstOccurrenceOf ("\n", false, false),
                       juce::String (c.line).replace ("@", kind == Kind::lastSession ? "session" : "preset"))
                << feedback.report();
            // Only one line: a refusal says why once.
            EXPECT_TRUE (errors.fromFirstOccurrenceOf ("\n", false, false).startsWith ("\n"))
                << feedback.report();
        }
}
} // namespace wr
