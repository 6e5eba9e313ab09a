#include "dsp/primitives/PanLaws.h"

#include <cmath>

namespace wr
{
namespace
{
    float clampUnit (float v) noexcept
    {
        return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
    }

    /** A polynomial for cos(pi t / 2) / cos(pi / 4): 1 at 0, 1/sqrt(2) at 0.5, 0 at 1. */
    float shape (float t) noexcept
    {
        constexpr float k = 1.3431457f;
        const float cubic = 1.0f - t * t * t;
        const float square = 1.0f - t * t;
        return cubic - k * (cubic - square);
    }
} // namespace

std::pair<float, float> computePanGains (float value) noexcept
{
    const float p = clampUnit (value);
    constexpr float root2 = 1.41421356237309515f;
    return {root2 * shape (p), root2 * shape (1.0f - p)};
}

std::pair<float, float> computePanGainsSteep (float value) noexcept
{
    const float p = clampUnit (value);
    const float scale = std::exp2 (0.75f);
    // The shape can dip a hair below 0 near the closed end; a negative base has no real power.
    const auto steep = [] (float g) { return g > 0.0f ? std::pow (g, 1.5f) : 0.0f; };
    return {scale * steep (shape (p)), scale * steep (shape (1.0f - p))};
}
} // namespace wr
