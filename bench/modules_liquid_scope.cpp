// Liquid and Oscilloscope, each alone in the rack, split off and split into three bands, on the module
// benches' harness (ModuleBench.h). Each figure is the CPU of a block as a share of one core and, timed in
// the same run, ratios to the empty rack ("ratio_to_empty") and of the module's cost above the empty rack to
// a bare stereo block copy ("extra_in_copies"). Liquid runs with its centre moving every sample and is also
// set against the filter engine's wrapper alone running the same type with a moving cutoff, once per band
// ("extra_to_wrapper", (module - empty rack) / (bands x wrapper)).
//
// Targets: Oscilloscope at most 2 block copies above the empty rack; the 16-stage phaser's module cost at
// most 1.5 times its wrapper's.

#include "ModuleBench.h"

#include "dsp/core/AudioMathNodeContext.h"
#include "dsp/core/ModifiableStateValue.h"
#include "dsp/filter/FilterWrapper.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cmath>

namespace wr
{
namespace
{
    using namespace wr::bench;

    /** The filter engine's wrapper alone on its own ports, as a Liquid band feeds it: the cutoff swept every
        sample, feedback and stereo offset at 0.5, drive 0.5, the soft curve, no resonance safety. */
    struct Wrapper
    {
        explicit Wrapper (int type)
        {
            std::mt19937 random (5);
            std::uniform_real_distribution<float> d (-0.5f, 0.5f);
            for (int i = 0; i < blockSize; ++i)
            {
                input.left[i] = d (random);
                input.right[i] = d (random);
                cutoff.values[0][i] =
                    0.5f + 0.2f * std::sin (6.2831853f * static_cast<float> (i) / blockSize);
            }
            input.perSample = cutoff.perSample = true;
            offset.setConstant (0.5f);
            feedback.setConstant (0.5f);
            filterType.setValue (static_cast<FilterWrapperType> (type));
        }

        void block()
        {
            io.copyFrom (input, blockSize);
            wrapper.processBlock (blockSize);
            benchmark::DoNotOptimize (io.left[7]);
        }

        AudioMathNodeContext context{rate};
        MonoPort cutoff, offset, feedback;
        ModifiableStateValue<float> drive{0.5f};
        ModifiableStateValue<KorgClippingCurve> curve{KorgClippingCurve::Soft};
        ModifiableStateValue<FilterWrapperType> filterType{static_cast<FilterWrapperType> (0)};
        StereoBlock input, io;
        FilterWrapper wrapper{&context, {cutoff, offset, feedback, nullptr, drive, curve, filterType, io}};
    };

    struct LiquidSetting
    {
        int type, mode, stages, engineType;
    };

    /** Liquid in every band at a setting, the centre's wave a ramp of hard corners that moves every sample.
     */
    void configureLiquid (PluginState& document, const LiquidSetting& s)
    {
        for (int b = 0; b < 3; ++b)
        {
            auto& band = *document.liquid.getTypedBand (b);
            band.typeWithBypass.setValue (s.type, StateUpdateContext (0));
            band.mode.setValue (s.mode, StateUpdateContext (0));
            band.phaserStages.setValue (s.stages, StateUpdateContext (0));
            auto& modifier = band.center.lfo.wave.getWaveModifier();
            modifier.clear (StateUpdateContext (0));
            for (const auto& [x, y] : {std::pair{0, -0.6f}, std::pair{4000, 0.6f}, std::pair{8000, -0.6f}})
                modifier.addPoint (x, y, 3, StateUpdateContext (0));
        }
    }

    void measure (benchmark::State& state, WarpelId module, bool split, const LiquidSetting* liquid)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        Rack empty (module, false, false);
        Rack rack (module, true, split,
                   [liquid] (PluginState& document)
                   {
                       if (liquid != nullptr)
                           configureLiquid (document, *liquid);
                   });
        Wrapper wrapper (liquid != nullptr ? liquid->engineType : 0);
        juce::AudioBuffer<float> copy (2, blockSize);

        const auto t = timeAgainstEmpty (state, rack, empty,
                                         {[&]
                                          {
                                              for (int c = 0; c < 2; ++c)
                                                  juce::FloatVectorOperations::copy (
                                                      copy.getWritePointer (c),
                                                      rack.source.getReadPointer (c), blockSize);
                                              benchmark::DoNotOptimize (copy.getReadPointer (1)[5]);
                                          },
                                          [&] { wrapper.block(); }});
        state.counters["extra_in_copies"] = extraIn (t, t.references[0]);
        if (liquid != nullptr)
            state.counters["extra_to_wrapper"] = extraIn (t, (split ? 3.0 : 1.0) * t.references[1]);
    }

    constexpr LiquidSetting flanger{1, 0, 0, 29};
    constexpr LiquidSetting phaser4{2, 0, 0, 25};
    constexpr LiquidSetting phaser16{2, 0, 3, 28};
} // namespace

WR_MODULE_BENCHMARK (measure, Oscilloscope, WarpelId::Oscilloscope, false, nullptr);
WR_MODULE_BENCHMARK (measure, OscilloscopeThreeBands, WarpelId::Oscilloscope, true, nullptr);
WR_MODULE_BENCHMARK (measure, LiquidFlanger, WarpelId::Liquid, false, &flanger);
WR_MODULE_BENCHMARK (measure, LiquidFlangerThreeBands, WarpelId::Liquid, true, &flanger);
WR_MODULE_BENCHMARK (measure, LiquidPhaser4, WarpelId::Liquid, false, &phaser4);
WR_MODULE_BENCHMARK (measure, LiquidPhaser4ThreeBands, WarpelId::Liquid, true, &phaser4);
WR_MODULE_BENCHMARK (measure, LiquidPhaser16, WarpelId::Liquid, false, &phaser16);
WR_MODULE_BENCHMARK (measure, LiquidPhaser16ThreeBands, WarpelId::Liquid, true, &phaser16);
} // namespace wr
