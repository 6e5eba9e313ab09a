#pragma once

#include <utility>

namespace wr
{
/** The pan laws of the Pan module: gains for the two channels from a value 0 ... 1 (held to that range),
    both 1 at 0.5. The standard law gives the open side sqrt(2) at the ends, the steep one 2^0.75. */
std::pair<float, float> computePanGains (float value) noexcept;
std::pair<float, float> computePanGainsSteep (float value) noexcept;
} // namespace wr
