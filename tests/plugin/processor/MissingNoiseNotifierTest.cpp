#include "plugin/ProcessorFixture.h"
#include "plugin/context/ProductInstance.h"

#include "runtime/events/Notifications.h"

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
} // namespace wr
