/*
 * Runs the impulse response loader of one band with its real processing, from a WAV file on disk
 * to a response that can be convolved. The fixture writes valid and broken files into a temporary
 * folder and wires states, loader and worker together in start(). After that a test changes a
 * state, lets the message loop run until the response state shows the outcome, and compares the
 * number of preparations before and after. The response state is the meeting point: it holds the
 * finished response, or null when the band is silent.
 */
#include "dsp/block/TestAudioNode.h"
#include "support/MessageLoop.h"

#include "dsp/convolution/FastConvolution.h"
#include "dsp/ir/ImpulseResponseProcessor.h"
#include "state/context/ThreadedValueProvider.h"
#include "runtime/files/FilePathProvider.h"
#include "runtime/threads/Worker.h"

#include <gtest/gtest.h>

#include <atomic>

namespace wr
{
using wr::test::runMessageLoop;
using wr::test::TestAudioNode;

namespace
{
    /** The real processing chain, counting its runs. */
    class CountingProcessor : public ImpulseResponseProcessor
    {
    public:
        using ImpulseResponseProcessor::ImpulseResponseProcessor;

        // Counts first and then delegates, so a run is included even while its result is still
        // being computed. The count is atomic because the loader calls this from its worker while
        // the tests read it on their own thread.
        std::shared_ptr<SegmentedImpulseResponseStereo> prepare (Preparation& work) override
        {
            ++runs;
            return ImpulseResponseProcessor::prepare (work);
        }

        std::atomic<int> runs{0};
    };

    /** The loader of one band over real files in a temporary folder, with the real processing chain. */
    class LoaderWithProcessor : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            juce::MessageManager::getInstance();
            folder = juce::File::createTempFile ("irs");
            folder.createDirectory();
            provider.setSource ("custom", folder);
            file.setProvider (&provider);

            juce::AudioBuffer<float> hall (2, 6000);
            // Every third sample is positive and the others are negative at half size, under a
            // slow decay. Sample 0 is 0.5, sample 1 is about -0.1 and sample 3 is 0.2 *
            // exp(-0.003), about 0.1994. The playback test relies on samples 0 and 3.
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 6000; ++i)
                    hall.setSample (c, i,
                                    (i == 0 ? 0.5f : 0.2f) * std::exp (-0.001f * float (i)) *
                                        (i % 3 == 0 ? 1.0f : -0.5f));
            writeWav ("Hall.wav", hall, 16);
            // The temporary buffer refers to the memory of hall and copies nothing: one channel,
            // the first 2000 samples. Room.wav is therefore the start of the left channel of
            // Hall.wav in mono.
            writeWav ("Room.wav", juce::AudioBuffer<float> (hall.getArrayOfWritePointers(), 1, 2000), 24);

            // A file whose header claims far more samples than the bound: refused before decoding.
            juce::MemoryBlock header;
            {
                juce::WavAudioFormat wav; // the writer owns and flushes the stream
                std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
                    new juce::MemoryOutputStream (header, false), 44100.0, 1, 16, {}, 0));
                float silenceSample = 0.0f;
                const float* channels[] = {&silenceSample};
                writer->writeFromFloatArrays (channels, 1, 1);
            }
            auto bytes = header;
            // The data chunk's size is the last size field before the samples: claim 2^30 bytes.
            const auto* data = static_cast<char*> (bytes.getData());
            // The tag takes bytes i to i + 3 and the little-endian size bytes i + 4 to i + 7, so i
            // + 7 is the most significant byte. 0x40 there adds 0x40000000, which is 2^30, while
            // the file really holds a single 16-bit sample. The bound i + 8 keeps both the
            // comparison and the write inside the block.
            for (size_t i = 0; i + 8 <= bytes.getSize(); ++i)
                if (std::memcmp (data + i, "data", 4) == 0)
                    bytes[int (i + 7)] = 0x40;
            folder.getChildFile ("Hostile.wav").replaceWithData (bytes.getData(), bytes.getSize());
            folder.getChildFile ("Garbage.wav").replaceWithText ("RIFF not really a wave file");
        }

        // The worker is stopped before the loader goes, since its thread calls into the loader.
        // The null check covers a test that ends before start(). The folder is deleted last, when
        // no load can have a file in it open.
        void TearDown() override
        {
            if (worker != nullptr)
                worker->stop (2000);
            loader.reset();
            worker.reset();
            folder.deleteRecursively();
        }

        // The file is complete only when the writer is destroyed on return, because that finishes
        // the header and closes the stream. The samples must be written in the same call for that
        // reason.
        void writeWav (const juce::String& name, const juce::AudioBuffer<float>& samples, int bits)
        {
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (new juce::FileOutputStream (folder.getChildFile (name)), 44100.0,
                                     static_cast<unsigned int> (samples.getNumChannels()), bits, {}, 0));
            ASSERT_NE (writer, nullptr);
            writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
        }

        // The settings hold plain pointers to members of the fixture, and the source callback
        // captures this, so the loader must be gone before the fixture is. Files and states have
        // to be in place before the call, because the first load follows from it without any
        // further change.
        void start()
        {
            ThreadedImpulseResponseLoader::Settings settings;
            settings.band = &band;
            settings.impulseResponseFile = &file;
            settings.stretchFactor = &stretch;
            settings.startCut = &startCut;
            settings.fadeIn = &fadeIn;
            settings.decayTime = &decay;
            settings.gatedMode = &gated;
            settings.normalizeUserImpulseResponses = &normalize;
            settings.impulseResponse = &response;
            settings.source = [this] (const juce::String& text)
            {
                ThreadedImpulseResponseLoader::Source source;
                source.kind = text.isEmpty() ? ThreadedImpulseResponseLoader::Source::noResponse
                                             : ThreadedImpulseResponseLoader::Source::userFile;
                source.path = provider.resolve (text).getFullPathName();
                return source;
            };

            loader =
                std::make_unique<ThreadedImpulseResponseLoader> (nullptr, processor, std::move (settings));
            worker = std::make_unique<ThreadedValueProvider> (&workers, nullptr);
            worker->addContext (*loader);
            loader->init();
            worker->start();
        }

        void choose (const juce::String& text)
        {
            file.getSimpleModifier()->setValue (text, StateUpdateContext (0));
        }

        bool settle (const std::function<bool()>& until) { return wr::test::runMessageLoopUntil (until); }

        // The order of these members matters: processor is constructed from node.math, so node has
        // to come first and is destroyed after it.
        TestAudioNode node{44100.0};
        CountingProcessor processor{node.math};
        juce::File folder;
        MultiSourceFilePathProvider provider{"ReverbFilePathProviderId"};
        WorkerHandler workers;
        FloatState band;
        FileStateModel file{"ReverbFilePathProviderId", ":custom/Hall.wav"};
        FloatState stretch{0.5f}, startCut{0.0f}, fadeIn{0.0f}, decay{1.0f};
        BoolState gated{false}, normalize{false};
        TransferState<SegmentedImpulseResponseStereo> response;
        std::unique_ptr<ThreadedImpulseResponseLoader> loader;
        std::unique_ptr<ThreadedValueProvider> worker;
    };
} // namespace

TEST_F (LoaderWithProcessor, ARealFileBecomesAPlayableResponse)
{
    start();
    ASSERT_TRUE (settle ([&] { return response.m_value != nullptr; }));
    const auto hall = response.m_value;
    // With a stretch of 0.5 and a decay of 1.0 the prepared length equals the 6000 samples of the
    // file. The collapse test uses this too, taking any shorter length as proof that a changed
    // decay has arrived.
    EXPECT_EQ (hall->length, 6000);
    EXPECT_EQ (hall->left->blockSize, 512);

    // Played through the convolution, a unit impulse returns the (16-bit) response at the file's level.
    FastConvolution conv (&node);
    conv.setImpulseResponse (hall->left.get());
    std::vector<float> x (1024, 0.0f);
    x[0] = 1.0f;
    conv.process (x.data(), 1024);
    EXPECT_NEAR (x[0], 0.5f, 1e-4f);
    EXPECT_NEAR (x[3], 0.2f * std::exp (-0.003f), 1e-4f);

    // A mono 24-bit file plays on both sides.
    choose (":custom/Room.wav");
    // The earlier response stays in place until the new one replaces it, so a check for null alone
    // would succeed at once with the old file. Holding hall also keeps its address from being
    // reused, which makes the pointer comparison reliable.
    ASSERT_TRUE (settle ([&] { return response.m_value != hall && response.m_value != nullptr; }));
    EXPECT_EQ (response.m_value->length, 2000);
    EXPECT_EQ (response.m_value->samples.getSample (1, 3), response.m_value->samples.getSample (0, 3));
}

TEST_F (LoaderWithProcessor, MissingOrHostileFilesSilenceTheBandWithoutPreparingAnything)
{
    start();
    ASSERT_TRUE (settle ([&] { return response.m_value != nullptr; }));

    for (const char* text :
         {":custom/Missing.wav", ":custom/Hostile.wav", ":custom/Garbage.wav", ":custom/../Hall.wav"})
    {
        // Each pass starts from a loaded response, otherwise the wait for null below would succeed
        // without the bad file having been looked at. The run count is taken after that load, so
        // it has no part in the comparison.
        choose (":custom/Hall.wav");
        ASSERT_TRUE (settle ([&] { return response.m_value != nullptr; })) << text;
        const auto hall = response.m_value;
        const int before = processor.runs;

        choose (text);
        ASSERT_TRUE (settle ([&] { return response.m_value == nullptr; })) << text;
        EXPECT_EQ (processor.runs, before) << text; // nothing of the file was prepared

        // A later setting of the band does not bring back the response of the file chosen before.
        decay.getSimpleModifier()->setValue (decay.m_value + 0.5f, StateUpdateContext (0));
        // That nothing happens can't be waited for as a condition, so the loop runs for a fixed
        // time in which a wrong delivery would show up.
        runMessageLoop (400);
        EXPECT_EQ (response.m_value, nullptr) << text;
        EXPECT_EQ (processor.runs, before) << text;
        EXPECT_EQ (file.getPathText(), juce::String (text)); // the choice itself is kept
    }

    // Choosing nothing is silence too.
    choose (":custom/Hall.wav");
    ASSERT_TRUE (settle ([&] { return response.m_value != nullptr; }));
    choose ("");
    ASSERT_TRUE (settle ([&] { return response.m_value == nullptr; }));
}

TEST_F (LoaderWithProcessor, RepeatedChangesCollapseAndStaleResultsAreDropped)
{
    start();
    ASSERT_TRUE (settle ([&] { return response.m_value != nullptr; }));
    const int first = processor.runs;

    // The decay falls from 0.99 to 0.50 without the message loop running in between. The wait
    // below may already end with an intermediate value, so the loop then runs on to let the last
    // one arrive before the length is stored.
    for (int k = 1; k <= 50; ++k)
        decay.setValue (1.0f - 0.01f * float (k));
    ASSERT_TRUE (settle ([&] { return response.m_value != nullptr && response.m_value->length < 6000; }));
    runMessageLoop (300);
    EXPECT_LT (processor.runs - first, 50) << "fifty changes, far fewer computations";

    const int lengthNow = response.m_value->length;

    // A load of the band silences at once; results of older requests never arrive after it.
    decay.setValue (0.9f);
    // The null check follows directly, with no message loop in between, so the response has to be
    // emptied inside notify() itself.
    band.getModifier()->notify (StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_EQ (response.m_value, nullptr);
    ASSERT_TRUE (settle ([&] { return response.m_value != nullptr; }));
    EXPECT_NE (response.m_value->length, lengthNow);
    // The counter follows loads of the band and not changes of settings: the 51 decay changes
    // above left it at 0, and the one forced notification made it 1.
    EXPECT_EQ (loader->getRequestCounter(), 1);
}
} // namespace wr
