#include "plugin/ProcessorFixture.h"
#include "plugin/context/ProductInstance.h"

#include "library/PresetManager.h"
#include "runtime/events/Notifications.h"
#include "runtime/files/ProductFolders.h"
#include "support/HeldLibraryTurn.h"

#include "plugin/processor/HostState.h"

#include <memory>
#include <optional>

namespace wr
{
using wr::test::ProcessorTest;

namespace missingnoise
{
    /** The missing file notice's shows and hides, as the processor's dispatcher posts them, counted while
        alive. */
    struct NoticeCount
    {
        explicit NoticeCount (AudioProcessor& processor)
            : m_responder (EventResponder::callFunctionOn (
                  *processor.getBaseContext().getEventDispatcher(),
                  {showNotificationActionId, removeNotificationActionId},
                  [this] (const Event& event)
                  {
                      if (event.getIntValue() == 4)
                          ++(event.getId() == showNotificationActionId ? shows : hides);
                  }))
        {
        }

        int shows = 0, hides = 0;

    private:
        std::unique_ptr<EventResponder> m_responder;
    };

    /** Drains both queues twice, as two blocks and the timer would: a change, and what it posts. */
    void drainTwice (AudioProcessor& processor)
    {
        for (int i = 0; i < 2; ++i)
        {
            processor.getPluginContext().executeAudioQueue();
            processor.getPluginContext().executeUserQueue();
        }
    }
} // namespace missingnoise

using namespace missingnoise;

/** User folders of the test's own, and another instance's turn at the library where a test takes it. */
class MissingNoise : public ::testing::Test
{
protected:
    ~MissingNoise() override { releaseLibraryTurn(); }

    /** Takes another instance's turn at the library (the first start unpacking it, a repair): the lock every
        version takes its turn at, held until `releaseLibraryTurn`. */
    void holdLibraryTurn()
    {
        m_libraryTurn.emplace (getProductDataFolder());
        ASSERT_TRUE (m_libraryTurn->isHeld());
    }

    void releaseLibraryTurn() { m_libraryTurn.reset(); }

    juce::ScopedJuceInitialiser_GUI m_juce;
    wr::test::UserFolders m_folders;
    std::optional<wr::test::HeldLibraryTurn> m_libraryTurn;
};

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

TEST_F (MissingNoise, AFileInTheUserFolderIsFound)
{
    // The user's folder exists before the instance scans it.
    const auto settings = WarpelRackFilePathProvider::makeNoiseSettings (true);
    settings.userFolder.createDirectory();
    settings.userFolder.getChildFile ("Rain.wav").replaceWithText ("not decoded here");
    AudioProcessor processor;
    auto& document = processor.getUserDocument();
    NoticeCount notices (processor);

    document.noise.VISIBLE.getSimpleModifier()->setValue (1, StateUpdateContext (0));
    auto& file = document.noise.getTypedBand (1)->file;
    for (const char* name : {"Rain.wav", "Snow.wav"})
    {
        file.getSimpleModifier()->setValue (":" + settings.userSourceId + "/" + name, StateUpdateContext (0));
        drainTwice (processor);
    }
    EXPECT_EQ (notices.hides, 1);
    EXPECT_EQ (notices.shows, 1);
}
// A document whose Noise plays a library file, set while another instance holds its turn at the library (the
// first start unpacking it, a repair): the message thread does not wait for the library, and the file's
// notice is given once the library has opened.
TEST_F (MissingNoise, ALibraryFileIsLookedUpOnceTheLibraryHasOpened)
{
    ASSERT_NO_FATAL_FAILURE (holdLibraryTurn());

    AudioProcessor processor;
    auto& manager = processor.getBaseContext().getPresetManager();
    ASSERT_FALSE (manager.isLibraryOpen());
    NoticeCount notices (processor);

    auto& document = processor.getUserDocument();
    document.noise.VISIBLE.getSimpleModifier()->setValue (1, StateUpdateContext (0));
    document.noise.getTypedBand (1)->file.getSimpleModifier()->setValue ("1 NOISE/1 Basic/9 Nowhere 110.wav",
                                                                         StateUpdateContext (0));
    drainTwice (processor);
    EXPECT_FALSE (manager.isLibraryOpen()) << "answered while the other instance holds its turn";
    EXPECT_EQ (notices.shows + notices.hides, 0) << "decided before the library could say";

    releaseLibraryTurn();
    ASSERT_TRUE (manager.getDatabaseInitializer().isReadable()); // waits for the opening, here on purpose
    drainTwice (processor);
    EXPECT_EQ (notices.shows, 1) << "the library's missing file is noticed once it has opened";
    EXPECT_EQ (notices.hides, 0);
}
// A host's load from a thread of its own (as a VST3 host's setState), of a state whose Noise plays a library
// file, while another instance holds its turn at the library: the message thread applies it without waiting
// for the library, and the host is told that it loaded, while the other instance still holds its turn.
TEST_F (MissingNoise, AHostLoadWhileTheLibraryOpensIsAnsweredAsLoaded)
{
    ASSERT_NO_FATAL_FAILURE (holdLibraryTurn());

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

    auto answer = test::loadFromAnotherThread (processor, state);
    // The host's call waits for the message thread (this one): it applies the load once it has arrived.
    ASSERT_TRUE (test::pendingLoadArrives (processor, state)) << "the host thread's load never arrived";
    processor.getHostState().applyPendingLoad();
    EXPECT_FALSE (manager.isLibraryOpen()) << "applied while the other instance holds its turn";
    EXPECT_TRUE (answer.get()) << "a state that loaded is answered as loaded";
    EXPECT_EQ (processor.getUserDocument().masterMix.m_value, 0.25f);
    releaseLibraryTurn();
}
} // namespace wr
