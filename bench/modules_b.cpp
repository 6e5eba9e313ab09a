// The Crush module in the processor's block at default and at heavy settings: stereo noise at 48 kHz in
// 512-sample blocks. Each figure is the CPU share of one core (block time over the block's duration) and its
// ratio to the empty rack, whose blocks are timed in the same run, alternating with the module's.

#include "plugin/processor/AudioProcessor.h"
#include "state/context/AudioPluginContext.h"
#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>

namespace wr
{
namespace
{
    using Clock = std::chrono::steady_clock;
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    /** One processor with the modules a configuration switches on, playing a fixed block of stereo noise. */
    struct Instance
    {
        explicit Instance (const std::function<void (PluginState&)>& configure)
        {
            processor = std::make_unique<AudioProcessor>();
            processor->prepareToPlay (sampleRate, blockSize);
            std::mt19937 random (11);
            std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    source.setSample (c, i, noise (random));
            auto& document = processor->getAudioDocument();
            for (auto* module : document.m_moduleStates)
            {
                module->VISIBLE.setValue (0, StateUpdateContext (0));
                module->on.setValue (0, StateUpdateContext (0));
            }
            configure (document);
            for (int i = 0; i < 8; ++i)
                block();
        }

        /** One block; returns its time in seconds. */
        double block()
        {
            buffer.makeCopyOf (source, true);
            const auto start = Clock::now();
            processor->processBlock (buffer, midi);
            const double seconds = std::chrono::duration<double> (Clock::now() - start).count();
            processor->getPluginContext().executeUserQueue(); // the message thread's timer, untimed
            return seconds;
        }

        juce::ScopedJuceInitialiser_GUI juce;
        std::unique_ptr<AudioProcessor> processor;
        juce::AudioBuffer<float> source{2, blockSize}, buffer{2, blockSize};
        juce::MidiBuffer midi;
    };

    void switchOn (PluginState& document, WarpelId id)
    {
        auto* module = document.getModuleState (id);
        module->VISIBLE.setValue (1, StateUpdateContext (0));
        module->on.setValue (1, StateUpdateContext (0));
    }

    /** Times the configured instance against the empty rack, block by block in turn. */
    void measure (benchmark::State& state, const std::function<void (PluginState&)>& configure)
    {
        Instance empty ([] (PluginState&) {});
        Instance module (configure);
        double moduleTime = 0.0, emptyTime = 0.0;
        for (auto _ : state)
        {
            moduleTime += module.block();
            state.PauseTiming();
            emptyTime += empty.block();
            state.ResumeTiming();
        }
        const double blocks =
            static_cast<double> (std::max<benchmark::IterationCount> (1, state.iterations()));
        const double blockDuration = blockSize / sampleRate;
        state.counters["cpu_percent"] = 100.0 * moduleTime / blocks / blockDuration;
        state.counters["empty_cpu_percent"] = 100.0 * emptyTime / blocks / blockDuration;
        state.counters["ratio_to_empty"] = moduleTime / std::max (1e-12, emptyTime);
    }

    /** A wave of hard corners that moves the section on every sample. */
    void setMovingWave (WarpelLfoState& lfo)
    {
        auto& modifier = lfo.wave.getWaveModifier();
        const StateUpdateContext context (0);
        modifier.clear (context);
        for (const auto& [x, y] :
             {std::pair{0, -0.8f}, std::pair{2000, 0.4f}, std::pair{5000, -0.2f}, std::pair{8000, 0.9f}})
            modifier.addPoint (x, y, 3, context);
    }
} // namespace

// The Crush module as a new document has it: one band, its default waves and values.
static void BM_CrushDefault (benchmark::State& state)
{
    measure (state, [] (PluginState& document) { switchOn (document, WarpelId::Crush); });
}
BENCHMARK (BM_CrushDefault);

// Three bands, both sections moving every sample, dither, the eight-stage pre-filter, full jitter and treble.
static void BM_CrushHeavy (benchmark::State& state)
{
    measure (state,
             [] (PluginState& document)
             {
                 switchOn (document, WarpelId::Crush);
                 auto& crush = document.crush;
                 crush.split.lowFrequencyParameter.setValue (0.3f, StateUpdateContext (0));
                 crush.split.highFrequencyParameter.setValue (0.7f, StateUpdateContext (0));
                 for (int b = 0; b < Defs::kNumBands; ++b)
                 {
                     auto& band = *crush.getTypedBand (b);
                     for (auto* section : band.m_sections)
                         setMovingWave (section->lfo);
                     band.dither.setValue (1, StateUpdateContext (0));
                     band.damp.setValue (1, StateUpdateContext (0));
                     band.jitter.setValue (1.0f, StateUpdateContext (0));
                     band.bitsDcOffset.setValue (0.6f, StateUpdateContext (0));
                     band.treble.setValue (0.2f, StateUpdateContext (0));
                 }
             });
}
BENCHMARK (BM_CrushHeavy);
} // namespace wr
