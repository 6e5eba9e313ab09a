#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/LiquidWarpelState.h"

namespace wr
{
/** The names of a Liquid band's own value ports, by which its processor reads them: the stereo offset. */
enum class LiquidPort
{
    stereoOffset
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<LiquidWarpelBandState, LiquidPort, 1> liquidPorts{
    {{{LiquidPort::stereoOffset, &LiquidWarpelBandState::stereoOffset}}}};

/** The Liquid module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeLiquidModule();
} // namespace wr
