#include "ProcessorFixture.h"
#include "context/ProductInstance.h"

#include "runtime/events/Notifications.h"
#include "support/TestHelpers.h"

#include <algorithm>

namespace wr
{
using wr::test::ProcessorTest;
using wr::test::showOnly;

namespace
{
    WarpelLfoState& lfoOf (PluginState& document, WarpelId id, int band, int section = 0)
    {
        return document.getModuleState (id)->getBand (band)->m_sections[static_cast<size_t> (section)]->lfo;
    }
} // namespace

TEST_F (ProcessorTest, WaveButtonsAndSelectionsFollowEachOther)
{
    auto& lfo = lfoOf (audio(), WarpelId::Pan, 1);
    lfo.automatedWaveButton.setValue (3, StateUpdateContext (0));
    EXPECT_EQ (lfo.selectedWaveButton.m_value, (SelectedWaveId{0, 2}));

    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{0, 4}, StateUpdateContext (0));
    EXPECT_EQ (lfo.automatedWaveButton.getValue(), 5);

    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{1000, 2}, StateUpdateContext (0));
    EXPECT_EQ (lfo.automatedWaveButton.getValue(), 0);
    EXPECT_EQ (lfo.selectedWaveButton.m_value, (SelectedWaveId{1000, 2}));

    lfo.automatedWaveButton.setValue (2, StateUpdateContext (0));
    lfo.automatedWaveButton.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (lfo.selectedWaveButton.m_value, (SelectedWaveId{-1, 0}));
}

TEST_F (ProcessorTest, TriggerFlagsFollowTheSectionsOfActiveModules)
{
    auto& document = audio();
    showOnly (document, WarpelId::Pan);
    EXPECT_FALSE (document.midiTriggeringActive.m_value);

    auto& mid = lfoOf (document, WarpelId::Pan, 1);
    mid.triggerMode.setValue (1, StateUpdateContext (0));
    mid.triggerSource.setValue (0, StateUpdateContext (0));
    EXPECT_TRUE (document.midiTriggeringActive.m_value);
    document.pan.on.setValue (0, StateUpdateContext (0));
    EXPECT_FALSE (document.midiTriggeringActive.m_value);
    document.pan.on.setValue (1, StateUpdateContext (0));
    mid.triggerMode.setValue (0, StateUpdateContext (0));
    mid.timingMode.setValue (2, StateUpdateContext (0));
    EXPECT_TRUE (document.midiTriggeringActive.m_value);
    mid.timingMode.setValue (0, StateUpdateContext (0));

    // The low band counts for the audio trigger even where it does not exist, not for MIDI. Unlinked, so
    // that its timing stands alone instead of following the mid band.
    document.pan.getLinkLfosInSection (SectionId{WarpelId::Pan, 0})->setValue (0, StateUpdateContext (0));
    auto& low = lfoOf (document, WarpelId::Pan, 0);
    low.triggerMode.setValue (1, StateUpdateContext (0));
    low.triggerSource.setValue (1, StateUpdateContext (0));
    EXPECT_TRUE (document.audioTriggering.active.m_value);
    low.triggerSource.setValue (0, StateUpdateContext (0));
    EXPECT_FALSE (document.midiTriggeringActive.m_value);
    EXPECT_FALSE (document.audioTriggering.active.m_value);

    // Set by hand from elsewhere: undone at once.
    document.audioTriggering.active.setValue (1, StateUpdateContext::make (StateUpdateContext::Kind::user));
    EXPECT_FALSE (document.audioTriggering.active.m_value);
}

TEST_F (ProcessorTest, ALoadedDocumentArrivesWithItsMidiTriggeringFlag)
{
    // Saved by another instance whose Pan mid band follows note pitches; the flag itself is never stored.
    juce::MemoryBlock saved;
    {
        AudioProcessor other;
        showOnly (other.getUserDocument(), WarpelId::Pan);
        lfoOf (other.getUserDocument(), WarpelId::Pan, 1).timingMode.setValue (2, StateUpdateContext (0));
        other.getPluginContext().executeAudioQueue();
        other.getStateInformation (saved);
    }
    EXPECT_FALSE (user().midiTriggeringActive.m_value);
    processor().setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    drain();
    EXPECT_TRUE (user().midiTriggeringActive.m_value);
    EXPECT_TRUE (audio().midiTriggeringActive.m_value);
}

TEST_F (ProcessorTest, ModulesEnterAndLeaveTheIdleCheckList)
{
    auto& document = audio();
    showOnly (document, WarpelId::Width);
    EXPECT_EQ (processor().getIdleCheckList(), (ModuleOrder{WarpelId::Width}));
    document.crush.VISIBLE.setValue (1, StateUpdateContext (0));
    document.crush.on.setValue (1, StateUpdateContext (0));
    EXPECT_EQ (processor().getIdleCheckList(), (ModuleOrder{WarpelId::Width, WarpelId::Crush}));
    document.width.on.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (processor().getIdleCheckList(), (ModuleOrder{WarpelId::Crush}));
}

TEST_F (ProcessorTest, TheRackFollowsItsOrderItsModulesAndALoadedDocument)
{
    auto& document = audio();
    const auto expectRack = [&] (const ModuleOrder& order, const ModuleOrder& running)
    {
        EXPECT_EQ (processor().getRackOrder(), order);
        EXPECT_EQ (processor().getRackOrder(), document.getRackOrder());
        EXPECT_EQ (processor().getRunningModules(), running);
    };
    showOnly (document, WarpelId::Width);
    expectRack ({WarpelId::Width}, {WarpelId::Width});
    document.crush.VISIBLE.setValue (1, StateUpdateContext (0));
    ModuleSlotOrder::writeSlots (document.moduleSlots,
                                 ModuleSlotOrder::complete ({WarpelId::Crush, WarpelId::Width}));
    expectRack ({WarpelId::Crush, WarpelId::Width}, {WarpelId::Width});
    document.crush.on.setValue (1, StateUpdateContext (0));
    expectRack ({WarpelId::Crush, WarpelId::Width}, {WarpelId::Crush, WarpelId::Width});
    document.width.on.setValue (0, StateUpdateContext (0));
    expectRack ({WarpelId::Crush, WarpelId::Width}, {WarpelId::Crush});
    document.crush.VISIBLE.setValue (0, StateUpdateContext (0));
    expectRack ({WarpelId::Width}, {});

    // A whole document from another instance brings its own order.
    juce::MemoryBlock saved;
    {
        AudioProcessor other;
        auto& otherDocument = other.getUserDocument();
        showOnly (otherDocument, WarpelId::Pan);
        otherDocument.filter.VISIBLE.setValue (1, StateUpdateContext (0));
        ModuleSlotOrder::writeSlots (otherDocument.moduleSlots,
                                     ModuleSlotOrder::complete ({WarpelId::Filter, WarpelId::Pan}));
        other.getPluginContext().executeAudioQueue();
        other.getStateInformation (saved);
    }
    processor().setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    drain();
    expectRack ({WarpelId::Filter, WarpelId::Pan}, {WarpelId::Pan});
}

TEST_F (ProcessorTest, LatencyFollowsDriveAndTheConstantBaseLatency)
{
    auto& document = audio();
    showOnly (document, WarpelId::Time);
    document.useConstantBaseLatency.setValue (1, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 16);
    document.drive.VISIBLE.setValue (1, StateUpdateContext (0));
    document.drive.on.setValue (1, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 16);
    document.useConstantBaseLatency.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 16);
    document.drive.on.setValue (0, StateUpdateContext (0));
    EXPECT_EQ (processor().getRequestedLatency(), 0);
}

TEST_F (ProcessorTest, SelectedWavesReachTheSectionWaveExceptFavourites)
{
    auto& document = audio();
    showOnly (document, WarpelId::Pan);
    auto& lfo = lfoOf (document, WarpelId::Pan, 1);
    const auto& factory = processor().getBaseContext().getWarpelRackContext().getFactoryWaveProvider();
    // A factory wave of the first group that the section does not play yet.
    int index = 0;
    WaveStateModel* chosen = nullptr;
    for (; chosen == nullptr; ++index)
    {
        auto* wave = factory.getWave (SectionId{WarpelId::Pan, 0}, 0, index);
        ASSERT_NE (wave, nullptr);
        if (WaveStateModel::differs (*wave, lfo.wave))
            chosen = wave;
    }
    --index;

    auto buffer = block (64);
    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{1, index}, StateUpdateContext (0));
    run (buffer);
    EXPECT_FALSE (WaveStateModel::differs (*chosen, lfo.wave));

    // A favourite slot is copied where it is picked: the section keeps its wave.
    WaveStateModel before;
    before.getModifier()->assign (lfo.wave, StateUpdateContext (0));
    auto* other = factory.getWave (SectionId{WarpelId::Pan, 0}, 0, index == 0 ? 1 : 0);
    ASSERT_TRUE (WaveStateModel::differs (*other, lfo.wave));
    lfo.selectedWaveButton.getSimpleModifier()->setValue (SelectedWaveId{1000, index == 0 ? 1 : 0},
                                                          StateUpdateContext (0));
    run (buffer);
    EXPECT_FALSE (WaveStateModel::differs (before, lfo.wave));
}

namespace
{
    std::vector<TraceViewCommand> takeTrace (AudioProcessor& processor)
    {
        std::vector<TraceViewCommand> commands (TraceViewProcessor::numSlots);
        commands.resize (static_cast<size_t> (
            processor.getTraceViewInput().read (commands.data(), static_cast<int> (commands.size()))));
        return commands;
    }

    int countClears (const std::vector<TraceViewCommand>& commands)
    {
        return static_cast<int> (std::count_if (commands.begin(), commands.end(),
                                                [] (const TraceViewCommand& c)
                                                { return c.type == TraceViewCommand::clear; }));
    }
} // namespace

TEST_F (ProcessorTest, TheTraceRestartsWhenWhatItShowsChanges)
{
    auto& document = audio();
    showOnly (document, WarpelId::Drive);
    const SectionId drive{WarpelId::Drive, 0};
    document.drive.getLinkLfosInSection (drive)->setValue (0, StateUpdateContext (0));
    document.drive.split.selectedBand.setValue (1, StateUpdateContext (0));
    auto& trace = processor().getTraceView();
    MonoPort idle;
    takeTrace (processor());

    document.selectedSection.getSimpleModifier()->setValue (drive, StateUpdateContext (0));
    EXPECT_EQ (countClears (takeTrace (processor())), 1);
    trace.pushBlock (idle, 0); // takes the resync
    ASSERT_FALSE (trace.isResyncRequested());

    struct Case
    {
        int band;
        bool resync;
    };
    for (const auto& c : {Case{0, false}, Case{2, false}, Case{1, true}})
    {
        SCOPED_TRACE (c.band);
        auto& lfo = lfoOf (document, WarpelId::Drive, c.band);
        lfo.speed.setValue (lfo.speed.getValue() * 0.5f + 0.1f, StateUpdateContext (0));
        EXPECT_TRUE (takeTrace (processor()).empty());
        EXPECT_EQ (trace.isResyncRequested(), c.resync);
    }
    trace.pushBlock (idle, 0);

    // The follower of the shown band clears; that of another band does nothing.
    auto& hidden = *document.drive.getBand (0)->getSection (0)->getEnvelopeFollowerState();
    hidden.active.setValue (!hidden.active.m_value, StateUpdateContext (0));
    EXPECT_TRUE (takeTrace (processor()).empty());
    auto& shown = *document.drive.getBand (1)->getSection (0)->getEnvelopeFollowerState();
    shown.active.setValue (!shown.active.m_value, StateUpdateContext (0));
    EXPECT_EQ (countClears (takeTrace (processor())), 1);
}

TEST_F (ProcessorTest, AnOpenEditorTracesTheSelectedSection)
{
    auto& document = audio();
    showOnly (document, WarpelId::Filter);
    document.selectedSection.getSimpleModifier()->setValue (SectionId{WarpelId::Filter, 0},
                                                            StateUpdateContext (0));
    document.filter.split.selectedBand.setValue (1, StateUpdateContext (0));
    auto& lfo = lfoOf (document, WarpelId::Filter, 1);
    lfo.smoothing.setValue (0.5f, StateUpdateContext (0));
    auto buffer = block (512, 0.1f);

    run (buffer);
    takeTrace (processor());
    for (int i = 0; i < 40; ++i)
        run (buffer);
    EXPECT_TRUE (takeTrace (processor()).empty());

    // A slow LFO sends a point every few blocks.
    document.metaData.editorOpen.setValue (true, StateUpdateContext (0));
    run (buffer);
    {
        wr::test::AllocationCounter counter;
        for (int i = 0; i < 40; ++i)
            run (buffer);
        EXPECT_EQ (counter.count(), 0);
    }
    const auto commands = takeTrace (processor());
    ASSERT_FALSE (commands.empty());
    const double rate = processor().getAudioMath().getSampleRate();
    for (const auto& c : commands)
    {
        EXPECT_GE (c.minimum, 0.0f);
        EXPECT_LE (c.maximum, 1.0f);
        EXPECT_GT (c.increment, 0.0f);
        EXPECT_LT (c.increment, static_cast<float> (20000.0 / rate));
    }
}

TEST_F (ProcessorTest, AMissingNoiseFileShowsItsNotification)
{
    auto& document = user();
    auto& notifications = *processor().getPluginContext().getUserSide()->getNotifications();
    const auto& provider = processor().getBaseContext().getWarpelRackContext().getNoiseFilePathProvider();
    const juce::String missing = ":" + provider.getSettings().userSourceId + "/Nowhere.wav";
    const juce::String builtIn = NoiseWarpelBandState::kDefaultNoiseFile;
    auto setFile = [&] (int band, const juce::String& file)
    {
        document.noise.getTypedBand (band)->file.getSimpleModifier()->setValue (file, StateUpdateContext (0));
        drain();
        drain();
    };
    auto shown = [&]
    {
        for (auto* notification : notifications.getNotifications())
            if (notification->getId() == 4)
                return true;
        return false;
    };

    document.noise.VISIBLE.getSimpleModifier()->setValue (1, StateUpdateContext (0));
    document.noise.split.lowFrequencyParameter.setValue (0.0f, StateUpdateContext (0));
    setFile (0, missing); // the low band does not exist
    EXPECT_FALSE (shown());
    setFile (1, missing);
    EXPECT_TRUE (shown());
    setFile (1, builtIn);
    EXPECT_FALSE (shown());

    // Only a file change checks again: hiding the module leaves the notification as it is.
    setFile (1, missing);
    document.noise.VISIBLE.getSimpleModifier()->setValue (0, StateUpdateContext (0));
    drain();
    EXPECT_TRUE (shown());
    setFile (2, "1 NOISE/1 Basic/1 White Noise 110.generated");
    EXPECT_FALSE (shown());
}

TEST (MissingNoise, AFileInTheUserFolderIsFound)
{
    juce::ScopedJuceInitialiser_GUI juce;
    wr::test::UserFolders folders;
    // The user's folder exists before the instance scans it.
    const auto settings = WarpelRackFilePathProvider::makeNoiseSettings (true);
    settings.userFolder.createDirectory();
    settings.userFolder.getChildFile ("Rain.wav").replaceWithText ("not decoded here");
    AudioProcessor processor;
    auto& document = processor.getUserDocument();
    int shows = 0, hides = 0;
    struct Counter : EventResponder
    {
        Counter (int& s, int& h) : shows (s), hides (h) {}
        void handleEvent (const Event& event) override
        {
            if (event.getIntValue() == 4)
                ++(event.getId() == showNotificationActionId ? shows : hides);
        }
        int& shows;
        int& hides;
    } counter{shows, hides};
    auto& dispatcher = *processor.getBaseContext().getEventDispatcher();
    dispatcher.addResponder (&counter, showNotificationActionId);
    dispatcher.addResponder (&counter, removeNotificationActionId);

    document.noise.VISIBLE.getSimpleModifier()->setValue (1, StateUpdateContext (0));
    auto& file = document.noise.getTypedBand (1)->file;
    for (const char* name : {"Rain.wav", "Snow.wav"})
    {
        file.getSimpleModifier()->setValue (":" + settings.userSourceId + "/" + name, StateUpdateContext (0));
        for (int i = 0; i < 2; ++i)
        {
            processor.getPluginContext().executeAudioQueue();
            processor.getPluginContext().executeUserQueue();
        }
    }
    EXPECT_EQ (hides, 1);
    EXPECT_EQ (shows, 1);
    dispatcher.removeResponder (&counter);
}
} // namespace wr
