#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/ReverbWarpelState.h"

namespace wr
{
/** The names of a Reverb band's own value ports, by which its processor reads them: the width. */
enum class ReverbPort
{
    width
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<ReverbWarpelBandState, ReverbPort, 1> reverbPorts{
    {{{ReverbPort::width, &ReverbWarpelBandState::width}}}};

/** The Reverb module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeReverbModule();
} // namespace wr
