// Each filter type of the engine's wrapper alone on a stereo noise block of 512 samples at 48 kHz, with
// constant parameters and with the cutoff moving every sample, against the JUCE filter that does the same
// kind of work in the same process (a reference whose coefficients follow the cutoff at every sample in the
// moving case). The counter "ratio" is ours / JUCE's (below 1: ours is faster).

#include "dsp/core/AudioMathNodeContext.h"
#include "dsp/core/ModifiableStateValue.h"
#include "dsp/filter/FilterWrapper.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace wr
{
namespace
{
    // Start-up code at the end registers sixty benchmarks, thirty type numbers with a fixed and a
    // moving cutoff each, and all of them run through measure. It pairs an Engine, which owns our
    // wrapper with its ports and blocks, with a Reference, two closures over shared JUCE filter
    // state. Both sides read the engine's noise. In the moving case ours takes the sweep as a port
    // block, while the reference gets a frequency update before each stereo sample.
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;
    // The fixed cutoff and the centre of the sweep, about 659 Hz once converted by hertz.
    constexpr float baseCutoff = 0.5f;

    // Ten octaves span the range 0 to 1, so 0.1 is one octave: 0 gives 20.6 Hz, 0.5 gives 659 Hz
    // and 1 gives about 21.1 kHz.
    double hertz (float cutoff)
    {
        return 20.60172230705437 * std::exp2 (10.0 * cutoff);
    }

    template <class F> double timeOf (F& f, int blocks)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < blocks; ++b)
            f();
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    /** The band's wrapper on its own ports. */
    struct Engine
    {
        explicit Engine (int type, bool moving)
        {
            std::mt19937 rng (1);
            std::uniform_real_distribution<float> d (-0.5f, 0.5f);
            for (int i = 0; i < blockSize; ++i)
            {
                input.left[i] = d (rng);
                input.right[i] = d (rng);
                // One full sine cycle per block, so repeated blocks join without a jump. It peaks
                // at 0.7 (2637 Hz) at sample 128 and bottoms at 0.3 (165 Hz) at sample 384. It is
                // filled in the constant case too, as measure reads it either way.
                sweep[static_cast<size_t> (i)] =
                    baseCutoff + 0.2f * std::sin (6.2831853f * static_cast<float> (i) / blockSize);
            }
            input.perSample = true;
            offset.setConstant (0.5f);
            resonance.setConstant (0.5f);
            if (moving)
            {
                // A moving cutoff needs both steps: the values in the port's first channel, and
                // the flag that says they differ from sample to sample.
                std::copy (sweep.begin(), sweep.end(), cutoff.values[0]);
                cutoff.perSample = true;
            }
            else
                cutoff.setConstant (baseCutoff);
            // The member initialisers have already built the wrapper with type 0 at this point, so
            // the requested type arrives as a change of state before the first block.
            filterType.setValue (static_cast<FilterWrapperType> (type));
        }

        void block()
        {
            // The wrapper works on `io`, so the noise is restored before each block and `input`
            // stays intact for the reference. This copy is part of our time.
            io.copyFrom (input, blockSize);
            wrapper.processBlock (blockSize);
            benchmark::DoNotOptimize (io.left[7]);
        }

        AudioMathNodeContext context{sampleRate};
        MonoPort cutoff, offset, resonance;
        ModifiableStateValue<bool> safeResonance{true};
        ModifiableStateValue<float> drive{0.182575f};
        ModifiableStateValue<KorgClippingCurve> curve{KorgClippingCurve::Soft};
        ModifiableStateValue<FilterWrapperType> filterType{static_cast<FilterWrapperType> (0)};
        StereoBlock input, io;
        std::array<float, blockSize> sweep{};
        // Declared last because its initialiser refers to the members above, which must be
        // constructed first and destroyed after it. It holds pointers into this Engine, so an
        // Engine must not be copied or moved.
        wr::FilterWrapper wrapper{&context,
                                  {cutoff, offset, resonance, &safeResonance, drive, curve, filterType, io}};
    };

    /** A JUCE stand-in for one type: a per-sample stereo process and a coefficient update for a frequency. */
    struct Reference
    {
        // Sets the frequency for both channels at once, and has to be called before the first
        // tick.
        std::function<void (double hz)> setFrequency;
        // Called once per channel and sample; the indirection of std::function counts in the JUCE
        // time.
        std::function<float (int channel, float x)> tick;
    };

    using IirCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

    /** `stages` IIR sections per channel whose coefficients come from `design (hz)`. */
    Reference iirChain (int stages, std::function<std::array<float, 6> (double)> design, bool dryMix)
    {
        // One coefficient object serves all stages of both channels, so a single write retunes the
        // whole chain. The filters stay separate because each holds its own signal memory.
        struct Chain
        {
            std::vector<juce::dsp::IIR::Filter<float>> filters;
            juce::dsp::IIR::Coefficients<float>::Ptr coefficients;
        };
        // Both returned closures hold this pointer, which keeps the filters alive after the
        // function returns.
        auto chain = std::make_shared<Chain>();
        // A first-order design leaves its last two entries 0.
        const auto initial = design (1000.0);
        // Only the order of the trial design matters here. The object starts as a pass-through of
        // that order, and its real values arrive with the first setFrequency.
        chain->coefficients = initial[4] == 0.0f && initial[5] == 0.0f
                                  ? new juce::dsp::IIR::Coefficients<float> (1, 0, 1, 0)
                                  : new juce::dsp::IIR::Coefficients<float> (1, 0, 0, 1, 0, 0);
        chain->filters.resize (static_cast<size_t> (2 * stages));
        for (auto& f : chain->filters)
            f.coefficients = chain->coefficients;
        return {[chain, design] (double hz)
                {
                    // Overwriting the existing values avoids an allocation at every sample of a
                    // moving cutoff and keeps the pointers held by the filters valid.
                    const auto c = design (hz);
                    auto* raw = chain->coefficients->getRawCoefficients();
                    const bool firstOrder = chain->coefficients->getFilterOrder() == 1;
                    // Normalised by a0, as JUCE's own assignment does.
                    if (firstOrder)
                    {
                        // First-order designs are laid out b0, b1, a0, a1, so the divisor is c[2].
                        // The leading 1 left by the division is not stored, which leaves three
                        // values.
                        raw[0] = c[0] / c[2];
                        raw[1] = c[1] / c[2];
                        raw[2] = c[3] / c[2];
                    }
                    else
                    {
                        // Here the layout is b0, b1, b2, a0, a1, a2 and the divisor is c[3]. With
                        // b0 = 1 and a0 = 2, raw[0] becomes 0.5.
                        raw[0] = c[0] / c[3];
                        raw[1] = c[1] / c[3];
                        raw[2] = c[2] / c[3];
                        raw[3] = c[4] / c[3];
                        raw[4] = c[5] / c[3];
                    }
                },
                [chain, stages, dryMix] (int channel, float x)
                {
                    float y = x;
                    // The left channel's stages come first, then the right's: with 4 stages,
                    // channel 1 at s = 2 uses filter 6.
                    for (int s = 0; s < stages; ++s)
                        y = chain->filters[static_cast<size_t> (channel * stages + s)].processSample (y);
                    return dryMix ? 0.5f * (x + y) : y;
                }};
    }

    // Each stage turns the phase from 0 degrees at DC to 180 at Nyquist. Mixed equally with the
    // dry signal, the chain cancels wherever the total is an odd multiple of 180, so 4 stages give
    // two notches, at 180 and 540 degrees.
    Reference firstOrderAllPass (int stages)
    {
        return iirChain (
            stages,
            [] (double hz)
            {
                const auto a = IirCoefficients::makeFirstOrderAllPass (sampleRate, static_cast<float> (hz));
                // The two trailing zeros are what makes iirChain choose its first-order form.
                return std::array<float, 6>{a[0], a[1], a[2], a[3], 0.0f, 0.0f};
            },
            true);
    }

    // Builds `count` filters in series. Each one keeps state for both channels, so unlike iirChain
    // it needs no second set for the right channel.
    template <class Filter> Reference juceFilter (int count, std::function<void (Filter&)> setUp)
    {
        auto filters = std::make_shared<std::vector<Filter>> (static_cast<size_t> (count));
        for (auto& f : *filters)
        {
            // Preparing comes first, as it gives the filter its sample rate and the state for two
            // channels.
            f.prepare ({sampleRate, static_cast<juce::uint32> (blockSize), 2});
            setUp (f);
        }
        return {[filters] (double hz)
                {
                    for (auto& f : *filters)
                        f.setCutoffFrequency (static_cast<float> (hz));
                },
                [filters] (int channel, float x)
                {
                    for (auto& f : *filters)
                        x = f.processSample (channel, x);
                    return x;
                }};
    }

    Reference combReference()
    {
        struct Comb
        {
            juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line{8192};
            float feedback = 0.5f;
        };
        auto comb = std::make_shared<Comb>();
        comb->line.prepare ({sampleRate, static_cast<juce::uint32> (blockSize), 2});
        // One period of the frequency in samples: 659 Hz gives about 72.8, and the sweep's lowest
        // point, 165 Hz, about 291, well inside the line's 8192. Linear interpolation covers the
        // fraction.
        return {[comb] (double hz) { comb->line.setDelay (static_cast<float> (sampleRate / hz)); },
                [comb] (int channel, float x)
                {
                    // The delayed sample has to be read before the push, since it is fed back into
                    // what is pushed. With feedback 0.5 an impulse leaves as 0.75, 0.75, 0.375 and
                    // so on, halving every period.
                    const float delayed = comb->line.popSample (channel);
                    comb->line.pushSample (channel, x + comb->feedback * delayed);
                    return 0.75f * (x + delayed);
                }};
    }

    Reference referenceFor (int type)
    {
        using Svf = juce::dsp::StateVariableTPTFilter<float>;
        using SvfType = juce::dsp::StateVariableTPTFilterType;
        using OnePole = juce::dsp::FirstOrderTPTFilter<float>;
        auto svf = [] (int count, SvfType kind)
        {
            return juceFilter<Svf> (count,
                                    [kind] (Svf& f)
                                    {
                                        f.setType (kind);
                                        f.setResonance (0.9f);
                                    });
        };
        auto notch = [] (int count)
        {
            return iirChain (
                count,
                [] (double hz)
                {
                    const auto a = IirCoefficients::makeNotch (sampleRate, static_cast<float> (hz));
                    return std::array<float, 6>{a[0], a[1], a[2], a[3], a[4], a[5]};
                },
                false);
        };
        auto peak = [] (int count)
        {
            return iirChain (
                count,
                [] (double hz)
                {
                    // The gain factor is linear, so 2 means a boost of about 6 dB at the centre
                    // frequency.
                    const auto a =
                        IirCoefficients::makePeakFilter (sampleRate, static_cast<float> (hz), 0.7f, 2.0f);
                    return std::array<float, 6>{a[0], a[1], a[2], a[3], a[4], a[5]};
                },
                false);
        };
        // Several type numbers share one reference, so their ratios are measured against the same
        // JUCE work. A count of 2 puts two identical sections in series.
        switch (type)
        {
        case 1:
            return juceFilter<OnePole> (1, [] (OnePole& f)
                                        { f.setType (juce::dsp::FirstOrderTPTFilterType::lowpass); });
        case 6:
            return juceFilter<OnePole> (1, [] (OnePole& f)
                                        { f.setType (juce::dsp::FirstOrderTPTFilterType::highpass); });
        case 2:
        case 3:
            return svf (1, SvfType::lowpass);
        case 4:
        case 5:
            return svf (2, SvfType::lowpass);
        case 7:
        case 8:
            return svf (1, SvfType::highpass);
        case 9:
        case 10:
            return svf (2, SvfType::highpass);
        case 11:
        case 12:
            return svf (1, SvfType::bandpass);
        case 13:
        case 14:
            return svf (2, SvfType::bandpass);
        case 15:
        case 16:
            return notch (1);
        case 17:
        case 18:
            return notch (2);
        case 19:
            return peak (1);
        case 20:
            return peak (2);
        case 29:
        case 30:
            return combReference();
        default:
            // Reached by types 21 to 28, which run through 4, 8, 12 and 16 stages twice: 21 and 25
            // give 4, 24 and 28 give 16. A new type without its own case would land here too.
            return firstOrderAllPass (4 * ((type - 21) % 4 + 1));
        }
    }

    void measure (benchmark::State& state, int type, bool moving)
    {
        Engine engine (type, moving);
        Reference reference = referenceFor (type);
        // Converted ahead of time so that the exponential in hertz stays out of the timed loop.
        std::array<double, blockSize> frequencies{};
        for (int i = 0; i < blockSize; ++i)
            frequencies[static_cast<size_t> (i)] = hertz (engine.sweep[static_cast<size_t> (i)]);
        // The constant case gets its frequency only here; without this call an IIR chain would
        // remain a pass-through.
        reference.setFrequency (hertz (baseCutoff));
        StereoBlock buffer;
        auto juceBlock = [&]
        {
            for (int i = 0; i < blockSize; ++i)
            {
                // One update precedes both ticks, so left and right always use the same
                // coefficients.
                if (moving)
                    reference.setFrequency (frequencies[static_cast<size_t> (i)]);
                buffer.left[i] = reference.tick (0, engine.input.left[i]);
                buffer.right[i] = reference.tick (1, engine.input.right[i]);
            }
            benchmark::DoNotOptimize (buffer.left[7]);
        };
        auto ours = [&] { engine.block(); };

        for (auto _ : state)
            ours();
        // The fastest of 20 alternating rounds of 100 blocks is kept for each side, which discards
        // rounds slowed by other load.
        double bestOurs = 1e9, bestJuce = 1e9;
        for (int round = 0; round < 20; ++round)
        {
            bestOurs = std::min (bestOurs, timeOf (ours, 100));
            bestJuce = std::min (bestJuce, timeOf (juceBlock, 100));
        }
        state.counters["ratio"] = bestOurs / bestJuce;
    }

    const bool registered = []
    {
        // Runs while the namespace's variables are initialised, ahead of main, so the names exist
        // before the benchmarks are selected. The inner lambda captures by value because it is
        // called long after the loop has ended.
        for (int type = 1; type <= 30; ++type)
            for (bool moving : {false, true})
                benchmark::RegisterBenchmark (
                    ("type" + std::to_string (type) + (moving ? "_moving" : "_constant")).c_str(),
                    [type, moving] (benchmark::State& s) { measure (s, type, moving); });
        return true;
    }();
} // namespace
} // namespace wr
