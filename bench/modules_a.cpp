// Volume, Width, Pan and Time, each alone in the rack, split off and split into three bands: the CPU of a
// 512-sample stereo block of noise at 48 kHz (default settings, transport playing at 120 BPM) as a share of
// one core, as a ratio to the empty rack measured in the same run, and the module's cost above the empty
// rack as a ratio to a bare vector multiply of the same block.

#include "ModuleRackBench.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace wr
{
namespace
{
using namespace wr::bench;

void measure (benchmark::State& state, WarpelId module, bool split)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Rack empty (module, false, false);
    Rack rack (module, true, split);
    juce::AudioBuffer<float> a (2, blockSize), b (2, blockSize);
    a.makeCopyOf (rack.source);
    b.makeCopyOf (rack.source);

    const auto t = timeAgainstEmpty (state, rack, empty, {[&] {
                                         for (int c = 0; c < 2; ++c)
                                             juce::FloatVectorOperations::multiply (a.getWritePointer (c),
                                                                                    b.getReadPointer (c), blockSize);
                                         benchmark::DoNotOptimize (a.getReadPointer (0));
                                     }});
    state.counters["extra_in_multiplies"] = extraIn (t, t.references[0]);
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
