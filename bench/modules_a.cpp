// Volume, Width, Pan and Time, each alone in the rack, split off and split into three bands: the CPU of a
// 512-sample stereo block of noise at 48 kHz (default settings, transport playing at 120 BPM) as a share of
// one core, as a ratio to the empty rack measured in the same run, and the module's cost above the empty
// rack as a ratio to a bare vector multiply of the same block (the harness of ModuleBench.h); Time's also as
// a ratio to a library delay line whose delay moves every sample.

#include "ModuleBench.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

namespace wr
{
namespace
{
    using namespace wr::bench;

    void measureTime (benchmark::State& state, bool split)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        Rack empty (WarpelId::Time, false, false);
        Rack rack (WarpelId::Time, true, split);
        juce::AudioBuffer<float> a (2, blockSize), b (2, blockSize);
        a.makeCopyOf (rack.source);
        b.makeCopyOf (rack.source);

        // The Time module's yardstick: a linear-interpolating delay line of the library reading a delay that
        // moves every sample, over the same block.
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line (48000);
        line.prepare ({rate, static_cast<juce::uint32> (blockSize), 2});
        std::vector<float> delays (blockSize);
        for (int i = 0; i < blockSize; ++i)
            delays[static_cast<size_t> (i)] = 480.0f + 240.0f * std::sin (0.01f * static_cast<float> (i));

        const auto t = timeAgainstEmpty (state, rack, empty,
                                         {multiplyBlocks (a, b), [&]
                                          {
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
                                          }});
        state.counters["extra_in_multiplies"] = extraIn (t, t.references[0]);
        state.counters["extra_vs_delay_line"] = extraIn (t, t.references[1]);
    }
} // namespace

WR_MODULE_BENCHMARK (measure, Volume, WarpelId::Volume, false);
WR_MODULE_BENCHMARK (measure, VolumeThreeBands, WarpelId::Volume, true);
WR_MODULE_BENCHMARK (measure, Width, WarpelId::Width, false);
WR_MODULE_BENCHMARK (measure, WidthThreeBands, WarpelId::Width, true);
WR_MODULE_BENCHMARK (measure, Pan, WarpelId::Pan, false);
WR_MODULE_BENCHMARK (measure, PanThreeBands, WarpelId::Pan, true);
WR_MODULE_BENCHMARK (measureTime, Time, false);
WR_MODULE_BENCHMARK (measureTime, TimeThreeBands, true);
} // namespace wr
