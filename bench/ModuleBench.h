#pragma once

// The harness of the module benches: one module alone in the rack, split off or split into three bands, a
// 512-sample stereo block of noise at 48 kHz with the transport playing at 120 BPM. Each figure is the CPU
// share of one core, the ratio to the empty rack measured in the same run, and the module's cost above the
// empty rack in bare operations on the same block: stereo vector multiplies and stereo block copies.

#include "plugin/processor/AudioProcessor.h"
#include "state/document/PluginState.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace wr::bench
{
using Clock = std::chrono::steady_clock;
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

inline double seconds (Clock::time_point from)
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

/** Settings a bench gives its module on the audio side before the rack is prepared. */
using Configure = std::function<void (PluginState&)>;

/** One processor with at most one module in the rack. */
struct Rack
{
    Rack (WarpelId module, bool active, bool split, const Configure& configure = {})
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
            processor->getUserDocument()
                .getModuleState (state->m_warpelId)
                ->VISIBLE.setValue (on ? 1 : 0, StateUpdateContext (0));
        }
        if (active && split)
        {
            auto& s = audio.getModuleState (module)->split;
            s.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
            s.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
        }
        if (active && configure)
            configure (audio);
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

/** Seconds summed over the benchmark's loop: the module's blocks, the empty rack's and each reference's. */
struct Timings
{
    double module = 0.0, empty = 0.0;
    std::vector<double> references;
};

/** Registers a module bench (`BENCHMARK_CAPTURE`'s arguments) whose loop is `timeAgainstEmpty`: its figure
    is the rack's block time that the loop reports, not the whole iteration with the empty rack and the
    references. */
#define WR_MODULE_BENCHMARK(...) BENCHMARK_CAPTURE (__VA_ARGS__)->UseManualTime()

/** Runs the benchmark's loop: per iteration a block of `rack`, a block of `empty` and each reference once,
    each timed on its own; the benchmark's own time is the rack's (register with `WR_MODULE_BENCHMARK`).
    Sets "cpu_percent", "empty_cpu_percent" (shares of one core) and "ratio_to_empty".

    Nothing between the pieces calls the system: pausing the benchmark's timer asks for the process's CPU
    time, and where a system call empties the processor's address-translation cache (page-table isolation
    without process-context ids, as on many virtual machines) each rack's block then began by walking the
    page tables for every page it touched, a cost the references did not pay and that followed the host
    machine's load far more than the module's work (one build of the Noise bench: 4.9 to 10.3 copies above
    the empty rack in a row of quiet runs, 2.4 to 2.8 without the calls). */
inline Timings timeAgainstEmpty (benchmark::State& state, Rack& rack, Rack& empty,
                                 const std::vector<std::function<void()>>& references)
{
    Timings t;
    t.references.assign (references.size(), 0.0);
    for (auto _ : state)
    {
        auto start = Clock::now();
        rack.block();
        const double module = seconds (start);
        t.module += module;
        state.SetIterationTime (module);
        start = Clock::now();
        empty.block();
        t.empty += seconds (start);
        for (size_t r = 0; r < references.size(); ++r)
        {
            start = Clock::now();
            references[r]();
            t.references[r] += seconds (start);
        }
    }
    const double n = static_cast<double> (state.iterations());
    const double blockSeconds = blockSize / rate;
    state.counters["cpu_percent"] = 100.0 * t.module / n / blockSeconds;
    state.counters["empty_cpu_percent"] = 100.0 * t.empty / n / blockSeconds;
    state.counters["ratio_to_empty"] = t.module / std::max (1e-12, t.empty);
    return t;
}

/** The module's cost above the empty rack in units of a reference. */
inline double extraIn (const Timings& t, double reference)
{
    return (t.module - t.empty) / std::max (1e-12, reference);
}
/** The bare vector multiply of a stereo block (a *= b), the yardstick of a module's cost. */
inline std::function<void()> multiplyBlocks (juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    return [&a, &b]
    {
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::multiply (a.getWritePointer (c), b.getReadPointer (c), blockSize);
        benchmark::DoNotOptimize (a.getReadPointer (0));
    };
}

/** Times the module's rack against the empty rack and the two bare operations (a vector multiply and a copy
   of the same block), block by block in turn. */
inline void measure (benchmark::State& state, WarpelId module, bool split, const Configure& configure = {})
{
    juce::ScopedJuceInitialiser_GUI juce;
    Rack empty (module, false, false);
    Rack rack (module, true, split, configure);
    juce::AudioBuffer<float> a (2, blockSize), b (2, blockSize);
    a.makeCopyOf (rack.source);
    b.makeCopyOf (rack.source);

    const auto t = timeAgainstEmpty (state, rack, empty,
                                     {multiplyBlocks (a, b), [&]
                                      {
                                          for (int c = 0; c < 2; ++c)
                                              juce::FloatVectorOperations::copy (
                                                  a.getWritePointer (c), b.getReadPointer (c), blockSize);
                                          benchmark::DoNotOptimize (a.getReadPointer (0));
                                      }});
    state.counters["extra_in_multiplies"] = extraIn (t, t.references[0]);
    state.counters["extra_in_copies"] = extraIn (t, t.references[1]);
}
} // namespace wr::bench
