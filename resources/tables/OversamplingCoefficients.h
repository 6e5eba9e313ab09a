#pragma once

#include <array>
#include <cstddef>

namespace wr
{
/** The low-pass FIR filters of the Drive module's oversampling stages: a 31-tap design for a rate
    change by 2 and a 63-tap design for a change by 4, both symmetric. Each set holds its taps in
    plain order, padded with one zero to a multiple of four, and split into polyphase branches
    (branch p holds the taps at positions p, p + M, p + 2M, ...). Built during static
    initialisation and read-only afterwards, so the audio thread reads them without locks. */
struct OversamplingCoefficients2x
{
    std::array<float, 32> taps{};
    std::array<float, 16> branch0{}; // t0, t2, ..., t30
    std::array<float, 16> branch1{}; // t1, t3, ..., t29, then the padding zero

    OversamplingCoefficients2x();
};

struct OversamplingCoefficients4x
{
    std::array<float, 64> taps{};
    std::array<std::array<float, 16>, 4> branches{};

    OversamplingCoefficients4x();
};

namespace OversamplingCoefficients
{
    inline const OversamplingCoefficients2x twoTimes;
    inline const OversamplingCoefficients4x fourTimes;
} // namespace OversamplingCoefficients
} // namespace wr
