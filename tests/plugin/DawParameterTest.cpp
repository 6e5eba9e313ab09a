#include "ProcessorFixture.h"

#include "plugin/processor/HostParameters.h"
#include "plugin/processor/HostStateCalls.h"
#include "state/persist/PluginStateTraits.h"
#include "state/persist/StateContainer.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace wr
{
using wr::test::ProcessorTest;

namespace
{
    std::uint32_t fakeNow = 100000;
    std::uint32_t fakeClock()
    {
        return fakeNow;
    }

    /** Records what the host hears of one parameter. */
    struct HostRecorder : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            if (index == watched)
                values.push_back (value);
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            begins += index == watched;
        }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
        {
            ends += index == watched;
        }

        int watched = 0;
        std::vector<float> values;
        int begins = 0, ends = 0;
    };
} // namespace

TEST (DawParameterNormalisation, IntStatesQuantiseAsTheHostExpects)
{
    EXPECT_EQ (DawParameter::denormalise (0.62f, 5), 2);
    EXPECT_EQ (DawParameter::denormalise (1.0f, 5), 4);
    EXPECT_EQ (DawParameter::denormalise (0.0f, 5), 0);
    EXPECT_FLOAT_EQ (DawParameter::normalise (3, 5), 0.75f);
    EXPECT_EQ (DawParameter::normalise (0, 1), 0.0f);
    EXPECT_EQ (DawParameter::denormalise (0.9f, 1), 0);
}

TEST_F (ProcessorTest, TenHostChangesBetweenTwoBlocksMakeOneStateChange)
{
    auto& p = processor();
    auto* mix = p.getDawParameter (3);
    int notifications = 0;
    auto listener = std::unique_ptr<StateValueListener> (
        audio().masterMix.addValueListener (false, [&notifications] (float) { ++notifications; }));
    for (int i = 1; i <= 10; ++i)
        mix->setValue (static_cast<float> (i) / 20.0f);
    EXPECT_EQ (audio().masterMix.m_value, 1.0f); // nothing before the drain
    drain();
    EXPECT_EQ (notifications, 1);
    EXPECT_FLOAT_EQ (audio().masterMix.m_value, 0.5f);
    EXPECT_FLOAT_EQ (user().masterMix.m_value, 0.5f);
    EXPECT_EQ (mix->getValue(), 0.5f);
}

TEST_F (ProcessorTest, NonFiniteAndRepeatedHostValuesAreRefused)
{
    auto* mix = processor().getDawParameter (3);
    mix->setValue (0.25f);
    drain();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
    {
        mix->setValue (bad);
        EXPECT_EQ (mix->getValue(), 0.25f);
    }
    drain();
    EXPECT_FLOAT_EQ (audio().masterMix.m_value, 0.25f);
    EXPECT_TRUE (std::isfinite (user().masterMix.m_value));
}

TEST_F (ProcessorTest, HostIntValuesQuantiseIntoTheBoundState)
{
    auto& p = processor();
    // "Time Mid Length": an enum of 23 values (the mid band, whose host parameters stay connected while the
    // bands of the section are linked).
    DawParameter* length = nullptr;
    for (int index = 0; index < 2956 && length == nullptr; ++index)
        if (p.getDawParameter (index)->getName (100) == "Time Mid Length")
            length = p.getDawParameter (index);
    ASSERT_NE (length, nullptr);
    auto& state = static_cast<TimeWarpelBandState*> (audio().time.getBand (1))->time.lfo.length;
    EXPECT_EQ (length->getNumSteps(), 23);
    length->setValue (0.5f);
    drain();
    EXPECT_EQ (static_cast<int> (state.m_value), 11);
    length->setValue (1.0f);
    drain();
    EXPECT_EQ (static_cast<int> (state.m_value), 22);
}

TEST_F (ProcessorTest, UiEditsReachTheHostWithOneGestureAndHoldHostValuesBack)
{
    auto& p = processor();
    auto* mix = p.getDawParameter (3);
    mix->setClock (&fakeClock);
    p.getPluginContext().getDawParameterUpdateFactory()->setClock (&fakeClock);
    HostRecorder host;
    host.watched = 3;
    p.addListener (&host);

    // A plain edit: begin, value, end.
    user().masterMix.setValue (0.4f, StateUpdateContext (0));
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    ASSERT_EQ (host.values.size(), 1u);
    EXPECT_FLOAT_EQ (host.values.back(), 0.4f);
    EXPECT_FLOAT_EQ (mix->getValue(), 0.4f);

    // A drag: one gesture however many changes; an extra end does nothing.
    user().masterMix.beginGesture();
    for (float v : {0.41f, 0.42f, 0.43f})
        user().masterMix.setValue (v, StateUpdateContext (0));
    user().masterMix.endGesture();
    user().masterMix.endGesture();
    EXPECT_EQ (host.begins, 2);
    EXPECT_EQ (host.ends, 2);
    EXPECT_EQ (host.values.size(), 4u);

    // A host value within 1200 ms of the edit is held back, then applied.
    drain();
    mix->setValue (0.9f);
    drain();
    EXPECT_FLOAT_EQ (audio().masterMix.m_value, 0.43f);
    fakeNow += 500;
    drain();
    EXPECT_FLOAT_EQ (audio().masterMix.m_value, 0.43f);
    fakeNow += 701;
    drain();
    EXPECT_FLOAT_EQ (audio().masterMix.m_value, 0.9f);
    // The host's own change coming back through the user side is not echoed.
    EXPECT_EQ (host.values.size(), 4u);
    p.removeListener (&host);
}

TEST_F (ProcessorTest, DisconnectedParametersKeepTheirValueAndResyncOnReconnection)
{
    auto& p = processor();
    auto* mix = p.getDawParameter (3);
    HostRecorder host;
    host.watched = 3;
    p.addListener (&host);

    p.setParameterConnected (3, false);
    mix->setValue (0.2f);
    drain();
    EXPECT_EQ (audio().masterMix.m_value, 1.0f);
    EXPECT_EQ (mix->getValue(), 0.2f);
    user().masterMix.setValue (0.7f, StateUpdateContext (0));
    EXPECT_TRUE (host.values.empty());

    p.setParameterConnected (3, true);
    ASSERT_EQ (host.values.size(), 1u);
    EXPECT_FLOAT_EQ (host.values[0], 0.7f);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    p.removeListener (&host);
}

// A host that checks its restores (a validator) sets values, saves, sets other values and restores: every
// parameter must then read what the restored document holds as the host reads it back. A choice set by the
// host between two of its steps is rounded by the document; when the restored document holds the step that
// value rounds to, the document does not change, and the parameter still has to give up the raw value.
TEST_F (ProcessorTest, ARestoreShowsEveryChoiceAtItsRestoredStepAlsoWhereTheDocumentKeptIt)
{
    auto& p = processor();
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    std::vector<DawParameter*> choices;
    for (int index = 0; index < HostParameters::numHostParameters; ++index)
        if (auto* parameter = p.getDawParameter (index);
            parameter->isDiscrete() && parameter->getNumSteps() > 2)
            choices.push_back (parameter);
    ASSERT_GT (choices.size(), 50u);

    // A third of a step above each saved value: the same step once rounded, so the document keeps its value.
    std::vector<float> restored;
    for (auto* parameter : choices)
    {
        restored.push_back (parameter->getValue());
        parameter->setValue (parameter->getValue() +
                             0.33f / static_cast<float> (parameter->getNumSteps() - 1));
    }
    drain();
    HostRecorder host;
    host.watched = choices[0]->getParameterIndex();
    p.addListener (&host);

    p.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    int wrong = 0;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i]->getValue() != restored[i] && ++wrong <= 5)
            ADD_FAILURE() << "\"" << choices[i]->getName (100) << "\": " << choices[i]->getValue()
                          << " instead of " << restored[i];
    EXPECT_EQ (wrong, 0);
    // The host hears the value: JUCE's wrappers read it through the listener (LV2) or at once (VST3).
    ASSERT_EQ (host.values.size(), 1u);
    EXPECT_EQ (host.values[0], restored[0]);
    EXPECT_EQ (host.begins, 0);
    p.removeListener (&host);
}

namespace
{
    /** Hears which parameters tell the host a value other than the one it holds. */
    struct ChangedParameters : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            indices.push_back (index);
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::vector<int> indices;
    };

    /** What the host sets a moved parameter to in a block: a choice at one of its steps, so that the
        document holds exactly what the host set; different values for neighbouring parameters and blocks. */
    float hostValue (const DawParameter& parameter, size_t position, int block)
    {
        const auto shift = position + static_cast<size_t> (block);
        if (parameter.isDiscrete())
        {
            const int steps = parameter.getNumSteps();
            return DawParameter::normalise (static_cast<int> (shift % static_cast<size_t> (steps)), steps);
        }
        return static_cast<float> ((position * 7 + static_cast<size_t> (block)) % 101) / 100.0f;
    }
} // namespace

// A host automating many parameters, up to every one it may, in every block, while the message thread does
// not take the user side's queue (held up, or a render faster than real time): no block allocates or frees,
// however many blocks pass, and once the user side has drained it holds every value the host set, as the
// audio side does. Linked bands fan a host change out to their other bands.
TEST (HostAutomation, NoAmountOfItTouchesTheHeapOnTheAudioThreadAndTheUserSideEndsWithEveryValue)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const test::TemporaryConfigHome preferences;
    struct Spread
    {
        const char* name;
        int every;
        size_t most;
    };
    for (const auto& spread : {Spread{"every automatable parameter", 1, 0}, Spread{"every 2nd", 2, 0},
                               Spread{"every 7th", 7, 0}, Spread{"every 19th, 40 of them", 19, 40}})
    {
        SCOPED_TRACE (spread.name);
        AudioProcessor p;
        p.prepareToPlay (48000.0, 64);
        std::vector<DawParameter*> moved;
        int automatable = 0;
        for (int index = 0; index < HostParameters::numHostParameters; ++index)
            if (auto* parameter = p.getDawParameter (index); parameter->isAutomatable() &&
                                                             automatable++ % spread.every == 0 &&
                                                             (spread.most == 0 || moved.size() < spread.most))
                moved.push_back (parameter);
        ASSERT_GE (moved.size(), 40u);

        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        midi.ensureSize (1024);
        const auto play = [&]
        {
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.25f, 64);
            const test::AllocationCounter counter;
            p.processBlock (buffer, midi);
            return std::make_pair (counter.count(), counter.releases());
        };
        play();
        p.getPluginContext().executeUserQueue();

        // Far more blocks than the user side's updates would have lasted one each; then blocks without
        // changes, until the audio side has taken every change (it takes a bounded number per block).
        std::int64_t allocations = 0, releases = 0;
        constexpr int blocks = 400;
        for (int b = 0; b < blocks + 8; ++b)
        {
            if (b < blocks)
                for (size_t i = 0; i < moved.size(); ++i)
                    moved[i]->setValue (hostValue (*moved[i], i, b));
            const auto [allocated, released] = play();
            allocations += allocated;
            releases += released;
        }
        EXPECT_EQ (allocations, 0);
        EXPECT_EQ (releases, 0);

        p.getPluginContext().executeUserQueue();
        p.getPluginContext().executeAudioQueue();
        p.getPluginContext().executeUserQueue();
        ChangedParameters changed;
        p.addListener (&changed);
        int checked = 0;
        for (auto* parameter : moved)
            if (parameter->m_connected)
            {
                ++checked;
                parameter->showDocumentValue(); // tells the host only where the document holds another value
            }
        p.removeListener (&changed);
        EXPECT_GT (checked, 0);
        for (size_t i = 0; i < changed.indices.size() && i < 5; ++i)
            ADD_FAILURE() << "\"" << p.getDawParameter (changed.indices[i])->getName (100)
                          << "\": the user side holds another value than the host set";
        EXPECT_TRUE (changed.indices.empty());
        EXPECT_TRUE (PluginStateTraits::encode (p.getAudioDocument(), PluginStateTraits::createServices())
                         .isEquivalentTo (PluginStateTraits::encode (p.getUserDocument(),
                                                                     PluginStateTraits::createServices())));
    }
}
} // namespace wr

namespace wr
{
namespace
{
    /** A saved state's tree, without the time it was saved at. */
    juce::ValueTree savedTree (const juce::MemoryBlock& chunk)
    {
        const auto prefix = std::strlen (StateContainer::zipPrefix) + 1;
        if (chunk.getSize() < prefix)
            return {};
        juce::MemoryInputStream packed (static_cast<const char*> (chunk.getData()) + prefix,
                                        chunk.getSize() - prefix, false);
        juce::GZIPDecompressorInputStream inflated (&packed, false,
                                                    juce::GZIPDecompressorInputStream::zlibFormat);
        juce::MemoryBlock raw;
        juce::MemoryOutputStream (raw, false).writeFromInputStream (inflated, -1);
        auto tree = juce::ValueTree::readFromData (raw.getData(), raw.getSize());
        tree.removeProperty ("timestamp", nullptr);
        return tree;
    }

    juce::MemoryBlock hostSave (AudioProcessor& processor)
    {
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        return saved;
    }

    DawParameter* parameterNamed (AudioProcessor& processor, const juce::String& name)
    {
        for (int index = 0; index < 2956; ++index)
            if (processor.getDawParameter (index)->getName (100) == name)
                return processor.getDawParameter (index);
        return nullptr;
    }
} // namespace

// A host saves right after it set parameters (a script, a project saved after automation, an offline render):
// the state holds every value it set, whether the audio side has taken them yet or not and whether or not the
// message thread has drained them into the user side since. The state is the one saved once they arrived,
// the linked bands of a timing setting included ("Time Mid Length" is copied to the low and high band of its
// linked section). The save itself leaves the user side's document to take them on their way.
TEST_F (ProcessorTest, AStateSavedRightAfterHostChangesHoldsThem)
{
    auto& p = processor();
    const std::pair<const char*, float> changes[] = {{"Master Mix", 0.75f},
                                                     {"VolumeWarpel On", 1.0f},
                                                     {"WidthWarpel On", 1.0f},
                                                     {"Time Mid Length", 1.0f}};
    const auto before = savedTree (hostSave (p));
    ASSERT_TRUE (before.isValid());
    const auto lowLengthBefore = test::lfoOf (user(), WarpelId::Time, 0).length.m_value;

    // Each moment a host may save at: at once; after the audio side's drain (a block), before the message
    // thread's; after both.
    juce::ValueTree saves[3];
    int moment = 0;
    for (auto [name, value] : changes)
    {
        auto* parameter = parameterNamed (p, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValue (value);
    }
    saves[moment++] = savedTree (hostSave (p));
    EXPECT_EQ (user().masterMix.m_value, 1.0f) << "the save changed the user side's document";
    EXPECT_EQ (test::lfoOf (user(), WarpelId::Time, 0).length.m_value, lowLengthBefore);
    p.getPluginContext().executeAudioQueue();
    saves[moment++] = savedTree (hostSave (p));
    p.getPluginContext().executeUserQueue();
    EXPECT_EQ (user().masterMix.m_value, 0.75f);
    EXPECT_NE (test::lfoOf (user(), WarpelId::Time, 0).length.m_value, lowLengthBefore);
    saves[moment++] = savedTree (hostSave (p));

    EXPECT_FALSE (saves[2].isEquivalentTo (before)) << "the changes never reached the document";
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE (saves[i].isEquivalentTo (saves[2]))
            << "the save at moment " << i << " differs from the one made once the changes arrived";

    // A load replaces what the host set before it: the loaded state is what is saved.
    const auto loaded = hostSave (p);
    AudioProcessor other;
    for (auto [name, value] : changes)
        parameterNamed (other, name)->setValue (value / 2.0f);
    ASSERT_TRUE (loadHostState (other, loaded.getData(), static_cast<int> (loaded.getSize())));
    EXPECT_TRUE (savedTree (hostSave (other)).isEquivalentTo (saves[2]));
}
} // namespace wr

namespace wr
{
namespace
{
    /** Master Mix as a state saved by the host holds it. */
    float savedMasterMix (const juce::MemoryBlock& chunk)
    {
        AudioProcessor reader;
        if (!loadHostState (reader, chunk.getData(), static_cast<int> (chunk.getSize())))
            return std::numeric_limits<float>::quiet_NaN();
        return reader.getUserDocument().masterMix.m_value;
    }
} // namespace

// The host's values reach the user side one block and one message-thread turn later, and an older value can
// still be on its way there when the user side happens to hold the host's latest one already: a save then
// holds the latest, and so does every save after the older one has landed, until the latest lands too.
TEST_F (ProcessorTest, EverySaveHoldsTheHostsLatestValueWhateverIsStillOnItsWay)
{
    auto& p = processor();
    auto* mix = parameterNamed (p, "Master Mix");
    ASSERT_NE (mix, nullptr);
    ASSERT_EQ (user().masterMix.m_value, 1.0f);

    mix->setValue (0.5f);
    p.getPluginContext().executeAudioQueue(); // a block passes the 0.5 on to the message thread
    mix->setValue (1.0f);
    EXPECT_EQ (savedMasterMix (hostSave (p)), 1.0f) << "while the user side held 1 by chance";
    p.getPluginContext().executeUserQueue(); // the message thread takes the 0.5
    ASSERT_EQ (user().masterMix.m_value, 0.5f);
    EXPECT_EQ (savedMasterMix (hostSave (p)), 1.0f) << "once the older value had landed";
    drain();
    EXPECT_EQ (user().masterMix.m_value, 1.0f);
    EXPECT_EQ (savedMasterMix (hostSave (p)), 1.0f) << "once the latest value had landed";
}

// A band-linked section's outer bands follow the selected one: their host parameters are disconnected, and
// what the host sets on them never reaches the rack. A save holds what the rack holds, not those values.
TEST_F (ProcessorTest, ASaveHoldsNoValueTheHostSetOnABandLinkedParameter)
{
    auto& p = processor();
    auto* low = parameterNamed (p, "Time Low Length");
    ASSERT_NE (low, nullptr);
    ASSERT_FALSE (low->m_connected.load()) << "the Time section's bands are linked in a fresh rack";
    const auto before = savedTree (hostSave (p));
    const float held = low->getValue();
    low->setValue (held > 0.5f ? 0.1f : 0.9f);
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE (savedTree (hostSave (p)).isEquivalentTo (before)) << "round " << round;
        drain();
    }
}
} // namespace wr

namespace wr
{
// A host that converts typed text through the plug-in passes the answer on as the value: a text reads as the
// number getText writes, held to the parameter's range, and a text that is no number changes nothing.
TEST_F (ProcessorTest, ATextReadsAsTheNumberGetTextWrites)
{
    auto& p = processor();
    auto* mix = parameterNamed (p, "Master Mix");
    ASSERT_NE (mix, nullptr);
    mix->setValue (0.4f);
    const struct
    {
        const char* text;
        float value;
    } cases[] = {{"0.75", 0.75f},  {"1.00", 1.0f},    {"0.00", 0.0f}, {" 0.25 ", 0.25f}, {"+.5", 0.5f},
                 {"5e-1", 0.5f},   {"1E0", 1.0f},     {"7", 1.0f},    {"-0.3", 0.0f},    {"1e999", 1.0f},
                 {"abc", 0.4f},    {"", 0.4f},        {".", 0.4f},    {"0.5x", 0.4f},    {"0.5 0.6", 0.4f},
                 {"nan", 0.4f},    {"inf", 0.4f},     {"1e", 0.4f},   {"--1", 0.4f},     {"0,5", 0.4f},
                 {"-1e999", 0.0f}, {"\xd9\xa5", 0.4f}};
    for (const auto& c : cases)
        EXPECT_EQ (mix->getValueForText (juce::String::fromUTF8 (c.text)), c.value) << '"' << c.text << '"';
}

// Every parameter's text reads back as the value it was written from, as the host shows it.
TEST_F (ProcessorTest, EveryParametersTextReadsBackAsItsValue)
{
    auto& p = processor();
    int checked = 0;
    for (int index = 0; index < 2956; ++index)
    {
        auto* parameter = p.getDawParameter (index);
        for (const float v : {0.0f, 0.004f, 0.005f, 0.1234f, 1.0f / 3.0f, 0.5f, 0.999f, 0.9951f, 1.0f})
        {
            const auto text = parameter->getText (v, 128);
            const float read = parameter->getValueForText (text);
            ASSERT_EQ (parameter->getText (read, 128), text) << parameter->getName (100) << " at " << v;
            ASSERT_GE (read, 0.0f);
            ASSERT_LE (read, 1.0f);
        }
        ++checked;
    }
    EXPECT_EQ (checked, 2956);
}
} // namespace wr
