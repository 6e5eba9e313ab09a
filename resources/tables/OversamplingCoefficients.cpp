#include "resources/tables/OversamplingCoefficients.h"

namespace wr
{
namespace
{
    // The first half of each design up to its centre tap; the second half mirrors it.
    constexpr std::array<float, 16> halfOf2x{
        -2.91726992e-05f, 0.000180412593f, 0.000439667609f, -0.000968022912f, -0.00210699299f, 0.00284408918f,
        0.00677200733f,   -0.00609540381f, -0.0173982624f,  0.0104782972f,    0.0395050608f,   -0.0150988419f,
        -0.0896119401f,   0.0186587889f,   0.31243816f,     0.479999989f};

    constexpr std::array<float, 32> halfOf4x{
        1.2868024e-05f,   5.43889037e-05f,  0.000101379359f,  8.93639226e-05f,  -5.50077202e-05f,
        -0.000340053492f, -0.000638106547f, -0.000689153443f, -0.000228994148f, 0.000787347148f,
        0.00199521566f,   0.00263744872f,   0.00189383398f,   -0.000557750696f, -0.00404114556f,
        -0.00682829972f,  -0.00677649677f,  -0.00253291079f,  0.00524372142f,   0.0134173371f,
        0.0172453336f,    0.0125520118f,    -0.00160980457f,  -0.0211465005f,   -0.0371937677f,
        -0.0388874821f,   -0.0178377107f,   0.0275188312f,    0.0897710621f,    0.153918102f,
        0.202109873f,     0.219999999f};

    /** Taps 0 .. 2H-2 of a symmetric design from its first H taps, then zeros up to the end. */
    template <std::size_t H, std::size_t N>
    void mirror (const std::array<float, H>& half, std::array<float, N>& taps)
    {
        static_assert (N >= 2 * H - 1);
        taps.fill (0.0f);

        for (std::size_t i = 0; i < H; ++i)
        {
            taps[i] = half[i];
            taps[2 * H - 2 - i] = half[i];
        }
    }
} // namespace

OversamplingCoefficients2x::OversamplingCoefficients2x()
{
    mirror (halfOf2x, taps);

    for (std::size_t k = 0; k < 16; ++k)
    {
        branch0[k] = taps[2 * k];
        branch1[k] = taps[2 * k + 1];
    }
}

OversamplingCoefficients4x::OversamplingCoefficients4x()
{
    mirror (halfOf4x, taps);

    for (auto& branch : branches)
        branch.fill (0.0f);

    for (std::size_t k = 0; k < 64; ++k)
        branches[k % 4][k / 4] = taps[k];
}
} // namespace wr
