// Each benchmark times our DSP object and a JUCE object doing the same work, in the same process and on the
// same blocks, and reports the ratio ours / JUCE's as the counter "ratio" (below 1: ours is faster).

#include "dsp/bands/Multiband.h"
#include "dsp/core/AudioMathNodeContext.h"
#include "dsp/core/BlockOperations.h"
#include "dsp/primitives/NonlinearSvf.h"
#include "dsp/primitives/TptOnePoleStereo.h"
#include "modulation/lfo/WaveOsc.h"
#include "state/model/BoolState.h"
#include "state/model/EnumState.h"
#include "state/model/FloatState.h"
#include "state/plugin/wave/WaveData.h"
#include "resources/constants/FrequencyScale.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <chrono>
#include <cmath>
#include <random>

namespace wr
{
namespace
{
    // Every benchmark builds its objects once, outside the timed code, and hands compare two
    // callables that each produce one block of blockSize samples. The framework's loop runs only
    // our callable, so the time it reports is ours alone, while the ratio comes from separate
    // rounds that time both. Filter memory and oscillator phase carry on from call to call, but
    // the filters read the same noise each time. Our filter callables copy that noise first, and
    // the copy counts in their time.
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;

    // The generator is seeded with the same number on every call, so each benchmark filters
    // identical noise. Left and right are drawn in turn from one stream and therefore differ.
    void fillNoise (StereoBlock& block)
    {
        std::mt19937 rng (1);
        std::uniform_real_distribution<float> d (-1.0f, 1.0f);
        for (int i = 0; i < blockSize; ++i)
        {
            block.left[i] = d (rng);
            block.right[i] = d (rng);
        }
        // The arrays were filled directly, so the block has to be marked as holding a value for
        // each sample.
        block.perSample = true;
    }

    /** Seconds for `blocks` calls. */
    template <class F> double timeOf (F& f, int blocks)
    {
        // The steady clock cannot be set back during a round, so a duration never comes out
        // negative.
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < blocks; ++b)
            f();
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    /** Times ours and JUCE's in alternating rounds (so that load from elsewhere hits both alike) and reports
       the ratio of the fastest rounds. */
    template <class Ours, class Juce> void compare (benchmark::State& state, Ours&& ours, Juce&& juce)
    {
        // Besides giving the framework its time, this loop warms caches and filter state before
        // the rounds below. The framework may call the whole benchmark several times while it
        // looks for an iteration count, and the rounds then run again.
        for (auto _ : state)
            ours();
        // Starting values far above the seconds a round can take, so the first round replaces
        // them.
        double bestOurs = 1e9, bestJuce = 1e9;
        for (int round = 0; round < 30; ++round)
        {
            // Interference can only lengthen a round, so the minimum is the steadiest estimate.
            // Each side processes 30 x 200 blocks in total.
            bestOurs = std::min (bestOurs, timeOf (ours, 200));
            bestJuce = std::min (bestJuce, timeOf (juce, 200));
        }
        // Both times cover 200 blocks, so the block count cancels: 2 ms against 4 ms gives 0.5.
        state.counters["ratio"] = bestOurs / bestJuce;
    }

    /** A JUCE filter over a copy of the input, in JUCE's own block form. */
    template <class Filter>
    void runJuceFilter (Filter& filter, juce::AudioBuffer<float>& buffer, const StereoBlock& input)
    {
        // The filter overwrites the buffer, so without a fresh copy each call would filter its own
        // last output.
        buffer.copyFrom (0, 0, input.left, blockSize);
        buffer.copyFrom (1, 0, input.right, blockSize);
        // The AudioBlock only refers to the buffer's memory, which is how the result ends up in
        // `buffer`.
        juce::dsp::AudioBlock<float> block (buffer);
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[7]);
    }

    /** A three-band split at 24 dB/octave, recombined: our band split against JUCE's Linkwitz-Riley filters
        (low/rest at the low split, mid/high at the high split, the low band through the high split's
       all-pass).
     */
    void bandSplitSlope2 (benchmark::State& state)
    {
        AudioMathNodeContext context (sampleRate);
        FloatState lowTarget{0.3f}, highTarget{0.7f};
        ValuePort lowFrequency, highFrequency;
        // The ports keep the addresses of these locals, so the targets have to outlive any
        // processing.
        lowFrequency.source = &lowTarget;
        highFrequency.source = &highTarget;
        lowFrequency.port.setConstant (0.3f);
        highFrequency.port.setConstant (0.7f);
        EnumState<CrossoverFilterSlope> slope{CrossoverFilterSlope::FourthOrder};
        EnumState<Defs::Band> selected{Defs::Band::Mid};
        BoolState solo{false};
        StereoBlock input, signal, low, mid, high;
        fillNoise (input);
        // An empty client for the bands, so that splitting and recombining are all that is timed.
        struct Pass : AudioClient
        {
            void process (int) override {}
        } pass;
        Multiband multiband (
            &context, {lowFrequency, slope, highFrequency, slope, selected, solo, signal, low, mid, high},
            [&] (Defs::Band) -> AudioClient& { return pass; });

        // JUCE takes its cutoffs in Hz, so the scale positions given to our ports are converted to
        // keep both splits at the same frequencies.
        const auto hz = [] (float x) { return static_cast<float> (wr::FrequencyScale::toHz (x)); };
        juce::dsp::ProcessSpec spec{sampleRate, static_cast<juce::uint32> (blockSize), 2};
        juce::dsp::LinkwitzRileyFilter<float> lowSplit, highSplit, lowAllPass;
        for (auto* f : {&lowSplit, &highSplit, &lowAllPass})
            f->prepare (spec);
        lowSplit.setCutoffFrequency (hz (0.3f));
        highSplit.setCutoffFrequency (hz (0.7f));
        lowAllPass.setCutoffFrequency (hz (0.7f));
        // Mid and high together leave the high split with its phase shift. The low band skips that
        // split and needs the same shift from an all-pass at the same cutoff, or the sum would not
        // stay flat around the splits.
        lowAllPass.setType (juce::dsp::LinkwitzRileyFilterType::allpass);
        float out[2][blockSize];

        compare (
            state,
            [&]
            {
                BlockOperations::copy (signal, input, blockSize);
                multiband.process (blockSize);
                benchmark::DoNotOptimize (signal.left[7]);
            },
            [&]
            {
                for (int c = 0; c < 2; ++c)
                {
                    const float* x = c == 0 ? input.left : input.right;
                    // JUCE keeps filter state per channel, so one channel can be run to its end
                    // before the other begins.
                    for (int i = 0; i < blockSize; ++i)
                    {
                        float l, rest, m, h;
                        lowSplit.processSample (c, x[i], l, rest);
                        highSplit.processSample (c, rest, m, h);
                        // Only the low band passes here, after the first split has written it and
                        // before the sum.
                        l = lowAllPass.processSample (c, l);
                        out[c][i] = l + m + h;
                    }
                }
                benchmark::DoNotOptimize (out[0][7]);
            });
    }
    BENCHMARK (bandSplitSlope2);

    void onePole (benchmark::State& state)
    {
        AudioMathNodeContext context (sampleRate);
        StereoBlock input, signal;
        fillNoise (input);
        MonoPort frequency;
        frequency.setConstant (0.5f);
        TptOnePoleStereo ours (&context, signal, frequency);

        juce::dsp::FirstOrderTPTFilter<float> juceFilter;
        juceFilter.prepare ({sampleRate, static_cast<juce::uint32> (blockSize), 2});
        // Position 0.5 is the value our port holds. The JUCE filter's type is left at its default,
        // low-pass, which matches processLowPass.
        juceFilter.setCutoffFrequency (static_cast<float> (wr::FrequencyScale::toHz (0.5)));
        juce::AudioBuffer<float> buffer (2, blockSize);

        compare (
            state,
            [&]
            {
                BlockOperations::copy (signal, input, blockSize);
                ours.processLowPass (blockSize);
                benchmark::DoNotOptimize (signal.left[7]);
            },
            [&] { runJuceFilter (juceFilter, buffer, input); });
    }
    BENCHMARK (onePole);

    /** Our non-linear state-variable tick against JUCE's linear state-variable filter, band-pass, stereo. */
    void stateVariableFilter (benchmark::State& state)
    {
        StereoBlock input, signal;
        fillNoise (input);
        NonlinearSvfLanes lanes;
        // The gain of a trapezoidal integrator, with the tangent correcting the bilinear warp:
        // 1000 Hz at 48 kHz gives tan(0.06545), about 0.06554.
        const float g = std::tan (juce::MathConstants<float>::pi * 1000.0f / static_cast<float> (sampleRate));
        const NonlinearSvfLanes::Lanes gLanes (g), damping (0.7f);

        juce::dsp::StateVariableTPTFilter<float> juceFilter;
        juceFilter.prepare ({sampleRate, static_cast<juce::uint32> (blockSize), 2});
        juceFilter.setType (juce::dsp::StateVariableTPTFilterType::bandpass);
        juceFilter.setCutoffFrequency (1000.0f);
        juceFilter.setResonance (0.7f);
        juce::AudioBuffer<float> buffer (2, blockSize);

        compare (
            state,
            [&]
            {
                BlockOperations::copy (signal, input, blockSize);
                // Both channels in the lanes of one pass, as a block-processing filter runs it.
                alignas (16) float in[4] = {}, out[4];
                for (int i = 0; i < blockSize; ++i)
                {
                    // Lanes 2 and 3 keep the zeros `in` was initialised with. Samples cannot share
                    // a pass, because each tick needs the state the previous one left in `lanes`.
                    in[0] = signal.left[i];
                    in[1] = signal.right[i];
                    tickNonlinearSvf (lanes, NonlinearSvfLanes::Lanes::fromRawArray (in), gLanes, damping);
                    lanes.bp.copyToRawArray (out);
                    signal.left[i] = out[0];
                    signal.right[i] = out[1];
                }
                benchmark::DoNotOptimize (signal.left[7]);
            },
            [&] { runJuceFilter (juceFilter, buffer, input); });
    }
    BENCHMARK (stateVariableFilter);

    /** One LFO block from a wave table against a std::sin loop of the same length. */
    void lfoBlock (benchmark::State& state)
    {
        AudioMathNodeContext context (sampleRate);
        MonoPort out;
        WaveOsc osc (&context, out, nullptr);
        WaveData wave;
        wave.cubicTable = std::make_shared<WaveData::CubicTable>();
        for (int i = 0; i < 8192; ++i)
        {
            // Each entry holds the sine at its start in c0 and the slope per table step in c1.
            // Entry 0 gets 0 and about 0.000767, entry 2048 gets 1 and practically 0.
            wave.cubicTable->data[i].c0 = static_cast<float> (std::sin (2.0 * M_PI * i / 8192.0));
            wave.cubicTable->data[i].c1 =
                static_cast<float> (2.0 * M_PI / 8192.0 * std::cos (2.0 * M_PI * i / 8192.0));
        }
        wave.rendered = true;
        osc.setWave (&wave);
        osc.setFrequency (3.7);
        osc.resume();

        float sine[blockSize];
        double phase = 0.0;
        // Radians per sample, about 0.000484, so a block advances 0.248 radians, or some 4% of a
        // cycle.
        const double step = 2.0 * M_PI * 3.7 / sampleRate;

        compare (
            state,
            [&]
            {
                osc.wrapPhase();
                osc.render (blockSize, 0);
                benchmark::DoNotOptimize (out.channel()[7]);
            },
            [&]
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    sine[i] = static_cast<float> (std::sin (phase));
                    phase += step;
                }
                // Wrapping once per block keeps the argument small over thousands of calls, so
                // neither the precision nor the cost of std::sin drifts. Our side likewise wraps
                // once, before it renders.
                phase = std::fmod (phase, 2.0 * M_PI);
                benchmark::DoNotOptimize (sine[7]);
            });
    }
    BENCHMARK (lfoBlock);
} // namespace
} // namespace wr
