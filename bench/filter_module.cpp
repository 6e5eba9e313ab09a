// The Filter module alone in the rack, split off, default settings ("Warm LP 12dB", its cutoff section's wave
// running with the transport), on a 512-sample stereo noise block at 48 kHz: its cost above the empty rack
// against a 4x oversampled JUCE state-variable low-pass (two polyphase IIR half-band stages each way) whose
// cutoff follows a sweep at every oversampled sample, measured in the same run. The counter
// "extra_to_reference" is (module - empty rack) / reference; the standing target is 0.67 at most.

#include "plugin/processor/AudioProcessor.h"
#include "state/document/PluginState.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace wr
{
namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;

    struct TransportPlaying : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (120.0);
            info.setTimeInSamples (static_cast<juce::int64> (position));
            info.setPpqPosition (position / rate * 2.0);
            return info;
        }
        double position = 0.0;
    };

    /** A processor whose rack holds the Filter module alone, or nothing. */
    struct FilterRack
    {
        explicit FilterRack (bool withFilter)
        {
            processor->setPlayHead (&head);
            auto& audio = processor->getAudioDocument();
            for (auto* module : audio.m_moduleStates)
            {
                const bool on = withFilter && module->m_warpelId == WarpelId::Filter;
                for (auto* document : {&audio, &processor->getUserDocument()})
                    document->getModuleState (module->m_warpelId)
                        ->VISIBLE.setValue (on ? 1 : 0, StateUpdateContext (0));
                module->on.setValue (on ? 1 : 0, StateUpdateContext (0));
            }
            processor->prepareToPlay (rate, blockSize);
            std::mt19937 random (7);
            std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    input.setSample (c, i, noise (random));
            for (int i = 0; i < 64; ++i)
                block();
        }

        void block()
        {
            buffer.makeCopyOf (input, true);
            processor->processBlock (buffer, midi);
            head.position += blockSize;
        }

        TransportPlaying head;
        std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
        juce::AudioBuffer<float> input{2, blockSize}, buffer{2, blockSize};
        juce::MidiBuffer midi;
    };

    /** The reference: 4x oversampling around a low-pass whose cutoff moves at every oversampled sample. */
    struct OversampledSweep
    {
        OversampledSweep()
        {
            oversampling.initProcessing (blockSize);
            filter.prepare ({4.0 * rate, static_cast<juce::uint32> (4 * blockSize), 2});
            filter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
            input.makeCopyOf (FilterRack (false).input);
        }

        void block()
        {
            buffer.makeCopyOf (input, true);
            juce::dsp::AudioBlock<float> host (buffer);
            auto up = oversampling.processSamplesUp (host);
            for (size_t i = 0; i < up.getNumSamples(); ++i)
            {
                phase += 1.0 / (4.0 * rate);
                filter.setCutoffFrequency (
                    static_cast<float> (1000.0 * std::exp2 (2.0 * std::sin (6.283185307 * phase))));
                for (size_t c = 0; c < 2; ++c)
                    up.setSample (
                        static_cast<int> (c), static_cast<int> (i),
                        filter.processSample (static_cast<int> (c),
                                              up.getSample (static_cast<int> (c), static_cast<int> (i))));
            }
            oversampling.processSamplesDown (host);
            benchmark::DoNotOptimize (buffer.getReadPointer (0)[7]);
        }

        juce::dsp::Oversampling<float> oversampling{
            2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR};
        juce::dsp::StateVariableTPTFilter<float> filter;
        juce::AudioBuffer<float> input{2, blockSize}, buffer{2, blockSize};
        double phase = 0.0;
    };

    template <class F> double bestOf (F&& f)
    {
        double best = 1e9;
        for (int round = 0; round < 20; ++round)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int b = 0; b < 50; ++b)
                f();
            best = std::min (
                best, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }

    void filterModule (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        FilterRack module (true), empty (false);
        OversampledSweep reference;
        for (auto _ : state)
            module.block();
        const double moduleTime = bestOf ([&] { module.block(); });
        const double emptyTime = bestOf ([&] { empty.block(); });
        const double referenceTime = bestOf ([&] { reference.block(); });
        state.counters["ratio_to_empty"] = moduleTime / emptyTime;
        state.counters["extra_to_reference"] = (moduleTime - emptyTime) / referenceTime;
    }
} // namespace

BENCHMARK (filterModule)->Unit (benchmark::kMillisecond);
} // namespace wr
