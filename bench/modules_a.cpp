// Volume, Width, Pan and Time, each alone in the rack, split off and split into three bands: the CPU of a
// 512-sample stereo block of noise at 48 kHz (default settings, transport playing at 120 BPM) as a share of
// one core, as a ratio to the empty rack measured in the same run, and the module's cost above the empty
// rack as a ratio to a bare vector multiply of the same block; Time's also as a ratio to a library delay line
// whose delay moves every sample.

#include "plugin/processor/AudioProcessor.h"
#include "state/document/PluginState.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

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

struct PlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeInSamples (static_cast<juce::int64> (samples));
        info.setTimeInSeconds (samples / rate);
        info.setPpqPosition (samples / rate * 2.0);
        return info;
    }
    double samples = 0.0;
};

/** One processor with at most one module in the rack. */
struct Rack
{
    Rack (WarpelId module, bool active, bool split)
    {
        processor = std::make_unique<AudioProcessor>();
        processor->setPlayHead (&head);
        auto& audio = processor->getAudioDocument();
        audio.useConstantBaseLatency.setValue (0, StateUpdateContext (0));
        for (auto* state : audio.m_moduleStates)
        {
            const bool on = active && state->m_warpelId == module;
            state->VISIBLE.setValue (on ? 1 : 0, StateUpdateContext (0));
            state->on.setValue (on ? 1 : 0, StateUpdateContext (0));
            processor->getUserDocument().getModuleState (state->m_warpelId)->VISIBLE.setValue (on ? 1 : 0,
                                                                                              StateUpdateContext (0));
        }
        if (active && split)
        {
            auto& s = audio.getModuleState (module)->split;
            s.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
            s.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
        }
        processor->prepareToPlay (rate, blockSize);
        std::mt19937 random (3);
        std::uniform_real_distribution<float> d (-0.5f, 0.5f);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                source.setSample (c, i, d (random));
        for (int i = 0; i < 64; ++i)
            block();
    }

    void block()
    {
        buffer.makeCopyOf (source, true);
        processor->processBlock (buffer, midi);
        head.samples += blockSize;
    }

    PlayHead head;
    std::unique_ptr<AudioProcessor> processor;
    juce::AudioBuffer<float> source{2, blockSize}, buffer{2, blockSize};
    juce::MidiBuffer midi;
};

void measure (benchmark::State& state, WarpelId module, bool split)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Rack empty (module, false, false);
    Rack rack (module, true, split);
    juce::AudioBuffer<float> a (2, blockSize), b (2, blockSize);
    a.makeCopyOf (rack.source);
    b.makeCopyOf (rack.source);

    double moduleTime = 0.0, emptyTime = 0.0, multiplyTime = 0.0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        rack.block();
        moduleTime += seconds (start);
        state.PauseTiming();
        start = Clock::now();
        empty.block();
        emptyTime += seconds (start);
        start = Clock::now();
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::multiply (a.getWritePointer (c), b.getReadPointer (c), blockSize);
        benchmark::DoNotOptimize (a.getReadPointer (0));
        multiplyTime += seconds (start);
        state.ResumeTiming();
    }
    // The Time module's yardstick: a linear-interpolating delay line of the library reading a delay that moves
    // every sample, over the same block.
    double delayLineTime = 0.0;
    if (module == WarpelId::Time)
    {
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line (48000);
        line.prepare ({rate, static_cast<juce::uint32> (blockSize), 2});
        std::vector<float> delays (blockSize);
        for (int i = 0; i < blockSize; ++i)
            delays[static_cast<size_t> (i)] = 480.0f + 240.0f * std::sin (0.01f * static_cast<float> (i));
        for (int run = 0; run < 64; ++run)
        {
            const auto start = Clock::now();
            for (int c = 0; c < 2; ++c)
            {
                auto* samples = a.getWritePointer (c);
                for (int i = 0; i < blockSize; ++i)
                {
                    line.setDelay (delays[static_cast<size_t> (i)]);
                    line.pushSample (c, samples[i]);
                    samples[i] = line.popSample (c);
                }
            }
            benchmark::DoNotOptimize (a.getReadPointer (0));
            delayLineTime += seconds (start);
        }
        delayLineTime /= 64.0;
    }

    const double n = static_cast<double> (state.iterations());
    const double blockSeconds = blockSize / rate;
    state.counters["cpu_percent"] = 100.0 * moduleTime / n / blockSeconds;
    state.counters["empty_cpu_percent"] = 100.0 * emptyTime / n / blockSeconds;
    state.counters["ratio_to_empty"] = moduleTime / std::max (1e-12, emptyTime);
    state.counters["extra_in_multiplies"] = (moduleTime - emptyTime) / std::max (1e-12, multiplyTime);
    if (delayLineTime > 0.0)
        state.counters["extra_vs_delay_line"] = (moduleTime - emptyTime) / n / delayLineTime;
}
} // namespace

BENCHMARK_CAPTURE (measure, Volume, WarpelId::Volume, false);
BENCHMARK_CAPTURE (measure, VolumeThreeBands, WarpelId::Volume, true);
BENCHMARK_CAPTURE (measure, Width, WarpelId::Width, false);
BENCHMARK_CAPTURE (measure, WidthThreeBands, WarpelId::Width, true);
BENCHMARK_CAPTURE (measure, Pan, WarpelId::Pan, false);
BENCHMARK_CAPTURE (measure, PanThreeBands, WarpelId::Pan, true);
BENCHMARK_CAPTURE (measure, Time, WarpelId::Time, false);
BENCHMARK_CAPTURE (measure, TimeThreeBands, WarpelId::Time, true);
} // namespace wr
