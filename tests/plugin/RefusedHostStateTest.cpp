// A host's state written by a later version is refused, and kept: until the document changes, a save hands
// it back as the host gave it, so that a project opened in an older build and saved there keeps it; whatever
// changes the document (an edit, a host parameter, a preset, another host state) ends that. And a save on a
// host's thread never hands back the document from before a load the message thread has taken up.

#include "tests/support/SavedSettings.h"
#include "LoadFeedback.h"
#include "ProcessorFixture.h"

#include "plugin/context/ProductTexts.h"
#include "plugin/processor/HostState.h"
#include "plugin/processor/HostStateCalls.h"
#include "state/persist/LoadReport.h"
#include "state/persist/StateContainer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <tuple>

// Memory that runs short, as a C++ heap that runs out refuses it: while a `ShortOfMemory` lives, operator new
// throws std::bad_alloc for every block of at least its size that its thread asks for. (Not under a
// sanitizer, which owns operator new; clang 14 names no thread sanitizer by a macro, so the build's flag is
// read too.)
#if defined(WR_SANITIZED_BUILD) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define WR_SHORT_OF_MEMORY 0
#else
#define WR_SHORT_OF_MEMORY 1
namespace
{
thread_local std::size_t t_shortOfMemoryFrom = 0;
thread_local std::int64_t t_shortOfMemoryRefusals = 0;

// Not inlined: a caller that saw malloc under operator new would take its operator delete for a mismatch.
__attribute__ ((noinline)) void* allocateUnlessShortOfMemory (std::size_t size)
{
    if (t_shortOfMemoryFrom != 0 && size >= t_shortOfMemoryFrom)
    {
        ++t_shortOfMemoryRefusals;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

__attribute__ ((noinline)) void* operator new (std::size_t size)
{
    return allocateUnlessShortOfMemory (size);
}

__attribute__ ((noinline)) void* operator new[] (std::size_t size)
{
    return allocateUnlessShortOfMemory (size);
}
#endif

namespace wr
{
using wr::test::LoadFeedback;
using wr::test::ProcessorTest;

namespace
{
    using test::savedWithMix;

    /** The tree a saved state holds. */
    juce::ValueTree treeOf (const juce::MemoryBlock& state)
    {
        const auto prefix = std::strlen (StateContainer::zipPrefix) + 1;
        juce::MemoryBlock raw;
        StateContainer::inflateZlib (static_cast<const char*> (state.getData()) + prefix,
                                     state.getSize() - prefix, raw);
        return StateContainer::readBinary (raw.getData(), raw.getSize());
    }

    juce::MemoryBlock stateOf (const juce::ValueTree& tree)
    {
        juce::MemoryBlock state;
        StateContainer::appendZip (tree, state);
        return state;
    }

    /** A state as a later version writes it: a version this build does not know, with the master mix at
        `mix`. */
    juce::MemoryBlock ofALaterVersion (float mix)
    {
        auto tree = treeOf (savedWithMix (mix));
        EXPECT_TRUE (tree.hasProperty ("version"));
        tree.setProperty ("version", "999", nullptr);
        return stateOf (tree);
    }

    /** The master mix the state holds, as a fresh instance reads it; -1 where it does not load. */
    float mixIn (const juce::MemoryBlock& state)
    {
        AudioProcessor reader;
        if (!loadHostState (reader, state.getData(), static_cast<int> (state.getSize())))
            return -1.0f;
        return reader.getUserDocument().masterMix.m_value;
    }

    juce::MemoryBlock saved (AudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    bool load (AudioProcessor& processor, const juce::MemoryBlock& state)
    {
        return loadHostState (processor, state.getData(), static_cast<int> (state.getSize()));
    }

    StateUpdateContext userEdit()
    {
        return StateUpdateContext::make (StateUpdateContext::Kind::user);
    }

    /** Whether a change marks the document changed (the user's own changes), or is not asked. */
    enum class Marks
    {
        notAsked,
        unchanged,
        changed
    };

    /** What happens after the refusal, and what a save hands back then: the refused state itself, or the
        document with its master mix at `mix`. `before`, where given, sets the document up before the
        refusal. A user's change that the save takes for no edit of the document leaves it unmarked too,
        and one that ends the refused state marks it. */
    struct Afterwards
    {
        const char* name;
        std::function<void (AudioProcessor&, std::function<void()> drain)> change;
        bool handsBackTheRefusedState;
        float mix;
        std::function<void (AudioProcessor&)> before = {};
        Marks marks = Marks::notAsked;
    };

    /** A user's edit of a simple node, as a control makes it, passed on to the audio side. */
    template <class Node, class Value>
    void userSets (Node& node, Value value, const std::function<void()>& drain)
    {
        node.getSimpleModifier()->setValue (value, userEdit());
        drain();
    }

    void PrintTo (const Afterwards& afterwards, std::ostream* os)
    {
        *os << afterwards.name;
    }

    const Afterwards afterwardsCases[] = {
        {"NothingChanges", [] (AudioProcessor&, auto) {}, true, 0.0f},
        {"TheMessageThreadRuns",
         [] (AudioProcessor& p, auto drain)
         {
             drain();
             p.timerCallback();
         },
         true, 0.0f},
        // Which module, section, band and wave page the editor shows is stored, but choosing one is no
        // edit: the project's state is still the later version's.
        {"TheUserShowsAnotherModule",
         [] (AudioProcessor& p, auto drain) {
             userSets (p.getUserDocument().selectedSection, SectionId{WarpelId::Filter, 0}, drain);
         },
         true,
         0.0f,
         {},
         Marks::unchanged},
        {"TheUserShowsAnotherSection",
         [] (AudioProcessor& p, auto drain) {
             userSets (p.getUserDocument().selectedSection, SectionId{firstWarpelId, 1}, drain);
         },
         true,
         0.0f,
         {},
         Marks::unchanged},
        {"TheUserShowsAnotherBand",
         [] (AudioProcessor& p, auto drain)
         { userSets (p.getUserDocument().filter.split.selectedBand, Defs::Band::Low, drain); },
         true,
         0.0f,
         {},
         Marks::unchanged},
        {"TheUserTurnsAWaveBrowsersPage",
         [] (AudioProcessor& p, auto drain)
         { userSets (p.getUserDocument().filter.selectedWaveGroup, 2, drain); },
         true,
         0.0f,
         {},
         Marks::unchanged},
        // What the displays show leaves the audio as it is: how the Oscilloscope draws the channels, whether
        // it and the Volume show the sidechain's trace, and the Oscilloscope's display gain.
        {"TheUserShowsTheOscilloscopesLeftChannel",
         [] (AudioProcessor& p, auto drain)
         { userSets (p.getUserDocument().oscilloscope.viewMode, OscilloscopeWarpelViewMode::Left, drain); },
         true,
         0.0f,
         {},
         Marks::unchanged},
        {"TheUserHidesTheOscilloscopesSidechain",
         [] (AudioProcessor& p, auto drain)
         { userSets (p.getUserDocument().oscilloscope.showSidechain, 0, drain); },
         true,
         0.0f,
         {},
         Marks::unchanged},
        {"TheUserTurnsTheOscilloscopesGainUp",
         [] (AudioProcessor& p, auto drain)
         { userSets (p.getUserDocument().oscilloscope.gain, 1.0f, drain); },
         true,
         0.0f,
         {},
         Marks::unchanged},
        {"TheUserHidesTheVolumesSidechain",
         [] (AudioProcessor& p, auto drain)
         { userSets (p.getUserDocument().volume.showSidechain, 0, drain); },
         true,
         0.0f,
         {},
         Marks::unchanged},
        // Beside them, what the module does is an edit.
        {"TheUserTurnsTheVolumesGainDown",
         [] (AudioProcessor& p, auto drain)
         { userSets (p.getUserDocument().volume.getTypedBand (1)->gain, 0.25f, drain); },
         false,
         1.0f,
         {},
         Marks::changed},
        // The user's preset is marked changed by the choice, and is not.
        {"TheUserShowsAnotherBandOfAPreset",
         [] (AudioProcessor& p, auto drain)
         { userSets (p.getUserDocument().filter.split.selectedBand, Defs::Band::Low, drain); },
         true, 0.0f,
         [] (AudioProcessor& p) { PluginStateTraits::setProgramTag (p.getUserDocument(), "Pad"); }},
        // A soloed band is what is heard: showing another one while it is soloed changes the sound.
        {"TheUserShowsAnotherBandWhileTheShownOneIsSoloed",
         [] (AudioProcessor& p, auto drain)
         { userSets (p.getUserDocument().filter.split.selectedBand, Defs::Band::Low, drain); },
         false, 1.0f,
         [] (AudioProcessor& p)
         {
             auto& document = p.getUserDocument();
             document.filter.split.soloSelectedBand.setValue (1, StateUpdateContext (0));
             // As a save into the library leaves it: unchanged since.
             document.metaData.pluginStateDirty.getSimpleModifier()->setValue (false,
                                                                               StateUpdateContext (0x20003));
         },
         Marks::changed},
        {"TheUserEdits",
         [] (AudioProcessor& p, auto drain)
         {
             p.getUserDocument().masterMix.getSimpleModifier()->setValue (0.25f, userEdit());
             drain();
         },
         false,
         0.25f,
         {},
         Marks::changed},
        {"TheHostSetsAParameterOnItsWay",
         [] (AudioProcessor& p, auto) { p.getDawParameter (3)->setValue (0.25f); }, false, 0.25f},
        {"TheHostSetsAParameterTaken",
         [] (AudioProcessor& p, auto drain)
         {
             p.getDawParameter (3)->setValue (0.25f);
             drain();
         },
         false, 0.25f},
        {"APresetIsLoaded",
         [] (AudioProcessor& p, auto)
         {
             const auto preset = savedWithMix (0.25f);
             WarpelRackStateTransmitter::Request request;
             request.m_data = preset.getData();
             request.m_size = static_cast<int> (preset.getSize());
             request.m_requester = LoadingRequester::PresetManager;
             EXPECT_TRUE (p.getTransmitter().loadState (request));
         },
         false, 0.25f},
        {"TheHostLoadsAState", [] (AudioProcessor& p, auto) { EXPECT_TRUE (load (p, savedWithMix (0.25f))); },
         false, 0.25f},
        // The document is as it was, and the host's latest state is no later version's.
        {"TheHostLoadsADamagedState",
         [] (AudioProcessor& p, auto) { EXPECT_FALSE (load (p, juce::MemoryBlock ("#zip#\0\1\2\3", 9))); },
         false, 1.0f},
        // Likewise a state the wrapper refused before the plug-in saw it (a host's stream too large).
        {"TheWrapperRefusesAHostState",
         [] (AudioProcessor& p, auto drain)
         {
             refuseHostState (p, HostStateRefusal::tooLarge);
             drain();
         },
         false, 1.0f},
    };

    class RefusedLaterState : public ProcessorTest, public ::testing::WithParamInterface<Afterwards>
    {
    };

    TEST_P (RefusedLaterState, IsHandedBackUntilTheDocumentChanges)
    {
        if (GetParam().before)
        {
            GetParam().before (processor());
            drain();
        }
        const auto later = ofALaterVersion (0.75f);
        {
            LoadFeedback feedback (processor());
            EXPECT_FALSE (load (processor(), later));
            feedback.collect();
            EXPECT_EQ (feedback.status(), ProductTexts::get (LoadReport::loadPresetFailedNewerVersion));
        }
        EXPECT_EQ (user().masterMix.m_value, 1.0f);
        // Saved back to back, as hosts save (VST3: the component's state, then the project's own).
        EXPECT_EQ (saved (processor()), later);
        EXPECT_EQ (saved (processor()), later);

        if (GetParam().marks != Marks::notAsked)
        {
            ASSERT_FALSE (user().metaData.pluginStateDirty.m_value) << "marked changed before the change";
        }
        GetParam().change (processor(), [this] { drain(); });
        if (GetParam().marks != Marks::notAsked)
        {
            EXPECT_EQ (user().metaData.pluginStateDirty.m_value, GetParam().marks == Marks::changed)
                << "the document's changed mark and what a save hands back disagree";
        }
        const auto after = saved (processor());
        if (GetParam().handsBackTheRefusedState)
        {
            EXPECT_EQ (after, later);
            return;
        }
        EXPECT_NE (after, later);
        EXPECT_FLOAT_EQ (mixIn (after), GetParam().mix);
        // Changed once, the document stays the user's.
        EXPECT_NE (saved (processor()), later);
    }

    INSTANTIATE_TEST_SUITE_P (Afterwards, RefusedLaterState, ::testing::ValuesIn (afterwardsCases),
                              [] (const auto& info) { return std::string (info.param.name); });

    /** A way of setting the master mix after the refusal. */
    struct MixSetter
    {
        const char* name;
        std::function<void (AudioProcessor&, float mix, const std::function<void()>& drain)> set;
    };

    const MixSetter mixSetters[] = {
        {"TheUser", [] (AudioProcessor& p, float mix, const auto& drain)
         { userSets (p.getUserDocument().masterMix, mix, drain); }},
        {"TheHost",
         [] (AudioProcessor& p, float mix, const auto& drain)
         {
             p.getDawParameter (3)->setValue (mix);
             drain();
         }},
    };

    void PrintTo (const MixSetter& setter, std::ostream* os)
    {
        *os << setter.name;
    }

    class RefusedLaterStateChangedBack : public ProcessorTest,
                                         public ::testing::WithParamInterface<std::tuple<MixSetter, bool>>
    {
    };

    // Changed once, the document is the user's, even if changed back: an edit and its undoing end what was
    // kept alike whether the host saved between the two or only after both.
    TEST_P (RefusedLaterStateChangedBack, EndsAlikeWheneverTheHostSaves)
    {
        const auto& [setter, savedBetween] = GetParam();
        const auto later = ofALaterVersion (0.75f);
        EXPECT_FALSE (load (processor(), later));
        ASSERT_EQ (saved (processor()), later);
        const auto drainBoth = [this] { drain(); };

        setter.set (processor(), 0.25f, drainBoth);
        if (savedBetween)
        {
            EXPECT_FLOAT_EQ (mixIn (saved (processor())), 0.25f);
        }
        setter.set (processor(), 1.0f, drainBoth);
        EXPECT_FLOAT_EQ (user().masterMix.m_value, 1.0f);

        const auto after = saved (processor());
        EXPECT_NE (after, later) << "the refused state was handed back after the document changed";
        EXPECT_FLOAT_EQ (mixIn (after), 1.0f);
        EXPECT_NE (saved (processor()), later);
    }

    INSTANTIATE_TEST_SUITE_P (Rhythms, RefusedLaterStateChangedBack,
                              ::testing::Combine (::testing::ValuesIn (mixSetters), ::testing::Bool()),
                              [] (const auto& info)
                              {
                                  return std::string (std::get<0> (info.param).name) +
                                         (std::get<1> (info.param) ? "SavedBetween" : "SavedAfter");
                              });

    /** While alive, its thread's requests to operator new of `bytes` or more are refused. */
    class ShortOfMemory
    {
    public:
        explicit ShortOfMemory (std::size_t bytes) noexcept
        {
#if WR_SHORT_OF_MEMORY
            t_shortOfMemoryRefusals = 0;
            t_shortOfMemoryFrom = bytes;
#endif
        }
        ~ShortOfMemory() noexcept
        {
#if WR_SHORT_OF_MEMORY
            t_shortOfMemoryFrom = 0;
#endif
        }
        ShortOfMemory (const ShortOfMemory&) = delete;
        ShortOfMemory& operator= (const ShortOfMemory&) = delete;

        std::int64_t refusals() const noexcept
        {
#if WR_SHORT_OF_MEMORY
            return t_shortOfMemoryRefusals;
#else
            return 0;
#endif
        }
    };

    /** A later version's state of few bytes: its refusal asks for no large block, the document it keeps does.
     */
    juce::MemoryBlock aSmallLaterState()
    {
        auto tree = treeOf (savedWithMix (1.0f));
        for (int i = tree.getNumChildren(); --i >= 0;)
            if (tree.getChild (i).getProperty ("id").toString() != PluginState::kMetaDataKey)
                tree.removeChild (i, nullptr);
        EXPECT_EQ (tree.getNumChildren(), 1);
        tree.setProperty ("version", "999", nullptr);
        return stateOf (tree);
    }

    /** Blocks of this size or more are refused while the later state is refused and kept. */
    constexpr std::size_t refusedBlock = 16 * 1024;

    // Memory that runs short while the refused state and the document beside it are kept, on the message
    // thread and for a host thread's load: the load is still reported, with its own refusal and a line that
    // the state is not kept, a host thread's call is answered at once (not when its wait runs out), and the
    // saves that follow hold the document.
    TEST_F (ProcessorTest, ALaterStateThatMemoryIsTooShortToKeepIsReportedAndAnswered)
    {
        if (!WR_SHORT_OF_MEMORY)
            GTEST_SKIP() << "a sanitizer owns operator new";
        const auto later = aSmallLaterState();
        ASSERT_LT (later.getSize(), refusedBlock);
        for (const bool fromAnotherThread : {false, true})
        {
            SCOPED_TRACE (fromAnotherThread ? "from another thread" : "on the message thread");
            LoadFeedback feedback (processor());
            using Clock = std::chrono::steady_clock;
            std::future<bool> answer;
            Clock::time_point called{}, applied{};
            std::atomic<Clock::time_point> answered{};
            if (fromAnotherThread)
            {
                called = Clock::now();
                answer = std::async (std::launch::async,
                                     [&]
                                     {
                                         const auto loaded = load (processor(), later);
                                         answered = Clock::now();
                                         return loaded;
                                     });
                const auto deadline = called + std::chrono::milliseconds (test::waitLimitMilliseconds);
                while (saved (processor()) != later && Clock::now() < deadline)
                    std::this_thread::sleep_for (std::chrono::milliseconds (2));
            }
            std::int64_t refusals = 0;
            bool threw = false;
            {
                const ShortOfMemory heap (refusedBlock);
                try
                {
                    if (fromAnotherThread)
                        processor().getHostState().applyPendingLoad();
                    else
                        EXPECT_FALSE (load (processor(), later));
                }
                catch (...)
                {
                    threw = true;
                }
                refusals = heap.refusals();
            }
            applied = Clock::now();
            EXPECT_FALSE (threw) << "the load let memory's shortage out";
            EXPECT_GT (refusals, 0) << "nothing asked for a block of " << refusedBlock << " bytes or more";
            if (fromAnotherThread)
            {
                EXPECT_FALSE (answer.get());
                const auto waitEnds = called + std::chrono::milliseconds (HostState::offThreadLoadWaitMs);
                if (applied >= waitEnds)
                    GTEST_SKIP() << "the machine took the host thread's whole wait to apply the load";
                EXPECT_LT (answered.load(), waitEnds)
                    << "the host thread sat out its wait: no decision was made";
            }
            feedback.collect();
            EXPECT_EQ (feedback.status(), ProductTexts::get (LoadReport::loadPresetFailedNewerVersion));
            // The refusal's own error, and the line that the state is not kept.
            EXPECT_TRUE (feedback.report().contains (
                LoadReport::unknownVersion ("999", true, processor().getTransmitter().getCurrentVersion())))
                << feedback.report();
            EXPECT_TRUE (feedback.report().contains (ProductTexts::get ("laterVersionStateNotKept")))
                << feedback.report();
            EXPECT_NE (saved (processor()), later);
            EXPECT_FLOAT_EQ (mixIn (saved (processor())), 1.0f);
        }
    }

    // Each refusal keeps its own state: a second later version's state given afterwards is the one handed
    // back.
    TEST_F (ProcessorTest, TheLatestRefusedLaterStateIsTheOneHandedBack)
    {
        const auto first = ofALaterVersion (0.75f);
        const auto second = ofALaterVersion (0.5f);
        EXPECT_FALSE (load (processor(), first));
        EXPECT_FALSE (load (processor(), second));
        EXPECT_EQ (saved (processor()), second);
    }

    // Only a later version's state is kept: a damaged one is not the project's, and its save is the document.
    TEST_F (ProcessorTest, ADamagedStateIsNotHandedBack)
    {
        auto half = savedWithMix (0.75f);
        half.setSize (half.getSize() / 2);
        EXPECT_FALSE (load (processor(), half));
        const auto after = saved (processor());
        EXPECT_NE (after, half);
        EXPECT_FLOAT_EQ (mixIn (after), 1.0f);
    }

    using test::floatSetting;

    // A host saves on a thread of its own while the message thread is in the middle of applying the load
    // it has just taken up (another host thread's, which waited): the save waits for that load and hands back
    // the document it made, never the one from before it. The load holds a value past its range, whose
    // naming the transmitter asks for while it loads: there, with the load taken and its document not yet
    // in place, the save is started, and given a generous while to end; it can only end once the load is in.
    TEST_F (ProcessorTest, ASaveStartedWhileATakenLoadIsAppliedHandsBackThatLoadsDocument)
    {
        ASSERT_TRUE (load (processor(), savedWithMix (0.25f)));
        auto tree = treeOf (savedWithMix (0.75f));
        auto mix = floatSetting (tree, "masterMix");
        ASSERT_TRUE (mix.isValid());
        mix.setProperty ("value", 5.0, nullptr);
        const auto state = stateOf (tree);

        std::atomic<bool> saveStarted{false}, saveEnded{false};
        juce::MemoryBlock savedMeanwhile;
        std::thread saver;
        processor().getTransmitter().setKnownValueNamer (
            [&] (const juce::String&, double, StateModel&) -> std::optional<KnownValue>
            {
                if (saveStarted.exchange (true))
                    return std::nullopt;
                saver = std::thread (
                    [&]
                    {
                        processor().getStateInformation (savedMeanwhile);
                        saveEnded = true;
                    });
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (2000);
                while (!saveEnded && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
                return std::nullopt;
            });

        std::atomic<bool> answered{false}, loaded{false};
        std::thread host (
            [&]
            {
                loaded = load (processor(), state);
                answered = true;
            });
        // The host thread's load waits until the message thread takes it up.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds (test::waitLimitMilliseconds);
        while (saved (processor()) != state && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        ASSERT_EQ (saved (processor()), state) << "the host thread's load never waited";
        processor().getHostState().applyPendingLoad();
        host.join();
        ASSERT_TRUE (saveStarted.load()) << "the load named no value held to its range";
        saver.join();

        EXPECT_TRUE (loaded.load());
        EXPECT_EQ (user().masterMix.m_value, 1.0f);
        EXPECT_FLOAT_EQ (mixIn (savedMeanwhile), 1.0f)
            << "a save handed back the document from before the load being applied";
    }
} // namespace
} // namespace wr
