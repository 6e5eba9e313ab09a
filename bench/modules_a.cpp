// Volume, Width, Pan and Time, each alone in the rack, split off and split into three bands: the CPU of a
// 512-sample stereo block of noise at 48 kHz (default settings, transport playing at 120 BPM) as a share of
// one core, as a ratio to the empty rack measured in the same run, and the module's cost above the empty
// rack as a ratio to a bare vector multiply of the same block (the harness of ModuleBench.h).

#include "ModuleBench.h"

namespace wr
{
using bench::measure;

BENCHMARK_CAPTURE (measure, Volume, WarpelId::Volume, false);
BENCHMARK_CAPTURE (measure, VolumeThreeBands, WarpelId::Volume, true);
BENCHMARK_CAPTURE (measure, Width, WarpelId::Width, false);
BENCHMARK_CAPTURE (measure, WidthThreeBands, WarpelId::Width, true);
BENCHMARK_CAPTURE (measure, Pan, WarpelId::Pan, false);
BENCHMARK_CAPTURE (measure, PanThreeBands, WarpelId::Pan, true);
BENCHMARK_CAPTURE (measure, Time, WarpelId::Time, false);
BENCHMARK_CAPTURE (measure, TimeThreeBands, WarpelId::Time, true);
} // namespace wr
