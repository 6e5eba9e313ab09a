#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/NoiseWarpelState.h"

namespace wr
{
/** The names of a Noise band's own value ports, by which its processor reads them:
    the gain and the high-pass and low-pass cutoffs. */
enum class NoisePort
{
    gain,
    hpCutoff,
    lpCutoff
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<NoiseWarpelBandState, NoisePort, 3> noisePorts{
    {{{NoisePort::gain, &NoiseWarpelBandState::gain},
      {NoisePort::hpCutoff, &NoiseWarpelBandState::hpCutoff},
      {NoisePort::lpCutoff, &NoiseWarpelBandState::lpCutoff}}}};

/** The caption of a band's gain slider on the panel, by which a load's report names it too. */
inline constexpr const char* noiseGainCaption = "Trim";

/** The Noise module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeNoiseModule();
} // namespace wr
