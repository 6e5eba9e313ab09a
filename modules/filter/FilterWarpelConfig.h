#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/FilterWarpelState.h"

namespace wr
{
/** The names of a Filter band's own value ports, by which its processor reads them: the stereo offset. */
enum class FilterPort
{
    stereoOffset
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<FilterWarpelBandState, FilterPort, 1> filterPorts{
    {{{FilterPort::stereoOffset, &FilterWarpelBandState::stereoOffset}}}};

/** The Filter module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeFilterModule();
} // namespace wr
