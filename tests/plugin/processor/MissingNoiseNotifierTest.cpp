#include "plugin/ProcessorFixture.h"
#include "plugin/context/ProductInstance.h"

#include "library/PresetManager.h"
#include "runtime/events/Notifications.h"
#include "runtime/files/ProductFolders.h"

#include "plugin/processor/HostState.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <thread>
#include <sys/file.h>
#include <unistd.h>

namespace wr
{
using wr::test::ProcessorTest;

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
// A document whose Noise plays a library file, set while another instance holds its turn at the library (the
// first start unpacking it, a repair): the message thread does not wait for the library, and the file's
// notice is given once the library has opened.
TEST (MissingNoise, ALibraryFileIsLookedUpOnceTheLibraryHasOpened)
{
    juce::ScopedJuceInitialiser_GUI juce;
    wr::test::UserFolders folders;
    const auto libraryFolder = getProductDataFolder();
    ASSERT_TRUE (libraryFolder.createDirectory());
    // Another instance's turn: the lock every version takes its turn at, on a descriptor of its own.
    int other = ::open (libraryFolder.getChildFile (".presets-repair.lock").getFullPathName().toRawUTF8(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE (other, 0);
    ASSERT_EQ (::flock (other, LOCK_EX), 0);

    AudioProcessor processor;
    auto& manager = processor.getBaseContext().getPresetManager();
    ASSERT_FALSE (manager.isLibraryOpen());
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
    const auto drain = [&processor]
    {
        for (int i = 0; i < 2; ++i)
        {
            processor.getPluginContext().executeAudioQueue();
            processor.getPluginContext().executeUserQueue();
        }
    };

    auto& document = processor.getUserDocument();
    document.noise.VISIBLE.getSimpleModifier()->setValue (1, StateUpdateContext (0));
    document.noise.getTypedBand (1)->file.getSimpleModifier()->setValue ("1 NOISE/1 Basic/9 Nowhere 110.wav",
                                                                         StateUpdateContext (0));
    drain();
    EXPECT_FALSE (manager.isLibraryOpen()) << "answered while the other instance holds its turn";
    EXPECT_EQ (shows + hides, 0) << "decided before the library could say";

    ::close (other);
    ASSERT_TRUE (manager.getDatabaseInitializer().isReadable()); // waits for the opening, here on purpose
    drain();
    EXPECT_EQ (shows, 1) << "the library's missing file is noticed once it has opened";
    EXPECT_EQ (hides, 0);
    dispatcher.removeResponder (&counter);
}
// A host's load from a thread of its own (as a VST3 host's setState), of a state whose Noise plays a library
// file, while another instance holds its turn at the library: the message thread applies it without waiting
// for the library, and the host is told that it loaded, while the other instance still holds its turn.
TEST (MissingNoise, AHostLoadWhileTheLibraryOpensIsAnsweredAsLoaded)
{
    juce::ScopedJuceInitialiser_GUI juce;
    wr::test::UserFolders folders;
    const auto libraryFolder = getProductDataFolder();
    ASSERT_TRUE (libraryFolder.createDirectory());
    int other = ::open (libraryFolder.getChildFile (".presets-repair.lock").getFullPathName().toRawUTF8(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE (other, 0);
    ASSERT_EQ (::flock (other, LOCK_EX), 0);

    juce::MemoryBlock state;
    {
        AudioProcessor source;
        auto& document = source.getUserDocument();
        document.masterMix.setValue (0.25f, StateUpdateContext (0));
        document.noise.VISIBLE.getSimpleModifier()->setValue (1, StateUpdateContext (0));
        document.noise.getTypedBand (1)->file.getSimpleModifier()->setValue (
            "1 NOISE/1 Basic/9 Nowhere 110.wav", StateUpdateContext (0));
        source.getStateInformation (state);
    }
    AudioProcessor processor;
    auto& manager = processor.getBaseContext().getPresetManager();
    ASSERT_FALSE (manager.isLibraryOpen());

    auto answer = std::async (
        std::launch::async, [&processor, &state]
        { return loadHostState (processor, state.getData(), static_cast<int> (state.getSize())); });
    // The host's call waits for the message thread (this one): it applies the load once it has arrived.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds (test::waitLimitMilliseconds);
    juce::MemoryBlock saved;
    while (!(saved == state) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        saved.reset();
        processor.getStateInformation (saved);
    }
    ASSERT_TRUE (saved == state) << "the host thread's load never arrived";
    processor.getHostState().applyPendingLoad();
    EXPECT_FALSE (manager.isLibraryOpen()) << "applied while the other instance holds its turn";
    EXPECT_TRUE (answer.get()) << "a state that loaded is answered as loaded";
    EXPECT_EQ (processor.getUserDocument().masterMix.m_value, 0.25f);
    ::close (other);
}
} // namespace wr
