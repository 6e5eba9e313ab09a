#pragma once

#include "modules/noise/NoiseWarpelModulation.h"
#include "plugin/framework/BandRackWarpelProcessor.h"

#include <array>
#include <cstdint>

namespace wr
{
class BoolState;

/** The Noise module: per band a noise client behind the band's envelope followers, in the band and dry/wet
    rack. Split, what each band's chain added is summed onto the unsplit signal, so the dry signal passes no
    crossover; with a band soloed or playing noise only, or both slopes at 6 dB, the rack splits and joins
    the bands as every module does.

    Every band reads its recording from one position, the samples played since the module was built
    counted from a random start below 100 seconds at 44.1 kHz. */
class NoiseWarpelProcessor : public BandRackWarpelProcessor<NoiseWarpelModulation>,
                             public NoisePositionProvider
{
public:
    /** The random start lies below this many samples. */
    static constexpr std::int64_t seedRange = 4410000;

    explicit NoiseWarpelProcessor (const WarpelProcessorSetup& setup);
    ~NoiseWarpelProcessor() override;

    void process (int numSamples) override;
    bool hasTail() const override;

    std::int64_t getNoisePosition() const noexcept override { return m_position; }
    std::int32_t getNoiseSeed() const noexcept override { return static_cast<std::int32_t> (m_seed); }

    /** (seconds XOR address) modulo `seedRange`: a start that differs between instances and runs. */
    static std::int64_t drawSeed (std::int64_t seconds, const void* address) noexcept;

private:
    bool anyBandSoloed() const noexcept;

    // Read side by side: the bands' solo switches (in every block whose rack would add the bands' changes;
    // their values are read where they are, as a load may write them without a notification) and the read
    // position (in every block).
    std::array<const BoolState*, Defs::kNumBands> m_solo{};
    std::int64_t m_seed;
    std::int64_t m_position;
};
} // namespace wr
