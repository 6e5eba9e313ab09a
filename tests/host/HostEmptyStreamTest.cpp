// A host's VST3 stream of no bytes, restored into the built bundle while its editor is open: the wrapper
// hands the plug-in an empty state, which the plug-in refuses as empty and says so (status line and report),
// not a stream the wrapper refused for a read count it did not ask for. Both answer that nothing was loaded
// and keep the document, so only what the user is told tells them apart, and nothing the bundle lets a host
// observe other than its editor's window carries it: the screen is read. What the editor shows after the
// empty stream is compared with what it shows after the two refusals it could be: an empty part of a state (a
// chunk that is only the wrapper's trailer), which the plug-in refuses itself, and a stream whose reads count
// -1, which the wrapper refuses as miscounted.

#include "HostDisplay.h"
#include "HostKit.h"
#include "Vst3HostStream.h"
#include "../support/SamePixels.h"
#include "../support/TemporaryEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <functional>
#include <limits>

namespace wr
{
namespace
{
    using host::Count;
    using test::samePixels;

    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;

    /** What the screen shows in the window once it has stopped changing (the same in five looks 100 ms
        apart), and, when `before` is given, shows something else than that; a null image when it did not
        within the minute. */
    juce::Image settledScreen (const host::ScreenProbe& probe, juce::Component& window,
                               const juce::Image& before = {})
    {
        juce::Image last;
        int unchanged = 0;
        auto nextLook = juce::Time::getMillisecondCounter();
        const bool settled = host::runWindowLoopUntil (
            [&]
            {
                if (juce::Time::getMillisecondCounter() < nextLook)
                    return false;
                nextLook = juce::Time::getMillisecondCounter() + 100;
                auto now = probe.capture (window);
                const bool moved = !now.isNull() && !samePixels (now, before);
                unchanged = moved && samePixels (now, last) ? unchanged + 1 : 0;
                last = now;
                return unchanged >= 4;
            });
        return settled ? last : juce::Image();
    }

    /** What a new instance's open editor shows once `restore` has handed its component a state (and the
        editor has shown what it says of it); a null image when the editor never showed, or never showed
        anything new. */
    juce::Image shownAfter (host::PluginLoader& loader,
                            const std::function<void (juce::AudioPluginInstance&)>& restore)
    {
        juce::String error;
        const char* bundle = std::getenv ("WR_VST3_BUNDLE");
        auto instance = loader.load (host::Format::vst3,
                                     juce::File (juce::String::fromUTF8 (bundle != nullptr ? bundle : "")),
                                     {}, rate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        if (instance == nullptr)
            return {};
        instance->prepareToPlay (rate, blockSize);
        juce::Image shown;
        {
            const host::ScreenProbe probe;
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
            EXPECT_NE (editor, nullptr);
            if (editor == nullptr)
                return {};
            editor->addToDesktop (0);
            editor->setVisible (true);
            const auto opened = host::runWindowLoopUntil ([&] { return probe.showsColour (*editor); })
                                    ? settledScreen (probe, *editor)
                                    : juce::Image();
            EXPECT_FALSE (opened.isNull()) << "the editor never showed";
            if (!opened.isNull())
            {
                restore (*instance);
                shown = settledScreen (probe, *editor, opened);
                EXPECT_FALSE (shown.isNull()) << "the editor showed nothing of the state";
            }
            // JUCE's hosting window handles the embedded window's resize in calls it posts without checking
            // that it still exists: they run before the window goes.
            editor->setVisible (false);
            host::runWindowLoopFor (500);
        }
        host::runWindowLoopFor (100);
        instance->releaseResources();
        return shown;
    }

    /** Restores `stream` through the instance's component as a host does, which must answer that it loaded
        nothing. */
    void restoreThrough (juce::AudioPluginInstance& instance, Steinberg::IBStream& stream)
    {
        auto* component = host::componentOf (instance);
        ASSERT_NE (component, nullptr);
        EXPECT_NE (component->setState (&stream), Steinberg::kResultTrue);
    }

    /** A stream of no bytes, as a host may hand one. */
    struct EmptyStream
    {
        const char* name;
        void (*restore) (juce::AudioPluginInstance& instance);
    };

    const juce::MemoryBlock noBytes;

    const EmptyStream emptyStreams[] = {
        // JUCE's hosting hands the component its saved bytes in a stream of its own (one that tells its
        // size).
        {"JucesHostingsStream",
         [] (juce::AudioPluginInstance& instance) { host::applyChunk (instance, noBytes); }},
        {"AStreamThatDoesNotTellItsSize",
         [] (juce::AudioPluginInstance& instance)
         {
             host::ChunkStream stream (noBytes, std::numeric_limits<Count>::max(),
                                       host::StreamTelling{false});
             restoreThrough (instance, stream);
         }},
    };
} // namespace

TEST (Vst3EmptyStream, IsToldAsTheEmptyStateItHoldsNotAsAMiscountedStream)
{
    // The instances keep their preset library and preferences in a home of this test's own: another test's
    // instances there would change what the editors show.
    const test::TemporaryUserHome home;
    ASSERT_TRUE (home.isReady());
    const juce::ScopedJuceInitialiser_GUI juce;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "needs a display";
    host::PluginLoader loader;

    // The plug-in's own refusal of an empty state: a chunk that is only the wrapper's trailer (eight zero
    // bytes, no private data and its size, the magic), whose part for the plug-in is empty.
    juce::MemoryBlock onlyTheTrailer (16, true);
    onlyTheTrailer.append (vst3::privateDataMagic, sizeof (vst3::privateDataMagic) - 1);
    ASSERT_EQ (vst3::splitStateChunk (onlyTheTrailer.getData(), onlyTheTrailer.getSize()).pluginBytes, 0u);
    const auto emptyPart = shownAfter (loader, [&] (juce::AudioPluginInstance& instance)
                                       { host::applyChunk (instance, onlyTheTrailer); });
    // The wrapper's refusal of a stream whose first read counts -1 (of a state the plug-in would load).
    const auto miscounted =
        shownAfter (loader,
                    [] (juce::AudioPluginInstance& instance)
                    {
                        const auto chunk = host::savedChunk (instance);
                        host::ChunkStream stream (
                            chunk, std::numeric_limits<Count>::max(),
                            {true, host::trueSize, [] (Count, Count, bool) -> Count { return -1; }});
                        restoreThrough (instance, stream);
                    });
    ASSERT_FALSE (emptyPart.isNull());
    ASSERT_FALSE (miscounted.isNull());
    ASSERT_EQ (emptyPart.getBounds(), miscounted.getBounds());

    // Where the two refusals' texts differ, the screens do: the status line and the report.
    std::vector<juce::Point<int>> toldApart;
    for (int y = 0; y < emptyPart.getHeight(); ++y)
        for (int x = 0; x < emptyPart.getWidth(); ++x)
            if (emptyPart.getPixelAt (x, y) != miscounted.getPixelAt (x, y))
                toldApart.emplace_back (x, y);
    ASSERT_FALSE (toldApart.empty()) << "the two refusals look the same";

    for (const auto& stream : emptyStreams)
    {
        SCOPED_TRACE (stream.name);
        const auto shown = shownAfter (loader, stream.restore);
        ASSERT_FALSE (shown.isNull());
        ASSERT_EQ (shown.getBounds(), emptyPart.getBounds());
        int notAsEmpty = 0, asMiscounted = 0;
        for (const auto& at : toldApart)
        {
            const auto pixel = shown.getPixelAt (at.x, at.y);
            notAsEmpty += pixel != emptyPart.getPixelAt (at.x, at.y) ? 1 : 0;
            asMiscounted += pixel == miscounted.getPixelAt (at.x, at.y) ? 1 : 0;
        }
        EXPECT_EQ (notAsEmpty, 0) << "of the " << toldApart.size()
                                  << " pixels where the two refusals differ, these show other than the empty "
                                     "state's refusal, and "
                                  << asMiscounted << " show what the miscounted stream's shows";
    }
}
} // namespace wr
