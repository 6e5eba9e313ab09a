#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/ShiftWarpelState.h"

namespace wr
{
/** The names of a Shift band's own value ports, by which its processor reads them: the spread. */
enum class ShiftPort
{
    spread
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<ShiftWarpelBandState, ShiftPort, 1> shiftPorts{
    {{{ShiftPort::spread, &ShiftWarpelBandState::spread}}}};

/** The Shift module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeShiftModule();
} // namespace wr
