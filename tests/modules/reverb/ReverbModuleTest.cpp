#include "modules/framework/ModuleFixture.h"

#include "dsp/convolution/ConvolutionTestSupport.h"
#include "modules/reverb/ReverbWarpelProcessor.h"
#include "plugin/context/DocumentServices.h"
#include "state/schema/modules/ReverbWarpelState.h"
#include "support/MessageLoop.h"
#include "support/TestHelpers.h"

#include <atomic>
#include <thread>

namespace wr
{
using wr::test::ModuleTest;

namespace
{
    /** The Reverb alone, Send and Volume waves flat at the top in every band, the mid band fully wet. */
    class ReverbModule : public ModuleTest
    {
    protected:
        ReverbModule()
        {
            only ({WarpelId::Reverb});
            for (int b = 0; b < 3; ++b)
                for (int s = 0; s < 2; ++s)
                    setFlat (lfo (WarpelId::Reverb, b, s), 1.0f);
            audioBand (1).mix.setValue (1.0f, StateUpdateContext (0));
        }

        ReverbWarpelBandState& audioBand (int b) { return *audio().reverb.getTypedBand (b); }
        ReverbWarpelBandState& userBand (int b) { return *user().reverb.getTypedBand (b); }

        /** Hands a response to the band the way the loaders do: on the user side, from where it reaches the
            audio side with the next block. */
        void give (const std::shared_ptr<SegmentedImpulseResponseStereo>& response)
        {
            userBand (1).impulseResponse.getTransferModifier().setValue (response, StateUpdateContext (0));
        }
    };
} // namespace

TEST_F (ReverbModule, IsInTheRackWithItsBandsAndMixesThemWet)
{
    auto* reverb = dynamic_cast<ReverbWarpelProcessor*> (&module (WarpelId::Reverb));
    ASSERT_NE (reverb, nullptr);

    // Without a response the wet band is silent.
    play();
    auto [in0, out0] = play();
    EXPECT_EQ (maxError (in0, out0, 0.0f), 0.0f);

    // A unit response: the wet band is the input.
    give (wr::test::makeResponse ({1.0f}, {1.0f}, 512));
    play();
    auto [in, out] = play();
    EXPECT_LE (maxError (in, out), 1e-5f);
    EXPECT_TRUE (reverb->hasTail());
}

TEST_F (ReverbModule, ASwapDuringPlaybackFreesTheOldResponseOnTheMessageThread)
{
    auto first =
        wr::test::makeResponse (std::vector<float> (3000, 0.001f), std::vector<float> (3000, 0.001f), 512);
    const std::weak_ptr<SegmentedImpulseResponseStereo> watched = first;
    give (first);
    first.reset();
    for (int b = 0; b < 4; ++b)
        play();

    // Another partition length: the old response fades out over 3 ms while the new one waits. In short blocks
    // the fade spans several callbacks; the message thread meanwhile drops the document's share, so the
    // reverb holds the last one when the fade ends, inside a callback.
    give (wr::test::makeResponse ({0.5f}, {0.5f}, 1024));
    std::vector<juce::AudioBuffer<float>> blocks;
    for (int b = 0; b < 40; ++b)
        blocks.push_back (noise (32));
    run (blocks[0]);
    processor().getPluginContext().executeUserQueue();
    ASSERT_FALSE (watched.expired()) << "still fading out";
    {
        wr::test::AllocationCounter counter;
        for (size_t b = 1; b < blocks.size(); ++b)
            run (blocks[b]);
        EXPECT_EQ (counter.count(), 0);
        EXPECT_EQ (counter.releases(), 0);
    }
    EXPECT_FALSE (watched.expired()) << "the audio side handed it over instead of freeing it";
    auto [in, out] = play();
    EXPECT_LE (maxError (in, out, 0.5f), 1e-5f);

    processor().getPluginContext().executeUserQueue();
    EXPECT_TRUE (watched.expired());
}

TEST_F (ReverbModule, ResponsesSwappedByTheLoadersWhileTheAudioThreadPlays)
{
    // The whole road of a response: the band's file on the user side, the worker, the message thread, the
    // audio thread. Run under ThreadSanitizer to see the hand-over is race-free.
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    auto input = noise (512);
    std::thread audioThread (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            while (!stop.load())
            {
                buffer.makeCopyOf (input);
                processor().processBlock (buffer, midi);
                blocks.fetch_add (1);
            }
        });

    auto& file = userBand (1).impulseResponseFile;
    auto& stretch = userBand (1).stretchFactor;
    const char* references[] = {DocumentServices::standardResponse, DocumentServices::offResponse};
    for (int round = 0; round < 6; ++round)
    {
        file.getSimpleModifier()->setValue (references[round % 2], StateUpdateContext (0));
        if (round == 4)
            stretch.setValue (0.8f, StateUpdateContext (0));
        const bool wantResponse = round % 2 == 0;
        wr::test::runMessageLoopUntil (
            [&]
            {
                processor().getPluginContext().executeUserQueue();
                return (userBand (1).impulseResponse.m_value != nullptr) == wantResponse;
            });
        EXPECT_EQ (userBand (1).impulseResponse.m_value != nullptr, wantResponse) << round;
        const int seen = blocks.load();
        while (blocks.load() < seen + 4)
            std::this_thread::yield();
    }
    stop = true;
    audioThread.join();
    processor().getPluginContext().executeUserQueue();
}
} // namespace wr
