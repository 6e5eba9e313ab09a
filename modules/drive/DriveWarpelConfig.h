#pragma once

#include "plugin/framework/BandPorts.h"
#include "plugin/registry/WarpelConfigBuilding.h"
#include "state/schema/modules/DriveWarpelState.h"

namespace wr
{
/** The names of a Drive band's own value ports, by which its processor reads them:
    push, grip, tone, accent, input gain and output gain. */
enum class DrivePort
{
    push,
    grip,
    tone,
    accent,
    inputGain,
    outputGain
};

/** Which band value feeds each of those ports; the port set fills them from this list alone. */
inline constexpr OwnPortList<DriveWarpelBandState, DrivePort, 6> drivePorts{
    {{{DrivePort::push, &DriveWarpelBandState::push},
      {DrivePort::grip, &DriveWarpelBandState::grip},
      {DrivePort::tone, &DriveWarpelBandState::tone},
      {DrivePort::accent, &DriveWarpelBandState::accent},
      {DrivePort::inputGain, &DriveWarpelBandState::inputGain},
      {DrivePort::outputGain, &DriveWarpelBandState::outputGain}}}};

/** The Drive module's description, from which the registry builds its configuration. */
WarpelConfigBuilding::WarpelDescription describeDriveModule();
} // namespace wr
