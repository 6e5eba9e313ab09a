#pragma once

#include <cstdint>

namespace wr
{
// How the wave oscillators interpolate the rendered wave tables; cubic interpolation is the only rendering
// there is.
enum class WaveOscQuality : int32_t
{
    Cubic = 1
};
} // namespace wr
