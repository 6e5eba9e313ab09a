/*
 * Tests the threaded loader with a fake host in place of the signal processing, so that each
 * preparation is recorded and can be held up at will. Reading and trimming are checked directly on
 * readers in memory. The fixture tests then follow a request from a changed state to the worker,
 * through the host's prepare(), and back over the message loop into the response state. Responses
 * are bare numbers, counted up with each preparation, which shows exactly which result arrived.
 * One test binds the states into a user and an audio document and follows the result across the
 * audio queue.
 */
#include <gtest/gtest.h>

#include "fixtures/SyncTestDocument.h"

#include "state/context/AudioPluginContext.h"
#include "state/context/FilePathManager.h"
#include "state/context/PluginDocumentType.h"
#include "dsp/ir/ThreadedImpulseResponseLoader.h"
#include "runtime/files/FilePathProvider.h"
#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace wr
{
using wr::test::runMessageLoop;
using wr::test::runMessageLoopUntil;

namespace
{
    /** A reader over samples in memory, with a header that can claim anything. */
    class MemoryReader : public juce::AudioFormatReader
    {
    public:
        // The base class gets no stream, since the samples live in m_samples. The header fields
        // are public and are filled from the samples here, but a test may overwrite them
        // afterwards, and then header and content disagree.
        MemoryReader (juce::AudioBuffer<float> samples, double rate)
            : juce::AudioFormatReader (nullptr, "memory"), m_samples (std::move (samples))
        {
            sampleRate = rate;
            bitsPerSample = 32;
            usesFloatingPointData = true;
            numChannels = static_cast<unsigned int> (m_samples.getNumChannels());
            lengthInSamples = m_samples.getNumSamples();
        }

        // Serves what the header claims and not what is there: channels and positions past the
        // stored samples come out as zero. A header of 4096 samples over a single stored one
        // therefore still reads without an access outside the buffer.
        bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                          juce::int64 startSampleInFile, int numSamples) override
        {
            ++m_reads;

            for (int c = 0; c < numDestChannels; ++c)
            {
                if (destChannels[c] == nullptr)
                    continue;

                // The interface passes int pointers even for float data. As usesFloatingPointData
                // is set, the caller expects the bits of floats in them, hence the cast instead of
                // a conversion.
                auto* dest = reinterpret_cast<float*> (destChannels[c]) + startOffsetInDestBuffer;

                for (int i = 0; i < numSamples; ++i)
                {
                    const auto at = startSampleInFile + i;
                    dest[i] = c < m_samples.getNumChannels() && at < m_samples.getNumSamples()
                                  ? m_samples.getSample (c, static_cast<int> (at))
                                  : 0.0f;
                }
            }

            return true;
        }

        juce::AudioBuffer<float> m_samples;
        // Counts calls of readSamples, so a test can tell a refusal based on the header alone from
        // one that came after decoding.
        int m_reads = 0;
    };

    juce::AudioBuffer<float> silence (int channels, int length)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        // A new AudioBuffer of a given size has undefined content, so it must be cleared to be
        // silent.
        buffer.clear();
        return buffer;
    }

    /** Stands in for the DSP's prepared response: an opaque object identified by a number. */
    std::shared_ptr<SegmentedImpulseResponseStereo> makeResponse (int id)
    {
        // The result shares ownership of the int but carries its address under the response type.
        // Releasing the last reference deletes the int and never runs a destructor of the
        // response. Such an object may be passed around and compared, but none of its members may
        // be touched; responseId() is the way to look inside.
        auto holder = std::make_shared<int> (id);
        return std::shared_ptr<SegmentedImpulseResponseStereo> (
            holder, reinterpret_cast<SegmentedImpulseResponseStereo*> (holder.get()));
    }

    // Casts back to the int that makeResponse() stored. Null gives -1, which can't be mistaken for
    // a response because the host numbers them from 1.
    int responseId (const std::shared_ptr<SegmentedImpulseResponseStereo>& response)
    {
        return response == nullptr ? -1 : *reinterpret_cast<const int*> (response.get());
    }

    /** Records what the loader asks to prepare; can hold the worker inside a preparation. */
    class FakeHost : public ThreadedImpulseResponseLoader::Host
    {
    public:
        // A copy of the values of one request, taken while prepare() runs, so tests can inspect
        // them after the loader has moved on.
        struct Call
        {
            juce::String file;
            float decayTime;
            int channels;
            int length;
            double fileRate;
            bool userFile;
            bool forceResampling;
            bool onMessageThread;
        };

        float getSampleRateFloat() const override { return 48000.0f; }
        double getSampleRate() const override { return 48000.0; }

        // Calls back at once, so the loader learns the rate as part of its registration and not
        // only at a later change.
        void addSampleRateListener (ThreadedImpulseResponseLoader& loader) override
        {
            ++m_registrations;
            loader.sampleRateChanged();
        }

        void removeSampleRateListener (ThreadedImpulseResponseLoader&) override { --m_registrations; }

        // The call is recorded and announced before the wait, which lets a test see that the
        // worker is inside a preparation while it is still held there. Waiting gives up the mutex,
        // so hold(), release() and calls() stay usable meanwhile. The id is the number of calls so
        // far: the first preparation returns response 1, the second response 2.
        std::shared_ptr<SegmentedImpulseResponseStereo>
        prepare (ThreadedImpulseResponseLoader::Preparation& work) override
        {
            std::unique_lock<std::mutex> lock (m_mutex);
            m_calls.push_back ({work.input.file, work.input.decayTime, work.loadedSamples.getNumChannels(),
                                work.length, work.fileSampleRate, work.userFile, work.forceResampling,
                                juce::MessageManager::getInstance()->isThisTheMessageThread()});
            const int id = static_cast<int> (m_calls.size());
            m_changed.notify_all();
            m_changed.wait (lock, [this] { return !m_holding; });
            return makeResponse (id);
        }

        // Affects a preparation that reaches its wait from now on. The wait has no time limit, so
        // a release() must follow or the worker thread stays in prepare().
        void hold()
        {
            std::lock_guard<std::mutex> lock (m_mutex);
            m_holding = true;
        }

        void release()
        {
            {
                std::lock_guard<std::mutex> lock (m_mutex);
                m_holding = false;
            }
            // Wakes all waiters, as the worker in prepare() and a test in waitForCalls() share the
            // one condition variable and each checks its own condition.
            m_changed.notify_all();
        }

        // Blocks the calling thread without running the message loop. When it returns true the
        // preparation has begun, but its result can't have reached the response state through this
        // wait; that takes a run of the message loop afterwards.
        bool waitForCalls (size_t count, int timeoutMs = wr::test::waitLimitMilliseconds)
        {
            std::unique_lock<std::mutex> lock (m_mutex);
            return m_changed.wait_for (lock, std::chrono::milliseconds (timeoutMs),
                                       [&] { return m_calls.size() >= count; });
        }

        std::vector<Call> calls()
        {
            std::lock_guard<std::mutex> lock (m_mutex);
            return m_calls;
        }

        // Goes up with each registration and down with each removal: 1 while a loader is
        // registered, 0 again once it has taken itself off.
        int m_registrations = 0;

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        std::vector<Call> m_calls;
        bool m_holding = false;
    };

    class Provider : public MultiSourceFilePathProvider
    {
    public:
        Provider() : MultiSourceFilePathProvider ("ReverbFilePathProviderId") {}
    };

    class LoaderFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            juce::MessageManager::getInstance();
            m_folder = juce::File::createTempFile ("irs");
            m_folder.createDirectory();
            m_provider.setSource ("custom", m_folder);
            m_file.setProvider (&m_provider);

            // A short stereo response whose right channel rings longer, followed by silence.
            juce::AudioBuffer<float> samples (2, 1000);
            // Both loops below fill only part of the 1000 samples, so the rest has to be cleared.
            // The left channel ends at sample 299 with about 0.0013, the right one at sample 599
            // with 0.25, and a trim over both channels leaves 600.
            samples.clear();

            for (int i = 0; i < 300; ++i)
                samples.setSample (0, i, 0.5f * std::exp (-0.02f * static_cast<float> (i)));

            for (int i = 0; i < 600; ++i)
                samples.setSample (1, i, 0.25f);

            writeWav (m_folder.getChildFile ("Hall.wav"), samples, 44100.0);
        }

        // The thread is stopped first, then the loader it works for is destroyed, and only then
        // the value provider that was given the loader as a context. A test that never called
        // start() leaves both pointers null, which is why stop() is guarded.
        void TearDown() override
        {
            if (m_valueProvider != nullptr)
                m_valueProvider->stop (2000);

            m_loader.reset();
            m_valueProvider.reset();
            m_folder.deleteRecursively();
        }

        static void writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double rate)
        {
            // An output stream on an existing file appends to it, so old content has to be removed
            // for the new header to stand at the start.
            file.deleteFile();
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (new juce::FileOutputStream (file), rate,
                                     static_cast<unsigned int> (samples.getNumChannels()), 24, {}, 0));
            ASSERT_NE (writer, nullptr);
            writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
        }

        /** Files of the user source are trimmed, the built-in response comes as an opened reader. */
        ThreadedImpulseResponseLoader::Source source (const juce::String& text)
        {
            ThreadedImpulseResponseLoader::Source result;

            // Just one of the generated names has samples behind it: 64 in mono at 96 kHz with a
            // single peak at sample 10. Every other generated name returns the source as
            // constructed, without path or reader, which the loader treats as no response.
            if (text.endsWith (".generated"))
            {
                if (text == "00 Standard Hall 1 0.generated")
                {
                    result.kind = ThreadedImpulseResponseLoader::Source::openedReader;
                    auto samples = silence (1, 64);
                    samples.setSample (0, 10, 1.0f);
                    result.reader = std::make_unique<MemoryReader> (samples, 96000.0);
                }

                return result;
            }

            result.kind = text.startsWith (":custom/") ? ThreadedImpulseResponseLoader::Source::userFile
                                                       : ThreadedImpulseResponseLoader::Source::responseFile;
            result.path = m_provider.resolve (text).getFullPathName();
            return result;
        }

        void start()
        {
            ThreadedImpulseResponseLoader::Settings settings;
            settings.band = &m_band;
            settings.impulseResponseFile = &m_file;
            settings.stretchFactor = &m_stretch;
            settings.startCut = &m_startCut;
            settings.fadeIn = &m_fadeIn;
            settings.decayTime = &m_decay;
            settings.gatedMode = &m_gated;
            settings.normalizeUserImpulseResponses = &m_normalize;
            settings.impulseResponse = &m_response;
            // Settings are moved into the loader, but the pointers and the captured this still
            // refer to the fixture. The members must therefore outlive the loader, which
            // TearDown() ensures by resetting it.
            settings.source = [this] (const juce::String& text) { return source (text); };
            settings.sampleRateRefused = [this] (double rate) { m_refusedRates.push_back (rate); };

            m_loader =
                std::make_unique<ThreadedImpulseResponseLoader> (nullptr, m_host, std::move (settings));
            m_valueProvider = std::make_unique<ThreadedValueProvider> (&m_workers, nullptr);
            m_valueProvider->addContext (*m_loader);
            m_loader->init();
            m_valueProvider->start();
        }

        int currentResponse() const { return responseId (m_response.m_value); }

        juce::File m_folder;
        Provider m_provider;
        FakeHost m_host;
        WorkerHandler m_workers;
        FloatState m_band;
        FileStateModel m_file{"ReverbFilePathProviderId", ":custom/Hall.wav"};
        FloatState m_stretch{1.0f}, m_startCut{0.0f}, m_fadeIn{0.0f}, m_decay{2.0f};
        BoolState m_gated{false}, m_normalize{false};
        TransferState<SegmentedImpulseResponseStereo> m_response;
        std::unique_ptr<ThreadedImpulseResponseLoader> m_loader;
        std::unique_ptr<ThreadedValueProvider> m_valueProvider;
        std::vector<double> m_refusedRates; // message thread
    };
} // namespace

TEST (ThreadedImpulseResponseLoaderRead, TrimKeepsTheLastLoudSample)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<float>> channels;
        int trimmedLength;
    };

    // Loudness goes by absolute value and must exceed the threshold. The quiet value is 2^-20 and
    // is exactly representable as a float, so the comparison at the limit isn't blurred by
    // rounding.
    const float loud = 0.001f;
    const float quiet = 9.5367431640625e-07f; // exactly the threshold: silence

    // The expected length is the index of the last loud sample in any channel plus one. In the
    // mono case samples 0 and 2 are loud and sample 3 lies on the threshold, which gives 3. With
    // two channels the right one is loud at index 3, so both keep 4 samples and stay aligned.
    const Case cases[] = {
        {"mono", {{loud, 0, loud, quiet, 0, 0}}, 3},
        {"only the first sample is loud", {{loud, 0, 0, 0}}, 1},
        {"all silent", {{quiet, -quiet, 0, 0}}, 0},
        {"right rings longer", {{loud, loud, 0, 0, 0, 0}, {0, 0, 0, -loud, 0, 0}}, 4},
        {"loud to the end", {{0, 0, loud}}, 3},
    };

    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> samples (static_cast<int> (c.channels.size()),
                                          static_cast<int> (c.channels[0].size()));

        for (int ch = 0; ch < samples.getNumChannels(); ++ch)
            for (int i = 0; i < samples.getNumSamples(); ++i)
                samples.setSample (ch, i, c.channels[static_cast<size_t> (ch)][static_cast<size_t> (i)]);

        MemoryReader reader (samples, 44100.0);
        juce::AudioBuffer<float> buffer;
        double rate = 0.0;

        // A file of pure silence is still a successful read: it returns true with a buffer of 0
        // samples that keeps its channel count.
        ASSERT_TRUE (ThreadedImpulseResponseLoader::readSamples (&reader, buffer, true, &rate)) << c.name;
        EXPECT_EQ (buffer.getNumSamples(), c.trimmedLength) << c.name;
        EXPECT_EQ (buffer.getNumChannels(), samples.getNumChannels()) << c.name;
        EXPECT_EQ (rate, 44100.0) << c.name;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                EXPECT_EQ (buffer.getSample (ch, i), samples.getSample (ch, i)) << c.name;

        // Without trimming the whole file is read.
        ASSERT_TRUE (ThreadedImpulseResponseLoader::readSamples (&reader, buffer, false, nullptr)) << c.name;
        EXPECT_EQ (buffer.getNumSamples(), samples.getNumSamples()) << c.name;
    }
}

TEST (ThreadedImpulseResponseLoaderRead, HeadersOutsideTheBoundsAreRefusedNotTruncated)
{
    struct Case
    {
        const char* name;
        juce::int64 length;
        unsigned int channels;
        double rate;
    };

    // The first length would become 16 if it were cut to 32 bits, exactly what the reader holds,
    // and would then pass for a valid file. The NaN case needs attention in any range check,
    // because comparisons with NaN are false and a test for "too low or too high" lets it through.
    const Case cases[] = {
        {"length above 32 bits", (juce::int64 (1) << 32) + 16, 1, 44100.0},
        {"length above the bound", ThreadedImpulseResponseLoader::maxLengthInSamples + 1, 1, 44100.0},
        {"negative length", -5, 1, 44100.0},
        {"no channels", 16, 0, 44100.0},
        {"too many channels", 16, 65535, 44100.0},
        {"no sample rate", 16, 1, 0.0},
        {"NaN sample rate", 16, 1, std::nan ("")},
        {"sample rate of 1 Hz", 16, 1, 1.0},
        {"sample rate just below 8 kHz", 16, 1, 7999.0},
        {"sample rate just above 768 kHz", 16, 1, 768001.0},
    };

    for (const auto& c : cases)
    {
        MemoryReader reader (silence (1, 16), 44100.0);
        reader.lengthInSamples = c.length;
        reader.numChannels = c.channels;
        reader.sampleRate = c.rate;

        // The size of 3 and the rate of 7.0 occur in none of the cases. Finding them unchanged
        // shows that a refusal leaves both outputs alone, so a caller keeps what it had.
        juce::AudioBuffer<float> buffer (1, 3);
        double rate = 7.0;

        EXPECT_FALSE (ThreadedImpulseResponseLoader::readSamples (&reader, buffer, true, &rate)) << c.name;
        EXPECT_EQ (buffer.getNumSamples(), 3) << c.name;
        EXPECT_EQ (rate, 7.0) << c.name;
        EXPECT_EQ (reader.m_reads, 0) << c.name;
    }

    juce::AudioBuffer<float> buffer (1, 3);
    EXPECT_FALSE (ThreadedImpulseResponseLoader::readSamples (nullptr, buffer, false, nullptr));
    EXPECT_EQ (buffer.getNumSamples(), 3);

    // Only the channel count sits at its limit here. The reader stores a single sample and fills
    // the rest of the claimed 4096 with zeros.
    MemoryReader atBound (silence (1, 1), 44100.0);
    atBound.lengthInSamples = 4096;
    atBound.numChannels = ThreadedImpulseResponseLoader::maxChannels;
    EXPECT_TRUE (ThreadedImpulseResponseLoader::readSamples (&atBound, buffer, false, nullptr));
    EXPECT_EQ (buffer.getNumChannels(), ThreadedImpulseResponseLoader::maxChannels);

    // Both ends of the range belong to it: the limits themselves are accepted, while 7999 Hz and
    // 768001 Hz are refused above.
    for (double rate :
         {ThreadedImpulseResponseLoader::minSampleRate, ThreadedImpulseResponseLoader::maxSampleRate})
    {
        MemoryReader atRate (silence (1, 16), rate);
        double read = 0.0;
        EXPECT_TRUE (ThreadedImpulseResponseLoader::readSamples (&atRate, buffer, false, &read)) << rate;
        EXPECT_EQ (read, rate);
    }
}

TEST_F (LoaderFixture, LoadsOnTheWorkerAndHandsTheResultToTheTransferState)
{
    start();
    EXPECT_EQ (m_host.m_registrations, 1);
    ASSERT_TRUE (m_host.waitForCalls (1));
    // waitForCalls() only shows that the preparation began. The result comes back through the
    // message loop, so the loop has to run before the response can be checked.
    runMessageLoopUntil ([&] { return currentResponse() == 1; });

    EXPECT_EQ (currentResponse(), 1);
    const auto call = m_host.calls()[0];
    EXPECT_FALSE (call.onMessageThread);
    EXPECT_EQ (call.file, juce::String (":custom/Hall.wav"));
    EXPECT_TRUE (call.userFile);
    EXPECT_EQ (call.channels, 2);
    EXPECT_EQ (call.length, 600); // trimmed after the right channel's last loud sample
    EXPECT_EQ (call.fileRate, 44100.0);
    // The flag is set for samples that were just read and, as the second call shows, not when only
    // a setting changed and the same samples are prepared again.
    EXPECT_TRUE (call.forceResampling);

    // Another setting re-prepares the samples already loaded; a new file reads again.
    m_decay.setValue (3.0f);
    ASSERT_TRUE (m_host.waitForCalls (2));
    runMessageLoopUntil ([&] { return currentResponse() == 2; });
    EXPECT_EQ (currentResponse(), 2);
    EXPECT_FALSE (m_host.calls()[1].forceResampling);

    m_file.getSimpleModifier()->setValue ("00 Standard Hall 1 0.generated", StateUpdateContext (0));
    ASSERT_TRUE (m_host.waitForCalls (3));
    runMessageLoopUntil ([&] { return currentResponse() == 3; });
    EXPECT_EQ (m_host.calls()[2].fileRate, 96000.0);
    EXPECT_FALSE (m_host.calls()[2].userFile);
    // All 64 samples arrive although only sample 10 is loud. Trimming would have left 11, so a
    // built-in response keeps its full length.
    EXPECT_EQ (m_host.calls()[2].length, 64);

    // A generated sound without a file and a missing file give no response.
    m_file.getSimpleModifier()->setValue ("1 NOISE/0 Off 0.generated", StateUpdateContext (0));
    runMessageLoopUntil ([&] { return m_response.m_value == nullptr; });
    EXPECT_EQ (m_response.m_value, nullptr);

    m_file.getSimpleModifier()->setValue (":custom/../Hall.wav", StateUpdateContext (0));
    // The decay changes while there are no samples to prepare. The number of calls stays at 3, so
    // a setting alone neither starts a preparation nor brings back the earlier response.
    m_decay.setValue (4.0f);
    runMessageLoop (500);
    EXPECT_EQ (m_response.m_value, nullptr);
    EXPECT_EQ (m_host.calls().size(), 3u);
}

TEST_F (LoaderFixture, AChangeUndoneBeforeTheWorkerLooksIsNotComputed)
{
    start();
    ASSERT_TRUE (m_host.waitForCalls (1));
    runMessageLoopUntil ([&] { return currentResponse() == 1; });

    m_host.hold();
    m_decay.setValue (3.0f);
    ASSERT_TRUE (m_host.waitForCalls (2)); // the worker is now inside this preparation

    // The worker is held in prepare() and can't see the 5.0. When it looks again after the release
    // it finds 3.0, the value it has just computed, so call 2 remains the last and its result is
    // delivered.
    m_decay.setValue (5.0f);
    m_decay.setValue (3.0f); // same value, same context: equal to the input being computed

    m_host.release();
    runMessageLoopUntil ([&] { return currentResponse() == 2; });
    runMessageLoop (500); // and nothing is computed after it

    EXPECT_EQ (m_host.calls().size(), 2u);
    EXPECT_EQ (currentResponse(), 2);
}

TEST_F (LoaderFixture, ResultsOfRequestsBeforeALoadAreDropped)
{
    start();
    ASSERT_TRUE (m_host.waitForCalls (1));
    runMessageLoopUntil ([&] { return currentResponse() == 1; });

    // The vector is declared before the listener, which writes to it by reference, so it is
    // destroyed after it. Response 1 is in place already and is missing from the expected list, so
    // adding the listener doesn't report the current value.
    std::vector<int> seen;
    std::unique_ptr<StateValueListener> listener (m_response.addValueListener (
        false, [&] (std::shared_ptr<SegmentedImpulseResponseStereo> r) { seen.push_back (responseId (r)); }));

    m_host.hold();
    m_decay.setValue (3.0f);
    ASSERT_TRUE (m_host.waitForCalls (2));

    // A document load while the worker computes: the response is emptied and requested again.
    m_band.getModifier()->notify (StateUpdateContext::make (StateUpdateContext::Kind::forced));
    EXPECT_EQ (m_loader->getRequestCounter(), 1);
    EXPECT_EQ (m_response.m_value, nullptr);

    m_host.release();
    // The decay is still 3.0, the same as in the held call, yet a third preparation follows. The
    // load started a new round of requests, so a result from before it can't stand in, even for
    // equal values.
    ASSERT_TRUE (m_host.waitForCalls (3));
    runMessageLoopUntil ([&] { return currentResponse() == 3; });

    EXPECT_EQ (currentResponse(), 3);
    EXPECT_EQ (seen, (std::vector<int>{-1, 3})); // emptied by the load, then the new result only
}

TEST_F (LoaderFixture, ADeliveryPostedBeforeDestructionDoesNothing)
{
    start();
    ASSERT_TRUE (m_host.waitForCalls (1));

    // Let the worker post its delivery, but do not run the message loop yet.
    juce::Thread::sleep (200);
    m_valueProvider->stop (2000);
    // The loader goes while its delivery may still wait in the message queue. The loop below then
    // runs that message, which has to find out that its target is gone and leave the response
    // state as it is.
    m_loader.reset();
    EXPECT_EQ (m_host.m_registrations, 0);

    runMessageLoop (300);
    EXPECT_EQ (m_response.m_value, nullptr);
    // Checks that the loader took its listeners off the states, which live on after it and would
    // otherwise call into a destroyed object.
    EXPECT_EQ (m_band.getNumListeners(), 0);
    EXPECT_EQ (m_decay.getNumListeners(), 0);
}

namespace
{
    /** A band shaped like the Reverb band where the loader cares. */
    class Band : public DescribedComplexStateModel<Band>
    {
    public:
        Band() = default;

        FileStateModel m_file{"ReverbFilePathProviderId", ":custom/Hall.wav"};
        FloatState m_stretch{1.0f};
        FloatState m_decay{2.0f};
        BoolState m_gated{false};
        TransferState<SegmentedImpulseResponseStereo> m_response;

        // The descriptor is built once, at the first call, and shared by all instances. The
        // response is listed as a member like the settings are, which makes it part of what is
        // bound between the user and the audio document.
        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const auto* d = ClassDescriptorBuilder<Band, ComplexStateModelDescriptor<Band>> ("Band")
                                       .member ("impulseResponseFile", &Band::m_file)
                                       .member ("stretchFactor", &Band::m_stretch)
                                       .member ("decayTime", &Band::m_decay)
                                       .member ("gatedMode", &Band::m_gated)
                                       .member ("impulseResponse", &Band::m_response)
                                       .build();
            return *d;
        }
    };

    class BandDocument : public DescribedComplexStateModel<BandDocument>
    {
    public:
        BandDocument() = default;

        synctest::MetaData m_metaData;
        Band m_band;
        BoolState m_normalize;

        static const TypeDescriptor& getStaticTypeDescriptor()
        {
            static const auto* d =
                ClassDescriptorBuilder<BandDocument, ComplexStateModelDescriptor<BandDocument>> (
                    "BandDocument")
                    .member ("metaData", &BandDocument::m_metaData)
                    .member ("band", &BandDocument::m_band)
                    .member ("normalize", &BandDocument::m_normalize, {&TransientFlag::instance()})
                    .build();
            return *d;
        }
    };

    class BandDocumentType : public PluginDocumentType
    {
    public:
        // Every document of this type is created here, and that is what makes the static casts to
        // BandDocument in the other methods valid.
        std::unique_ptr<StateModel> createDocument() const override
        {
            return std::make_unique<BandDocument>();
        }

        ActiveZoneDisposer& getDisposer (StateModel& document) const override
        {
            return static_cast<BandDocument&> (document).m_metaData.m_disposer;
        }

        BlockLoadStateModel<BoolState>* getDirtyFlag (StateModel& document) const override
        {
            return &static_cast<BandDocument&> (document).m_metaData.m_dirty;
        }

        // One instance lives until the program ends, so a context may keep a reference to it for
        // as long as it needs.
        static const BandDocumentType& get()
        {
            static const BandDocumentType instance;
            return instance;
        }
    };
} // namespace

TEST_F (LoaderFixture, TheResultReachesTheAudioSideThroughTheBoundTransferState)
{
    // A plug-in instance whose file path manager knows the provider before the documents are bound.
    auto base = std::make_unique<BaseContext> (std::make_unique<BaseContextData>());
    // Registration has to come before the plug-in context is created, since the documents are
    // bound there and look up their provider by its id. The two checks below confirm that both
    // file states found it.
    base->getFilePathManager()->registerProvider (m_provider);
    auto plugin = std::make_unique<AudioPluginContext> (
        std::make_unique<AudioPluginContextData> (base.get(), BandDocumentType::get()));

    auto& user = static_cast<BandDocument&> (plugin->getUserSide()->getDocument());
    auto& audio = *static_cast<BandDocument*> (plugin->getDocument());
    EXPECT_EQ (user.m_band.m_file.getProvider(), &m_provider);
    EXPECT_EQ (audio.m_band.m_file.getProvider(), &m_provider);

    ThreadedImpulseResponseLoader::Settings settings;
    settings.band = &user.m_band;
    settings.impulseResponseFile = &user.m_band.m_file;
    settings.stretchFactor = &user.m_band.m_stretch;
    // Band has no states for start cut and fade-in, so those of the fixture are used. Everything
    // else belongs to the user document, as the loader works on that side only.
    settings.startCut = &m_startCut;
    settings.fadeIn = &m_fadeIn;
    settings.decayTime = &user.m_band.m_decay;
    settings.gatedMode = &user.m_band.m_gated;
    settings.normalizeUserImpulseResponses = &user.m_normalize;
    settings.impulseResponse = &user.m_band.m_response;
    settings.source = [this] (const juce::String& text) { return source (text); };

    auto loader = std::make_unique<ThreadedImpulseResponseLoader> (base.get(), m_host, std::move (settings));
    auto worker = std::make_unique<ThreadedValueProvider> (*base);
    worker->addContext (*loader);
    loader->init();
    worker->start();

    ASSERT_TRUE (m_host.waitForCalls (1));
    runMessageLoopUntil ([&] { return responseId (user.m_band.m_response.m_value) == 1; });
    EXPECT_EQ (responseId (user.m_band.m_response.m_value), 1);
    // The message loop brings the result to the user document alone. The audio document changes
    // when the audio queue is executed, and from then on both hold the same object, not a copy.
    EXPECT_EQ (audio.m_band.m_response.m_value, nullptr);

    EXPECT_TRUE (plugin->executeAudioQueue());
    EXPECT_EQ (audio.m_band.m_response.m_value, user.m_band.m_response.m_value);

    // A later result replaces it on both sides.
    user.m_band.m_decay.setValue (3.0f);
    ASSERT_TRUE (m_host.waitForCalls (2));
    runMessageLoopUntil ([&] { return responseId (user.m_band.m_response.m_value) == 2; });
    EXPECT_TRUE (plugin->executeAudioQueue());
    EXPECT_EQ (responseId (audio.m_band.m_response.m_value), 2);

    // Everything is taken down from the user to the owner: the thread first, then the loader with
    // its pointers into the user document, then the plug-in that owns the documents, and last the
    // base context the others were built on. The fixture's own loader was never created, so its
    // TearDown() has only the folder left to remove.
    worker->stop (2000);
    loader.reset();
    worker.reset();
    plugin.reset();
    base.reset();
}

} // namespace wr

namespace wr
{
TEST_F (LoaderFixture, AFileOfARateOutsideTheRangeIsRefusedWithItsRateAndTheBandFallsSilent)
{
    juce::AudioBuffer<float> one (1, 1);
    one.setSample (0, 0, 1.0f);
    writeWav (m_folder.getChildFile ("Slow.wav"), one, 1.0);

    start();
    // Hall.wav has to be loaded first, otherwise the null response at the end would prove nothing
    // and the count of one call would have no meaning.
    ASSERT_TRUE (m_host.waitForCalls (1));
    runMessageLoop (2000, [&] { return currentResponse() == 1; });
    ASSERT_EQ (currentResponse(), 1);

    m_file.getSimpleModifier()->setValue (":custom/Slow.wav", StateUpdateContext (0));
    runMessageLoop (2000, [&] { return !m_refusedRates.empty(); });
    // The comparison with the whole vector also checks that the refusal is reported once and with
    // the rate from the file's header, not a corrected one.
    EXPECT_EQ (m_refusedRates, std::vector<double>{1.0});
    runMessageLoop (2000, [&] { return m_response.m_value == nullptr; });
    EXPECT_EQ (m_response.m_value, nullptr);
    EXPECT_EQ (m_host.calls().size(), 1u); // never resampled into millions of samples: nothing was prepared
}
} // namespace wr
