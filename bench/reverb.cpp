// The Reverb module in the processor, stereo noise at 48 kHz in 512-sample blocks: the built-in standard hall
// and a 3 s stereo response of the user's own, with the split off (one band) and into three bands. Each
// figure is the share of one core the block takes and its ratio to the empty rack, measured in the same run.
//
// The responses take the product's own road: the band's file reference on the user side, the background
// loader, the message thread and the audio side. The user's folders live in a temporary home.

#include "plugin/context/DocumentServices.h"
#include "plugin/processor/AudioProcessor.h"
#include "state/context/AudioPluginContext.h"
#include "state/document/PluginState.h"
#include "state/schema/modules/ReverbWarpelState.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;

    double seconds (Clock::time_point from)
    {
        return std::chrono::duration<double> (Clock::now() - from).count();
    }

    /** A home of its own for the run, so that the user's folders are never touched. */
    struct TemporaryHome
    {
        TemporaryHome()
        {
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("wr-bench-reverb-" + juce::Uuid().toString());
            folder.createDirectory();
            setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
            unsetenv ("XDG_CONFIG_HOME");
            unsetenv ("XDG_DATA_HOME");
        }
        ~TemporaryHome() { folder.deleteRecursively(); }

        juce::File folder;
    };

    /** Decaying stereo noise of three seconds, written as a 24-bit WAV file. */
    void writeUserResponse (const juce::File& file)
    {
        const int length = static_cast<int> (3.0 * rate);
        juce::AudioBuffer<float> samples (2, length);
        std::mt19937 random (5);
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                samples.setSample (
                    c, i, 0.5f * noise (random) * std::exp (-3.0f * static_cast<float> (i) / length));

        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), rate, 2, 24, {}, 0));
        writer->writeFromAudioSampleBuffer (samples, 0, length);
    }

    struct Rack
    {
        explicit Rack (bool reverb)
        {
            processor = std::make_unique<AudioProcessor>();
            processor->prepareToPlay (rate, blockSize);
            auto& user = processor->getUserDocument();
            user.useConstantBaseLatency.setValue (0, StateUpdateContext (0));
            for (auto* module : user.m_moduleStates)
            {
                const bool wanted = reverb && module->m_warpelId == WarpelId::Reverb;
                module->VISIBLE.setValue (wanted ? 1 : 0, StateUpdateContext (0));
                module->on.setValue (wanted ? 1 : 0, StateUpdateContext (0));
            }
            std::mt19937 random (3);
            std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    source.setSample (c, i, noise (random));
            settle ([] { return true; });
        }

        /** Sets the response of every band and waits until each band that exists plays it: a band whose
           reference changes waits for a response other than the one it had, a band that keeps its reference
           only for one to exist. False when that did not happen in time. */
        bool useResponse (const juce::String& reference, bool threeBands)
        {
            auto& reverb = processor->getUserDocument().reverb;
            reverb.split.lowFrequencyParameter.setValue (threeBands ? 0.3f : 0.0f, StateUpdateContext (0));
            reverb.split.highFrequencyParameter.setValue (threeBands ? 0.7f : 1.0f, StateUpdateContext (0));
            std::array<const void*, 3> stale{};
            for (int b = 0; b < Defs::kNumBands; ++b)
            {
                auto& band = *reverb.getTypedBand (b);
                if (band.impulseResponseFile.m_value == reference)
                    continue;
                stale[(size_t)b] = band.impulseResponse.m_value.get();
                band.impulseResponseFile.getSimpleModifier()->setValue (reference, StateUpdateContext (0));
            }
            const bool ready = settle (
                [&]
                {
                    for (int b = 0; b < Defs::kNumBands; ++b)
                    {
                        const auto* now = reverb.getTypedBand (b)->impulseResponse.m_value.get();
                        if (reverb.split.hasBand (b) && (now == nullptr || now == stale[(size_t)b]))
                            return false;
                    }
                    return true;
                });
            for (int i = 0; i < 64; ++i) // past the response change and into a full tail
                block();
            return ready;
        }

        /** Plays blocks and runs the message loop until `ready` holds (true) or 20 s have passed (false). */
        template <class F> bool settle (F ready)
        {
            const auto end = juce::Time::getMillisecondCounter() + 20000;
            while (juce::Time::getMillisecondCounter() < end)
            {
                processor->getPluginContext().executeUserQueue();
                block();
                if (ready())
                    return true;
                if (!juce::dispatchNextMessageOnSystemQueue (true))
                    juce::Thread::sleep (2);
            }
            return false;
        }

        void block()
        {
            buffer.makeCopyOf (source, true);
            processor->processBlock (buffer, midi);
        }

        std::unique_ptr<AudioProcessor> processor;
        juce::AudioBuffer<float> source{2, blockSize}, buffer{2, blockSize};
        juce::MidiBuffer midi;
    };

    struct Setup
    {
        Setup()
        {
            juce::MessageManager::getInstance();
            empty = std::make_unique<Rack> (false);
            reverb = std::make_unique<Rack> (true);
            auto& provider = reverb->processor->getBaseContext()
                                 .getWarpelRackContext()
                                 .getImpulseResponseFilePathProvider();
            writeUserResponse (provider.getSettings().userFolder.getChildFile ("Bench Room.wav"));
            provider.rescanFiles();
            userResponse = ":" + provider.getSettings().userSourceId + "/Bench Room.wav";
        }

        TemporaryHome home;
        juce::ScopedJuceInitialiser_GUI juce;
        std::unique_ptr<Rack> empty, reverb;
        juce::String userResponse;
    };

    Setup& setup()
    {
        static Setup instance;
        return instance;
    }

    void reverbBlock (benchmark::State& state, bool userFile, bool threeBands)
    {
        auto& s = setup();
        if (!s.reverb->useResponse (
                userFile ? s.userResponse : juce::String (DocumentServices::standardResponse), threeBands))
        {
            state.SkipWithError ("the response did not arrive");
            return;
        }
        double reverbTime = 0.0, emptyTime = 0.0;
        for (auto _ : state)
        {
            auto start = Clock::now();
            s.reverb->block();
            reverbTime += seconds (start);
            state.PauseTiming();
            start = Clock::now();
            s.empty->block();
            emptyTime += seconds (start);
            state.ResumeTiming();
        }
        const double blocks = static_cast<double> (state.iterations());
        state.counters["cpu_percent"] = 100.0 * reverbTime / blocks / (blockSize / rate);
        state.counters["empty_cpu_percent"] = 100.0 * emptyTime / blocks / (blockSize / rate);
        state.counters["ratio_to_empty_rack"] = reverbTime / std::max (1e-12, emptyTime);
    }
} // namespace

static void BM_ReverbStandardHallSplitOff (benchmark::State& state)
{
    reverbBlock (state, false, false);
}
static void BM_ReverbStandardHallThreeBands (benchmark::State& state)
{
    reverbBlock (state, false, true);
}
static void BM_ReverbUserResponse3sSplitOff (benchmark::State& state)
{
    reverbBlock (state, true, false);
}
static void BM_ReverbUserResponse3sThreeBands (benchmark::State& state)
{
    reverbBlock (state, true, true);
}
BENCHMARK (BM_ReverbStandardHallSplitOff);
BENCHMARK (BM_ReverbStandardHallThreeBands);
BENCHMARK (BM_ReverbUserResponse3sSplitOff);
BENCHMARK (BM_ReverbUserResponse3sThreeBands);
} // namespace wr
