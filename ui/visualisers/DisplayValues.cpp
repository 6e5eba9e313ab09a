/*
 * Fast approximations of power and logarithm, and the level scale built on them.
 */
#include "ui/visualisers/DisplayValues.h"

#include "modulation/envelope/EnvelopeFollowerCore.h"

#include <cstdint>
#include <cstring>

namespace wr::DisplayValues
{
float approxPow2 (float p) noexcept
{
    const float c = std::clamp (p, -126.0f, 127.0f);
    const float z = c - std::trunc (c) + (p < 0.0f ? 1.0f : 0.0f);
    // At p = 0 the sum is about 127, the exponent bias, which gives 1; the clamp above keeps the
    // result finite and normal.
    const auto bits = static_cast<std::int32_t> (
        (c + 121.274055f + 27.728024f / (4.8425255f - z) - 1.4901291f * z) * 8388608.0f);
    float result;
    std::memcpy (&result, &bits, sizeof result);
    return result;
}

float approxLog2 (float value) noexcept
{
    return EnvelopeFollowerCoreProportional::fastLog2 (value);
}

float dynamicsLevel (float level) noexcept
{
    // The floor keeps zero out of the logarithm; silence comes out near -3, not 0.
    const float log2 = approxLog2 (std::max (finiteOrZero (level), 1e-12f));
    return (6.0f * log2 + 60.0f) * 0.01666666753590107f;
}
} // namespace wr::DisplayValues
