/*
 * Runs the Noise module: builds one noise band per split band and hands each the ports, switches
 * and shared position it works from. The constructor draws a random start that serves both as the
 * white noise seed and as the first read position. Each block then goes through the rack, either
 * adding the bands' noise to the signal or splitting the signal first, and the position moves on
 * afterwards.
 */
#include "modules/noise/NoiseWarpelProcessor.h"

#include "modules/noise/NoiseWarpelConfig.h"

#include "state/document/PluginState.h"
#include "state/schema/split/BandSplitEnums.h"

#include <ctime>

namespace wr
{
std::int64_t NoiseWarpelProcessor::drawSeed (std::int64_t seconds, const void* address) noexcept
{
    // The address separates instances built within the same second: 12 ^ 10 gives 6, 12 ^ 9 gives
    // 5. Unsigned arithmetic keeps the remainder from being negative, even for the -1 that
    // std::time returns on failure.
    const auto mixed = static_cast<std::uint64_t> (seconds) ^
                       static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (address));
    return static_cast<std::int64_t> (mixed % static_cast<std::uint64_t> (seedRange));
}

NoiseWarpelProcessor::NoiseWarpelProcessor (const WarpelProcessorSetup& setup)
    : BandRackWarpelProcessor (setup, WarpelId::Noise),
      m_seed (drawSeed (static_cast<std::int64_t> (std::time (nullptr)), this)), m_position (m_seed)
{
    for (int b = 0; b < Defs::kNumBands; ++b)
    {
        auto& bandPorts = *getPorts().getBand (b);
        for (auto port : {NoisePort::gain, NoisePort::hpCutoff, NoisePort::lpCutoff})
            getValueSmoothers().addValue (bandPorts.own (port), ValueSmoother::Parameters{});
        auto& band = *setup.document.noise.getTypedBand (b);
        m_solo[static_cast<size_t> (b)] = &band.solo;
        auto& follower = band.volume.envelopeFollower;
        // The band keeps these as references, so the blocks, ports and document states must
        // outlive it.
        const NoiseWarpelModulation::Ports ports{getBandBlock (b),
                                                 band.noiseDefinition,
                                                 band.isMono,
                                                 getSectionPort (0, b),
                                                 getSectionPort (1, b),
                                                 bandPorts.own (NoisePort::gain).port,
                                                 band.solo,
                                                 bandPorts.own (NoisePort::hpCutoff).port,
                                                 bandPorts.own (NoisePort::lpCutoff).port,
                                                 follower.active,
                                                 follower.mode};
        // The band's constructor already asks this object for its seed, so m_seed must be set
        // before this loop.
        setBandClient (b, std::make_unique<NoiseWarpelModulation> (m_context, ports, *this));
    }
    buildRack (DryWetLaw::crossfade, false, Followers::inFront);
}

NoiseWarpelProcessor::~NoiseWarpelProcessor() = default;

bool NoiseWarpelProcessor::anyBandSoloed() const noexcept
{
    for (const auto* solo : m_solo)
        if (solo->m_value)
            return true;
    return false;
}

void NoiseWarpelProcessor::process (int numSamples)
{
    // A band whose noise replaces its signal needs its own band of the signal to replace. The bands' solo
    // switches are read only where the rack would add the bands' changes; otherwise it splits anyway.
    auto& rack = getRack();
    if (rack.addsBandChanges() && !anyBandSoloed())
        rack.processAdditive (numSamples);
    else
        rack.process (numSamples);
    // Advancing only after the rack has run gives the bands the block's first sample as their
    // start: from 1000, a block of 512 leaves 1512 for the next. The count runs on while the
    // transport is stopped.
    m_position += numSamples;
}

bool NoiseWarpelProcessor::hasTail() const
{
    return anyExistingBandHasTail();
}
} // namespace wr
