#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/CrushWarpelState.h"

namespace wr
{
/** The names of a Crush band's own value ports, by which its processor reads them:
    the jitter, the bits' push and the treble. */
enum class CrushPort
{
    jitter,
    push,
    treble
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<CrushWarpelBandState, CrushPort, 3> crushPorts{
    {{{CrushPort::jitter, &CrushWarpelBandState::jitter},
      {CrushPort::push, &CrushWarpelBandState::bitsDcOffset},
      {CrushPort::treble, &CrushWarpelBandState::treble}}}};

/** The Crush module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeCrushModule();
} // namespace wr
